/*
 * Maps between world space, clip space and pixels for a view that may fill only part of the screen
 * or of a render target. The pixel functions go through surfaceSize and viewportRect first, so
 * they work at the rectangle's aspect. halfViewHeight then supplies the vertical extent shared by
 * the projection, the picking ray and the world-to-screen mapping, which keeps the three in
 * agreement. Nothing is cached, so a field changed by code counts from the next call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/render/AssetNameError.h"
#include "platform/render/RenderAssets.h"

namespace engine {

void Camera::Describe(ClassInfo<Camera>& info) {
    info.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("referenceAspect", &Camera::referenceAspect)
        .atLeast(0.0f)
        .field("clearColour", &Camera::clearColour)
        .assetField("targetTexture", &Camera::targetTexture, "render target")
        .field("viewport", &Camera::viewport)
        .atLeast(0.0f)
        .atMost(1.0f)
        .check("viewport", [](const Camera& camera) -> std::string {
            const vec4& v = camera.viewport;
            constexpr float slack = 1e-4f;  // for fractions such as 1/3 + 2/3 written as decimals
            if (v.z <= 0.0f || v.w <= 0.0f) return "a viewport needs a width and a height above 0";
            // Numbers that each lie within 0 to 1 can still leave the screen together: x 0.6 with
            // width 0.6 reaches 1.2.
            if (v.x + v.z > 1.0f + slack || v.y + v.w > 1.0f + slack)
                return "the viewport [x, y, width, height] must lie within the screen: x + width and y + height at "
                       "most 1";
            return "";
        });
}

PixelRect Camera::viewportRect(vec2 size) const {
    // std::clamp passes NaN through, so values that are not finite become 0 first; an infinite
    // width therefore gives an empty rectangle, not a full one.
    const auto fraction = [](float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; };
    const float x = fraction(viewport.x), y = fraction(viewport.y);
    // The corner is kept and the size gives way: x 0.75 with width 0.5 leaves a width of 0.25.
    const float width = std::min(fraction(viewport.z), 1.0f - x), height = std::min(fraction(viewport.w), 1.0f - y);
    return {x * size.x, y * size.y, width * size.x, height * size.y};
}

bool Camera::coversSurface() const { return viewportRect(vec2(1.0f)) == PixelRect{0.0f, 0.0f, 1.0f, 1.0f}; }

void Camera::onCreated() {
    if (!targetTexture.empty() && !target()) logUnknownAsset(*this, "targetTexture", "render target", targetTexture);
}

TexturePtr Camera::target() const {
    if (targetTexture.empty()) return nullptr;
    TexturePtr texture = app().module<RenderAssets>().texture(targetTexture);
    return texture && texture->isRenderTarget() ? texture : nullptr;
}

vec2 Camera::surfaceSize(const Screen& screen) const {
    if (const TexturePtr texture = target())
        return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Also reached when targetTexture names no render target. The floor of 1 keeps either side
    // from being zero.
    return {static_cast<float>(std::max(1, screen.width())), static_cast<float>(std::max(1, screen.height()))};
}

Camera* Camera::main(App& app) {
    for (Camera* camera : app.findComponents<Camera>()) {
        if (camera->enabled() && camera->object().compareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so it cannot stretch the view or make the matrix singular.
    const mat4 cameraToWorld = glm::translate(mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

float Camera::halfViewHeight(float aspect) const {
    const float base = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    // Half the width is this height times aspect, so the factor holds the width: 5 at a reference
    // of 0.5625 becomes 6.25 at aspect 0.45, and both give 2.8125.
    if (referenceAspect > 0.0f && aspect > 0.0f && aspect < referenceAspect) return base * referenceAspect / aspect;
    return base;
}

mat4 Camera::projectionMatrix(float aspect) const {
    const float halfHeight = halfViewHeight(aspect);
    if (orthographic) {
        const float halfWidth = halfHeight * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
    }
    // halfHeight is a tangent here, perhaps already widened, so the full angle has to be recovered
    // from it instead of read from fieldOfView.
    return glm::perspectiveLH_NO(2.0f * std::atan(halfHeight), aspect, nearClip, farClip);
}

Ray Camera::screenPointToRay(vec2 screenPoint, const Screen& screen) const {
    const PixelRect rect = viewportRect(surfaceSize(screen));
    // An empty viewport would otherwise divide by zero here and in the aspect.
    const float width = std::max(rect.width, 1e-3f);
    const float height = std::max(rect.height, 1e-3f);
    const float aspect = width / height;
    // Normalised device coordinates: -1 at the left / bottom edge of the viewport, +1 at its
    // right / top edge.
    const float x = 2.0f * (screenPoint.x - rect.x) / width - 1.0f;
    const float y = 2.0f * (screenPoint.y - rect.y) / height - 1.0f;
    const Transform& t = transform();
    const quat rotation = t.rotation();
    const float halfHeight = halfViewHeight(aspect);
    Ray ray;
    if (orthographic) {
        const vec3 local{x * halfHeight * aspect, y * halfHeight, nearClip};
        // Orthographic rays are parallel: the screen point moves the origin and leaves the
        // direction alone.
        ray.origin = t.position() + rotation * local;
        ray.direction = rotation * kWorldForward;
    } else {
        const vec3 local{x * halfHeight * aspect, y * halfHeight, 1.0f};
        // local has a depth of 1, so scaling it by nearClip lands on the near plane; distances
        // along the ray count from there, not from the camera.
        ray.origin = t.position() + rotation * (local * nearClip);
        ray.direction = glm::normalize(rotation * local);
    }
    return ray;
}

vec3 Camera::worldToScreenPoint(vec3 worldPoint, const Screen& screen) const {
    const PixelRect rect = viewportRect(surfaceSize(screen));
    const float width = std::max(rect.width, 1e-3f);
    const float height = std::max(rect.height, 1e-3f);
    const vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    const float halfHeight = halfViewHeight(width / height);
    float x = 0.0f;
    float y = 0.0f;
    if (orthographic) {
        x = local.x / (halfHeight * width / height);
        y = local.y / halfHeight;
    } else {
        // A point level with the camera gets a tiny depth to avoid dividing by zero. One behind it
        // keeps its negative depth, which mirrors x and y, so check the returned z before using
        // them.
        const float depthInFront = local.z != 0.0f ? local.z : 1e-6f;
        x = local.x / (depthInFront * halfHeight * width / height);
        y = local.y / (depthInFront * halfHeight);
    }
    return {rect.x + (x + 1.0f) * 0.5f * width, rect.y + (y + 1.0f) * 0.5f * height, local.z};
}

}  // namespace engine
