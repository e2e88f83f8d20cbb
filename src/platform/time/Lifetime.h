#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace engine {

// What becomes of an object whose time or effect is over.
enum class ObjectEnding : int { Keep, Deactivate, Destroy };

// Ends its object `seconds` of game time after it became active: deactivates or destroys it. For
// spawned effects and other copies that should go away by themselves instead of piling up. Each
// activation counts afresh.
class Lifetime final : public Component {
public:
    static void Describe(ClassInfo<Lifetime>& info);

    float seconds = 1.0f;
    ObjectEnding ending = ObjectEnding::Destroy;

    static const std::vector<std::pair<std::string, ObjectEnding>>& endingNames();

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    double endsAt_ = 0.0;
};

// Carries out an ending on `object` (Keep does nothing).
void endObject(SceneObject& object, ObjectEnding ending);

}  // namespace engine
