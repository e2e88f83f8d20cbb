// A clip keys local position, rotation and scale of named descendants; the playback speed scales
// game time, and a clip that does not loop stops on its last pose.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/ClipPlayer.h"
#include "support/TestApp.h"

namespace {

using engine::Clip;
using engine::ClipChannel;
using engine::ClipPlayer;
using engine::vec3;
using pawmend::testing::TestApp;

// A garment with one child, the sleeve, and two clips that move it. The clips share the same keys
// and differ in name and looping, so a difference in how they end comes from the looping flag.
class Garment : public TestApp {
protected:
    Garment() {
        engine::SceneObject& garment = app.createObject("Garment");
        engine::SceneObject& sleeveObject = app.createObject("Sleeve");
        sleeveObject.transform().setParent(&garment.transform());
        sleeve = &sleeveObject.transform();
        player = garment.addComponent<ClipPlayer>();
        auto fold = std::make_shared<Clip>();
        fold->name = "fold";
        // Each key is a time in seconds and a value. Position has a key at 1 s where it turns from
        // x to y, so a player that blended only the first and last keys would give wrong
        // positions.
        fold->tracks = {
            {"Sleeve", ClipChannel::Position, {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 4, 0}}}},
            {"Sleeve", ClipChannel::Rotation, {{0, {0, 0, 0}}, {2, {0, 90, 0}}}},
            {"Sleeve", ClipChannel::Scale, {{0, {1, 1, 1}}, {2, {0.5f, 0.5f, 0.5f}}}},
        };
        player->addClip(fold);
        // Copies the clip itself, not the pointer; otherwise renaming it and making it loop would
        // change fold too.
        auto wave = std::make_shared<Clip>(*fold);
        wave->name = "wave";
        wave->looping = true;
        player->addClip(wave);
    }
    ClipPlayer* player = nullptr;
    engine::Transform* sleeve = nullptr;
};

TEST_F(Garment, KeysAreInterpolatedOnGameTimeTimesTheSpeed) {
    struct Case {
        float speed;
        double seconds;
        vec3 position;
        float yaw;
        float scale;
        bool playing;
    };
    // For clip time 1.5, position is halfway between its keys at 1 s and 2 s, giving (2, 2, 0).
    // Rotation and scale are three quarters through their single span: 0.75 * 90 = 67.5 and 1 -
    // 0.75 * 0.5 = 0.625.
    const Case cases[] = {
        {1, 0.5, {1, 0, 0}, 22.5f, 0.875f, true},
        {1, 1.5, {2, 2, 0}, 67.5f, 0.625f, true},
        {3, 0.5, {2, 2, 0}, 67.5f, 0.625f, true},  // triple speed: 1.5 s of clip
        {3, 1.0, {2, 4, 0}, 90.0f, 0.5f, false},   // past the end: the last pose, stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.seconds << " s");
        // Play must start again from time 0 even while the clip is running: the first case leaves
        // it at 0.5 s, and the second expects exactly 1.5 s.
        ASSERT_TRUE(player->play("fold"));
        player->setSpeed(c.speed);
        runFor(c.seconds);
        EXPECT_NEAR(glm::distance(sleeve->localPosition(), c.position), 0.0f, 1e-4f);
        EXPECT_NEAR(engine::eulerFromQuat(sleeve->localRotation()).y, c.yaw, 1e-3f);
        EXPECT_NEAR(sleeve->localScale().x, c.scale, 1e-4f);
        EXPECT_EQ(player->isPlaying(), c.playing);
    }
}

TEST_F(Garment, ALoopingClipWrapsAround) {
    player->play("wave");
    runFor(2.5);
    EXPECT_TRUE(player->isPlaying());
    // The keys end at 2 s, so 2.5 s wraps to 0.5 s, where x is halfway from 0 to 2.
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    EXPECT_NEAR(sleeve->localPosition().x, 1.0f, 1e-4f);
}

TEST_F(Garment, AnUnknownClipIsAWarning) {
    EXPECT_FALSE(player->play("unfold"));
    EXPECT_EQ(logs.count(engine::LogLevel::Warning, "no clip \"unfold\""), 1u);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
