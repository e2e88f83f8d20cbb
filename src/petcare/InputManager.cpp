/*
 * Turns pointer events into shared press data and runs the treatment states on it. The pointer
 * callbacks store the event and the pressed flag and tween the on-screen hand. Each frame the
 * current state acts first, and only then is the hand's offset from its rest point measured, so a
 * state that turns or shifts an object during its update works with the previous frame's offset.
 * The frame loop does nothing until onStart has built the state machine.
 */
#include "petcare/InputManager.h"

#include <cmath>

#include "petcare/BugFinderStatesControllers.h"
#include "petcare/CleaningStatesController.h"
#include "petcare/CureStateController.h"
#include "petcare/GameManager.h"
#include "petcare/RemovalStateController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

namespace {
// The hand and its rest point are positioned in screen pixels, with z kept at 0.
engine::vec3 onScreen(engine::vec2 position) { return {position.x, position.y, 0.0f}; }
}  // namespace

void InputManager::Describe(engine::ClassInfo<InputManager>& info) {
    info.field("origin", &InputManager::origin)
        .field("followerObject", &InputManager::followerObject)
        .operation("ClearInputData", &InputManager::ClearInputData)
        .operation("MovementCompleted", &InputManager::MovementCompleted)
        .classFields([] { InputManager::ResetClassFields(); });
}

void InputManager::onStart() {
    gameManager_ = GameManager::Instance();
    screenSize = {static_cast<float>(app().screen().width()), static_cast<float>(app().screen().height())};
    // Starting the hand on its rest point makes the first measured offset zero.
    if (followerObject && origin) followerObject->transform().setPosition(origin->transform().position());
    // Controllers come first, so they are already set when LoadStates initializes the machine with
    // its starting state.
    LoadControllers();
    LoadStates();
}

// The four controllers are taken from the hub's own object, so they have to sit beside this
// component.
void InputManager::LoadControllers() {
    cleaningStatesController = getComponent<CleaningStatesController>();
    bugFinderStatesControllers = getComponent<BugFinderStatesControllers>();
    removalStateController = getComponent<RemovalStateController>();
    cureStateController = getComponent<CureStateController>();
}

void InputManager::LoadStates() {
    // Created before the states, since each of them is constructed with a reference to it.
    stateMachine = std::make_unique<StateMachine>();
    parasitic = std::make_unique<Parasitic>(*this, *stateMachine);
    detectParasitic = std::make_unique<DetectParasitic>(*this, *stateMachine);
    bubbling = std::make_unique<Bubbling>(*this, *stateMachine);
    watering = std::make_unique<Watering>(*this, *stateMachine);
    removal = std::make_unique<Removal>(*this, *stateMachine);
    adjustSyringe = std::make_unique<AdjustSyringe>(*this, *stateMachine);
    stateMachine->Initialize(*adjustSyringe);
}

void InputManager::onFrame() {
    if (!stateMachine) return;
    if (State* current = stateMachine->CurrentState()) current->HandleInput();
    // Read again: a change made by HandleInput gets the new state's LogicUpdate this frame.
    if (State* current = stateMachine->CurrentState()) current->LogicUpdate();
    // With the rest point at x 400 and the hand at x 700, the offset's x is 300; it is negative
    // while the hand is on the left.
    if (followerObject && origin) {
        const engine::vec3 hand = followerObject->transform().position();
        calculatedVectorDistance = hand - origin->transform().position();
        handPos = {hand.x, hand.y};
    }
    // Developer keys, tested for being held.
    const engine::Input& input = app().input();
    // With several keys held the calls run in this order, so H has the last word.
    if (input.keyHeld(engine::Key::K)) stateMachine->ChangeState(*watering);
    if (input.keyHeld(engine::Key::J)) stateMachine->ChangeState(*bubbling);
    if (input.keyHeld(engine::Key::H)) stateMachine->ChangeState(*removal);
}

// ---- pointer callbacks ----

void InputManager::onPointerDown(const std::shared_ptr<engine::PointerEvent>& event) {
    downInput = event;
    // During removal the rest point jumps to the finger, so the hand's offset is measured from
    // where the press began.
    if (stateMachine && stateMachine->CurrentState() == removal.get() && origin) {
        origin->transform().setPosition(onScreen(event->position));
    }
    isPressed = true;
}

void InputManager::onDrag(const std::shared_ptr<engine::PointerEvent>& event) {
    // Stays set until the finger lifts, so controllers can test it for a drag in progress even on
    // frames that bring no new event.
    dragInput = event;
    if (followerObject) app().tweens().moveTo(followerObject->transform(), onScreen(event->position), 0.4);
}

