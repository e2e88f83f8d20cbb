/*
 * Picks the run's length in frames: --frames first, then --seconds rounded to the nearest frame,
 * then the default.
 */
#include "app/AppOptions.h"

#include <cmath>

int64_t AppOptions::frameCount() const {
    if (frames) return *frames;
    if (seconds) return std::llround(*seconds / kFrameSeconds);
    return kDefaultFrames;
}
