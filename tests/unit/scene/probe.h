#pragma once
// A behaviour that writes down every engine call it gets, for tests of the frame order.
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/template_ref.h"

namespace glow::test {

struct CallLog {
  std::vector<std::string> calls;
  void Add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
  void Clear() { calls.clear(); }
};
inline CallLog g_calls;

class Probe : public Behaviour {
 public:
  std::string label = "probe";
  int value = 0;
  float speed = 1;
  std::string text;
  Ref<SceneObject> target;
  Ref<Probe> other;
  std::vector<Ref<SceneObject>> targets;
  TemplateRef spawn;

  int received = 0;
  std::string lastText;
  int lastInt = -1;

  static void Describe(ClassBuilder<Probe>& c);

  void Awake() override { g_calls.Add(label, "Awake"); }
  void OnEnable() override { g_calls.Add(label, "OnEnable"); }
  void OnDisable() override { g_calls.Add(label, "OnDisable"); }
  void OnDestroy() override { g_calls.Add(label, "OnDestroy"); }
  void Start() override { g_calls.Add(label, "Start"); }
  void Update() override { g_calls.Add(label, "Update"); }
  void LateUpdate() override { g_calls.Add(label, "LateUpdate"); }
  void FixedUpdate() override { g_calls.Add(label, "FixedUpdate"); }

  void Ping() { ++received; }
  void TakeInt(int v) { ++received; lastInt = v; }
  void TakeText(const std::string& s) { ++received; lastText = s; }
  Routine Blink();
};

// Passes "Pass" on to the objects in `next`, as a switch passes its state to its receivers.
class Relay : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> next;
  int passed = 0;

  static void Describe(ClassBuilder<Relay>& c);
  void Pass();
};

}  // namespace glow::test
