#pragma once
// The base of every scripted component. The engine calls, in the order of the frame:
// Awake (creation), Start (just before the first frame tick), FixedUpdate (each physics
// step), Update (each frame), LateUpdate (after animation), and the contact reports.
// Inactive objects and disabled behaviours get no ticks.
#include <functional>
#include <string>

#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "engine/scene/component.h"

namespace glow {

struct Contact;

class Behaviour : public Component {
 public:
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

  // Trigger reports: this object's trigger volume, or any volume against another's trigger.
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  // Two solid volumes touching.
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}

  // Timed routines owned by this behaviour; they stop when its object is deactivated or
  // destroyed. Start returns 0 when the routine already ended within the call.
  RoutineId StartRoutine(Routine routine);
  // Runs the operation of that name on this behaviour (a routine one is started).
  void StartRoutine(std::string_view operation);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Timers of the same kind as routines.
  uint64_t Invoke(std::function<void()> fn, float delay);
  uint64_t InvokeRepeating(std::function<void()> fn, float delay, float period);
  // By name, on this behaviour only.
  uint64_t Invoke(std::string operation, float delay);
  void CancelInvoke();
  void CancelInvoke(uint64_t id);
  bool IsInvoking() const;

  bool started() const { return started_; }
  Behaviour* AsBehaviour() override { return this; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;

 private:
  friend class Scene;
  bool started_ = false;
};

}  // namespace glow
