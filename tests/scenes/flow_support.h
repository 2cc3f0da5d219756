#pragma once
// Plays the real game headless in its own process, as a player would, and reads what the run
// left behind: its report (scene loads, events, errors) and the save in its data folder.
//
// Input tracks may splice in another track with {"include": "Level-1-1.win.json", "scene":
// "Level-1-1"}: its events are played relative to that scene's load, so the flows follow the
// level's own winning track as the level changes.
#include "test_paths.h"
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/overworld_data.h"
#include "game/services/local_profile.h"
#include "game/services/social_data.h"
#include "support/test_world.h"

namespace flow {

inline nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// A track beside the scene tests, or one a test wrote (a full path).
inline std::string TrackPath(const std::string& name) {
  return name.starts_with('/') ? name : std::string(GLOW_TEST_DATA) + "/scenes/" + name;
}

// The track with its includes spliced in, written beside the run's other files.
inline std::string ExpandTrack(const std::string& name, const std::string& dir) {
  nlohmann::json track = ReadJson(TrackPath(name));
  nlohmann::json events = nlohmann::json::array();
  for (auto& e : track["events"]) {
    if (!e.contains("include")) {
      events.push_back(e);
      continue;
    }
    nlohmann::json inner = ReadJson(TrackPath(e["include"].get<std::string>()));
    for (auto ie : inner["events"]) {
      ie["scene"] = e["scene"];
      events.push_back(ie);
    }
  }
  const std::string path = dir + "/" + std::filesystem::path(name).filename().string();
  std::ofstream(path) << nlohmann::json{{"events", events}}.dump(1);
  return path;
}

// How many of `events` (a report's event list, or part of one) carry the name.
inline int CountNamed(const nlohmann::json& events, const std::string& name) {
  int n = 0;
  for (const auto& e : events) n += e["name"] == name;
  return n;
}

struct Run {
  int exitCode = -1;
  nlohmann::json report;

