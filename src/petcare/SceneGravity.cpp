/*
 * Writes this component's gravity into the physics world once, from its creation callback.
 */
#include "petcare/SceneGravity.h"

#include "platform/core/App.h"
#include "platform/physics/PhysicsWorld.h"

void SceneGravity::Describe(engine::ClassInfo<SceneGravity>& info) { info.field("gravity", &SceneGravity::gravity); }

void SceneGravity::onCreated() { engine::PhysicsWorld::of(app()).setGravity(gravity); }
