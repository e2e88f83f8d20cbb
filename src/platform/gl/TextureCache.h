#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace engine::gl {

// GPU copies of image textures: uploaded on first use (with mipmaps, so a picture drawn small does
// not shimmer) and again when a texture's revision changes. Copies of textures that no longer
// exist are freed by `dropExpired`.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture that shows `texture`; 0 for none.
    unsigned sampled(const TexturePtr& texture);
    void dropExpired();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        uint64_t revision = 0;
        unsigned id = 0;
    };
    static void release(Entry& entry);
    static void upload(Entry& entry, const Texture& texture);

    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine::gl
