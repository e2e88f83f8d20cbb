#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiElement.h"
#include "shell/Singleton.h"

class SoapFoam;

// Points the player to the foam spots still to treat that the camera does not show. While the
// sponge or the shower is in use, a marker stands at the left or the right edge of the play area
// (between `floor`, the tool bar, and `ceiling`, the status line) for the spots that lie round
// the cat that way, with their number. Scrubbing on a marker's side of the screen turns the cat
// towards those spots (the orbit turns the camera towards the side the finger is on).
class FoamGuide final : public Singleton<FoamGuide> {
public:
    static void Describe(engine::ClassInfo<FoamGuide>& info);

    engine::Ref<engine::UiElement> leftMarker;
    engine::Ref<engine::UiElement> rightMarker;
    engine::Ref<engine::UiElement> floor;
    engine::Ref<engine::UiElement> ceiling;

    // Spots to treat out of view on each side, as the markers last showed them.
    int leftCount() const { return left_; }
    int rightCount() const { return right_; }
    // Whether the camera shows `spot`: inside the play area and the first thing seen along the
    // line to it (not behind the cat, not facing away).
    bool shows(const SoapFoam& spot) const;

protected:
    void onAfterFrame() override;

private:
    void place(engine::UiElement* marker, int count, float height, bool leftSide);

    int left_ = 0;
    int right_ = 0;
};
