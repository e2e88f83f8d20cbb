#include "platform/gl/TextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/gl/GlHeaders.h"

namespace engine::gl {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) release(entry);
}

void TextureCache::release(Entry& entry) {
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry.id = 0;
}

void TextureCache::upload(Entry& entry, const Texture& texture) {
    const std::vector<uint8_t>& pixels = texture.pixels();
    const int width = texture.width(), height = texture.height();
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
    // The texture's rows run from the top of the picture; GL's first row is its bottom (t = 0).
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

unsigned TextureCache::sampled(const TexturePtr& texture) {
    if (!texture || texture->isRenderTarget()) return 0;
    Entry& entry = entries_[texture.get()];
    // A new texture at the address of a freed one, or changed pixels, are uploaded again.
    if (entry.texture.lock() != texture || entry.revision != texture->revision() || !entry.id) {
        entry.texture = texture;
        entry.revision = texture->revision();
        upload(entry, *texture);
    }
    return entry.id;
}

void TextureCache::dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
