/*
 * Hands the game's classes, sounds and settings to the engine, with one function for each kind
 * that forwards to the code owning the details.
 */
#include "app/GameClasses.h"

#include "app/demo/DemoClasses.h"
#include "clinic/ClinicClasses.h"
#include "petcare/PetcareClasses.h"
#include "platform/audio/AudioSystem.h"
#include "rescue/RescueClasses.h"
#include "services/ServiceSettings.h"
#include "services/ServicesClasses.h"
#include "shell/GameSounds.h"
#include "shell/ShellClasses.h"

// Classes of a new game folder need their own call here to join this registry.
void registerGameClasses(engine::ClassRegistry& registry) {
    registerShellClasses(registry);
    registerClinicClasses(registry);
    registerPetcareClasses(registry);
    registerRescueClasses(registry);
    registerServicesClasses(registry);
    registerDemoClasses(registry);
}

void registerGameSounds(engine::App& app) { addGameSounds(app.module<engine::AudioSystem>().sounds()); }

void declareGameSettings(engine::SettingsSchema& schema) { ServiceSettings::declare(schema); }
