/*
 * Passes changes of a node's active flag, components and parent on to the App, which activates or
 * deactivates whole subtrees and holds the list of roots. A node should be active in the hierarchy
 * when its own flag is on and its parent, if it has one, is active in the hierarchy. setActive and
 * a change of parent both apply that rule and ask the App to act. Until live_ is set they only
 * record the flag or parent, and components added meanwhile get no onCreated here.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/core/Component.h"

namespace engine {

SceneObject::SceneObject(App& app, std::string name) : app_(app), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// Defined here because the header only forward-declares App, while its addComponent<T> template
// needs the registry.
ClassRegistry& SceneObject::classRegistry() const { return app_.classes(); }

void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!live_) return;  // still being constructed: the construction settles it
    const SceneObject* parent = parentObject();
    // A root counts as having an active parent. Under an inactive parent, switching on only
    // records the flag.
    const bool parentActive = parent ? parent->activeInHierarchy_ : true;
    if (active && parentActive) {
        app_.activateSubtree(*this);
    } else if (!active && activeInHierarchy_) {
        app_.deactivateSubtree(*this);
    }
}

Component& SceneObject::addComponent(const ClassDescriptor& type, std::unique_ptr<Component> component,
                                     bool addNeeded) {
    // Runs before the push below, so needed components come earlier in the list than the one that
    // needs them.
    if (addNeeded && type.addNeeded) type.addNeeded(*this);
    // Taken before the move empties `component`; the object itself stays put when the vector
    // grows.
    Component& added = *component;
    added.object_ = this;
    added.class_ = &type;
    components_.push_back(std::move(component));
    app_.registerComponent(added);
    if (live_ && activeInHierarchy_) {
        added.created_ = true;
        added.onCreated();
        // Both flags are read after onCreated, which may have disabled the component or
        // deactivated the object.
        if (added.enabled_ && activeInHierarchy_) app_.componentBecameActive(added);
    }
    return added;
}

void SceneObject::addNeededComponents() {
    // By index: adding may grow the list (a needed component may need others, added after it).
    for (size_t i = 0; i < components_.size(); ++i) {
        const ClassDescriptor* type = components_[i]->class_;
        if (type && type->addNeeded) type->addNeeded(*this);
    }
}

void SceneObject::destroy() { app_.requestDestroy(*this); }

void SceneObject::keepAcrossSceneLoads() {
    if (transform_.parent()) {
        // Logged before the move, while path() still gives the old place.
        app_.log().warning("\"" + path() + "\" is kept across scene loads, so it moves to the scene root");
        transform_.setParent(nullptr, true);
    }
    keepAcrossLoads_ = true;
}

std::string SceneObject::path() const {
    std::string result = name_;
    // For Gun under Arm under Robot, the result grows from "Gun" to "Arm/Gun" to "Robot/Arm/Gun".
    for (const Transform* t = transform_.parent(); t; t = t->parent()) result = t->object().name() + "/" + result;
    return result;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (Transform* child : transform_.children()) {
        if (child->object().name() == name) return &child->object();
    }
    return nullptr;
}

SceneObject* SceneObject::parentObject() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

size_t SceneObject::rootIndex() const {
    const auto& roots = app_.rootObjects();
    return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

// Transform::setParent calls this once the new parent is linked, so parentObject() already gives
// the new one.
void SceneObject::onParentChanged() {
    // Keep the App's root list in step with the hierarchy.
    if (transform_.parent()) {
        app_.removeRoot(*this);
    } else {
        app_.addRoot(*this);
    }
    if (!live_) return;
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
    const SceneObject* parent = parentObject();
    const bool shouldBeActive = activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    if (shouldBeActive && !activeInHierarchy_) app_.activateSubtree(*this);
    if (!shouldBeActive && activeInHierarchy_) app_.deactivateSubtree(*this);
}

void SceneObject::collectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* child : transform_.children()) child->object().collectSubtree(out);
}

std::vector<SceneObject*> SceneObject::selfAndDescendants(bool includeInactive) const {
    std::vector<SceneObject*> found;
    // Goes through the transform because its owner reference is not const, whereas `this` is const
    // here.
    std::vector<SceneObject*> pending{&transform_.object()};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        found.push_back(object);
        const std::vector<Transform*>& children = object->transform_.children();
        // The stack gives back the last one pushed, so children A, B are pushed as B, A; A and
        // everything below it then come out before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            SceneObject& child = (*it)->object();
            if (includeInactive || child.activeSelf_) pending.push_back(&child);
        }
    }
    return found;
}

}  // namespace engine
