/*
 * Fills a class registry supplied by the caller, pairing each pet-care component type with the
 * text name that stands for it in scene data. One function makes all the calls, and nothing is
 * kept here afterwards.
 */
#include "petcare/PetcareClasses.h"

#include "petcare/BugFinderStatesControllers.h"
#include "petcare/Bugs.h"
#include "petcare/CleaningStatesController.h"
#include "petcare/CureStateController.h"
#include "petcare/FoamGuide.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/Pets.h"
#include "petcare/RemovalStateController.h"
#include "petcare/ScarFixController.h"
#include "petcare/SceneGravity.h"
#include "petcare/SoapFoam.h"
#include "petcare/StationProgress.h"
#include "petcare/StationToolBar.h"
#include "petcare/ToolTileDrag.h"
#include "platform/core/ClassRegistry.h"

// The quoted names are plain strings, so renaming a C++ class leaves them as they are, and
// changing one here means changing the scene files that use it. A new component needs its include
// above as well as its own add call.
void registerPetcareClasses(engine::ClassRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<InputManager>("InputManager");
    registry.add<CleaningStatesController>("CleaningStatesController");
    registry.add<SoapFoam>("SoapFoam");
    registry.add<Pets>("Pets");
    registry.add<BugFinderStatesControllers>("BugFinderStatesControllers");
    registry.add<Bugs>("Bugs");
    registry.add<RemovalStateController>("RemovalStateController");
    registry.add<CureStateController>("CureStateController");
    registry.add<ScarFixController>("ScarFixController");
    registry.add<SceneGravity>("SceneGravity");
    registry.add<StationProgress>("StationProgress");
    registry.add<StationToolBar>("StationToolBar");
    registry.add<ToolTileDrag>("ToolTileDrag");
    registry.add<FoamGuide>("FoamGuide");
}
