#pragma once
// An animation state machine as loaded from assets/anim/NAME.json: its parameters, one or
// more layers of states and transitions, and the clips the states play. Loaded once and
// shared, read-only, by every Animator that uses it.
//
// {
//   "parameters": {"fade": "int", "hide": "bool", "help": "trigger",
//                  "speed": {"type": "float", "default": 1}},
//   "default": "Idle",
//   "states": {"Idle": {"clip": "idle", "loop": true, "speed": 1, "speedParam": "speed"},
//              "Gone": {}},
//   "transitions": [
//     {"from": "Idle", "to": "Out", "when": [["fade", "==", 3]]},
//     {"from": "Out", "to": "Gone", "exitTime": 1},
//     {"from": "any", "to": "Help", "when": [["help"]]}
//   ],
//   "clips": {
//     "idle": {"length": 1,
//              "tracks": [{"path": "Glow", "component": "SpriteRenderer", "property": "color.a",
//                          "curve": "smooth", "keys": [[0, 1], [0.5, 0.4], [1, 1]]}],
//              "events": [{"time": 1, "call": "FadedToBlack"},
//                         {"time": 0.2, "call": "SpanFollower", "int": 3}]}
//   }
// }
//
// More layers: "layers": [{"name": "Base", "default": ..., "states": ..., "transitions": ...},
// {"name": "Player", "weight": 0, ...}] instead of the top-level "default", "states" and
// "transitions". Later layers mix over earlier ones by their weight.
//
// Conditions: ["hide", true] / ["hide", false] for bools; ["fade", "==" | "!=" | ">" | "<", 3]
// for ints; ["speed", ">" | "<", 0.5] for floats; ["help"] for a trigger, which the transition
// consumes when it fires. "exitTime" is in passes of the state's clip (1: the end of the first
// pass); the transition may leave from that moment on, once its conditions hold. A transition
// from "any" does not restart its own target unless it says "toSelf": true.
//
// Track properties: "position", "rotation" (degrees), "scale" and "active" of the object at
// "path"; with "component": "enabled", or any registered field of that component by name.
// A suffix picks channels ("position.x", "color.a"); keys are [time, value] with one number
// per channel (a list, or written out: [time, x, y]), a bool, a colour "#rrggbb[aa]" or,
// for text fields, a string. "curve" is "linear" (the default), "step" or "smooth"; flags
// and text always step. A clip lasts until its last key or event unless it gives "length";
// a state without a clip, or with a clip of no length, counts as one second for exit times.
// Each layer writes only what its current clip animates; the rest keeps its last value.
//
// Events fire once each time play passes their time, in order, however long the frame:
// those at 0 when the state starts (and at every loop), those at the length as it ends.
// Arguments: at most one of "bool", "int", "float", "string", or "sound" (a sound name,
// passed as its AudioClip).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace glow {

enum class ParamKind { Bool, Int, Float, Trigger };

struct ParamDef {
  std::string name;
  ParamKind kind = ParamKind::Bool;
  float initial = 0;  // bools and triggers as 0 or 1
};

enum class CondOp { IsTrue, IsFalse, Equals, NotEquals, Greater, Less, Trigger };

struct Condition {
  int param = 0;
  CondOp op = CondOp::IsTrue;
  float value = 0;
};

struct Transition {
  int to = 0;
  std::vector<Condition> conditions;  // all must hold
  float exitTime = -1;  // normalised time the state must have reached; below 0: none
  bool toSelf = false;  // any-state transitions skip their own target unless set
  bool hasExitTime() const { return exitTime >= 0; }
};

struct AnimState {
  std::string name;
  int clip = -1;  // index into the controller's clips; -1: an empty state
  float speed = 1;
  int speedParam = -1;  // a float parameter multiplying the speed; -1: none
  bool loop = false;
  std::vector<Transition> transitions;
};

struct AnimLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimState> states;
  std::vector<Transition> anyState;  // tried before the current state's own

  int FindState(std::string_view name) const;
};

struct AnimController {
  std::string name;
  std::vector<ParamDef> params;
  std::map<std::string, int, std::less<>> paramIndex;
  std::vector<AnimLayer> layers;  // at least one
  std::vector<AnimClip> clips;
  std::vector<BindingKey> bindings;
  // Mistakes already logged (a parameter name that is not there), so that every animator
  // sharing this machine reports each one once between them.
  mutable std::set<std::string, std::less<>> reported;

  int FindParam(std::string_view param) const;
  int FindLayer(std::string_view layer) const;
  // An empty state counts as one second long, so exit times work on it too.
  float StateLength(const AnimState& s) const { return s.clip >= 0 && clips[s.clip].length > 0 ? clips[s.clip].length : 1.0f; }
};

using AnimControllerRef = std::shared_ptr<const AnimController>;

// Loaded from assets/anim/NAME.json and kept for the process. Null with `error` set (naming
// the file and the item at fault) when the file is missing or broken.
AnimControllerRef LoadAnimController(const std::string& name, std::string& error);
// The same from text already read (tests, tools); nothing is cached.
AnimControllerRef ParseAnimController(const std::string& text, const std::string& name, std::string& error);

}  // namespace glow
