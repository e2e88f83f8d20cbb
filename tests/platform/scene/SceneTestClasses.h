#pragma once
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace pawmend::testing {

// What the scene tests' components saw, in order: "created Root/Child", "enabled ...", ...
std::vector<std::string>& sceneEvents();

enum class ProbeMode { Idle, Run, Stop };

// A component with a field of every kind a scene file can set. Its callbacks record themselves,
// and "when created" also records whether `target` was already set.
class Probe : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Probe>& info);

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    engine::vec2 size{0.0f};
    engine::vec3 offset{0.0f};
    engine::vec4 colour{0.0f};
    ProbeMode mode = ProbeMode::Idle;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<Probe> peer;
    engine::Ref<engine::Component> any;
    std::vector<int> numbers;
    std::vector<engine::vec4> colours;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    std::vector<engine::Ref<Probe>> peers;
    std::string effect;  // a template of the scene

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
};

// A component with no fields, to be the wrong type for a reference.
class Marker : public engine::Component {
protected:
    void onCreated() override;
};

void registerSceneTestClasses(engine::ClassRegistry& registry);

}  // namespace pawmend::testing
