#pragma once
// Sounds by name: assets/sounds/NAME.json (a recipe, rendered on first use), NAME.ogg or
// NAME.wav. Each is made once and kept for the whole run.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/fields.h"

namespace glow {

// Null with `error` set when there is no such sound or its file is broken.
AudioClipRef LoadSound(const std::string& name, std::string& error);
// A file by path, chosen by its extension (.json, .ogg, .wav); not kept.
AudioClipRef LoadSoundFile(const std::string& path, std::string& error);

// Scene files name sounds: "clip": "follower_hello"; animation can switch them by name.
template <>
struct FieldTraits<AudioClipRef> {
  static constexpr FieldKind kind = FieldKind::Other;
  static void Read(AudioClipRef& v, const nlohmann::json& j, LoadContext& ctx);
  static void SetString(AudioClipRef& v, const std::string& name);
};

}  // namespace glow
