/*
 * Turns the saved level into a prepared clinic stage and moves that stage on as targets run out.
 * GetLoop recounts the scar targets, picks the level kind and then calls InitializeStates, which
 * either loads the rescue scene or shows a random dog and starts the tools on it. From there the
 * class waits: a check called with its counter at zero or below hands the next stage to the tool
 * controller. The static gameState carries the chosen kind from GetLoop into InitializeStates.
 */
#include "shell/Manager.h"

#include <string>

#include "platform/scene/SceneManager.h"
#include "shell/BuildIndices.h"
#include "shell/PrefManager.h"
#include "shell/UiManager.h"

namespace {

// A scene-file check of a dog list: it must name at least one dog, and none of its entries may be
// empty; decal dogs also need the child at index 1 that holds their marks.
std::string dogListProblem(const std::vector<engine::Ref<engine::SceneObject>>& dogs, bool needsMarkHolder) {
    if (dogs.empty()) return "the list is empty; the level needs at least one dog";
    for (size_t i = 0; i < dogs.size(); ++i) {
        const std::string element = "element " + std::to_string(i) + ": ";
        if (!dogs[i]) return element + "no dog is set";
        // The marks are read from child(1), so two children are the minimum: a dog with one child
        // has only index 0 and is reported.
        if (needsMarkHolder && dogs[i]->transform().childCount() < 2) {
            return element + "dog \"" + dogs[i]->path() + "\" has no child at index 1 to hold its marks";
        }
    }
    return "";
}

}  // namespace

void Manager::Describe(engine::ClassInfo<Manager>& info) {
    info.field("scarRig", &Manager::scarRig)
        .field("scarDogList", &Manager::scarDogList)
        .field("decalDogList", &Manager::decalDogList)
        .field("shaver_1", &Manager::shaver_1)
        .field("shaver_2", &Manager::shaver_2)
        .operation("GetLoop", &Manager::GetLoop)
        .operation("CheckScarStateProperties", &Manager::CheckScarStateProperties)
        .operation("InitializeStates", &Manager::InitializeStates)
        .operation("CheckRazorCount", &Manager::CheckRazorCount)
        .operation("CheckCottonCount", &Manager::CheckCottonCount)
        .operation("CheckDecalCount", &Manager::CheckDecalCount)
        .operation("OpenNextLevelCanvas", &Manager::OpenNextLevelCanvas)
        .operation("IncreaseLevel", &Manager::IncreaseLevel)
        .operation("StopCheck", &Manager::StopCheck)
        .check("scarDogList", [](const Manager& m) { return dogListProblem(m.scarDogList, false); })
        .check("decalDogList", [](const Manager& m) { return dogListProblem(m.decalDogList, true); })
        .classFields([] {
            // These values are static and outlive any one Manager, so the reset covers the cached
            // instance as well as the level kind.
            Manager::gameState = GameStates::scar;
            Manager::ResetClassFields();
        });
}

void Manager::onStart() {
    GetLoop();
    controller = findTools();
}

ClinicTools* Manager::findTools() const { return app().findComponent<ClinicTools>(); }

// The kind must be stored before InitializeStates runs, because that method branches on it. A
// saved level of 4 leaves remainder 1 and becomes a rope level; 5 leaves 2 and becomes a decal
// level.
void Manager::GetLoop() {
    CheckScarStateProperties();
    // Each comparison reads the store again. The saved level is never negative (PrefManager keeps
    // it within 0 ... kLastLevel), so exactly one of the three matches.
    if (PrefManager::GetCurrentLevel() % 3 == 0) {
        gameState = GameStates::scar;
        if (ClinicTools* tools = findTools()) tools->SetRazorStage();
    } else if (PrefManager::GetCurrentLevel() % 3 == 1) {
        gameState = GameStates::rope;
    } else if (PrefManager::GetCurrentLevel() % 3 == 2) {
        gameState = GameStates::decal;
    }
    InitializeStates();
}

