#pragma once
#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class App;
class Camera;
}  // namespace engine

// Small helpers the station's states and controllers share.
namespace station {

// Shows or hides `object`; none does nothing.
void show(const engine::Ref<engine::SceneObject>& object, bool shown);

// The nearest hit of the ray from the main camera through `screenPoint`, with no length limit, on
// the layers of `mask`; none without a main camera.
std::optional<engine::RaycastHit> castFromScreen(engine::App& app, engine::vec2 screenPoint, unsigned mask);

// Whether a hit object carries `tag`.
bool hitTagged(const std::optional<engine::RaycastHit>& hit, std::string_view tag);

// The rotation whose forward axis is `direction`, world up as up, as Euler degrees.
engine::vec3 lookEuler(engine::vec3 direction);

}  // namespace station
