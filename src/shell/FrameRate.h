#pragma once
#include "platform/core/Component.h"

// Asks the engine for 60 frames per second before its first frame.
class FrameRate final : public engine::Component {
protected:
    void onStart() override;
};
