#pragma once

namespace engine {

class App;
class ClassRegistry;

// Registers the engine's own component classes (UI elements, labels, buttons, ...). Every App
// does this when it is made; game subsystems register theirs with functions of their own.
void registerPlatformClasses(ClassRegistry& registry);

// Registers the engine's own top-level scene-file sections ("materials", "meshes") with the App's
// scene manager. Every App does this when it is made.
void registerPlatformSceneSections(App& app);

}  // namespace engine
