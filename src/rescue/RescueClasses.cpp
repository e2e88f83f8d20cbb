/*
 * Connects the names used in scene files with the C++ component types, by adding each type to the
 * registry it is handed. It includes the header of each registered component, because the
 * registration needs the type itself and not just its name.
 */
#include "rescue/RescueClasses.h"

#include "platform/core/ClassRegistry.h"
#include "rescue/CuteController.h"
#include "rescue/DolphinController.h"
#include "rescue/GamemanaVok.h"
#include "rescue/JointAyar.h"
#include "rescue/Jointer.h"
#include "rescue/Kesici.h"
#include "rescue/KumasRiggedVers.h"
#include "rescue/MainJoints.h"
#include "rescue/MakasPAthFollowMech.h"
#include "rescue/MakasPath3d.h"
#include "rescue/RopeMaterial.h"
#include "rescue/RopeProgress.h"
#include "rescue/SimpleRotator.h"
#include "rescue/TailorDirector.h"
#include "rescue/TouchControllerCutter.h"
#include "rescue/TurtleController.h"
#include "rescue/WallForce.h"
#include "rescue/camCode.h"
#include "rescue/eraser.h"
#include "rescue/ipController.h"

void registerRescueClasses(engine::ClassRegistry& registry) {
    // The string is what a scene file refers to, and the compiler does not compare it with the
    // type beside it. Renaming a class therefore leaves existing scenes working only while its
    // string stays as it was. A new component needs both an include and a line here.
    registry.add<GamemanaVok>("GamemanaVok");
    registry.add<RopeMaterial>("RopeMaterial");
    registry.add<TurtleController>("TurtleController");
    registry.add<DolphinController>("DolphinController");
    registry.add<CuteController>("CuteController");
    registry.add<TouchControllerCutter>("TouchControllerCutter");
    registry.add<Kesici>("Kesici");
    // Spelled with a small first letter like its type, as are ipController and camCode.
    registry.add<eraser>("eraser");
    registry.add<ipController>("ipController");
    registry.add<WallForce>("WallForce");
    registry.add<RopeProgress>("RopeProgress");
    registry.add<MakasPAthFollowMech>("MakasPAthFollowMech");
    registry.add<MakasPath3d>("MakasPath3d");
    registry.add<KumasRiggedVers>("KumasRiggedVers");
    registry.add<JointAyar>("JointAyar");
    registry.add<Jointer>("Jointer");
    registry.add<MainJoints>("MainJoints");
    registry.add<SimpleRotator>("SimpleRotator");
    registry.add<camCode>("camCode");
    registry.add<TailorDirector>("TailorDirector");
}
