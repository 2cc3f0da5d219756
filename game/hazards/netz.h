#pragma once
// A net: its speeder holds the followers that fly in; the net shows the catch, its mesh
// twitching faster and its hum swelling with every one, and opens when its trigger says
// "MakeInactive", with a chain of sub-nets and, if wanted, a camera flight to watch it.
// Spiders and the net boss close nets again through Enable.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class CameraFocusPoint;
class Speeder;

class Netz : public glow::Behaviour {
 private:
  bool isActive = false;  // closed, catching

 public:
  float speedBase = 0.5f;            // animation speed with nothing caught
  float speedIncreaseFactor = 0.5f;  // per follower caught: animation speed, and volume growth
  float maxSpeed = 1;
  float waitBeforeDisable = 0;  // seconds before the net closes or opens
  bool useFocusPoint = false;   // opening waits for the camera to show `focusPoint`
  std::vector<glow::Ref<Netz>> subNets;  // opened with this one, in this order
  glow::Ref<Speeder> speeder;
  glow::Ref<glow::Animator> netzAnimator;  // int "follower", bool "disable"
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef triggerAudioClip;  // each open and close
  glow::Ref<CameraFocusPoint> focusPoint;

 private:
  int followerOnSpeeder = 0;  // the catch last shown
  float volumeBase = 1;
  // The clip the scene gave the source: the net's hum, which the open and close sounds
  // interrupt; a closed net goes back to it, as loud as its catch.
  glow::AudioClipRef humClip;

 public:
  static void Describe(glow::ClassBuilder<Netz>& c);

  void Start() override;
  void Update() override;
  void UpdateFollower();
  bool Focus();
  glow::Routine Focused();
  void MakeActive() {}  // a trigger never closes a net
  void MakeInactive();
  void Released() {}
  bool IsEnabled() const { return isActive; }
  glow::Routine Enable();
  glow::Routine Disable();

  float SpeedFor(int caught) const;
  float VolumeFor(int caught) const;

 private:
  static glow::Routine SwitchLater(glow::Ref<Netz> net, bool close);
  void Switch(bool close);
  void ResumeHum();
};
