#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class App;
class Screen;

// A ray in world space; `direction` has unit length.
struct Ray {
    vec3 origin{0.0f};
    vec3 direction{0.0f, 0.0f, 1.0f};
    vec3 pointAt(float distance) const { return origin + direction * distance; }
};

inline constexpr std::string_view kMainCameraTag = "MainCamera";

// A rectangle in pixels, origin bottom-left.
struct PixelRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const PixelRect&) const = default;
};

// A camera looking along its transform's forward (+Z), with its up as the screen's up. It draws
// on the screen, or into a render target (`targetTexture`) that a material can show, within its
// viewport there. Screen points are pixels of the current resolution, origin bottom-left, y up
// (for a camera with a target: pixels of its target).
class Camera : public Component {
public:
    static void Describe(ClassInfo<Camera>& info);

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main(App& app);

    float fieldOfView = 60.0f;  // vertical, degrees (at `referenceAspect` or wider)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    int cullingMask = -1;           // bit n set: objects on layer n are drawn
    int depth = 0;                  // cameras draw from low to high depth
    // On a screen narrower than this (width / height), the camera keeps the horizontal view it has
    // at this aspect and widens the vertical one, so a scene laid out for a 9:16 phone keeps its
    // sides on a 9:19.5 or 9:20 phone. 0: the vertical view holds at every aspect.
    float referenceAspect = 0.0f;
    Color clearColour{0.62f, 0.80f, 0.93f, 1.0f};
    // The render target (a texture made with "renderTarget") this camera draws into instead of
    // the screen: every frame, before the cameras on the screen, at the target's aspect. "": the
    // screen. A name that is not a render target draws nowhere.
    std::string targetTexture;

    // The part of its surface (the screen, or its target) the camera draws in: [x, y, width,
    // height] as fractions of it, origin bottom-left. It sees at the rectangle's aspect, and a
    // camera whose rectangle is not the whole surface clears it to its own colour first.
    vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};

    // The render target it draws into; nullptr when it draws on the screen or its target is
    // not a render target.
    TexturePtr target() const;
    // The size in pixels of what it draws on: its target's, or the screen's.
    vec2 surfaceSize(const Screen& screen) const;
    // Its viewport in pixels of a surface of `size`, cut to the surface (a value set by code
    // beyond it draws only the part inside).
    PixelRect viewportRect(vec2 size) const;
    // Whether its viewport is the whole surface.
    bool coversSurface() const;

    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    // World to camera space (+Z forward), and camera space to clip space for `aspect` = width / height.
    mat4 viewMatrix() const;
    mat4 projectionMatrix(float aspect) const;
    // Half the view's height at unit distance (perspective) or in world units (orthographic) on a
    // screen of `aspect`: what `fieldOfView` or `orthographicSize` give, widened below `referenceAspect`.
    float halfViewHeight(float aspect) const;

    // The ray from the camera through a screen point (from the near plane); a point of its
    // target for a camera with one.
    Ray screenPointToRay(vec2 screenPoint, const Screen& screen) const;
    // Where a world point lands on the screen: x, y in pixels; z is the distance in front of the
    // camera along its forward axis (negative: behind it).
    vec3 worldToScreenPoint(vec3 worldPoint, const Screen& screen) const;

protected:
    // Logs a target that is not a render target (scene files have it checked at load).
    void onCreated() override;
};

}  // namespace engine
