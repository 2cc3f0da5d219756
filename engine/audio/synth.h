#pragma once
// Sounds made from a recipe (assets/sounds/NAME.json) instead of a recording: layers of
// simple oscillators, each shaped by an envelope, which are mixed and rendered once.
//
// {
//   "volume": 0.8,        whole sound, 0..1 (default 1)
//   "length": 1.5,        seconds; default: where the last layer ends
//   "loop": true,         tails that run past the end wrap to the start (seamless loops)
//   "sampleRate": 22050,  8000..48000 (default 22050)
//   "layers": [
//     {"wave": "sine",    sine, square, saw, triangle or noise
//      "freq": 440, "to": 660,          Hz; "to" glides there over the layer
//      "start": 0, "length": 0.5,       seconds
//      "volume": 1,
//      "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.7, "release": 0.2},
//      "vibrato": {"rate": 5, "depth": 0.02},   pitch wobble: Hz, fraction of the pitch
//      "tremolo": {"rate": 3, "depth": 0.5},    volume wobble: Hz, 0..1
//      "lowpass": 2000, "highpass": 100,        gentle one-pole filters, Hz
//      "duty": 0.5,                             square waves: the share of the cycle up
//      "seed": 7},                              noise: which noise
//     {"wave": "triangle", "beat": 0.25, "start": 1,
//      "notes": [["C5", 1], ["-", 1], ["E5", 2]]}   a tune instead of "freq" and "length":
//   ]                                               note and beats; "-" rests
// }
//
// Each note of a tune gets the layer's envelope. The envelope's release ends with the
// note: attack, decay and release take their time out of the note's length.
#include <string>

#include "engine/audio/audio_clip.h"

namespace glow {

// Null with `error` set (naming the item at fault) when the recipe is broken.
AudioClipRef SynthesizeSound(const std::string& name, const std::string& recipe, std::string& error);

}  // namespace glow
