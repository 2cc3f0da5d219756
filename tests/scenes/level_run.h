#pragma once
// A level played inside the test program, headless and mute, with one of the tracks beside the
// scene tests: its saves go to a fresh folder, and the run's report and error lines start empty.
#include "test_paths.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/runner.h"
#include "engine/base/log.h"
#include "engine/runtime/report.h"
#include "game/core/game_data.h"
#include "support/test_world.h"

namespace level_run {

inline glow::RunOptions Options(const std::string& scene, const std::string& track, double seconds) {
  const std::string data = glow::test::TempDir(scene) + "/data";
  std::filesystem::create_directories(data);
  GameData::SetAppDataFolder(data);
  glow::Report().Clear();
  glow::ClearErrorLines();
  glow::RunOptions o;
  o.headless = true;
  o.scene = scene;
  o.inputFile = std::string(GLOW_TEST_DATA) + "/scenes/" + track;
  o.seconds = seconds;
  o.dataDir = data;
  o.mute = true;
  return o;
}

// The error lines the run wrote.
inline std::vector<std::string> Errors() {
  std::vector<std::string> errors;
  for (const auto& e : glow::ErrorLines()) errors.push_back(e.text);
  return errors;
}

}  // namespace level_run
