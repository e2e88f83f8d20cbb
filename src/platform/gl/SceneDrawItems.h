#pragma once
#include <vector>

#include "platform/gl/DrawItem.h"

namespace engine {
class App;
}

namespace engine::gl {

// What the scene asks to draw this frame: every enabled component on an active object that holds
// a mesh (a MeshSource). A renderer's material gives the colour, cutoff, queue and blending; any
// other mesh source is drawn lit in its vertex colours.
void gatherSceneDrawItems(App& app, std::vector<DrawItem>& items);

}  // namespace engine::gl
