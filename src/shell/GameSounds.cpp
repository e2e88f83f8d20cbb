#include "shell/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/SoundBank.h"
#include "platform/audio/Synth.h"

namespace {

using namespace engine::synth;
using Kind = Biquad::Kind;

double secondsAt(size_t i) { return static_cast<double>(i) / kSampleRate; }

// A short burst of filtered noise: the edge of a click.
void addClick(std::span<float> s, double at, double decay, double hz, float level, uint32_t seed) {
    Noise noise(seed);
    Biquad edge(Kind::HighPass, hz, 0.7);
    Pluck shape(0.0003, decay);
    for (size_t i = static_cast<size_t>(samplesFor(at)); i < s.size() && !shape.over(); ++i)
        s[i] += level * edge.process(noise.next()) * shape.next();
}

// A struck partial: a sine at `hz` from `at`, fading with time constant `decay`.
void addPartial(std::span<float> s, double at, double hz, double decay, float level) {
    Oscillator tone;
    Pluck shape(0.001, decay);
    for (size_t i = static_cast<size_t>(samplesFor(at)); i < s.size() && !shape.over(); ++i)
        s[i] += level * tone.next(hz) * shape.next();
}

// A little bell: a note and its overtones, the higher ones dying sooner.
void addBell(std::span<float> s, double at, double hz, double decay, float level) {
    addPartial(s, at, hz, decay, level);
    addPartial(s, at, hz * 2.0, decay * 0.5, level * 0.35f);
    addPartial(s, at, hz * 3.01, decay * 0.3, level * 0.15f);
    addPartial(s, at, hz * 4.2, decay * 0.2, level * 0.08f);
}

void finishShot(std::span<float> s, float peak) {
    fadeEnds(s, 0.0002, 0.01);
    normalise(s, peak);
}

// The hair clipper: the blade's 120 Hz hum, rich in harmonics like a buzzing motor, with the
// teeth's chatter riding on each stroke of the blade. Every part repeats in 1/120 s, so the loop
// is seamless.
void clipper(std::span<float> s) {
    static const float buzzHarmonics[] = {1.0f,  0.75f, 0.6f, 0.35f, 0.42f, 0.25f, 0.3f,  0.18f, 0.2f,  0.12f,
                                          0.14f, 0.08f, 0.1f, 0.06f, 0.07f, 0.05f, 0.05f, 0.04f, 0.04f, 0.03f};
    static const WaveTable buzzWave(buzzHarmonics);
    Oscillator buzz(buzzWave);
    Noise noise(11);
    Biquad teeth(Kind::BandPass, 4200.0, 1.1);
    Biquad body(Kind::LowPass, 3200.0, 0.7);
    Oscillator stroke;
    for (size_t i = 0; i < s.size(); ++i) {
        const float beat = 0.5f + 0.5f * stroke.next(120.0);
        const float chatter = teeth.process(noise.next()) * beat * beat;
        s[i] = 0.6f * body.process(buzz.next(120.0)) + 0.9f * chatter;
    }
    normalise(s, 0.5f);
}

// Cotton rubbed on skin: a soft brushing hiss that swells with each of two strokes.
void wipe(std::span<float> s) {
    Noise noise(23);
    Biquad brush(Kind::BandPass, 1600.0, 0.6);
    Biquad soft(Kind::LowPass, 3500.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = secondsAt(i);
        const float strokes = 0.3f + 0.7f * std::fabs(std::sin(static_cast<float>(kPi * t / 0.3)));
        s[i] = soft.process(brush.process(noise.next())) * strokes;
    }
    normalise(s, 0.35f);
}

// A thorn coming out: a wet "plop" (a tone falling fast) after a tiny tick.
void pop(std::span<float> s) {
    Oscillator tone;
    Oscillator thump;
    Pluck toneShape(0.002, 0.04);
    Pluck thumpShape(0.002, 0.03);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = secondsAt(i);
        s[i] = 0.9f * tone.next(glide(t, 900.0, 220.0, 0.06)) * toneShape.next() +
               0.35f * thump.next(95.0) * thumpShape.next();
    }
    addClick(s, 0.0, 0.0015, 2500.0, 0.4f, 31);
    finishShot(s, 0.8f);
}

// Gauze wound round: the rustle of cloth, grains of crackle over a soft swoosh.
void gauze(std::span<float> s) {
    Noise noise(41);
    Noise grains(43);
    Biquad rustle(Kind::BandPass, 3000.0, 0.8);
    Biquad swoosh(Kind::BandPass, 900.0, 1.2);
    float crackle = 0.0f;
    const double length = secondsAt(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = secondsAt(i);
        swoosh.tune(Kind::BandPass, 800.0 + 900.0 * t / length, 1.2);
        // A new grain about every 12 ms, each dying in a few milliseconds.
        if (grains.next() > 0.996f) crackle = 0.5f + 0.5f * std::fabs(grains.next());
        crackle *= 0.9975f;
        const float n = noise.next();
        s[i] = swell(t, 0.0, length) * (rustle.process(n) * (0.35f + crackle) + 0.6f * swoosh.process(n));
    }
    finishShot(s, 0.45f);
}

