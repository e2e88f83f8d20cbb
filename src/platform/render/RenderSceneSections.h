#pragma once

namespace engine {

class App;

// Registers the scene-file sections "materials", "meshes", "animators" and "clips" with the App's
// scene manager. Each load of a scene that has them puts its named assets into the App's
// RenderAssets (fresh copies of materials and meshes; replacing any of the same name), before
// the scene's objects are created.
void registerRenderSceneSections(App& app);

}  // namespace engine
