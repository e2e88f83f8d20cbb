#include "petcare/StationProgress.h"

#include "clinic/Needle_Removal.h"
#include "petcare/Bugs.h"
#include "petcare/CureStateController.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/Pets.h"
#include "petcare/SoapFoam.h"
#include "platform/render/Camera.h"

namespace {
std::string fraction(const StationProgress::Count& count) {
    return std::to_string(count.done) + "/" + std::to_string(count.total);
}
}  // namespace

void StationProgress::Describe(engine::ClassInfo<StationProgress>& info) {
    info.field("statusText", &StationProgress::statusText)
        .field("summaryText", &StationProgress::summaryText)
        .field("finishPanel", &StationProgress::finishPanel)
        .classFields([] { StationProgress::ResetClassFields(); });
}

void StationProgress::onFrame() {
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
    if (CureStateController* cure = hub->cureStateController.get()) t.injected = t.injected || cure->injections() > 0;

    t.foamLit = {0, static_cast<int>(registry->bubbleList.size())};
    t.foamRinsed = {0, t.foamLit.total};
    bool allRinsed = t.foamLit.total > 0;
    for (const engine::Ref<SoapFoam>& foam : registry->bubbleList) {
        if (!foam) continue;
        if (foam->isClicked || foam->rinsed()) ++t.foamLit.done;
        if (foam->rinsed()) ++t.foamRinsed.done;
        allRinsed = allRinsed && foam->rinsed();
    }
    // Washed once every spot has been lit and rinsed and none is still shrinking: then the pet
    // takes its clean look.
    if (!t.washed && allRinsed && registry->CurrentCountOfBubbles() <= 0) {
        t.washed = true;
        if (registry->currentPet) {
            for (Pets* pet : registry->currentPet->getComponentsInChildren<Pets>()) pet->BeClean();
        }
    }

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

std::string StationProgress::statusLine() const {
    const Treatments& t = treatments_;
    if (finished_) return "All treatments done!";
    InputManager* hub = InputManager::Instance();
    const State* current = hub && hub->stateMachine ? hub->stateMachine->CurrentState() : nullptr;
    if (!hub || !current) return "";
    if (current == hub->adjustSyringe.get()) {
        return t.injected ? "Injected! Pick the next tool" : "Drag the syringe to the kitty, let go";
    }
    if (current == hub->bubbling.get()) return "Scrub on the foam: " + fraction(t.foamLit);
    if (current == hub->watering.get()) return "Rinse the foam off: " + fraction(t.foamRinsed);
    if (current == hub->detectParasitic.get()) return "Search the fur with the glass";
    if (current == hub->parasitic.get()) return "Tap the fleas off: " + fraction(t.bugsOff);
    if (current == hub->removal.get()) return "Pull the needles sideways: " + fraction(t.needlesOut);
    return "";
}
