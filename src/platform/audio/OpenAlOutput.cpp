// The outputs of the native build: OpenAL Soft's default device and its loopback device.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/audio/WavWriter.h"

namespace engine {

std::unique_ptr<AudioDevice> openSpeakerOutput(std::string* problem) { return OpenAlDevice::openSpeakers(problem); }

std::unique_ptr<AudioDevice> openSoundFileOutput(const std::string& path, std::string* problem) {
    std::unique_ptr<WavWriter> file = WavWriter::create(path, OpenAlDevice::kSampleRate, problem);
    if (!file) return nullptr;
    std::unique_ptr<OpenAlDevice> mixer = OpenAlDevice::openLoopback(std::move(file), problem);
    if (!mixer && problem) *problem = "cannot mix the sound file " + path + ": " + *problem;
    return mixer;
}

}  // namespace engine
