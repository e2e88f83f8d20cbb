/*
 * Walks down the transform tree one name at a time, following the first child whose object has
 * that name.
 */
#include "platform/render/TransformPath.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

Transform* findDescendant(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // For "Legs/FrontLeft" the first pass takes "Legs" and leaves "FrontLeft"; the second
        // leaves nothing, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        Transform* next = nullptr;
        for (Transform* child : at->children()) {
            if (child->object().name() == name) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

}  // namespace engine
