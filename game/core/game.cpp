/*
 * Turns each request for a scene change into an ordered list of choices and hands it to the
 * engine. LoadLevel puts the named scene first and adds either the present scene or the overworld
 * choices; LoadCurrentOverworld uses the overworld choices alone.
 */
#include "game/core/game.h"

#include <vector>

#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/overworld/current_overworld.h"
#include "game/overworld/level_overworld.h"

namespace {

glow::SceneChoice Named(const std::string& name) { return {.scene = name, .nameOnly = true}; }

// The scene the player is in, read again from where it came from.
glow::SceneChoice Again() {
  // Needs a running engine with a scene loaded; neither pointer is checked.
  const glow::Scene* scene = glow::Engine::current()->scene();
  return {.scene = scene->path().empty() ? scene->name() : scene->path()};
}

// An empty text accepts the scene; any other is the reason for refusing it.
std::string UnlessOverworld(const glow::Scene& scene) {
  return scene.FindComponent<LevelOverworld>(true) ? "" : "it is no overworld (it has no LevelOverworld)";
}

std::vector<glow::SceneChoice> OverworldChoices(GameData& store) {
  glow::SceneChoice stored = Named(CurrentOverworldOrFirst(store));
  stored.refuse = UnlessOverworld;
  // If the stored name is Overworld-3, the order is Overworld-3, Overworld-1, present scene; the
  // first overworld is not listed twice.
  if (stored.scene == kFirstOverworld) return {stored, Again()};
  return {stored, Named(kFirstOverworld), Again()};
}

void RequestScene(std::vector<glow::SceneChoice> choices) {
  glow::Engine::current()->LoadScene(std::move(choices));
}

}  // namespace

Game* Game::Get() {
  // The constructor is private, so make_unique could not call it.
  if (!game) game.reset(new Game());
  return game.get();
}

Game::Game() : gameData(GameData::Get()) {
  if (glow::Platform* platform = glow::Platform::current()) platform->SetKeepAwake(true);
}

void Game::LoadLevelStatus() { LoadLevel("LevelStatus", Otherwise::CurrentOverworld); }

void Game::LoadTitle() { LoadLevel("Start"); }

void Game::LoadLevel(const std::string& name, Otherwise otherwise) {
  std::vector<glow::SceneChoice> choices{Named(name)};
  if (otherwise == Otherwise::Stay) {
    choices.push_back(Again());
  } else {
    for (glow::SceneChoice& c : OverworldChoices(*gameData)) choices.push_back(std::move(c));
  }
  RequestScene(std::move(choices));
}

void Game::LoadCurrentOverworld() { RequestScene(OverworldChoices(*gameData)); }
