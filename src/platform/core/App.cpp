/*
 * Owns the scene's objects, the modules and the services, and drives them all through one fixed
 * order of phases per frame. Objects made during a construction are held back without callbacks
 * until finishConstruction brings them to life together. Destruction has two halves: callbacks run
 * and life tokens are marked dead first, and sweepDestroyed later takes the dead out of the lists
 * of plain pointers before it frees their memory. Requests to destroy wait for the end of the
 * step, so a callback can ask for its own object's end.
 */
#include "platform/core/App.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsSchema.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/Sequence.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
// The App made last. Each one remembers the one before it and puts it back when it ends, so nested
// Apps must end in reverse order of their making.
App* gCurrent = nullptr;
}

App::App()
    : previous_(gCurrent),
      classes_(log_),
      time_(std::make_unique<Time>()),
      delayedCalls_(std::make_unique<DelayedCalls>()),
      sequences_(std::make_unique<SequenceScheduler>()),
      store_(std::make_unique<MemoryStore>()),
      settingsSchema_(std::make_unique<SettingsSchema>()),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<UiSystem>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)) {
    // Set only now, after the members are built: while their constructors run, current() still
    // gives the previous App, which is why some are handed *this.
    gCurrent = this;
}

App::~App() {
    destroyEverything();
    store_->commit();  // what the last frame and the objects' ends changed
    // Modules go after every object, the last made first (a module may use an earlier one).
    while (!modules_.empty()) modules_.pop_back();
    gCurrent = previous_;
}

// Needs a living App; where there may be none, currentOrNull is the one to ask.
App& App::current() { return *gCurrent; }
App* App::currentOrNull() { return gCurrent; }

void App::setStore(std::unique_ptr<KeyValueStore> store) {
    if (!store) return;
    // Changes still waiting go to the old store before it is let go; the new one does not receive
    // them.
    store_->commit();
    store_ = std::move(store);
}

const Settings& App::settings() {
    // Built from the schema on first use. setSettings replaces the whole object, so a reference
    // from an earlier call must not be kept across it.
    if (!settings_) settings_ = std::make_unique<Settings>(*settingsSchema_);
    return *settings_;
}

void App::setSettings(Settings settings) { settings_ = std::make_unique<Settings>(std::move(settings)); }

// ---- the frame ----

void App::frame(double seconds) {
    step(seconds);
    render();
}

void App::step(double seconds) {
    inFrame_ = true;
    time_->beginFrame(seconds);
    sequences_->setClock(time_->frameCount(), time_->time());

    // 1. Input from the front end, then the UI's pointer callbacks, then the modules' frame hooks
    // (by index: a hook may make another module).
    input_->beginFrame();
    ui_->dispatchPointerEvents();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->onFrame();

    // 2. Fixed steps for the scaled time that passed.
    for (int steps = 0; time_->takeFixedStep(steps); ++steps) {
        time_->inFixedStep_ = true;
        callEach(physicsStepReceivers_, kPhysicsStepCallback, [](Component& c) { c.onPhysicsStep(); });
        // The receivers go before the system's step, so what they set is in place when it runs,
        // and its contacts are delivered within the same fixed step.
        if (fixedStepSystem_) {
            fixedStepSystem_->step(time_->fixedStep());
            fixedStepSystem_->deliverContacts();
        }
        time_->inFixedStep_ = false;
    }

    // 3. "Before its first frame", then the per-frame callbacks in creation order.
    runStartCallbacks();
    // A component enabled by the hooks or fixed steps above has had onStart by now and gets
    // onFrame in this same frame; one first enabled from here on waits for the next frame.
    callEach(frameReceivers_, kFrameCallback, [](Component& c) { c.onFrame(); });

    // 4. Delayed calls that are due, then timed sequences that resume.
    delayedCalls_->fireDue(*this, time_->time());
    sequences_->resumeDue(time_->frameCount(), time_->time());

    // 5. Tweens.
    tweens_->advance(time_->deltaTime());

    // 6. After-frame callbacks.
    callEach(afterFrameReceivers_, kAfterFrameCallback, [](Component& c) { c.onAfterFrame(); });

    // 7. Destructions, then a requested scene load, then the store writes the frame's changes in
    // one commit (so keys set together are saved together).
    processDestructions();
    scenes_->performPendingLoad();
    store_->commit();
    inFrame_ = false;
    // The commit is already done, so a store change made in onFrameEnd waits for the next one.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->onFrameEnd();
}

