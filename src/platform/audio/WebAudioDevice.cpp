/*
 * Plays voices through the browser's WebAudio, with the state in a JavaScript object and the C++
 * methods as thin calls into it. An input event creates and resumes the context; until it is seen
 * running, unlocked stays false and starts do nothing. The flag fresh reports that moment once
 * through takeUnlocked, so that the caller can start its voices again. Clips must be loaded before
 * a start can find them.
 */
#include "platform/audio/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "platform/audio/Synth.h"

namespace {

// The bridge, kept in Module.pawmendAudio (the page's tests read it): the context made at the
// first gesture, the clips as AudioBuffers, the voices' buffer sources.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(void, webAudioInstall, (), {
    var a = Module.pawmendAudio = {ctx: null, master: null, clips: [], voices: [], gain: 1, paused: false,
                                   unlocked: false, fresh: false, started: 0};
    var unlock = function() {
        if (!a.ctx) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            a.ctx = new Context();
            a.master = a.ctx.createGain();
            a.master.gain.value = a.gain;
            a.master.connect(a.ctx.destination);
        }
        // A gesture during a pause makes the context but does not unlock it. Since webAudioPause
        // resumes only an unlocked context, another gesture is then needed after the pause.
        if (a.paused || a.unlocked) return;
        // Several gestures may be waiting on a resume at once; the test of unlocked lets only the
        // first of them set fresh.
        a.ctx.resume().then(function() {
            if (a.ctx.state === "running" && !a.unlocked) a.unlocked = a.fresh = true;
        });
    };
    // A browser lets the page sound from the first of these it counts as the player's gesture:
    // some from the start of a touch, all by its end.
    ["touchstart", "touchend", "pointerup", "mousedown", "keydown", "click"].forEach(function(name) {
        window.addEventListener(name, unlock, {capture: true, passive: true});
    });
});
// The pointer is a byte address while HEAPF32 counts floats, hence the shift: address 4096 is
// index 1024. An AudioBuffer cannot have zero frames, so an empty clip gets one silent frame.
EM_JS(void, webAudioClip, (int index, const float* samples, int frames, int rate), {
    var buffer = new AudioBuffer({length: Math.max(frames, 1), numberOfChannels: 1, sampleRate: rate});
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
    Module.pawmendAudio.clips[index] = buffer;
});
// A source that has ended by itself stays in its slot until the next stop or start, so this may
// well stop one that is already over.
EM_JS(void, webAudioStop, (int voice), {
    var a = Module.pawmendAudio;
    var playing = a.voices[voice];
    a.voices[voice] = null;
    if (playing) try { playing.stop(); } catch (e) {}
});
// A buffer source can be started only once, so each start makes a new one. The offset is in
// seconds of the clip, not scaled by the pitch.
EM_JS(void, webAudioStart, (int voice, int clip, float gain, float pitch, int loop, double offset), {
    var a = Module.pawmendAudio;
    if (!a.unlocked || !a.clips[clip]) return;
    var source = a.ctx.createBufferSource();
    source.buffer = a.clips[clip];
    source.playbackRate.value = pitch;
    source.loop = !!loop;
    var level = a.ctx.createGain();
    level.gain.value = gain;
    source.connect(level).connect(a.master);
    source.start(0, offset);
    a.voices[voice] = source;
    a.started++;
});
EM_JS(void, webAudioPause, (int paused), {
    var a = Module.pawmendAudio;
    a.paused = !!paused;
    if (!a.ctx) return;
    if (a.paused) a.ctx.suspend(); else if (a.unlocked) a.ctx.resume();
});
EM_JS(void, webAudioGain, (float gain), {
    var a = Module.pawmendAudio;
    a.gain = gain;
    if (a.master) a.master.gain.value = gain;
});
EM_JS(void, webAudioVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, webAudioTakeUnlocked, (), {
    var a = Module.pawmendAudio;
    var fresh = a.fresh;
    a.fresh = false;
    return fresh ? 1 : 0;
});
// clang-format on

}  // namespace

namespace engine {

WebAudioDevice::WebAudioDevice() { webAudioInstall(); }

void WebAudioDevice::load(const SoundBank& bank) {
    for (size_t i = 0; i < bank.size(); ++i) {
        const std::span<const float> samples = bank.samples(static_cast<ClipId>(i));
        webAudioClip(static_cast<int>(i), samples.data(), static_cast<int>(samples.size()), synth::kSampleRate);
    }
}

// webAudioStart overwrites the slot without stopping what is in it; an old loop would play on with
// nothing left to stop it by.
void WebAudioDevice::start(int voice, ClipId clip, float gain, float pitch, bool loop, double offsetSeconds) {
    webAudioStop(voice);
    webAudioStart(voice, clip, gain, pitch, loop ? 1 : 0, offsetSeconds);
}

void WebAudioDevice::stop(int voice) { webAudioStop(voice); }

void WebAudioDevice::setPaused(bool paused) { webAudioPause(paused ? 1 : 0); }

void WebAudioDevice::setMasterGain(float gain) { webAudioGain(gain); }

void WebAudioDevice::vibrate(int milliseconds) { webAudioVibrate(milliseconds); }

bool WebAudioDevice::takeUnlocked() { return webAudioTakeUnlocked() != 0; }

}  // namespace engine
