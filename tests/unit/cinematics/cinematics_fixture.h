#pragma once
// A world for the cinematic scenes' tests: a fresh save store and event bus, and a count of
// the events that went out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/report.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "support/test_world.h"

class CinematicsFixture : public ::testing::Test {
 protected:
  glow::test::TestWorld world;
  GameData* store = nullptr;

  void SetUp() override {
    GameData::SetAppDataFolder(glow::test::TempDir("cinematics"));
    store = Game::Get()->GetGameData();
    store->DeletePlayData();
    EventHandler::Clear();
    glow::Report().Clear();
  }
  static int Count(const std::string& name) {
    const auto& events = glow::Report().events;
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
  }
};
