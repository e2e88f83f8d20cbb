#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Math.h"
#include "platform/gl/DrawItem.h"
#include "platform/gl/Image.h"
#include "platform/gl/MeshCache.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneDrawList.h"
#include "platform/gl/SceneViewSize.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/TextureCache.h"

namespace engine {
class Camera;
}

namespace engine::gl {

// The sun of the scene when it has no Light: a directional light and a sky / ground ambient.
struct SceneLighting {
    vec3 direction = glm::normalize(vec3(-0.35f, -0.8f, 0.45f));  // the way the light travels
    Color colour{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.75f;
    Color skyAmbient{0.62f, 0.64f, 0.70f, 1.0f};
    Color groundAmbient{0.42f, 0.38f, 0.36f, 1.0f};
};

// Where a frame ends up: a framebuffer (0: the window's) and the rectangle of it the game's
// screen fills (a window shows the portrait screen scaled to fit, with bars beside it).
struct RenderOutput {
    unsigned framebuffer = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// Draws the App's frame (step 8). First each render target that a camera draws into, with its
// cameras by depth at the target's size and aspect; then the enabled cameras on the screen by
// depth into the 3D view. Each camera draws the meshes on layers it sees (opaque and cut-out ones
// by render queue, then blended ones and particles back to front), lit by the scene's first Light
// (else `lighting`), with multisampling; a surface whose material shows a render target shows
// what was drawn into it. Then the 3D view is scaled over the output and the canvases' elements
// and text labels drawn over it at the output's full size, so text stays sharp whatever the 3D
// view's size. The 3D view is the screen's size times the render scale, at most the output's
// pixels and the pixel budget (`sceneViewSize`). Needs a current GLES 3.0 / GL 3.3 / WebGL2
// context for its whole life.
class GlRenderer final : public FrameRenderer {
public:
    // nullptr (and `problem` says why) when the shaders do not build on this context.
    static std::unique_ptr<GlRenderer> create(ShaderDialect dialect, std::string* problem = nullptr);
    ~GlRenderer() override;

    void render(App& app) override;

    // Draws into a framebuffer of the caller's (a window's).
    void setOutput(const RenderOutput& output) {
        output_ = output;
        ownOutput_ = false;
    }
    // Draws into a target of the renderer's own, as big as the screen; read it with `readPixels`.
    void useOffscreenOutput() {
        ownOutput_ = true;
        offscreenSize_ = {};
    }
    // The same, of a given size whatever the screen's (the screen is scaled to fill it); sizes
    // below 1 are 1.
    void useOffscreenOutput(int width, int height) {
        ownOutput_ = true;
        offscreenSize_ = {std::max(1, width), std::max(1, height)};
    }
    // The last frame drawn into the offscreen output.
    Image readPixels() const;
    // Blocks until the GL has finished every command given so far (for timing).
    void waitUntilDrawn() const;

    // The fraction of the screen size the 3D view is drawn at (0.25 to 1); the UI stays sharp.
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // Multisampling of the 3D view (1: none).
    void setSamples(int samples) { samples_ = samples < 1 ? 1 : samples; }
    int samples() const { return samples_; }
    // The most pixels the 3D view may have (0: no limit but the output's own pixels).
    void setScenePixelBudget(int64_t pixels) { scenePixelBudget_ = std::max<int64_t>(0, pixels); }
    int64_t scenePixelBudget() const { return scenePixelBudget_; }
    // The 3D view's size in the last frame drawn.
    PixelSize lastSceneViewSize() const { return sceneView_; }

    SceneLighting lighting;
    // The colour the screen is cleared to when no camera draws.
    Color backgroundColour{0.62f, 0.80f, 0.93f, 1.0f};

    struct Stats {
        int drawCalls = 0;
        int meshesDrawn = 0;
        int uiQuads = 0;
        int targetsDrawn = 0;  // render targets cameras drew into
    };
    const Stats& lastFrameStats() const { return stats_; }

    // The frame's meshes come from the scene; tests and tools may add their own before a frame.
    std::vector<DrawItem> extraItems;

private:
    GlRenderer() = default;
    void gatherFrame(App& app);
    void drawTargets();
    // Cameras drawing on one surface: the 3D view (measured in the screen's `surfaceSize` pixels,
    // drawn at `drawnSize`) or a render target (both its size). Each in its viewport; the first,
    // when it covers the surface, clears it to its colour (else the background colour clears it).
    void drawCameraGroup(const std::vector<Camera*>& cameras, vec2 surfaceSize, PixelSize drawnSize,
                         const Texture* drawingInto);
    void drawItems(const std::vector<const DrawItem*>& items, const mat4& viewProjection, vec3 cameraPosition,
                   const Texture* drawingInto);
    void buildOverlay(App& app);
    void drawSceneView(unsigned sceneTexture);
    void drawOverlay(int screenWidth, int screenHeight);

    // Meshes: [0] in their colours, [1] multiplied by a texture.
    struct MeshProgram {
        ShaderProgram program;
        int model = -1, viewProjection = -1, normalMatrix = -1, colour = -1, cutoff = -1, lit = -1, toLight = -1,
            lightColour = -1, skyAmbient = -1, groundAmbient = -1, cameraPosition = -1, texture = -1;
        bool build(ShaderDialect dialect, bool textured, std::string* problem);
    };
    MeshProgram meshPrograms_[2];
    ShaderProgram overlayProgram_;
    ShaderProgram pictureProgram_;  // the 3D view scaled over the output
    MeshCache meshes_;
    TextureCache textures_;
    SceneDrawList sceneItems_;
    RenderTarget sceneSamples_;   // multisampled 3D view
    RenderTarget sceneResolved_;  // the 3D view as a texture
    RenderTarget offscreen_;      // the output when there is no window
    RenderOutput output_;
    bool ownOutput_ = true;
    PixelSize offscreenSize_;  // 0 x 0: the screen's size
    float renderScale_ = 1.0f;
    int samples_ = 4;
    int64_t scenePixelBudget_ = 0;
    PixelSize sceneView_;
    unsigned fontTexture_ = 0;
    unsigned overlayArray_ = 0, overlayBuffer_ = 0;
    std::vector<float> overlayVertices_;
    std::vector<DrawItem> items_;
    std::vector<Camera*> screenCameras_, targetCameras_;
    SceneLighting light_;
    Stats stats_;

    struct OverlayUniforms {
        int targetSize, texture;
    } overlay_{};
    int pictureTexture_ = -1;
};

}  // namespace engine::gl