void InputManager::onPointerUp(const std::shared_ptr<engine::PointerEvent>& /*event*/) {
    engine::TweenSystem& tweens = app().tweens();
    if (followerObject) {
        // A drag tween can run on for up to 0.4 s; left alive, it would pull the hand towards the
        // last touch while the return below is running.
        tweens.kill(followerObject->transform());
        if (origin) tweens.moveTo(followerObject->transform(), origin->transform().position(), 0.3);
    }
    // Ends a turn still running on the camera anchor, so the orbit stops with the press.
    if (gameManager_ && gameManager_->camAnchor) tweens.kill(gameManager_->camAnchor->transform());
    isPressed = false;
    ClearInputData();
}

void InputManager::ClearInputData() {
    downInput.reset();
    upInput.reset();
    dragInput.reset();
}

// ---- shared movements ----

void InputManager::MoveCameraPosition(engine::vec3 position, engine::vec3 rotation, float time) {
    // Cleared before anything else, so a caller waiting for this move does not read the end of the
    // previous one.
    isMovementCompleted = false;
    engine::Camera* camera = engine::Camera::main(app());
    if (!camera) return;
    engine::TweenSystem& tweens = app().tweens();
    // The move started last wins: one still running (the needles' 2 s move when a tool is
    // taken at once) would otherwise carry the camera on to its own view after this one ends,
    // and its end would report this move as done.
    tweens.kill(camera->transform());
    // The tween may finish after the hub is gone, so the callback holds a Ref and tests it.
    engine::Ref<InputManager> self(this);
    tweens.moveTo(camera->transform(), position, time).setEase(engine::Ease::Linear).onComplete([self] {
        if (self) self->MovementCompleted();
    });
    // Runs for the same time as the position tween, which alone reports completion.
    tweens.rotateTo(camera->transform(), rotation, time);
}

void InputManager::MovementCompleted() {
    app().log().trace(engine::LogLevel::Error, "MOVEMENT COMPLETED");
    isMovementCompleted = true;
}

// A hand exactly above or below its rest point starts no turn. handPos and the offset are measured
// together in onFrame, so direction and speed agree.
void InputManager::RotateController(engine::SceneObject* obj) {
    if (!obj || !origin) return;
    const float h = handPos.x;
    const float o = origin->transform().position().x;
    if (h > o) {
        RotateLeft(*obj);
    } else if (h < o) {
        RotateRight(*obj);
    }
}

void InputManager::RotateLeft(engine::SceneObject& obj) { rotateBy(obj, -1.5f); }
void InputManager::RotateRight(engine::SceneObject& obj) { rotateBy(obj, 1.5f); }

// A new linear turn from the current angles, at |hand x / 10| degrees per second.
void InputManager::rotateBy(engine::SceneObject& obj, float yawDegrees) {
    // The target lies only 1.5 degrees from the present yaw, so a lasting turn needs repeated
    // calls, and these do not add up to a distant target. An offset of 300 pixels gives 30 degrees
    // per second, which covers the step in 0.05 s. The speed uses the absolute value because the
    // offset is negative on the left.
    engine::vec3 euler = obj.transform().eulerAngles();
    euler.y += yawDegrees;
    app()
        .tweens()
        .rotateTo(obj.transform(), euler, std::fabs(calculatedVectorDistance.x / 10.0f))
        .setSpeedBased()
        .setEase(engine::Ease::Linear);
}

void InputManager::MoveController(engine::SceneObject* obj) {
    if (!obj || !origin) return;
    const float h = handPos.x;
    const float o = origin->transform().position().x;
    if (h > o) {
        MoveRight(*obj);
    } else if (h < o) {
        MoveLeft(*obj);
    }
}

void InputManager::MoveRight(engine::SceneObject& obj) {
    // An offset of 300 pixels shifts the object by 0.03 units for each call, so the speed depends
    // on how often it is called.
    obj.transform().setPosition(obj.transform().position() +
                                calculatedVectorDistance.x / 10000.0f * engine::vec3(1.0f, 0.0f, 0.0f));
}

// The two minus signs cancel: an offset of -300 gives -0.03 along x, so the object follows the
// hand to the left just as MoveRight follows it to the right.
void InputManager::MoveLeft(engine::SceneObject& obj) {
    obj.transform().setPosition(obj.transform().position() -
                                calculatedVectorDistance.x / 10000.0f * engine::vec3(-1.0f, 0.0f, 0.0f));
}
