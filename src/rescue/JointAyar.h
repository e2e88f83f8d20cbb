#pragma once
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class SpringJoint;
}

// Tunes a spring-jointed cloth before its first frame: every spring joint of its object and active
// descendants gets stiff settings, its body drag and a frozen turn about Y (besides whatever the
// scene froze already); joints that hold on to
// nothing are removed, and every body of the cloth is let go, so the cloth hangs from whatever its
// joints hold outside it (or falls). With `spawnParca`, each middle piece named "Orta" stops
// turning and gets a copy of the seamless fabric piece `kumasSeamless` laid flat at its place.
// The cloth cutter Kesici cuts such cloth.
class JointAyar final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<JointAyar>& info);

    static constexpr float kSpring = 1000.0f;
    static constexpr float kDamper = 100.0f;
    static constexpr float kMaxDistance = 0.001f;
    static constexpr float kTolerance = 0.001f;
    static constexpr float kMassScale = 5.0f;
    static constexpr float kDrag = 5.0f;
    static constexpr float kAngularDrag = 20.0f;

    // The builder's own lists, empty until it runs.
    std::vector<engine::Ref<engine::SpringJoint>> unconnecteds;  // joints that held nothing (removed)
    std::string kumasSeamless;                                   // a template of the scene
    std::vector<engine::Ref<engine::Transform>> ortalar;         // the middle pieces ("Orta") found
    bool spawnParca = false;                                     // lay a piece of `kumasSeamless` at each middle

protected:
    void onStart() override;

private:
    void attachSeamlessPiece(engine::Transform& middle);
};