// 8. Render.
void App::render() {
    if (renderer_) renderer_->render(*this);
}

// Calls one callback on every started, enabled component of a list that is not about to be
// destroyed. A bit in unusedCallbacks_ marks a callback the component has no use for, and once a
// pass meets it, the components with that bit leave the list and cost nothing in later frames.
template <class Call>
void App::callEach(std::vector<Component*>& receivers, uint8_t bit, Call call) {
    // Components added during the pass wait for the next one: they have not started anyway.
    const size_t count = receivers.size();
    bool someUnused = false;
    // Indexed, because a callback may register components and so move the vector's storage. The
    // second bound covers a list that got shorter meanwhile.
    for (size_t i = 0; i < count && i < receivers.size(); ++i) {
        Component& c = *receivers[i];
        if (!c.started_ || !c.enabledState_ || c.destroyPending_) continue;
        call(c);
        // The component is read again after its callback, so the callback must not free it;
        // requestDestroy puts that off.
        someUnused = someUnused || (c.unusedCallbacks_ & bit) != 0;
    }
    // Erasing waits until the loop is done, since doing it on the way would shift the entries and
    // skip some.
    if (someUnused) {
        std::erase_if(receivers, [bit](const Component* c) { return (c->unusedCallbacks_ & bit) != 0; });
    }
}

void App::runStartCallbacks() {
    // The size is read anew each time: a component that an onStart enables joins the end of the
    // list and is started in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // Cleared even when the component is passed over, so that one disabled before its start is
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledState_ || c->destroyPending_) continue;
        // Set before the call, so that a component switched off and on inside its own onStart is
        // not queued a second time.
        c->started_ = true;
        c->onStart();
    }
    pendingStarts_.clear();
}

// ---- objects ----

SceneObject& App::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    objects_.push_back(std::move(owned));
    if (parent) {
        object.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&object.transform_);
    } else {
        roots_.push_back(&object);
    }
    // Under construction the object stays inactive and not live until finishConstruction.
    // Otherwise it takes its parent's state at once; it has no components yet, so there is no
    // callback to run.
    if (constructing()) {
        constructed_.push_back(&object);
    } else {
        object.live_ = true;
        object.activeInHierarchy_ = object.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    }
    return object;
}

// Walks the path one name at a time: "level/door" finds the root "level", then its child "door". A
// slash at the end changes nothing, and an empty path finds nothing.
SceneObject* App::findObject(std::string_view path) const {
    SceneObject* current = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        SceneObject* next = nullptr;
        if (!current) {
            for (SceneObject* root : roots_) {
                // A destroyed root stays in the list until the sweep, so the dead are passed over
                // here.
                if (root->name() == name && root->lifeToken()->alive()) {
                    next = root;
                    break;
                }
            }
        } else {
            next = current->findChild(name);
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

// Only objects active in the hierarchy count, and the one made first wins.
SceneObject* App::findObjectWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object && object->activeInHierarchy_ && object->tag_ == tag) return object.get();
    }
    return nullptr;
}

std::vector<SceneObject*> App::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_) {
        if (object && object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object.get());
    }
    return found;
}

void App::addRoot(SceneObject& object) {
    // An object is listed at most once, because removeRoot takes out a single entry.
    if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
}

void App::removeRoot(SceneObject& object) {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (it != roots_.end()) roots_.erase(it);
}

// ---- components ----

void App::registerComponent(Component& component) {
    component.creationOrder_ = nextCreationOrder_++;
    components_.push_back(&component);
    // Each component starts out in all three lists, and callEach drops it from those it has no use
    // for. Adding at the end keeps the lists in creation order.
    physicsStepReceivers_.push_back(&component);
    frameReceivers_.push_back(&component);
    afterFrameReceivers_.push_back(&component);
}

// enabled_ is the component's own switch, while enabledState_ is what its callbacks have last been
// told. Both the switch and an active object are needed, and a repeated call does nothing.
void App::componentBecameActive(Component& component) {
    if (component.enabledState_ || !component.enabled_ || !component.object_->activeInHierarchy_) return;
    // Set before onEnabled, so that a call from inside the callback finds the work done.
    component.enabledState_ = true;
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
    component.onEnabled();
}

