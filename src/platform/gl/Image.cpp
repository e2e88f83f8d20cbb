#include "platform/gl/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/file/FileRead.h"

namespace engine::gl {

namespace {
constexpr size_t kMaxPngBytes = size_t{64} << 20;
}

bool writePng(const Image& image, const std::string& path, std::string* problem) {
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (problem) *problem = "no picture to write to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        if (problem) *problem = "cannot write " + path;
        return false;
    }
    return true;
}

Image readPng(const std::string& path, std::string* problem) {
    const FileRead file = readFile(path, kMaxPngBytes);
    if (!file.ok()) {
        if (problem) *problem = "cannot read " + path + ": " + file.problem;
        return {};
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.bytes.data()),
                                                static_cast<int>(file.bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        if (problem) *problem = "cannot read " + path + ": " + stbi_failure_reason();
        return {};
    }
    Image image{width, height, std::vector<uint8_t>(data, data + static_cast<size_t>(width) * height * 4)};
    stbi_image_free(data);
    return image;
}

}  // namespace engine::gl
