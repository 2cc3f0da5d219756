#pragma once
// Snatches a follower that bumps into it, drops it at the pause point, and after the pause
// moves it on to the exit point. A switch turns it on and off. Several followers may be on
// their way at once, each once: one gathered at the pause point and bumping in again keeps
// its first way, so it is not sent to the exit a second time after the creature has it.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

class Transporter : public glow::Behaviour {
 public:
  static inline const std::string EVENT_TRANSPORTED = "TransporterEventTransported";
  static inline const std::string EVENT_TRANSPORTED_TO_PAUSE = "TransporterEventTransportedToPause";

  bool isActive = true;
  bool skipPause = false;
  float pauseTime = 0;  // seconds at the pause point
  glow::Ref<glow::SceneObject> pause;
  glow::Ref<glow::SceneObject> exit;
  // The look, each part optional: the animator's bool "active" follows isActive, its trigger
  // "snatch" fires as a follower is dropped at the pause point and "setDown" as it reaches
  // the exit, each with its sound.
  glow::Ref<glow::Animator> animator;
  glow::Ref<glow::AudioSource> snatchAudioSource;
  glow::Ref<glow::AudioSource> setDownAudioSource;
  // Copies dotted from the pod over the pause point to the exit, so that the three read as
  // one way; none closer than `trailSpacing` to the pod or a point.
  glow::TemplateRef trailTemplate;
  float trailSpacing = 0.9f;

  static void Describe(glow::ClassBuilder<Transporter>& c);
  void Start() override;
  void OnCollisionEnter(const glow::Contact& contact) override;

  void TransportToPause(glow::SceneObject* follower);
  glow::Routine TransportAfterPause(float time, glow::Ref<glow::SceneObject> follower);
  void TransportToExit(glow::SceneObject* follower);
  void MakeActive() { SetIsActive(true); }
  void MakeInactive() { SetIsActive(false); }
  void Released() {}
  bool IsActive() const { return isActive; }

 private:
  void SetIsActive(bool on);
  void DotTrail(glow::Vec3 from, glow::Vec3 to);
  bool InTransit(const glow::SceneObject* follower) const;
  static void MoveTo(glow::SceneObject* follower, const glow::SceneObject* point);

  std::vector<glow::Ref<glow::SceneObject>> inTransit;  // followers between snatch and exit
};