void App::componentBecameInactive(Component& component) {
    // onDisabled thus only follows an onEnabled. A start still queued stays in the list, and
    // runStartCallbacks passes over it.
    if (!component.enabledState_) return;
    component.enabledState_ = false;
    component.onDisabled();
}

void App::runCreationCallbacks(SceneObject& object) {
    // Indexed loop: a callback may add components to this very object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A callback may have deactivated the object. The components not reached keep created_
        // false and get onCreated when the object is next activated.
        if (!object.activeInHierarchy_) return;
        if (!c.created_) {
            c.created_ = true;
            c.onCreated();
        }
        if (object.activeInHierarchy_) componentBecameActive(c);
    }
}

void App::activateSubtree(SceneObject& object) {
    const SceneObject* parent = object.parentObject();
    if (!object.activeSelf_ || object.activeInHierarchy_ || !object.live_) return;
    // Under an inactive parent the object keeps its own switch on and is activated along with the
    // parent.
    if (parent && !parent->activeInHierarchy_) return;
    // Set before the callbacks: componentBecameActive tests it, and a nested call for this object
    // returns at once.
    object.activeInHierarchy_ = true;
    runCreationCallbacks(object);
    const std::vector<Transform*> children = object.transform_.children();  // callbacks may re-parent
    for (Transform* child : children) {
        if (child->parent() == &object.transform_ && object.activeInHierarchy_) activateSubtree(child->object());
    }
}

void App::deactivateSubtree(SceneObject& object) {
    if (!object.activeInHierarchy_) return;
    // Cleared first, so that a component switched on by one of the callbacks below is refused by
    // componentBecameActive.
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        sequences_->stopAll(c);
        componentBecameInactive(c);
    }
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children) {
        if (child->parent() == &object.transform_) deactivateSubtree(child->object());
    }
}

// ---- construction ----

void App::beginConstruction() { ++constructionDepth_; }

void App::finishConstruction() {
    // Constructions nest, and only the outermost finish goes on: at depth 2 the first call just
    // lowers it to 1. A call at depth 0 is ignored, as happens after abandonConstruction.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    std::vector<SceneObject*> made;
    // The list is emptied before any callback runs, since a callback may begin a construction of
    // its own.
    made.swap(constructed_);
    std::vector<Ref<SceneObject>> refs(made.begin(), made.end());
    // All become live before the first callback, because activateSubtree refuses objects that are
    // not, and a callback may activate any of them.
    for (SceneObject* object : made) object->live_ = true;
    for (const Ref<SceneObject>& ref : refs) {
        SceneObject* object = ref.get();
        if (!object || object->activeInHierarchy_) continue;  // gone, or activated by a callback already
        const SceneObject* parent = object->parentObject();
        if (!object->activeSelf_ || (parent && !parent->activeInHierarchy_)) continue;
        object->activeInHierarchy_ = true;
        runCreationCallbacks(*object);
    }
}

void App::abandonConstruction() {
    // All nested levels are given up at once; finish calls still to come then find depth 0 and do
    // nothing.
    if (constructionDepth_ == 0) return;
    constructionDepth_ = 0;
    std::vector<SceneObject*> made;
    made.swap(constructed_);
    // No callback has run for these: they just go. Children were made after their parents, so
    // undoing in reverse detaches each from a parent that is still whole.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        SceneObject& object = **it;
        for (auto& c : object.components_) {
            c->destroyPending_ = true;
            c->token_.markDead();
        }
        object.token_.markDead();
        if (object.transform_.parent_) object.transform_.detachFromParent();
    }
    sweepNeeded_ = true;
    sweepDestroyed();
}

// ---- destruction ----

void App::requestDestroy(SceneObject& object) {
    // The flag keeps an object from being queued twice. The queue holds a Ref, which gives null if
    // the object is gone before its turn.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyRequests_.emplace_back(&object);
}

void App::requestDestroy(Component& component) {
    if (component.destroyPending_) return;
    // From here on callEach and runStartCallbacks pass over the component, while onDisabled and
    // onDestroyed wait for processDestructions.
    component.destroyPending_ = true;
    componentDestroyRequests_.emplace_back(&component);
}

