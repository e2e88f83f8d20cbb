#pragma once
#include <memory>

#include "clinic/STT.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/UiElement.h"
#include "shell/ClinicTools.h"
#include "shell/Singleton.h"

namespace engine {
class Tween;
}

// The clinic's tool controller, on a full-screen UI element. It owns the tool stage, the tools,
// the camera anchors of the stages and the on-screen hand; each drag casts one ray from the main
// camera through the finger and, by level kind and stage, shaves, wipes or pulls there.
class MoveObjectOnGround final : public Singleton<MoveObjectOnGround>,
                                 public engine::PointerDownHandler,
                                 public engine::DragHandler,
                                 public engine::PointerUpHandler,
                                 public ClinicTools {
public:
    static void Describe(engine::ClassInfo<MoveObjectOnGround>& info);

    // Class-level: keeps its value across scene loads.
    static inline STT state = STT::cotton;

    std::shared_ptr<engine::PointerEvent> downInput;
    std::shared_ptr<engine::PointerEvent> upInput;
    std::shared_ptr<engine::PointerEvent> dragInput;
    engine::Ref<engine::SceneObject> currentCharacter;
    engine::Ref<engine::SceneObject> blur1;
    engine::Ref<engine::SceneObject> blur2;
    engine::Ref<engine::SceneObject> pointer;
    engine::Ref<engine::SceneObject> machine;
    engine::Ref<engine::SceneObject> shaver;  // read by nothing
    engine::Ref<engine::SceneObject> cotton;
    engine::Ref<engine::SceneObject> tweezers;
    engine::Ref<engine::SceneObject> tweezers1;
    engine::Ref<engine::SceneObject> gauge;  // the gauze (ChangeGaugeState shows it)
    engine::vec3 calculatedVectorDistance{0.0f};
    engine::Ref<engine::UiElement> origin;
    engine::Ref<engine::UiElement> followerObject;
    engine::vec2 handPos{0.0f};
    engine::Ref<engine::SceneObject> currentObject;
    engine::Ref<engine::Animator> animController;
    engine::Ref<engine::SceneObject> sadParticle;
    engine::Ref<engine::SceneObject> happyParticle;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::Transform> camPosStart;
    engine::Ref<engine::Transform> camPosScar;
    engine::Ref<engine::Transform> camPosCotton;
    engine::Ref<engine::Transform> camPosSpike;
    engine::Ref<engine::Transform> camPosDecal;
    engine::Ref<engine::Transform> camPosFinisDecal;
    // Layer masks: bit n set means layer n.
    int layerMask = 0;        // the dog's body
    int layerMask2 = 0;       // the spike objects
    int groundPlaneMask = 0;  // the ground plane under `pointer`
    int cottonMask = 0;       // the surface and the blood patches
    int scarDetector = 0;     // the scar markers (layer 15)
    int decalMask = 0;        // the decal marks

    void ChangeStateRazor() override;
    void MoveCamera();  // to the scar view
    void RunMachine();
    void AdjustScarMachine();
    void ChangeCottonState() override;
    void MoveCamera3();  // to the cotton view
    void ChangeSpikeState() override;
    void MoveCamera2();  // to the spike view
    void OpenFirstSpike();
    void OpenSecondSpike();
    void ChangeGaugeState();
    void ChangeDecalLevel() override;
    void AdjustDecalMachine();
    // Both camera tweens to the anchor's world position and Euler angles in `time` seconds.
    void MoveCameraToPosition(engine::Transform* pos, float time);
    void ClearInputData();

    // The level director's view (ClinicTools).
    engine::LifeToken* lifeToken() const override { return Component::lifeToken(); }
    engine::Ref<engine::SceneObject>& currentDog() override { return currentCharacter; }
    void SetRazorStage() override { state = STT::razor; }
    void MoveCameraToFinishedDecal(float seconds) override { MoveCameraToPosition(camPosFinisDecal.get(), seconds); }

    void onPointerDown(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onDrag(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onPointerUp(const std::shared_ptr<engine::PointerEvent>& event) override;

protected:
    void onStart() override;
    void onFrame() override;

private:
    // Starts the two camera tweens; returns false when there is no camera or anchor.
    bool moveCamera(engine::Transform* anchor, double positionTime, double rotationTime, engine::Tween* positionTween);
    void machineStroke(const engine::Ray& ray, bool decal);
    void cottonStroke(const engine::Ray& ray);
    void spikeStroke(const engine::Ray& ray);
};
