/*
 * Turns the bytes of a WAV or Ogg Vorbis file into a clip of interleaved 16-bit samples, through
 * SDL and stb_vorbis. On failure both decoders answer null and set `error` to a phrase without a
 * subject, for the caller to put one before it.
 */
#include "engine/audio/sound_decode.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/stb_vorbis_api.h"

namespace glow {
namespace {

bool ChannelsOk(int channels, std::string& error) {
  if (channels == 1 || channels == 2) return true;
  error = "has " + std::to_string(channels) + " channels; sounds are mono or stereo";
  return false;
}

}  // namespace

AudioClipRef DecodeWav(const std::string& name, const std::string& bytes, std::string& error) {
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 size = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 has SDL close rw itself, also when loading fails.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &data, &size)) {
    error = std::string("is not a WAV file SDL can read (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (!ChannelsOk(wav.channels, error)) {
    SDL_FreeWAV(data);
    return nullptr;
  }
  // Whatever the file holds, the clip holds 16-bit samples.
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format is converted.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq) < 0) {
    error = std::string("has a sample format that cannot be converted (") + SDL_GetError() + ")";
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place and the data may grow, so the buffer needs len_mult times the input:
  // 1000 bytes of 8-bit samples end as 2000.
  std::vector<Uint8> work(static_cast<size_t>(size) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(work.data(), data, size);
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(size);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = std::string("cannot be converted (") + SDL_GetError() + ")";
    return nullptr;
  }
  // len_cvt is filled in by the conversion; when none was needed, the input size stands.
  const size_t bytesOut = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : size;
  std::vector<int16_t> samples(bytesOut / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  if (samples.size() < static_cast<size_t>(wav.channels)) {
    error = "holds no sound";
    return nullptr;
  }
  // Drops an incomplete last frame: 2001 stereo samples become 2000.
  samples.resize(samples.size() - samples.size() % wav.channels);
  return std::make_shared<AudioClip>(name, wav.freq, wav.channels, std::move(samples));
}

AudioClipRef DecodeOgg(const std::string& name, const std::string& bytes, std::string& error) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &channels, &rate, &out);
  // A negative count means that decoding failed, 0 that there were no frames. Freeing a null `out`
  // does nothing.
  if (frames <= 0 || !out) {
    std::free(out);
    error = frames == 0 ? "holds no sound" : "is not an Ogg Vorbis file";
    return nullptr;
  }
  if (!ChannelsOk(channels, error)) {
    std::free(out);
    return nullptr;
  }
  // The count is per channel: 500 stereo frames are 1000 samples.
  std::vector<int16_t> samples(out, out + static_cast<size_t>(frames) * channels);
  std::free(out);
  return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

}  // namespace glow
