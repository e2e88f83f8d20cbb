// AudioSource in small scenes on a fake device: each trigger, the loop that ends with its stroke,
// variation, what a scene file may and may not say, and a button that plays a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/FakeAudioDevice.h"
#include "support/TestApp.h"

namespace {

using engine::AudioSource;
using engine::PointerAction;
using pawmend::testing::FakeAudioDevice;

// A component with numbers for a watch to follow.
class Gauge final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Gauge>& info) {
        info.field("flag", &Gauge::flag).field("count", &Gauge::count).field("name", &Gauge::name);
    }
    bool flag = true;
    int count = 0;
    std::string name;
};

class AudioSourceTest : public pawmend::testing::TestApp {
protected:
    AudioSourceTest() {
        app.classes().add<Gauge>("Gauge");
        engine::AudioSystem& audio = app.module<engine::AudioSystem>();
        blip = audio.sounds().add("blip", 0.05, false, nullptr);
        hum = audio.sounds().add("hum", 0.5, true, nullptr);
        auto fake = std::make_unique<FakeAudioDevice>();
        device = fake.get();
        audio.setDevice(std::move(fake));
    }

    // Loads a scene of `objects` (JSON text of the object list); false with the problem in `error`.
    bool load(const std::string& objects) {
        return app.scenes().loadTextNow(R"({"name": "sounds", "objects": [)" + objects + "]}", "sounds.json", &error);
    }
    engine::SceneObject& object(const char* path) { return *app.findObject(path); }
    int startsOf(engine::ClipId clip) const {
        return static_cast<int>(std::count_if(device->starts.begin(), device->starts.end(), [&](int voice) {
            return startedClips[static_cast<size_t>(voice)] == clip;
        }));
    }
    // Frames, noting which clip each start was (the fake's voices are reused).
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            const size_t before = device->starts.size();
            frames(1);
            for (size_t s = before; s < device->starts.size(); ++s) {
                const int voice = device->starts[s];
                startedClips[static_cast<size_t>(voice)] = device->voices[static_cast<size_t>(voice)].clip;
                started.push_back(device->voices[static_cast<size_t>(voice)]);
            }
        }
    }
    int total(engine::ClipId clip) const {
        return static_cast<int>(std::count_if(started.begin(), started.end(),
                                              [&](const FakeAudioDevice::Voice& v) { return v.clip == clip; }));
    }
    void press() { app.input().pushPointer(PointerAction::Down, {10, 10}); }
    void lift() { app.input().pushPointer(PointerAction::Up, {10, 10}); }
    // Moves the object a little every frame for `count` frames.
    void moveFor(engine::SceneObject& moved, int count) {
        for (int i = 0; i < count; ++i) {
            moved.transform().setLocalPosition(moved.transform().localPosition() + engine::vec3(0.01f, 0.0f, 0.0f));
            run(1);
        }
    }

    FakeAudioDevice* device = nullptr;
    engine::ClipId blip = 0, hum = 0;
    std::string error;
    std::vector<engine::ClipId> startedClips = std::vector<engine::ClipId>(16, engine::kNoClip);
    std::vector<FakeAudioDevice::Voice> started;
};

