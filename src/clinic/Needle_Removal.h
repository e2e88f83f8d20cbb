#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"

// A spike stuck in the wound, pulled out by sideways drags. Each pull pushes the object along
// world +x; once it stands more than 0.008 past where the first pull found it, it is out: it hides,
// its spike (child 0) drops free, and the clinic goes on with the next spike or the gauze.
class Needle_Removal final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Needle_Removal>& info);

    engine::vec3 pos{0.0f};  // the extraction point; only x is compared
    bool removed = false;
    bool check = false;
    int id = 0;  // 0: the clinic's first spike, 1: its second; others have no follow-up
    engine::Ref<engine::SkinnedMeshRenderer> skinned;

    // One pull step; `value` is a hand vector's x in screen pixels, of either sign.
    void RemoveIt(float value);
    void Hide();
    void MoveGaugePos();

protected:
    void onStart() override;
    void onFrame() override;
};
