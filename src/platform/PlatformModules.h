#pragma once

namespace engine {

class App;

// Registers the engine modules' component classes (UI elements, labels, buttons, cameras,
// renderers, particle systems, animators, clip players, lights, rigid bodies, colliders, joints)
// and their top-level scene-file sections ("materials", "meshes", "animators", "clips") with `app`.
// Whoever makes an App calls it once, before registering game classes or loading scenes; the
// core itself knows none of these modules.
void registerPlatformModules(App& app);

}  // namespace engine
