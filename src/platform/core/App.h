#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/ComponentsByClass.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"

namespace engine {

// The systems are declared only: a file that uses one includes its header, so a change to one
// system rebuilds what uses it, not everything that knows the App.
class DelayedCalls;
class Input;
class KeyValueStore;
class SceneManager;
class SequenceScheduler;
class Settings;
class SettingsSchema;
class Time;
class TweenSystem;
class UiSystem;

// A system stepped at the fixed step (physics). The App calls `step` once per fixed step after
// the physics-step callbacks, then `deliverContacts` for trigger and collision callbacks.
class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    virtual void step(double seconds) = 0;
    virtual void deliverContacts() = 0;
};

// An engine module that lives as long as its App and is made on first use through
// `App::module<T>()` (the physics world, the render assets, ...). T is built from `App&`.
// A module may also run once per frame (`onFrame`), at frame step 1, after the input and the UI's
// pointer callbacks and before the fixed steps, in the order the modules were made: the point
// where service clients hand what happened on their threads to the game. It may also run at the
// end of every frame (`onFrameEnd`), after step 7 and before the render, once the frame's game
// code has run: where the sound plays out what the frame started.
class AppModule {
public:
    virtual ~AppModule() = default;
    virtual void onFrame() {}
    virtual void onFrameEnd() {}
};

// Draws a frame (step 8). Headless runs have none.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void render(App& app) = 0;
};

