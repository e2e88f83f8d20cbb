#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/core/App.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Clip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGenerators.h"
#include "platform/render/Texture.h"

namespace engine {

// The App's named materials, textures, meshes, animator set-ups and clips (from scene files'
// "materials", "textures", "meshes", "animators" and "clips" sections, or added by code) and its
// mesh generators.
// Components name their assets here.
class RenderAssets final : public AppModule {
public:
    explicit RenderAssets(App& app);

    // The shared material of that name, or nullptr.
    MaterialPtr material(std::string_view name) const;
    void addMaterial(std::string name, MaterialPtr material);

    // The texture of that name (an image or a render target), or nullptr.
    TexturePtr texture(std::string_view name) const;
    void addTexture(std::string name, TexturePtr texture);

    // The mesh of that name: a named mesh, else a generator's mesh with its default parameters
    // (made once and then shared). nullptr when neither exists.
    MeshPtr mesh(std::string_view name);
    // Whether `mesh(name)` finds one, without making it.
    bool hasMesh(std::string_view name) const;
    void addMesh(std::string name, MeshPtr mesh);

    // Animator set-ups and clips by name, or nullptr.
    AnimatorControllerPtr animatorController(std::string_view name) const;
    void addAnimatorController(std::string name, AnimatorControllerPtr controller);
    ClipPtr clip(std::string_view name) const;
    void addClip(std::string name, ClipPtr clip);

    MeshGenerators& generators() { return generators_; }

    // The material renderers use when they name none: plain white, opaque.
    const MaterialPtr& defaultMaterial() const { return defaultMaterial_; }

private:
    MeshGenerators generators_;
    std::map<std::string, MaterialPtr, std::less<>> materials_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, MeshPtr, std::less<>> meshes_;
    std::map<std::string, AnimatorControllerPtr, std::less<>> controllers_;
    std::map<std::string, ClipPtr, std::less<>> clips_;
    MaterialPtr defaultMaterial_;
};

}  // namespace engine
