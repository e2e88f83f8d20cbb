/*
 * Removes a decal mark when machineStroke hits it: the Manager's decalCounter drops first, so its
 * check sees the new count, and then the mark goes inactive.
 */
#include "clinic/DecalDetector.h"

#include "platform/core/App.h"
#include "shell/Manager.h"

void DecalDetector::Describe(engine::ClassInfo<DecalDetector>& info) {
    info.operation("DecalNumberDecreased", &DecalDetector::DecalNumberDecreased);
}

void DecalDetector::DecalNumberDecreased() {
    if (Manager* manager = Manager::Instance()) {
        manager->decalCounter -= 1;
        manager->CheckDecalCount();  // ends the level at zero
    } else {
        app().log().error("DecalDetector: the scene has no Manager to count the mark");
    }
    object().setActive(false);
}
