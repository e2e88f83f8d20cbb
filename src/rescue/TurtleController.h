#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "rescue/RopeList.h"

// The turtle's rig: two limb groups, the hind feet (`ayakip`) and the front flippers (`Elip`).
// Each group polls its ropes every 0.25 s and opens once every rope it started with is cut.
// After every frame the bones of each group are pinned to its closed pose while the closed flag
// holds, and to its open pose once open.
class TurtleController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<TurtleController>& info);

    using Bone = engine::Ref<engine::Transform>;

    Bone SagEl, SolEl, SagAyak, SolAyak, sagAyak2, solAyak2, SagEl2, SolEl2;
    Bone KapaliSagEl, KapaliSolEl, KapaliSagAyak, KapaliSolAyak;
    Bone AcikSagEl, AcikSolEl, AcikSagEl2, AcikSolEl2, AcikSagAyak, AcikSolAyak;
    Bone k_AcikSolAyak2, k_AcikSagAyak2, k_KapaliSagAyak, k_KapaliSolAyak;
    // Read by nothing: AcikSagAyak, AcikSolAyak, k_KapaliSagAyak, k_KapaliSolAyak and TotalRope.
    RopeList ayakip;
    int ayakipValue = 0;
    bool ayaklarAcik = false;
    bool ayaklarKapali = false;
    bool elleracik = false;
    bool ellerKapali = false;
    int ayakipCapacty = 0;
    RopeList Elip;
    int elipcapty = 0;
    int elipvalue = 0;
    RopeList TotalRope;

    void AyakKontrol();
    void ElKontrol();

protected:
    void onStart() override;
    void onAfterFrame() override;

private:
    void pin(const Bone& bone, const Bone& reference);
    bool reportedMissingBone_ = false;
};
