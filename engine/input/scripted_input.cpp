/*
 * Replays an input track as if a player were at the controls. Parse checks the JSON and builds the
 * events, Poll feeds Input with those that are due, and Write turns events back into the same
 * format. Events fire strictly in list order: one that is not yet due holds back those behind it,
 * even if they carry an earlier time. Times count from the replay clock, or from the scene's start
 * when the event names a scene.
 */
#include "engine/input/scripted_input.h"

#include <SDL2/SDL_keyboard.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/assets.h"

namespace glow {
using nlohmann::json;

namespace {

// A pair of numbers such as [x, y]; false when the value is something else.
bool ReadPair(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

// Answers the error text, or nothing on success. The list is emptied only once the top level has
// passed its checks, and a bad event leaves the earlier ones in it, so the list is complete only
// on success.
std::optional<std::string> ScriptedInput::Parse(const std::string& text, const std::string& file,
                                                std::vector<ScriptedEvent>& out, Vec2* screen) {
  // The flags turn exceptions off, so bad text comes back as a discarded value, and let the track
  // contain comments.
  json doc = json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) return file + ": invalid JSON";
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    return file + ": an input track is an object with a list \"events\"";
  if (doc.contains("screen")) {
    Vec2 size;
    if (!ReadPair(doc["screen"], size) || size.x < 1 || size.y < 1)
      return file + ": \"screen\" is [width, height] in pixels";
    if (screen) *screen = size;
  }
  out.clear();
  int index = 0;
  for (auto& ej : doc["events"]) {
    // Event numbers in messages start at 0.
    auto fail = [&](const std::string& why) { return fmt::format("{}: event {}: {}", file, index, why); };
    if (!ej.is_object()) return fail("each event is an object");
    ScriptedEvent e;
    try {
      e.t = ej.value("t", 0.0);
      e.scene = ej.value("scene", std::string());
      if (ej.contains("at")) {
        auto v = ej["at"].get<std::vector<float>>();
        if (v.size() != 2) return fail("\"at\" is [x, y] in pixels");
        e.at = Vec2{v[0], v[1]};
      }
      if (ej.contains("world")) {
        auto v = ej["world"].get<std::vector<float>>();
        if (v.size() != 2) return fail("\"world\" is [x, y] in world units");
        e.world = Vec2{v[0], v[1]};
      }
      e.object = ej.value("object", std::string());
      if (ej.contains("offset")) {
        Vec2 v;
        if (!ReadPair(ej["offset"], v)) return fail("\"offset\" is [x, y] in pixels");
        if (e.object.empty()) return fail("\"offset\" is measured from an \"object\"");
        e.offset = v;
      }
      e.duration = ej.value("duration", 0.0f);
      if (ej.contains("pointer")) {
        const std::string p = ej["pointer"].get<std::string>();
        if (p == "down") e.kind = ScriptedEvent::Kind::PointerDown;
        else if (p == "move") e.kind = ScriptedEvent::Kind::PointerMove;
        else if (p == "up") e.kind = ScriptedEvent::Kind::PointerUp;
        else if (p == "tap") e.kind = ScriptedEvent::Kind::Tap;
        else if (p == "drag") e.kind = ScriptedEvent::Kind::Drag;
        else return fail("\"pointer\" is down, move, up, tap or drag, not \"" + p + "\"");
        // A release needs no place: Apply lets go wherever the pointer last was.
        bool needsTarget = e.kind != ScriptedEvent::Kind::PointerUp;
        if (needsTarget && !e.at && !e.world && e.object.empty())
          return fail("a pointer event needs \"at\", \"world\" or \"object\"");
      } else if (ej.contains("key")) {
        e.kind = ScriptedEvent::Kind::Key;
        const std::string name = ej["key"].get<std::string>();
        e.key = SDL_GetKeyFromName(name.c_str());
        if (e.key == SDLK_UNKNOWN) return fail("unknown key \"" + name + "\"");
        // Left unset without "down", which Apply takes as a full press and release.
        if (ej.contains("down")) e.keyDown = ej["down"].get<bool>();
      } else {
        return fail("an event has \"pointer\" or \"key\"");
      }
    } catch (const json::exception& ex) {
      return fail(ex.what());
    }
    if (e.t < 0) return fail("\"t\" must not be negative");
    out.push_back(std::move(e));
    ++index;
  }
  return std::nullopt;
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromFile(const std::string& path, std::string& error) {
  std::string text;
  std::string why;
  if (!ReadFile(path, text, &why)) {
    error = "cannot read input track: " + why;
    return nullptr;
  }
  std::vector<ScriptedEvent> events;
  Vec2 screen;
  if (auto err = Parse(text, path, events, &screen)) {
    error = *err;
    return nullptr;
  }
  return std::make_unique<ScriptedInput>(std::move(events), screen);
}

std::string ScriptedInput::Write(const std::vector<ScriptedEvent>& events, Vec2 screen) {
  using K = ScriptedEvent::Kind;
  // The shortest decimal that reads back as the same float: 888.4309, not 888.430908203125.
  auto shortest = [](float f) {
    const std::string text = fmt::format("{}", f);
    // strtod rather than from_chars, which the browser build's C++ library lacks for floating
    // point; the game never changes the C locale, so '.' is the decimal point.
    return std::strtod(text.c_str(), nullptr);
  };
  auto pair = [&](Vec2 v) { return nlohmann::ordered_json::array({shortest(v.x), shortest(v.y)}); };
  // One event a line, its fields in reading order: a recorded track stays readable and its
  // changes diff well.
  std::string text = "{\"events\": [";
  for (size_t i = 0; i < events.size(); ++i) {
    const ScriptedEvent& e = events[i];
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!e.scene.empty()) j["scene"] = e.scene;
    j["t"] = e.t;
    if (e.kind == K::Key) {
      j["key"] = SDL_GetKeyName(e.key);
      if (e.keyDown) j["down"] = *e.keyDown;
    } else {
      static constexpr const char* kPointer[] = {"down", "move", "up", "tap", "drag"};
      // The names are indexed by the kind's number, so their order has to match the enumerators.
      j["pointer"] = kPointer[static_cast<int>(e.kind)];
      if (e.at) j["at"] = pair(*e.at);
      if (e.world) j["world"] = pair(*e.world);
      if (!e.object.empty()) j["object"] = e.object;
      if (e.offset) j["offset"] = pair(*e.offset);
      if (e.kind == K::Drag) j["duration"] = e.duration;
    }
    text += (i ? ",\n  " : "\n  ") + j.dump();
  }
  text += "\n]";
  // An unknown size is left out, and the positions are then replayed unscaled.
  if (screen.x > 0 && screen.y > 0) text += ",\n \"screen\": " + pair(screen).dump();
  return text + "}\n";
}

// Restarts the scene clock that Due measures from: a start of 10 makes an event with t 1.5 due at
// 11.5. Without a given start the current time is used.
void ScriptedInput::SceneLoaded(const std::string& name, std::optional<double> clockStart) {
  scene_ = name;
  sceneStart_ = clockStart ? *clockStart : now_ ? *now_ : 0;
}

bool ScriptedInput::Due(const ScriptedEvent& e) const {
  double now = now_ ? *now_ : 0;
  // The small margin absorbs rounding: ten steps of 0.1 add up to just under 1, and an event at 1
  // still fires then.
  if (e.scene.empty()) return now + 1e-9 >= e.t;
  return scene_ == e.scene && now - sceneStart_ + 1e-9 >= e.t;
}

// Scales a recorded position to the present screen, each axis on its own: from 1280x720 to
// 640x360, (100, 60) becomes (50, 30). Target uses it for offsets as well.
Vec2 ScriptedInput::ToScreen(Vec2 p) {
  const Vec2 now = locator_ ? locator_->screenSize() : Vec2{};
  if (recordedScreen_.x <= 0 || now.x <= 0 || now == recordedScreen_) return p;
  return {p.x * now.x / recordedScreen_.x, p.y * now.y / recordedScreen_.y};
}

// A fixed position wins over a world point, and that over an object. With no answer Apply drops
// the event, as Poll has already moved past it.
std::optional<Vec2> ScriptedInput::Target(const ScriptedEvent& e) {
  if (e.at) return ToScreen(*e.at);
  if (!locator_) {
    spdlog::error("input track: nothing can place \"{}\" on the screen", e.object.empty() ? "a world point" : e.object);
    return std::nullopt;
  }
  auto p = e.world ? locator_->WorldToScreen(Vec3{*e.world, 0}) : locator_->ObjectOnScreen(e.object);
  if (!p) spdlog::error("input track: \"{}\" is not on the screen", e.object.empty() ? "the world point" : e.object);
  else if (e.offset) *p += ToScreen(*e.offset);
  return p;
}

void ScriptedInput::Poll(Input& input) {
  // The release comes one poll after the tap's press, so that the game gets a frame with the
  // pointer held.
  if (tapPending_) {
    input.PointerUp(pointer_);
    tapPending_ = false;
  }
  for (SDL_Keycode k : releaseKeys_) input.KeyUp(k);
  releaseKeys_.clear();
  double now = now_ ? *now_ : 0;
  // Moves before due events fire, so a release in this frame uses the new position. A drag of 0.5
  // begun at 2.0 is halfway at 2.25; a duration of zero or less jumps to the target.
  if (dragging_) {
    float f = dragDuration_ > 0 ? static_cast<float>((now - dragStart_) / dragDuration_) : 1.0f;
    pointer_ = Lerp(dragFrom_, dragTo_, Clamp01(f));
    input.PointerMove(pointer_);
    if (f >= 1) dragging_ = false;
  }
  // Everything due fires in this frame, in order; a tap's release holds the rest back a frame.
  while (next_ < events_.size() && !tapPending_ && Due(events_[next_])) {
    const ScriptedEvent& e = events_[next_++];
    Apply(e, input);
  }
}

void ScriptedInput::Apply(const ScriptedEvent& e, Input& input) {
  using K = ScriptedEvent::Kind;
  if (e.kind == K::Key) {
    // Without a stated direction the key goes down now and up in the next poll.
    if (!e.keyDown.has_value() || *e.keyDown) input.KeyDown(e.key);
    if (!e.keyDown.has_value()) releaseKeys_.push_back(e.key);
    else if (!*e.keyDown) input.KeyUp(e.key);
    return;
  }
  if (e.kind == K::PointerUp) {
    input.PointerUp(pointer_);
    return;
  }
  auto target = Target(e);
  if (!target) return;
  switch (e.kind) {
    case K::PointerDown: pointer_ = *target; input.PointerDown(pointer_); break;
    case K::PointerMove: pointer_ = *target; input.PointerMove(pointer_); break;
    case K::Tap:
      pointer_ = *target;
      input.PointerDown(pointer_);
      tapPending_ = true;
      break;
    case K::Drag:
      // Starts from the last pointer position and presses nothing itself, so a held drag needs a
      // "down" earlier in the track. The moves follow from the next poll on.
      dragging_ = true;
      dragFrom_ = pointer_;
      dragTo_ = *target;
      dragStart_ = now_ ? *now_ : 0;
      dragDuration_ = e.duration;
      break;
    default: break;
  }
}

}  // namespace glow
