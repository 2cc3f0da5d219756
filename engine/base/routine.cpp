/*
 * Connects the co_await expressions of routines to the scheduler. An awaiter stores the innermost
 * handle and its wait condition in the shared RoutineTask and leaves the routine suspended; the
 * scheduler later resumes that handle. Awaiting a routine passes control straight into the child,
 * and its end passes control back to the parent.
 */
#include "engine/base/routine.h"

#include <spdlog/spdlog.h>

#include "engine/base/scheduler.h"
#include "engine/base/time.h"

namespace glow {
namespace {

void Suspend(Routine::Handle h, WaitKind kind, double until) {
  RoutineTask* task = h.promise().task;
  if (!task) return;  // a routine that was never started cannot be waiting
  task->leaf = h;
  task->wait = kind;
  task->until = until;
  Scheduler* s = Scheduler::current();
  task->frame = s ? s->time().frameCount : 0;
}

double SchedulerTime() {
  Scheduler* s = Scheduler::current();
  return s ? s->time().time : 0.0;
}

}  // namespace

// Hands control back to the awaiting parent, or marks the task Done when there is none. A stopped
// task ends here too, so after an exception in a child the parent does not go on.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation && !(p.task && p.task->stopped)) return p.continuation;
  if (p.task) p.task->wait = WaitKind::Done;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    spdlog::error("timed routine stopped by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("timed routine stopped by an unknown exception");
  }
  if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  // The child shares the parent's task, so a wait inside it suspends the whole chain.
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  if (child.promise().task) child.promise().task->leaf = child;
  return child;
}

void Wait::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::Seconds, SchedulerTime() + seconds); }
void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::NextFrame, 0); }
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::EndOfFrame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  Suspend(h, WaitKind::Until, 0);
  if (RoutineTask* task = h.promise().task) task->until_predicate = predicate;
}

}  // namespace glow
