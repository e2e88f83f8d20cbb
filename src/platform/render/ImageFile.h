#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RGBA pixels, 8 bits a channel, rows from the top of the picture down.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// Decodes the bytes of a PNG or JPEG picture (no other format) into RGBA. Its size is read from
// the header and checked against `maxSide` before any pixel is allocated. False, with `problem`
// saying what is wrong in a few words ("not a PNG or JPEG picture", "4096 x 4096 pixels, more
// than 2048 x 2048"), when it cannot be decoded.
bool decodeImage(std::string_view bytes, int maxSide, DecodedImage& image, std::string& problem);

// Reads a picture file through readFile (a regular file of at most `maxFileBytes`) and decodes
// it as `decodeImage` does. `problem` does not name the file.
bool readImageFile(const std::string& path, size_t maxFileBytes, int maxSide, DecodedImage& image,
                   std::string& problem);

}  // namespace engine
