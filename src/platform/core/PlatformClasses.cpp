/*
 * Leaves the registry unchanged, since the function's body is empty.
 */
#include "platform/core/PlatformClasses.h"

#include "platform/core/ClassRegistry.h"

namespace engine {

void registerPlatformClasses(ClassRegistry& /*registry*/) {}

}  // namespace engine
