/*
 * Draws one frame into an offscreen framebuffer and saves its pixels, stopping at the first step
 * that fails.
 */
#include "platform/gl/Screenshot.h"

#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"

namespace engine::gl {

bool saveScreenshot(App& app, const std::string& path, std::string* problem, float renderScale) {
    // Declared before the renderer, so it is destroyed after it and outlives the renderer's GL
    // objects.
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(problem);
    if (!context) return false;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(ShaderDialect::Gles30, problem);
    if (!renderer) return false;
    renderer->useOffscreenOutput();
    renderer->setRenderScale(renderScale);
    renderer->render(app);
    return writePng(renderer->readPixels(), path, problem);
}

}  // namespace engine::gl
