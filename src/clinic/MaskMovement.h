#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Holds the machine a mask belongs to, for scene files; it has no behaviour.
class MaskMovement final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<MaskMovement>& info) { info.field("machine", &MaskMovement::machine); }

    engine::Ref<engine::SceneObject> machine;
};
