/*
 * Glides towards currentNode a fraction of the way each frame, and moves on to the next child of
 * the first path once within reach. Separately, a trigger contact hands a touched cloth piece over
 * to physics by clearing its body's kinematic flag.
 */
#include "rescue/MakasPath3d.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ClipPlayer.h"
#include "platform/time/Time.h"
#include "rescue/MainJoints.h"

void MakasPath3d::Describe(engine::ClassInfo<MakasPath3d>& info) {
    info.field("paths", &MakasPath3d::paths)
        .field("currentNode", &MakasPath3d::currentNode)
        .field("currentCloth", &MakasPath3d::currentCloth)
        .field("nextNode", &MakasPath3d::nextNode);
}

void MakasPath3d::onFrame() {
    // Has to be set beforehand, as nothing here picks the first node.
    engine::Transform* node = currentNode.get();
    if (!node) return;  // no path to glide along
    engine::Transform& own = transform();
    if (glm::length(node->position() - own.position()) <= kReachDistance) {
        nextNode = static_cast<int>(node->siblingIndex()) + 1;
        // Past the last node there is none to head for: the scissors rest where they are.
        engine::Transform* path = paths.empty() ? nullptr : paths.front().get();
        if (engine::Transform* next = path ? path->child(static_cast<size_t>(nextNode)) : nullptr) {
            currentNode = next;
            node = next;
        }
    }
    // A frame of 0.02 s closes 0.2 of the remaining way; from 0.1 s on it closes all of it, and
    // the clamp keeps it from overshooting.
    const float factor = std::clamp(static_cast<float>(app().time().deltaTime()) * kGlideRate, 0.0f, 1.0f);
    own.setPosition(glm::mix(own.position(), node->position(), factor));
}

void MakasPath3d::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& piece = other.object();
    if (!piece.getComponent<MainJoints>()) return;
    if (auto* body = piece.getComponent<engine::Rigidbody>()) body->isKinematic = false;
}
