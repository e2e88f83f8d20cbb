#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

// Draw order buckets: lower queues draw first. Opaque geometry sits at 2000, alpha-cut geometry
// at 2450, and from 3000 on materials are transparent and draw back to front after the rest.
inline constexpr int kRenderQueueOpaque = 2000;
inline constexpr int kRenderQueueAlphaCutoff = 2450;
inline constexpr int kRenderQueueTransparent = 3000;

// The float property that alpha-cut materials compare a fragment's alpha against.
inline constexpr std::string_view kCutoffProperty = "_Cutoff";

// How a surface is shaded: its main colour, a texture over it, named float properties, its render
// queue and a few switches. Shared between renderers through MaterialPtr; a renderer that changes its look works
// on its own copy (see Renderer::material). Every change bumps the revision.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;

    const Color& colour() const { return colour_; }
    void setColour(const Color& colour);

    // The name of a texture (RenderAssets::texture) that multiplies the colour at the mesh's
    // texture coordinates; "" (or a name no texture has) draws the colour alone.
    const std::string& texture() const { return texture_; }
    void setTexture(std::string textureName);

    // A named float property; `fallback` when the material does not have it.
    float floatProperty(std::string_view property, float fallback = 0.0f) const;
    bool hasFloatProperty(std::string_view property) const;
    void setFloatProperty(std::string_view property, float value);
    const std::map<std::string, float, std::less<>>& floatProperties() const { return floats_; }

    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue);
    bool transparent() const { return renderQueue_ >= kRenderQueueTransparent || blended_; }

    // Fragments with alpha below the "_Cutoff" property (default 0.5) are discarded.
    bool alphaCutoff() const { return alphaCutoff_; }
    void setAlphaCutoff(bool on);
    // Alpha-blended over what is behind instead of written opaque.
    bool blended() const { return blended_; }
    void setBlended(bool on);
    // Drawn in its colour without lighting.
    bool unlit() const { return unlit_; }
    void setUnlit(bool on);

    uint64_t revision() const { return revision_; }

private:
    Color colour_{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture_;
    std::map<std::string, float, std::less<>> floats_;
    int renderQueue_ = kRenderQueueOpaque;
    bool alphaCutoff_ = false;
    bool blended_ = false;
    bool unlit_ = false;
    uint64_t revision_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