void App::processDestructions() {
    // Callbacks may ask for more destructions, so this goes on until both queues stay empty. Each
    // is swapped out first, so that new requests do not grow the list being walked.
    while (!destroyRequests_.empty() || !componentDestroyRequests_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyRequests_);
        // Components go before objects: one that is also part of a doomed object has left it by
        // then and gets onDestroyed only once.
        for (const Ref<Component>& ref : components) {
            if (Component* c = ref.get()) destroyComponentNow(*c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyRequests_);
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* object = ref.get()) destroyNow(*object);
        }
    }
    sweepDestroyed();
}

void App::destroyComponentNow(Component& component) {
    SceneObject& object = *component.object_;
    sequences_->stopAll(component);
    componentBecameInactive(component);
    if (component.created_) component.onDestroyed();
    // Marked dead only after the callbacks, so that a Ref to the component still works inside
    // them.
    component.token_.markDead();
    component.destroyPending_ = true;
    auto& owned = object.components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) {
        // Kept rather than freed, because the receiver lists point at it until the sweep.
        destroyedComponents_.push_back(std::move(*it));
        owned.erase(it);
    }
    sweepNeeded_ = true;
}

void App::destroyNow(SceneObject& root) {
    // Callbacks first, while everything is still whole: "when disabled", then "destroyed".
    if (root.activeInHierarchy_) deactivateSubtree(root);
    std::vector<SceneObject*> subtree;
    root.collectSubtree(subtree);
    for (SceneObject* object : subtree) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            // deactivateSubtree stops sequences only on active objects, and its callbacks may have
            // started new ones. A component that never had onCreated gets no onDestroyed either.
            sequences_->stopAll(c);
            if (c.created_) c.onDestroyed();
        }
    }
    // A destroyed callback may have re-parented something out of (or into) the subtree.
    subtree.clear();
    root.collectSubtree(subtree);
    for (SceneObject* object : subtree) {
        object->token_.markDead();
        for (auto& c : object->components_) {
            c->token_.markDead();
            c->destroyPending_ = true;
        }
    }
    // A root stays in the root list (dead) until the sweep; a child leaves its parent now.
    if (root.transform_.parent_) root.transform_.detachFromParent();
    sweepNeeded_ = true;
}

void App::sweepDestroyed() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    // Death is read from the component's own token, so its memory must outlast the filtering of
    // every list below.
    const auto deadComponent = [](const Component* c) { return !c->token_.get()->alive(); };
    componentsByClass_.sweep(components_, deadComponent);
    std::erase_if(physicsStepReceivers_, deadComponent);
    std::erase_if(frameReceivers_, deadComponent);
    std::erase_if(afterFrameReceivers_, deadComponent);
    std::erase_if(pendingStarts_, deadComponent);
    std::erase_if(roots_, [](const SceneObject* o) { return !o->lifeToken()->alive(); });
    // Now nothing points at them any more: free the memory.
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->lifeToken()->alive(); });
    destroyedComponents_.clear();
}

void App::destroySceneObjectsNow() {
    std::vector<Ref<SceneObject>> doomed;
    for (SceneObject* root : roots_) {
        // Roots of a construction still open are not live yet and stay, as do those kept across
        // loads. The doomed are gathered first because the callbacks may change roots_.
        if (!root->keepAcrossLoads_ && root->live_ && root->lifeToken()->alive()) doomed.emplace_back(root);
    }
    for (const Ref<SceneObject>& ref : doomed) {
        // Checked again: a callback of an earlier root may have moved this one.
        SceneObject* root = ref.get();
        if (root && !root->transform_.parent_) destroyNow(*root);
    }
    sweepDestroyed();
}

void App::destroyEverything() {
    // Objects still under construction go first and without callbacks, as they never came to life.
    abandonConstruction();
    // Destroyed callbacks may make new objects; a few rounds settle it.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        std::vector<Ref<SceneObject>> doomed(roots_.begin(), roots_.end());
        for (const Ref<SceneObject>& ref : doomed) {
            SceneObject* root = ref.get();
            if (root && !root->transform_.parent_) destroyNow(*root);
        }
        sweepDestroyed();
    }
    // No further step will serve these lists, so what is left in them is dropped without
    // callbacks.
    pendingStarts_.clear();
    destroyRequests_.clear();
    componentDestroyRequests_.clear();
}

}  // namespace engine
