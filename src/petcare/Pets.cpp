/*
 * Swaps the pet's renderer to its clean material, looked up by name, and remembers that it was
 * cleaned.
 */
#include "petcare/Pets.h"

#include "platform/core/App.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"

void Pets::Describe(engine::ClassInfo<Pets>& info) {
    info.assetField("dirtyMaterial", &Pets::dirtyMaterial, "material")
        .assetField("cleanMaterial", &Pets::cleanMaterial, "material")
        .operation("BeClean", &Pets::BeClean);
}

void Pets::BeClean() {
    // Set before the lookups, so isClean turns true even when the renderer or material is missing
    // and the look stays unchanged.
    clean_ = true;
    auto* renderer = getComponent<engine::Renderer>();
    engine::MaterialPtr material = app().module<engine::RenderAssets>().material(cleanMaterial);
    if (renderer && material) renderer->setSharedMaterial(std::move(material));
}
