/*
 * Takes the next gesture from the station player in the "station" scene, otherwise from the
 * reading `look` last stored.
 */
#include "app/web/TouchGuide.h"

#include "platform/core/App.h"
#include "platform/scene/SceneManager.h"

void TouchGuide::look() { reading_ = reader_.read(); }

bool TouchGuide::inStation() const { return app_.scenes().currentSceneName() == "station"; }

const Gesture& TouchGuide::planGesture() {
    gesture_ = inStation() ? station_.plan() : chooser_.choose(reading_, app_.screen());
    return gesture_;
}
