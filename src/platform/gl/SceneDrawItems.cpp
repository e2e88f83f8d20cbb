/*
 * Appends a draw item to the caller's list for each enabled mesh source that has indices, without
 * clearing what the list already holds.
 */
#include "platform/gl/SceneDrawItems.h"

#include "platform/core/App.h"
#include "platform/render/Material.h"
#include "platform/render/MeshSource.h"
#include "platform/render/Renderer.h"

namespace engine::gl {

namespace {

void applyMaterial(const Material& material, DrawItem& item) {
    item.colour = material.colour();
    // A cutoff of 0 turns cutting out off, as the shader discards only alpha below it.
    item.alphaCutoff = material.alphaCutoff() ? material.floatProperty(kCutoffProperty, 0.5f) : 0.0f;
    item.renderQueue = material.renderQueue();
    item.blended = material.transparent();
    item.lit = !material.unlit();
}

}  // namespace

void gatherSceneDrawItems(App& app, std::vector<DrawItem>& items) {
    for (MeshSource* source : app.findComponents<MeshSource>()) {
        // A MeshSource pointer gives no access to the component's state, so a cross-cast finds the
        // Component side, or null if there is none.
        auto* component = dynamic_cast<Component*>(source);
        if (!component || !component->enabled()) continue;
        MeshPtr mesh = source->sourceMesh();
        if (!mesh || mesh->indices.empty()) continue;
        DrawItem item;
        item.mesh = std::move(mesh);
        item.model = component->transform().localToWorld();
        item.layer = component->object().layer();
        if (auto* renderer = dynamic_cast<engine::Renderer*>(component)) {
            // Without a material the item keeps its default values.
            if (const MaterialPtr& material = renderer->drawnMaterial()) applyMaterial(*material, item);
        }
        items.push_back(std::move(item));
    }
}

}  // namespace engine::gl
