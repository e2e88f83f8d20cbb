/*
 * Adds the two audio components and a check for "sound" names; the check holds the App by
 * reference and reads the bank at each call, so clips added after registration count.
 */
#include "platform/audio/AudioClasses.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSwitch.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/App.h"
#include "platform/scene/SceneManager.h"

namespace engine {

void registerAudioClasses(App& app) {
    app.classes().add<AudioSource>("AudioSource");
    app.classes().add<AudioSwitch>("AudioSwitch");
    app.scenes().sections().addAssetKind("sound", [&app](const SceneDocument&, std::string_view name) {
        const SoundBank& bank = app.module<AudioSystem>().sounds();
        return bank.empty() || bank.find(name) != kNoClip;
    });
}

}  // namespace engine
