/*
 * Runs a controller's layers of states over time and poses the object from their clips. Advance is
 * the frame's entry point: it prepares the run data, lets AdvanceLayer spend the frame's time on
 * each layer in turn (transitions, state time, events), then has Pose blend the layers through
 * bindings_. Event handlers run in the middle of this and may jump to another state, swap the
 * controller or disable the animator, so FireEvents and its callers check for that after each
 * call. Indices in params_ and layers_ are those of the prepared controller, which is why public
 * calls that use them go through Prepare first.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/anim/anim_system.h"
#include "engine/base/assets.h"
#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"

namespace glow {
namespace {

// State changes (transitions, or jumps made by event handlers) one after another without
// time passing, before the machine is judged to be going round in a circle for this frame.
constexpr int kMaxInstantHops = 64;
// In seconds. Adding a step cut to end on an exit time can land a hair short of it, and without
// the slack the transition would not count as reached.
constexpr double kTimeSlack = 1e-9;

const char* KindName(ParamKind k) {
  switch (k) {
    case ParamKind::Bool: return "a bool";
    case ParamKind::Int: return "an int";
    case ParamKind::Float: return "a float";
    case ParamKind::Trigger: return "a trigger";
  }
  return "?";
}

// One line per state machine and mistake, however many animators share it.
void ReportOnce(const AnimController* c, const std::string& key, const std::string& line) {
  // Animators with no controller share this set, so a name is logged once for all of them.
  static std::set<std::string, std::less<>> noController;
  if ((c ? c->reported : noController).insert(key).second) spdlog::error("{}", line);
}

// Gives currentState something lasting to return a reference to.
const std::string& NoState() {
  static const std::string none;
  return none;
}

}  // namespace

// A value of the wrong type leaves the field as it was; a state machine that fails to load leaves
// it null. Both are reported to the load context.
void FieldTraits<AnimControllerRef>::Read(AnimControllerRef& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) {
    ctx.Error(std::string("expected the name of a state machine, got ") + detail::JsonTypeName(j));
    return;
  }
  std::string error;
  v = LoadAnimController(j.get<std::string>(), error);
  if (!v) ctx.Error(error);
}

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
  c.Checks([](const Animator& a, std::vector<std::string>& problems) { a.CheckClips(problems); });
}

// Clip events call operations on this object's behaviours, and text tracks may name art; a
// name that is not there does nothing in play, so it is a mistake in the files.
void Animator::CheckClips(std::vector<std::string>& problems) const {
  if (!controller) return;
  // Shared by all the clips, so a missing name is reported once, under the first clip that uses
  // it.
  std::set<std::string> told;
  for (const AnimClip& clip : controller->clips) {
    for (const AnimEvent& e : clip.events)
      if (!Answers(*object(), e.operation) && told.insert(e.operation).second)
        problems.push_back(fmt::format("the clip '{}' of '{}' calls '{}', which no behaviour of this object has",
                                       clip.name, controller->name, e.operation));
    for (const Track& t : clip.tracks) {
      const BindingKey& key = controller->bindings[t.binding];
      if (!key.field || key.field->refers.what != Refers::Art) continue;
      for (const auto& [time, art] : t.texts)
        if (!art.empty() && !ArtExists(art) && told.insert(art).second)
          problems.push_back(fmt::format("the clip '{}' of '{}' shows the art '{}', which assets/art does not have",
                                         clip.name, controller->name, art));
    }
  }
}

void Animator::SetController(AnimControllerRef c) {
  controller = std::move(c);
  Prepare();
}

bool Animator::Ready() const { return controller && controller == prepared_; }

// Made lazily, so that the order in which fields, code and creation steps set things does
// not matter.
void Animator::Prepare() {
  // With the same controller nothing is reset, so parameters, states and the rest pose survive
  // repeated calls. A different one starts from its own initial parameters and layer weights.
  if (Ready()) return;
  prepared_ = controller;
  params_.clear();
  layers_.clear();
  if (!controller) return;
  for (auto& p : controller->params) params_.push_back(p.initial);
  for (auto& l : controller->layers) layers_.push_back(LayerRun{.weight = l.weight});
  if (object()) bindings_.Bind(*object(), *controller);
}

// Turns a name into an index into params_, or -1 after logging. An unknown name is remembered
// under the name alone and a wrong kind under name and kind, so asking for one float both as a
// bool and as an int logs two lines.
int Animator::Param(std::string_view name, ParamKind kind) const {
  const_cast<Animator*>(this)->Prepare();
  const std::string who = "on '" + (object() ? object()->path() : std::string()) + "' (" +
                          (controller ? controller->name : std::string("no state machine")) + ")";
  const int i = controller ? controller->FindParam(name) : -1;
  if (i < 0) {
    ReportOnce(controller.get(), std::string(name), "Animator " + who + ": no parameter named \"" + std::string(name) + "\"");
    return -1;
  }
  if (controller->params[i].kind != kind) {
    ReportOnce(controller.get(), std::string(name) + "/" + KindName(kind),
               "Animator " + who + ": parameter \"" + std::string(name) + "\" is " +
                   KindName(controller->params[i].kind) + ", not " + KindName(kind));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParamKind::Bool); i >= 0) params_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  // All kinds are kept as floats, which hold whole numbers exactly up to 16777216.
  if (int i = Param(name, ParamKind::Int); i >= 0) params_[i] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, ParamKind::Float); i >= 0) params_[i] = value;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, ParamKind::Trigger); i >= 0) params_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParamKind::Trigger); i >= 0) params_[i] = 0;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, ParamKind::Bool);
  return i >= 0 && params_[i] > 0.5f;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, ParamKind::Int);
  return i >= 0 ? static_cast<int>(params_[i]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, ParamKind::Float);
  return i >= 0 ? params_[i] : 0.0f;
}

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

int Animator::LayerIndex(std::string_view layer) const { return controller ? controller->FindLayer(layer) : -1; }

float Animator::GetLayerWeight(int layer) const {
  const_cast<Animator*>(this)->Prepare();
  return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  Prepare();
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
  else spdlog::error("Animator on '{}': no layer {}", object() ? object()->path() : "", layer);
}

// Before a layer has entered a state this answers its default state, so the name and time can be
// asked for before the first Advance.
const AnimState& Animator::State(int layer) const {
  const AnimLayer& l = controller->layers[layer];
  const int s = layers_[layer].state;
  return l.states[s >= 0 ? s : l.defaultState];
}

const std::string& Animator::currentState(int layer) const {
  const_cast<Animator*>(this)->Prepare();
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return NoState();
  return State(layer).name;
}

float Animator::normalizedTime(int layer) const {
  const_cast<Animator*>(this)->Prepare();
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  // The time is not wrapped or cut at the clip's end, so a state that does not loop also goes past
  // 1; exit times beyond one pass rely on this.
  return static_cast<float>(layers_[layer].time / controller->StateLength(State(layer)));
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Prepare();
  const int s = controller && layer >= 0 && layer < layerCount() ? controller->layers[layer].FindState(state) : -1;
  if (s < 0) {
    spdlog::error("Animator on '{}': no state \"{}\" in layer {}", object() ? object()->path() : "", state, layer);
    return;
  }
  const AnimState& st = controller->layers[layer].states[s];
  // Enter takes seconds: 0.5 into a state of 2 s is 1 s. Events lying exactly there fire in the
  // next Advance, not during this call.
  Enter(layer, s, normalizedTime * controller->StateLength(st));
}

float Animator::StateSpeed(const AnimState& s) const {
  float v = s.speed * speed;
  if (s.speedParam >= 0) v *= params_[s.speedParam];
  return v;
}

// Testing a trigger does not use it up; AdvanceLayer clears it once the transition is really
// taken.
bool Animator::Holds(const Condition& c) const {
  const float v = params_[c.param];
  switch (c.op) {
    case CondOp::IsTrue:
    case CondOp::Trigger: return v > 0.5f;
    case CondOp::IsFalse: return v <= 0.5f;
    case CondOp::Equals: return v == c.value;
    case CondOp::NotEquals: return v != c.value;
    case CondOp::Greater: return v > c.value;
    case CondOp::Less: return v < c.value;
  }
  return false;
}

// The transition to take now, if any. `exitAt` gets the earliest later state time at which a
// transition whose conditions already hold will reach its exit time.
int Animator::FindTransition(int layer, double* exitAt) const {
  const AnimLayer& l = controller->layers[layer];
  const LayerRun& run = layers_[layer];
  const double length = controller->StateLength(State(layer));
  *exitAt = std::numeric_limits<double>::infinity();
  // Conditions are tested before the exit time, so a transition whose conditions fail never
  // shortens the step through exitAt.
  auto ready = [&](const Transition& t) {
    for (auto& c : t.conditions)
      if (!Holds(c)) return false;
    if (!t.hasExitTime()) return true;
    // Exit times are in passes of the clip: 0.75 of a 2 s state is 1.5 s. As run.time is not
    // wrapped, an exit time once passed stays passed on later loops.
    const double at = t.exitTime * length;
    if (run.time >= at - kTimeSlack) return true;
    *exitAt = std::min(*exitAt, at);
    return false;
  };
  // Any-state transitions are numbered first, then the state's own.
  for (size_t i = 0; i < l.anyState.size(); ++i) {
    const Transition& t = l.anyState[i];
    // Otherwise a condition that stays true would restart the state it led to over and over.
    if (t.to == run.state && !t.toSelf) continue;
    if (ready(t)) return static_cast<int>(i);
  }
  // The state's own transitions are numbered after the any-state ones: with two of those, own
  // transition 1 is returned as 3, and AdvanceLayer subtracts the 2 again.
  const auto& own = l.states[run.state].transitions;
  for (size_t i = 0; i < own.size(); ++i)
    if (ready(own[i])) return static_cast<int>(l.anyState.size() + i);
  return -1;
}

// Only records the new state; its entry events wait for AdvanceLayer, which sees the entered mark.
void Animator::Enter(int layer, int state, double time) {
  LayerRun& run = layers_[layer];
  run.state = state;
  run.time = time;
  run.entered = true;
  ++run.entries;
  const AnimState& s = controller->layers[layer].states[state];
  if (s.clip < 0) return;
  // Objects made since the last look are found first. Then the flags and texts this clip drives
  // are marked as changed, so they are written even when equal to the last ones written.
  bindings_.Rebind(*object());
  for (auto& t : controller->clips[s.clip].tracks) bindings_.Invalidate(t.binding);
}

// Fires the events of the current state's clip met on the way from `from` to `to` (state
// seconds, before wrapping), in the order they are met; `from` itself counts on entry.
// Stops early when a handler moved this layer to another state (the rest of the way is no
// longer this state's), and answers false when a handler stopped the animator.
bool Animator::FireEvents(int layer, double from, double to, bool entry) {
  const AnimState& s = State(layer);
  if (s.clip < 0) return true;
  const AnimClip& clip = controller->clips[s.clip];
  if (clip.events.empty() || (from == to && !entry)) return true;
  // The count is compared rather than the state, so a handler that restarts this same state is
  // noticed too.
  const uint32_t entries = layers_[layer].entries;
  const AnimControllerRef keep = controller;  // a handler may swap the controller
  const bool forward = to >= from;
  const double length = clip.length;
  // The first and last pass of the clip touched by the step. For a looping clip of 2 s going from
  // 1.5 to 4.5 these are 0 and 2, and an event at 0.5 is tried at 0.5, 2.5 and 4.5; the last two
  // fire.
  const double lo = s.loop ? std::floor(std::min(from, to) / length) : 0;
  const double hi = s.loop ? std::floor(std::max(from, to) / length) : 0;
  const size_t n = clip.events.size();
  for (double k = forward ? lo : hi; forward ? k <= hi : k >= lo; k += forward ? 1 : -1) {
    for (size_t i = 0; i < n; ++i) {
      const AnimEvent& e = clip.events[forward ? i : n - 1 - i];
      const double at = k * length + e.time;
      // The start is left out and the end counted, in both directions, so steps that meet at an
      // event's time fire it once.
      const bool met = forward ? (at > from || (entry && at == from)) && at <= to : at >= to && at < from;
      if (!met) continue;
      SendMessage(object(), e.operation, e.argument);
      // Swapping the controller rebuilds layers_, so nothing of this layer may be used after it;
      // the check comes before the entry count is read.
      if (!isActiveAndEnabled() || controller != keep) return false;
      if (layers_[layer].entries != entries) return true;
    }
  }
  return true;
}

// Spends the time piece by piece, so that a transition in mid-frame hands what is left to the next
// state. At rate 1, with 0.1 s to spend, time 0.95 and an exit at 1, the state gets 0.05 s and the
// state after it the other 0.05 s. False means that a handler stopped the animator or swapped its
// controller.
bool Animator::AdvanceLayer(int layer, double seconds) {
  double left = seconds;
  int instantHops = 0;
  while (true) {
    LayerRun& run = layers_[layer];
    if (run.entered) {
      run.entered = false;
      // The layer stays in the state it has reached and is still posed; the count starts again
      // next frame.
      if (++instantHops > kMaxInstantHops) {
        ReportOnce(controller.get(), "/loop/" + controller->layers[layer].name,
                   "Animator on '" + object()->path() + "' (" + controller->name + "): layer " +
                       controller->layers[layer].name + " goes round in a circle of states without time passing (at " +
                       State(layer).name + ")");
        return true;
      }
      if (!FireEvents(layer, run.time, run.time, true)) return false;
      continue;  // a handler may have moved the layer on
    }
    double exitAt = 0;
    const int t = FindTransition(layer, &exitAt);
    if (t >= 0) {
      const AnimLayer& l = controller->layers[layer];
      const Transition& tr = t < static_cast<int>(l.anyState.size())
                                 ? l.anyState[t]
                                 : l.states[run.state].transitions[t - l.anyState.size()];
      // Only the triggers of the transition taken are cleared; those tested by others stay set.
      for (auto& c : tr.conditions)
        if (c.op == CondOp::Trigger) params_[c.param] = 0;
      Enter(layer, tr.to, 0);
      continue;
    }
    // Checked after events and transitions, so an Advance of 0 seconds still carries those out.
    if (left <= 0) return true;
    const AnimState& s = State(layer);
    const double rate = StateSpeed(s);
    if (rate == 0) return true;
    const double length = controller->StateLength(s);
    // Time may have run on long past the end of a clip that does not loop. Going backwards from 3
    // s in a 1 s clip would hold the last pose for 2 s, so it starts from the end instead.
    if (!s.loop && rate < 0) run.time = std::min(run.time, length);
    double step = left * rate;
    double used = left;
    // Stops the step at the exit time so the transition is taken there. The step is in state
    // seconds and used in frame seconds: at rate 2, a step of 0.1 uses 0.05.
    if (rate > 0 && run.time + step > exitAt) {
      step = exitAt - run.time;
      used = step / rate;
    }
    const double from = run.time;
    run.time += step;
    if (!s.loop && run.time < 0) run.time = 0;
    left = used >= left ? 0 : left - used;
    // Only a step that moves the state's time counts as time passing for the circle check.
    if (step != 0) instantHops = 0;
    if (!FireEvents(layer, from, run.time, false)) return false;
  }
}

void Animator::Advance(float dt) {
  Prepare();
  if (!controller || !object()) return;
  const AnimControllerRef keep = controller;  // a handler may swap it
  for (size_t i = 0; i < layers_.size(); ++i) {
    const int layer = static_cast<int>(i);
    // The default state is entered here rather than in Prepare, so a Play before the first frame
    // takes its place and the default's events do not fire.
    if (layers_[i].state < 0) Enter(layer, controller->layers[i].defaultState, 0);
    // After such a stop the remaining layers and the pose are skipped for this frame, as layers_
    // may belong to another controller by now.
    if (!AdvanceLayer(layer, dt) || controller != keep) return;
  }
  Pose();
}

// Layers are blended in order, later ones over earlier ones. A layer of weight 0 adds nothing to
// the pose, though AdvanceLayer has still moved it and fired its events.
void Animator::Pose() {
  bindings_.BeginPose();
  float v[4];
  for (size_t i = 0; i < layers_.size(); ++i) {
    const float w = layers_[i].weight;
    if (w <= 0) continue;
    const AnimState& s = State(static_cast<int>(i));
    if (s.clip < 0) continue;
    const AnimClip& clip = controller->clips[s.clip];
    double t = layers_[i].time;
    // Rounding down also wraps the negative times of backward play: -0.5 in a 2 s clip becomes
    // 1.5.
    if (s.loop) t -= std::floor(t / clip.length) * clip.length;
    else t = std::clamp(t, 0.0, static_cast<double>(clip.length));
    const float at = static_cast<float>(t);
    for (const Track& track : clip.tracks) {
      if (!track.texts.empty()) {
        // Takes the last text at or before the time, or the first one when none is that early.
        // With texts at 0.2 and 1.0, time 0.1 shows the first and 1.0 the second.
        auto it = std::upper_bound(track.texts.begin(), track.texts.end(), at,
                                   [](float x, const auto& k) { return x < k.first; });
        bindings_.BlendText(track.binding, &(it == track.texts.begin() ? *it : *(it - 1)).second, w);
        continue;
      }
      track.curve.Evaluate(at, v);
      bindings_.Blend(track.binding, track.firstChannel, track.curve.channels, v, w);
    }
  }
  bindings_.Apply();
}

void Animator::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::Get()) s->Add(this);
}

// The system holds a bare pointer, so a disabled animator has to leave its list. The run data is
// untouched, which lets it go on from the same place when enabled again.
void Animator::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Get()) s->Remove(this);
}

}  // namespace glow

using glow::Animator;
GLOW_COMPONENT(Animator)
