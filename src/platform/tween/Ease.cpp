/*
 * Turns progress into an eased value, one formula for each curve. The out curves are their in
 * curves turned round, 1 - f(1 - t), and the in-out curves are built from two halves that meet at
 * 0.5.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;             // the usual overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for each half of in-out

float square(float x) { return x * x; }
float cube(float x) { return x * x * x; }

}  // namespace

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return square(t);
        case Ease::OutQuad:
            return 1.0f - square(1.0f - t);
        case Ease::InOutQuad:
            // At t = 0.25 this gives 2 * 0.0625 = 0.125, and at t = 0.75 the mirrored 0.875.
            return t < 0.5f ? 2.0f * square(t) : 1.0f - 2.0f * square(1.0f - t);
        case Ease::InCubic:
            return cube(t);
        case Ease::OutCubic:
            return 1.0f - cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * cube(t) : 1.0f - 4.0f * cube(1.0f - t);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InBack:
            return (kBack + 1.0f) * cube(t) - kBack * square(t);
        case Ease::OutBack: {
            // u runs from -1 to 0, so the curve starts at 1 - 2.70158 + 1.70158 = 0 and ends at 1.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * cube(u) + kBack * square(u);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * square(u) * ((kBackInOut + 1.0f) * u - kBackInOut);
            }
            // u runs from -1 to 0 here and from 0 to 1 in the first half. Both formulas give 0.5
            // where they meet.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (square(u) * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
    }
    return t;
}

}  // namespace engine
