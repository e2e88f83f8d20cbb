#pragma once
#include <string>
#include <string_view>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

class RenderAssets;

// What mesh renderers, skinned mesh renderers and particle systems share: a material.
//
// The shared material is the one named by the "material" field (or set by code) and may be used
// by many renderers. `material()` is this renderer's own copy of it, made on first use and kept:
// changing it changes this renderer only, and the shared material is never changed through it.
class Renderer : public Component {
public:
    // "material" in scene files (each renderer class declares it): a name from "materials".
    std::string materialName;

    const MaterialPtr& sharedMaterial();
    // Replaces the shared material; an own copy made so far is dropped.
    void setSharedMaterial(MaterialPtr material);
    // This renderer's own copy of its shared material, made on the first call and kept.
    const MaterialPtr& material();
    bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }
    // What the renderer draws with: its own copy once made, else the shared material.
    const MaterialPtr& drawnMaterial();

protected:
    // Resolves the asset names of the fields; unknown names are logged as errors that name the
    // scene file, object, component and field.
    void onCreated() override;
    virtual void resolveAssets(RenderAssets& assets);
    void reportUnknownAsset(std::string_view field, std::string_view kind, std::string_view name);

private:
    MaterialPtr sharedMaterial_;
    MaterialPtr ownMaterial_;
};

}  // namespace engine
