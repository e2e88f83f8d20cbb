// The App's sound on a fake device: starts queued and played out at the end of the frame, game
// time (the time scale, a hidden game, delays), the switches and --mute, the phone's buzz, the
// lazily opened speakers and the browser's unlock.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/services/ServiceClients.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "support/FakeAudioDevice.h"
#include "support/TestApp.h"

namespace {

using engine::AudioSystem;
using engine::PlayOptions;
using pawmend::testing::FakeAudioDevice;

class AudioSystemTest : public pawmend::testing::TestApp {
protected:
    AudioSystemTest() : audio(app.module<AudioSystem>()) {
        blip = audio.sounds().add("blip", 0.1, false, nullptr);
        hum = audio.sounds().add("hum", 0.5, true, nullptr);
        auto fake = std::make_unique<FakeAudioDevice>();
        device = fake.get();
        audio.setDevice(std::move(fake));
    }

    PlayOptions looping() {
        PlayOptions options;
        options.loop = true;
        return options;
    }

    AudioSystem& audio;
    FakeAudioDevice* device = nullptr;
    engine::ClipId blip = 0, hum = 0;
};

// A start is a few stores on the main thread: the device hears of it at the end of the frame,
// after the frame's game code.
TEST_F(AudioSystemTest, StartsReachTheDeviceAtTheEndOfTheFrame) {
    EXPECT_EQ(device->clipsLoaded, 2);
    const uint32_t handle = audio.play("blip");
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(device->starts.empty());
    EXPECT_TRUE(audio.sounding(handle)) << "queued counts as sounding";
    frames(1);
    EXPECT_EQ(device->sounding(blip), 1);
    EXPECT_NEAR(device->secondsAdvanced, kFrame, 1e-12);
    frames(6);  // 0.1 s: over
    EXPECT_FALSE(audio.sounding(handle));
    EXPECT_EQ(device->sounding(blip), 0);
    EXPECT_EQ(audio.play("nothing by that name"), 0u);
}

// A stop in the same frame as its start, or before a delayed start is due, calls the start off.
TEST_F(AudioSystemTest, AStopBeforeTheStartCallsItOff) {
    audio.stop(audio.play("hum", looping()));
    PlayOptions later = looping();
    later.delay = 1.0;
    const uint32_t delayed = audio.play("hum", later);
    frames(30);
    audio.stop(delayed);
    EXPECT_FALSE(audio.sounding(delayed));
    frames(60);
    EXPECT_TRUE(device->starts.empty());
}

// A delayed start waits for that much game time.
TEST_F(AudioSystemTest, ADelayedStartWaitsForItsGameTime) {
    PlayOptions later;
    later.delay = 0.5;
    audio.play("blip", later);
    frames(29);
    EXPECT_TRUE(device->starts.empty());
    frames(1);
    EXPECT_EQ(device->sounding(blip), 1);
}

// With the time scale at 0, or the game hidden, the device is paused, no voice's time moves, and
// starts wait; the phone does not buzz while hidden.
TEST_F(AudioSystemTest, SoundStandsStillWithGameTime) {
    const struct {
        const char* what;
        void (*stopTime)(engine::App&);
        void (*startTime)(engine::App&);
    } cases[] = {
        {"time scale 0", [](engine::App& a) { a.time().setTimeScale(0.0); },
         [](engine::App& a) { a.time().setTimeScale(1.0); }},
        {"hidden", [](engine::App& a) { a.module<engine::ServiceClients>().gameShownChanged(false); },
         [](engine::App& a) { a.module<engine::ServiceClients>().gameShownChanged(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t playing = audio.play("blip");
        frames(3);
        c.stopTime(app);
        PlayOptions buzzing;
        buzzing.vibration = 30;
        const uint32_t waiting = audio.play("blip", buzzing);
        frames(120);
        EXPECT_TRUE(device->paused);
        // Started at the end of the first frame, it has sounded through two frames since.
        EXPECT_TRUE(audio.sounding(playing)) << "it waits, two frames into its clip";
        EXPECT_NEAR(audio.voices().offsetOf(playing), 2 * kFrame, 1e-9);
        EXPECT_EQ(device->sounding(blip), 1) << "the second start waits";
        EXPECT_TRUE(device->buzzes.empty());
        c.startTime(app);
        frames(1);
        EXPECT_FALSE(device->paused);
        EXPECT_EQ(device->sounding(blip), 2);
        EXPECT_EQ(device->buzzes.size(), 1u);
        frames(6);
        EXPECT_FALSE(audio.sounding(playing));
        EXPECT_FALSE(audio.sounding(waiting));
        device->buzzes.clear();
    }
}

// The switches live in the store under the sound's own keys; the sound switch and --mute silence
// through the master gain (the voices go on), the vibration switch stops the buzzes.
TEST_F(AudioSystemTest, TheSwitchesAndMuteSilenceTheGameAndTheBuzz) {
    auto store = std::make_unique<engine::MemoryStore>();
    engine::MemoryStore* kept = store.get();
    app.setStore(std::move(store));
    PlayOptions buzzing;
    buzzing.vibration = 40;
    audio.play("blip", buzzing);
    frames(1);
    EXPECT_FLOAT_EQ(device->masterGain, 1.0f);
    EXPECT_EQ(device->buzzes, std::vector<int>{40});
    EXPECT_EQ(audio.vibrations(), 1);

    audio.setSoundOn(false);
    audio.setVibrationOn(false);
    EXPECT_EQ(kept->getInt(AudioSystem::kSoundOffKey), 1);
    EXPECT_EQ(kept->getInt(AudioSystem::kVibrationOffKey), 1);
    const uint32_t quiet = audio.play("hum", looping());
    audio.vibrate(50);
    frames(1);
    EXPECT_FLOAT_EQ(device->masterGain, 0.0f);
    EXPECT_TRUE(audio.sounding(quiet)) << "silenced, not stopped";
    EXPECT_EQ(device->buzzes.size(), 1u);

    audio.setSoundOn(true);
    audio.setVibrationOn(true);
    EXPECT_FALSE(kept->has(AudioSystem::kSoundOffKey));
    frames(1);
    EXPECT_FLOAT_EQ(device->masterGain, 1.0f);
    audio.setMuted(true);
    frames(1);
    EXPECT_FLOAT_EQ(device->masterGain, 0.0f);
    EXPECT_FALSE(kept->has(AudioSystem::kSoundOffKey)) << "--mute is for the run, not kept";
}

// The speakers are opened at the first sound, not before, and only once; a machine without a
// sound device plays silently and says so in one info line.
TEST_F(AudioSystemTest, TheSpeakersOpenAtTheFirstSoundOrSaySoOnceWhenThereAreNone) {
    static int opened = 0;
    opened = 0;
    audio.finish();
    audio.playThroughSpeakers([](std::string* problem) -> std::unique_ptr<engine::AudioDevice> {
        ++opened;
        *problem = "none here";
        return nullptr;
    });
    frames(10);
    EXPECT_EQ(opened, 0);
    for (int i = 0; i < 5; ++i) {
        audio.play("blip");
        frames(1);
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "no sound device (none here): the game plays silently"), 1u);
    EXPECT_EQ(logs.count(engine::LogLevel::Error) + logs.count(engine::LogLevel::Warning), 0u);

    // Where there is one, the first sound plays on it.
    engine::App other;
    AudioSystem& sound = other.module<AudioSystem>();
    sound.sounds().add("blip", 0.1, false, nullptr);
    static FakeAudioDevice* made = nullptr;
    sound.playThroughSpeakers([](std::string*) -> std::unique_ptr<engine::AudioDevice> {
        auto fake = std::make_unique<FakeAudioDevice>();
        made = fake.get();
        return fake;
    });
    other.frame(kFrame);
    EXPECT_EQ(sound.device(), nullptr);
    sound.play("blip");
    other.frame(kFrame);
    ASSERT_NE(sound.device(), nullptr);
    EXPECT_EQ(made->starts.size(), 1u);
}

// Before the browser unlocks its audio the starts go nowhere; at the unlock whatever still sounds
// starts from where it has got to, and what is over stays over.
TEST_F(AudioSystemTest, AtTheUnlockWhatStillSoundsStartsWhereItHasGotTo) {
    const uint32_t loop = audio.play("hum", looping());
    audio.play("blip");
    frames(20);  // the blip is long over
    device->starts.clear();
    device->unlockNow = true;
    frames(1);  // by this frame's end the loop has sounded 20 frames: a third of a second
    ASSERT_EQ(device->starts.size(), 1u);
    const FakeAudioDevice::Voice& restarted = device->voices[static_cast<size_t>(device->starts[0])];
    EXPECT_EQ(restarted.clip, hum);
    EXPECT_NEAR(restarted.offset, 20 * kFrame, 1e-9);
    EXPECT_TRUE(audio.sounding(loop));
}

// A frame's queue holds kQueueLength starts; more are refused (and counted), not allocated for.
TEST_F(AudioSystemTest, AFullQueueRefusesMoreStarts) {
    for (int i = 0; i < AudioSystem::kQueueLength; ++i) ASSERT_NE(audio.play("blip"), 0u);
    EXPECT_EQ(audio.play("blip"), 0u);
    EXPECT_EQ(audio.queueOverflows(), 1);
    frames(1);
    EXPECT_NE(audio.play("blip"), 0u);
    EXPECT_EQ(audio.voices().soundingCount(), engine::VoicePool::kVoices);
}

// Variations come from the sound's own draws: the game's random draws (which dog, which animal)
// stay as they were.
TEST_F(AudioSystemTest, VaryingASoundLeavesTheGameDrawsAlone) {
    engine::Random untouched;
    untouched.setSeed(7);
    app.random().setSeed(7);
    float lowest = 2.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float factor = audio.vary(0.1f);
        lowest = std::min(lowest, factor);
        highest = std::max(highest, factor);
    }
    EXPECT_GE(lowest, 0.9f);
    EXPECT_LE(highest, 1.1f);
    EXPECT_LT(lowest, 0.95f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(app.random().next(), untouched.next());
}

}  // namespace