// On enable plays when the object becomes active; on hide only when its own switch goes off (not
// with a parent, not with the scene), with its buzz.
TEST_F(AudioSourceTest, OnEnableAndOnHide) {
    ASSERT_TRUE(load(R"(
        {"name": "Panel", "active": false,
         "components": [{"type": "AudioSource", "clip": "blip", "playOnEnable": true}]},
        {"name": "Target", "components": [{"type": "AudioSource", "clip": "blip", "playOnHide": true, "vibration": 30}]},
        {"name": "Parent", "children": [
          {"name": "Child", "components": [{"type": "AudioSource", "clip": "blip", "playOnHide": true}]}]})"))
        << error;
    run(2);
    EXPECT_EQ(total(blip), 0);
    object("Panel").setActive(true);
    run(1);
    EXPECT_EQ(total(blip), 1);
    object("Parent").setActive(false);
    run(1);
    EXPECT_EQ(total(blip), 1) << "hidden with its parent: no event of its own";
    object("Target").setActive(false);
    run(1);
    EXPECT_EQ(total(blip), 2);
    EXPECT_EQ(device->buzzes, std::vector<int>{30});
    object("Parent").setActive(true);
    ASSERT_TRUE(load(R"({"name": "Other"})")) << error;
    run(2);
    EXPECT_EQ(total(blip), 2) << "the scene going is no hide";
}

// A loop while the object moves: it starts with the movement and stops once it rests; a loop a
// stroke started stops when the finger lifts, even while the object coasts on, and comes back with
// the next press.
TEST_F(AudioSourceTest, AMovingObjectsLoopEndsWithRestOrWithItsStroke) {
    ASSERT_TRUE(load(R"({"name": "Machine", "components": [
        {"type": "AudioSource", "clip": "hum", "loop": true, "whileMoving": true}]})"))
        << error;
    engine::SceneObject& machine = object("Machine");
    run(5);
    EXPECT_EQ(device->sounding(hum), 0);
    moveFor(machine, 10);
    EXPECT_EQ(device->sounding(hum), 1);
    run(5);  // 5 frames still: within the rest time
    EXPECT_EQ(device->sounding(hum), 1);
    run(3);
    EXPECT_EQ(device->sounding(hum), 0);
    EXPECT_EQ(total(hum), 1);

    press();
    moveFor(machine, 10);
    EXPECT_EQ(device->sounding(hum), 1);
    lift();
    moveFor(machine, 10);  // it coasts on after the stroke
    EXPECT_EQ(device->sounding(hum), 0) << "the stroke's loop ended with the stroke";
    EXPECT_EQ(total(hum), 2);
    press();
    moveFor(machine, 3);
    EXPECT_EQ(device->sounding(hum), 1) << "a new press, a new loop";
    EXPECT_EQ(total(hum), 3);
    machine.setActive(false);
    run(1);
    EXPECT_EQ(device->sounding(hum), 0) << "and it stops with the source";
}

// A clip that does not loop plays as a movement starts and again every interval while it goes on;
// while pressed, in the same way; an interval alone repeats while enabled.
TEST_F(AudioSourceTest, RepeatsWhileMovingWhilePressedAndOnAnInterval) {
    ASSERT_TRUE(load(R"(
        {"name": "Sponge", "components": [{"type": "AudioSource", "clip": "blip", "whileMoving": true, "interval": 0.25}]},
        {"name": "Tap", "components": [{"type": "AudioSource", "clip": "blip", "whilePressed": true}]},
        {"name": "Shower", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "whilePressed": true}]},
        {"name": "Ticker", "active": false, "components": [{"type": "AudioSource", "clip": "blip", "interval": 0.5}]})"))
        << error;
    run(2);
    moveFor(object("Sponge"), 60);  // 1 s: at 0, 0.25, 0.5 and 0.75
    EXPECT_EQ(total(blip), 4);
    run(30);
    EXPECT_EQ(total(blip), 4) << "none while it rests";
    moveFor(object("Sponge"), 6);  // a new movement after a rest
    EXPECT_EQ(total(blip), 5);

    started.clear();
    press();
    run(30);
    EXPECT_EQ(total(blip), 1) << "once a press";
    EXPECT_EQ(device->sounding(hum), 1) << "the loop while pressed";
    lift();
    run(1);
    EXPECT_EQ(device->sounding(hum), 0);

    started.clear();
    object("Ticker").setActive(true);
    run(90);  // 1.5 s: at 0.5, 1.0 and 1.5
    EXPECT_EQ(total(blip), 3);
    object("Ticker").setActive(false);
    run(60);
    EXPECT_EQ(total(blip), 3);
}

