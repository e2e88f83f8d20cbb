#include "app/web/TouchGuide.h"

#include "platform/core/App.h"

void TouchGuide::beforeFrame() { reading_ = reader_.read(); }

const Gesture& TouchGuide::planGesture() {
    gesture_ = chooser_.choose(reading_, app_.screen());
    return gesture_;
}
