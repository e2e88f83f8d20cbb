#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

// The outputs this build has (OpenAL Soft natively, WebAudio in the browser). Each gives nullptr
// and says why in `problem` when it cannot be had.

// The speakers: the default output device.
std::unique_ptr<AudioDevice> openSpeakerOutput(std::string* problem);
// A WAV file at `path` that is written as the game steps: 48 kHz, 16-bit, mono, in game time.
std::unique_ptr<AudioDevice> openSoundFileOutput(const std::string& path, std::string* problem);

}  // namespace engine
