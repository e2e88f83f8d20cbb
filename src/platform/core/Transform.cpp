/*
 * Derives world placement on demand from local values and the parent chain, and keeps the links
 * between parent and children matched on both sides. Setters of world values convert them into the
 * parent's space and end in the local setters, which mark the subtree stale. Getters of world
 * values go through localToWorld(), which recomputes only when stale and brings the ancestors up
 * to date on the way. The caches are mutable, so a read through a const reference can write them.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

namespace {
// One counter serves all transforms, so no two markings get the same value. It starts handing out
// at 1, which leaves 0 for a transform that was never marked.
uint64_t nextRevision() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

LifeToken* Transform::lifeToken() const { return owner_.lifeToken(); }

vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }

void Transform::setLocalPosition(vec3 position) {
    localPosition_ = position;
    markWorldStale();
}

void Transform::setLocalRotation(quat rotation) {
    // Keeps the stored quaternion at unit length, so rounding from repeated turns does not build
    // up and leak into the matrix as scale.
    localRotation_ = glm::normalize(rotation);
    markWorldStale();
}

void Transform::setLocalScale(vec3 scale) {
    localScale_ = scale;
    markWorldStale();
}

void Transform::setLocalEulerAngles(vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

const mat4& Transform::localToWorld() const {
    if (worldStale_) {
        // Applied right to left: scale, rotation, translation. Unrotated at (5, 0, 0) with scale
        // 2, the local point (1, 0, 0) lands at (7, 0, 0).
        const mat4 local = glm::translate(mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(mat4(1.0f), localScale_);
        if (parent_) {
            localToWorld_ = parent_->localToWorld() * local;
            // Kept apart from the matrix, because a matrix with uneven scale in the chain can be
            // sheared and no longer yields a clean rotation.
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        worldStale_ = false;
    }
    return localToWorld_;
}

mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

vec3 Transform::position() const { return vec3(localToWorld()[3]); }

quat Transform::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    localToWorld();
    return worldRotation_;
}

vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }

// Measures the lengths of the matrix's axis columns, so the result is never negative: a local
// scale of -2 on a root reads as 2. Shear from rotated, unevenly scaled parents is not
// represented.
vec3 Transform::lossyScale() const {
    const mat4& m = localToWorld();
    return {glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))};
}

void Transform::setPosition(vec3 position) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

void Transform::setRotation(quat rotation) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::setEulerAngles(vec3 degrees) { setRotation(quatFromEuler(degrees)); }

vec3 Transform::right() const { return rotation() * kWorldRight; }
vec3 Transform::up() const { return rotation() * kWorldUp; }
vec3 Transform::forward() const { return rotation() * kWorldForward; }

void Transform::setRight(vec3 direction) {
    if (glm::length(direction) == 0.0f) return;
    setRotation(fromToRotation(kWorldRight, direction));
}

void Transform::setUp(vec3 direction) {
    if (glm::length(direction) == 0.0f) return;
    setRotation(fromToRotation(kWorldUp, direction));
}

void Transform::setForward(vec3 direction) {
    if (glm::length(direction) == 0.0f) return;
    setRotation(lookRotation(direction, kWorldUp));
}

void Transform::lookAt(vec3 worldPoint, vec3 worldUp) {
    const vec3 direction = worldPoint - position();
    // A point at the transform's own position gives no direction, so the rotation stays.
    if (glm::length(direction) == 0.0f) return;
    setRotation(lookRotation(direction, worldUp));
}

vec3 Transform::transformPoint(vec3 localPoint) const { return vec3(localToWorld() * vec4(localPoint, 1.0f)); }

vec3 Transform::inverseTransformPoint(vec3 worldPoint) const { return vec3(worldToLocal() * vec4(worldPoint, 1.0f)); }

// Only rotates: unlike transformPoint, it ignores position and scale, so the length is kept.
vec3 Transform::transformDirection(vec3 localDirection) const { return rotation() * localDirection; }

vec3 Transform::inverseTransformDirection(vec3 worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

bool Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        // Naming the current parent again moves this to the end: A among A, B, C goes to index 2,
        // giving B, C, A. The owner is not notified, and a root stays where it is.
        if (parent) setSiblingIndex(parent->childCount() - 1);
        return true;
    }
    // isChildOf also counts the transform itself, so this refuses both itself and its descendants.
    // A cycle would make walks up the parents, such as root(), run forever.
    if (parent && parent->isChildOf(*this)) return false;

    // Read before the links change, since stale world values would otherwise be computed from the
    // new parent.
    const vec3 worldPosition = position();
    const quat worldRotation = rotation();
    const vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (keepWorld) {
        if (parent_) {
            localPosition_ = parent_->inverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
            const vec3 parentScale = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3. Where the parent's scale is
            // 0 no local value could restore the world scale, so 0 replaces the division.
            localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                           parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                           parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f};
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Must precede onParentChanged, which can activate or deactivate the subtree; whatever runs
    // then should read the new placement.
    markWorldStale();
    owner_.onParentChanged();
    return true;
}

// Only unlinks. Marking the subtree stale and telling the owner are left to the caller, as
// setParent does.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on a child being listed in its parent's children_ for as long as parent_ points
    // there.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

size_t Transform::siblingIndex() const {
    if (!parent_) return owner_.rootIndex();
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after this one is taken out: moving A to 2 in A, B, C, D gives B, C,
// A, D. An index past the end means last, and roots are left alone.
void Transform::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::markWorldStale() {
    worldStale_ = true;
    revision_ = nextRevision();
    // Descends even when already stale, so that each descendant gets a new revision for each
    // change.
    for (Transform* child : children_) child->markWorldStale();
}

}  // namespace engine
