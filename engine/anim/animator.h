#pragma once
// Plays a state machine on its object: parameters set by name choose the states, the states'
// clips move properties of the object and its children, and clip events call operations by
// name on the object's behaviours. Advanced once a frame, after the frame ticks.
//
// A disabled animator, or one on an inactive object, holds its pose and its state; it goes on
// from there when it runs again. Parameters can be set at any time and are kept.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_bindings.h"
#include "engine/anim/controller.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace glow {

template <class T> class ClassBuilder;

// Scene files name the state machine: "controller": "gui" loads assets/anim/gui.json.
template <>
struct FieldTraits<AnimControllerRef> {
  static constexpr FieldKind kind = FieldKind::Other;
  static void Read(AnimControllerRef& v, const nlohmann::json& j, LoadContext& ctx);
};

class Animator : public Component {
 public:
  // Editor fields.
  AnimControllerRef controller;
  float speed = 1;  // multiplies every state's speed

  static void Describe(ClassBuilder<Animator>& c);

  void SetController(AnimControllerRef c);

  // Parameters by name. An unknown name, or a parameter of another kind, is logged once
  // and changes nothing; reading one answers the kind's zero.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // A trigger stays set until a transition that tests it fires (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // The current state of a layer (layer 0 unless said), and how far into it the state is in
  // passes of its clip: 0.5 is halfway through the first pass, 2.25 a quarter into the third.
  const std::string& currentState(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return currentState(layer) == state; }
  // Jumps to a state at once (no transition), at a normalised time into it.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

  int layerCount() const;
  int LayerIndex(std::string_view layer) const;  // -1 when there is none
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // One frame of `dt` seconds: transitions, events, then the pose. The animation system
  // calls it for every running animator.
  void Advance(float dt);
  // What the scene checker finds wrong with the clips as this object would play them.
  void CheckClips(std::vector<std::string>& problems) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerRun {
    int state = -1;       // -1 until the layer has entered its first state
    double time = 0;      // seconds into the state, before wrapping
    float weight = 1;
    uint32_t entries = 0;  // rises on every state entry, so events see a jump made by a handler
    bool entered = false;  // the entry's own events are still to fire
  };

  bool Ready() const;
  void Prepare();
  int Param(std::string_view name, ParamKind kind) const;
  void Enter(int layer, int state, double time);
  bool AdvanceLayer(int layer, double seconds);
  int FindTransition(int layer, double* exitAt) const;
  bool Holds(const Condition& c) const;
  bool FireEvents(int layer, double from, double to, bool entry);
  float StateSpeed(const AnimState& s) const;
  const AnimState& State(int layer) const;
  void Pose();

  AnimControllerRef prepared_;  // what params_, layers_ and bindings_ were made for
  std::vector<float> params_;
  std::vector<LayerRun> layers_;
  AnimBindings bindings_;
};

}  // namespace glow
