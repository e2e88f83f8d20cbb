#pragma once
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

// What a tween belongs to: it ends silently when its target is destroyed, and killing a target's
// tweens finds it by this. The identity is the life token, so a transform and its scene object are
// the same target; a component is a target of its own.
class TweenTarget {
public:
    TweenTarget(const Transform& transform) : token_(transform.lifeToken()) {}
    TweenTarget(const SceneObject& object) : token_(object.lifeToken()) {}
    TweenTarget(const Component& component) : token_(component.lifeToken()) {}

    LifeToken* token() const { return token_; }

private:
    LifeToken* token_;
};

}  // namespace engine
