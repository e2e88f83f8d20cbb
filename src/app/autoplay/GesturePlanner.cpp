#include "app/autoplay/GesturePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using engine::vec2;

// Offsets that spiral out from the centre: attempt 0 strokes the centre itself.
vec2 jitterFor(int attempt) {
    if (attempt <= 0) return vec2(0.0f);
    const float radius = 3.0f * static_cast<float>(std::min(attempt, 6));
    const float angle = 2.4f * static_cast<float>(attempt);
    return vec2(std::cos(angle), std::sin(angle)) * radius;
}

// The points in the order a finger visits them: each time the nearest one left.
std::vector<vec2> nearestFirst(std::vector<vec2> points, vec2 from) {
    std::vector<vec2> ordered;
    while (!points.empty()) {
        auto nearest = std::min_element(points.begin(), points.end(),
                                        [&](vec2 a, vec2 b) { return glm::length(a - from) < glm::length(b - from); });
        from = *nearest;
        ordered.push_back(*nearest);
        points.erase(nearest);
    }
    return ordered;
}

}  // namespace

Gesture GesturePlanner::plan(const TargetReading& reading, int attempt) const {
    Gesture gesture;
    if (reading.points.empty()) return gesture;
    const vec2 jitter = jitterFor(attempt / static_cast<int>(reading.points.size()));
    const vec2 oneTarget = reading.points[static_cast<size_t>(std::max(attempt, 0)) % reading.points.size()];
    switch (reading.action) {
        case TargetReading::Action::wait:
            return gesture;
        case TargetReading::Action::rub:
            gesture = rub(reading, jitterFor(attempt));
            break;
        case TargetReading::Action::wipe:
            gesture = wipe(oneTarget + jitter);
            break;
        case TargetReading::Action::pull:
            gesture = pull(oneTarget + jitter);
            break;
        case TargetReading::Action::cut:
            gesture = cut(reading, jitterFor(attempt));
            break;
        case TargetReading::Action::tap:
            gesture.path = {inside(reading.points.front())};
            break;
        case TargetReading::Action::hold:
            gesture.path.assign(kHoldFrames, inside(reading.points.front()));
            break;
    }
    gesture.stage = reading.stage;
    gesture.targetsLeft = reading.targetsLeft;
    gesture.forOneTarget =
        reading.action == TargetReading::Action::wipe || reading.action == TargetReading::Action::pull;
    return gesture;
}

// The machine: from beside the first target through every target, stopping briefly on each.
Gesture GesturePlanner::rub(const TargetReading& reading, vec2 jitter) const {
    Gesture gesture;
    const std::vector<vec2> targets = nearestFirst(reading.points, reading.points.front());
    gesture.path.push_back(inside(targets.front() + jitter + vec2(-12.0f, -6.0f)));
    for (vec2 target : targets) {
        travel(gesture.path, target + jitter);
        gesture.path.push_back(inside(target + jitter + vec2(2.0f, 1.0f)));
        gesture.path.push_back(inside(target + jitter + vec2(-2.0f, -1.0f)));
    }
    return gesture;
}

// The cotton: back and forth over one patch, a few pixels each way, one drag event a frame.
Gesture GesturePlanner::wipe(vec2 patch) const {
    Gesture gesture;
    gesture.path.push_back(inside(patch + vec2(-10.0f, 0.0f)));
    for (int i = 0; i < kWipeFrames; ++i) {
        const float side = (i % 2 == 0) ? 3.0f : -3.0f;
        gesture.path.push_back(inside(patch + vec2(side, (i % 4 < 2) ? 1.0f : -1.0f)));
    }
    return gesture;
}

// A spike: press well to the side with more room, slide onto the spike and wiggle on it, so the
// hand that trails the finger stands a few hundred pixels from the press point at every pull.
Gesture GesturePlanner::pull(vec2 spike) const {
    Gesture gesture;
    const float margin = 4.0f;
    const float roomLeft = spike.x - margin;
    const float roomRight = screen_.x - margin - spike.x;
    const float reach = std::min(screen_.x * 0.45f, std::max(roomLeft, roomRight));
    const float side = roomLeft >= roomRight ? -1.0f : 1.0f;
    gesture.path.push_back(inside(spike + vec2(side * reach, 0.0f)));
    travel(gesture.path, spike);
    for (int i = 0; i < kPullFrames; ++i)
        gesture.path.push_back(inside(spike + vec2((i % 2 == 0) ? 2.0f : -2.0f, 0.0f)));
    return gesture;
}

// The scissors: the finger visits each point (already below its rope by the scissors' aim) and
// stays there, wiggling, while the scissors glide onto the rope.
Gesture GesturePlanner::cut(const TargetReading& reading, vec2 jitter) const {
    Gesture gesture;
    const std::vector<vec2> points = nearestFirst(reading.points, reading.points.front());
    gesture.path.push_back(inside(points.front() + jitter + vec2(-12.0f, 0.0f)));
    for (vec2 target : points) {
        const vec2 point = target + jitter;
        travel(gesture.path, point);
        for (int i = 0; i < kCutFrames; ++i)
            gesture.path.push_back(inside(point + vec2((i % 2 == 0) ? 3.0f : -3.0f, 0.0f)));
    }
    return gesture;
}

void GesturePlanner::travel(std::vector<vec2>& path, vec2 to) const {
    const vec2 from = path.back();
    const float distance = glm::length(to - from);
    const int steps = std::max(1, static_cast<int>(std::ceil(distance / step())));
    for (int i = 1; i <= steps; ++i)
        path.push_back(inside(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
}

// About a twenty-fifth of the screen's width per frame: a brisk but ordinary finger.
float GesturePlanner::step() const { return std::max(8.0f, screen_.x / 25.0f); }

vec2 GesturePlanner::inside(vec2 point) const {
    return glm::clamp(point, vec2(1.0f), glm::max(screen_ - vec2(2.0f), vec2(1.0f)));
}