// A watch plays when the field changes the way it asks: a flag falling, a count rising, any change.
TEST_F(AudioSourceTest, AWatchPlaysWhenItsFieldChangesTheWayItAsks) {
    ASSERT_TRUE(load(R"(
        {"name": "Rope", "components": [{"type": "Gauge"},
          {"type": "AudioSource", "clip": "blip", "watch": "Rope", "watchField": "flag", "watchChange": "Falls",
           "vibration": 25}]},
        {"name": "Path", "components": [{"type": "Gauge"},
          {"type": "AudioSource", "clip": "blip", "watch": "Path", "watchField": "count", "watchChange": "Rises"}]},
        {"name": "Body", "components": [{"type": "Rigidbody", "isKinematic": true},
          {"type": "AudioSource", "clip": "hum", "watch": {"path": "Body", "component": "Rigidbody"},
           "watchField": "isKinematic"}]})"))
        << error;
    run(3);
    EXPECT_TRUE(started.empty()) << "the first look is no change";
    auto* rope = object("Rope").getComponent<Gauge>();
    rope->flag = false;
    run(1);
    EXPECT_EQ(total(blip), 1);
    EXPECT_EQ(device->buzzes, std::vector<int>{25});
    rope->flag = true;  // rises: not asked for
    run(1);
    EXPECT_EQ(total(blip), 1);

    auto* path = object("Path").getComponent<Gauge>();
    path->count = 2;
    run(1);
    path->count = 1;
    run(1);
    EXPECT_EQ(total(blip), 2);

    object("Body").getComponent<engine::Rigidbody>()->setKinematic(false);
    run(1);
    EXPECT_EQ(total(hum), 1);
    EXPECT_FALSE(started.back().loop) << "a watch plays once, even a loop's clip";
}

// What a scene file cannot say: a watched field that is not there, or not a number, or with no
// component to watch; a clip the sounds do not have.
TEST_F(AudioSourceTest, TheLoadRefusesWhatCannotBeWatchedOrPlayed) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {R"({"type": "AudioSource", "clip": "blip", "watch": "Rope", "watchField": "flagg"})",
         R"(sounds.json: object "Rope", component "AudioSource", field "watchField": the Gauge has no field "flagg")"},
        {R"({"type": "AudioSource", "clip": "blip", "watch": "Rope", "watchField": "name"})",
         R"(field "watchField": field "name" of the Gauge is not a bool or a number)"},
        {R"({"type": "AudioSource", "clip": "blip", "watchField": "flag"})",
         R"(field "watchField": names a field but "watch" names no component)"},
        {R"({"type": "AudioSource", "clip": "blop"})", R"(field "clip": no sound is named "blop")"},
        {R"({"type": "AudioSource", "clip": "blip", "interval": 100})", R"(field "interval")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_FALSE(load(std::string(R"({"name": "Rope", "components": [{"type": "Gauge"}, )") + c.source + "]}"));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A button plays a clip once through PlayOnce, before the rest of its bindings.
TEST_F(AudioSourceTest, AButtonPlaysAClickOnce) {
    ASSERT_TRUE(load(R"(
        {"name": "Sounds", "components": [{"type": "AudioSource"}]},
        {"name": "Next", "components": [
          {"type": "Button", "target": {"path": "Sounds", "component": "AudioSource"}, "operation": "PlayOnce",
           "argument": "blip"}]})"))
        << error;
    object("Next").getComponent<engine::Button>()->click();
    run(1);
    EXPECT_EQ(total(blip), 1);
    object("Sounds").getComponent<AudioSource>()->PlayOnce("not a sound");
    run(1);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(logs.count(engine::LogLevel::Warning, "no sound is named \"not a sound\""), 1u);
}

// Repeats vary in pitch and volume within `variation`; without it they are all the same. A
// destroyed source's loop ends, its one-shots play out.
TEST_F(AudioSourceTest, RepeatsVaryAndADestroyedSourcesLoopEnds) {
    ASSERT_TRUE(load(R"(
        {"name": "Varied", "components": [{"type": "AudioSource", "clip": "blip", "pitch": 2, "volume": 0.5,
                                            "variation": 0.1}]},
        {"name": "Steady", "components": [{"type": "AudioSource", "clip": "blip", "variation": 0}]},
        {"name": "Loop", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "playOnEnable": true},
                                         {"type": "AudioSource", "clip": "blip"}]})"))
        << error;
    auto* varied = object("Varied").getComponent<AudioSource>();
    auto* steady = object("Steady").getComponent<AudioSource>();
    float lowest = 10.0f, highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        varied->Play();
        steady->Play();
        run(1);
        for (size_t k = started.size() - 2; k < started.size(); ++k) {
            const FakeAudioDevice::Voice& v = started[k];
            if (v.pitch == 1.0f && v.gain == 1.0f) continue;  // the steady one
            EXPECT_GE(v.pitch, 1.8f);
            EXPECT_LE(v.pitch, 2.2f);
            EXPECT_GE(v.gain, 0.45f);
            EXPECT_LE(v.gain, 0.55f);
            lowest = std::min(lowest, v.pitch);
            highest = std::max(highest, v.pitch);
        }
    }
    EXPECT_EQ(std::count_if(started.begin(), started.end(),
                            [](const FakeAudioDevice::Voice& v) { return v.pitch == 1.0f && v.gain == 1.0f; }),
              30);
    EXPECT_GT(highest - lowest, 0.2f) << "repeats differ";

    engine::SceneObject& loop = object("Loop");
    loop.getComponents<AudioSource>()[1]->Play();
    run(1);
    EXPECT_EQ(device->sounding(hum), 1);
    loop.destroy();
    run(1);
    EXPECT_EQ(device->sounding(hum), 0);
    EXPECT_GE(device->sounding(blip), 1) << "the one-shot plays out";
}

}  // namespace
