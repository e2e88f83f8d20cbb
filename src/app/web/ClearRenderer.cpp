/*
 * Wipes colour and depth over the current resolution and draws nothing of the scene.
 */
#include "app/web/ClearRenderer.h"

#include <GLES3/gl3.h>

void ClearRenderer::render(engine::App& app) {
    glViewport(0, 0, app.screen().width(), app.screen().height());
    glClearColor(0.80f, 0.91f, 0.96f, 1.0f);  // soft sky blue
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
