/*
 * Works out where a sound is from the game clock alone. An anchor holds a clock time, the clip
 * position at that time and the pitch since then; starting, seeking and the rebase in each Sync
 * move it. Sync then makes a voice follow, and a change of cue_ tells it that the voice must be
 * started again at the anchor.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_library.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"

namespace glow {
namespace {

// Game time is summed from frame steps; a start due "now" may read a hair later.
constexpr double kSlack = 1e-6;

}  // namespace

float SpatialGain(float distance, float minDistance, float maxDistance) {
  // With distances 1 and 20, a sound 10.5 away gets 1 - 9.5 / 19 = 0.5. When both distances are
  // equal, one of these two returns is taken and nothing is divided by zero.
  if (distance <= minDistance) return 1;
  if (distance >= maxDistance) return 0;
  return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatial", &AudioSource::spatial)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance);
}

AudioSource::~AudioSource() { ReleaseVoice(); }

double AudioSource::Now() const {
  Engine* e = Engine::current();
  return e ? e->time().unscaledTime : 0.0;
}

// Anchored 2 s into the clip at clock 10 with pitch 1.5, the position at clock 12 is 2 + 2 * 1.5 =
// 5 s. Before the anchor time it stays at anchorPos_.
double AudioSource::Position(double now) const { return anchorPos_ + std::max(0.0, now - anchorClock_) * anchorPitch_; }

bool AudioSource::Playing(double now) const {
  // Comparing with `clip` makes a swapped clip read as ended at once, before the next Sync clears
  // the state.
  if (!started_ || !playing_ || playing_ != clip || now < anchorClock_ - kSlack) return false;
  return loop || Position(now) < playing_->length();
}

void AudioSource::Start(double at) {
  if (!clip || !isActiveAndEnabled()) return;
  playing_ = clip;
  started_ = true;
  anchorClock_ = at;
  // Clamped again because `clip` may have changed since SetTime chose the place. The choice serves
  // one start and is then reset.
  anchorPos_ = std::clamp(static_cast<double>(startAt_), 0.0, static_cast<double>(clip->length()));
  anchorPitch_ = std::max(pitch, 0.0f);
  startAt_ = 0;
  ++cue_;
}

void AudioSource::Play() { Start(Now()); }

void AudioSource::PlayDelayed(float seconds) { Start(Now() + std::max(seconds, 0.0f)); }

void AudioSource::Stop() {
  started_ = false;
  playing_.reset();
  startAt_ = 0;
  ++cue_;
  ReleaseVoice();
}

bool AudioSource::isPlaying() const { return Playing(Now()); }

float AudioSource::time() const {
  const double now = Now();
  if (!started_) return startAt_;
  if (now < anchorClock_ - kSlack) return static_cast<float>(anchorPos_);  // waiting to start
  if (!Playing(now)) return 0;
  double p = Position(now);
  if (loop) p = std::fmod(p, static_cast<double>(playing_->length()));
  return static_cast<float>(p);
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = started_ ? playing_.get() : clip.get();
  const float t = std::clamp(seconds, 0.0f, c ? c->length() : 0.0f);
  if (!started_) {
    startAt_ = t;
    return;
  }
  const double now = Now();
  anchorPos_ = t;
  // A delayed start keeps its due time and only its position changes; a sound already under way is
  // anchored to now.
  anchorClock_ = std::max(anchorClock_, now);
  ++cue_;
}

// Moves the anchor to now, so that a change of pitch counts from here on and a loop's
// position stays small.
void AudioSource::Rebase(double now) {
  if (now > anchorClock_) {
    double p = Position(now);
    // A 3 s loop that has reached 7.5 s continues from 1.5 s. Sync calls this only while playing,
    // so playing_ is set.
    if (loop) p = std::fmod(p, static_cast<double>(playing_->length()));
    anchorPos_ = p;
    anchorClock_ = now;
  }
  anchorPitch_ = std::max(pitch, 0.0f);
}

void AudioSource::ReleaseVoice() {
  if (voice_ < 0) return;
  AudioDevice::Get().ReleaseVoice(voice_);
  voice_ = -1;
}

float AudioSource::Attenuation(Vec3 listener, bool hasListener, Vec3* offset) const {
  *offset = {};
  if (!spatial || !hasListener || !object()) return 1;
  *offset = object()->transform().position() - listener;
  return SpatialGain(offset->Length(), minDistance, maxDistance);
}

void AudioSource::Sync(Vec3 listener, bool hasListener) {
  const double now = Now();
  // A delayed start is not playing yet either; the clock test keeps it from being cleared here.
  if (started_ && now >= anchorClock_ - kSlack && !Playing(now)) {
    started_ = false;  // it ran to its end, or its clip was changed under it
    playing_.reset();
  }
  if (!Playing(now)) {
    ReleaseVoice();
    return;
  }
  Rebase(now);
  const unsigned buffer = playing_->buffer();
  AudioDevice& device = AudioDevice::Get();
  if (voice_ < 0 && buffer) {
    voice_ = device.AcquireVoice();
    // One behind cue_, so that a newly acquired voice is always started below. A sound that had to
    // wait for a voice joins at its present position, since Rebase has just moved the anchor to
    // now.
    voiceCue_ = cue_ - 1;
  }
  if (voice_ < 0) return;  // heard again once a voice is free
  Vec3 offset;
  const float gain = std::clamp(volume, 0.0f, 1.0f) * Attenuation(listener, hasListener, &offset);
  device.UpdateVoice(voice_, gain, anchorPitch_, loop, offset);
  if (voiceCue_ != cue_) {
    voiceCue_ = cue_;
    device.StartVoice(voice_, buffer, static_cast<float>(anchorPos_));
    // The update before the start sets gain and place for the first moment heard. This second one
    // is for pitch 0: StartVoice always plays, and only a playing voice can be paused.
    device.UpdateVoice(voice_, gain, anchorPitch_, loop, offset);
  }
}

void AudioSource::OnEnable() {
  if (AudioSystem* s = AudioSystem::Get()) s->Add(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Stopping forgets the position, so enabling the source again does not resume the sound.
  Stop();
  if (AudioSystem* s = AudioSystem::Get()) s->Remove(this);
}

}  // namespace glow

using glow::AudioSource;
GLOW_COMPONENT(AudioSource)
