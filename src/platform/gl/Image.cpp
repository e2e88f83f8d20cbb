/*
 * Turns an in-memory RGBA picture into a PNG file and back. Writing encodes the whole picture into
 * a string, then hands it to writeWholeFile in one call; reading passes the two limits below to
 * readImageFile and moves the decoded pixels into an Image. Both report failure through the return
 * value and put the reason in the optional `problem`.
 */
#include "platform/gl/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/file/FileWrite.h"
#include "platform/render/ImageFile.h"

namespace engine::gl {

namespace {
constexpr size_t kMaxPngBytes = size_t{64} << 20;
constexpr int kMaxPngSide = 16384;
}  // namespace

bool writePng(const Image& image, const std::string& path, std::string* problem) {
    // The encoder is not told the vector's length, so the size must match exactly: a 2 x 3 picture
    // needs 24 bytes.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (problem) *problem = "no picture to write to " + path;
        return false;
    }
    // Encoded in memory, then written through the engine's writer: a named pipe or a device at
    // the path is refused instead of blocking the run.
    std::string encoded;
    // Encoded data can arrive in several pieces, so each is appended.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        if (problem) *problem = "cannot encode the picture for " + path;
        return false;
    }
    std::string why;
    if (!writeWholeFile(path, encoded, &why)) {
        if (problem) *problem = "cannot write " + why;
        return false;
    }
    return true;
}

Image readPng(const std::string& path, std::string* problem) {
    DecodedImage decoded;
    std::string why;
    if (!readImageFile(path, kMaxPngBytes, kMaxPngSide, decoded, why)) {
        if (problem) *problem = "cannot read " + path + ": " + why;
        return {};
    }
    return Image{decoded.width, decoded.height, std::move(decoded.pixels)};
}

}  // namespace engine::gl
