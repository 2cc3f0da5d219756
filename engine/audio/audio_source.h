#pragma once
// Plays one clip at a time. Its clock is the game's (unscaled) clock, so whether it is
// playing and where it is in its clip read the same with a sound card, without one and in
// headless runs; the sound card only follows.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace glow {

template <class T> class ClassBuilder;

// How loud a spatial sound is at `distance` from the listener: 1 within minDistance, falling
// in a straight line to 0 at maxDistance.
float SpatialGain(float distance, float minDistance, float maxDistance);

class AudioSource : public Component {
 public:
  // Editor fields.
  AudioClipRef clip;
  float volume = 1;   // 0..1
  float pitch = 1;    // playback rate; 2 plays an octave up and twice as fast; 0 holds
  bool loop = false;
  bool playOnAwake = false;  // plays whenever it becomes active and enabled
  // Heard by distance from the listener: full volume within minDistance, fading linearly to
  // silence at maxDistance, and panned. Otherwise heard alike everywhere.
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 20;

  static void Describe(ClassBuilder<AudioSource>& c);
  ~AudioSource() override;

  // From the start, or from where SetTime put it; a sound already playing starts over.
  void Play();
  // As Play, `seconds` of game time from now; not playing until then.
  void PlayDelayed(float seconds);
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip. While stopped, setting it chooses where the next Play starts.
  float time() const;
  void SetTime(float seconds);

  // Brings the sound card in line with this source; the audio system calls it each frame.
  void Sync(Vec3 listener, bool hasListener);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  double Now() const;
  double Position(double now) const;  // seconds into the clip, before wrapping a loop
  bool Playing(double now) const;
  void Start(double at);
  void Rebase(double now);
  void ReleaseVoice();
  float Attenuation(Vec3 listener, bool hasListener, Vec3* offset) const;

  AudioClipRef playing_;  // the clip Play was given; changing `clip` ends it
  bool started_ = false;
  double anchorClock_ = 0;  // game time at which the clip was at anchorPos_
  double anchorPos_ = 0;
  float anchorPitch_ = 1;
  float startAt_ = 0;       // where the next Play starts
  uint32_t cue_ = 0;        // rises on every start and seek: the voice must follow
  int voice_ = -1;
  uint32_t voiceCue_ = 0;
};

}  // namespace glow
