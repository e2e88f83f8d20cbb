#pragma once
#include <functional>

#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

// The bandage that ends a scar level. Shown by the tool controller once the spikes are out, it
// slides into place, wraps its two bands one after the other, heals the dog and opens the finish
// panel: 0.5 s slide, 1 s per band, then 2.5 s until the panel.
class Gauze final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Gauze>& info);

    float destination = 0.0f;  // the local x the gauze slides to
    engine::Ref<engine::SkinnedMeshRenderer> band_1;
    engine::Ref<engine::SkinnedMeshRenderer> band_2;
    engine::MeshPtr skinMesh;  // the dog's body mesh, taken when the level ends
    bool ears = false;         // read by nothing
    float val = 0.0f;          // not used: each band's weight lives in its tween

    void MoveGauze();
    void BandIt_1();
    void BandIt_2();
    void FinishState();
    void KillIt();

protected:
    void onEnabled() override;

private:
    // Drives blend shape 0 of `band` from its weight now to 0 over 1 s, then `next`.
    void wrap(const engine::Ref<engine::SkinnedMeshRenderer>& band, void (Gauze::*next)());
    void startCelebration();
};