  std::vector<std::string> Scenes() const {
    std::vector<std::string> out;
    for (auto& s : report["sceneLoads"]) out.push_back(s["scene"].get<std::string>() + (s["ok"].get<bool>() ? "" : " (failed)"));
    return out;
  }
  int Count(const std::string& event) const { return CountNamed(report["events"], event); }
  // Game time of the event's first dispatch; negative if it never came.
  double FirstTime(const std::string& event) const {
    for (auto& e : report["events"])
      if (e["name"] == event) return e["time"].get<double>();
    return -1;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (auto& e : report["errors"]) out.push_back(e["text"].get<std::string>());
    return out;
  }
};

// One headless process of the game from `scene`, on the data folder `data` (and the game's
// own assets unless `assets` names another folder).
inline Run Play(const std::string& track, const std::string& data, double seconds, const std::string& scene = "Start",
                const std::string& assets = std::string(GLOW_SOURCE_DIR) + "/assets") {
  static int runs = 0;
  const std::string dir = glow::test::TempDir("flow-run");
  const std::string report = dir + "/report-" + std::to_string(++runs) + ".json";
  std::string command = "GLOW_ASSETS=" + assets + " " + std::string(GLOW_BINARY_DIR) +
                        "/glowtrail --headless --scene " + scene +
                        " --data-dir " + data + " --report " + report + " --seconds " + std::to_string(seconds);
  if (!track.empty()) command += " --input " + ExpandTrack(track, dir);
  command += " > " + dir + "/output.txt 2>&1";
  Run run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.report = ReadJson(report);
  // A run that crashed, leaked or broke a sanitizer's rule fails whatever it reported.
  if (run.exitCode != 0) {
    std::ifstream output(dir + "/output.txt");
    ADD_FAILURE() << "the game ended with " << run.exitCode << ":\n" << std::string(std::istreambuf_iterator<char>(output), {});
  }
  return run;
}

// The save as a fresh process of the game reads it.
inline std::unique_ptr<GameData> ReadSave(const std::string& data) { return std::make_unique<GameData>(data); }

// A player who agreed to the local games service before: the game signs in by itself.
inline void SignedInBefore(const std::string& data) {
  SocialData social(data);
  social.SetSocialAutoLogin(true);
  ASSERT_TRUE(social.Save());
  LocalProfile profile;
  profile.signedIn = true;
  ASSERT_TRUE(profile.Save(data));
}

// A saved game on the first world whose training was finished with every follower rescued,
// so that the first entrance leads into its level.
inline void TrainingDone(const std::string& data) {
  GameData store(data);
  auto training = std::make_shared<LevelData>();
  training->name = "T-1";
  training->followerAlive = training->followerInGoal = training->bestFollowerInGoal = 3;
  training->percentFinished = training->bestPercentFinished = 100;
  store.SetLevelData("T-1", training);
  store.SetCurrentOverworld(std::string("Overworld-1"));
  ASSERT_TRUE(store.Save());
}

// A level of a world's playthrough and the followers it places, released ones included.
struct LevelCase {
  const char* scene;
  int followers;
};
inline std::ostream& operator<<(std::ostream& os, const LevelCase& c) { return os << c.scene; }
// Every level of each built world in map order, with the followers each places.
inline const std::vector<LevelCase>& LevelsOf(int world) {
  static const std::vector<std::vector<LevelCase>> table = {
      {},
      {{"Level-1-1", 3}, {"Level-1-2", 4}, {"Level-1-3", 5}, {"Level-1-4", 6},
       {"Level-1-5", 6}, {"Level-1-6", 7}, {"Level-1-7", 8}, {"Level-1-8", 9}},
      {{"Level-2-1", 6}, {"Level-2-2", 7}, {"Level-2-3", 8}, {"Level-2-4", 9},
       {"Level-2-5", 10}, {"Level-2-6", 11}, {"Level-2-7", 12}, {"Level-2-8", 12}},
      {{"Level-3-1", 8}, {"Level-3-2", 9}, {"Level-3-3", 10}, {"Level-3-4", 11},
       {"Level-3-5", 12}, {"Level-3-6", 13}, {"Level-3-7", 14}, {"Level-3-8", 14}},
      {{"Level-4-1", 10}, {"Level-4-2", 11}, {"Level-4-3", 12}, {"Level-4-4", 13},
       {"Level-4-5", 14}, {"Level-4-6", 15}, {"Level-4-7", 16}, {"Level-4-8", 16}},
      {{"Level-5-1", 12}, {"Level-5-2", 13}, {"Level-5-3", 14}, {"Level-5-4", 15},
       {"Level-5-5", 16}, {"Level-5-6", 17}, {"Level-5-7", 18}, {"Level-5-8", 20}}};
  return table.at(world);
}
inline std::string MapOf(int world) { return "Overworld-" + std::to_string(world); }
// The world whose boss ends the game.
constexpr int kLastWorld = 5;

// A saved game with worlds 1 to `last` finished, every follower of their levels rescued, that
// last played the boss level of `last`: its map opens at the boss's entrance, beside the portal
// to the next world. Each map's totals are saved as a playthrough leaves them (the map writes
// them as it takes each result in).
inline void WorldsFinished(const std::string& data, int last) {
  TrainingDone(data);
  GameData store(data);
  for (int w = 1; w <= last; ++w) {
    auto world = std::make_shared<OverworldData>();
    world->name = MapOf(w);
    world->levelCount = world->levelBeaten = 8;
    world->levelPercent = 100;
    for (const LevelCase& c : LevelsOf(w)) {
      auto level = std::make_shared<LevelData>();
      level->name = c.scene;
      level->timeMax = 500;
      level->timeNeeded = 90;
      level->points = level->bestPoints = 100.0f * c.followers;
      level->followerAlive = level->followerInGoal = level->bestFollowerInGoal = c.followers;
      level->percentFinished = level->bestPercentFinished = 100;
      store.SetLevelData(c.scene, level);
      world->levelPoints += level->bestPoints;
      world->followerAlive += c.followers;
      world->followerInGoal += c.followers;
    }
    store.SetOverworldData(MapOf(w), world);
  }
  store.SetCurrentOverworld(MapOf(last));
  store.SetCurrentLevel(std::string(LevelsOf(last).back().scene));
  ASSERT_TRUE(store.Save());
}
inline int RescuedIn(int world) {
  int n = 0;
  for (const LevelCase& c : LevelsOf(world)) n += c.followers;
  return n;
}

// A new player's first session (flow_new_player.json), played once for every test that reads
// it; `data` is its data folder, which a test copies before playing on.
struct Session {
  std::string data;
  Run run;
};
inline const Session& NewPlayer() {
  static const Session session = [] {
    Session s;
    s.data = glow::test::TempDir("flow-new-player");
    SignedInBefore(s.data);
    s.run = Play("flow_new_player.json", s.data, 300);
    return s;
  }();
  return session;
}

// World 1 played on from the new player's session (training and "Level-1-1" done there):
// every other level won with its own winning track, past the gate to the boss and back to the
// title (flow_world_1.json), once for every test that reads it.
inline const Session& World1() {
  static const Session session = [] {
    Session s;
    const Session& before = NewPlayer();
    s.data = glow::test::TempDir("flow-world-1");
    std::filesystem::copy(before.data, s.data,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    s.run = Play("flow_world_1.json", s.data, 1800);
    return s;
  }();
  return session;
}

// The track of world `world`'s playthrough (2 or more), from the title of a save that last beat
// the boss of the world before: right to the portal at that map's end and through it, each
// level from its entrance by its own winning track (the fifth one step right, past the gate),
// then the world buttons to the world before and back, and out to the title and out of the
// game. The last world's map ends in the portal to the outro, which returns to world 1's map,
// so there the buttons lead to this world and then the one before.
inline nlohmann::json WorldTrack(int world) {
  const std::string map = MapOf(world), before = MapOf(world - 1);
  nlohmann::json events = nlohmann::json::array();
  auto tap = [&](const std::string& scene, double t, const std::string& object) {
    events.push_back({{"scene", scene}, {"t", t}, {"pointer", "tap"}, {"object", object}});
  };
  auto key = [&](const std::string& scene, double t, const std::string& name) {
    events.push_back({{"scene", scene}, {"t", t}, {"key", name}});
  };
  auto right = [&](const std::string& scene, double t) {
    events.push_back({{"scene", scene}, {"t", t}, {"key", "Right"}, {"down", true}});
    events.push_back({{"scene", scene}, {"t", t + 0.3}, {"key", "Right"}, {"down", false}});
  };
  tap("Start", 3.2, "guiGameStartButton");
  right(before, 3.0);
  tap(before, 6.0, "Portal-" + std::to_string(world) + "/Button/Go");
  const std::vector<LevelCase>& levels = LevelsOf(world);
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i == 4) {
      right(map, 3.0);
      tap(map, 10.0, levels[i].scene);
    } else {
      tap(map, 6.0, levels[i].scene);
    }
    events.push_back({{"include", std::string(levels[i].scene) + ".win.json"}, {"scene", levels[i].scene}});
  }
  if (world == kLastWorld) {
    right(map, 6.0);
    tap(map, 10.0, "Portal-Outro/Button/Go");
    tap(MapOf(1), 8.0, "guiWorldButton" + std::to_string(world));
    tap(map, 6.0, "guiWorldButton" + std::to_string(world - 1));
    key(before, 6.0, "Escape");
  } else {
    tap(map, 8.0, "guiWorldButton" + std::to_string(world - 1));
    tap(before, 6.0, "guiWorldButton" + std::to_string(world));
    key(map, 6.0, "Escape");
  }
  key("Start", 3.0, "Escape");
  return {{"events", events}};
}

