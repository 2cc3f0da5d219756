#pragma once
// Keeps the started routines and Invoke timers of a scene and resumes them at their
// points of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/routine.h"

namespace glow {

class Behaviour;
struct Time;

using RoutineId = uint64_t;

struct RoutineTask {
  RoutineId id = 0;
  Routine root;
  std::coroutine_handle<> leaf;  // the innermost routine, waiting
  WaitKind wait = WaitKind::None;
  double until = 0;
  int64_t frame = 0;  // frame of the suspension
  std::function<bool()> until_predicate;
  Behaviour* owner = nullptr;  // stops every task of its own before it is deleted
  bool running = false;
  bool stopped = false;
};

struct InvokeTimer {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  std::function<void()> fn;
  double due = 0;
  float period = 0;  // 0: once
  bool stopped = false;
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine up to its first wait; returns 0 when it finished there.
  RoutineId Start(Behaviour* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineId id) const;

  uint64_t Invoke(Behaviour* owner, std::function<void()> fn, float delay, float period);
  void CancelInvokes(const Behaviour* owner);
  void CancelInvoke(uint64_t id);
  bool IsInvoking(const Behaviour* owner) const;

  void ResumeTimed();       // waits on time, next frame and predicates
  void ResumeEndOfFrame();
  void RunInvokes();
  void Clear();             // drops everything (scene change)

  size_t taskCount() const { return tasks_.size(); }
  const Time& time() const { return time_; }
  static Scheduler* current();  // the scheduler of the running engine
  static void SetCurrent(Scheduler* s);

 private:
  void Resume(RoutineTask& task);
  void Sweep();
  const Time& time_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<std::unique_ptr<InvokeTimer>> invokes_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // nesting of resume passes; sweeping waits for the outermost
};

}  // namespace glow
