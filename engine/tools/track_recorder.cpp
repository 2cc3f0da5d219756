#include "engine/tools/track_recorder.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tools/level_legend.h"
#include "engine/ui/ui_system.h"

namespace glow {
namespace {

// F5 reloads the scene, which starts the track again: it is no part of play.
constexpr double kSaveEvery = 2;
bool ToolKey(SDL_Keycode key) { return key == SDLK_F5; }

// How a track names the object so that replay finds this one: its name when that is unique,
// else its path from the root.
std::string TrackName(const Scene& scene, const SceneObject& o) {
  int same = 0;
  for (const auto& other : scene.objects())
    if (!other->destroyed() && other->name() == o.name()) ++same;
  return same == 1 ? o.name() : o.path();
}

// What a press at this point is aimed at: the UI first (it takes the pointer first), then
// the nearest object that the game says takes presses there.
const SceneObject* PressedObject(Scene& scene, Vec2 at) {
  const std::vector<UINode> nodes = LayoutUI(scene, ScreenSize());
  if (const UINode* hit = PressTarget(nodes, at)) return hit->object;
  const SceneObject* best = nullptr;
  float bestDistance = 0;
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    LegendMatch m = FindLegend(*o);
    if (!m || !m.entry->takesPress || !m.entry->takesPress(*m.component, at)) continue;
    Camera* camera = Camera::main();
    Vec3 s = camera ? camera->WorldToScreenPoint(o->transform().position()) : Vec3{};
    float d = Distance(Vec2{s.x, s.y}, at);
    if (!best || d < bestDistance) best = o.get(), bestDistance = d;
  }
  return best;
}

}  // namespace

TrackRecorder::TrackRecorder(std::unique_ptr<InputSource> source, std::string path, const double* clock)
    : source_(std::move(source)), path_(std::move(path)), clock_(clock) {}

void TrackRecorder::SceneLoaded(const std::string& name, std::optional<double> clockStart) {
  scene_ = name;
  sceneStart_ = clockStart ? *clockStart : clock_ ? *clock_ : 0;
  // A scene change is a good moment to keep what has been played so far.
  if (!events_.empty()) Save();
}

void TrackRecorder::Restart() {
  events_.clear();
  saved_ = 0;
  sceneStart_ = clock_ ? *clock_ : 0;
  held_ = false;
  keysHeld_.clear();
}

void TrackRecorder::Add(ScriptedEvent e) {
  e.scene = scene_;
  // Whole milliseconds, rounded down: replay still fires the event in the same frame (frames
  // are much longer than a millisecond) and the file stays readable.
  const double since = (clock_ ? *clock_ : 0) - sceneStart_;
  e.t = std::max(0.0, std::floor(since * 1000 + 1e-6) / 1000);
  events_.push_back(std::move(e));
}

void TrackRecorder::AddPress(Vec2 at) {
  ScriptedEvent e;
  e.kind = ScriptedEvent::Kind::PointerDown;
  Engine* engine = Engine::current();
  const SceneObject* target = engine && engine->scene() ? PressedObject(*engine->scene(), at) : nullptr;
  std::optional<Vec2> place;
  if (target) {
    e.object = TrackName(*engine->scene(), *target);
    place = locator_.ObjectOnScreen(e.object);
  }
  if (place) {
    if (at != *place) e.offset = at - *place;
  } else {
    e.object.clear();
    e.at = at;
  }
  Add(std::move(e));
}

void TrackRecorder::AddKeys(const Input& input) {
  using K = ScriptedEvent::Kind;
  for (SDL_Keycode key : input.keysPressed()) {
    if (ToolKey(key)) continue;
    ScriptedEvent e;
    e.kind = K::Key;
    e.key = key;
    // Pressed and let go within one frame: the track's press-and-release.
    if (input.KeyHeld(key)) e.keyDown = true;
    Add(std::move(e));
  }
  for (SDL_Keycode key : keysHeld_) {
    if (input.KeyHeld(key) || input.KeyPressed(key)) continue;
    ScriptedEvent e;
    e.kind = K::Key;
    e.key = key;
    e.keyDown = false;
    Add(std::move(e));
  }
  keysHeld_.clear();
  for (SDL_Keycode key : input.keysHeld())
    if (!ToolKey(key)) keysHeld_.insert(key);
}

void TrackRecorder::Poll(Input& input) {
  if (source_) source_->Poll(input);
  using K = ScriptedEvent::Kind;
  const Vec2 at = input.pointerPosition();
  auto move = [&] {
    if (at == pointer_) return;
    ScriptedEvent e;
    e.kind = K::PointerMove;
    e.at = at;
    Add(std::move(e));
  };
  if (input.rawPointerDown()) {
    AddPress(at);
    held_ = true;
  } else if (held_) {
    move();
  }
  pointer_ = at;
  if (input.rawPointerUp() && held_) {
    ScriptedEvent e;
    e.kind = K::PointerUp;
    Add(std::move(e));
    held_ = false;
  }
  AddKeys(input);
  if (events_.size() != saved_ && clock_ && *clock_ - lastSave_ >= kSaveEvery) Save();
}

bool TrackRecorder::Save() {
  saved_ = events_.size();
  lastSave_ = clock_ ? *clock_ : 0;
  const std::string temporary = path_ + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << ScriptedInput::Write(events_, ScreenSize());
    if (!out) {
      spdlog::error("the recorded track cannot be written to {}", temporary);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path_, ec);
  if (ec) {
    spdlog::error("the recorded track cannot be moved to {}: {}", path_, ec.message());
    return false;
  }
  return true;
}

}  // namespace glow
