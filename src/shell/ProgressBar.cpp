/*
 * Eases a bar's fill towards a target: SetProgress only stores the target, and each frame moves
 * the shown value closer and lays the fill out again until both are equal.
 */
#include "shell/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/time/Time.h"

namespace {
// The share of the remaining gap closed per second: about a quarter of a second to catch up.
constexpr float kCatchUpRate = 12.0f;
}  // namespace

void ProgressBar::Describe(engine::ClassInfo<ProgressBar>& info) {
    info.field("fill", &ProgressBar::fill).field("width", &ProgressBar::width).greaterThan(0.0f);
}

void ProgressBar::SetProgress(float fraction) {
    target_ = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);
}

void ProgressBar::onStart() { layOut(); }

void ProgressBar::onFrame() {
    if (shown_ == target_) return;
    // Capped at 1 so a long frame cannot overshoot: 0.1 s would give 1.2.
    const float step = std::min(1.0f, kCatchUpRate * static_cast<float>(app().time().deltaTime()));
    shown_ += (target_ - shown_) * step;
    if (std::abs(target_ - shown_) < 0.002f) shown_ = target_;
    layOut();
}

void ProgressBar::layOut() {
    if (!fill) return;
    const float filled = shown_ * width;
    fill->size.x = filled;
    fill->visible = filled > 0.5f;
    engine::Transform& t = fill->transform();
    const engine::vec3 local = t.localPosition();
    // Shifting by half the missing width keeps the left end still: 210 of 420 filled gives x =
    // -105.
    t.setLocalPosition({(filled - width) * 0.5f, local.y, local.z});
}
