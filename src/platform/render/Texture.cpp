/*
 * Creates textures and guards their pixel data. Images pass through setPixels, which swaps bad
 * input for a white pixel, while render targets get only a clamped size and hold no pixels.
 */
#include "platform/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

bool fitsImage(int width, int height, const std::vector<uint8_t>& pixels) {
    // The sides are checked before the byte count; a 2 x 2 image needs exactly 16 bytes.
    return width >= 1 && height >= 1 && width <= Texture::kMaxSize && height <= Texture::kMaxSize &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

const std::vector<uint8_t>& noPixels() {
    // It is static so that the reference handed out stays valid after the call.
    static const std::vector<uint8_t> none;
    return none;
}

}  // namespace

std::shared_ptr<Texture> Texture::image(std::string name, int width, int height, std::vector<uint8_t> pixels) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->setPixels(width, height, std::move(pixels));
    return texture;
}

std::shared_ptr<Texture> Texture::renderTarget(std::string name, int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->renderTarget_ = true;
    texture->width_ = std::clamp(width, 1, kMaxSize);
    texture->height_ = std::clamp(height, 1, kMaxSize);
    return texture;
}

const std::vector<uint8_t>& Texture::pixels() const { return pixels_ ? *pixels_ : noPixels(); }

void Texture::setPixels(int width, int height, std::vector<uint8_t> pixels) {
    if (renderTarget_) return;
    if (!fitsImage(width, height, pixels)) {
        width = height = 1;
        pixels.assign(4, 255);
    }
    width_ = width;
    height_ = height;
    // A new buffer is made instead of writing into the old one, because copies of this texture may
    // still share that one.
    pixels_ = std::make_shared<const std::vector<uint8_t>>(std::move(pixels));
    ++revision_;
}

}  // namespace engine
