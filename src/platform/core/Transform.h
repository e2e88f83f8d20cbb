#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class SceneObject;
class LifeToken;

// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// ordered list of its children. World values are derived and cached; changing a transform marks
// its whole subtree stale and bumps each one's revision, which systems such as physics compare to
// learn that game code has moved something.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    LifeToken* lifeToken() const;

    // Local placement.
    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    vec3 localEulerAngles() const;
    void setLocalPosition(vec3 position);
    void setLocalRotation(quat rotation);
    void setLocalScale(vec3 scale);
    void setLocalEulerAngles(vec3 degrees);

    // World placement.
    vec3 position() const;
    quat rotation() const;
    vec3 eulerAngles() const;
    vec3 lossyScale() const;
    void setPosition(vec3 position);
    void setRotation(quat rotation);
    void setEulerAngles(vec3 degrees);
    const mat4& localToWorld() const;
    mat4 worldToLocal() const;

    // Axes in world space. Setting one turns the transform (see the engine docs); a zero vector
    // leaves the rotation as it is.
    vec3 right() const;
    vec3 up() const;
    vec3 forward() const;
    void setRight(vec3 direction);
    void setUp(vec3 direction);
    void setForward(vec3 direction);
    void lookAt(vec3 worldPoint, vec3 worldUp = kWorldUp);

    vec3 transformPoint(vec3 localPoint) const;
    vec3 inverseTransformPoint(vec3 worldPoint) const;
    vec3 transformDirection(vec3 localDirection) const;
    vec3 inverseTransformDirection(vec3 worldDirection) const;
    void translate(vec3 worldOffset) { setPosition(position() + worldOffset); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    // Re-parents under `parent` (nullptr: the scene root), appended as the last child. With
    // keepWorld the world placement stays as it was; otherwise the local values are kept.
    // Refuses (and returns false) to make a transform its own ancestor.
    bool setParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    bool isChildOf(const Transform& ancestor) const;  // true for itself, too

    // Increases whenever the world placement changes (also through a parent).
    uint64_t revision() const { return revision_; }

private:
    friend class SceneObject;
    friend class App;
    void markWorldStale();
    void detachFromParent();

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 localScale_{1.0f};
    mutable mat4 localToWorld_{1.0f};
    mutable quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldStale_ = true;
    uint64_t revision_ = 0;
};

}  // namespace engine
