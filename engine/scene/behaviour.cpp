/*
 * Hands a behaviour's routines and timers to the current Scheduler, passing the behaviour as owner
 * so that they can be stopped or queried together. Starting one without a scheduler logs an error
 * and yields 0, whereas stopping or querying then does nothing quietly. Operations given by name
 * are looked up in the component's class table.
 */
#include "engine/scene/behaviour.h"

#include <spdlog/spdlog.h>

#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {

Scheduler* SchedulerOrLog(const char* what) {
  Scheduler* s = Scheduler::current();
  if (!s) spdlog::error("{} outside a running engine", what);
  return s;
}

}  // namespace

RoutineId Behaviour::StartRoutine(Routine routine) {
  // The routine is dropped, not kept until the object becomes active, so the caller has to start
  // it again.
  if (!object() || !object()->activeInHierarchy()) {
    spdlog::error("routine not started: '{}' is inactive", object() ? object()->path() : "?");
    return 0;
  }
  Scheduler* s = SchedulerOrLog("routine started");
  return s ? s->Start(this, std::move(routine)) : 0;
}

void Behaviour::StartRoutine(std::string_view operation) {
  const OpInfo* op = componentClass().FindOp(operation);
  if (!op) {
    spdlog::error("'{}' has no operation '{}' to start", object()->path(), operation);
    return;
  }
  // An operation returning a Routine comes back through detail::StartRoutineOn to the overload
  // above and meets its activity check; a plain one runs at once, even on an inactive object.
  op->call(*this, Payload{});
}

void Behaviour::StopRoutine(RoutineId id) {
  if (Scheduler* s = Scheduler::current()) s->Stop(id);
}

void Behaviour::StopAllRoutines() {
  if (Scheduler* s = Scheduler::current()) s->StopAll(this);
}

uint64_t Behaviour::Invoke(std::function<void()> fn, float delay) {
  Scheduler* s = SchedulerOrLog("Invoke");
  return s ? s->Invoke(this, std::move(fn), delay, 0) : 0;
}

uint64_t Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float period) {
  Scheduler* s = SchedulerOrLog("InvokeRepeating");
  // A period of zero would fire every frame for ever; the usual engines refuse it too.
  if (!s || period <= 0) return 0;
  return s->Invoke(this, std::move(fn), delay, period);
}

uint64_t Behaviour::Invoke(std::string operation, float delay) {
  // The name is looked up when the timer fires, so an unknown one is reported only after the
  // delay.
  return Invoke([this, operation = std::move(operation)] {
    const OpInfo* op = componentClass().FindOp(operation);
    if (op) op->call(*this, Payload{});
    else spdlog::error("'{}' has no operation '{}' to invoke", object()->path(), operation);
  }, delay);
}

void Behaviour::CancelInvoke() {
  if (Scheduler* s = Scheduler::current()) s->CancelInvokes(this);
}

void Behaviour::CancelInvoke(uint64_t id) {
  if (Scheduler* s = Scheduler::current()) s->CancelInvoke(id);
}

bool Behaviour::IsInvoking() const {
  Scheduler* s = Scheduler::current();
  return s && s->IsInvoking(this);
}

namespace detail {

// A component that is not a Behaviour cannot own a routine, so the routine is discarded without a
// message.
void StartRoutineOn(Component& c, Routine r) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) b->StartRoutine(std::move(r));
}

void SortOps(ComponentClass& cls) {
  // FindOp searches by hash and relies on this order. Stability keeps equal hashes as declared, so
  // of two operations with one name the first is found.
  std::stable_sort(cls.ops.begin(), cls.ops.end(), [](const OpInfo& a, const OpInfo& b) { return a.hash < b.hash; });
}

}  // namespace detail
}  // namespace glow
