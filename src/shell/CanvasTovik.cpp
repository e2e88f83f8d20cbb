/*
 * Keeps the rope scene's level labels and finish panel up to date: the labels are written once at
 * start and again on request, and the panel is only ever switched on here.
 */
#include "shell/CanvasTovik.h"

#include "shell/LevelLabels.h"

void CanvasTovik::Describe(engine::ClassInfo<CanvasTovik>& info) {
    info.field("currentLevelText", &CanvasTovik::currentLevelText)
        .field("nextLevelText", &CanvasTovik::nextLevelText)
        .field("finishLevelCanvas", &CanvasTovik::finishLevelCanvas)
        .operation("WriteLevelText", &CanvasTovik::WriteLevelText)
        .operation("FinishLevetCanvas", &CanvasTovik::FinishLevetCanvas)
        .classFields([] { CanvasTovik::instance.reset(); });
}

void CanvasTovik::onCreated() { instance = this; }

void CanvasTovik::onStart() { WriteLevelText(); }

// A label that is not set is passed as null, which writeLevelLabels skips.
void CanvasTovik::WriteLevelText() { writeLevelLabels(currentLevelText.get(), nextLevelText.get()); }

void CanvasTovik::FinishLevetCanvas() {
    if (finishLevelCanvas) finishLevelCanvas->setActive(true);
}
