#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiElement.h"

// A bar on a level screen that fills from its left end as a level goes on. `fill` is the UI
// element inside the bar; its width and place follow the progress set last, catching up over a
// fraction of a second so that each step is seen rather than jumped.
class ProgressBar final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<ProgressBar>& info);

    engine::Ref<engine::UiElement> fill;
    float width = 420.0f;  // the full bar, reference pixels; the fill's centre is the bar's centre at full

    // 0 (empty) to 1 (full); values outside are clamped.
    void SetProgress(float fraction);
    float progress() const { return target_; }
    // What the bar shows now (it moves towards `progress()`).
    float shown() const { return shown_; }

protected:
    void onStart() override;
    void onFrame() override;

private:
    void layOut();

    float target_ = 0.0f;
    float shown_ = 0.0f;
};
