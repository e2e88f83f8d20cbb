#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "rescue/RopeList.h"

// Directs the rope scene: picks the turtle (0) or the dolphin (1) at random, shows it and the
// scissors, sets the scene's strong gravity and polls the chosen animal's ropes every 0.3 s. Once
// none is left uncut it logs "LevelGeçtin" and opens the finish panel 2 s later. `manager` is the
// director of the latest rope scene; the scissors' touch control reaches `Makas` through it.
class GamemanaVok final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<GamemanaVok>& info);

    static inline engine::Ref<GamemanaVok> manager;

    engine::Ref<engine::Transform> Makas;      // the scissors
    engine::Ref<engine::SceneObject> Animals;  // the turtle (child 0) and the dolphin (child 1)
    int LevelValue = 0;                        // the animal shown
    RopeList TurtleRopes;
    RopeList DolphinRopes;

    // Shows only child `value` of `Animals`, then the scissors.
    void CuteARope(int value);
    void RopesControls();
    void OpenPanel();
    // Finish-panel button: the saved level plus one, back to the clinic.
    void GoNextLevel();
    // Restart button: back to the clinic with the saved level unchanged.
    void restart();

protected:
    void onCreated() override;
    void onStart() override;
};
