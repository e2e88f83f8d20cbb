#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/gl/RenderTarget.h"
#include "platform/render/Texture.h"

namespace engine::gl {

// GPU copies of textures. An image is uploaded on first use (with mipmaps, so a picture drawn
// small does not shimmer) and again when its revision changes. A render target gets a
// framebuffer of its size, cleared to opaque black when made, that cameras draw into between
// `beginDrawing` and `finishDrawing`, and a colour texture that surfaces show. Copies of textures
// that no longer exist are freed by `dropExpired`.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Makes the framebuffer of a render target that will be drawn or shown this frame; it binds
    // framebuffers, so it is called before the frame's drawing starts.
    void prepareTarget(const TexturePtr& texture);
    // The GL texture that shows `texture`; 0 for none and for a render target not prepared.
    unsigned sampled(const TexturePtr& texture);

    // Binds a prepared render target for drawing (multisampled when samples > 1), its whole size
    // as the viewport; false when it is not one.
    bool beginDrawing(const TexturePtr& texture, int samples);
    // Resolves what was drawn into the texture that surfaces show.
    void finishDrawing(const TexturePtr& texture);

    void dropExpired();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        uint64_t revision = 0;
        unsigned id = 0;                         // an image's texture
        std::unique_ptr<RenderTarget> resolved;  // a render target's texture (and depth without samples)
        std::unique_ptr<RenderTarget> multisampled;
        bool drawingMultisampled = false;
    };
    // The entry for `texture`, emptied first when it was another texture's or is out of date.
    Entry& entryFor(const TexturePtr& texture);
    static void release(Entry& entry);
    static void upload(Entry& entry, const Texture& texture);

    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine::gl
