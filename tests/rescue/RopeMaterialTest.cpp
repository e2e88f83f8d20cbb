#include "rescue/RopeMaterial.h"

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::Color;

const Color kStart{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

class RopeMaterialTest : public RescueTest {
protected:
    RopeMaterialTest() { shared->setColour(kStart); }

    // A rope whose `renderers` renderers all draw with the one shared material.
    RopeMaterial& blinkingRope(float timerTime, float lerpTime = 1.0f, int renderers = 1) {
        RopeMaterial& made = rope("Rope" + std::to_string(ropes++));
        for (int i = 0; i < renderers; ++i) {
            auto* renderer = app.createObject("Piece", &made.object()).addComponent<engine::MeshRenderer>();
            renderer->setSharedMaterial(shared);
            made.ChangeColorMesh.emplace_back(renderer);
        }
        made.clr = kRed;
        made.clr2 = kBlue;
        made.colorSon3 = kGrey;
        made.TimerTime = timerTime;
        made.lerpTime = lerpTime;
        return made;
    }
    static Color colourOf(RopeMaterial& rope, size_t renderer = 0) {
        return rope.ChangeColorMesh[renderer]->drawnMaterial()->colour();
    }
    // The colour after each of the next `count` frames: 'r' red, 'b' blue, 'g' grey, '?' other.
    std::string coloursOver(RopeMaterial& rope, int count) {
        std::string seen;
        for (int i = 0; i < count; ++i) {
            frames(1);
            const Color c = colourOf(rope);
            seen += c == kRed ? 'r' : c == kBlue ? 'b' : c == kGrey ? 'g' : '?';
        }
        return seen;
    }

    engine::MaterialPtr shared = std::make_shared<engine::Material>("rope");
    int ropes = 0;
};

TEST_F(RopeMaterialTest, AnUncutRopeBlinksHalfByHalfEachTimerTimeLong) {
    RopeMaterial& rope = blinkingRope(0.5f);
    // lerpTime 1 jumps to the target on the first frame of each half; 0.5 s is 30 frames.
    const std::string expected =
        std::string(30, 'r') + std::string(30, 'b') + std::string(30, 'r') + std::string(30, 'b');
    EXPECT_EQ(coloursOver(rope, 120), expected);
    EXPECT_TRUE(rope.Kesilebilir);
    EXPECT_FALSE(rope.once);
}

TEST_F(RopeMaterialTest, EachFrameOfAHalfMovesTheColourTheLerpFractionOfTheWayAndAFactorAboveOneJumps) {
    RopeMaterial& quarter = blinkingRope(10.0f, 0.25f);
    RopeMaterial& beyond = blinkingRope(10.0f, 7.0f);
    frames(1);
    EXPECT_EQ(colourOf(quarter), glm::mix(kStart, kRed, 0.25f));
    EXPECT_EQ(colourOf(beyond), kRed);
    frames(1);
    EXPECT_EQ(colourOf(quarter), glm::mix(glm::mix(kStart, kRed, 0.25f), kRed, 0.25f)) << "a fraction of what is left";
}

TEST_F(RopeMaterialTest, EveryRendererBlinksOnItsOwnMaterialCopyAndTheSharedOneStaysAsItWas) {
    RopeMaterial& fast = blinkingRope(0.1f, 1.0f, 2);
    RopeMaterial& slow = blinkingRope(0.5f);
    runFor(0.2);  // fast is in its second blue half, slow still red
    EXPECT_EQ(colourOf(fast, 0), kBlue);
    EXPECT_EQ(colourOf(fast, 1), kBlue);
    EXPECT_EQ(colourOf(slow), kRed);
    EXPECT_EQ(shared->colour(), kStart);
    EXPECT_NE(fast.ChangeColorMesh[0]->material(), fast.ChangeColorMesh[1]->material());
}

TEST_F(RopeMaterialTest, AfterTheCutTheColourFreezesAndTakesTheFinalColour0Point1SecondsLaterForGood) {
    RopeMaterial& rope = blinkingRope(0.25f);
    runFor(0.2);
    EXPECT_EQ(colourOf(rope), kRed);
    rope.once = true;  // as the cut does, between frames
    rope.Kesilebilir = false;
    // The next frame sees `once` and schedules the final colour 0.1 s (6 frames) later; the half
    // that runs out meanwhile starts no other.
    EXPECT_EQ(coloursOver(rope, 6), "rrrrrr");
    EXPECT_EQ(coloursOver(rope, 1), "g");
    EXPECT_EQ(coloursOver(rope, 120), std::string(120, 'g'));
    EXPECT_FALSE(rope.once2);
    EXPECT_FALSE(rope.Kesilebilir);
}

TEST_F(RopeMaterialTest, ARopeCutBeforeItsFirstFrameNeverBlinksAndTakesTheFinalColourAfter0Point1Seconds) {
    RopeMaterial& rope = blinkingRope(0.5f);
    rope.once = true;
    rope.Kesilebilir = false;  // its first frame makes it cuttable again; only `once` counts
    rope.once2 = false;        // and resets this
    const std::string seen = coloursOver(rope, 8);
    EXPECT_EQ(seen.substr(0, 6), std::string(6, '?')) << "the shared colour, untouched";
    EXPECT_EQ(seen.substr(6), "gg") << "0.1 s after the first frame";
    EXPECT_TRUE(rope.Kesilebilir);
}

TEST_F(RopeMaterialTest, ANonPositiveTimerTimeAlternatesOnceAFrame) {
    for (float timerTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(timerTime);
        RopeMaterial& rope = blinkingRope(timerTime);
        EXPECT_EQ(coloursOver(rope, 6), "rbrbrb");
        rope.object().destroy();
        frames(1);
    }
}

TEST_F(RopeMaterialTest, WithoutRenderersTheFlagsStillWork) {
    RopeMaterial& rope = blinkingRope(0.5f, 1.0f, 0);
    runFor(0.3);
    rope.once = true;
    runFor(0.3);
    EXPECT_FALSE(rope.once2);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace pawmend::testing
