#include "clinic/ClinicClasses.h"

#include "platform/core/ClassRegistry.h"

void registerClinicClasses(engine::ClassRegistry& registry) { (void)registry; }
