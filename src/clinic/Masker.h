#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// The render queue Masker gives its renderer's own material, after the transparent geometry.
inline constexpr int kMaskerRenderQueue = 3002;

// Moves the own material of the skinned mesh renderer on its object to render queue 3002.
class Masker final : public engine::Component {
protected:
    void onStart() override;
};
