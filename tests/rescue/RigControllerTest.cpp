/*
 * Drives the turtle and dolphin controllers frame by frame and checks two things: when a group of
 * ropes counts as cut, and which pose reference each bone then copies. A rig is built with an x
 * angle for each pose reference that no other reference of that rig shares, so reading a bone's
 * angle tells which reference was written to it. Ropes are put in the groups before the first
 * frame, because the start step counts them. Cutting is simulated by clearing a flag on the rope,
 * and the controllers notice it at timed polls, so the tests compare game times as well as angles.
 */
#include <string>

#include "platform/time/Time.h"
#include "rescue/DolphinController.h"
#include "rescue/RescueFixture.h"
#include "rescue/TurtleController.h"

namespace pawmend::testing {
namespace {

using engine::vec3;
using Bone = engine::Ref<engine::Transform>;

class RigControllerTest : public RescueTest {
protected:
    // A bone, or a pose reference turned to `degrees` about x.
    Bone bone(const std::string& name, float degrees = 0.0f) {
        // Parents the object to the current rig, so turtle() or dolphin() must have set `rig`
        // before any bone is made.
        engine::SceneObject& made = app.createObject(name, rig);
        made.transform().setLocalEulerAngles({degrees, 0, 0});
        return &made.transform();
    }
    static float angleOf(const Bone& b) { return b->localEulerAngles().x; }

    TurtleController& turtle() {
        rig = &app.createObject("Turtle");
        auto* t = rig->addComponent<TurtleController>();
        // Bones start at 0 degrees, an angle no reference has, so a later 0 means that no pose has
        // been written.
        t->SagEl = bone("SagEl"), t->SolEl = bone("SolEl"), t->SagEl2 = bone("SagEl2"), t->SolEl2 = bone("SolEl2");
        t->SagAyak = bone("SagAyak"), t->SolAyak = bone("SolAyak");
        t->sagAyak2 = bone("sagAyak2"), t->solAyak2 = bone("solAyak2");
        t->KapaliSagEl = bone("KapaliSagEl", 10), t->KapaliSolEl = bone("KapaliSolEl", 11);
        t->KapaliSagAyak = bone("KapaliSagAyak", 12), t->KapaliSolAyak = bone("KapaliSolAyak", 13);
        t->AcikSagEl = bone("AcikSagEl", 20), t->AcikSolEl = bone("AcikSolEl", 21);
        t->AcikSagEl2 = bone("AcikSagEl2", 22), t->AcikSolEl2 = bone("AcikSolEl2", 23);
        t->AcikSagAyak = bone("AcikSagAyak", 24), t->AcikSolAyak = bone("AcikSolAyak", 25);
        t->k_AcikSagAyak2 = bone("k_AcikSagAyak2", 26), t->k_AcikSolAyak2 = bone("k_AcikSolAyak2", 27);
        t->k_KapaliSagAyak = bone("k_KapaliSagAyak", 28), t->k_KapaliSolAyak = bone("k_KapaliSolAyak", 29);
        return *t;
    }

    DolphinController& dolphin() {
        rig = &app.createObject("Dolphin");
        auto* d = rig->addComponent<DolphinController>();
        d->Boyun = bone("Boyun"), d->Boyun2 = bone("Boyun2"), d->Boyun3 = bone("Boyun3");
        d->Boyun5 = bone("Boyun5"), d->boyun6 = bone("boyun6"), d->boyun7 = bone("boyun7"), d->boyun8 = bone("boyun8");
        d->Kuyruk = bone("Kuyruk"), d->kuyruk1 = bone("kuyruk1"), d->kuyruk2 = bone("kuyruk2");
        d->kuyruk3 = bone("kuyruk3"), d->kuyruk4 = bone("kuyruk4"), d->kuyruk5 = bone("kuyruk5"),
        d->kuyruk6 = bone("kuyruk6");
        d->j_Boyun = bone("j_Boyun", 10), d->j_Kuyruk = bone("j_Kuyruk", 11);
        d->j_AcikBoyun = bone("j_AcikBoyun", 20), d->j_acikBoyun2 = bone("j_acikBoyun2", 21);
        d->j_acikboyun3 = bone("j_acikboyun3", 22), d->j_AcikKuyruk = bone("j_AcikKuyruk", 23);
        d->j_kuyruk1 = bone("j_kuyruk1", 31), d->j_kuyruk2 = bone("j_kuyruk2", 32),
        d->j_kuyruk3 = bone("j_kuyruk3", 33);
        d->j_kuyruk4 = bone("j_kuyruk4", 34), d->j_kuyruk5 = bone("j_kuyruk5", 35),
        d->j_kuyruk6 = bone("j_kuyruk6", 36);
        d->j_Boyun5 = bone("j_Boyun5", 40), d->j_boyun6 = bone("j_boyun6", 41);
        d->j_boyun7 = bone("j_boyun7", 42), d->j_boyun8 = bone("j_boyun8", 43);
        return *d;
    }

