/*
 * Sets the screen's target frame rate once, at start.
 */
#include "shell/FrameRate.h"

#include "platform/core/App.h"

void FrameRate::onStart() { app().screen().setTargetFrameRate(60); }
