/*
 * Recounts, after the frame's updates, the foam spots still to treat that the main camera does not
 * show, and sets a marker for each side from the result. The spots come from the registry's
 * bubbleList, the tool in use from the hub's state machine. With neither sponge nor shower active
 * both counts stay zero, which hides the markers.
 */
#include "petcare/FoamGuide.h"

#include <algorithm>
#include <string>

#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/SoapFoam.h"
#include "platform/core/App.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/TextLabel.h"

namespace {
constexpr float kEdgeMargin = 24.0f;  // screen pixels a spot keeps from the play area's edges to count as shown
}  // namespace

void FoamGuide::Describe(engine::ClassInfo<FoamGuide>& info) {
    info.field("leftMarker", &FoamGuide::leftMarker)
        .field("rightMarker", &FoamGuide::rightMarker)
        .field("floor", &FoamGuide::floor)
        .field("ceiling", &FoamGuide::ceiling)
        .classFields([] { FoamGuide::ResetClassFields(); });
}

bool FoamGuide::shows(const SoapFoam& spot) const {
    const engine::Camera* camera = engine::Camera::main(app());
    if (!camera) return false;
    const engine::vec3 at = spot.transform().position();
    const engine::vec3 p = camera->worldToScreenPoint(at, app().screen());
    // Screen y grows upwards: the tool bar's upper edge is the lower limit and the status line's
    // lower edge the upper one. Without these elements the screen's own edges serve.
    const float bottom = floor ? floor->screenRect().max.y : 0.0f;
    const float top = ceiling ? ceiling->screenRect().min.y : static_cast<float>(app().screen().height());
    // A point behind the camera can still project to x and y inside the screen, so depth is tested
    // too. On a screen 1920 pixels wide, x has to lie from 24 to 1896.
    if (p.z <= 0.0f || p.x < kEdgeMargin || p.x > static_cast<float>(app().screen().width()) - kEdgeMargin ||
        p.y < bottom + kEdgeMargin || p.y > top - kEdgeMargin) {
        return false;
    }
    const engine::vec3 eye = camera->transform().position();
    const engine::vec3 toSpot = at - eye;
    // A spot at the camera's own position gives no direction to normalize for the ray.
    if (glm::length(toSpot) < 1e-4f) return false;
    const auto hit = engine::PhysicsWorld::of(app()).raycast(eye, glm::normalize(toSpot));
    // Hitting another object first, or nothing at all, counts as not shown.
    return hit && hit->object == &spot.object();
}

void FoamGuide::onAfterFrame() {
    InputManager* hub = InputManager::Instance();
    GameManager* registry = GameManager::Instance();
    const engine::Camera* camera = engine::Camera::main(app());
    const State* current = hub && hub->stateMachine ? hub->stateMachine->CurrentState() : nullptr;
    const bool soaping = current && current == hub->bubbling.get();
    const bool rinsing = current && current == hub->watering.get();
    left_ = right_ = 0;
    float leftHeight = 0.0f, rightHeight = 0.0f;
    if ((soaping || rinsing) && registry && camera) {
        // Round the orbit's pivot: which side of the camera's view each spot lies on.
        const engine::vec3 pivot = registry->camAnchor ? registry->camAnchor->transform().position()
                                                       : camera->transform().position() + camera->transform().forward();
        const engine::vec3 right = camera->transform().right();
        for (const engine::Ref<SoapFoam>& spot : registry->bubbleList) {
            if (!spot) continue;
            // Soaping looks for spots not yet clicked, leaving out those rinsed or shrinking so
            // that they do not call for the sponge again; rinsing looks for the clicked ones.
            const bool toTreat = soaping ? !spot->isClicked && !spot->rinsed() && !spot->shrinking() : spot->isClicked;
            if (!toTreat || shows(*spot)) continue;
            const engine::vec3 at = spot->transform().position();
            const float height = camera->worldToScreenPoint(at, app().screen()).y;
            // The sign of the offset along the camera's right vector picks the side, which also
            // works for spots behind the camera. With right (1, 0, 0), a spot 0.2 to the left of
            // the pivot gives -0.2; exactly zero goes right.
            if (glm::dot(at - pivot, right) < 0.0f) {
                leftHeight += height;
                ++left_;
            } else {
                rightHeight += height;
                ++right_;
            }
        }
    }
    // Heights of 300 and 500 give a marker at 400; an empty side passes 0 to avoid dividing by
    // zero.
    place(leftMarker.get(), left_, left_ > 0 ? leftHeight / static_cast<float>(left_) : 0.0f, true);
    place(rightMarker.get(), right_, right_ > 0 ? rightHeight / static_cast<float>(right_) : 0.0f, false);
}

// A marker at its edge, at the spots' mean height kept inside the play area, saying how many.
void FoamGuide::place(engine::UiElement* marker, int count, float height, bool leftSide) {
    if (!marker) return;
    engine::SceneObject& object = marker->object();
    if (object.activeSelf() != (count > 0)) object.setActive(count > 0);
    if (count == 0) return;
    const engine::UiRect rect = marker->screenRect();
    const float half = rect.size().y * 0.5f;
    const float bottom = (floor ? floor->screenRect().max.y : 0.0f) + half;
    const float top = (ceiling ? ceiling->screenRect().min.y : static_cast<float>(app().screen().height())) - half;
    engine::vec3 position = object.transform().position();
    // std::clamp needs ordered bounds. If the play area is lower than the marker, say bottom 500
    // and top 450, std::max makes both 500.
    position.y = std::clamp(height, bottom, std::max(bottom, top));
    object.transform().setPosition(position);
    if (auto* label = object.getComponent<engine::TextLabel>()) {
        label->setText(leftSide ? "< " + std::to_string(count) : std::to_string(count) + " >");
    }
}
