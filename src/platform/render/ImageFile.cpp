#include "platform/render/ImageFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The most one allocation of the decoder may take while it decodes a picture (set by
// decodeImage): enough for the largest buffers of a picture within the side bound and of the
// file's size, so a corrupt file that claims more (a chunk longer than the file, compressed data
// that inflates past the picture) is refused rather than given the memory.
thread_local size_t decoderAllocationBound = 0;

void* boundedMalloc(size_t size) { return size <= decoderAllocationBound ? std::malloc(size) : nullptr; }
void* boundedRealloc(void* pointer, size_t size) {
    return size <= decoderAllocationBound ? std::realloc(pointer, size) : nullptr;
}

}  // namespace

// The one definition of the picture decoder in the program: PNG and JPEG only, from memory only
// (every file is read through readFile first), its memory bounded.
#define STBI_MALLOC(size) boundedMalloc(size)
#define STBI_REALLOC(pointer, size) boundedRealloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
// The decoder casts what our allocation functions return in its own way.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/file/FileRead.h"
#include "platform/render/JpegTables.h"

namespace engine {

bool decodeImage(std::string_view bytes, int maxSide, DecodedImage& image, std::string& problem) {
    image = {};
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        problem = bytes.empty() ? "the file is empty" : "the file is too large to decode";
        return false;
    }
    // Before the decoder reads a table (reading the header reads the tables before it too).
    if (!jpegTablesAreSound(bytes, problem)) return false;
    // Twice the file (compressed data is gathered in a buffer that doubles) plus twice the
    // largest picture in the bound at 16 bits a channel with a filter byte a row.
    const size_t side = static_cast<size_t>(std::max(maxSide, 1));
    decoderAllocationBound = 2 * bytes.size() + 2 * side * (side * 8 + 1) + (size_t{64} << 10);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        problem = "not a PNG or JPEG picture";
        return false;
    }
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        problem = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                  std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    unsigned char* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) {
        // The decoder's reason may quote bytes of the file (an unknown chunk's name).
        std::string reason = stbi_failure_reason();
        for (char& c : reason) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
        }
        problem = "cannot decode it: " + reason;
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
    return true;
}

bool readImageFile(const std::string& path, size_t maxFileBytes, int maxSide, DecodedImage& image,
                   std::string& problem) {
    const FileRead file = readFile(path, maxFileBytes);
    if (!file.ok()) {
        image = {};
        problem = file.problem;
        return false;
    }
    return decodeImage(file.bytes, maxSide, image, problem);
}

}  // namespace engine
