/*
 * Watches two groups of ropes and holds the rig's bones in an open or closed pose to match.
 * onStart records how many ropes each group has and schedules a check for each; BoyunKontrol and
 * KuyrukKontrol reschedule themselves until their count reaches that number, then switch their
 * group's flags. onAfterFrame only reads those flags and pins the bones, so the checks and the
 * posing meet nowhere else.
 */
#include "rescue/DolphinController.h"

#include "platform/core/App.h"
#include "rescue/PoseCopy.h"

void DolphinController::Describe(engine::ClassInfo<DolphinController>& info) {
    using D = DolphinController;
    info.field("govde", &D::govde)
        .field("Boyun", &D::Boyun)
        .field("Boyun2", &D::Boyun2)
        .field("Boyun3", &D::Boyun3)
        .field("Kuyruk", &D::Kuyruk)
        .field("kuyruk1", &D::kuyruk1)
        .field("kuyruk2", &D::kuyruk2)
        .field("kuyruk3", &D::kuyruk3)
        .field("kuyruk4", &D::kuyruk4)
        .field("kuyruk5", &D::kuyruk5)
        .field("kuyruk6", &D::kuyruk6)
        .field("Boyun5", &D::Boyun5)
        .field("boyun6", &D::boyun6)
        .field("boyun7", &D::boyun7)
        .field("boyun8", &D::boyun8)
        .field("j_Boyun", &D::j_Boyun)
        .field("j_Kuyruk", &D::j_Kuyruk)
        .field("j_AcikBoyun", &D::j_AcikBoyun)
        .field("j_acikBoyun2", &D::j_acikBoyun2)
        .field("j_acikboyun3", &D::j_acikboyun3)
        .field("j_AcikKuyruk", &D::j_AcikKuyruk)
        .field("j_kuyruk1", &D::j_kuyruk1)
        .field("j_kuyruk2", &D::j_kuyruk2)
        .field("j_kuyruk3", &D::j_kuyruk3)
        .field("j_kuyruk4", &D::j_kuyruk4)
        .field("j_kuyruk5", &D::j_kuyruk5)
        .field("j_kuyruk6", &D::j_kuyruk6)
        .field("j_govde", &D::j_govde)
        .field("j_Boyun5", &D::j_Boyun5)
        .field("j_boyun6", &D::j_boyun6)
        .field("j_boyun7", &D::j_boyun7)
        .field("j_boyun8", &D::j_boyun8)
        .field("BoyunRopes", &D::BoyunRopes)
        .field("KuyrukRopes", &D::KuyrukRopes)
        .field("boyunacik", &D::boyunacik)
        .field("boyunkapali", &D::boyunkapali)
        .field("kuyrukacik", &D::kuyrukacik)
        .field("kuyrukkapali", &D::kuyrukkapali)
        .field("boyunValue", &D::boyunValue)
        .field("boyunCapaty", &D::boyunCapaty)
        .field("kuyrukValue", &D::kuyrukValue)
        .field("kuyrukCapaty", &D::kuyrukCapaty)
        .field("TotalRope", &D::TotalRope)
        .operation("BoyunKontrol", &D::BoyunKontrol)
        .operation("KuyrukKontrol", &D::KuyrukKontrol);
}

// The capacities are taken before the first check, while the lists still hold every starting rope.
// An empty group has capacity 0 and opens at its first check, 0.2 s after the start.
void DolphinController::onStart() {
    boyunCapaty = static_cast<int>(BoyunRopes.size());
    kuyrukCapaty = static_cast<int>(KuyrukRopes.size());
    callLater("KuyrukKontrol", 0.2);
    callLater("BoyunKontrol", 0.2);
}

void DolphinController::BoyunKontrol() {
    // The count is a running total over checks. With three ropes and returns of 1, 0 and 2 it goes
    // 1, 1, 3, so the third check, about 0.6 s after the start, opens the neck.
    boyunValue += removeCutRopes(BoyunRopes);
    if (boyunValue < boyunCapaty) {
        callLater("BoyunKontrol", 0.2);
        return;
    }
    // Reaching this point schedules no further check, so polling of this group ends here.
    boyunacik = true;
    boyunkapali = false;
}

// Works like BoyunKontrol but with its own list, count and timer, so neck and tail may open in
// either order.
void DolphinController::KuyrukKontrol() {
    kuyrukValue += removeCutRopes(KuyrukRopes);
    if (kuyrukValue < kuyrukCapaty) {
        callLater("KuyrukKontrol", 0.2);
        return;
    }
    kuyrukacik = true;
    kuyrukkapali = false;
}

// Poses are copied again after each frame for as long as a flag is set, so the bones keep
// following their references. With neither flag of a group set, its bones are left alone.
void DolphinController::onAfterFrame() {
    if (kuyrukacik) {
        pin(Kuyruk, j_AcikKuyruk);
        pin(kuyruk1, j_kuyruk1);
        pin(kuyruk2, j_kuyruk2);
        pin(kuyruk3, j_kuyruk3);
        pin(kuyruk4, j_kuyruk4);
        pin(kuyruk5, j_kuyruk5);
        pin(kuyruk6, j_kuyruk6);
    }
    // Comes after the open block, so if both flags are set the closed pose wins for Kuyruk, while
    // kuyruk1 to kuyruk6 keep the open one.
    if (kuyrukkapali) pin(Kuyruk, j_Kuyruk);
    if (boyunacik) {
        pin(Boyun, j_AcikBoyun);
        pin(Boyun2, j_acikBoyun2);
        pin(Boyun3, j_acikboyun3);
        pin(Boyun5, j_Boyun5);
        pin(boyun6, j_boyun6);
        pin(boyun7, j_boyun7);
        pin(boyun8, j_boyun8);
    }
    if (boyunkapali) pin(Boyun, j_Boyun);
}

void DolphinController::pin(const Bone& bone, const Bone& reference) {
    // The copy is tried first on every call, so bones that are set keep being posed after a
    // failure. Only the message is limited: one flag serves all bones, giving one log entry per
    // component instead of one per frame.
    if (copyPose(bone, reference) || reportedMissingBone_) return;
    reportedMissingBone_ = true;
    app().log().error(object().path() + ": DolphinController has a bone or pose reference that is not set");
}
