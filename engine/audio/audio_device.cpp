/*
 * Opens the default OpenAL device once and hands out buffers, which hold sample data, and voices,
 * which are reused OpenAL sources. A voice is an index into voices_ and voiceTaken_, which grow
 * together; it passes from AcquireVoice through UpdateVoice and StartVoice to ReleaseVoice.
 * Without output AcquireVoice answers -1, so StartVoice and UpdateVoice index without a check and
 * need a voice that was really acquired.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace glow {
namespace {

bool g_silent = false;
AudioDevice* g_device = nullptr;  // while it is open

}  // namespace

struct AudioDevice::Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

AudioDevice& AudioDevice::Get() {
  // Built on the first call, which reads g_silent then; a later UseSilence changes nothing.
  static AudioDevice device(g_silent);
  return device;
}

void AudioDevice::UseSilence() { g_silent = true; }

void AudioDevice::ForgetBuffer(unsigned buffer) {
  // Erasing first means that 0, or a buffer already given back, never reaches OpenAL.
  if (!g_device || !g_device->buffers_.erase(buffer)) return;
  alDeleteBuffers(1, &buffer);
}

AudioDevice::AudioDevice(bool silent) {
  g_device = this;
  if (silent) return;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    spdlog::info("audio: no sound device; the game plays silently");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    spdlog::warn("audio: the sound device cannot be used; the game plays silently");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  output_ = std::make_unique<Output>(Output{device, context});
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
  // Distance is ours to work out (it has to match the game's clock, not the mixer's), so
  // OpenAL only pans.
  alDistanceModel(AL_NONE);
  spdlog::info("audio: playing through {}", deviceName_);
}

AudioDevice::~AudioDevice() {
  // Clips that outlive the device see null from here on and leave their buffers alone.
  g_device = nullptr;
  if (!output_) return;
  // OpenAL refuses to delete a buffer still attached to a source, so the sources are stopped,
  // detached and deleted first, then the buffers, then the context they live in, and the device
  // last.
  for (unsigned v : voices_) {
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, 0);
  }
  if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  for (unsigned b : buffers_) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(output_->context);
  alcCloseDevice(output_->device);
}

unsigned AudioDevice::MakeBuffer(const AudioClip& clip) {
  if (!output_ || clip.samples().empty()) return 0;
  ALuint b = 0;
  // Clears any older error, so that the check below answers for this upload alone.
  alGetError();
  alGenBuffers(1, &b);
  const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(b, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)),
               clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    spdlog::error("audio: the sound '{}' cannot be handed to the sound device", clip.name());
    if (b) alDeleteBuffers(1, &b);
    return 0;
  }
  buffers_.insert(b);
  return b;
}

int AudioDevice::AcquireVoice() {
  if (!output_) return -1;
  // Released voices are used again before a new source is made. The vectors never shrink while the
  // device is open, so an index held by a sound stays valid.
  auto freeSlot = std::find(voiceTaken_.begin(), voiceTaken_.end(), false);
  if (freeSlot != voiceTaken_.end()) {
    *freeSlot = true;
    return static_cast<int>(freeSlot - voiceTaken_.begin());
  }
  if (voices_.size() >= static_cast<size_t>(kMaxVoices)) return -1;
  ALuint v = 0;
  alGetError();
  alGenSources(1, &v);
  if (alGetError() != AL_NO_ERROR) return -1;
  // Positions count from the listener, which is why UpdateVoice takes an offset and the listener
  // is never moved.
  alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
  voices_.push_back(v);
  voiceTaken_.push_back(true);
  return static_cast<int>(voices_.size()) - 1;
}

int AudioDevice::voicesInUse() const { return static_cast<int>(std::count(voiceTaken_.begin(), voiceTaken_.end(), true)); }

void AudioDevice::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  alSourceStop(voices_[voice]);
  // A buffer left attached here could not be deleted when its clip goes away.
  alSourcei(voices_[voice], AL_BUFFER, 0);
  voiceTaken_[voice] = false;
}

void AudioDevice::StartVoice(int voice, unsigned buffer, float offsetSeconds) {
  const ALuint v = voices_[voice];
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
  // Set before playing, so that the sound begins at the offset instead of jumping there.
  alSourcef(v, AL_SEC_OFFSET, offsetSeconds);
  alSourcePlay(v);
}

void AudioDevice::UpdateVoice(int voice, float gain, float pitch, bool loop, Vec3 offset) {
  const ALuint v = voices_[voice];
  alSourcef(v, AL_GAIN, gain);
  alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // OpenAL's forward is -z; ours is +z (into the screen).
  alSource3f(v, AL_POSITION, offset.x, offset.y, -offset.z);
  ALint state = 0;
  alGetSourcei(v, AL_SOURCE_STATE, &state);
  // A pitch of 0 holds the sound where it is; OpenAL only takes pitches above 0.
  if (pitch <= 0) {
    if (state == AL_PLAYING) alSourcePause(v);
    return;
  }
  alSourcef(v, AL_PITCH, pitch);
  // Only a paused voice is resumed. One that has run to its end is in the stopped state, and
  // playing it here would start it over.
  if (state == AL_PAUSED) alSourcePlay(v);
}

void AudioDevice::SetListenerGain(float gain) {
  if (output_) alListenerf(AL_GAIN, gain);
}

}  // namespace glow
