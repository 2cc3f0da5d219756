// The audio source's life: play, stop, delayed play, loop, play position and pitch, counted
// in frames of game time, with the sound card (OpenAL's null device in tests) following.
#include <AL/al.h>
#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_device.h"

namespace glow::test {
namespace {

bool HasOutput() { return AudioDevice::Get().hasOutput(); }

TEST(AudioSource, PlaysForTheLengthOfItsClipThenStops) {
  AudioWorld w;
  AudioSource* s = w.Source(ToneClip(0.5f));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  w.world.Step(15);
  EXPECT_NEAR(s->time(), 0.25f, 1e-4);
  if (HasOutput()) {
    EXPECT_EQ(AudioDevice::Get().voicesInUse(), 1);
  }
  w.world.Step(14);
  EXPECT_TRUE(s->isPlaying());
  w.world.Step();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  EXPECT_EQ(AudioDevice::Get().voicesInUse(), 0);
}

TEST(AudioSource, DelayedPlayStartsOnTheFrameItsTimeComes) {
  AudioWorld w;
  AudioSource* s = w.Source(ToneClip(1));
  s->PlayDelayed(0.5f);
  w.world.Step(29);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioDevice::Get().voicesInUse(), 0);
  w.world.Step();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0, 1e-4);
  if (HasOutput()) {
    EXPECT_EQ(AudioDevice::Get().voicesInUse(), 1);
  }
  w.world.Step(6);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4);
}

TEST(AudioSource, PlayAgainStartsOverAndStopEndsAtOnce) {
  AudioWorld w;
  AudioSource* s = w.Source(ToneClip(1));
  s->Play();
  w.world.Step(30);
  s->Play();
  w.world.Step(6);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioDevice::Get().voicesInUse(), 0);
  s->PlayDelayed(0.2f);
  s->Stop();  // a waiting start is called off too
  w.world.Step(20);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, LoopingGoesOnAndItsTimeWraps) {
  AudioWorld w;
  AudioSource* s = w.Source(ToneClip(0.5f));
  s->loop = true;
  s->Play();
  w.world.Step(75);  // 1.25 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 1e-3);
  s->loop = false;  // plays out the pass it is in
  w.world.Step(14);
  EXPECT_TRUE(s->isPlaying());
  w.world.Step(2);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PlayPositionChoosesTheStartAndSeeks) {
  AudioWorld w;
  AudioSource* s = w.Source(ToneClip(1));
  s->SetTime(0.75f);
  EXPECT_FLOAT_EQ(s->time(), 0.75f);
  s->Play();
  w.world.Step(6);
  EXPECT_NEAR(s->time(), 0.85f, 1e-4);
  s->SetTime(0.1f);
  w.world.Step(6);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4);
  s->SetTime(5);  // past the end: clamped to it, so the sound is over
  w.world.Step();
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // and the next play starts from the beginning again
  w.world.Step(6);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4);
}

TEST(AudioSource, PitchSetsTheRateOfPlay) {
  AudioWorld w;
  AudioSource* s = w.Source(ToneClip(1));
  s->pitch = 2;
  s->Play();
  w.world.Step(15);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3);
  s->pitch = 0;  // holds where it is (a change counts from the end of the frame it is made in)
  w.world.Step();
  const float held = s->time();
  w.world.Step(30);
  EXPECT_FLOAT_EQ(s->time(), held);
  EXPECT_TRUE(s->isPlaying());
  s->pitch = 1;
  w.world.Step(31);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, InactiveObjectsStopTheirSoundsAndPlayOnAwakeStartsThemAgain) {
  AudioWorld w;
  SceneObject* o = w.world.Make("Speaker");
  AudioSource* s = w.Source(ToneClip(1), o);
  s->playOnAwake = true;
  s->loop = true;
  s->Play();
  w.world.Step(10);
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // nothing plays on an inactive object
  w.world.Step(10);
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0, 1e-4);
}

TEST(AudioSource, ChangingTheClipEndsTheSoundPlaying) {
  AudioWorld w;
  AudioSource* s = w.Source(ToneClip(1));
  s->Play();
  w.world.Step(5);
  s->clip = ToneClip(2);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  w.world.Step(60);
  EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, MoreSoundsThanVoicesTakeTurns) {
  if (!HasOutput()) GTEST_SKIP() << "no sound device";
  AudioWorld w;
  const int n = AudioDevice::kMaxVoices + 4;
  std::vector<AudioSource*> sources;
  for (int i = 0; i < n; ++i) {
    sources.push_back(w.Source(ToneClip(0.5f)));
    sources.back()->loop = true;
    sources.back()->Play();
  }
  w.world.Step();
  EXPECT_EQ(AudioDevice::Get().voicesInUse(), AudioDevice::kMaxVoices);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());  // the unheard ones keep time
  for (int i = 0; i < 10; ++i) sources[i]->Stop();
  w.world.Step();
  EXPECT_EQ(AudioDevice::Get().voicesInUse(), n - 10);
  for (AudioSource* s : sources) s->Stop();
}

TEST(AudioSource, SpatialSoundsFadeWithDistanceToSilence) {
  struct Case {
    float distance, min, max, gain;
  };
  const Case cases[] = {{0, 1, 20, 1}, {1, 1, 20, 1}, {10.5f, 1, 20, 0.5f}, {20, 1, 20, 0}, {50, 1, 20, 0},
                        {3, 5, 5, 1}, {6, 5, 5, 0}};  // no fading range: heard within it, not beyond
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SpatialGain(c.distance, c.min, c.max), c.gain) << c.distance;
}

TEST(AudioListener, OneGlobalVolumeClampedAndMutable) {
  AudioWorld w;
  SetListenerVolume(0.25f);
  EXPECT_FLOAT_EQ(ListenerVolume(), 0.25f);
  SetListenerVolume(7);
  EXPECT_FLOAT_EQ(ListenerVolume(), 1);
  SetListenerVolume(-1);
  EXPECT_FLOAT_EQ(ListenerVolume(), 0);
  if (!HasOutput()) return;
  ALfloat gain = -1;
  SetListenerVolume(0.5f);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.5f);
  SetAudioMuted(true);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0);
  EXPECT_FLOAT_EQ(ListenerVolume(), 0.5f);  // muting keeps the setting
  SetAudioMuted(false);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.5f);
}

}  // namespace
}  // namespace glow::test
