#pragma once
#include "platform/core/App.h"

// The browser's frame until the scene renderer runs there: clears the canvas to the game's
// background colour at the current resolution.
class ClearRenderer final : public engine::FrameRenderer {
public:
    void render(engine::App& app) override;
};
