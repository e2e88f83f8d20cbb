#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

// A blood patch on the dog. Each cotton hit raises its material's alpha cutoff by 0.03, so it
// fades; once the cutoff reaches 1 it counts itself off the director's tally and hides.
class BloodArea final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<BloodArea>& info);

    float val = 0.0f;              // the patch's current "_Cutoff"
    engine::MaterialPtr material;  // the patch renderer's own material

    void DecreaseBloodLevel();
    void OpenCollider();

protected:
    void onStart() override;
};
