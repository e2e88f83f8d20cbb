#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/App.h"

namespace engine {

void Camera::Describe(ClassInfo<Camera>& info) {
    info.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("clearColour", &Camera::clearColour);
}

Camera* Camera::main(App& app) {
    for (Camera* camera : app.findComponents<Camera>()) {
        if (camera->enabled() && camera->object().compareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const mat4 cameraToWorld = glm::translate(mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::screenPointToRay(vec2 screenPoint, const Screen& screen) const {
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    const float aspect = width / height;
    // Normalised device coordinates: -1 at the left / bottom edge, +1 at the right / top edge.
    const float x = 2.0f * screenPoint.x / width - 1.0f;
    const float y = 2.0f * screenPoint.y / height - 1.0f;
    const Transform& t = transform();
    const quat rotation = t.rotation();
    Ray ray;
    if (orthographic) {
        const vec3 local{x * orthographicSize * aspect, y * orthographicSize, nearClip};
        ray.origin = t.position() + rotation * local;
        ray.direction = rotation * kWorldForward;
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        const vec3 local{x * tanHalf * aspect, y * tanHalf, 1.0f};
        ray.origin = t.position() + rotation * (local * nearClip);
        ray.direction = glm::normalize(rotation * local);
    }
    return ray;
}

vec3 Camera::worldToScreenPoint(vec3 worldPoint, const Screen& screen) const {
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    const vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    float x = 0.0f;
    float y = 0.0f;
    if (orthographic) {
        x = local.x / (orthographicSize * width / height);
        y = local.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        const float depthInFront = local.z != 0.0f ? local.z : 1e-6f;
        x = local.x / (depthInFront * tanHalf * width / height);
        y = local.y / (depthInFront * tanHalf);
    }
    return {(x + 1.0f) * 0.5f * width, (y + 1.0f) * 0.5f * height, local.z};
}

}  // namespace engine
