/*
 * Keeps the two materials a renderer can draw with: a shared one, found by name on first use, and
 * a private copy made when one is asked for. The copy wins while it exists, and setting a new
 * shared material drops it.
 */
#include "platform/render/Renderer.h"

#include "platform/core/App.h"
#include "platform/render/AssetNameError.h"
#include "platform/render/RenderAssets.h"

namespace engine {

const MaterialPtr& Renderer::sharedMaterial() {
    if (!sharedMaterial_) {
        RenderAssets& assets = app().module<RenderAssets>();
        MaterialPtr named = materialName.empty() ? nullptr : assets.material(materialName);
        // An unknown name falls back to the default material without a message, because onCreated
        // has the job of reporting it.
        sharedMaterial_ = named ? named : assets.defaultMaterial();
    }
    return sharedMaterial_;
}

void Renderer::setSharedMaterial(MaterialPtr material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_.reset();
}

const MaterialPtr& Renderer::material() {
    if (!ownMaterial_) ownMaterial_ = std::make_shared<Material>(*sharedMaterial());
    return ownMaterial_;
}

const MaterialPtr& Renderer::drawnMaterial() { return ownMaterial_ ? ownMaterial_ : sharedMaterial(); }

void Renderer::onCreated() {
    RenderAssets& assets = app().module<RenderAssets>();
    // A shared material that is already set makes the name irrelevant, so the name is not checked
    // then.
    if (!materialName.empty() && !sharedMaterial_ && !assets.material(materialName)) {
        reportUnknownAsset("material", "material", materialName);
    }
    resolveAssets(assets);
}

void Renderer::resolveAssets(RenderAssets& /*assets*/) {}

void Renderer::reportUnknownAsset(std::string_view field, std::string_view kind, std::string_view name) {
    logUnknownAsset(*this, field, kind, name);
}

}  // namespace engine
