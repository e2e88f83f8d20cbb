#pragma once

namespace engine {
class ClassRegistry;
class SettingsSchema;
}  // namespace engine

// Registers every game subsystem's component classes, and the engine demo's.
void registerGameClasses(engine::ClassRegistry& registry);
// Declares the game's settings keys (the services' keys and identifiers) in `schema`.
void declareGameSettings(engine::SettingsSchema& schema);
