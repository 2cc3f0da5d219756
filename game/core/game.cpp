#include "game/core/game.h"

#include "engine/platform/platform.h"
#include "engine/runtime/scene_manager.h"

Game* Game::Get() {
  if (!game) game.reset(new Game());
  return game.get();
}

Game::Game() : gameData(GameData::Get()) {
  if (glow::Platform* platform = glow::Platform::current()) platform->SetKeepAwake(true);
}

void Game::LoadLevelStatus() { glow::SceneManager::LoadScene("LevelStatus"); }

void Game::LoadTitle() { glow::SceneManager::LoadScene("Start"); }

void Game::LoadLevel(const std::string& name) { glow::SceneManager::LoadScene(name); }
