// The voice pool on a fake device: its cap and who gives way, one-shots ending in game time,
// loops until stopped, the pause, and starting again after an unlock.
#include <gtest/gtest.h>

#include "platform/audio/VoicePool.h"
#include "support/FakeAudioDevice.h"

namespace {

using engine::VoicePool;
using engine::VoiceStart;
using pawmend::testing::FakeAudioDevice;

class VoicePoolTest : public ::testing::Test {
protected:
    VoicePoolTest() {
        shortClip = bank.add("short", 0.1, false, nullptr);
        longClip = bank.add("long", 1.0, false, nullptr);
        loopClip = bank.add("loop", 0.5, true, nullptr);
        pool.setDevice(&device);
    }

    VoiceStart sound(uint32_t handle, engine::ClipId clip, int priority = 0, bool loop = false, float pitch = 1.0f) {
        VoiceStart start;
        start.handle = handle;
        start.clip = clip;
        start.priority = priority;
        start.loop = loop;
        start.pitch = pitch;
        return start;
    }

    engine::SoundBank bank;
    engine::ClipId shortClip = 0, longClip = 0, loopClip = 0;
    FakeAudioDevice device;
    VoicePool pool{bank};
};

// With every voice busy, the oldest sound of the lowest priority gives way, and a newcomer ranking
// below everything sounding is the one dropped.
TEST_F(VoicePoolTest, TheOldestOfTheLowestPriorityGivesWayWhenTheVoicesRunOut) {
    const struct {
        const char* what;
        int newPriority;
        bool started;
        uint32_t cutOff;  // the handle that gave way (0: none)
    } cases[] = {
        {"a newcomer below every priority is dropped", 0, false, 0},
        {"one of the lowest priority takes the oldest of that priority", 1, true, 2},
        {"one of a higher priority also takes the oldest of the lowest", 9, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoicePool full(bank);
        FakeAudioDevice seen;
        full.setDevice(&seen);
        // Priorities 3, 1, 1, 3, ... in start order: handles 2 and 3 are the lowest, 2 the oldest.
        for (uint32_t h = 1; h <= VoicePool::kVoices; ++h)
            ASSERT_TRUE(full.start(sound(h, longClip, h == 2 || h == 3 ? 1 : 3)));
        const size_t startsBefore = seen.starts.size();
        EXPECT_EQ(full.start(sound(100, shortClip, c.newPriority)), c.started);
        EXPECT_EQ(full.soundingCount(), VoicePool::kVoices);
        EXPECT_EQ(full.sounding(100), c.started);
        if (c.cutOff) {
            EXPECT_FALSE(full.sounding(c.cutOff));
            EXPECT_TRUE(full.sounding(3)) << "the younger of the lowest priority stays";
            // It reused the voice it took: stopped there, then started there.
            ASSERT_EQ(seen.starts.size(), startsBefore + 1);
            EXPECT_EQ(seen.stops.back(), seen.starts.back());
            EXPECT_EQ(seen.voices[static_cast<size_t>(seen.starts.back())].clip, shortClip);
            EXPECT_EQ(full.cutOff(), 1);
        } else {
            EXPECT_EQ(seen.starts.size(), startsBefore) << "the device is not told of a dropped sound";
            EXPECT_EQ(full.dropped(), 1);
        }
    }
}

// A clip that does not loop is over once it has played through at its pitch, counted in game
// time; its voice is then free and silent.
TEST_F(VoicePoolTest, AOneShotEndsWhenItsClipHasPlayedThroughAtItsPitch) {
    ASSERT_TRUE(pool.start(sound(1, shortClip, 0, false, 2.0f)));  // 0.1 s at double speed: 0.05 s
    ASSERT_TRUE(pool.start(sound(2, longClip)));
    pool.advance(0.04);
    EXPECT_TRUE(pool.sounding(1));
    pool.advance(0.02);
    EXPECT_FALSE(pool.sounding(1));
    EXPECT_EQ(device.sounding(shortClip), 0) << "its voice was stopped on the device";
    EXPECT_TRUE(pool.sounding(2));
    pool.advance(0.95);
    EXPECT_FALSE(pool.sounding(2));
    EXPECT_EQ(pool.soundingCount(), 0);
}

// A loop sounds until it is stopped, however long; stopping one handle leaves the others.
TEST_F(VoicePoolTest, ALoopSoundsUntilItIsStopped) {
    ASSERT_TRUE(pool.start(sound(1, loopClip, 0, true)));
    ASSERT_TRUE(pool.start(sound(2, loopClip, 0, true)));
    for (int i = 0; i < 600; ++i) pool.advance(1.0 / 60.0);
    EXPECT_TRUE(pool.sounding(1));
    EXPECT_EQ(device.sounding(loopClip), 2);
    pool.stop(1);
    EXPECT_FALSE(pool.sounding(1));
    EXPECT_TRUE(pool.sounding(2));
    EXPECT_EQ(device.sounding(loopClip), 1);
    pool.stopAll();
    EXPECT_EQ(device.sounding(loopClip), 0);
}

// Paused, no voice's time moves and the device is paused; resumed, a one-shot plays out the rest
// of its clip.
TEST_F(VoicePoolTest, WhilePausedNothingMovesOn) {
    ASSERT_TRUE(pool.start(sound(1, shortClip)));
    pool.advance(0.06);
    pool.setPaused(true);
    EXPECT_TRUE(device.paused);
    for (int i = 0; i < 100; ++i) pool.advance(1.0 / 60.0);
    EXPECT_TRUE(pool.sounding(1));
    EXPECT_NEAR(pool.offsetOf(1), 0.06, 1e-9);
    pool.setPaused(false);
    EXPECT_FALSE(device.paused);
    pool.advance(0.03);
    EXPECT_TRUE(pool.sounding(1));
    pool.advance(0.02);
    EXPECT_FALSE(pool.sounding(1));
}

// After an unlock every sounding voice starts again where it has got to: a loop within its clip,
// a one-shot partway; what is over does not come back.
TEST_F(VoicePoolTest, AfterAnUnlockWhatStillSoundsStartsAgainFromWhereItIs) {
    ASSERT_TRUE(pool.start(sound(1, loopClip, 0, true, 1.5f)));
    ASSERT_TRUE(pool.start(sound(2, longClip)));
    ASSERT_TRUE(pool.start(sound(3, shortClip)));
    pool.advance(0.4);  // the loop is 0.6 s into its 0.5 s clip at 1.5x: 0.1 s into its second round
    device.starts.clear();
    pool.restartOnDevice();
    ASSERT_EQ(device.starts.size(), 2u);
    const FakeAudioDevice::Voice& loop = device.voices[static_cast<size_t>(device.starts[0])];
    const FakeAudioDevice::Voice& shot = device.voices[static_cast<size_t>(device.starts[1])];
    EXPECT_EQ(loop.clip, loopClip);
    EXPECT_NEAR(loop.offset, 0.1, 1e-9);
    EXPECT_TRUE(loop.loop);
    EXPECT_FLOAT_EQ(loop.pitch, 1.5f);
    EXPECT_EQ(shot.clip, longClip);
    EXPECT_NEAR(shot.offset, 0.4, 1e-9);
}

// A start with no clip the bank has, or without a handle, is dropped.
TEST_F(VoicePoolTest, AStartWithoutAClipOrHandleIsDropped) {
    EXPECT_FALSE(pool.start(sound(1, 99)));
    EXPECT_FALSE(pool.start(sound(0, shortClip)));
    EXPECT_EQ(pool.soundingCount(), 0);
    EXPECT_TRUE(device.starts.empty());
    EXPECT_EQ(pool.dropped(), 2);
}

}  // namespace
