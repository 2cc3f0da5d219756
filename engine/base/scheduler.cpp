/*
 * Runs routines and timers from the frame loop. Start runs a routine to its first wait, the resume
 * passes continue those whose wait is over, and RunInvokes calls the timers that are due. Stopping
 * or cancelling first sets a flag; Sweep frees the flagged entries once no pass is running. Passes
 * can therefore hold plain pointers to entries while callbacks add or stop others.
 */
#include "engine/base/scheduler.h"

#include <algorithm>

#include "engine/base/time.h"

namespace glow {
namespace {
Scheduler* g_current = nullptr;
}  // namespace

Scheduler* Scheduler::current() { return g_current; }
void Scheduler::SetCurrent(Scheduler* s) { g_current = s; }

Scheduler::~Scheduler() {
  Clear();
  if (g_current == this) g_current = nullptr;
}

RoutineId Scheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto task = std::make_unique<RoutineTask>();
  RoutineTask* t = task.get();
  t->id = nextId_++;
  t->owner = owner;
  t->root = std::move(routine);
  // Bound before the first resume, since the awaiters find the task through the promise.
  t->root.handle().promise().task = t;
  t->leaf = t->root.handle();
  tasks_.push_back(std::move(task));
  // Holds back sweeping, so that a routine stopping itself in its first run leaves t valid for the
  // id below.
  ++depth_;
  Resume(*t);
  --depth_;
  RoutineId id = (t->wait == WaitKind::Done || t->stopped) ? 0 : t->id;
  Sweep();
  return id;
}

void Scheduler::Resume(RoutineTask& t) {
  t.running = true;
  // The old wait is cleared first, because the routine records its next one while it runs.
  t.wait = WaitKind::None;
  t.until_predicate = nullptr;
  t.leaf.resume();
  t.running = false;
}

void Scheduler::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id) t->stopped = true;
  Sweep();
}

void Scheduler::StopAll(const Behaviour* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->stopped = true;
  Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [id](const auto& t) {
    return t->id == id && !t->stopped && t->wait != WaitKind::Done;
  });
}

void Scheduler::ResumeTimed() {
  ++depth_;
  // Entries added during the pass lie beyond n and wait for a later one.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask* t = tasks_[i].get();
    // A routine suspended in frame 7 is skipped until frame 8, even if its wait is already met.
    if (t->stopped || t->running || t->frame >= time_.frameCount) continue;
    bool ready = false;
    switch (t->wait) {
      case WaitKind::Seconds: ready = time_.time >= t->until; break;
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Until: ready = !t->until_predicate || t->until_predicate(); break;
      default: break;
    }
    if (ready) Resume(*t);
  }
  --depth_;
  Sweep();
}

void Scheduler::ResumeEndOfFrame() {
  ++depth_;
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask* t = tasks_[i].get();
    if (!t->stopped && !t->running && t->wait == WaitKind::EndOfFrame) Resume(*t);
  }
  --depth_;
  Sweep();
}

uint64_t Scheduler::Invoke(Behaviour* owner, std::function<void()> fn, float delay, float period) {
  auto timer = std::make_unique<InvokeTimer>();
  timer->id = nextId_++;
  timer->owner = owner;
  timer->fn = std::move(fn);
  timer->due = time_.time + delay;
  timer->period = period;
  uint64_t id = timer->id;
  invokes_.push_back(std::move(timer));
  return id;
}

void Scheduler::CancelInvokes(const Behaviour* owner) {
  for (auto& i : invokes_)
    if (i->owner == owner) i->stopped = true;
  Sweep();
}

void Scheduler::CancelInvoke(uint64_t id) {
  for (auto& i : invokes_)
    if (i->id == id) i->stopped = true;
  Sweep();
}

bool Scheduler::IsInvoking(const Behaviour* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [owner](const auto& i) { return i->owner == owner && !i->stopped; });
}

void Scheduler::RunInvokes() {
  ++depth_;
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeTimer* t = invokes_[i].get();
    if (t->stopped || time_.time < t->due) continue;
    // Advancing from the due time keeps the rhythm: due 1.0, period 0.5 and time 1.7 give one call
    // and a next due of 1.5, which fires in the next pass.
    if (t->period > 0)
      t->due += t->period;
    else
      t->stopped = true;
    auto fn = t->fn;  // the call may cancel (and so free) this timer's own function
    fn();
  }
  --depth_;
  Sweep();
}

void Scheduler::Sweep() {
  if (depth_ > 0) return;
  ++depth_;  // destructors of routine frames may start or stop other routines
  // Dead tasks leave the list before they are destroyed, so a destructor that calls Start finds
  // tasks_ intact.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  auto keep = std::stable_partition(tasks_.begin(), tasks_.end(), [](const auto& t) {
    return t->running || !(t->stopped || t->wait == WaitKind::Done);
  });
  std::move(keep, tasks_.end(), std::back_inserter(dead));
  tasks_.erase(keep, tasks_.end());
  std::erase_if(invokes_, [](const auto& i) { return i->stopped; });
  dead.clear();
  --depth_;
}

void Scheduler::Clear() {
  for (auto& t : tasks_) t->stopped = true;
  for (auto& i : invokes_) i->stopped = true;
  Sweep();
}

}  // namespace glow
