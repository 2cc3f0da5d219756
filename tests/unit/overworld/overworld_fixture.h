/*
 * Gives the overworld tests a common blank start and short builders for entrances and stored
 * records. A test usually stores its records, builds entrances, steps the world so that they read
 * the store, and then checks the animator value and the reported events. The store, the event
 * handlers and the report are shared beyond a single scene, so SetUp has to reset them as well as
 * replace the scene.
 */
#pragma once
// An overworld scene built in code, named like a real one, with a fresh save folder, and
// level entrances built into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/physics/box_volume.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/overworld_data.h"
#include "game/overworld/overworld_level_chooser.h"
#include "support/test_world.h"

class OverworldFixture : public ::testing::Test {
 protected:
  glow::test::TestWorld world;
  GameData* store = nullptr;

  // The folder is set before the play data is deleted, so that the deletion applies to the
  // temporary folder. The two flags are cleared because a time-out left over from an earlier test
  // would make an entrance skip its result.
  void SetUp() override {
    GameData::SetAppDataFolder(glow::test::TempDir("overworld"));
    store = Game::Get()->GetGameData();
    store->DeletePlayData();
    store->SetLevelTimeOut(false);
    store->SetLevelQuit(false);
    EventHandler::Clear();
    glow::Report().Clear();
    world.engine.SetScene(std::make_unique<glow::Scene>("Overworld-1"));
  }

  static int Count(const std::string& name) {
    const auto& events = glow::Report().events;
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
  }
  // Searches from the newest event back. The fallback text keeps an event that was never sent
  // apart from one sent with an empty payload.
  static std::string LastPayload(const std::string& name) {
    const auto& events = glow::Report().events;
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return it->payload;
    return "(never sent)";
  }

  // A finished level's record as the level controller writes it.
  std::shared_ptr<LevelData> Record(const std::string& name, int inGoal, int alive, float percent, float points) {
    auto r = std::make_shared<LevelData>();
    r->name = name;
    r->followerInGoal = inGoal;
    r->followerAlive = alive;
    r->percentFinished = percent;
    r->points = points;
    // The store keeps this same object: callers set further fields after this call, and tests read
    // the folded best values through the returned pointer.
    store->SetLevelData(name, r);
    return r;
  }
  // Built as a scene file builds it: every field set before the creation step runs.
  OverworldLevelChooser* Entrance(const std::string& scene, OverworldLevelChooser* prev = nullptr) {
    world.scene().BeginBuild();
    glow::SceneObject* o = world.Make(scene);
    auto* animator = o->AddComponent<glow::Animator>();
    std::string error;
    // A single state without transitions: `ani` merely holds what the entrance wrote, and tests
    // call the animation callbacks themselves.
    animator->SetController(glow::ParseAnimController(
        R"({"parameters": {"ani": "int"}, "default": "Idle", "states": {"Idle": {}}})", "entrance-test", error));
    auto* e = o->AddComponent<OverworldLevelChooser>();
    e->sceneName = scene;
    e->levelName = scene;
    e->prevLevelChooser = prev;
    e->animator = animator;
    e->levelPercentUiText = world.Make("Percent", o)->AddComponent<glow::TextMesh>();
    e->clearStar = world.Make("Star", o);
    o->AddComponent<glow::BoxVolume>()->isTrigger = true;
    world.scene().EndBuild();
    return e;
  }
  static int Ani(OverworldLevelChooser* e) { return e->animator->GetInteger("ani"); }

  std::shared_ptr<OverworldData> World(const std::string& name, int inGoal, float points) {
    auto w = std::make_shared<OverworldData>();
    w->name = name;
    w->followerInGoal = inGoal;
    w->levelPoints = points;
    store->SetOverworldData(name, w);
    return w;
  }
};
