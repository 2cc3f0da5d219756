#pragma once
// Snatches a follower that bumps into it, drops it at the pause point, and after the pause
// moves it on to the exit point. A switch turns it on and off. Several followers may be on
// their way at once.
#include <string>

#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Transporter : public glow::Behaviour {
 public:
  static inline const std::string EVENT_TRANSPORTED = "TransporterEventTransported";
  static inline const std::string EVENT_TRANSPORTED_TO_PAUSE = "TransporterEventTransportedToPause";

  bool isActive = true;
  bool skipPause = false;
  float pauseTime = 0;  // seconds at the pause point
  glow::Ref<glow::SceneObject> pause;
  glow::Ref<glow::SceneObject> exit;

  static void Describe(glow::ClassBuilder<Transporter>& c);
  void OnCollisionEnter(const glow::Contact& contact) override;

  void TransportToPause(glow::SceneObject* follower);
  glow::Routine TransportAfterPause(float time, glow::Ref<glow::SceneObject> follower);
  void TransportToExit(glow::SceneObject* follower);
  void MakeActive() { isActive = true; }
  void MakeInactive() { isActive = false; }
  void Released() {}
  bool IsActive() const { return isActive; }

 private:
  static void MoveTo(glow::SceneObject* follower, const glow::SceneObject* point);
};
