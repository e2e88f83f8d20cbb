/*
 * Turns the app's enabled components into draw items for one view rotation. `gather` drops
 * generated meshes whose owners are gone, then walks the components: particle systems become quads
 * facing the view, and mesh sources give their own mesh or, when skinned, a posed one. Generated
 * meshes live in `made_` between calls, one per component. A later `gather` rewrites the same
 * particle meshes, so items from an earlier call then show quads turned to the newer view.
 */
#include "platform/gl/SceneDrawList.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/render/Material.h"
#include "platform/render/MeshSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine::gl {

namespace {

void applyMaterial(const Material& material, const RenderAssets& assets, DrawItem& item) {
    item.colour = material.colour();
    if (!material.texture().empty()) item.texture = assets.texture(material.texture());
    // A cutoff of 0 stands for a material that does not cut out.
    item.alphaCutoff = material.alphaCutoff() ? material.floatProperty(kCutoffProperty, 0.5f) : 0.0f;
    item.renderQueue = material.renderQueue();
    item.blended = material.transparent();
    item.lit = !material.unlit();
}

}  // namespace

// Entries are keyed by address, which a new component can reuse after the old one is destroyed.
// The Ref tells the two apart, and resetting the entry keeps the newcomer from inheriting the old
// mesh.
SceneDrawList::Made& SceneDrawList::madeFor(Component& owner) {
    Made& made = made_[&owner];
    if (made.owner.get() != &owner) {  // new, or a new component at a reused address
        made = Made();
        made.owner = Ref<Component>(owner);
    }
    return made;
}

// Returns the base mesh itself when nothing can deform it. Otherwise the component gets a mesh of
// its own, baked again only when the base, the pose or the weights differ from those recorded at
// the last bake.
MeshPtr SceneDrawList::posedMesh(SkinnedMeshRenderer& renderer, const MeshPtr& base) {
    if (base->blendShapes.empty() && !renderer.skinnedByBones()) return base;
    Made& made = madeFor(renderer);
    // Weights may be written straight into the field (scene files do), so they are compared too.
    const bool stale = !made.mesh || made.source != base.get() || made.sourceRevision != base->revision() ||
                       made.poseRevision != renderer.poseRevision() || made.weights != renderer.blendShapeWeights;
    if (stale) {
        if (!made.mesh) made.mesh = std::make_shared<Mesh>();
        renderer.bakeMesh(*made.mesh);
        // These must cover everything `stale` compares; a value not recorded here would cause a
        // bake on every call.
        made.source = base.get();
        made.sourceRevision = base->revision();
        made.poseRevision = renderer.poseRevision();
        made.weights = renderer.blendShapeWeights;
    }
    return made.mesh;
}

// Rebuilt on each call, since the corners depend on the view rotation as well as on the particles.
MeshPtr SceneDrawList::particleMesh(ParticleSystem& system, quat viewRotation) {
    Made& made = madeFor(system);
    if (!made.mesh) made.mesh = std::make_shared<Mesh>();
    Mesh& mesh = *made.mesh;
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.colours.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
    // Quads in the view plane, wound clockwise as the viewer sees them (the engine's front faces).
    const quat toLocal = system.worldSpace ? quat(1, 0, 0, 0) : glm::inverse(system.transform().rotation());
    const vec3 right = toLocal * (viewRotation * vec3(1, 0, 0));
    const vec3 up = toLocal * (viewRotation * vec3(0, 1, 0));
    const vec3 facing = toLocal * (viewRotation * vec3(0, 0, -1));
    // A system in world space draws its particles at its object's scale (the model matrix of one in
    // its object's space scales them already).
    const vec3 scale = system.transform().lossyScale();
    // Using the largest axis keeps the quads square: a scale of (1, -2, 0.5) gives 2, so a
    // particle of size 1 is drawn 2 wide.
    const float sizeScale =
        system.worldSpace ? std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) : 1.0f;
    for (const Particle& p : system.particles()) {
        const float half = p.size * 0.5f * sizeScale;
        // Taken before the corners are added. The second particle has base 4 and gets triangles 4,
        // 5, 6 and 4, 6, 7.
        const auto base = static_cast<uint32_t>(mesh.positions.size());
        for (vec2 corner : {vec2(-1, -1), vec2(-1, 1), vec2(1, 1), vec2(1, -1)}) {
            mesh.positions.push_back(p.position + (right * corner.x + up * corner.y) * half);
            mesh.normals.push_back(facing);
            mesh.colours.push_back(p.colour);
            mesh.uvs.push_back((corner + 1.0f) * 0.5f);  // a textured particle shows its whole picture
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The mesh was edited in place at the same address, so only its revision can tell MeshCache to
    // upload it again.
    mesh.markChanged();
    return made.mesh;
}

void SceneDrawList::gather(App& app, quat viewRotation, std::vector<DrawItem>& items) {
    // The iterator comes from `erase` when an entry goes, as the erased one is no longer valid.
    for (auto it = made_.begin(); it != made_.end();) it = it->second.owner ? std::next(it) : made_.erase(it);

    const RenderAssets& assets = app.module<RenderAssets>();
    for (Component* component : app.findComponents<Component>()) {
        if (!component->enabled()) continue;
        DrawItem item;
        item.layer = component->object().layer();
        if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
            if (particles->particleCount() == 0) continue;
            item.mesh = particleMesh(*particles, viewRotation);
            item.model = particles->worldSpace ? mat4(1.0f) : component->transform().localToWorld();
            if (const MaterialPtr& material = particles->drawnMaterial()) applyMaterial(*material, assets, item);
            // Must follow `applyMaterial`, which writes both fields: particles are blended and
            // unlit whatever their material says.
            item.blended = true;
            item.lit = false;
            items.push_back(std::move(item));
            continue;
        }
        auto* source = dynamic_cast<MeshSource*>(component);
        if (!source) continue;
        MeshPtr mesh = source->sourceMesh();
        // Checked before posing, so no bake is spent on a mesh without triangles.
        if (!mesh || mesh->indices.empty()) continue;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(component)) mesh = posedMesh(*skinned, mesh);
        item.mesh = std::move(mesh);
        item.model = component->transform().localToWorld();
        // Other mesh sources, and renderers without a material, keep the DrawItem defaults.
        if (auto* renderer = dynamic_cast<engine::Renderer*>(component)) {
            if (const MaterialPtr& material = renderer->drawnMaterial()) applyMaterial(*material, assets, item);
        }
        items.push_back(std::move(item));
    }
}

}  // namespace engine::gl
