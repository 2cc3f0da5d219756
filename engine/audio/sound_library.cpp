/*
 * Turns a sound's name or path into a clip. LoadSound answers from a cache that lives for the
 * whole run, or finds the first matching file under the assets folder and passes it to
 * LoadSoundFile, which reads the bytes and picks the synthesizer or a decoder by extension. Scene
 * fields and animation both go through LoadSound, so they share the clips it has cached.
 */
#include "engine/audio/sound_library.h"

#include <spdlog/spdlog.h>

#include <unordered_map>

#include "engine/audio/sound_decode.h"
#include "engine/audio/synth.h"
#include "engine/base/assets.h"

namespace glow {
namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The clip's name is the last path part without its final extension: "a/step.soft.wav" gives
// "step.soft".
std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

AudioClipRef LoadSoundFile(const std::string& path, std::string& error) {
  // Recorded music is far longer than any data file.
  constexpr size_t kMaxSoundFileBytes = size_t{256} << 20;
  std::string bytes;
  if (!ReadFile(path, bytes, &error, kMaxSoundFileBytes)) return nullptr;
  const std::string name = NameOf(path);
  AudioClipRef clip;
  std::string why;
  if (EndsWith(path, ".json")) clip = SynthesizeSound(name, bytes, why);
  else if (EndsWith(path, ".ogg")) clip = DecodeOgg(name, bytes, why);
  else if (EndsWith(path, ".wav")) clip = DecodeWav(name, bytes, why);
  else why = "is not a sound file (.json, .ogg or .wav)";
  if (!clip) error = path + ": " + why;
  return clip;
}

AudioClipRef LoadSound(const std::string& name, std::string& error) {
  static std::unordered_map<std::string, AudioClipRef> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // The order is a priority: the first file that exists decides. If NAME.json is there but broken,
  // the result is null even when NAME.ogg exists.
  for (const char* ext : {".json", ".ogg", ".wav"}) {
    const std::string path = AssetPath("sounds", name, ext);
    if (!FileExists(path)) continue;
    AudioClipRef clip = LoadSoundFile(path, error);
    // Failures are not cached, so the next request reads the file again.
    if (clip) cache[name] = clip;
    return clip;
  }
  error = "no sound named \"" + name + "\" (assets/sounds/" + name + ".json, .ogg or .wav)";
  return nullptr;
}

void FieldTraits<AudioClipRef>::Read(AudioClipRef& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  // A value of the wrong type leaves v as it was, while a name that fails to load sets it to null.
  if (!j.is_string()) {
    ctx.Error(std::string("expected the name of a sound, got ") + detail::JsonTypeName(j));
    return;
  }
  std::string error;
  v = LoadSound(j.get<std::string>(), error);
  if (!v) ctx.Error(error);
}

void FieldTraits<AudioClipRef>::SetString(AudioClipRef& v, const std::string& name) {
  std::string error;
  // Unlike Read, a failed switch keeps the clip that was there.
  if (AudioClipRef clip = LoadSound(name, error)) v = std::move(clip);
  else spdlog::error("{}", error);
}

}  // namespace glow