    // Runs frames until `open` holds (at most 3 s); the game time then, or -1.
    double openedAt(const bool& open) {
        // The bound is on the game clock itself, not on time since the call, so frames run earlier
        // use it up.
        while (app.time().time() < 3.0) {
            frames(1);
            if (open) return app.time().time();
        }
        // No poll can come at a negative time, so a group that stays shut fails the caller's
        // comparison instead of looping forever.
        return -1.0;
    }

    engine::SceneObject* rig = nullptr;
};

TEST_F(RigControllerTest, AGroupOpensAtThePollAfterItsLastRopeIsCutAndNeverForTheOtherGroup) {
    struct Case {
        const char* animal;
        double cutAt;
        double firstPoll, pollEvery;
    };
    // The second rope is cut 0.5 s after the start. Turtle polls come at 0.2, 0.45 and 0.7 s, so
    // it opens at 0.7; dolphin polls come at 0.2, 0.4 and 0.6 s, so it opens at 0.6.
    const Case cases[] = {{"turtle", 0.5, 0.2, 0.25}, {"dolphin", 0.5, 0.2, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animal);
        // Removes the previous animal's rig and ropes, so that only this case's controller runs.
        app.destroySceneObjectsNow();
        RopeMaterial& a = rope("A");
        RopeMaterial& b = rope("B");
        RopeMaterial& other = rope("Other");
        const bool isTurtle = std::string(c.animal) == "turtle";
        // Just one of the two pointers is set; each later access picks its side by isTurtle, so
        // the null one is not dereferenced.
        TurtleController* t = isTurtle ? &turtle() : nullptr;
        DolphinController* d = isTurtle ? nullptr : &dolphin();
        RopeList& group = isTurtle ? t->ayakip : d->KuyrukRopes;
        RopeList& otherGroup = isTurtle ? t->Elip : d->BoyunRopes;
        // Bound to the controller's own fields. A copied bool would stay false and openedAt would
        // never see the change.
        const bool& groupOpen = isTurtle ? t->ayaklarAcik : d->kuyrukacik;
        const bool& otherOpen = isTurtle ? t->elleracik : d->boyunacik;
        group = {&a, &b};
        otherGroup = {&other};

        frames(1);  // the start step
        // Polls are timed from the start step, so the clock is read after that frame.
        const double started = app.time().time();
        EXPECT_EQ(isTurtle ? t->ayakipCapacty : d->kuyrukCapaty, 2);
        a.Kesilebilir = false;
        runFor(c.cutAt);
        EXPECT_FALSE(groupOpen) << "one rope is still on";
        b.Kesilebilir = false;
        const double opened = openedAt(groupOpen);
        // The first poll after the cut: 0.2 s after the start, then every poll interval.
        double poll = started + c.firstPoll;
        while (poll + 1e-9 < started + c.cutAt + kFrame) poll += c.pollEvery;
        // The expected time allows one extra frame because the cut, made between frames, is first
        // seen by the frame that follows.
        EXPECT_NEAR(opened, poll, 1e-6);
        EXPECT_EQ(isTurtle ? t->ayakipValue : d->kuyrukValue, 2);
        EXPECT_FALSE(isTurtle ? t->ayaklarKapali : d->kuyrukkapali);
        EXPECT_FALSE(otherOpen);
        runFor(1.0);
        EXPECT_FALSE(otherOpen) << "cutting the other group's ropes does not open this one";
    }
}

TEST_F(RigControllerTest, AGroupWithNoRopesOpensAtTheFirstPoll) {
    TurtleController& t = turtle();
    frames(1);
    const double started = app.time().time();
    // With nothing to wait for, zero cut ropes already match a capacity of zero.
    EXPECT_NEAR(openedAt(t.elleracik) - started, 0.2, 1e-6);
    EXPECT_TRUE(t.ayaklarAcik) << "both polls come at 0.2 s";
}

TEST_F(RigControllerTest, TurtleBonesArePinnedAfterEveryFrameAndOpenFeetKeepTheClosedFirstJoints) {
    TurtleController& t = turtle();
    RopeMaterial& foot = rope("Foot");
    RopeMaterial& flipper = rope("Flipper");
    t.ayakip = {&foot};
    t.Elip = {&flipper};
    t.ayaklarKapali = true;
    t.ellerKapali = false;  // left as the scene gives them
    // 5 degrees matches no reference, so keeping it shows that flippers neither closed nor open
    // are left alone.
    t.SagEl->setLocalEulerAngles({5, 0, 0});
    frames(1);
    t.SagAyak->setLocalEulerAngles({70, 0, 0});  // moved by something else: pinned back
    frames(1);
    EXPECT_NEAR(angleOf(t.SagAyak), 12, 1e-3);
    EXPECT_NEAR(angleOf(t.SolAyak), 13, 1e-3);
    EXPECT_NEAR(angleOf(t.SagEl), 5, 1e-3);
    // The closed pose does not write the second foot joint, which keeps its starting angle.
    EXPECT_NEAR(angleOf(t.sagAyak2), 0, 1e-3);

    foot.Kesilebilir = false;
    flipper.Kesilebilir = false;
    // Long enough to include the first poll, 0.2 s after the start.
    runFor(0.5);
    ASSERT_TRUE(t.ayaklarAcik);
    ASSERT_TRUE(t.elleracik);
    EXPECT_NEAR(angleOf(t.SagAyak), 12, 1e-3) << "the closed reference, not AcikSagAyak";
    EXPECT_NEAR(angleOf(t.SolAyak), 13, 1e-3);
    EXPECT_NEAR(angleOf(t.sagAyak2), 26, 1e-3);
    EXPECT_NEAR(angleOf(t.solAyak2), 27, 1e-3);
    EXPECT_NEAR(angleOf(t.SagEl), 20, 1e-3);
    EXPECT_NEAR(angleOf(t.SagEl2), 22, 1e-3);
    EXPECT_NEAR(angleOf(t.SolEl), 21, 1e-3);
    EXPECT_NEAR(angleOf(t.SolEl2), 23, 1e-3);
}

TEST_F(RigControllerTest, DolphinPinsOpenPosesFirstAndClosedOnesAfter) {
    DolphinController& d = dolphin();
    d.KuyrukRopes = {&rope("Tail")};
    d.BoyunRopes = {&rope("Neck")};
    frames(1);
    // Both flags of a group at once shows the order: the closed pose is written last.
    d.kuyrukacik = d.kuyrukkapali = true;
    // Set by hand after the start step; the test ends before the first poll at 0.2 s, so no poll
    // changes the flags.
    d.boyunacik = d.boyunkapali = true;
    frames(1);
    // Both poses write this bone: open gives 23, closed gives 11. Reading 11 proves the closed
    // write came second.
    EXPECT_NEAR(angleOf(d.Kuyruk), 11, 1e-3);
    EXPECT_NEAR(angleOf(d.Boyun), 10, 1e-3);
    const float tail[] = {31, 32, 33, 34, 35, 36};
    const Bone tailBones[] = {d.kuyruk1, d.kuyruk2, d.kuyruk3, d.kuyruk4, d.kuyruk5, d.kuyruk6};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(angleOf(tailBones[i]), tail[i], 1e-3) << i;
    const Bone neckBones[] = {d.Boyun2, d.Boyun3, d.Boyun5, d.boyun6, d.boyun7, d.boyun8};
    // 21 and 22 come from open references and survive, so the closed pose does not overwrite
    // Boyun2 and Boyun3 as it does Boyun.
    const float neck[] = {21, 22, 40, 41, 42, 43};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(angleOf(neckBones[i]), neck[i], 1e-3) << i;

    d.kuyrukkapali = false;
    frames(1);
    EXPECT_NEAR(angleOf(d.Kuyruk), 23, 1e-3) << "open alone";
}

}  // namespace
}  // namespace pawmend::testing
