#pragma once

namespace engine {
class App;
class ClassRegistry;
class SettingsSchema;
}  // namespace engine

// Registers every game subsystem's component classes, and the engine demo's.
void registerGameClasses(engine::ClassRegistry& registry);
// Adds the game's sounds (synthesized clips, by name) to the App's sound bank.
void registerGameSounds(engine::App& app);
// Declares the game's settings keys (the services' keys and identifiers) in `schema`.
void declareGameSettings(engine::SettingsSchema& schema);