// Scissors through a rope: the blades' scrape, then the sharp double click of them closing and a
// short metallic ring.
void snip(std::span<float> s) {
    Noise noise(53);
    Biquad scrape(Kind::BandPass, 6000.0, 1.5);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.35f * scrape.process(noise.next()) * swell(secondsAt(i), 0.0, 0.04);
    addClick(s, 0.0, 0.002, 3000.0, 0.5f, 57);
    addClick(s, 0.034, 0.004, 2000.0, 1.0f, 59);
    addPartial(s, 0.034, 3150.0, 0.025, 0.3f);
    addPartial(s, 0.034, 4620.0, 0.018, 0.22f);
    addPartial(s, 0.034, 6890.0, 0.012, 0.15f);
    addPartial(s, 0.034, 210.0, 0.015, 0.3f);
    finishShot(s, 0.9f);
}

// The ropes' blink: a soft wooden tick.
void tick(std::span<float> s) {
    addPartial(s, 0.0, 1700.0, 0.006, 0.8f);
    addPartial(s, 0.0, 3900.0, 0.003, 0.3f);
    addClick(s, 0.0, 0.001, 3000.0, 0.3f, 61);
    finishShot(s, 0.5f);
}

// A soapy sponge squeezed: a wet squelch rising in pitch, then a few bubbles popping.
void squish(std::span<float> s) {
    Noise noise(71);
    Biquad squelch(Kind::BandPass, 500.0, 4.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = secondsAt(i);
        squelch.tune(Kind::BandPass, glide(t, 450.0, 1400.0, 0.2), 4.0);
        s[i] = 2.5f * squelch.process(noise.next()) * swell(t, 0.0, 0.24);
    }
    const double bubbles[][2] = {{0.09, 1900.0}, {0.15, 2600.0}, {0.21, 1500.0}, {0.25, 2200.0}};
    for (const auto& bubble : bubbles) {
        Oscillator blip;
        Pluck shape(0.0005, 0.008);
        const size_t from = static_cast<size_t>(samplesFor(bubble[0]));
        for (size_t i = from; i < s.size(); ++i)
            s[i] += 0.25f * blip.next(glide(secondsAt(i - from), bubble[1], bubble[1] * 1.6, 0.01)) * shape.next();
    }
    finishShot(s, 0.5f);
}

// The shower: a steady spray of water, with a slow flutter and drops pattering in it.
void hiss(std::span<float> s) {
    Noise noise(83);
    Noise drift(89);
    Biquad spray(Kind::HighPass, 1200.0, 0.7);
    Biquad top(Kind::LowPass, 8000.0, 0.7);
    Biquad slow(Kind::LowPass, 6.0, 0.7);
    Biquad drops(Kind::BandPass, 3200.0, 3.0);
    Noise patter(97);
    float drop = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float flutter = 0.85f + 4.0f * slow.process(drift.next());
        if (patter.next() > 0.999f) drop = 1.0f;
        drop *= 0.995f;
        const float n = noise.next();
        s[i] = top.process(spray.process(n)) * flutter + 0.6f * drops.process(n) * drop;
    }
    normalise(s, 0.4f);
}

// A flea flicked off: a tiny high blip falling in pitch.
void flea(std::span<float> s) {
    Oscillator tone;
    Pluck shape(0.001, 0.02);
    for (size_t i = 0; i < s.size(); ++i) s[i] = tone.next(glide(secondsAt(i), 2600.0, 900.0, 0.04)) * shape.next();
    addClick(s, 0.0, 0.0008, 4000.0, 0.3f, 101);
    finishShot(s, 0.6f);
}

// A needle drawn out: a rising scrape that ends in a small metallic tink.
void needle(std::span<float> s) {
    Oscillator tone;
    Noise noise(103);
    Biquad scrape(Kind::BandPass, 1000.0, 5.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = secondsAt(i);
        const double hz = glide(t, 500.0, 2000.0, 0.18);
        scrape.tune(Kind::BandPass, hz * 2.0, 5.0);
        const float shape = swell(t, 0.0, 0.2);
        s[i] = shape * (0.5f * tone.next(hz) + 1.2f * scrape.process(noise.next()));
    }
    addPartial(s, 0.19, 4200.0, 0.04, 0.45f);
    addPartial(s, 0.19, 6100.0, 0.025, 0.25f);
    finishShot(s, 0.6f);
}

