#pragma once
#include <string_view>

namespace engine {

class App;
class SceneDocument;

// The scene-file section "textures": named images read from PNG or JPEG files beside the scene
// file, and render targets of a given size that cameras draw into (Camera::targetTexture).
//
//   "textures": {"paw": {"file": "pictures/paw.png"}, "lens": {"renderTarget": [256, 256]}}
//
// A render target is 1 to Texture::kMaxSize pixels a side. An image file's path is taken from the
// scene file's folder and may not leave it (no "..", no absolute path); the file is read through
// readFile (a regular file of at most 16 MiB) and must be a PNG or JPEG picture of at most
// Texture::kMaxSize pixels a side (checked from its header before its pixels are decoded). A
// section's textures, render targets included, have at most kMaxSectionPixels pixels together.
// Files are read when the scene is parsed, so a bad one fails the load with a message naming it;
// each load puts fresh copies (sharing the decoded pixels) into RenderAssets.
void registerTexturesSection(App& app);

inline constexpr long long kMaxSectionPixels = 16LL * 1024 * 1024;  // four 2048 x 2048 pictures

// Whether the document's "textures" section defines `name` (as a render target, when
// `renderTargetOnly`).
bool documentDefinesTexture(const SceneDocument& document, std::string_view name, bool renderTargetOnly);

}  // namespace engine
