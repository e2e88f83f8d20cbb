#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace engine {
class SceneObject;
}

// Switches `lamp` on and off every `interval` seconds of game time with a timed sequence. The
// lamp is another object: switching off its own object would end the sequence.
class Blinker final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Blinker>& info);

    engine::Ref<engine::SceneObject> lamp;
    float interval = 0.5f;
    int blinks = 0;  // completed off-and-on cycles

protected:
    void onStart() override;

private:
    engine::Sequence blink();
};
