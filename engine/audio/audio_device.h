#pragma once
// The one sound card of the process, through OpenAL. Sources borrow voices (OpenAL sources)
// only while they are heard; without a sound card there are no voices and everything else
// (clips, sources, their clocks) works the same, silently.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/math.h"

namespace glow {

class AudioClip;

class AudioDevice {
 public:
  // OpenAL Soft's default allows 256 sources; leave room for anything else in the process.
  static constexpr int kMaxVoices = 128;

  // Opened on first use: the system's default device, else silence.
  static AudioDevice& Get();
  // Before first use: never open a sound card (headless runs play silently).
  static void UseSilence();
  // A clip going away hands back its buffer; harmless once the device has closed.
  static void ForgetBuffer(unsigned buffer);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool hasOutput() const { return output_ != nullptr; }
  const std::string& deviceName() const { return deviceName_; }

  unsigned MakeBuffer(const AudioClip& clip);  // 0 without output

  // -1 when every voice is taken (or there is no output).
  int AcquireVoice();
  int voicesInUse() const;
  void ReleaseVoice(int voice);
  void StartVoice(int voice, unsigned buffer, float offsetSeconds);
  // `offset` places the sound relative to the listener, in world units (x right, y up,
  // z into the screen); zero for sounds heard everywhere alike.
  void UpdateVoice(int voice, float gain, float pitch, bool loop, Vec3 offset);

  void SetListenerGain(float gain);

 private:
  AudioDevice(bool silent);

  struct Output;  // the OpenAL device and context, while open
  std::unique_ptr<Output> output_;
  std::string deviceName_;
  std::vector<unsigned> voices_;
  std::vector<bool> voiceTaken_;
  std::unordered_set<unsigned> buffers_;
};

}  // namespace glow
