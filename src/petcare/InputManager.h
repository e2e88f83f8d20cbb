#pragma once
#include <memory>

#include "petcare/AdjustSyringe.h"
#include "petcare/Bubbling.h"
#include "petcare/DetectParasitic.h"
#include "petcare/Parasitic.h"
#include "petcare/Removal.h"
#include "petcare/StateMachine.h"
#include "petcare/Watering.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/UiElement.h"
#include "shell/Singleton.h"

class BugFinderStatesControllers;
class CleaningStatesController;
class CureStateController;
class GameManager;
class RemovalStateController;

// The station's input hub, on a full-screen UI element: keeps the press's pointer events, moves
// the on-screen hand after the finger, runs the treatment state machine every frame, and offers
// the states the camera move to an anchor, the orbit of an object and its sideways shift.
class InputManager final : public Singleton<InputManager>,
                           public engine::PointerDownHandler,
                           public engine::DragHandler,
                           public engine::PointerUpHandler {
public:
    static void Describe(engine::ClassInfo<InputManager>& info);

    bool isMovementCompleted = false;
    std::shared_ptr<engine::PointerEvent> downInput;
    std::shared_ptr<engine::PointerEvent> upInput;
    std::shared_ptr<engine::PointerEvent> dragInput;
    bool isPressed = false;
    engine::vec2 screenSize{0.0f};
    engine::Ref<engine::UiElement> origin;          // the hand's rest point (screen pixels)
    engine::Ref<engine::UiElement> followerObject;  // the on-screen hand
    engine::vec2 handPos{0.0f};
    engine::vec3 calculatedVectorDistance{0.0f};  // the hand vector: follower minus origin, pixels
    std::unique_ptr<StateMachine> stateMachine;
    std::unique_ptr<Parasitic> parasitic;
    std::unique_ptr<DetectParasitic> detectParasitic;
    std::unique_ptr<Bubbling> bubbling;
    std::unique_ptr<Watering> watering;
    std::unique_ptr<Removal> removal;
    std::unique_ptr<AdjustSyringe> adjustSyringe;
    engine::Ref<CleaningStatesController> cleaningStatesController;
    engine::Ref<BugFinderStatesControllers> bugFinderStatesControllers;
    engine::Ref<RemovalStateController> removalStateController;
    engine::Ref<CureStateController> cureStateController;

    GameManager* gameManager() const { return gameManager_.get(); }

    // Turns `obj` a little about world y, towards lower yaw while the hand is right of its rest
    // point, at a speed that grows with the hand's offset.
    void RotateController(engine::SceneObject* obj);
    // Shifts `obj` along world x by a ten-thousandth of the hand's offset.
    void MoveController(engine::SceneObject* obj);
    void ClearInputData();
    // Tweens the main camera to `position` and Euler angles `rotation` over `time` seconds.
    void MoveCameraPosition(engine::vec3 position, engine::vec3 rotation, float time);
    void MovementCompleted();

    void onPointerDown(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onDrag(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onPointerUp(const std::shared_ptr<engine::PointerEvent>& event) override;

protected:
    void onStart() override;
    void onFrame() override;

private:
    void LoadControllers();
    void LoadStates();
    void RotateLeft(engine::SceneObject& obj);
    void RotateRight(engine::SceneObject& obj);
    void MoveLeft(engine::SceneObject& obj);
    void MoveRight(engine::SceneObject& obj);
    void rotateBy(engine::SceneObject& obj, float yawDegrees);

    engine::Ref<GameManager> gameManager_;
};
