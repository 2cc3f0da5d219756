// Reading state machines and their clips from JSON. Every error names the file and the item.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/anim/controller.h"
#include "engine/audio/sound_library.h"
#include "engine/base/assets.h"
#include "engine/scene/json_read.h"
#include "engine/scene/component.h"
#include "engine/scene/contexts.h"
#include "engine/scene/fields.h"

namespace glow {
namespace {

using json = nlohmann::json;
using namespace json_read;

// Collects a field reader's complaint (colours written as text).
class KeyContext : public LoadContext {
 public:
  // Left empty by a successful read, so ReadKeyValue takes any text here as failure and raises it
  // with the key's place. A later message replaces an earlier one.
  std::string error;
  void Error(const std::string& message) override { error = message; }
  void Resolve(const json&, std::function<std::string(SceneObject*)>) override { error = "no references here"; }
  bool PrefabExists(const std::string&) override { return false; }
};

// --- parameters -----------------------------------------------------------

ParamKind KindFromName(const std::string& kind, const std::string& where) {
  static const std::pair<const char*, ParamKind> kinds[] = {
      {"bool", ParamKind::Bool}, {"int", ParamKind::Int}, {"float", ParamKind::Float}, {"trigger", ParamKind::Trigger}};
  for (auto& [name, k] : kinds)
    if (kind == name) return k;
  Fail(where, "unknown parameter type \"" + kind + "\" (bool, int, float or trigger)");
}

// Has to run before the layers are read, since conditions and speedParam turn names into the
// indices given out here. The JSON object iterates in key order, so the indices follow the sorted
// names and not the order in the file.
void ReadParams(const json& j, AnimController& c, const std::string& where) {
  NeedObject(j, where);
  for (auto& [name, def] : j.items()) {
    const std::string at = At(where, name);
    ParamDef p;
    p.name = name;
    if (def.is_string()) {
      p.kind = KindFromName(def.get<std::string>(), at);
    } else {
      NeedObject(def, at);
      p.kind = KindFromName(Text(Need(def, "type", at), At(at, "type")), At(at, "type"));
      if (auto it = def.find("default"); it != def.end()) {
        // A default of true is stored as 1 whatever the kind. Numbers for an int parameter are
        // rounded to the nearest whole, halves away from zero, so 2.5 starts as 3.
        if (it->is_boolean()) p.initial = it->get<bool>() ? 1.0f : 0.0f;
        else p.initial = Number(*it, At(at, "default"));
        if (p.kind == ParamKind::Int) p.initial = std::round(p.initial);
      }
    }
    // The size before the push is the index the new entry is about to get, so this line must stay
    // ahead of push_back.
    c.paramIndex[p.name] = static_cast<int>(c.params.size());
    c.params.push_back(std::move(p));
  }
}

// --- conditions -----------------------------------------------------------

Condition ReadCondition(const json& j, const AnimController& c, const std::string& where) {
  // The length of the list picks the form, and the parameter's kind then decides whether that form
  // is allowed. The parameter is stored as an index, so it must already be in the controller.
  NeedArray(j, where);
  if (j.empty() || j.size() > 3) Fail(where, "expected [param], [param, true|false] or [param, op, value]");
  Condition cond;
  const std::string name = Text(j[0], At(where, 0));
  cond.param = c.FindParam(name);
  if (cond.param < 0) Fail(where, "no parameter named \"" + name + "\"");
  const ParamKind kind = c.params[cond.param].kind;
  if (j.size() == 1) {
    // A bare name means "fired" for a trigger and "is true" for a bool. A number has no such
    // reading and is turned down with an example of the right form.
    if (kind == ParamKind::Trigger) cond.op = CondOp::Trigger;
    else if (kind == ParamKind::Bool) cond.op = CondOp::IsTrue;
    else Fail(where, "\"" + name + "\" is a number: compare it, as [\"" + name + "\", \">\", 0]");
    return cond;
  }
  if (j.size() == 2) {
    if (kind != ParamKind::Bool || !j[1].is_boolean()) Fail(where, "[param, true|false] is for bool parameters");
    cond.op = j[1].get<bool>() ? CondOp::IsTrue : CondOp::IsFalse;
    return cond;
  }
  static const std::pair<const char*, CondOp> ops[] = {
      {"==", CondOp::Equals}, {"!=", CondOp::NotEquals}, {">", CondOp::Greater}, {"<", CondOp::Less}};
  const std::string op = Text(j[1], At(where, 1));
  auto it = std::find_if(std::begin(ops), std::end(ops), [&](auto& o) { return op == o.first; });
  if (it == std::end(ops)) Fail(where, "unknown comparison \"" + op + "\" (==, !=, > or <)");
  cond.op = it->second;
  cond.value = Number(j[2], At(where, 2));
  // Ints are kept as floats too, but compare exactly because they are rounded on reading. A
  // computed float seldom equals a written one, so equality is refused for float parameters.
  if (kind == ParamKind::Float && (cond.op == CondOp::Equals || cond.op == CondOp::NotEquals))
    Fail(where, "float parameters compare with > or <");
  if (kind != ParamKind::Int && kind != ParamKind::Float) Fail(where, "only int and float parameters compare");
  return cond;
}

// --- clips ----------------------------------------------------------------

constexpr const char* kChannelNames[2][4] = {{"x", "y", "z", "w"}, {"r", "g", "b", "a"}};

// What a track names, split in two: the key describes the whole property, so that tracks can share
// a binding, while the channel range belongs to this one track. "color.a" gives a key with 4
// channels, firstChannel 3 and channels 1.
struct Property {
  BindingKey key;
  int firstChannel = 0;
  int channels = 1;  // how many of the property's channels the track drives
};

// Splits off the channel suffix, finds the target either on the object itself or in a component's
// registered fields, then narrows the channel range if there was a suffix. The key never records
// the suffix, so "position.x" and "position.y" on the same path end up in one binding.
Property ResolveProperty(const json& t, const std::string& where) {
  Property p;
  if (auto it = t.find("path"); it != t.end()) p.key.path = Text(*it, At(where, "path"));
  std::string prop = Text(Need(t, "property", where), At(where, "property"));
  std::string suffix;
  if (auto dot = prop.find('.'); dot != std::string::npos) {
    suffix = prop.substr(dot + 1);
    prop.resize(dot);
  }
  bool colour = false;
  auto it = t.find("component");
  if (it == t.end()) {
    static const std::pair<const char*, TrackTarget> own[] = {{"position", TrackTarget::Position},
                                                              {"rotation", TrackTarget::Rotation},
                                                              {"scale", TrackTarget::Scale},
                                                              {"active", TrackTarget::Active}};
    auto o = std::find_if(std::begin(own), std::end(own), [&](auto& e) { return prop == e.first; });
    if (o == std::end(own))
      Fail(where, "\"" + prop + "\" needs a \"component\" (the object itself has position, rotation, scale, active)");
    p.key.target = o->second;
    p.key.channels = p.key.target == TrackTarget::Position || p.key.target == TrackTarget::Scale ? 3 : 1;
  } else {
    const std::string type = Text(*it, At(where, "component"));
    p.key.component = FindComponentClass(type);
    if (!p.key.component) Fail(where, "no component type \"" + type + "\"");
    // Tested before the registered fields, so this name always means the component's own flag,
    // even if the class registers a field called the same.
    if (prop == "enabled") {
      p.key.target = TrackTarget::Enabled;
    } else {
      p.key.field = p.key.component->FindField(prop);
      if (!p.key.field) Fail(where, type + " has no field \"" + prop + "\"");
      // Floats win over text: a field that offers both setters is animated by curves. One that
      // offers neither cannot be a target at all.
      if (p.key.field->setFloats) {
        p.key.target = TrackTarget::Floats;
        p.key.channels = p.key.field->floatCount;
        p.key.whole = p.key.field->kind == FieldKind::Int || p.key.field->kind == FieldKind::Bool;
        colour = p.key.field->kind == FieldKind::Color;
      } else if (p.key.field->setString) {
        p.key.target = TrackTarget::Text;
      } else {
        Fail(where, type + "." + prop + " cannot be animated (numbers, vectors, colours, flags and text can)");
      }
    }
  }
  p.channels = p.key.channels;
  if (!suffix.empty()) {
    int found = -1;
    // Only as many names are tried as the property has channels, so a two-channel field accepts
    // "y" but not "z". Colours use the r g b a row instead. A property of a single channel takes
    // no suffix, not even "x", which is why the check below looks at the channel count as well.
    for (int c = 0; c < p.key.channels; ++c)
      if (suffix == kChannelNames[colour ? 1 : 0][c]) found = c;
    if (found < 0 || p.key.channels == 1) Fail(where, "\"" + prop + "\" has no channel \"" + suffix + "\"");
    p.firstChannel = found;
    p.channels = 1;
  }
  return p;
}

// Without a "curve" entry the track is linear. An unknown name is an error and does not fall back
// to linear, so a misspelling shows up at load.
Interp ReadInterp(const json& t, const std::string& where) {
  auto it = t.find("curve");
  if (it == t.end()) return Interp::Linear;
  const std::string s = Text(*it, At(where, "curve"));
  if (s == "linear") return Interp::Linear;
  if (s == "step") return Interp::Step;
  if (s == "smooth") return Interp::Smooth;
  Fail(At(where, "curve"), "unknown curve \"" + s + "\" (linear, step or smooth)");
}

// One key's value for a float-made property: a number, a list, a bool or a colour text.
int ReadKeyValue(const json& v, const Property& p, float* out, const std::string& where) {
  // Returns how many floats were written to out, which must have room for four. ReadTrack checks
  // that count against the property; nothing here does.
  if (v.is_boolean()) {
    out[0] = v.get<bool>() ? 1.0f : 0.0f;
    return 1;
  }
  if (v.is_number()) {
    out[0] = v.get<float>();
    return 1;
  }
  // Text is accepted only when the track drives the whole colour. A track on "color.a" has one
  // channel, so a string there falls through to the error at the end.
  if (v.is_string() && p.key.field && p.key.field->kind == FieldKind::Color && p.channels == 4) {
    KeyContext ctx;
    Color col;
    FieldTraits<Color>::Read(col, v, ctx);
    if (!ctx.error.empty()) Fail(where, ctx.error);
    out[0] = col.r, out[1] = col.g, out[2] = col.b, out[3] = col.a;
    return 4;
  }
  // The limit of four matches the size of Keyframe::value, which out points to; a longer list
  // would write past it.
  if (v.is_array() && !v.empty() && v.size() <= 4) {
    for (size_t i = 0; i < v.size(); ++i) out[i] = Number(v[i], At(where, i));
    return static_cast<int>(v.size());
  }
  Fail(where, std::string("expected a number, a list of numbers or a flag, got ") + detail::JsonTypeName(v));
}

// Besides returning the track, this may add to the controller's bindings. Tracks refer to them by
// index, so entries must not be reordered or removed once a track has been read.
Track ReadTrack(const json& t, AnimController& c, const std::string& where) {
  NeedObject(t, where);
  const Property p = ResolveProperty(t, where);
  Track track;
  auto found = std::find(c.bindings.begin(), c.bindings.end(), p.key);
  // When the key is new, found is the end and the difference equals the current size, which is
  // just where the push below puts it. With 4 bindings present a new one gets index 4. The
  // iterator must not be used after that push, which may move the storage.
  track.binding = static_cast<int>(found - c.bindings.begin());
  if (found == c.bindings.end()) c.bindings.push_back(p.key);
  track.firstChannel = p.firstChannel;

  const json& keys = Need(t, "keys", where);
  NeedArray(keys, At(where, "keys"));
  if (keys.empty()) Fail(At(where, "keys"), "needs at least one key");
  // Flags have no values in between, so they always step, and a "curve" entry on such a track is
  // not even read.
  const bool flag = p.key.target == TrackTarget::Active || p.key.target == TrackTarget::Enabled ||
                    (p.key.field && p.key.field->kind == FieldKind::Bool);
  track.curve.interp = flag ? Interp::Step : ReadInterp(t, where);
  // Zero stands for "not known yet": the first key sets the count and the later ones must match
  // it. On a text track it stays zero, as its keys go to texts and the curve remains empty.
  track.curve.channels = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = At(At(where, "keys"), i);
    const json& k = keys[i];
    if (!k.is_array() || k.size() < 2 || (k.size() > 2 && p.key.target == TrackTarget::Text))
      Fail(at, "expected [time, value] or [time, x, y, ...]");
    const float time = Number(k[0], At(at, 0));
    if (time < 0) Fail(at, "times start at 0");
    if (p.key.target == TrackTarget::Text) {
      track.texts.emplace_back(time, Text(k[1], At(at, 1)));
      continue;
    }
    Keyframe key;
    key.time = time;
    // [time, [x, y]] and [time, x, y] say the same.
    const json value = k.size() == 2 ? k[1] : json(k.begin() + 1, k.end());
    const int n = ReadKeyValue(value, p, key.value, At(at, 1));
    if (track.curve.channels == 0) {
      // The first key's values must fit from firstChannel to the end of the property. For
      // "color.a" that is 3 + 1 = 4 of 4, while two values would make 5 and fail. Fewer are fine:
      // two values on "position" drive x and y only.
      if (n + p.firstChannel > p.key.channels) Fail(at, "gives " + std::to_string(n) + " values; the property has " + std::to_string(p.key.channels - p.firstChannel));
      track.curve.channels = n;
    } else if (n != track.curve.channels) {
      Fail(at, "every key of a track gives the same number of values");
    }
    track.curve.keys.push_back(key);
  }
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Keys may be written in any order, but Curve::KeyAt searches by halves and needs them sorted.
  // The sort is stable, so of two keys at the same time the later one in the file comes last and
  // is the one in force from that moment, which makes a sudden jump possible.
  std::stable_sort(track.curve.keys.begin(), track.curve.keys.end(), byTime);
  std::stable_sort(track.texts.begin(), track.texts.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return track;
}

AnimEvent ReadEvent(const json& e, const std::string& where) {
  NeedObject(e, where);
  AnimEvent ev;
  ev.time = Number(Need(e, "time", where), At(where, "time"));
  if (ev.time < 0) Fail(where, "times start at 0");
  ev.operation = Text(Need(e, "call", where), At(where, "call"));
  int args = 0;
  // Every entry other than the time and the call counts as an argument, so a misspelt name is
  // reported and not silently ignored. The value's type must fit the name: "int" refuses 3.5,
  // while "float" takes 3.
  for (auto& [key, v] : e.items()) {
    const std::string at = At(where, key);
    if (key == "time" || key == "call") continue;
    ++args;
    if (key == "bool" && v.is_boolean()) ev.argument = v.get<bool>();
    else if (key == "int" && v.is_number_integer()) ev.argument = v.get<int>();
    else if (key == "float" && v.is_number()) ev.argument = v.get<float>();
    else if (key == "string" && v.is_string()) ev.argument = v.get<std::string>();
    else if (key == "sound" && v.is_string()) {
      std::string error;
      // Sounds are looked up while the file is read, so a name that cannot be loaded fails the
      // whole state machine now instead of when the event fires.
      AudioClipRef clip = LoadSound(v.get<std::string>(), error);
      if (!clip) Fail(at, error);
      ev.argument = Payload(clip);
    } else {
      Fail(at, "an argument is one of \"bool\", \"int\", \"float\", \"string\" or \"sound\" with a value of that kind");
    }
  }
  if (args > 1) Fail(where, "an event takes at most one argument");
  return ev;
}

AnimClip ReadClip(const std::string& name, const json& j, AnimController& c, const std::string& where) {
  NeedObject(j, where);
  AnimClip clip;
  clip.name = name;
  float end = 0;
  if (auto it = j.find("tracks"); it != j.end()) {
    NeedArray(*it, At(where, "tracks"));
    for (size_t i = 0; i < it->size(); ++i) {
      clip.tracks.push_back(ReadTrack((*it)[i], c, At(At(where, "tracks"), i)));
      const Track& t = clip.tracks.back();
      // A track has either texts or curve keys, so the filled one gives its end. Both are sorted
      // by now, which makes the last entry the latest.
      end = std::max(end, t.texts.empty() ? t.curve.endTime() : t.texts.back().first);
    }
  }
  if (auto it = j.find("events"); it != j.end()) {
    NeedArray(*it, At(where, "events"));
    for (size_t i = 0; i < it->size(); ++i) {
      clip.events.push_back(ReadEvent((*it)[i], At(At(where, "events"), i)));
      end = std::max(end, clip.events.back().time);
    }
    std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  // With a last key at 1 and a last event at 1.5 the clip lasts 1.5 unless the file says
  // otherwise; a written length of 1.2 is refused, as the event would lie beyond the end. A clip
  // with no tracks and no events may have length 0.
  clip.length = NumberOr(j, "length", end, where);
  if (clip.length < end) Fail(where, "\"length\" is shorter than its last key or event");
  return clip;
}

// --- layers ---------------------------------------------------------------

int StateIndex(const AnimLayer& layer, const json& j, const std::string& where) {
  const std::string name = Text(j, where);
  const int i = layer.FindState(name);
  if (i < 0) Fail(where, "no state named \"" + name + "\"");
  return i;
}

// All states are read before any transition, so a transition can name a state that comes later.
// Parameters and clips are looked up in the controller and must be complete by then.
AnimLayer ReadLayer(const json& j, const AnimController& c, std::string name, const std::string& where) {
  AnimLayer layer;
  layer.name = std::move(name);
  layer.weight = NumberOr(j, "weight", 1, where);
  const json& states = Need(j, "states", where);
  NeedObject(states, At(where, "states"));
  if (states.empty()) Fail(At(where, "states"), "needs at least one state");
  for (auto& [sname, s] : states.items()) {
    const std::string at = At(where, "states." + sname);
    NeedObject(s, at);
    AnimState st;
    st.name = sname;
    st.speed = NumberOr(s, "speed", 1, at);
    st.loop = FlagOr(s, "loop", false, at);
    if (auto it = s.find("clip"); it != s.end()) {
      const std::string clip = Text(*it, At(at, "clip"));
      auto ci = std::find_if(c.clips.begin(), c.clips.end(), [&](const AnimClip& k) { return k.name == clip; });
      if (ci == c.clips.end()) Fail(At(at, "clip"), "no clip named \"" + clip + "\"");
      st.clip = static_cast<int>(ci - c.clips.begin());
      // Looping needs a length to wrap around. This test covers only states that name a clip; one
      // without a clip may loop, as its length counts as one second.
      if (st.loop && ci->length <= 0) Fail(at, "loops the clip \"" + clip + "\", which has no length");
    }
    if (auto it = s.find("speedParam"); it != s.end()) {
      const std::string p = Text(*it, At(at, "speedParam"));
      st.speedParam = c.FindParam(p);
      if (st.speedParam < 0 || c.params[st.speedParam].kind != ParamKind::Float)
        Fail(At(at, "speedParam"), "no float parameter named \"" + p + "\"");
    }
    layer.states.push_back(std::move(st));
  }
  // Without a "default" the layer starts in state 0. States come out of the JSON object sorted by
  // name, so with "Idle" and "Gone" that is "Gone", whichever is written first.
  layer.defaultState = j.contains("default") ? StateIndex(layer, j["default"], At(where, "default")) : 0;
  if (auto it = j.find("transitions"); it != j.end()) {
    NeedArray(*it, At(where, "transitions"));
    for (size_t i = 0; i < it->size(); ++i) {
      const json& t = (*it)[i];
      const std::string at = At(At(where, "transitions"), i);
      NeedObject(t, at);
      Transition tr;
      tr.to = StateIndex(layer, Need(t, "to", at), At(at, "to"));
      // Any negative number means no exit time, the same as leaving the entry out. Zero does count
      // as one, and is reached at once.
      tr.exitTime = NumberOr(t, "exitTime", -1, at);
      if (auto w = t.find("when"); w != t.end()) {
        NeedArray(*w, At(at, "when"));
        for (size_t k = 0; k < w->size(); ++k)
          tr.conditions.push_back(ReadCondition((*w)[k], c, At(At(at, "when"), k)));
      }
      tr.toSelf = FlagOr(t, "toSelf", false, at);
      const json& from = Need(t, "from", at);
      // The word "any" is recognised before state names are, so a state called that cannot have
      // transitions of its own. Within each list the file's order is kept.
      if (from == "any") layer.anyState.push_back(std::move(tr));
      else layer.states[StateIndex(layer, from, At(at, "from"))].transitions.push_back(std::move(tr));
    }
  }
  return layer;
}

// The order matters: clips fill the bindings, and layers resolve names against both parameters and
// clips. Mistakes leave here as exceptions, so a half-built controller is never handed out.
AnimControllerRef Parse(const std::string& text, const std::string& name) {
  json j = json::parse(text);
  NeedObject(j, "");
  auto c = std::make_shared<AnimController>();
  c->name = name;
  if (auto it = j.find("parameters"); it != j.end()) ReadParams(*it, *c, "parameters");
  if (auto it = j.find("clips"); it != j.end()) {
    NeedObject(*it, "clips");
    for (auto& [cname, clip] : it->items()) c->clips.push_back(ReadClip(cname, clip, *c, "clips." + cname));
  }
  if (auto it = j.find("layers"); it != j.end()) {
    NeedArray(*it, "layers");
    if (it->empty()) Fail("layers", "needs at least one layer");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string at = At("layers", i);
      NeedObject((*it)[i], at);
      c->layers.push_back(ReadLayer((*it)[i], *c, Text(Need((*it)[i], "name", at), At(at, "name")), at));
    }
  } else {
    // The root object itself serves as the single layer, so its "states", "default" and
    // "transitions" are read just as those of an entry in "layers" would be.
    c->layers.push_back(ReadLayer(j, *c, "Base", ""));
  }
  return c;
}

}  // namespace

int AnimLayer::FindState(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

// The map's transparent comparison lets a string_view be looked up without building a string
// first.
int AnimController::FindParam(std::string_view param) const {
  auto it = paramIndex.find(param);
  return it == paramIndex.end() ? -1 : it->second;
}

// Nothing stops two layers from having the same name; the first one is found then.
int AnimController::FindLayer(std::string_view layer) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layer) return static_cast<int>(i);
  return -1;
}

// Turns the exceptions of the readers and of the JSON library into a null result with a message.
// The first mistake ends the reading, so one error is reported at a time. On success error is left
// as it was.
AnimControllerRef ParseAnimController(const std::string& text, const std::string& name, std::string& error) {
  const std::string file = "anim/" + name + ".json";
  try {
    return Parse(text, name);
  } catch (const JsonReadError& e) {
    error = file + ": " + e.message;
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
  }
  return nullptr;
}

// Only successes are cached, so a file that was missing or broken is read afresh on the next call.
// Later edits to a file that did load are not picked up.
AnimControllerRef LoadAnimController(const std::string& name, std::string& error) {
  static std::unordered_map<std::string, AnimControllerRef> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string text;
  if (!ReadFile(AssetPath("anim", name, ".json"), text)) {
    error = "no state machine named \"" + name + "\" (assets/anim/" + name + ".json)";
    return nullptr;
  }
  AnimControllerRef c = ParseAnimController(text, name, error);
  if (c) cache[name] = c;
  return c;
}

}  // namespace glow
