#pragma once

namespace engine {
class SoundBank;
}

// The game's sounds, made from noise, tones and envelopes at start-up (nothing to download). The
// scenes name them in their AudioSource components:
//   "clipper" (loop)  the hair clipper's buzz while the machine moves
//   "wipe" (loop)     the cotton rubbing the wound
//   "pop"             a thorn coming out
//   "gauze"           the bandage wrapping round
//   "snip"            the scissors cutting a rope, or the tailor's cloth
//   "tick"            the ropes' blink
//   "squish"          the soapy sponge
//   "hiss" (loop)     the shower
//   "flea"            a flea flicked off
//   "needle"          a needle pulled out
//   "syringe"         the syringe's plunger
//   "chime"           a new stage, a treatment done
//   "fanfare"         a finish panel
//   "click"           a button
//   "coin"            coins rewarded
void addGameSounds(engine::SoundBank& bank);
