#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Collider;
}

// The scissors' cutting part. A cuttable rope segment (layer 27, tag "Kesilebilir", with a
// configurable joint, on a rope still cuttable) entering the blades' trigger snaps the blades and,
// 0.2 s later, cuts: the joint goes (with a joint of the far side's body that holds the segment
// back), every segment of the rope falls free with the slippery surface `Kaygan`, and the two
// sides of the cut are thrown apart. Key L snaps without cutting.
class CuteController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<CuteController>& info);

    static constexpr int kCuttableLayer = 27;

    // The slippery physic material: (friction, bounciness) given to the cut rope's mesh colliders.
    engine::vec2 Kaygan{0.0f, 0.0f};
    engine::Ref<engine::Transform> ConnectObj;  // the body across the cut (the segment's joint's other end)
    engine::Ref<engine::Transform> ust;         // the upper blade
    engine::Ref<engine::Transform> alt;         // the lower blade
    engine::vec3 FirstUstV3{0.0f};              // the blades' rest angles, taken when created
    engine::vec3 FirstAltV3{0.0f};
    engine::vec3 AltAnimV3{0.0f};  // the blades' closed angles
    engine::vec3 UstAnimV3{0.0f};
    float FowardPowerValue = 0.0f;       // read by nothing: a cut pushes with constants
    float UpPowerValue = 0.0f;           // read by nothing
    engine::Ref<engine::Transform> Obj;  // the rope segment being cut
    int value = 0;                       // the snips of the current snap

    // Cuts `Obj` ("do the job"), 0.2 s after it entered the blades.
    void islemYap();
    // Close the blades, then open them; two snips per call from rest.
    void CuteAnim1();
    void CuteAnim2();

protected:
    void onCreated() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};
