/*
 * Ends an object once game time reaches a deadline that onEnabled sets and onFrame checks.
 */
#include "platform/time/Lifetime.h"

#include "platform/core/App.h"
#include "platform/time/Time.h"

namespace engine {

const std::vector<std::pair<std::string, ObjectEnding>>& Lifetime::endingNames() {
    static const std::vector<std::pair<std::string, ObjectEnding>> names = {
        {"Keep", ObjectEnding::Keep}, {"Deactivate", ObjectEnding::Deactivate}, {"Destroy", ObjectEnding::Destroy}};
    return names;
}

void Lifetime::Describe(ClassInfo<Lifetime>& info) {
    info.field("seconds", &Lifetime::seconds).atLeast(0.0f).enumField("ending", &Lifetime::ending, endingNames());
}

// The deadline is fixed here, so a change to `seconds` takes effect from the next activation.
void Lifetime::onEnabled() { endsAt_ = app().time().time() + static_cast<double>(seconds); }

void Lifetime::onFrame() {
    // The slack absorbs rounding in summed frame times, which could otherwise cost an extra frame.
    // With Keep the test stays true on later frames, harmlessly.
    if (app().time().time() + 1e-9 >= endsAt_) endObject(object(), ending);
}

void endObject(SceneObject& object, ObjectEnding ending) {
    switch (ending) {
        case ObjectEnding::Keep:
            break;
        case ObjectEnding::Deactivate:
            object.setActive(false);
            break;
        case ObjectEnding::Destroy:
            object.destroy();
            break;
    }
}

}  // namespace engine
