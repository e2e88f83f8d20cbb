#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"

namespace engine {

class App;
class ClassDescriptor;
class SceneObject;
class Sequence;
class Transform;
struct Collision;
class Collider;

// The base of every behaviour attached to a scene object. The engine calls the virtual callbacks
// in the documented frame order; a component overrides only the ones it needs.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    App& app() const;
    const ClassDescriptor& classInfo() const { return *class_; }
    const std::string& className() const;
    LifeToken* lifeToken() const { return token_.get(); }

    // The component's own switch. It receives frame callbacks only while it is enabled and its
    // object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool activeAndEnabled() const;

    // Destroys this component at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // Calls the operation `name` (declared in the class's Describe) after `seconds` of game time.
    void callLater(std::string_view name, double seconds);
    void cancelCalls(std::string_view name);
    bool hasPendingCall(std::string_view name) const;

    // Runs a timed sequence owned by this component until its first wait.
    void startSequence(Sequence sequence);
    void stopSequences();

    // Shortcuts to the owning object.
    template <class T>
    T* getComponent() const;

protected:
    // When created (once, on the first activation of its object).
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    // Before its first frame: once, right before the first per-frame callback.
    virtual void onStart() {}
    // The callbacks made for every component every frame or fixed step, and collision stay (every
    // step for every touching pair). Their default bodies tell the engine that the class does not
    // use them, so it stops calling them; an override must therefore not call these base versions.
    virtual void onFrame();
    virtual void onAfterFrame();
    virtual void onPhysicsStep();
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onCollisionStay(const Collision& collision);
    virtual void onDestroyed() {}

private:
    friend class App;
    friend class SceneObject;
    friend class ComponentCallbacks;

    SceneObject* object_ = nullptr;
    const ClassDescriptor* class_ = nullptr;
    LifeTokenOwner token_;
    uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool created_ = false;       // onCreated has run
    bool enabledState_ = false;  // onEnabled has run without a matching onDisabled
    bool startQueued_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    uint8_t unusedCallbacks_ = 0;  // bits of the App's callback lists this class does not override
};

// Lets engine systems (physics, UI) deliver callbacks that are protected in Component.
class ComponentCallbacks {
public:
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void collisionStay(Component& c, const Collision& collision) { c.onCollisionStay(collision); }
    // False once the component's class has shown that it does not override onCollisionStay.
    static bool mayReceiveCollisionStay(const Component& c);
};

}  // namespace engine

// Component::getComponent<T> is defined in SceneObject.h.