// Recounts from zero, so calling it again never adds to an old total. With the rig unset or
// inactive the counters stay at 0, which the checks read as nothing left to treat. The decal
// counter is only cleared here; InitializeStates fills it once a decal dog is drawn.
void Manager::CheckScarStateProperties() {
    shaverCounter = 0;
    bloodCounter = 0;
    spikeCounter = 0;
    decalCounter = 0;
    startCheck = false;
    if (scarRig && scarRig->activeInHierarchy()) {
        for (const engine::SceneObject* target : scarRig->selfAndDescendants()) {
            if (target->compareTag("scarDetect")) {
                shaverCounter += 1;
            } else if (target->compareTag("blood")) {
                bloodCounter += 1;
            } else if (target->compareTag("spike")) {
                spikeCounter += 1;
            }
        }
    }
    startCheck = true;
}

void Manager::InitializeStates() {
    // Not `controller`: the first call runs before it is set.
    ClinicTools* tools = findTools();
    // Hides the previous dog before currentDog is overwritten below; IncreaseLevel prepares the
    // next level in the same scene, where the old dog would otherwise stay visible beside the new
    // one.
    if (tools && tools->currentDog()) tools->currentDog()->setActive(false);

    if (gameState == GameStates::rope) {
        app().scenes().load(kRescueBuildIndex);
        // Returning here means a rope level needs no tool controller in this scene.
        return;
    }
    if (!tools) {
        app().log().error("Manager: the scene has no MoveObjectOnGround; the level cannot start");
        return;
    }
    if (gameState == GameStates::decal) {
        engine::SceneObject* dog = drawDog(decalDogList, "decalDogList");
        if (!dog) return;
        tools->currentDog() = dog;
        dog->setActive(true);
        tools->ChangeDecalLevel();
        engine::Transform* marks = dog->transform().child(1);
        decalRig = marks ? &marks->object() : nullptr;
        if (!decalRig) {
            app().log().error("Manager: decal dog \"" + dog->path() + "\" has no child at index 1 to hold its marks");
            return;
        }
        // Counts direct children only, so a holder with five marks starts the counter at 5.
        decalCounter = static_cast<int>(marks->childCount());
    } else if (gameState == GameStates::scar) {
        engine::SceneObject* dog = drawDog(scarDogList, "scarDogList");
        if (!dog) return;
        tools->currentDog() = dog;
        dog->setActive(true);
        tools->ChangeStateRazor();
    }
}

engine::SceneObject* Manager::drawDog(const std::vector<engine::Ref<engine::SceneObject>>& dogs, const char* listName) {
    if (dogs.empty()) {
        app().log().error(std::string("Manager: ") + listName + " is empty; no dog to show");
        return nullptr;
    }
    // The result indexes the list unchecked, so the upper bound has to be exclusive: three dogs
    // must give 0, 1 or 2.
    const int index = app().random().range(0, static_cast<int>(dogs.size()));
    engine::SceneObject* dog = dogs[static_cast<size_t>(index)].get();
    if (!dog)
        app().log().error(std::string("Manager: ") + listName + " element " + std::to_string(index) + " is not set");
    return dog;
}

void Manager::CheckRazorCount() {
    // The counter is tested first, so a missing controller is logged only when a stage change is
    // due.
    if (shaverCounter <= 0 && hasController()) controller->ChangeCottonState();
}

void Manager::CheckCottonCount() {
    if (bloodCounter <= 0 && hasController()) controller->ChangeSpikeState();
}

void Manager::CheckDecalCount() {
    if (decalCounter > 0 || !hasController()) return;
    controller->MoveCameraToFinishedDecal(0.8f);
    // The string matches the operation name registered in Describe; rename the two together.
    callLater("OpenNextLevelCanvas", 1.5);
}

bool Manager::hasController() {
    if (controller) return true;
    app().log().error("Manager: no MoveObjectOnGround to hand the stage to");
    return false;
}

void Manager::OpenNextLevelCanvas() {
    if (UiManager* ui = UiManager::Instance()) ui->FinishLevetCanvas();
}

// Saves before calling GetLoop, which reads the level back from the store: going from 2 to 3 gives
// remainder 0, a scar level.
void Manager::IncreaseLevel() {
    PrefManager::SetCurrentLevel(PrefManager::GetCurrentLevel() + 1);
    GetLoop();
}

// The flag stays down until the next recount in CheckScarStateProperties raises it again.
void Manager::StopCheck() { startCheck = false; }
