#include "rescue/RopeProgress.h"

#include <algorithm>

#include "rescue/GamemanaVok.h"
#include "rescue/RopeMaterial.h"

void RopeProgress::Describe(engine::ClassInfo<RopeProgress>& info) {
    info.field("bar", &RopeProgress::bar);
    info.field("hint", &RopeProgress::hint);
}

void RopeProgress::onFrame() {
    const GamemanaVok* director = GamemanaVok::manager.get();
    if (!director) return;
    // The director takes cut ropes off its list as it polls, so the first count is the whole.
    const RopeList& ropes = director->LevelValue == 0 ? director->TurtleRopes : director->DolphinRopes;
    int left = 0;
    for (const engine::Ref<RopeMaterial>& rope : ropes) {
        if (rope && rope->Kesilebilir) ++left;
    }
    ropesAtStart_ = std::max(ropesAtStart_, static_cast<int>(ropes.size()));
    if (ropesAtStart_ == 0) return;
    if (bar) bar->SetProgress(1.0f - static_cast<float>(left) / static_cast<float>(ropesAtStart_));
    // The finish panel comes a moment later; until then the hint would ask for more cutting.
    if (hint && left == 0 && hint->activeSelf()) hint->setActive(false);
}
