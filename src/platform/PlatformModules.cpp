/*
 * Fills an App with what the platform modules offer, so that it is ready for scenes. Component
 * classes are added straight to the registry, while physics, audio and the render sections go
 * through register functions of their own; audio takes the whole App because it also adds an asset
 * kind to the scenes. The service clients' settings are declared last, in the App's settings
 * schema.
 */
#include "platform/PlatformModules.h"

#include "platform/audio/AudioClasses.h"
#include "platform/core/App.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSceneSections.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/ServiceClients.h"
#include "platform/time/Lifetime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiElement.h"

namespace engine {

void registerPlatformModules(App& app) {
    ClassRegistry& registry = app.classes();
    // The string is the registered name and stands apart from the C++ type, so renaming a class in
    // code does not change it.
    registry.add<Canvas>("Canvas");
    registry.add<UiElement>("UiElement");
    registry.add<TextLabel>("TextLabel");
    registry.add<UiAnchor>("UiAnchor");
    registry.add<Button>("Button");
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<Animator>("Animator");
    registry.add<ClipPlayer>("ClipPlayer");
    registry.add<Light>("Light");
    registry.add<Lifetime>("Lifetime");
    registerPhysicsClasses(registry);
    registerAudioClasses(app);
    registerRenderSceneSections(app);
    ServiceClients::declareSettings(app.settingsSchema());
}

}  // namespace engine
