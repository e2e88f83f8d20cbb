#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "shell/ClinicTools.h"
#include "shell/GameStates.h"
#include "shell/Singleton.h"

// The level director of the clinic scene. It picks the level kind from the saved level, shows a
// dog of that kind and starts the first tool stage; the treatment targets count themselves down on
// its public counters and ask it to check, and a count at zero moves the clinic to the next stage.
class Manager final : public Singleton<Manager> {
public:
    static void Describe(engine::ClassInfo<Manager>& info);

    // Class-level: keeps its value across scene loads.
    static inline GameStates gameState = GameStates::scar;

    engine::Ref<ClinicTools> controller;  // the clinic's MoveObjectOnGround
    int shaverCounter = 0;
    int bloodCounter = 0;
    int spikeCounter = 0;
    int decalCounter = 0;
    engine::Ref<engine::SceneObject> scarRig;
    engine::Ref<engine::SceneObject> decalRig;
    std::vector<engine::Ref<engine::SceneObject>> scarDogList;
    std::vector<engine::Ref<engine::SceneObject>> decalDogList;
    engine::Ref<engine::SceneObject> shaver_1;
    engine::Ref<engine::SceneObject> shaver_2;
    bool startCheck = false;

    void GetLoop();
    void CheckScarStateProperties();
    void InitializeStates();
    void CheckRazorCount();
    void CheckCottonCount();
    void CheckDecalCount();
    void OpenNextLevelCanvas();
    // The developer key V: the saved level plus one, then the next level in this scene.
    void IncreaseLevel();
    void StopCheck();

protected:
    void onStart() override;

private:
    // A dog drawn at random from `dogs`; none (and an error logged) when the list gives none.
    engine::SceneObject* drawDog(const std::vector<engine::Ref<engine::SceneObject>>& dogs, const char* listName);
    bool hasController();  // logs an error when the tool controller is missing
    ClinicTools* findTools() const;
};
