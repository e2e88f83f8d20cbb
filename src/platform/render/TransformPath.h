#pragma once
#include <string_view>

namespace engine {

class Transform;

// The descendant of `root` at `path` ("Head", "Legs/FrontLeft": names of scene objects, the
// first match at each step); an empty path is `root` itself. nullptr when there is none.
Transform* findDescendant(Transform& root, std::string_view path);

}  // namespace engine
