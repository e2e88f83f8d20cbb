#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// RGBA pixels, 8 bits per channel, rows from the top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* pixel(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Writes a PNG; false (and `problem` says why) when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* problem = nullptr);
// Reads a PNG as RGBA; an empty image (and `problem`) when it cannot be read.
Image readPng(const std::string& path, std::string* problem = nullptr);

}  // namespace engine::gl
