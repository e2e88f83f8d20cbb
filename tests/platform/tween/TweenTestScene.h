#pragma once
#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// One box at the origin and the App's tweens, with helpers that record what callbacks saw.
class TweenTest : public TestApp {
protected:
    engine::TweenSystem& tweens() { return app.tweens(); }
    engine::Transform& box() { return boxObject.transform(); }

    // Degrees between two rotations, whichever sign their quaternions have.
    static float degreesBetween(engine::quat a, engine::quat b) {
        const float cosHalf = std::fmin(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return glm::degrees(2.0f * std::acos(cosHalf));
    }

    // Game frame numbers on which the box's x was recorded, and those values.
    struct Trace {
        std::vector<uint64_t> frames;
        std::vector<float> xs;
        int completions = 0;
        uint64_t completedOnFrame = 0;
    };
    // Makes `tween` record the box's x on each update and its completion into `trace`.
    void record(engine::Tween tween, Trace& trace) {
        tween
            .onUpdate([this, &trace] {
                trace.frames.push_back(app.time().frameCount());
                trace.xs.push_back(box().position().x);
            })
            .onComplete([this, &trace] {
                ++trace.completions;
                trace.completedOnFrame = app.time().frameCount();
            });
    }

    engine::SceneObject& boxObject = app.createObject("Box");
};

}  // namespace pawmend::testing
