#pragma once
#include "platform/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// What a collision-stay callback receives: the other side of a touching pair and one contact.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body, if any
    SceneObject* object = nullptr;   // its object
    vec3 point{0.0f};                // a contact point in world space
    vec3 normal{0.0f};               // the contact normal, pointing from the other collider to this one
    vec3 relativeVelocity{0.0f};     // the other body's velocity minus this one's at the contact
};

}  // namespace engine
