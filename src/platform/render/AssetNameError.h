#pragma once
#include <string_view>

namespace engine {

class Component;

// Logs that a component's field names an asset that does not exist, as one error naming the
// current scene file, the object's path, the component's class and the field.
void logUnknownAsset(Component& component, std::string_view field, std::string_view kind, std::string_view name);

}  // namespace engine
