/*
 * Forwards a component's requests (destruction, delayed calls, timed sequences, switching on or
 * off) to the App reached through its object. object_ starts null, so it must be set before these
 * calls. The default per-frame callbacks just set a bit each, marking that no override replaced
 * them.
 */
#include "platform/core/Component.h"

#include "platform/core/App.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/Sequence.h"
#include "platform/time/Time.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
App& Component::app() const { return object_->app(); }
const std::string& Component::className() const { return class_->name; }

void Component::onFrame() { unusedCallbacks_ |= App::kFrameCallback; }
void Component::onAfterFrame() { unusedCallbacks_ |= App::kAfterFrameCallback; }
void Component::onPhysicsStep() { unusedCallbacks_ |= App::kPhysicsStepCallback; }
void Component::onCollisionStay(const Collision& /*collision*/) { unusedCallbacks_ |= App::kCollisionStayCallback; }

// True until the base onCollisionStay has run once on this component, so the first delivery
// doubles as the test.
bool ComponentCallbacks::mayReceiveCollisionStay(const Component& c) {
    return (c.unusedCallbacks_ & App::kCollisionStayCallback) == 0;
}

bool Component::activeAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the App is told, so activeAndEnabled() already gives the new answer during
    // that call.
    enabled_ = enabled;
    if (!created_ || !object_->activeInHierarchy()) return;
    if (enabled) {
        app().componentBecameActive(*this);
    } else {
        app().componentBecameInactive(*this);
    }
}

void Component::destroy() { app().requestDestroy(*this); }

void Component::callLater(std::string_view name, double seconds) {
    // Negative or NaN delays count as zero: at time 12, -3 gives 12 and 2.5 gives 14.5.
    app().delayedCalls().schedule(*this, name, app().time().time() + (seconds > 0.0 ? seconds : 0.0));
}

void Component::cancelCalls(std::string_view name) { app().delayedCalls().cancel(*this, name); }

bool Component::hasPendingCall(std::string_view name) const { return app().delayedCalls().pending(*this, name); }

void Component::startSequence(Sequence sequence) {
    // Only the object's state matters here; a disabled component can still start one.
    if (!object_->activeInHierarchy()) {
        app().log().warning("a timed sequence of " + className() + " on \"" + object_->path() +
                            "\" was not started: its object is inactive");
        return;
    }
    app().sequences().start(*this, std::move(sequence));
}

void Component::stopSequences() { app().sequences().stopAll(*this); }

}  // namespace engine
