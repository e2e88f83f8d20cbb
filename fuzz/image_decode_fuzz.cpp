// Feeds arbitrary bytes to the picture decoder that scene textures go through, with a small side
// bound so that pictures over it are common. Whatever it accepts is within the bound and has
// exactly its pixels; whatever it refuses says why and keeps no pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/ImageFile.h"

namespace {

constexpr int kMaxSide = 64;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "image decoder: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::DecodedImage image;
    image.width = 7;  // a decode starts afresh whatever the image held
    std::string problem;
    if (!engine::decodeImage(bytes, kMaxSide, image, problem)) {
        check(!problem.empty(), "a refusal that does not say why");
        check(image.width == 0 && image.height == 0 && image.pixels.empty(), "a refusal that keeps pixels");
        return 0;
    }
    check(image.width >= 1 && image.width <= kMaxSide && image.height >= 1 && image.height <= kMaxSide,
          "a picture outside the side bound");
    check(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4,
          "pixels that are not width * height * 4 bytes");
    return 0;
}
