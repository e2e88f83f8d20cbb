#include "platform/render/Renderer.h"

#include "platform/core/App.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"

namespace engine {

const MaterialPtr& Renderer::sharedMaterial() {
    if (!sharedMaterial_) {
        RenderAssets& assets = app().module<RenderAssets>();
        MaterialPtr named = materialName.empty() ? nullptr : assets.material(materialName);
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
    if (!materialName.empty() && !sharedMaterial_ && !assets.material(materialName)) {
        reportUnknownAsset("material", "material", materialName);
    }
    resolveAssets(assets);
}

void Renderer::resolveAssets(RenderAssets& /*assets*/) {}

void Renderer::reportUnknownAsset(std::string_view field, std::string_view kind, std::string_view name) {
    SceneManager& scenes = app().scenes();
    const std::string file = scenes.hasCurrentScene() ? scenes.currentFile() : std::string("(no scene)");
    app().log().error(formatSceneError(file, "", object().path(), className(), field,
                                       "no " + std::string(kind) + " is named \"" + std::string(name) + "\""));
}

}  // namespace engine