// One running game: its objects and components, time, delayed calls, timed sequences, tweens,
// input, UI, scenes, log and store. The front end creates one (which makes it current), registers
// the engine modules' classes (registerPlatformModules) and the game's, and calls `frame(seconds)`
// once per frame (or `step` for each of a drawn frame's steps, then `render`). Process-wide state is two things: the
// pointer to the current App, which static game code (scene singletons, saved progress) uses, and the counter that
// numbers transform revisions (Transform.cpp), shared by every App so that no revision number is ever reused.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The App static game code talks to. Constructing an App makes it current; destroying it
    // restores the one that was current before.
    static App& current();
    // The per-frame callback lists, as bits (see Component::onFrame).
    static constexpr uint8_t kPhysicsStepCallback = 1;
    static constexpr uint8_t kFrameCallback = 2;
    static constexpr uint8_t kAfterFrameCallback = 4;
    // Not a list of the App's: the physics world skips contacts that no component on either
    // object receives.
    static constexpr uint8_t kCollisionStayCallback = 8;

    static App* currentOrNull();

    // Runs one frame of `seconds` real (or simulated) time, in the documented frame order: `step`,
    // then `render`.
    void frame(double seconds);
    // Frame steps 1 to 7: the game advances by `seconds`. A front end that draws after several
    // steps (a window, a browser page) runs them with this, then renders once.
    void step(double seconds);
    // Frame step 8: draws what the last step left (nothing without a renderer).
    void render();

    // ---- systems ----
    ClassRegistry& classes() { return classes_; }
    Log& log() { return log_; }
    Time& time() { return *time_; }
    Screen& screen() { return screen_; }
    Random& random() { return random_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    TweenSystem& tweens() { return *tweens_; }
    SceneManager& scenes() { return *scenes_; }
    const SceneManager& scenes() const { return *scenes_; }
    DelayedCalls& delayedCalls() { return *delayedCalls_; }
    SequenceScheduler& sequences() { return *sequences_; }
    KeyValueStore& store() { return *store_; }
    void setStore(std::unique_ptr<KeyValueStore> store);
    // The keys a settings file may hold (declared by whoever reads them, before the file is read)
    // and the values read; every key is at its default until the front end sets what it read.
    SettingsSchema& settingsSchema() { return *settingsSchema_; }
    const Settings& settings();
    void setSettings(Settings settings);
    void setFixedStepSystem(FixedStepSystem* system) { fixedStepSystem_ = system; }
    FixedStepSystem* fixedStepSystem() const { return fixedStepSystem_; }
    FrameRenderer* renderer() const { return renderer_; }
    // The App's one instance of module T, made on first use.
    template <class T>
    T& module();
    template <class T>
    T* findModule() const;
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

    // ---- objects ----
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<SceneObject*>& rootObjects() const { return roots_; }
    // "Root/Child" from the scene root; nullptr when no object has that path.
    SceneObject* findObject(std::string_view path) const;
    // The first object active in the hierarchy with `tag`, in creation order.
    SceneObject* findObjectWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    // The first component of class T (or derived) on an object active in the hierarchy, in
    // creation order; the component's own enabled flag does not matter.
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;
    size_t objectCount() const { return objects_.size(); }
    size_t componentCount() const { return components_.size(); }

    // Objects created while a construction is open run no callbacks until it is finished; then
    // every one of them that is active in the hierarchy runs "when created" and "when enabled",
    // object by object in creation order. Abandoning discards them without any callback. Scene
    // loading and template copies use this so that all fields are set before the first callback.
    void beginConstruction();
    void finishConstruction();
    void abandonConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Destroys the objects (and the components of objects) marked for destruction, and every
    // object of the current scene when a scene load is due. Called by `frame`; tests may call it.
    void processDestructions();
    // Destroys, right now, every root object not kept across scene loads and not under
    // construction (a scene load does this once the new scene's objects are built).
    void destroySceneObjectsNow();
    // Destroys every object now, kept ones too.
    void destroyEverything();

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    void registerComponent(Component& component);
    void componentBecameActive(Component& component);
    void componentBecameInactive(Component& component);
    void activateSubtree(SceneObject& object);
    void deactivateSubtree(SceneObject& object);
    void runStartCallbacks();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void removeRoot(SceneObject& object);
    void addRoot(SceneObject& object);
    void sweepDestroyed();
    template <class Call>
    void callEach(std::vector<Component*>& receivers, uint8_t bit, Call call);
    void requestDestroy(SceneObject& object);
    void requestDestroy(Component& component);
    void runCreationCallbacks(SceneObject& object);

    App* previous_ = nullptr;
    // Declared first so modules outlive every other member (they are destroyed last).
    std::vector<std::pair<std::type_index, std::unique_ptr<AppModule>>> modules_;
    Log log_;  // before the class registry, which reports refused registrations on it
    ClassRegistry classes_;
    std::unique_ptr<Time> time_;
    Screen screen_;
    Random random_;
    std::unique_ptr<DelayedCalls> delayedCalls_;
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<SettingsSchema> settingsSchema_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    FixedStepSystem* fixedStepSystem_ = nullptr;
    FrameRenderer* renderer_ = nullptr;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // every live object, owned
    std::vector<SceneObject*> roots_;                    // root objects in scene order
    std::vector<Component*> components_;                 // creation order
    mutable ComponentsByClass componentsByClass_;        // components_ grouped by queried class
    // The components that take each per-frame callback, in creation order. Every component
    // starts in all three; one whose class turns out not to override a callback leaves its list.
    std::vector<Component*> physicsStepReceivers_;
    std::vector<Component*> frameReceivers_;
    std::vector<Component*> afterFrameReceivers_;
    std::vector<Component*> pendingStarts_;
    // Destroyed objects and components keep their memory (with dead life tokens) until the next
    // sweep, so the lists above can be cleaned in one pass however many things went at once.
    std::vector<std::unique_ptr<Component>> destroyedComponents_;
    bool sweepNeeded_ = false;
    std::vector<SceneObject*> constructed_;  // made during the open construction
    std::vector<Ref<SceneObject>> destroyRequests_;
    std::vector<Ref<Component>> componentDestroyRequests_;
    uint64_t nextCreationOrder_ = 0;
    int constructionDepth_ = 0;
    bool inFrame_ = false;
};

// ---- templates ----

template <class T>
T& App::module() {
    static_assert(std::is_base_of_v<AppModule, T>);
    if (T* existing = findModule<T>()) return *existing;
    auto made = std::make_unique<T>(*this);
    T& result = *made;
    modules_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return result;
}

template <class T>
T* App::findModule() const {
    for (const auto& [type, instance] : modules_) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(instance.get());
    }
    return nullptr;
}

template <class T>
T* App::findComponent() const {
    for (const ComponentsByClass::Member& m : componentsByClass_.of<T>(components_)) {
        const Component* c = m.component;
        if (!c->token_.get()->alive() || !c->object_->activeInHierarchy()) continue;
        return static_cast<T*>(m.typed);
    }
    return nullptr;
}

template <class T>
std::vector<T*> App::findComponents() const {
    std::vector<T*> found;
    for (const ComponentsByClass::Member& m : componentsByClass_.of<T>(components_)) {
        const Component* c = m.component;
        if (!c->token_.get()->alive() || !c->object_->activeInHierarchy()) continue;
        found.push_back(static_cast<T*>(m.typed));
    }
    return found;
}

}  // namespace engine
