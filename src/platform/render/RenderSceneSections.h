#pragma once

namespace engine {

class App;

// Registers the scene-file sections "materials" and "meshes" with the App's scene manager. Each
// load of a scene that has them puts fresh copies of its named materials and meshes into the
// App's RenderAssets (replacing any of the same name), before the scene's objects are created.
void registerRenderSceneSections(App& app);

}  // namespace engine
