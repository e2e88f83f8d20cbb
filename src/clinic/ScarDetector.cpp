/*
 * Puts the marker on its ray-cast layer at start and, when shaved, takes it off the Manager's
 * count and hides it.
 */
#include "clinic/ScarDetector.h"

#include "platform/core/App.h"
#include "shell/Manager.h"

void ScarDetector::Describe(engine::ClassInfo<ScarDetector>& info) {
    info.operation("IncreaseCount", &ScarDetector::IncreaseCount);
}

void ScarDetector::onStart() { object().setLayer(kScarMarkerLayer); }

void ScarDetector::IncreaseCount() {
    if (Manager* manager = Manager::Instance()) {
        // The count drops before the check, so CheckRazorCount already sees this marker as shaved.
        manager->shaverCounter -= 1;
        manager->CheckRazorCount();  // may already switch the stage and move the camera
    } else {
        app().log().error("ScarDetector: the scene has no Manager to count the marker");
    }
    object().setActive(false);
}
