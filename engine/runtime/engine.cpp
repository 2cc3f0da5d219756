/*
 * Runs the frame loop and owns the change from one scene to the next. A requested change waits as
 * a list of choices until the next frame has polled input; the first choice that loads and is
 * accepted goes through Replace, the one path by which a running scene is swapped. Immediate loads
 * use Replace too, without waiting. Scene, systems and scheduler depend on each other, so the
 * order in which they are torn down and set up matters throughout.
 */
#include "engine/runtime/engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/project.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene_loader.h"

namespace glow {
namespace {
// Engines nest: each remembers the one before it and puts it back when destroyed, so they must be
// destroyed in the reverse order of their creation.
Engine* g_engine = nullptr;
}

Engine* Engine::current() { return g_engine; }

Engine::Engine() : scheduler_(time_) {
  previous_ = g_engine;
  g_engine = this;
  Scheduler::SetCurrent(&scheduler_);
  time_.fixedDeltaTime = Project().fixedDeltaTime;
  // An empty scene from the start keeps scene_ non-null, which sceneName, Replace and RunFrame
  // rely on without checking.
  scene_ = std::make_unique<Scene>("");
}

// The scene goes while the systems, the scheduler and Engine::current() are still in place, so its
// behaviours can reach them as they are destroyed.
Engine::~Engine() {
  if (scene_)
    for (auto& s : systems_) s->SceneUnloading(*scene_);
  scene_.reset();
  scheduler_.Clear();
  systems_.clear();
  g_engine = previous_;
  Scheduler::SetCurrent(previous_ ? &previous_->scheduler_ : nullptr);
}

const std::string& Engine::sceneName() const { return scene_->name(); }

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  return *systems_.back();
}

void Engine::LoadScene(std::string nameOrPath) { LoadScene({SceneChoice{std::move(nameOrPath)}}); }

// A later request replaces an earlier one that has not happened yet, and an empty list cancels it.
void Engine::LoadScene(std::vector<SceneChoice> choices) { pendingChoices_ = std::move(choices); }

const std::string& Engine::pendingScene() const {
  static const std::string none;
  return pendingChoices_.empty() ? none : pendingChoices_.front().scene;
}

// Any error leaves the current scene running, even when the loader also returned a scene.
std::vector<std::string> Engine::LoadSceneNow(const std::string& nameOrPath) {
  SceneLoadResult r = glow::LoadScene(nameOrPath);
  const std::string name = r.scene ? r.scene->name() : nameOrPath;
  std::string firstError = r.errors.empty() ? "" : r.errors.front();
  Report().sceneLoads.push_back({time_.frameCount, name, r.errors.empty(), firstError});
  if (!r.errors.empty()) {
    for (auto& e : r.errors) spdlog::error("{}", e);
    return r.errors;
  }
  Replace(std::move(r.scene), true);
  return {};
}

// The scene must not be null. The random numbers are not restarted and EndBuild is not run for it.
void Engine::SetScene(std::unique_ptr<Scene> scene) { Replace(std::move(scene), false); }

void Engine::Replace(std::unique_ptr<Scene> next, bool runCreation) {
  for (auto& s : systems_) s->SceneUnloading(*scene_);
  scene_.reset();  // the old scene's behaviours see it go before anything new exists
  // Cleared after the old scene is destroyed, so work scheduled during its destruction does not
  // reach the new one.
  scheduler_.Clear();
  // Time left over from the old scene must not give the new one an early physics step.
  accumulator_ = 0;
  // Loaded inside a frame, the scene's first frame is this one.
  sceneClockStart_ = inFrame_ ? time_.unscaledTime - time_.unscaledDeltaTime : time_.unscaledTime;
  // Every scene from a file starts from the run's seed, so a level plays the same however it
  // was reached: its input track works on its own and inside a longer session alike.
  if (runCreation) random_.Restart();
  scene_ = std::move(next);
  for (auto& s : systems_) s->SceneLoaded(*scene_);
  if (runCreation) scene_->EndBuild();
  if (onSceneLoaded) onSceneLoaded(scene_->name());
}

// A scene passed over is one line in the log however broken its file is: the first problem
// names it, the rest (the scene checker lists them all) follow as notes.
bool Engine::TryChoice(const SceneChoice& choice) {
  auto passOver = [&](const std::string& name, const std::string& why, size_t more) {
    Report().sceneLoads.push_back({time_.frameCount, name, false, why});
    spdlog::error("the scene '{}' cannot be opened: {}{}", choice.scene, why,
                  more ? fmt::format(" (and {} more problems)", more) : "");
  };
  if (choice.nameOnly && !IsSceneName(choice.scene)) {
    passOver(choice.scene, "it is no scene name", 0);
    return false;
  }
  SceneLoadResult r = glow::LoadScene(choice.scene);
  if (!r.errors.empty()) {
    passOver(choice.scene, r.errors.front(), r.errors.size() - 1);
    for (size_t i = 1; i < r.errors.size(); ++i) spdlog::info("  {}", r.errors[i]);
    return false;
  }
  if (choice.refuse) {
    // The scene is built but not yet in place, so a refusal discards it and the current scene is
    // untouched.
    if (std::string why = choice.refuse(*r.scene); !why.empty()) {
      passOver(r.scene->name(), why, 0);
      return false;
    }
  }
  // Reported before Replace, since the name is read from the scene that is moved away next.
  Report().sceneLoads.push_back({time_.frameCount, r.scene->name(), true, ""});
  Replace(std::move(r.scene), true);
  return true;
}

void Engine::ChangeScene() {
  // The list is taken out before any choice is tried, so a LoadScene call made while the new scene
  // is being set up is kept for the next frame.
  std::vector<SceneChoice> choices = std::move(pendingChoices_);
  pendingChoices_.clear();
  for (const SceneChoice& choice : choices)
    if (TryChoice(choice)) return;
}

void Engine::RunFrame(float dt) {
  // A negative time counts as zero, and a long stall is cut so that physics does not have to catch
  // up on all of it.
  time_.unscaledDeltaTime = std::clamp(dt, 0.0f, time_.maximumDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  ++time_.frameCount;
  SetLogFrame(time_.frameCount);
  inFrame_ = true;

  input_.BeginFrame();
  if (inputSource_) inputSource_->Poll(input_);
  for (auto& s : systems_) s->FrameBegin(*scene_);

  if (!pendingChoices_.empty()) ChangeScene();
  // Taken after the change and used until the frame ends, so nothing below may replace the scene
  // at once; LoadScene only queues and is fine.
  Scene& scene = *scene_;

  scene.RunStarts();

  accumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  time_.inPhysicsTick = true;
  // Code that reads deltaTime during physics gets the fixed step; the frame's own value comes back
  // after the loop.
  time_.deltaTime = time_.fixedDeltaTime;
  // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
  // 0.01, and the next such frame runs three. The small tolerance keeps rounding from delaying a
  // step that is due. The step must be above zero or the loop would not end.
  while (accumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    accumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    scene.RunFixedUpdates();
    for (auto& s : systems_) s->PhysicsStep(scene, time_.fixedDeltaTime);
  }
  time_.inPhysicsTick = false;
  time_.deltaTime = frameDelta;

  scene.RunUpdates();
  scheduler_.ResumeTimed();
  scheduler_.RunInvokes();
  for (auto& s : systems_) s->Animate(scene, time_.deltaTime);
  scene.RunLateUpdates();
  for (auto& s : systems_) s->Draw(scene);
  scheduler_.ResumeEndOfFrame();
  scene.RunDestroys();
  for (auto& s : systems_) s->FrameEnd(scene);
  inFrame_ = false;
}

}  // namespace glow
