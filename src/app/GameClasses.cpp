/*
 * Gathers the component registration of the game's subsystems and of the demo into one call, and
 * hands the settings schema to the service settings, which declare their keys in it.
 */
#include "app/GameClasses.h"

#include "app/demo/DemoClasses.h"
#include "clinic/ClinicClasses.h"
#include "petcare/PetcareClasses.h"
#include "rescue/RescueClasses.h"
#include "services/ServiceSettings.h"
#include "services/ServicesClasses.h"
#include "shell/ShellClasses.h"

void registerGameClasses(engine::ClassRegistry& registry) {
    registerShellClasses(registry);
    registerClinicClasses(registry);
    registerPetcareClasses(registry);
    registerRescueClasses(registry);
    registerServicesClasses(registry);
    registerDemoClasses(registry);
}

void declareGameSettings(engine::SettingsSchema& schema) { ServiceSettings::declare(schema); }
