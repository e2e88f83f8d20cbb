/*
 * Checks the order in which an App runs callbacks within a frame, and what destruction,
 * deactivation and time scale do to references, lookups and delayed calls. Recorder, the hooked
 * modules and the recording renderer all append to the global gEvents, which tests compare whole
 * or search for single entries. Together the expected logs give one frame as input, module hook,
 * fixed steps, per-frame callbacks, due delayed calls, after-frame callbacks, destructions,
 * end-of-frame hook, render. Tests clear the log again after their setup where only the step under
 * examination should remain. Module lifetime is tested apart, with its own App and its own log.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "support/TestApp.h"

namespace {

using pawmend::testing::TestApp;

std::vector<std::string> gEvents;

class Recorder : public engine::Component {
public:
    // Registering Ping as an operation is what lets callLater find it by its name; a name that was
    // not registered ends in a logged error instead.
    static void Describe(engine::ClassInfo<Recorder>& info) {
        info.field("label", &Recorder::label).operation("Ping", &Recorder::Ping);
    }
    void Ping() { gEvents.push_back(label + ".ping"); }

    std::string label = "r";

protected:
    void onCreated() override { gEvents.push_back(label + ".created"); }
    void onEnabled() override { gEvents.push_back(label + ".enabled"); }
    void onDisabled() override { gEvents.push_back(label + ".disabled"); }
    void onStart() override { gEvents.push_back(label + ".start"); }
    void onFrame() override { gEvents.push_back(label + ".frame"); }
    void onAfterFrame() override { gEvents.push_back(label + ".after"); }
    void onPhysicsStep() override { gEvents.push_back(label + ".physics"); }
    void onDestroyed() override { gEvents.push_back(label + ".destroyed"); }
};

class FrameOrder : public TestApp {
protected:
    // The log is a global that outlives each fixture, so entries of an earlier test would
    // otherwise turn up in this one's comparisons.
    FrameOrder() { gEvents.clear(); }
    // The label is set only once addComponent has returned, so a test that compares the whole log
    // clears it after calling this.
    Recorder& make(const std::string& label, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = app.createObject(label, parent);
        app.beginConstruction();
        app.finishConstruction();
        auto* recorder = object.addComponent<Recorder>();
        recorder->label = label;
        return *recorder;
    }
};

TEST_F(FrameOrder, CallbacksRunInTheDocumentedOrder) {
    // Created and enabled are held back until finishConstruction, which leaves time to set the
    // label they log. Start is not among them: it waits for the first frame.
    app.beginConstruction();
    engine::SceneObject& object = app.createObject("a");
    auto* recorder = object.addComponent<Recorder>();
    recorder->label = "a";
    app.finishConstruction();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.created", "a.enabled"}));

    gEvents.clear();
    app.frame(1.0 / 60.0);  // two fixed steps of 1/120 s, but the component has not started yet
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.start", "a.frame", "a.after"}));

    gEvents.clear();
    // A delay of zero does not call Ping on the spot. It fires within the next frame, after the
    // per-frame callbacks and before the after-frame ones.
    recorder->callLater("Ping", 0.0);
    app.frame(1.0 / 60.0);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.physics", "a.physics", "a.frame", "a.ping", "a.after"}));

    gEvents.clear();
    // A destroyed object still gets its full last frame, fixed steps included; disabled and then
    // destroyed follow once the after-frame callbacks are done.
    object.destroy();
    app.frame(1.0 / 60.0);
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"a.physics", "a.physics", "a.frame", "a.after", "a.disabled", "a.destroyed"}));
}

TEST_F(FrameOrder, ConstructionRunsEachObjectsCallbacksBeforeTheNext) {
    app.beginConstruction();
    engine::SceneObject& first = app.createObject("first");
    first.addComponent<Recorder>()->label = "first";
    engine::SceneObject& hidden = app.createObject("hidden", &first);
    // Switched off before construction finishes, this object is passed over there and logs
    // nothing, although its parent is active.
    hidden.setActive(false);
    hidden.addComponent<Recorder>()->label = "hidden";
    engine::SceneObject& second = app.createObject("second");
    second.addComponent<Recorder>()->label = "second";
    app.finishConstruction();
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"first.created", "first.enabled", "second.created", "second.enabled"}));

    gEvents.clear();
    // The created callback skipped during construction is made up for at the first activation,
    // immediately and without a frame in between.
    hidden.setActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"hidden.created", "hidden.enabled"}));
    gEvents.clear();
    hidden.setActive(true);  // already active: nothing
    // Only the parent is switched off, yet its active child is disabled with it, parent first.
    first.setActive(false);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"first.disabled", "hidden.disabled"}));
}

TEST_F(FrameOrder, WeakReferencesReadNoneAfterTheEndOfTheFrame) {
    Recorder& recorder = make("gone");
    engine::Ref<Recorder> ref(&recorder);
    engine::Ref<engine::SceneObject> objectRef(&recorder.object());
    // The child is never destroyed directly; its transform's reference must empty because the
    // parent takes its descendants along.
    engine::SceneObject& child = app.createObject("child", &recorder.object());
    engine::Ref<engine::Transform> childTransform(&child.transform());

    recorder.object().destroy();
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    app.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(app.objectCount(), 0u);
}

TEST_F(FrameOrder, FindingSkipsInactiveObjectsButNotDisabledComponents) {
    Recorder& a = make("a");
    Recorder& b = make("b");
    a.object().setTag("blood");
    b.object().setTag("blood");
    EXPECT_EQ(app.findComponent<Recorder>(), &a);
    a.setEnabled(false);
    EXPECT_EQ(app.findComponent<Recorder>(), &a) << "the component's own flag does not matter";
    a.object().setActive(false);
    EXPECT_EQ(app.findComponent<Recorder>(), &b);
    // The tag lookups follow the same rule as the class lookup: the inactive object is skipped
    // although it still carries the tag.
    EXPECT_EQ(app.findObjectWithTag("blood"), &b.object());
    EXPECT_EQ(app.findObjectsWithTag("blood").size(), 1u);
}

TEST_F(FrameOrder, DelayedCallsByName) {
    Recorder& recorder = make("d");
    recorder.callLater("Ping", 0.5);
    recorder.callLater("NoSuchThing", 0.1);
    // At 0.45 s the call set for 0.5 s is not yet due, while the unknown name has produced its
    // single error. The further 0.1 s below brings the total to 0.55 s and fires Ping once.
    runFor(0.45);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "d.ping"), 0);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "NoSuchThing"), 1u);
    runFor(0.1);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "d.ping"), 1);

    // Time scale 0 freezes them; a call dies with its component.
    recorder.callLater("Ping", 0.1);
    // The delay counts scaled time, so a full second of frames at scale 0 uses up none of the 0.1
    // s.
    app.time().setTimeScale(0.0);
    runFor(1.0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "d.ping"), 1);
    app.time().setTimeScale(1.0);
    recorder.object().setActive(false);  // inactive still fires
    runFor(0.2);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "d.ping"), 2);
    recorder.callLater("Ping", 0.1);
    // Destroying the component drops its pending call, so the count stays at 2 even though the 0.5
    // s run is well past the 0.1 s delay.
    recorder.destroy();
    runFor(0.5);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "d.ping"), 2);
}

}  // namespace

namespace {

// Overrides a single callback, as FrameOnly does with a different one, so trimming the wrong list
// would stop one of the two counters.
class AfterFrameOnly : public engine::Component {
public:
    int afterFrames = 0;

protected:
    void onAfterFrame() override { ++afterFrames; }
};

class FrameOnly : public engine::Component {
public:
    int frameCount = 0;

protected:
    void onFrame() override { ++frameCount; }
};

TEST_F(FrameOrder, ComponentsKeepTheCallbacksTheirClassOverrides) {
    // The App stops calling the callbacks a class leaves alone; the ones it overrides must keep
    // coming, also after the lists have been trimmed and the component was switched off and on.
    engine::SceneObject& object = app.createObject("mixed");
    auto* after = object.addComponent<AfterFrameOnly>();
    auto* frame = object.addComponent<FrameOnly>();
    frames(3);
    after->setEnabled(false);
    frame->setEnabled(false);
    frames(2);
    after->setEnabled(true);
    frame->setEnabled(true);
    frames(3);
    // Three frames before the switch-off and three after it give 6; the two frames spent disabled
    // must add nothing.
    EXPECT_EQ(after->afterFrames, 6);
    EXPECT_EQ(frame->frameCount, 6);
}

TEST_F(FrameOrder, DestroyingManyRootsAtOnceLeavesNothingBehind) {
    std::vector<engine::Ref<FrameOnly>> refs;
    for (int i = 0; i < 500; ++i) {
        engine::SceneObject& root = app.createObject("root" + std::to_string(i));
        // Both root and child carry a component, so 1000 objects and 1000 components have to go in
        // one call.
        app.createObject("child", &root).addComponent<FrameOnly>();
        refs.emplace_back(root.addComponent<FrameOnly>());
    }
    frames(1);
    // The one survivor has no component added to it, hence one object, one root and zero
    // components afterwards.
    engine::SceneObject& kept = app.createObject("kept");
    kept.keepAcrossSceneLoads();
    app.destroySceneObjectsNow();
    EXPECT_EQ(app.objectCount(), 1u);
    EXPECT_EQ(app.componentCount(), 0u);
    EXPECT_EQ(app.rootObjects().size(), 1u);
    EXPECT_TRUE(std::none_of(refs.begin(), refs.end(), [](const auto& r) { return static_cast<bool>(r); }));
    frames(1);  // nothing dangling is visited
}

}  // namespace

namespace {

// Kept apart from gEvents because these entries come from module constructors and destructors, and
// this test does not use the fixture that clears the other log.
std::vector<std::string> gModuleEvents;

struct CounterModule : engine::AppModule {
    explicit CounterModule(engine::App&) { gModuleEvents.push_back("made counter"); }
    ~CounterModule() override { gModuleEvents.push_back("gone counter"); }
    int value = 0;
};

struct OtherModule : engine::AppModule {
    // Asking for the other module in the initializer makes it before this constructor's body runs,
    // so "made counter" is logged first. Destruction in reverse order then keeps the reference
    // valid for this module's whole life.
    explicit OtherModule(engine::App& app) : counter(app.module<CounterModule>()) {
        gModuleEvents.push_back("made other");
    }
    ~OtherModule() override { gModuleEvents.push_back("gone other"); }
    CounterModule& counter;
};

TEST(AppModules, MadeOnceOnFirstUseAndDestroyedInReverse) {
    gModuleEvents.clear();
    {
        // The App lives in an inner scope so that its modules are destroyed, and have logged it,
        // before the comparison below.
        engine::App app;
        // findModule only looks and returns null, whereas module makes what is absent.
        EXPECT_EQ(app.findModule<CounterModule>(), nullptr);
        app.module<OtherModule>().counter.value = 3;
        EXPECT_EQ(app.module<CounterModule>().value, 3);
        EXPECT_EQ(&app.module<OtherModule>().counter, app.findModule<CounterModule>());
    }
    EXPECT_EQ(gModuleEvents, (std::vector<std::string>{"made counter", "made other", "gone other", "gone counter"}));
}

}  // namespace

namespace {

// A module with a frame hook: it sees the frame's input already applied and runs before the fixed
// steps and the components' per-frame callbacks.
class HookedModule final : public engine::AppModule {
public:
    explicit HookedModule(engine::App& app) : app_(app) {}
    void onFrame() override {
        gEvents.push_back(std::string("hook") + (app_.input().keyWentDown(engine::Key::K) ? " sees K" : ""));
    }

private:
    engine::App& app_;
};

TEST_F(FrameOrder, ModuleHooksRunAfterTheInputAndBeforeEveryCallbackOfTheFrame) {
    make("a");
    app.frame(kFrame);  // the component starts
    // A module exists, and its hook runs, only from the first request on, so it is asked for here
    // before the frame that is compared.
    app.module<HookedModule>();
    gEvents.clear();
    // The key is pushed before the frame and must read as going down inside the hook, which shows
    // that input is applied first.
    app.input().pushKey(engine::Key::K, true);
    app.frame(kFrame);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"hook sees K", "a.physics", "a.physics", "a.frame", "a.after"}));
}

// A module's end-of-frame hook runs once the frame's game code, its destructions and its scene
// load are done, and before the render: where the sound plays out what the frame started.
class EndHookedModule final : public engine::AppModule {
public:
    explicit EndHookedModule(engine::App& app) : app_(app) {}
    // The object count is part of the entry, so the log itself proves whether the frame's
    // destructions were already carried out.
    void onFrameEnd() override { gEvents.push_back("end with " + std::to_string(app_.objectCount()) + " objects"); }

private:
    engine::App& app_;
};

class RecordingRenderer final : public engine::FrameRenderer {
public:
    void render(engine::App&) override { gEvents.push_back("render"); }
};

TEST_F(FrameOrder, TheEndOfFrameHookRunsAfterTheDestructionsAndBeforeTheRender) {
    Recorder& doomed = make("a");
    app.frame(kFrame);
    app.module<EndHookedModule>();
    RecordingRenderer renderer;
    app.setRenderer(&renderer);
    gEvents.clear();
    doomed.object().destroy();
    app.frame(kFrame);
    // The renderer is a local that dies before the fixture's App, so the App must let go of the
    // pointer first.
    app.setRenderer(nullptr);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.physics", "a.physics", "a.frame", "a.after", "a.disabled",
                                                 "a.destroyed", "end with 0 objects", "render"}));
}

}  // namespace
