#pragma once
// The frame loop. One frame:
//  1. poll input (then systems' FrameBegin: the UI takes the pointer here);
//  2. a scene change asked for in an earlier frame happens: the old scene goes, the new one
//     is built and its creation steps run;
//  3. first frames (Start) of behaviours that have not had one;
//  4. physics: while the accumulator holds a step, every FixedUpdate, then the systems'
//     PhysicsStep (the simulation and its contact reports);
//  5. frame ticks (Update); routines waiting on time or the next frame; Invoke timers;
//  6. systems' Animate (animation state machines and their events);
//  7. late ticks; 8. systems' Draw; 9. routines waiting for the end of the frame;
//  10. deferred destroys, then systems' FrameEnd.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/base/random.h"
#include "engine/base/scheduler.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"

namespace glow {

// Engine parts with work at fixed points of the frame (physics, drawing, animation, audio, UI).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void SceneLoaded(Scene&) {}     // before the new scene's creation steps
  virtual void SceneUnloading(Scene&) {}  // before the old scene is destroyed
  virtual void FrameBegin(Scene&) {}
  virtual void PhysicsStep(Scene&, float /*step*/) {}
  virtual void Animate(Scene&, float /*dt*/) {}
  virtual void Draw(Scene&) {}
  virtual void FrameEnd(Scene&) {}
};

// One scene a change may open: a scene name (or a path) and, when given, what the built
// scene must be: `refuse` answers why it is not wanted, or nothing when it is.
struct SceneChoice {
  std::string scene;
  bool nameOnly = false;  // a bare scene name under assets/scenes; anything else is refused unread
  std::function<std::string(const Scene&)> refuse = {};
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  Scene* scene() { return scene_.get(); }
  const std::string& sceneName() const;

  void SetInputSource(std::unique_ptr<InputSource> source) { inputSource_ = std::move(source); }
  InputSource* inputSource() { return inputSource_.get(); }

  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T> T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Asks for a scene change at the start of the next frame (by name under assets/scenes or
  // by path). A scene that cannot be loaded is logged and the current one stays.
  void LoadScene(std::string nameOrPath);
  // The same with choices tried in order: the first that loads and is not refused replaces
  // the current scene; each one passed over writes one error line naming it. When none
  // will do, the current scene stays.
  void LoadScene(std::vector<SceneChoice> choices);
  bool sceneChangePending() const { return !pendingChoices_.empty(); }
  const std::string& pendingScene() const;
  // Loads at once, outside the frame; answers the errors (empty on success).
  std::vector<std::string> LoadSceneNow(const std::string& nameOrPath);
  // Puts a scene built in code in place at once (tests, tools).
  void SetScene(std::unique_ptr<Scene> scene);

  // Runs one frame that lasted `dt` seconds (clamped to Time::maximumDeltaTime).
  void RunFrame(float dt);

  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // False while a tool builds a scene to look at or to shape rather than to play it: the
  // behaviours that also help a level designer (brushes, streamed backgrounds) then take
  // their editing branch. Frames run the same either way.
  bool playing() const { return playing_; }
  void SetPlaying(bool playing) { playing_ = playing; }

  // Called after each scene load (the scripted input uses it to time events per scene).
  std::function<void(const std::string& scene)> onSceneLoaded;
  // The unscaled time the running scene's clock counts from: the moment just before its first
  // frame, so a scene reached mid-session runs its first frame at the same time since its
  // start as the first scene of a run does.
  double sceneClockStart() const { return sceneClockStart_; }

 private:
  void ChangeScene();
  bool TryChoice(const SceneChoice& choice);
  void Replace(std::unique_ptr<Scene> next, bool runCreation);

  Time time_;
  Random random_;
  Input input_;
  Scheduler scheduler_;
  std::unique_ptr<InputSource> inputSource_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unique_ptr<Scene> scene_;
  std::vector<SceneChoice> pendingChoices_;
  double accumulator_ = 0;
  double sceneClockStart_ = 0;
  bool inFrame_ = false;  // between a frame's clock step and its end
  bool quit_ = false;
  bool playing_ = true;
  Engine* previous_ = nullptr;
};

// Shortcuts for behaviours.
inline Time& GetTime() { return Engine::current()->time(); }
inline Input& GetInput() { return Engine::current()->input(); }
inline Random& GetRandom() { return Engine::current()->random(); }
inline bool IsPlaying() { return Engine::current()->playing(); }

}  // namespace glow
