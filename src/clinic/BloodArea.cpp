/*
 * Keeps the count of hits in the cutoff itself: onStart reads the material's starting value into
 * val, and DecreaseBloodLevel raises it until the patch is finished, updates Manager and switches
 * the object off.
 */
#include "clinic/BloodArea.h"

#include "platform/core/App.h"
#include "platform/render/MeshRenderer.h"
#include "shell/Manager.h"

void BloodArea::Describe(engine::ClassInfo<BloodArea>& info) {
    info.operation("DecreaseBloodLevel", &BloodArea::DecreaseBloodLevel)
        .operation("OpenCollider", &BloodArea::OpenCollider);
}

void BloodArea::onStart() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) {
        app().log().error("BloodArea on \"" + object().path() + "\" needs a MeshRenderer on its object");
        return;
    }
    material = renderer->material();
    val = material->floatProperty(engine::kCutoffProperty);
}

void BloodArea::DecreaseBloodLevel() {
    val = val + 0.03f;
    if (material) material->setFloatProperty(engine::kCutoffProperty, val);
    // From a starting cutoff of 0.5, the 16th hit gives 0.98 and returns here; the 17th gives 1.01
    // and goes on.
    if (val < 1.0f) return;
    if (Manager* manager = Manager::Instance()) {
        manager->bloodCounter -= 1;
        manager->CheckCottonCount();  // may already start the spike stage
    } else {
        app().log().error("BloodArea: the scene has no Manager to count the patch");
    }
    object().setActive(false);
}

void BloodArea::OpenCollider() {}
