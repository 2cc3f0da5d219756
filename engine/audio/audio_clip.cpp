/*
 * Ties a clip to at most one OpenAL buffer, made on the first buffer() call and handed back by the
 * destructor.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_device.h"

namespace glow {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

AudioClip::~AudioClip() {
  if (buffer_) AudioDevice::ForgetBuffer(buffer_);
}

unsigned AudioClip::buffer() const {
  if (!buffered_) {
    // Set before the attempt, so a failure is not retried and 0 stays the answer.
    buffered_ = true;
    buffer_ = AudioDevice::Get().MakeBuffer(*this);
  }
  return buffer_;
}

}  // namespace glow
