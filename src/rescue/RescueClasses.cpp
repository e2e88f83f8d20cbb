#include "rescue/RescueClasses.h"

#include "platform/core/ClassRegistry.h"
#include "rescue/CuteController.h"
#include "rescue/DolphinController.h"
#include "rescue/GamemanaVok.h"
#include "rescue/Kesici.h"
#include "rescue/RopeMaterial.h"
#include "rescue/RopeProgress.h"
#include "rescue/TouchControllerCutter.h"
#include "rescue/TurtleController.h"
#include "rescue/WallForce.h"
#include "rescue/eraser.h"
#include "rescue/ipController.h"

void registerRescueClasses(engine::ClassRegistry& registry) {
    registry.add<GamemanaVok>("GamemanaVok");
    registry.add<RopeMaterial>("RopeMaterial");
    registry.add<TurtleController>("TurtleController");
    registry.add<DolphinController>("DolphinController");
    registry.add<CuteController>("CuteController");
    registry.add<TouchControllerCutter>("TouchControllerCutter");
    registry.add<Kesici>("Kesici");
    registry.add<eraser>("eraser");
    registry.add<ipController>("ipController");
    registry.add<WallForce>("WallForce");
    registry.add<RopeProgress>("RopeProgress");
}
