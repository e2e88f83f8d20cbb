/*
 * Runs the same two-stage scheme for the feet and the flippers. A self-repeating poll adds up cut
 * ropes until the count reaches the group's starting size, then swaps the group's closed flag for
 * its open flag. onAfterFrame reads only those flags and copies reference poses onto the bones, so
 * the polls never touch a bone. The polls are rescheduled by name, which must match the operations
 * registered in Describe.
 */
#include "rescue/TurtleController.h"

#include "platform/core/App.h"
#include "rescue/PoseCopy.h"

void TurtleController::Describe(engine::ClassInfo<TurtleController>& info) {
    using T = TurtleController;
    info.field("SagEl", &T::SagEl)
        .field("SolEl", &T::SolEl)
        .field("SagAyak", &T::SagAyak)
        .field("SolAyak", &T::SolAyak)
        .field("sagAyak2", &T::sagAyak2)
        .field("solAyak2", &T::solAyak2)
        .field("SagEl2", &T::SagEl2)
        .field("SolEl2", &T::SolEl2)
        .field("KapaliSagEl", &T::KapaliSagEl)
        .field("KapaliSolEl", &T::KapaliSolEl)
        .field("KapaliSagAyak", &T::KapaliSagAyak)
        .field("KapaliSolAyak", &T::KapaliSolAyak)
        .field("AcikSagEl", &T::AcikSagEl)
        .field("AcikSolEl", &T::AcikSolEl)
        .field("AcikSagEl2", &T::AcikSagEl2)
        .field("AcikSolEl2", &T::AcikSolEl2)
        .field("AcikSagAyak", &T::AcikSagAyak)
        .field("AcikSolAyak", &T::AcikSolAyak)
        .field("k_AcikSolAyak2", &T::k_AcikSolAyak2)
        .field("k_AcikSagAyak2", &T::k_AcikSagAyak2)
        .field("k_KapaliSagAyak", &T::k_KapaliSagAyak)
        .field("k_KapaliSolAyak", &T::k_KapaliSolAyak)
        .field("ayakip", &T::ayakip)
        .field("ayakipValue", &T::ayakipValue)
        .field("ayaklarAcik", &T::ayaklarAcik)
        .field("ayaklarKapali", &T::ayaklarKapali)
        .field("elleracik", &T::elleracik)
        .field("ellerKapali", &T::ellerKapali)
        .field("ayakipCapacty", &T::ayakipCapacty)
        .field("Elip", &T::Elip)
        .field("elipcapty", &T::elipcapty)
        .field("elipvalue", &T::elipvalue)
        .field("TotalRope", &T::TotalRope)
        .operation("AyakKontrol", &T::AyakKontrol)
        .operation("ElKontrol", &T::ElKontrol);
}

void TurtleController::onStart() {
    // The sizes are taken before the first poll, while the lists are still whole, and replace any
    // capacity from the scene.
    ayakipCapacty = static_cast<int>(ayakip.size());
    elipcapty = static_cast<int>(Elip.size());
    callLater("AyakKontrol", 0.2);
    callLater("ElKontrol", 0.2);
}

void TurtleController::AyakKontrol() {
    // The total is kept across polls: with 3 ropes, results of 1 and then 2 make it 1 and then 3,
    // and the group opens on the second. An empty list has capacity 0 and opens on the first poll.
    ayakipValue += removeCutRopes(ayakip);
    if (ayakipValue < ayakipCapacty) {
        callLater("AyakKontrol", 0.25);
        return;
    }
    // No further poll is scheduled from here, so the feet stay open.
    ayaklarAcik = true;
    ayaklarKapali = false;
}

void TurtleController::ElKontrol() {
    elipvalue += removeCutRopes(Elip);
    if (elipvalue < elipcapty) {
        callLater("ElKontrol", 0.25);
        return;
    }
    elleracik = true;
    ellerKapali = false;
}

void TurtleController::onAfterFrame() {
    // A group with neither flag set is not pinned at all. If both were set, the open pose would
    // win for the flippers, as it is copied last.
    if (ellerKapali) {
        pin(SagEl, KapaliSagEl);
        pin(SolEl, KapaliSolEl);
    }
    if (elleracik) {
        pin(SagEl, AcikSagEl);
        pin(SagEl2, AcikSagEl2);
        pin(SolEl, AcikSolEl);
        pin(SolEl2, AcikSolEl2);
    }
    if (ayaklarKapali) {
        pin(SagAyak, KapaliSagAyak);
        pin(SolAyak, KapaliSolAyak);
    }
    if (ayaklarAcik) {
        // The first foot joints stay at the closed references; only the second joints open.
        pin(SagAyak, KapaliSagAyak);
        pin(sagAyak2, k_AcikSagAyak2);
        pin(SolAyak, KapaliSolAyak);
        pin(solAyak2, k_AcikSolAyak2);
    }
}

void TurtleController::pin(const Bone& bone, const Bone& reference) {
    // Pins run every frame, so a failed copy is logged once for the whole component and later
    // failures stay silent.
    if (copyPose(bone, reference) || reportedMissingBone_) return;
    reportedMissingBone_ = true;
    app().log().error(object().path() + ": TurtleController has a bone or pose reference that is not set");
}
