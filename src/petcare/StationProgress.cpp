/*
 * Works out every frame how far the treatments have come, and turns the result into the status
 * line, the next tool and the finish panel. The measuring step reads the hub, the registry and the
 * pet's components into one set of figures, and the text and tool queries work from those figures.
 * Some of them are latched and stay true once reached, while the counts are rebuilt from zero each
 * frame. The finish is latched as well, so its panel and camera move are triggered once.
 */
#include "petcare/StationProgress.h"

#include "clinic/Needle_Removal.h"
#include "petcare/Bugs.h"
#include "petcare/CureStateController.h"
#include "petcare/FoamGuide.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/Pets.h"
#include "petcare/SoapFoam.h"
#include "petcare/StationToolBar.h"
#include "platform/render/Camera.h"

namespace {
std::string fraction(const StationProgress::Count& count) {
    return std::to_string(count.done) + "/" + std::to_string(count.total);
}
// "3 of 12"
std::string ofTotal(const StationProgress::Count& count) {
    return std::to_string(count.done) + " of " + std::to_string(count.total);
}
// Indexed by the result of nextTool, so the order must follow the tool numbers of StationToolBar.
const char* const kToolNames[] = {"SYRINGE", "SPONGE", "SHOWER", "GLASS", "NEEDLES"};
}  // namespace

void StationProgress::Describe(engine::ClassInfo<StationProgress>& info) {
    info.field("statusText", &StationProgress::statusText)
        .field("summaryText", &StationProgress::summaryText)
        .field("finishPanel", &StationProgress::finishPanel)
        .classFields([] { StationProgress::ResetClassFields(); });
}

void StationProgress::onFrame() {
    // Measuring comes first so that the text and the finish check use this frame's figures. The
    // line is built before finished_ is set, so "All treatments done!" first appears on the
    // following frame.
    measure();
    if (statusText) {
        std::string line = statusLine();
        if (line != statusText->text()) statusText->setText(std::move(line));
    }
    if (!finished_ && treatments_.allDone()) {
        finished_ = true;
        if (summaryText) summaryText->setText(summary());
        if (finishPanel) finishPanel->setActive(true);
        showWholePet();
    }
}

void StationProgress::measure() {
    InputManager* hub = InputManager::Instance();
    GameManager* registry = GameManager::Instance();
    if (!hub || !registry) return;
    Treatments& t = treatments_;
    // Latched: once an injection has been seen, later frames keep it.
    if (CureStateController* cure = hub->cureStateController.get()) t.injected = t.injected || cure->injections() > 0;

    t.foamLit = {0, static_cast<int>(registry->bubbleList.size())};
    t.foamRinsed = {0, t.foamLit.total};
    t.foamToSoap = t.foamToRinse = 0;
    // An empty list starts as false, so a pet without foam spots does not count as washed.
    bool allRinsed = t.foamLit.total > 0;
    for (const engine::Ref<SoapFoam>& foam : registry->bubbleList) {
        if (!foam) continue;
        if (foam->isClicked || foam->rinsed()) ++t.foamLit.done;
        if (foam->rinsed()) ++t.foamRinsed.done;
        if (foam->isClicked) ++t.foamToRinse;
        // A shrinking spot falls into none of the four tallies until its shrink ends. With 12
        // spots, of which 5 are lit, 3 rinsed, 1 shrinking and 3 untouched, foamLit is 8 of 12,
        // foamRinsed 3 of 12, foamToRinse 5 and foamToSoap 3.
        if (!foam->isClicked && !foam->rinsed() && !foam->shrinking()) ++t.foamToSoap;
        allRinsed = allRinsed && foam->rinsed();
    }
    // Washed once every spot has been lit and rinsed and none is still shrinking: then the pet
    // takes its clean look.
    if (!t.washed && allRinsed && registry->CurrentCountOfBubbles() <= 0) {
        // Set once and not cleared here, so lighting a spot again later does not undo the wash or
        // repeat the material change.
        t.washed = true;
        if (registry->currentPet) {
            for (Pets* pet : registry->currentPet->getComponentsInChildren<Pets>()) pet->BeClean();
        }
    }

    // Reaching the tapping state is what counts as having found the bugs. It is latched because
    // the player can switch to another tool before all of them are off.
    if (hub->stateMachine && hub->stateMachine->CurrentState() == hub->parasitic.get()) t.bugsFound = true;
    t.bugsOff = {};
    t.needlesOut = {};
    if (registry->currentPet) {
        for (Bugs* bug : registry->currentPet->getComponentsInChildren<Bugs>(true)) {
            ++t.bugsOff.total;
            if (bug->released()) ++t.bugsOff.done;
        }
        for (Needle_Removal* needle : registry->currentPet->getComponentsInChildren<Needle_Removal>(true)) {
            ++t.needlesOut.total;
            if (needle->removed) ++t.needlesOut.done;
        }
    }
}

