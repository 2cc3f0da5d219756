#pragma once
// Sound files in memory to clips: WAV (any format SDL reads) and Ogg Vorbis.
#include <string>

#include "engine/audio/audio_clip.h"

namespace glow {

// Null with `error` set when the bytes are not a sound of that kind.
AudioClipRef DecodeWav(const std::string& name, const std::string& bytes, std::string& error);
AudioClipRef DecodeOgg(const std::string& name, const std::string& bytes, std::string& error);

}  // namespace glow
