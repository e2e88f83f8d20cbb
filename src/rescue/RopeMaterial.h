#pragma once
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Sequence.h"

// One rope around the animal: the root of its segments. It knows whether it can still be cut
// (`Kesilebilir`), whether it has been cut (`once`) and which way its halves fly apart (`normal`,
// `yan1`). While uncut its renderers blink between `clr` and `clr2`, each half `TimerTime` seconds;
// 0.1 s after the cut they take `colorSon3`. Colours go to each renderer's own material copy, so
// ropes that share a material blink on their own.
class RopeMaterial final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<RopeMaterial>& info);

    std::vector<engine::Ref<engine::MeshRenderer>> ChangeColorMesh;
    engine::Color clr{1.0f};
    engine::Color clr2{1.0f};
    engine::Color colorSon3{1.0f};
    float lerpTime = 0.0f;
    float TimerTime = 0.0f;
    bool once = false;  // the rope has been cut
    bool once2 = true;  // its cut colour is still to be scheduled
    bool Kesilebilir = true;
    bool normal = false;
    bool yan1 = false;

    // The two blink halves; each starts the other at its end while the rope is uncut.
    engine::Sequence Renk1();
    engine::Sequence Renk2();
    // Gives every renderer the cut colour `colorSon3` ("reset colour").
    void RenkSifirla();

protected:
    void onStart() override;
    void onFrame() override;

private:
    // One half: `TimerTime` seconds of easing towards `clr` (or `clr2`), then the other half.
    engine::Sequence blinkHalf(bool towardsFirstColour);
};
