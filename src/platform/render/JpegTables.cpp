#include "platform/render/JpegTables.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA, kDefineTables = 0xC4;
constexpr uint8_t kProgressiveFrame = 0xC2;

bool isRestart(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Reads the stream as the decoder does: markers, with any bytes that are not one skipped;
// segments of their stated length; the Huffman tables one after another; and after a scan's
// header its coded data up to the next marker that is not a restart. Past the end it reads zeros,
// as the decoder does.
class JpegWalk {
public:
    explicit JpegWalk(std::string_view bytes) : bytes_(bytes) {}

    // Where the segments start: past a start-of-image marker that the decoder finds at the start
    // (after any 0xFF fill bytes); 0 when it finds none there (not a JPEG).
    size_t afterStartOfImage() const {
        if (bytes_.empty() || at(0) != 0xFF) return 0;
        size_t pos = 0;
        while (pos < bytes_.size() && at(pos) == 0xFF) ++pos;
        return at(pos) == kStartOfImage ? pos + 1 : 0;
    }

    bool run(size_t pos, std::string& problem) {
        while (pos < bytes_.size()) {
            if (at(pos) != 0xFF) {
                ++pos;
                continue;
            }
            while (pos < bytes_.size() && at(pos) == 0xFF) ++pos;
            if (pos >= bytes_.size()) break;
            const uint8_t marker = at(pos++);
            if (marker == kEndOfImage) break;
            if (marker == 0x00 || marker == 0x01 || isRestart(marker)) continue;
            if (pos + 2 > bytes_.size()) break;
            const size_t length = static_cast<size_t>(at(pos)) << 8 | at(pos + 1);
            if (length < 2) break;  // the decoder refuses it
            const size_t body = pos + 2, end = pos + length;
            if (marker == kDefineTables) {
                if (!readTables(body, end, problem)) return false;
            } else if (marker == kStartOfScan) {
                if (!checkScan(body, problem)) return false;
                pos = skipCodedData(end);
                continue;
            } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                progressive_ = marker == kProgressiveFrame;
            }
            pos = end;
        }
        return true;
    }

private:
    uint8_t at(size_t i) const { return i < bytes_.size() ? static_cast<uint8_t>(bytes_[i]) : 0; }

    bool readTables(size_t pos, size_t end, std::string& problem) {
        while (pos < end) {
            const int kind = at(pos) >> 4, slot = at(pos) & 15;
            if (kind > 1 || slot > 3) return true;  // the decoder refuses it
            size_t codes = 0;
            for (size_t i = 1; i <= 16; ++i) codes += at(pos + i);
            if (codes > 256) {
                problem = "a corrupt JPEG picture (a Huffman table of " + std::to_string(codes) + " codes)";
                return false;
            }
            defined_[kind][slot] = true;
            pos += 17 + codes;
            if (pos > bytes_.size()) return true;  // the decoder runs out of data and refuses it
        }
        return true;
    }

    bool checkScan(size_t pos, std::string& problem) {
        const size_t components = at(pos);
        const size_t selection = pos + 1 + 2 * components;  // spectral start, end, approximation
        if (components < 1 || components > 4) return true;  // the decoder refuses it
        const int spectralStart = at(selection), approximationHigh = at(selection + 2) >> 4;
        for (size_t i = 0; i < components; ++i) {
            const int dc = at(pos + 2 + 2 * i) >> 4, ac = at(pos + 2 + 2 * i) & 15;
            if (dc > 3 || ac > 3) return true;  // the decoder refuses it
            const bool usesDc = !progressive_ || (spectralStart == 0 && approximationHigh == 0);
            const bool usesAc = !progressive_ || spectralStart > 0;
            if ((usesDc && !defined_[0][dc]) || (usesAc && !defined_[1][ac])) {
                problem = "a corrupt JPEG picture (a scan uses a Huffman table it does not define)";
                return false;
            }
        }
        return true;
    }

    size_t skipCodedData(size_t pos) const {
        for (; pos + 1 < bytes_.size(); ++pos) {
            if (at(pos) == 0xFF && at(pos + 1) != 0x00 && at(pos + 1) != 0xFF && !isRestart(at(pos + 1))) return pos;
        }
        return bytes_.size();
    }

    std::string_view bytes_;
    bool defined_[2][4] = {};
    bool progressive_ = false;
};

}  // namespace

bool jpegTablesAreSound(std::string_view bytes, std::string& problem) {
    JpegWalk walk(bytes);
    const size_t start = walk.afterStartOfImage();
    return start == 0 || walk.run(start, problem);
}

}  // namespace engine
