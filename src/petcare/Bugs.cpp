/*
 * Marks a tapped parasite as released and hands its rigid body to physics; without a body only the
 * flag changes.
 */
#include "petcare/Bugs.h"

#include "platform/core/App.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

void Bugs::Describe(engine::ClassInfo<Bugs>& info) { info.operation("KillBug", &Bugs::KillBug); }

void Bugs::KillBug() {
    app().log().trace(engine::LogLevel::Info, "Bug Killed!!");
    released_ = true;
    if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(false);
}
