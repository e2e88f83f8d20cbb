/*
 * Drives a CuteController through its two inputs, a trigger contact with a rope segment and the L
 * key, and checks what each changes. A contact detaches the rope, remembers the segment in Obj,
 * starts the blades snapping and schedules the call "islemYap", which does the actual cutting 0.2
 * s later. Most tests therefore check twice, right after the contact and again once the delay has
 * run out. The contact is usually handed straight to the component, while one test lets the
 * physics step report it. The key goes through the input queue and moves the blades without
 * cutting.
 */
#include "rescue/CuteController.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/tween/TweenSystem.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

// The blades mirror each other about z and each closes by 30 degrees: one from 10 to 40, the other
// from 350 to 320, which is -10 to -40. The angles are compared component by component, so they
// are written in the 0 to 360 form in which they are read back.
constexpr vec3 kUstRest{0, 0, 10}, kAltRest{0, 0, 350};
constexpr vec3 kUstClosed{0, 0, 40}, kAltClosed{0, 0, 320};

bool near(vec3 a, vec3 b, float tolerance = 1e-3f) { return glm::distance(a, b) <= tolerance; }

class CuteControllerTest : public RescueTest {
protected:
    // With no gravity, any velocity found after a cut comes from the cut's own impulses and can be
    // compared with an exact value.
    CuteControllerTest() { world().setGravity(vec3(0.0f)); }

    // The scissors: a trigger box at the blades (on a kinematic body if asked) and two blades.
    CuteController& scissors(vec3 position, bool kinematicBody = false) {
        // The controller is added before its blades and angles are assigned, so the whole assembly
        // is bracketed as one construction.
        app.beginConstruction();
        engine::SceneObject& makas = app.createObject("Makas");
        makas.transform().setPosition(position);
        auto* trigger = makas.addComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = vec3(0.6f);
        if (kinematicBody) makas.addComponent<engine::Rigidbody>()->isKinematic = true;
        engine::SceneObject& ust = app.createObject("ust", &makas);
        engine::SceneObject& alt = app.createObject("alt", &makas);
        ust.transform().setLocalEulerAngles(kUstRest);
        alt.transform().setLocalEulerAngles(kAltRest);
        auto* cutter = makas.addComponent<CuteController>();
        cutter->ust = &ust.transform();
        cutter->alt = &alt.transform();
        cutter->UstAnimV3 = kUstClosed;
        cutter->AltAnimV3 = kAltClosed;
        // Friction 0.05 and bounciness 0.3, values that can be recognised later on the colliders
        // of the freed pieces.
        cutter->Kaygan = {0.05f, 0.3f};
        app.finishConstruction();
        return *cutter;
    }
    // Calls the trigger callback directly with the piece's collider. No overlap is needed, so the
    // scissors can stand at x = 10, well away from the rope. The piece must have a collider,
    // because the result is dereferenced unchecked.
    static void touch(CuteController& cutter, engine::SceneObject& piece) {
        engine::ComponentCallbacks::triggerEnter(cutter, *piece.getComponent<engine::Collider>());
    }
    static engine::Rigidbody& bodyOf(engine::SceneObject& piece) { return *piece.getComponent<engine::Rigidbody>(); }
    // Finds a segment by its place among the rope's children. Detaching the rope from the animal
    // leaves this order alone, but moving a segment out of the rope does not, so a test that does
    // so takes its reference first.
    static engine::SceneObject& piece(RopeMaterial& rope, size_t index) {
        return rope.transform().child(index)->object();
    }
};

