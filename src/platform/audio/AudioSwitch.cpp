/*
 * Flips and shows one of the AudioSystem's two switches, sound or vibration. The component keeps
 * no copy of the state: on() asks the system each time, and show() turns the answer into marks and
 * a colour. That happens on enabling and after Toggle, so a change made elsewhere appears only at
 * the next of these.
 */
#include "platform/audio/AudioSwitch.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/App.h"
#include "platform/ui/UiElement.h"

namespace engine {

void AudioSwitch::Describe(ClassInfo<AudioSwitch>& info) {
    info.enumField("setting", &AudioSwitch::setting, {{"Sound", Setting::Sound}, {"Vibration", Setting::Vibration}})
        .field("onMark", &AudioSwitch::onMark)
        .field("offMark", &AudioSwitch::offMark)
        .field("onColour", &AudioSwitch::onColour)
        .field("offColour", &AudioSwitch::offColour)
        .operation("Toggle", &AudioSwitch::Toggle);
}

bool AudioSwitch::on() const {
    const AudioSystem& audio = app().module<AudioSystem>();
    return setting == Setting::Sound ? audio.soundOn() : audio.vibrationOn();
}

void AudioSwitch::Toggle() {
    AudioSystem& audio = app().module<AudioSystem>();
    if (setting == Setting::Sound)
        audio.setSoundOn(!audio.soundOn());
    else
        audio.setVibrationOn(!audio.vibrationOn());
    show();
}

void AudioSwitch::show() {
    const bool isOn = on();
    if (onMark) onMark->setActive(isOn);
    if (offMark) offMark->setActive(!isOn);
    if (auto* element = getComponent<UiElement>()) element->colour = isOn ? onColour : offColour;
}

}  // namespace engine
