/*
 * Returns the PAWMEND_VERSION text that the build must define.
 */
#include "platform/system/AppVersion.h"

#ifndef PAWMEND_VERSION
#error "PAWMEND_VERSION must be defined by the build"
#endif

namespace engine {

std::string_view appVersion() { return PAWMEND_VERSION; }

}  // namespace engine