// Each case after the first breaks exactly one condition of an otherwise valid contact, so a
// failure points at the check concerned. A refused contact must leave no trace: no snap, no
// scheduled call, no remembered segment.
TEST_F(CuteControllerTest, TheCutGoesAheadOnlyForACuttableSegmentOfACuttableRope) {
    enum class Fault { None, OtherLayer, RopeAlreadyCut, NoTag, NoJoint, NoRope };
    struct Case {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {
        {"cuttable", Fault::None},  {"layer 26", Fault::OtherLayer}, {"rope already cut", Fault::RopeAlreadyCut},
        {"untagged", Fault::NoTag}, {"no joint", Fault::NoJoint},    {"not under a rope", Fault::NoRope},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.destroySceneObjectsNow();
        CuteController& cutter = scissors({10, 0, 0});
        engine::SceneObject& animal = app.createObject("Animal");
        RopeMaterial& bound = rope("Rope", 1, vec3(0.0f), &animal);
        engine::SceneObject& segment = piece(bound, 0);
        frames(1);  // the rope's first frame makes it cuttable
        switch (c.fault) {
            case Fault::None:
                break;
            case Fault::OtherLayer:
                segment.setLayer(26);
                break;
            case Fault::RopeAlreadyCut:
                bound.Kesilebilir = false;
                break;
            case Fault::NoTag:
                segment.setTag("Untagged");
                break;
            case Fault::NoJoint:
                segment.getComponent<engine::ConfigurableJoint>()->destroy();
                // The destroyed joint is gone only after a frame has run. Without it the contact
                // could still find the joint.
                frames(1);
                break;
            case Fault::NoRope:
                // Hanging the segment directly under the animal leaves it with its tag, layer and
                // joint but with no rope above it.
                segment.transform().setParent(&animal.transform());
                break;
        }
        touch(cutter, segment);
        const bool cuts = c.fault == Fault::None;
        EXPECT_EQ(cutter.value, cuts ? 1 : 0) << "the blades snap";
        EXPECT_EQ(cutter.hasPendingCall("islemYap"), cuts);
        EXPECT_EQ(cutter.Obj.get(), cuts ? &segment.transform() : nullptr);
        if (c.fault != Fault::NoRope) {
            EXPECT_EQ(bound.transform().parent() == nullptr, cuts) << "the rope is detached from the animal";
        }
        // Longer than the 0.2 s delay, so a call scheduled by mistake would have acted by now.
        runFor(0.25);
        // The flag ends false in two cases: "cuttable", where the cut clears it, and "rope already
        // cut", where the test cleared it beforehand. In the others it must still be true.
        EXPECT_EQ(bound.Kesilebilir, !cuts && c.fault != Fault::RopeAlreadyCut) << "cleared by the cut alone";
    }
}

// Covers the four pairings of scissors with or without a body and a kinematic or dynamic segment,
// since the contact has to be reported in each of them.
TEST_F(CuteControllerTest, ScissorsMovedByATweenCutKinematicAndDynamicSegmentsThroughThePhysicsTrigger) {
    for (bool scissorsBody : {false, true}) {
        for (bool kinematicSegment : {true, false}) {
            SCOPED_TRACE(std::string(scissorsBody ? "kinematic scissors" : "scissors without a body") +
                         (kinematicSegment ? ", kinematic segment" : ", dynamic segment"));
            app.destroySceneObjectsNow();
            // The scissors start 5 units from the segment at the origin. The trigger reaches only
            // 0.3 along each axis, so the first 0.2 s must pass without a contact.
            CuteController& cutter = scissors({4, 3, 0}, scissorsBody);
            RopeMaterial& bound = rope("Rope");
            segment(bound, vec3(0.0f), nullptr, kinematicSegment);
            runFor(0.2);
            EXPECT_EQ(cutter.value, 0) << "nothing touched yet";
            app.tweens().moveTo(cutter.transform(), vec3(0.0f), 0.2);
            // The move takes 0.2 s, so the contact has happened by the end of this run. The next
            // 0.25 s then covers the delay before the cut.
            runFor(0.25);
            EXPECT_EQ(cutter.Obj.get(), &piece(bound, 0).transform()) << "the trigger reported the segment";
            runFor(0.25);
            EXPECT_FALSE(bound.Kesilebilir);
            EXPECT_FALSE(bodyOf(piece(bound, 0)).isKinematic);
        }
    }
}

// Checks the direction and size of the impulses for the combinations of normal and yan1, and for
// what the cut joint was attached to: nothing, the neighbouring segment or the animal's body.
TEST_F(CuteControllerTest, TheCutFreesEveryPieceAndThrowsTheSidesApartByTheRopesFlags) {
    enum class Far { World, SameRope, Animal };
    struct Case {
        const char* name;
        bool normal, yan1;
        Far far;
    };
    const Case cases[] = {
        {"normal, neighbour", true, false, Far::SameRope}, {"yan1, neighbour", false, true, Far::SameRope},
        {"both, neighbour", true, true, Far::SameRope},    {"neither, neighbour", false, false, Far::SameRope},
        {"normal, world", true, false, Far::World},        {"both, world", true, true, Far::World},
        {"yan1, animal", false, true, Far::Animal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.destroySceneObjectsNow();
        CuteController& cutter = scissors({10, 0, 0});
        engine::SceneObject& shell = app.createObject("Shell");
        shell.transform().setPosition({0, 2, 0});
        // The shell and the first two segments are turned differently, so an impulse along the
        // world's axes or along the wrong body's axes would give a visibly different velocity.
        shell.transform().setEulerAngles({0, 45, 0});
        shell.addComponent<engine::BoxCollider>();
        shell.addComponent<engine::Rigidbody>()->isKinematic = true;
        // The shell weighs 4 and a segment 2, so the same impulse must give the shell half the
        // speed: 300 becomes 75 rather than 150.
        bodyOf(shell).mass = 4.0f;

        RopeMaterial& bound = rope("Rope");
        bound.normal = c.normal;
        bound.yan1 = c.yan1;
        engine::SceneObject& first = segment(bound, {0, 0, 0}, c.far == Far::Animal ? &bodyOf(shell) : nullptr);
        engine::SceneObject& second = segment(bound, {1, 0, 0}, &bodyOf(first));
        engine::SceneObject& third = segment(bound, {2, 0, 0}, &bodyOf(second));
        first.transform().setEulerAngles({30, 0, 0});
        second.transform().setEulerAngles({0, 60, 20});
        // A joint sits on the later segment and points back to the earlier one. Cutting the second
        // therefore separates it from the first, while cutting the first separates it from the
        // shell or from nothing.
        engine::SceneObject& cut = c.far == Far::SameRope ? second : first;
        engine::SceneObject* far = c.far == Far::SameRope ? &first : c.far == Far::Animal ? &shell : nullptr;
        frames(2);

        touch(cutter, cut);
        // Stops as the delay ends, so the velocities are read while they still show the impulses.
        runFor(0.2);
        EXPECT_EQ(cutter.ConnectObj.get(), far ? &far->transform() : nullptr);
        EXPECT_FALSE(bound.Kesilebilir);
        EXPECT_TRUE(bound.once);

        const engine::Transform& obj = cut.transform();
        // The flags add up. With both set, the cut piece gets -300 along its right, 300 along its
        // forward and 510 along its up axis, which at mass 2 is -150, 150 and 255. With neither
        // set both sums stay zero, yet the pieces must still be freed.
        vec3 expectedCut(0.0f), expectedFar(0.0f);
        if (c.normal) {
            expectedCut += -300.0f * obj.right() + 255.0f * obj.up();
            if (far) expectedFar += 300.0f * far->transform().right() + 255.0f * far->transform().up();
        }
        if (c.yan1) {
            expectedCut += 300.0f * obj.forward() + 255.0f * obj.up();
            if (far) expectedFar += -300.0f * far->transform().forward() + 255.0f * far->transform().up();
        }
        // Impulses change velocity at once by impulse / mass; the bodies were at rest.
        EXPECT_TRUE(near(bodyOf(cut).velocity(), expectedCut / 2.0f, 1e-2f));
        // A joint attached to nothing has no second body to throw, so only the cut piece is
        // checked.
        if (far) {
            EXPECT_TRUE(near(bodyOf(*far).velocity(), expectedFar / bodyOf(*far).mass, 1e-2f));
        }
        EXPECT_TRUE(near(bodyOf(third).velocity(), vec3(0.0f))) << "the rest of the rope only falls";

        frames(1);
        EXPECT_EQ(cut.getComponent<engine::ConfigurableJoint>(), nullptr) << "the cut joint is gone";
        EXPECT_NE(third.getComponent<engine::ConfigurableJoint>(), nullptr);
        for (engine::SceneObject* p : {&first, &second, &third}) {
            EXPECT_FALSE(bodyOf(*p).isKinematic) << p->name();
            EXPECT_FLOAT_EQ(p->getComponent<engine::MeshCollider>()->friction, 0.05f);
            EXPECT_FLOAT_EQ(p->getComponent<engine::MeshCollider>()->bounciness, 0.3f);
        }
        // The animal's body is released only when the cut joint was attached to it. Otherwise it
        // stays kinematic.
        EXPECT_EQ(bodyOf(shell).isKinematic, c.far != Far::Animal);
    }
}

// The controller has a single Obj, and a scheduled call reads it when it runs. Contacts at 0 s and
// 0.1 s give calls at 0.2 s and 0.3 s, and both find the second segment there.
TEST_F(CuteControllerTest, ASecondContactWithin0Point2SecondsTurnsBothCutsOntoTheSecondSegment) {
    CuteController& cutter = scissors({10, 0, 0});
    engine::SceneObject& animal = app.createObject("Animal");
    RopeMaterial& first = rope("First", 1, {0, 0, 0}, &animal);
    RopeMaterial& second = rope("Second", 1, {0, 0, 3}, &animal);
    // Without a flag the cut would apply no impulse, and the velocity could not show how many cuts
    // took place.
    second.normal = true;
    frames(1);
    touch(cutter, piece(first, 0));
    runFor(0.1);
    touch(cutter, piece(second, 0));
    runFor(0.1);
    const vec3 afterOneCut = bodyOf(piece(second, 0)).velocity();
    EXPECT_FALSE(second.Kesilebilir) << "the first scheduled cut acted on the second segment";
    runFor(0.1);
    EXPECT_TRUE(near(bodyOf(piece(second, 0)).velocity(), 2.0f * afterOneCut, 1e-2f)) << "and so did the second";
    // The first rope was detached on contact, but no call ever cut it: it keeps its flag, its
    // joint and its kinematic body, which is why the later contact can still cut it.
    EXPECT_TRUE(first.Kesilebilir);
    EXPECT_EQ(first.transform().parent(), nullptr) << "detached all the same";
    EXPECT_NE(piece(first, 0).getComponent<engine::ConfigurableJoint>(), nullptr);
    EXPECT_TRUE(bodyOf(piece(first, 0)).isKinematic);

    touch(cutter, piece(first, 0));
    runFor(0.25);
    EXPECT_FALSE(first.Kesilebilir) << "it can be cut again";
}

// Steps time in hundredths of a second, so that the stages of a snap, 0.07 s closing and 0.10 s
// opening, end on whole frames.
class BladeSnapTest : public CuteControllerTest {
protected:
    static constexpr double kStep = 0.01;
    void steps(int count) {
        for (int i = 0; i < count; ++i) app.frame(kStep);
    }
    // The press and the release are queued on either side of a frame, so that frame sees the key
    // go down. The release is taken up by the following frame.
    void pressL() {
        app.input().pushKey(engine::Key::L, true);
        app.frame(kStep);
        app.input().pushKey(engine::Key::L, false);
    }
};

// One snip lasts 0.17 s and two last 0.34 s, counted from the frame that sees the key. While they
// run, value holds the number of the current snip, and it returns to 0 when the second has opened.
TEST_F(BladeSnapTest, KeyLSnapsTwiceIn0Point34SecondsAndCutsNothing) {
    CuteController& cutter = scissors({10, 0, 0});
    RopeMaterial& bound = rope("Rope", 1);
    // Lets the controller record the blades' resting angles, which the snips must return to.
    steps(2);
    EXPECT_TRUE(near(cutter.FirstUstV3, kUstRest));
    EXPECT_TRUE(near(cutter.FirstAltV3, kAltRest));

    pressL();
    EXPECT_EQ(cutter.value, 1);
    steps(7);  // 0.07 s: closed, and opening begins
    EXPECT_TRUE(near(cutter.ust->localEulerAngles(), kUstClosed));
    EXPECT_TRUE(near(cutter.alt->localEulerAngles(), kAltClosed));
    steps(10);  // 0.17 s: open again, and the second snip begins
    EXPECT_EQ(cutter.value, 2);
    EXPECT_TRUE(near(cutter.ust->localEulerAngles(), kUstRest));
    steps(7);
    EXPECT_TRUE(near(cutter.ust->localEulerAngles(), kUstClosed));
    steps(9);  // 0.33 s
    EXPECT_EQ(cutter.value, 2);
    steps(1);  // 0.34 s: done
    EXPECT_EQ(cutter.value, 0);
    EXPECT_TRUE(near(cutter.ust->localEulerAngles(), kUstRest));
    EXPECT_TRUE(near(cutter.alt->localEulerAngles(), kAltRest));
    // Another 0.3 s is longer than a whole snip, so a third one would show here.
    steps(30);
    EXPECT_EQ(cutter.value, 0) << "no third snip";
    EXPECT_FALSE(app.tweens().isTweening(*cutter.ust));

    EXPECT_FALSE(cutter.hasPendingCall("islemYap"));
    EXPECT_EQ(cutter.Obj.get(), nullptr);
    EXPECT_TRUE(bound.Kesilebilir);
}

}  // namespace
}  // namespace pawmend::testing