// World `world` (2 or more) played by WorldTrack from a save with the worlds before it
// finished, once for every test that reads it.
inline const Session& WorldPlaythrough(int world) {
  static std::map<int, Session> sessions;
  auto [it, fresh] = sessions.try_emplace(world);
  if (fresh) {
    Session& s = it->second;
    s.data = glow::test::TempDir("flow-world-" + std::to_string(world));
    SignedInBefore(s.data);
    WorldsFinished(s.data, world - 1);
    const std::string track = glow::test::TempDir("flow-world-track") + "/flow_world_" + std::to_string(world) + ".json";
    std::ofstream(track) << WorldTrack(world).dump(1);
    s.run = Play(track, s.data, 2400);
  }
  return it->second;
}

// The part of a run's report that one scene load covers: its events, from the load of the
// `nth` (0 first) visit of `scene` up to the next scene load.
inline nlohmann::json Segment(const Run& run, const std::string& scene, int nth = 0) {
  const auto& loads = run.report["sceneLoads"];
  for (size_t i = 0; i < loads.size(); ++i) {
    if (loads[i]["scene"] != scene || nth-- > 0) continue;
    const int64_t from = loads[i]["frame"].get<int64_t>();
    const int64_t to = i + 1 < loads.size() ? loads[i + 1]["frame"].get<int64_t>() : INT64_MAX;
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : run.report["events"])
      if (e["frame"].get<int64_t>() >= from && e["frame"].get<int64_t>() < to) out.push_back(e);
    return out;
  }
  return nlohmann::json::array();
}

// A test name for the level ("Level-2-1" -> "Level_2_1").
inline std::string TestName(const LevelCase& c) {
  std::string name = c.scene;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// The level's part of the playthrough: every follower placed was carried into the goal and the
// level was finished once.
inline void ExpectEveryFollowerHome(const Session& session, const LevelCase& c) {
  ASSERT_TRUE(session.run.report.is_object()) << "the playthrough left no report";
  const nlohmann::json events = Segment(session.run, c.scene);
  ASSERT_FALSE(events.empty()) << c.scene << " was never played";
  EXPECT_EQ(CountNamed(events, "FollowerEventAlive"), c.followers);
  EXPECT_EQ(CountNamed(events, "FollowerEventInGoal"), c.followers) << "every follower rescued";
  EXPECT_EQ(CountNamed(events, "LevelEndEventFinished"), 1) << "the level was not finished";
}

}  // namespace flow
