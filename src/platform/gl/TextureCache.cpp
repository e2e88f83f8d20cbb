/*
 * Keeps GL objects for textures in a map keyed by address, with a weak pointer in each entry to
 * tell whether the address still means the same texture. Images take the path through sampled,
 * which uploads when the revision differs. Render targets are prepared first, then drawn between
 * beginDrawing and finishDrawing, and sampled afterwards from their resolved colour texture. GL
 * calls run throughout, the destructor included, so the context must be current.
 */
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
    entry.resolved.reset();
    entry.multisampled.reset();
}

TextureCache::Entry& TextureCache::entryFor(const TexturePtr& texture) {
    // Creates an empty entry for an unknown address; its weak pointer locks to null, so it takes
    // the branch below like a reused one.
    Entry& entry = entries_[texture.get()];
    // A new texture at the address of a freed one starts afresh.
    if (entry.texture.lock() != texture) {
        // Must come before the reset, which would otherwise overwrite the GL name without deleting
        // the texture.
        release(entry);
        entry = Entry();
        entry.texture = texture;
        // Any value other than the current revision makes the next sampled call upload.
        entry.revision = texture->revision() - 1;
    }
    return entry;
}

void TextureCache::upload(Entry& entry, const Texture& texture) {
    const std::vector<uint8_t>& pixels = texture.pixels();
    const int width = texture.width(), height = texture.height();
    // On a size mismatch nothing is uploaded, and an entry that already has a GL texture keeps its
    // former picture.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
    // The texture's rows run from the top of the picture; GL's first row is its bottom (t = 0).
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, GL row 0 is copied from picture row 2, row 1 from row 1 and row 2
        // from row 0.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Made again after each upload, since the minifying filter below reads the smaller levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void TextureCache::prepareTarget(const TexturePtr& texture) {
    if (!texture || !texture->isRenderTarget()) return;
    Entry& entry = entryFor(texture);
    // An existing target is left as it is, so what was drawn in earlier frames stays visible until
    // it is drawn again.
    if (entry.resolved) return;
    entry.revision = texture->revision();
    entry.resolved = std::make_unique<RenderTarget>();
    entry.resolved->resize(texture->width(), texture->height(), 1, true);
    glViewport(0, 0, texture->width(), texture->height());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

unsigned TextureCache::sampled(const TexturePtr& texture) {
    if (!texture) return 0;
    if (texture->isRenderTarget()) {
        // Looked up without entryFor, so asking for an unprepared target adds no entry and makes
        // no framebuffer; the lock check rejects a freed texture's leftover at the same address.
        const auto it = entries_.find(texture.get());
        const bool ready = it != entries_.end() && it->second.resolved && it->second.texture.lock() == texture;
        return ready ? it->second.resolved->colourTexture() : 0;
    }
    Entry& entry = entryFor(texture);
    if (entry.revision != texture->revision() || !entry.id) {
        entry.revision = texture->revision();
        upload(entry, *texture);
    }
    return entry.id;
}

bool TextureCache::beginDrawing(const TexturePtr& texture, int samples) {
    if (!texture || !texture->isRenderTarget()) return false;
    prepareTarget(texture);
    // Plain indexing is enough here, as prepareTarget has just made or checked this entry.
    Entry& entry = entries_[texture.get()];
    entry.drawingMultisampled = samples > 1;
    if (entry.drawingMultisampled) {
        if (!entry.multisampled) entry.multisampled = std::make_unique<RenderTarget>();
        entry.multisampled->resize(texture->width(), texture->height(), samples, true);
        entry.multisampled->bind();
    } else {
        // Without samples the drawing goes straight into the resolved target, so the multisampled
        // buffer is freed and finishDrawing has nothing to copy.
        entry.multisampled.reset();
        entry.resolved->bind();
    }
    return true;
}

void TextureCache::finishDrawing(const TexturePtr& texture) {
    const auto it = texture ? entries_.find(texture.get()) : entries_.end();
    if (it == entries_.end() || !it->second.resolved) return;
    if (it->second.drawingMultisampled && it->second.multisampled)
        it->second.multisampled->resolveInto(*it->second.resolved);
}

void TextureCache::dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            // The entry holds a bare GL name that erasing would not delete, so it is released
            // first.
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
