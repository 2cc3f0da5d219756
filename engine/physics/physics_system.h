#pragma once
// Physics in the frame loop: a fresh world for every scene, stepped after each step's
// FixedUpdates, dropped when the scene goes. Also owns the debug overlay switch
// (--debug-physics, toggled with F3).
#include <memory>

#include "engine/runtime/engine.h"

namespace glow {

class PhysicsWorld;

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(bool debugDraw = false);
  ~PhysicsSystem() override;

  void SceneLoaded(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;
  void FrameBegin(Scene& scene) override;
  void PhysicsStep(Scene& scene, float step) override;

  // The world of `scene` when it is the running one (made on first use); null otherwise.
  PhysicsWorld* WorldFor(const Scene& scene);

  bool debugDraw() const { return debugDraw_; }
  void SetDebugDraw(bool on) { debugDraw_ = on; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
  const Scene* scene_ = nullptr;
  bool debugDraw_;
};

}  // namespace glow
