#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// A screen-space overlay: the UI elements below it in the hierarchy are drawn over the 3D view
// and receive the pointer. Canvases with a higher draw order are drawn above (and hit first).
//
// Layout and resolution. Designers lay a canvas out in reference pixels (`referenceSize`, by
// default the 1080 x 1920 phone). With `scaleWithScreen` the canvas fits that reference area into
// the current resolution: it scales by min(width / reference width, height / reference height)
// and centres the area. It does so through its own transform (world position = the area's
// bottom-left corner, local scale = the factor), so the elements' local positions and sizes stay
// in reference pixels while their world x/y are always screen pixels of the current resolution:
// writing a pointer position into an element's world position puts it under the finger. Without
// `scaleWithScreen` the canvas sits at the origin with scale 1 and reference pixels are screen
// pixels. The UI layer refits every canvas at frame step 1 and a canvas fits itself when enabled.
// A canvas belongs at the root of the scene (it sets its world position and its local scale).
class Canvas : public Component {
public:
    static void Describe(ClassInfo<Canvas>& info);

    int drawOrder = 0;
    vec2 referenceSize{1080.0f, 1920.0f};
    bool scaleWithScreen = true;

    // Screen pixels per reference pixel at the current resolution.
    float scaleFactor() const;
    // Places the canvas's transform for the current resolution.
    void fitToScreen();

protected:
    void onCreated() override;
    void onEnabled() override { fitToScreen(); }
    void onDestroyed() override;
};

}  // namespace engine
