/*
 * Starts two tweens of equal length, one for position and one for rotation, so both end together.
 * The anchor is read once, so its later moves are not followed.
 */
#include "rescue/camCode.h"

#include "platform/core/App.h"
#include "platform/tween/TweenSystem.h"

void camCode::Describe(engine::ClassInfo<camCode>& info) { info.field("pos1", &camCode::pos1); }

void camCode::onStart() {
    if (!pos1) {
        app().log().error(object().path() + ": camCode.pos1 is not set");
        return;
    }
    engine::TweenSystem& tweens = app().tweens();
    tweens.moveTo(transform(), pos1->position(), kMoveSeconds);
    tweens.rotateLocalTo(transform(), pos1->eulerAngles(), kMoveSeconds);
}
