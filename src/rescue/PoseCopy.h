#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Sets `bone`'s local Euler angles to `reference`'s. Returns false, changing nothing, when either
// is not set.
inline bool copyPose(const engine::Ref<engine::Transform>& bone, const engine::Ref<engine::Transform>& reference) {
    if (!bone || !reference) return false;
    bone->setLocalEulerAngles(reference->localEulerAngles());
    return true;
}
