// The level builder's tools on real scenes: a track recorded from a played level replays to
// the same end, and the overview draws a level whole with its pieces named and wired.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/input/scripted_input.h"
#include "engine/app/runner.h"
#include "engine/runtime/report.h"
#include "engine/tools/level_overview.h"
#include "flow_support.h"
#include "game/core/game_data.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

struct ToolRun {
  int exitCode = -1;
  std::string dir;
  RunReport report;
};

ToolRun RunTool(RunOptions o, const std::string& label) {
  ToolRun run;
  run.dir = TempDir(label);
  GameData::SetAppDataFolder(run.dir + "/data");
  o.headless = true;
  o.dataDir = run.dir + "/data";
  o.report = run.dir + "/report.json";
  run.exitCode = RunGame(o);
  run.report = Report();
  return run;
}

std::vector<std::string> Notes(const RunReport& r, const std::string& kind) {
  std::vector<std::string> out;
  for (const auto& n : r.notes)
    if (n.kind == kind) out.push_back(n.text);
  return out;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

// Level-1-1 won from its track while recording, then the recording played back.
struct RecordedLevel {
  ToolRun played, replayed;
  std::vector<ScriptedEvent> track;
};

const RecordedLevel& Recorded() {
  static const RecordedLevel level = [] {
    RecordedLevel l;
    const std::string trackFile = TempDir("recorded") + "/Level-1-1.recorded.json";
    RunOptions o;
    o.scene = "Level-1-1";
    o.inputFile = flow::TrackPath("Level-1-1.win.json");
    o.record = trackFile;
    o.seconds = 64;
    l.played = RunTool(o, "record");
    std::ifstream in(trackFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(ScriptedInput::Parse(text, trackFile, l.track)) << text;
    o.inputFile = trackFile;
    o.record.clear();
    l.replayed = RunTool(o, "replay");
    return l;
  }();
  return level;
}

// The level's part of the run, frame by frame. (The game's records stay in memory between
// runs of one test program, so the status scene after it shows the second run differently.)
std::vector<std::string> LevelStory(const RunReport& r) {
  int64_t levelLeft = r.sceneLoads.size() > 1 ? r.sceneLoads[1].frame : INT64_MAX;
  std::vector<std::string> out;
  for (const auto& e : r.events)
    if (e.frame < levelLeft) out.push_back(std::to_string(e.frame) + " " + e.name + " " + e.payload);
  return out;
}

TEST(RecordedTrack, ReplaysToTheSameEnd) {
  const RecordedLevel& l = Recorded();
  ASSERT_EQ(l.played.exitCode, 0);
  ASSERT_EQ(l.replayed.exitCode, 0);
  const auto played = LevelStory(l.played.report), replayed = LevelStory(l.replayed.report);
  ASSERT_FALSE(played.empty());
  EXPECT_NE(std::find_if(played.begin(), played.end(), [](auto& e) { return e.find(" LevelEndEventFinished ") != std::string::npos; }),
            played.end());
  EXPECT_EQ(replayed, played);
  ASSERT_EQ(l.played.report.sceneLoads.size(), l.replayed.report.sceneLoads.size());
  for (size_t i = 0; i < l.played.report.sceneLoads.size(); ++i)
    EXPECT_EQ(l.replayed.report.sceneLoads[i].name, l.played.report.sceneLoads[i].name);
}

TEST(RecordedTrack, AimsPressesAtWhatTheyLandedOn) {
  const RecordedLevel& l = Recorded();
  std::vector<std::string> pressed;
  for (const ScriptedEvent& e : l.track) {
    if (e.kind == ScriptedEvent::Kind::PointerDown) pressed.push_back(e.object);
    EXPECT_EQ(e.scene, "Level-1-1");
  }
  ASSERT_GE(pressed.size(), 2u);
  EXPECT_EQ(pressed.front(), "StartPad");  // the tap that starts the level
  // Once started, presses take hold of the creature resting on the pad.
  EXPECT_TRUE(std::all_of(pressed.begin() + 1, pressed.end(), [](auto& name) { return name == "Player"; }));
}

TEST(Overview, NamesAndWiresTheLevelAndDrawsTheRoute) {
  RunOptions o;
  o.scene = "Level-1-1";
  o.inputFile = flow::TrackPath("Level-1-1.win.json");
  o.overview = TempDir("overview") + "/overview.png";
  ToolRun run = RunTool(o, "overview");
  ASSERT_EQ(run.exitCode, 0);
  auto [w, h] = PngSize(o.overview);
  ASSERT_EQ(Notes(run.report, "overview"), std::vector<std::string>{fmt::format("{} {}x{}", o.overview, w, h)});
  EXPECT_LE(std::max(w, h), kMaxSide);
  EXPECT_GT(w, 2 * h);  // a long cave
  const std::vector<std::string> labels = Notes(run.report, "overview label");
  for (const char* expected : {"start pad: StartPad", "creature: Player", "station: Station", "switch: Switch", "door: Door",
                               "goal: Goal", "follower: FollowerA", "follower: FollowerB", "follower: FollowerC"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
  EXPECT_EQ(Notes(run.report, "overview wire"), (std::vector<std::string>{"Switch -> Door", "Switch -> DoorReveal"}));
  const std::vector<std::string> routes = Notes(run.report, "overview route");
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_GT(std::stoi(routes[0].substr(routes[0].find(": ") + 2)), 100) << routes[0];
}

// The picture covers the level's volumes with a margin at a fixed scale, shrunk to fit
// the largest side allowed; a scene without a camera cannot be drawn.
TEST(Overview, SizeFollowsTheLevelsExtent) {
  struct Case {
    const char* name;
    float apart;  // between the two 2x2 boxes' centres
    int width, height;
  };
  // 2 units of margin on each side: boxes 20 apart span 22 x 2 units, plus 4.
  const Case cases[] = {
      {"small", 20, 26 * 40, 6 * 40},
      {"huge", 400, kMaxSide, static_cast<int>(std::ceil(6 * kMaxSide / 406.0f))},
  };
  for (const Case& c : cases) {
    const std::string dir = TempDir("overview-size");
    const std::string scene = dir + "/" + c.name + ".json";
    std::ofstream(scene) << fmt::format(R"({{"objects": [
        {{"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10], "components": [{{"type": "Camera"}}]}},
        {{"name": "Left", "position": [{}, 0, 0], "components": [{{"type": "BoxVolume", "size": [2, 2]}}]}},
        {{"name": "Right", "position": [{}, 0, 0], "components": [{{"type": "BoxVolume", "size": [2, 2]}}]}}]}})",
                                        -c.apart / 2, c.apart / 2);
    RunOptions o;
    o.scene = scene;
    o.overview = dir + "/picture.png";
    ToolRun run = RunTool(o, "overview-size");
    ASSERT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(PngSize(o.overview), std::make_pair(c.width, c.height)) << c.name;
  }
  const std::string dir = TempDir("overview-size");
  std::ofstream(dir + "/blind.json") << R"({"objects": [{"name": "Rock", "components": [{"type": "BoxVolume"}]}]})";
  RunOptions o;
  o.scene = dir + "/blind.json";
  o.overview = dir + "/picture.png";
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunTool(o, "overview-size").exitCode, 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("has no camera"), std::string::npos);
  EXPECT_FALSE(std::ifstream(o.overview).good());
}

}  // namespace
}  // namespace glow::test
