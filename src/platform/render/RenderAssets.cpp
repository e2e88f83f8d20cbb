/*
 * Stores the App's render assets in one map per kind, keyed by name. Lookups give nullptr for an
 * unknown name, and adding under a taken name replaces the entry. Meshes alone have a fallback: a
 * name not in the map is tried as a generator, and the result is stored for later calls.
 */
#include "platform/render/RenderAssets.h"

namespace engine {

RenderAssets::RenderAssets(App& /*app*/) : defaultMaterial_(std::make_shared<Material>("default")) {}

MaterialPtr RenderAssets::material(std::string_view name) const {
    const auto it = materials_.find(name);
    return it != materials_.end() ? it->second : nullptr;
}

void RenderAssets::addMaterial(std::string name, MaterialPtr material) {
    materials_[std::move(name)] = std::move(material);
}

TexturePtr RenderAssets::texture(std::string_view name) const {
    const auto it = textures_.find(name);
    return it != textures_.end() ? it->second : nullptr;
}

void RenderAssets::addTexture(std::string name, TexturePtr texture) { textures_[std::move(name)] = std::move(texture); }

MeshPtr RenderAssets::mesh(std::string_view name) {
    // A stored mesh wins over a generator of the same name, so addMesh("box", ...) takes the place
    // of the generated box from then on.
    if (const auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    if (!generators_.find(name)) return nullptr;
    MeshPtr made = generators_.build(name, {}, std::string(name));
    meshes_.emplace(std::string(name), made);
    return made;
}

bool RenderAssets::hasMesh(std::string_view name) const {
    // Follows the lookup order of mesh() but stays const, since it builds and stores nothing.
    return meshes_.find(name) != meshes_.end() || generators_.find(name) != nullptr;
}

void RenderAssets::addMesh(std::string name, MeshPtr mesh) { meshes_[std::move(name)] = std::move(mesh); }

AnimatorControllerPtr RenderAssets::animatorController(std::string_view name) const {
    const auto it = controllers_.find(name);
    return it != controllers_.end() ? it->second : nullptr;
}

void RenderAssets::addAnimatorController(std::string name, AnimatorControllerPtr controller) {
    controllers_[std::move(name)] = std::move(controller);
}

ClipPtr RenderAssets::clip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it != clips_.end() ? it->second : nullptr;
}

void RenderAssets::addClip(std::string name, ClipPtr clip) { clips_[std::move(name)] = std::move(clip); }

}  // namespace engine