// The syringe's plunger: two plastic clicks and a breath of air.
void syringe(std::span<float> s) {
    addClick(s, 0.0, 0.003, 2000.0, 0.8f, 107);
    addPartial(s, 0.0, 1900.0, 0.015, 0.5f);
    addClick(s, 0.045, 0.002, 2500.0, 0.45f, 109);
    addPartial(s, 0.045, 2300.0, 0.01, 0.3f);
    Noise noise(113);
    Biquad air(Kind::HighPass, 4000.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) s[i] += 0.12f * air.process(noise.next()) * swell(secondsAt(i), 0.05, 0.09);
    finishShot(s, 0.6f);
}

// A new stage: two bell notes, G then the C above it.
void chime(std::span<float> s) {
    addBell(s, 0.0, 783.99, 0.35, 0.6f);
    addBell(s, 0.09, 1046.5, 0.4, 0.6f);
    finishShot(s, 0.5f);
}

// A finish: a bright brass arpeggio up a C major chord, the top held as a chord with a little
// vibrato, and a sparkle at its end.
void fanfare(std::span<float> s) {
    static const float brassHarmonics[] = {1.0f, 0.7f, 0.5f, 0.38f, 0.28f, 0.2f, 0.14f, 0.1f, 0.07f, 0.05f};
    static const WaveTable brass(brassHarmonics);
    constexpr float kRelease = 1.0f - 1.0f / (0.06f * kSampleRate);  // each note dies in about 60 ms
    const struct {
        double at, until, hz;
    } notes[] = {
        {0.0, 0.14, 523.25}, {0.12, 0.26, 659.25}, {0.24, 1.3, 783.99}, {0.36, 1.3, 1046.5}, {0.36, 1.3, 659.25}};
    for (const auto& note : notes) {
        Oscillator voice(brass);
        Oscillator vibrato;
        Biquad mellow(Kind::LowPass, 2600.0, 0.8);
        float fall = 1.0f;
        const size_t from = static_cast<size_t>(samplesFor(note.at));
        for (size_t i = from; i < s.size(); ++i) {
            const double t = secondsAt(i) - note.at;
            const double length = note.until - note.at;
            const float rise = static_cast<float>(std::min(1.0, t / 0.012));
            if (t >= length) fall *= kRelease;
            const double wobble = t > 0.3 ? 1.0 + 0.004 * vibrato.next(5.5) : 1.0;
            s[i] += 0.3f * rise * fall * mellow.process(voice.next(note.hz * wobble));
        }
    }
    addBell(s, 1.05, 2093.0, 0.2, 0.12f);
    addBell(s, 1.15, 2637.0, 0.2, 0.1f);
    addBell(s, 1.25, 3136.0, 0.2, 0.08f);
    finishShot(s, 0.7f);
}

// A button: a short dry click with a touch of tone.
void click(std::span<float> s) {
    addPartial(s, 0.0, 1500.0, 0.008, 0.7f);
    addClick(s, 0.0, 0.0015, 3000.0, 0.5f, 127);
    finishShot(s, 0.5f);
}

// Coins: the classic two bright notes, B then the E above, the second ringing out.
void coin(std::span<float> s) {
    static const float squareHarmonics[] = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};
    static const WaveTable squareWave(squareHarmonics);
    Oscillator first(squareWave);
    Oscillator second(squareWave);
    Pluck ring(0.004, 0.16);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = secondsAt(i);
        const double firstShape = std::min({1.0, t / 0.002, (0.078 - t) / 0.008});
        if (firstShape > 0.0) s[i] += 0.5f * first.next(987.77) * static_cast<float>(firstShape);
        if (t >= 0.07) s[i] += 0.5f * second.next(1318.51) * ring.next();
    }
    finishShot(s, 0.45f);
}

}  // namespace

void addGameSounds(engine::SoundBank& bank) {
    const struct {
        const char* name;
        double seconds;
        bool loops;
        engine::SoundBank::Recipe recipe;
    } sounds[] = {
        {"clipper", 0.5, true, clipper},  {"wipe", 0.6, true, wipe},         {"pop", 0.18, false, pop},
        {"gauze", 0.9, false, gauze},     {"snip", 0.16, false, snip},       {"tick", 0.06, false, tick},
        {"squish", 0.3, false, squish},   {"hiss", 1.0, true, hiss},         {"flea", 0.1, false, flea},
        {"needle", 0.32, false, needle},  {"syringe", 0.15, false, syringe}, {"chime", 0.9, false, chime},
        {"fanfare", 1.5, false, fanfare}, {"click", 0.05, false, click},     {"coin", 0.55, false, coin},
    };
    for (const auto& sound : sounds) bank.add(sound.name, sound.seconds, sound.loops, sound.recipe);
}
