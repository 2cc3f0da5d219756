#include "engine/tools/scene_reloader.h"

#include <spdlog/spdlog.h>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {

// Often enough to feel immediate after a save, rarely enough to cost nothing.
constexpr double kLookEvery = 0.25;

std::filesystem::file_time_type Stamp(const std::string& path) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(path, ec);
  return ec ? std::filesystem::file_time_type{} : t;
}

}  // namespace

SceneReloader::SceneReloader(Engine& engine, std::string openedAs) : engine_(engine), openedAs_(std::move(openedAs)) {
  Watch();
}

std::string SceneReloader::ScenePathNow() const {
  const std::string opened = ScenePath(openedAs_);
  if (SceneNameFromPath(opened) == engine_.sceneName()) return opened;
  return ScenePath(engine_.sceneName());
}

void SceneReloader::Watch() {
  watched_ = ScenePathNow();
  stamp_ = Stamp(watched_);
}

bool SceneReloader::AfterFrame() {
  if (ScenePathNow() != watched_) Watch();  // the game moved on to another scene
  bool asked = engine_.input().KeyPressed(SDLK_F5);
  const double now = engine_.time().unscaledTime;
  if (!asked && now >= nextLook_) {
    nextLook_ = now + kLookEvery;
    auto stamp = Stamp(watched_);
    // A file being saved may be missing for a moment: wait until it is back.
    asked = stamp != std::filesystem::file_time_type{} && stamp != stamp_;
  }
  return asked && Reload();
}

bool SceneReloader::Reload() {
  const std::string path = ScenePathNow();
  stamp_ = Stamp(path);  // a broken file is not tried again until it changes once more
  struct Kept {
    Vec3 position;
    float orthographicSize, fieldOfView;
  };
  std::optional<Kept> kept;
  if (Camera* c = Camera::main()) kept = Kept{c->transform().position(), c->orthographicSize, c->fieldOfView};
  // Prefabs may have been edited too.
  ClearPrefabCache();
  if (!engine_.LoadSceneNow(path).empty()) {
    spdlog::error("{} was not reloaded; the running scene stays as it was", path);
    return false;
  }
  // First frames place the camera (on the creature, on the goal); then it goes back to
  // where the designer was looking.
  engine_.scene()->RunStarts();
  if (Camera* c = Camera::main(); c && kept) {
    c->transform().SetPosition(kept->position);
    c->orthographicSize = kept->orthographicSize;
    c->fieldOfView = kept->fieldOfView;
  }
  watched_ = path;
  spdlog::info("{} reloaded", path);
  return true;
}

}  // namespace glow
