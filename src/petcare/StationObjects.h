#pragma once
#include <optional>
#include <string>
#include <string_view>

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

// How long a spawned effect lives when its template does not end itself.
inline constexpr float kEffectSeconds = 2.0f;

// Copies the effect template `name` at a world position and rotation. A copy that does not end
// by itself (no Lifetime, no particle system with an end action) gets a Lifetime of `seconds`, so
// effects spawned every frame never pile up. Returns the copy, or nullptr.
engine::SceneObject* spawnEffect(engine::App& app, const std::string& name, engine::vec3 position,
                                 engine::quat rotation, float seconds);

// The rotation a template's root is written with; identity when there is no such template.
engine::quat templateRotation(engine::App& app, const std::string& name);

}  // namespace station
