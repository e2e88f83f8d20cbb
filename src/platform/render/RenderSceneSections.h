#pragma once

namespace engine {

class App;

// Registers the scene-file sections "materials", "textures" (TexturesSection.h), "meshes",
// "animators" and "clips" with the App's scene manager. Each load of a scene that has them puts
// its named assets into the App's RenderAssets (fresh copies of materials, textures and meshes;
// replacing any of the same name), before the scene's objects are created. Renderer, animator and
// clip-player fields, and materials' textures, that name an asset the scene does not define (and
// the App does not have) fail the load.
void registerRenderSceneSections(App& app);

}  // namespace engine
