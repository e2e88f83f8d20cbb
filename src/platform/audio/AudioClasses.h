#pragma once

namespace engine {

class App;

// Registers the sound components (AudioSource, AudioSwitch) and the "sound" asset kind that
// their clip fields name: a clip of the App's sound bank (not checked while the bank is empty).
void registerAudioClasses(App& app);

}  // namespace engine
