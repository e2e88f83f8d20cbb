#pragma once
#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The clinic's tool controller as the level director (Manager) drives it: which dog is on show and
// the changes of tool stage. The clinic's MoveObjectOnGround implements it, so the shell needs no
// clinic header.
class ClinicTools {
public:
    virtual ~ClinicTools() = default;

    // The component's life token, so that an engine::Ref<ClinicTools> reads as none once it is gone.
    virtual engine::LifeToken* lifeToken() const = 0;

    // The dog on show (MoveObjectOnGround::currentCharacter).
    virtual engine::Ref<engine::SceneObject>& currentDog() = 0;
    // A scar level starts at the razor stage.
    virtual void SetRazorStage() = 0;
    virtual void ChangeStateRazor() = 0;
    virtual void ChangeCottonState() = 0;
    virtual void ChangeSpikeState() = 0;
    virtual void ChangeDecalLevel() = 0;
    // The camera to the anchor of a finished decal level in `seconds`.
    virtual void MoveCameraToFinishedDecal(float seconds) = 0;
};
