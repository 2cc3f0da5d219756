#pragma once
// World 2's boss: a mother carrier on a long path. Four times she stands with her mouth open
// and the player pushes the switch on her back; three times she closes, lets three followers
// go and sets off again, faster each time, until an auto-switch on her way stops her. The
// fourth push hurts her and the camera shows the exit opening. The fight is a count of the
// two switches' messages (the stage), and each stage's little scene plays when the camera has
// the mother or the exit in view ("Focused").
#include <optional>

#include "engine/audio/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "game/camera/camera_focus_point.h"
#include "game/hazards/carrier.h"
#include "game/level/trigger.h"

class CarrierBoss : public glow::Behaviour {
 public:
  glow::Ref<Carrier> mother;
  glow::Ref<Trigger> motherTrigger;      // the switch on her back
  glow::Ref<Trigger> motherAutoTrigger;  // stops her while she travels
  glow::Ref<CameraFocusPoint> motherFocusPoint;
  glow::Ref<Trigger> exitTrigger;
  glow::Ref<CameraFocusPoint> exitFocusPoint;
  glow::TemplateRef followerTemplate;
  glow::Ref<glow::SceneObject> spawnPoint;
  glow::Ref<glow::SceneObject> followerTarget;
  glow::Ref<glow::AudioSource> extraAudioSource;
  glow::AudioClipRef openAudioClip, closeAudioClip, spawnAudioClip, hurtAudioClip;
  glow::Ref<glow::AudioSource> musicAudioSource;
  glow::AudioClipRef preFightAudioClip, fightAudioClip;

  static void Describe(glow::ClassBuilder<CarrierBoss>& c);

  void Start() override;
  glow::Routine StartUp();
  // Receiver messages of both switches.
  void MakeActive();
  void MakeInactive();
  void Released() {}
  glow::Routine Focused();
  void SpanFollower(int count);
  void PlayMusicAudioClip(glow::AudioClipRef clip);
  void PlayExtraAudioClip(glow::AudioClipRef clip);

  int GetStage() const { return stage; }

 private:
  void FocusMother(std::optional<float> waitTillFocus);
  void CloseMouth();
  void OpenMouth();
  glow::Routine Release(float nextTripTime, bool firstRelease);

  int stage = -3;
};
