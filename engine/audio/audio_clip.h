#pragma once
// A sound held in memory as 16-bit samples, loaded from a file or synthesized from a recipe.
// Clips are shared and never change; the sound card gets its own copy on first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/payload.h"

namespace glow {

class AudioClip : public Boxed {
 public:
  // `samples` interleaves the channels (1 or 2).
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  size_t frames() const { return samples_.size() / channels_; }
  float length() const { return static_cast<float>(frames()) / sampleRate_; }

  // The sound card's copy, made on first use; 0 when there is no sound card.
  unsigned buffer() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
  mutable unsigned buffer_ = 0;
  mutable bool buffered_ = false;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace glow
