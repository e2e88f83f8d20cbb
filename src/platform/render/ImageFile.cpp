#include "platform/render/ImageFile.h"

#include <climits>

// The one definition of the picture decoder in the program: PNG and JPEG only, from memory only
// (every file is read through readFile first).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

#include "platform/file/FileRead.h"

namespace engine {

bool decodeImage(std::string_view bytes, int maxSide, DecodedImage& image, std::string& problem) {
    image = {};
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        problem = bytes.empty() ? "the file is empty" : "the file is too large to decode";
        return false;
    }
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
        problem = std::string("cannot decode it: ") + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
    return true;
}

bool readImageFile(const std::string& path, size_t maxFileBytes, int maxSide, DecodedImage& image, std::string& problem) {
    const FileRead file = readFile(path, maxFileBytes);
    if (!file.ok()) {
        image = {};
        problem = file.problem;
        return false;
    }
    return decodeImage(file.bytes, maxSide, image, problem);
}

}  // namespace engine
