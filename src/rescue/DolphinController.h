#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "rescue/RopeList.h"

// The dolphin's rig: two groups, the neck (`BoyunRopes`) and the tail (`KuyrukRopes`), each
// polled every 0.2 s and opened once every rope it started with is cut. After every frame the
// open poses are pinned first, then the closed ones.
class DolphinController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<DolphinController>& info);

    using Bone = engine::Ref<engine::Transform>;

    Bone govde, Boyun, Boyun2, Boyun3, Kuyruk, kuyruk1, kuyruk2, kuyruk3, kuyruk4, kuyruk5, kuyruk6;
    Bone Boyun5, boyun6, boyun7, boyun8;
    Bone j_Boyun, j_Kuyruk;
    Bone j_AcikBoyun, j_acikBoyun2, j_acikboyun3, j_AcikKuyruk;
    Bone j_kuyruk1, j_kuyruk2, j_kuyruk3, j_kuyruk4, j_kuyruk5, j_kuyruk6;
    Bone j_govde;
    // Read by nothing: govde, j_govde and TotalRope.
    Bone j_Boyun5, j_boyun6, j_boyun7, j_boyun8;
    RopeList BoyunRopes;
    RopeList KuyrukRopes;
    bool boyunacik = false;
    bool boyunkapali = false;
    bool kuyrukacik = false;
    bool kuyrukkapali = false;
    int boyunValue = 0;
    int boyunCapaty = 0;
    int kuyrukValue = 0;
    int kuyrukCapaty = 0;
    RopeList TotalRope;

    void BoyunKontrol();
    void KuyrukKontrol();

protected:
    void onStart() override;
    void onAfterFrame() override;

private:
    void pin(const Bone& bone, const Bone& reference);
    bool reportedMissingBone_ = false;
};
