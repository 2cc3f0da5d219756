/*
 * Renders a JSON recipe into 16-bit samples. Render first reads every layer into plain structs,
 * which checks the values and finds where the last note ends, and only then sizes one float buffer
 * for the whole sound. RenderNote adds each note into that buffer, running oscillator, filters and
 * envelope sample by sample, and the finished sum is scaled, soft-limited and converted. Reading
 * errors travel as exceptions up to SynthesizeSound, which turns them into a null clip and a
 * message.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/json_read.h"

namespace glow {
namespace {

using json = nlohmann::json;
using namespace json_read;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxLength = 60;  // seconds; longer sounds belong in files

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.05f;  // short edges, no clicks
};

struct Wobble {
  float rate = 0, depth = 0;
};

struct Note {
  float start = 0, length = 0, freq = 0, to = 0;  // to == freq: no glide
};

struct Layer {
  Wave wave = Wave::Sine;
  // A lowpass or highpass of 0 means that filter is off.
  float volume = 1, duty = 0.5f, lowpass = 0, highpass = 0;
  uint32_t seed = 1;
  Envelope env;
  Wobble vibrato, tremolo;
  std::vector<Note> notes;
};

// --- reading ----------------------------------------------------------------

float Positive(const json& j, const char* key, float fallback, float max, const std::string& where) {
  // Zero passes despite the name, and so does max itself; callers that need more than 0 check
  // again. The message cuts max to a whole number.
  const float v = NumberOr(j, key, fallback, where);
  if (v < 0 || v > max) Fail(At(where, key), "must be between 0 and " + std::to_string(static_cast<int>(max)));
  return v;
}

Wave ReadWave(const json& j, const std::string& where) {
  static const std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"saw", Wave::Saw},
                                                       {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}};
  auto it = j.find("wave");
  if (it == j.end()) return Wave::Sine;
  const std::string name = Text(*it, At(where, "wave"));
  for (auto& [n, w] : waves)
    if (name == n) return w;
  Fail(At(where, "wave"), "unknown wave \"" + name + "\" (sine, square, saw, triangle or noise)");
}

// "A4" is 440 Hz; "C#5", "Eb3"; octaves 0..9.
float NoteFrequency(const std::string& note, const std::string& where) {
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  size_t i = 0;
  const char letter = note.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') Fail(where, "\"" + note + "\" is not a note like \"C5\", \"F#4\" or \"-\"");
  int semi = semitones[letter - 'A'];
  ++i;
  // Only a lower-case b is a flat, so "Bb3" reads as the letter B and then a flat. "Cb4" takes
  // semi to -1, which lands on B3 as it should.
  if (i < note.size() && (note[i] == '#' || note[i] == 'b')) semi += note[i++] == '#' ? 1 : -1;
  // Exactly one character may be left and it must be a digit, so "C", "C10" and "C-1" are all
  // refused.
  if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i])))
    Fail(where, "\"" + note + "\" is not a note like \"C5\", \"F#4\" or \"-\"");
  const int octave = note[i] - '0';
  // Semitones from A4, which is 9 above the C of its octave. C5 gives 0 - 9 + 12 = 3, and 440 *
  // 2^(3/12) is about 523.25 Hz.
  const int fromA4 = semi - 9 + (octave - 4) * 12;
  return 440.0f * std::pow(2.0f, fromA4 / 12.0f);
}

Wobble ReadWobble(const json& j, const char* key, float maxDepth, const std::string& where) {
  Wobble w;
  auto it = j.find(key);
  // A missing wobble keeps depth 0, which RenderNote takes as off.
  if (it == j.end()) return w;
  const std::string at = At(where, key);
  NeedObject(*it, at);
  w.rate = Positive(*it, "rate", 0, 100, at);
  w.depth = Positive(*it, "depth", 0, maxDepth, at);
  return w;
}

Layer ReadLayer(const json& j, float sampleRate, const std::string& where) {
  NeedObject(j, where);
  Layer l;
  l.wave = ReadWave(j, where);
  l.volume = Positive(j, "volume", 1, 4, where);
  l.duty = NumberOr(j, "duty", 0.5f, where);
  if (l.duty <= 0 || l.duty >= 1) Fail(At(where, "duty"), "must be between 0 and 1");
  // Half the sample rate is the highest pitch the samples can hold; it bounds the filters, "freq"
  // and "to".
  const float nyquist = sampleRate / 2;
  l.lowpass = Positive(j, "lowpass", 0, nyquist, where);
  l.highpass = Positive(j, "highpass", 0, nyquist, where);
  // The lowest bit is forced on so that the seed is never 0. Seeds 6 and 7 therefore give the same
  // noise.
  l.seed = static_cast<uint32_t>(Positive(j, "seed", 1, 1e6f, where)) | 1u;
  if (auto it = j.find("envelope"); it != j.end()) {
    const std::string at = At(where, "envelope");
    NeedObject(*it, at);
    // Each key left out keeps the default from Envelope, so a recipe may set just one of them.
    l.env.attack = Positive(*it, "attack", l.env.attack, kMaxLength, at);
    l.env.decay = Positive(*it, "decay", l.env.decay, kMaxLength, at);
    l.env.sustain = Positive(*it, "sustain", l.env.sustain, 1, at);
    l.env.release = Positive(*it, "release", l.env.release, kMaxLength, at);
  }
  l.vibrato = ReadWobble(j, "vibrato", 1, where);
  l.tremolo = ReadWobble(j, "tremolo", 1, where);
  const float start = Positive(j, "start", 0, kMaxLength, where);
  if (auto it = j.find("notes"); it != j.end()) {
    if (j.contains("freq") || j.contains("length")) Fail(where, "a layer plays either \"notes\" or one \"freq\" for a \"length\"");
    const float beat = Positive(j, "beat", 0.25f, kMaxLength, where);
    const std::string at = At(where, "notes");
    NeedArray(*it, at);
    // t is the start of the next note in seconds and moves on for rests too. With start 1 and beat
    // 0.25, [C5, 1], [-, 1], [E5, 2] puts C5 at 1.0 for 0.25 s and E5 at 1.5 for 0.5 s.
    float t = start;
    for (size_t i = 0; i < it->size(); ++i) {
      const json& n = (*it)[i];
      const std::string nat = At(at, i);
      if (!n.is_array() || n.size() != 2) Fail(nat, "expected [note, beats]");
      const std::string name = Text(n[0], At(nat, 0));
      const float beats = Number(n[1], At(nat, 1));
      if (beats <= 0) Fail(nat, "beats must be above 0");
      if (name != "-") {
        const float f = NoteFrequency(name, At(nat, 0));
        l.notes.push_back({t, beats * beat, f, f});
      }
      t += beats * beat;
    }
  } else {
    Note n;
    n.start = start;
    Need(j, "length", where);
    n.length = Positive(j, "length", 0, kMaxLength, where);
    if (n.length <= 0) Fail(At(where, "length"), "must be above 0");
    // Noise has no pitch. Its default of 1 instead of 0 keeps the division to / freq in RenderNote
    // at 1 / 1 when neither key is given.
    n.freq = Positive(j, "freq", l.wave == Wave::Noise ? 1 : 0, nyquist, where);
    n.to = Positive(j, "to", n.freq, nyquist, where);
    if (l.wave != Wave::Noise && (n.freq <= 0 || n.to <= 0)) Fail(where, "needs a \"freq\" above 0");
    l.notes.push_back(n);
  }
  return l;
}

// --- rendering ----------------------------------------------------------------

// Smooths the corners of square and saw waves, which would otherwise whistle (aliasing).
float PolyBlep(float phase, float step) {
  // phase is in [0, 1) and step is how far it moves per sample. The correction is nonzero only
  // within one step of the wrap: it climbs from 0 to 1 just before it, and from -1 back to 0 just
  // after. At phase 0 a saw of -1 becomes -1 - (-1) = 0, the middle of its jump.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// A xorshift generator: the same seed gives the same noise on every run. The state must not be 0,
// since shifts and xors would keep it at 0 for good. Next maps the 32-bit state onto -1..1.
struct Noise {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float Oscillate(const Layer& l, float phase, float step, Noise& noise) {
  switch (l.wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: {
      float v = phase < l.duty ? 1.0f : -1.0f;
      v += PolyBlep(phase, step);
      // The falling edge sits at duty, so the phase is shifted to put that edge at the wrap, where
      // PolyBlep works. It is subtracted because this jump goes down while the one at phase 0 goes
      // up.
      float down = phase - l.duty;
      if (down < 0) down += 1;
      return v - PolyBlep(down, step);
    }
    case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
    case Wave::Noise: return noise.Next();
  }
  return 0;
}

// Attack, decay to the sustain level, hold, release to 0 at the end of the note. Edges
// that do not fit the note shrink in proportion.
float EnvelopeAt(const Envelope& e, float t, float length) {
  // With attack 0.1, decay 0.1 and release 0.2 in a note of 0.2 s, k is 0.5 and the edges become
  // 0.05, 0.05 and 0.1. An attack or decay of 0 makes its test below fail, so neither is ever a
  // divisor of 0.
  float a = e.attack, d = e.decay, r = e.release;
  const float edges = a + d + r;
  if (edges > length && edges > 0) {
    const float k = length / edges;
    a *= k, d *= k, r *= k;
  }
  if (t < a) return t / a;
  if (t < a + d) return 1 - (1 - e.sustain) * (t - a) / d;
  if (t > length - r) return e.sustain * std::max(0.0f, length - t) / r;
  return e.sustain;
}

void RenderNote(const Layer& l, const Note& n, float rate, bool loop, std::vector<float>& mix) {
  const size_t total = mix.size();
  const size_t first = static_cast<size_t>(std::lround(n.start * rate));
  const size_t count = static_cast<size_t>(std::lround(n.length * rate));
  // Each note starts its own generator from the layer's seed, so the noise notes of one layer all
  // begin with the same samples.
  Noise noise{l.seed * 2654435761u | 1u};
  // One-pole filter coefficients, the share of the gap closed per sample: 2000 Hz at a rate of
  // 22050 gives about 0.43. For a filter that is off, 1 makes low equal the input and 0 keeps high
  // at 0, so the loop needs no branches.
  const float lowA = l.lowpass > 0 ? 1 - std::exp(-kTwoPi * l.lowpass / rate) : 1;
  const float highA = l.highpass > 0 ? 1 - std::exp(-kTwoPi * l.highpass / rate) : 0;
  float phase = 0, low = 0, high = 0;
  const float glide = n.to / n.freq;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = first + i;
    // Without a loop, whatever runs past the end is cut off. With one, the modulo at the bottom
    // wraps it round to the start, as many times as needed.
    if (at >= total && !loop) break;
    const float t = static_cast<float>(i) / rate;
    // The glide is even in pitch, not in Hz: from 440 to 880 it passes about 622 at the halfway
    // point.
    float freq = n.freq * (glide == 1 ? 1 : std::pow(glide, t / n.length));
    if (l.vibrato.depth > 0) freq *= 1 + l.vibrato.depth * std::sin(kTwoPi * l.vibrato.rate * t);
    // Vibrato can push the pitch above half the sample rate. The cap stops that and keeps
    // PolyBlep's two ranges from overlapping.
    const float step = std::min(freq / rate, 0.5f);
    float v = Oscillate(l, phase, step, noise);
    // The phase is summed step by step instead of computed from t, so a changing pitch bends the
    // wave without jumps.
    phase += step;
    phase -= std::floor(phase);
    // low follows the input with a lag, which drops what is above the lowpass. high then follows
    // the slow part of low, and taking it away leaves what is above the highpass.
    low += lowA * (v - low);
    high += highA * (low - high);
    v = low - high;
    float amp = l.volume * EnvelopeAt(l.env, t, n.length);
    // Tremolo only ever lowers the volume: a depth of 0.5 moves the factor between 0.5 and 1.
    if (l.tremolo.depth > 0) amp *= 1 - l.tremolo.depth * (0.5f + 0.5f * std::sin(kTwoPi * l.tremolo.rate * t));
    mix[at % total] += v * amp;
  }
}

// Loud mixes bend over gently instead of clipping harshly.
float SoftLimit(float x) {
  // Up to the knee samples pass unchanged. Above it tanh starts with the same slope and levels off
  // towards 1, so 1.0 becomes about 0.95. The result never exceeds 1, which keeps the conversion
  // to int16_t in Render within range.
  constexpr float knee = 0.8f;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  const float bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return x < 0 ? -bent : bent;
}

AudioClipRef Render(const std::string& name, const json& j) {
  NeedObject(j, "");
  const float rate = NumberOr(j, "sampleRate", 22050, "");
  if (rate < 8000 || rate > 48000) Fail("sampleRate", "must be between 8000 and 48000");
  const float volume = Positive(j, "volume", 1, 1, "");
  const bool loop = FlagOr(j, "loop", false, "");
  const json& layersJson = Need(j, "layers", "");
  NeedArray(layersJson, "layers");
  if (layersJson.empty()) Fail("layers", "needs at least one layer");
  std::vector<Layer> layers;
  float end = 0;
  for (size_t i = 0; i < layersJson.size(); ++i) {
    layers.push_back(ReadLayer(layersJson[i], rate, At("layers", i)));
    // Rests add no note, so silence at the end of a tune does not count here; a looping tune that
    // ends on a rest needs an explicit "length".
    for (auto& n : layers.back().notes) end = std::max(end, n.start + n.length);
  }
  // A "length" shorter than the notes is allowed: it cuts them, or with "loop" wraps their tails.
  const float length = Positive(j, "length", end, kMaxLength, "");
  if (length <= 0) Fail("", "the sound has no length");
  std::vector<float> mix(static_cast<size_t>(std::lround(length * rate)), 0.0f);
  // RenderNote takes positions modulo the buffer size, so an empty buffer must not reach it.
  if (mix.empty()) Fail("", "the sound is shorter than one sample");
  for (auto& l : layers)
    for (auto& n : l.notes) RenderNote(l, n, rate, loop, mix);
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<int16_t>(std::lround(SoftLimit(mix[i] * volume) * 32767));
  return std::make_shared<AudioClip>(name, static_cast<int>(rate), 1, std::move(samples));
}

}  // namespace

AudioClipRef SynthesizeSound(const std::string& name, const std::string& recipe, std::string& error) {
  try {
    return Render(name, json::parse(recipe));
  } catch (const JsonReadError& e) {
    error = e.message;
  } catch (const json::exception& e) {
    error = e.what();
  }
  return nullptr;
}

}  // namespace glow
