/*
 * Ties the clinic's component classes to the names that scene files use for them, in one call on
 * the registry it is given.
 */
#include "clinic/ClinicClasses.h"

#include "clinic/Blade.h"
#include "clinic/BloodArea.h"
#include "clinic/ClinicProgress.h"
#include "clinic/DecalDetector.h"
#include "clinic/Gauze.h"
#include "clinic/MaskMovement.h"
#include "clinic/Masker.h"
#include "clinic/MoveObjectOnGround.h"
#include "clinic/Needle_Removal.h"
#include "clinic/OptimizeSkinnedMesh.h"
#include "clinic/ScarDetector.h"
#include "clinic/StageHint.h"
#include "platform/core/ClassRegistry.h"

void registerClinicClasses(engine::ClassRegistry& registry) {
    // The string is the name looked up for a scene's component, separate from the C++ type. After
    // renaming a class, keep its string or change the scenes that use it too.
    registry.add<MoveObjectOnGround>("MoveObjectOnGround");
    registry.add<OptimizeSkinnedMesh>("OptimizeSkinnedMesh");
    registry.add<ScarDetector>("ScarDetector");
    registry.add<BloodArea>("BloodArea");
    registry.add<DecalDetector>("DecalDetector");
    registry.add<Needle_Removal>("Needle_Removal");
    registry.add<Gauze>("Gauze");
    registry.add<Blade>("Blade");
    registry.add<Masker>("Masker");
    registry.add<MaskMovement>("MaskMovement");
    registry.add<ClinicProgress>("ClinicProgress");
    registry.add<StageHint>("StageHint");
}
