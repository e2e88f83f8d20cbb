#pragma once
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"

// Steers the scissors (the director's `Makas`) with the finger. It sits on a full-screen UI
// element over the play area. Each drag casts a ray from the main camera through a point 395 px
// above the finger against the layers in `layer`; on a hit the scissors move there in 0.1 s and
// turn in `x2` s to face along the hit normal times `x1`. Lifting the finger sends them back to
// where they were when this control was enabled, in 0.6 s.
class TouchControllerCutter final : public engine::Component,
                                    public engine::PointerDownHandler,
                                    public engine::DragHandler,
                                    public engine::PointerUpHandler {
public:
    static void Describe(engine::ClassInfo<TouchControllerCutter>& info);

    static constexpr float kRayAboveFinger = 395.0f;  // pixels, whatever the screen size

    int layer = 0;                    // a layer mask: bit n set, layer n is hit
    engine::vec3 firsPosition{0.0f};  // where the scissors rest: taken when this control is enabled
    float x1 = 1.0f;                  // the scale of the hit normal the scissors face along
    float x2 = 0.0f;                  // the seconds of that turn
    // Read by nothing: hitRay, moveHiz, speed, oldPos, animSpeed, oldDPos.
    bool hitRay = false;
    float moveHiz = 0.0f;
    float speed = 0.0f;
    engine::vec3 oldPos{0.0f};
    float animSpeed = 1.0f;
    engine::vec3 oldDPos{0.0f};

    void onPointerDown(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onDrag(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onPointerUp(const std::shared_ptr<engine::PointerEvent>& event) override;

protected:
    void onEnabled() override;

private:
    engine::Transform* scissors() const;
};
