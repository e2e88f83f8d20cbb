/*
 * Sets the render queue once, at start, so the mesh draws after geometry in the lower queues.
 */
#include "clinic/Masker.h"

#include "platform/core/App.h"
#include "platform/render/SkinnedMeshRenderer.h"

void Masker::onStart() {
    auto* renderer = getComponent<engine::SkinnedMeshRenderer>();
    if (!renderer) {
        app().log().error("Masker on \"" + object().path() + "\" needs a SkinnedMeshRenderer on its object");
        return;
    }
    renderer->material()->setRenderQueue(kMaskerRenderQueue);
}
