#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class App;
class Component;
class ClassDescriptor;

inline constexpr std::string_view kUntagged = "Untagged";

// A node of the scene: name, tag, layer, active flag, a transform and an ordered list of
// components. Objects are made and destroyed through the App, which owns them.
class SceneObject {
public:
    SceneObject(App& app, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    App& app() const { return app_; }
    LifeToken* lifeToken() const { return token_.get(); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31; other values are clamped

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs "when enabled" on this object's components and on the descendants that
    // become active in the hierarchy; deactivating runs "when disabled". No change, no callbacks.
    void setActive(bool active);

    // Components, in the order they were added.
    template <class T>
    T* addComponent();
    // Adds a component made from `type` (scene loading, templates). First, unless told not to, the
    // components its class needs that the object lacks (ClassInfo::needs); a scene builder that
    // adds an object's listed components first asks for them afterwards with `addNeededComponents`.
    Component& addComponent(const ClassDescriptor& type, std::unique_ptr<Component> component, bool addNeeded = true);
    // The components that this object's components need and it lacks.
    void addNeededComponents();
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Walks of this object and its descendants, depth-first in hierarchy order (an object before its
    // children, children in order). This object always counts; unless `includeInactive`, a
    // descendant whose own active flag is off is skipped with everything below it. Activity is
    // judged by those flags within the subtree, not by "active in the hierarchy", so a walk made in
    // "when created" while a scene is still being set up sees the descendants that are about to be
    // active, though their own callbacks have not run yet.
    std::vector<SceneObject*> selfAndDescendants(bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys this object, its components and its descendants at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // Keeps this object (and its subtree) when another scene is loaded. Only root objects can be
    // kept; a child is moved to the root first.
    void keepAcrossSceneLoads();
    bool keptAcrossSceneLoads() const { return keepAcrossLoads_; }

    // "Root/Child/Grandchild" from the scene root.
    std::string path() const;
    SceneObject* findChild(std::string_view name) const;  // a direct child by name
    SceneObject* parentObject() const;

private:
    friend class App;
    friend class Transform;
    void onParentChanged();
    ClassRegistry& classRegistry() const;
    size_t rootIndex() const;
    void refreshActiveInHierarchy();
    void collectSubtree(std::vector<SceneObject*>& out);

    App& app_;
    LifeTokenOwner token_;
    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the App once the object is live
    bool live_ = false;               // false while a scene is still being constructed
    bool destroyPending_ = false;
    bool keepAcrossLoads_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {

template <class T>
T* SceneObject::addComponent() {
    const ClassDescriptor& type = classRegistry().template get<T>();
    return static_cast<T*>(&addComponent(type, type.create()));
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    for (SceneObject* object : selfAndDescendants(includeInactive)) {
        if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    for (SceneObject* object : selfAndDescendants(includeInactive)) {
        for (T* component : object->getComponents<T>()) found.push_back(component);
    }
    return found;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->object().getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