// Behind the finish panel the camera goes back to the soaping view of the whole, clean pet.
void StationProgress::showWholePet() {
    InputManager* hub = InputManager::Instance();
    GameManager* registry = GameManager::Instance();
    if (!hub || !registry || !registry->firstPos) return;
    // Free of the orbit's anchor, so nothing turns the view on the way.
    if (engine::Camera* camera = engine::Camera::main(app())) camera->transform().setParent(nullptr, true);
    const engine::Transform& view = registry->firstPos->transform();
    hub->MoveCameraPosition(view.position(), view.eulerAngles(), 1.0f);
}

std::string StationProgress::summary() const {
    const Treatments& t = treatments_;
    return std::string(t.injected ? "syringe injected" : "syringe not injected") + ", foam " + fraction(t.foamRinsed) +
           " rinsed, bugs " + fraction(t.bugsOff) + " off, needles " + fraction(t.needlesOut) + " out";
}

// The sponge can be done while foam still waits for the shower, since it needs only that no spot
// is left to soap. A number outside the tools, such as the -1 the tool bar passes when no tool is
// active, gives false.
bool StationProgress::toolDone(int tool) const {
    const Treatments& t = treatments_;
    switch (tool) {
        case StationToolBar::Syringe:
            return t.injected;
        case StationToolBar::Sponge:
            return t.washed || t.foamToSoap == 0;
        case StationToolBar::Shower:
            return t.washed;
        case StationToolBar::Glass:
            return t.parasitesDone();
        case StationToolBar::Needles:
            return t.needlesDone();
        default:
            return false;
    }
}

// Goes by tool number, not by what was used last: if the syringe was skipped, it is still named
// after everything else is done. With the injection made and all spots soaped but not rinsed, the
// answer is the shower.
int StationProgress::nextTool() const {
    for (int tool = 0; tool < StationToolBar::ToolCount; ++tool) {
        if (!toolDone(tool)) return tool;
    }
    return -1;
}

std::string StationProgress::statusLine() const {
    const Treatments& t = treatments_;
    if (finished_) return "All treatments done!";
    InputManager* hub = InputManager::Instance();
    const State* current = hub && hub->stateMachine ? hub->stateMachine->CurrentState() : nullptr;
    if (!hub || !current) return "";
    const int next = nextTool();
    // Empty when no tool is left, which happens here on the single frame that completes the last
    // treatment, before finished_ is set.
    const std::string then = next >= 0 ? std::string("Next: the ") + kToolNames[next] : std::string();
    // How to reach spots round the cat: the orbit turns it while the finger is off the middle.
    const FoamGuide* guide = FoamGuide::Instance();
    // Without a guide, or with both of its counts at 0, the hint speaks of the screen's middle
    // instead of an arrow.
    const bool arrows = guide && guide->leftCount() + guide->rightCount() > 0;
    const auto turnHint = [arrows](const char* verb) {
        return std::string(verb) + (arrows ? " by an arrow to turn the cat" : " off the middle to turn the cat");
    };
    if (current == hub->adjustSyringe.get()) {
        return t.injected ? "Injected! " + then : "Drag the syringe onto the kitty,\nthen let go to inject";
    }
    if (current == hub->bubbling.get()) {
        if (t.washed) return "Clean! " + then;
        if (t.foamToSoap == 0) return "All soaped! " + then;
        return "Scrub the mud spots: " + ofTotal(t.foamLit) + " soaped\n" + turnHint("Scrub");
    }
    if (current == hub->watering.get()) {
        if (t.washed) return "Clean! " + then;
        const std::string count = "Rinse the foam: " + ofTotal(t.foamRinsed) + " rinsed\n";
        // Nothing is lit, yet some spots were never soaped, so the shower has no work and the line
        // points back to the sponge. With 4 of 12 rinsed and 8 untouched it reads "4 of 12
        // rinsed", then "8 spots need soap: the SPONGE".
        if (t.foamToRinse == 0 && t.foamToSoap > 0) {
            return count + std::to_string(t.foamToSoap) + " spots need soap: the SPONGE";
        }
        return count + turnHint("Rinse");
    }
    // Searching has no text for being done, because progress from here shows as a change to the
    // tapping state, handled next.
    if (current == hub->detectParasitic.get()) return "Move the glass over the fur\nto find the fleas";
    if (current == hub->parasitic.get()) {
        return t.parasitesDone() ? "Fleas gone! " + then : "Tap the fleas off: " + ofTotal(t.bugsOff) + " gone";
    }
    if (current == hub->removal.get()) {
        return t.needlesDone() ? "Needles out! " + then
                               : "Press beside a needle, slide onto it\nand hold: " + ofTotal(t.needlesOut) + " out";
    }
    // A current state that matches none of the above leaves the status line blank.
    return "";
}
