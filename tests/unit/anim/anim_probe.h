#pragma once
// A behaviour for animation tests: fields a clip can drive and operations events can call,
// each call noted in order.
#include <string>
#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"
#include "support/test_world.h"

namespace glow::test {

class AnimProbe : public Behaviour {
 public:
  float glow = 0;
  int count = 0;
  bool flag = false;
  Color tint{1, 1, 1, 1};
  Vec2 offset{};
  std::string label;

  static std::vector<std::string> calls;
  static void Describe(ClassBuilder<AnimProbe>& c);

  void Hit() { calls.push_back("Hit"); }
  void Ping() { calls.push_back("Ping"); }
  void TakeInt(int v) { calls.push_back("TakeInt " + std::to_string(v)); }
  void TakeFloat(float v) { calls.push_back("TakeFloat " + std::to_string(v)); }
  void TakeBool(bool v) { calls.push_back(v ? "TakeBool true" : "TakeBool false"); }
  void TakeText(std::string v) { calls.push_back("TakeText " + v); }
  void JumpTo(std::string state) {
    calls.push_back("JumpTo " + state);
    GetComponent<Animator>()->Play(state);
  }
  void TakeSound(std::shared_ptr<AudioClip> clip) { calls.push_back("TakeSound " + (clip ? clip->name() : "none")); }
};

// A world with the animation system and one animated object carrying an AnimProbe.
struct AnimWorld {
  AnimWorld();
  // Puts the state machine given as JSON text on `object` (the root by default).
  Animator* Animate(const std::string& json, SceneObject* on = nullptr);

  TestWorld world;
  SceneObject* root = nullptr;
  AnimProbe* probe = nullptr;
};

}  // namespace glow::test
