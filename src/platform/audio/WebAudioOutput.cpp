// The outputs of the browser build: WebAudio through our own small bridge; no files.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/WebAudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> openSpeakerOutput(std::string* /*problem*/) { return std::make_unique<WebAudioDevice>(); }

std::unique_ptr<AudioDevice> openSoundFileOutput(const std::string& /*path*/, std::string* problem) {
    if (problem) *problem = "the browser writes no sound files";
    return nullptr;
}

}  // namespace engine
