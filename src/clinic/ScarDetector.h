#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// The layer the scar markers put themselves on.
inline constexpr int kScarMarkerLayer = 15;

// A scar marker on the dog. A machine stroke shaves it: it counts itself off the director's tally
// and hides, so no later stroke can count it twice.
class ScarDetector final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<ScarDetector>& info);

    void IncreaseCount();

protected:
    void onStart() override;
};
