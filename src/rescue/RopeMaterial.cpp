/*
 * Blinks the rope between two colours with two half-sequences that start each other until once
 * becomes true. Nothing here sets once; onFrame notices it and queues the final colour.
 */
#include "rescue/RopeMaterial.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"

void RopeMaterial::Describe(engine::ClassInfo<RopeMaterial>& info) {
    info.field("ChangeColorMesh", &RopeMaterial::ChangeColorMesh)
        .field("clr", &RopeMaterial::clr)
        .field("clr2", &RopeMaterial::clr2)
        .field("colorSon3", &RopeMaterial::colorSon3)
        .field("lerpTime", &RopeMaterial::lerpTime)
        .field("TimerTime", &RopeMaterial::TimerTime)
        .field("once", &RopeMaterial::once)
        .field("once2", &RopeMaterial::once2)
        .field("Kesilebilir", &RopeMaterial::Kesilebilir)
        .field("normal", &RopeMaterial::normal)
        .field("yan1", &RopeMaterial::yan1)
        .operation("RenkSifirla", &RopeMaterial::RenkSifirla);
}

void RopeMaterial::onStart() {
    // Both flags are set again at start, whatever values the scene gave them.
    once2 = true;
    Kesilebilir = true;
    startSequence(Renk1());
}

void RopeMaterial::onFrame() {
    if (once && once2) {
        // Works as a latch: once stays true over many frames, yet the reset is queued a single
        // time.
        once2 = false;
        callLater("RenkSifirla", 0.1);
    }
}

engine::Sequence RopeMaterial::Renk1() { return blinkHalf(true); }

engine::Sequence RopeMaterial::Renk2() { return blinkHalf(false); }

engine::Sequence RopeMaterial::blinkHalf(bool towardsFirstColour) {
    // Time spent in this half. With TimerTime 0.5 and frames of 0.1 s the loop makes five passes;
    // the tolerance keeps rounding in the sum from adding another.
    double timer = 0.0;
    // At least one frame per half, so a non-positive TimerTime alternates once a frame instead of
    // handing over between the halves without end.
    do {
        timer += app().time().deltaTime();
        const engine::Color target = towardsFirstColour ? clr : clr2;
        // A share of the remaining difference per frame, not per second: 0.5 covers half after one
        // frame and three quarters after two.
        const float factor = std::clamp(lerpTime, 0.0f, 1.0f);
        for (const engine::Ref<engine::MeshRenderer>& renderer : ChangeColorMesh) {
            if (once || !renderer) continue;
            const engine::MaterialPtr& own = renderer->material();
            own->setColour(glm::mix(own->colour(), target, factor));
        }
        co_await engine::nextFrame();
    } while (timer + engine::kTimeTolerance < TimerTime);
    // Once the flag is set the chain ends here, so no later half paints over the final colour.
    if (!once) startSequence(towardsFirstColour ? Renk2() : Renk1());
}

void RopeMaterial::RenkSifirla() {
    for (const engine::Ref<engine::MeshRenderer>& renderer : ChangeColorMesh) {
        if (renderer) renderer->material()->setColour(colorSon3);
    }
}
