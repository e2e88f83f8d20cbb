#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

// An on-screen switch for the game's sound or its vibration, kept in the persistent store (the
// sound system's own keys), so it holds across scenes and runs. A button on the same object binds
// `Toggle`; the switch shows its state: `onMark` while on, `offMark` while off, and its element
// in `onColour` or `offColour`.
class AudioSwitch final : public Component {
public:
    static void Describe(ClassInfo<AudioSwitch>& info);

    enum class Setting { Sound, Vibration };

    Setting setting = Setting::Sound;
    Ref<SceneObject> onMark;
    Ref<SceneObject> offMark;
    Color onColour{1.0f};
    Color offColour{0.7f, 0.7f, 0.7f, 1.0f};

    void Toggle();
    bool on() const;

protected:
    void onEnabled() override { show(); }

private:
    void show();
};

}  // namespace engine
