#pragma once
// A small world for unit tests: an engine with an empty scene, stepped frame by frame.
#include <map>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace glow::test {

class TestWorld {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  TestWorld();
  Engine engine;

  Scene& scene() { return *engine.scene(); }
  SceneObject* Make(std::string name, SceneObject* parent = nullptr) {
    return scene().CreateObject(std::move(name), parent);
  }
  void Step(int frames = 1, float dt = kStep) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
  }
  void StepSeconds(float seconds, float dt = kStep) {
    Step(static_cast<int>(seconds / dt + 0.5f), dt);
  }
};

// The scene the latest scene change tried first: the one it asked for. (Where it went when
// that one could not be opened follows it in the report.)
std::string SceneAskedFor();

// A fresh folder under the system's temporary folder, removed when the test program ends.
std::string TempDir(const std::string& label);

// A fresh assets folder: the game's own folders linked in, but with only the scene files
// given (name: text) in its scenes folder. Answers its path, for SetAssetsRoot.
std::string AssetsWithScenes(const std::map<std::string, std::string>& scenes);

}  // namespace glow::test
