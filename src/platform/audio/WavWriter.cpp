/*
 * Streams samples into a WAV file whose length is not known beforehand. First a header with zero
 * sizes is written to hold its place, then write appends samples after it and counts their bytes,
 * and close goes back to fill in the sizes. A failure is remembered in failed_, which ends further
 * writing and shows in the result of close.
 */
#include "platform/audio/WavWriter.h"

#include "platform/file/FileWrite.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace engine {

namespace {

constexpr size_t kHeaderBytes = 44;

// Lowest byte first: 48000 is 0xBB80, so four bytes come out as 80 BB 00 00.
void putLittle(std::array<unsigned char, kHeaderBytes>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::create(const std::string& path, int sampleRate, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<WavWriter> {
        if (problem) *problem = "cannot write the sound file " + path + ": " + why;
        return nullptr;
    };
    std::string why;
    const int fd = openFileForWriting(path, FileWriteMode::Replace, &why);
    if (fd < 0) return fail(why);
    // The writer owns the descriptor from here on, and its destructor closes it if nobody else
    // has.
    std::unique_ptr<WavWriter> writer(new WavWriter(fd, path, sampleRate));
    if (!writer->writeHeader()) {
        writer->close();
        return fail("the header could not be written");
    }
    return writer;
}

WavWriter::~WavWriter() { close(); }

bool WavWriter::writeHeader() {
    std::array<unsigned char, kHeaderBytes> header{};
    const auto data = static_cast<uint32_t>(dataBytes_);
    std::memcpy(&header[0], "RIFF", 4);
    // The RIFF size leaves out its own four bytes and the tag before it: 44 - 8 = 36, plus the
    // samples.
    putLittle(header, 4, data + 36, 4);
    std::memcpy(&header[8], "WAVEfmt ", 8);
    putLittle(header, 16, 16, 4);  // the format chunk's size
    putLittle(header, 20, 1, 2);   // PCM
    putLittle(header, 22, 1, 2);   // mono
    putLittle(header, 24, static_cast<uint32_t>(sampleRate_), 4);
    putLittle(header, 28, static_cast<uint32_t>(sampleRate_) * 2, 4);  // bytes a second
    putLittle(header, 32, 2, 2);                                       // bytes a frame
    putLittle(header, 34, 16, 2);                                      // bits a sample
    std::memcpy(&header[36], "data", 4);
    putLittle(header, 40, data, 4);
    return ::lseek(fd_, 0, SEEK_SET) == 0 &&
           writeAllBytes(fd_, std::string_view(reinterpret_cast<const char*>(header.data()), header.size()));
}

void WavWriter::write(std::span<const int16_t> samples) {
    if (fd_ < 0 || failed_ || samples.empty()) return;
    // Two bytes short of the limit there is room for one sample; the rest of the block is let go
    // without counting as a failure.
    const uint64_t room = (kLongestData - dataBytes_) / 2;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(room, samples.size()));
    if (count == 0) return;
    // The samples are written little-endian, as WAV has them.
    static_assert(std::endian::native == std::endian::little, "WAV samples are written as the machine holds them");
    if (!writeAllBytes(fd_, std::string_view(reinterpret_cast<const char*>(samples.data()), count * 2))) {
        failed_ = true;
        return;
    }
    dataBytes_ += count * 2;
}

bool WavWriter::close() {
    // A second call, such as the destructor's, only repeats the first result.
    if (fd_ < 0) return !failed_;
    if (!writeHeader()) failed_ = true;
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    return !failed_;
}

}  // namespace engine
