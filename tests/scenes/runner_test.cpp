// The headless runner from the outside: a run writes its report, a broken scene fails cleanly.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/runner.h"
#include "flow_support.h"
#include "support/run_command.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

TEST(Runner, HeadlessRunWritesItsReportAndScreenshot) {
  std::string dir = TempDir("runner");
  RunOptions o;
  o.headless = true;
  o.scene = "Sample";
  o.frames = 30;
  o.dataDir = dir + "/data";
  o.report = dir + "/report.json";
  o.screenshot = dir + "/shot.png";
  ASSERT_EQ(RunGame(o), 0);
  auto report = flow::ReadJson(o.report);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["frames"], 30);
  ASSERT_EQ(report["sceneLoads"].size(), 1u);
  EXPECT_EQ(report["sceneLoads"][0]["scene"], "Sample");
  EXPECT_EQ(report["sceneLoads"][0]["ok"], true);
  EXPECT_TRUE(report["errors"].empty());
  std::ifstream png(o.screenshot, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// Only the last frame is drawn headless, so a game that quits before it has no picture to give.
TEST(Runner, AGameThatQuitsBeforeTheScreenshotSaysSoAndFails) {
  std::string dir = TempDir("runner");
  std::ofstream(dir + "/quit.json") << R"({"events": [{"scene": "Start", "t": 1.0, "key": "Escape"}]})";
  RunOptions o;
  o.headless = true;
  o.scene = "Start";
  o.inputFile = dir + "/quit.json";
  o.seconds = 5;
  o.dataDir = dir + "/data";
  o.screenshot = dir + "/shot.png";
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame(o), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("before the screenshot's frame; no screenshot written"), std::string::npos) << err;
  EXPECT_FALSE(std::ifstream(o.screenshot).good());
}

// A replay in a window plays on the headless step, frame for frame as it does headless, and
// ends as any run does, its report written after the last frame (which in a browser comes
// after the frame loop has given the page back).
TEST(Runner, AReplayInAWindowPlaysAsItDoesHeadlessAndWritesItsReport) {
  std::string dir = TempDir("runner");
  std::ofstream(dir + "/quit.json") << R"({"events": [{"scene": "Start", "t": 1.5, "key": "Escape"}]})";
  auto run = [&](bool headless) {
    RunOptions o;
    o.headless = headless;
    o.scene = "Start";
    o.inputFile = dir + "/quit.json";
    o.seconds = 30;
    o.dataDir = dir + (headless ? "/headless" : "/window");
    o.report = o.dataDir + ".json";
    EXPECT_EQ(RunGame(o), 0) << (headless ? "headless" : "in a window");
    return flow::ReadJson(o.report);
  };
  // SDL's dummy video driver gives the window; the runner only asks whether there is a display.
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  setenv("DISPLAY", kept.empty() ? ":0" : kept.c_str(), 1);
  const nlohmann::json windowed = run(false);
  if (kept.empty()) unsetenv("DISPLAY");
  const nlohmann::json headless = run(true);
  ASSERT_TRUE(windowed.is_object()) << "the windowed run wrote no report";
  ASSERT_TRUE(headless.is_object());
  EXPECT_EQ(windowed["frames"], headless["frames"]) << "the key came on another frame";
  EXPECT_GT(windowed["frames"].get<int>(), 60);
}

TEST(Runner, ABrokenSceneNamedOnTheCommandLineFailsWithItsError) {
  std::string dir = TempDir("runner");
  RunOptions o;
  o.headless = true;
  o.scene = std::string(GLOW_TEST_DATA) + "/scenes/data/broken.json";
  o.frames = 1;
  o.dataDir = dir;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame(o), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("broken.json: object 'World/Lamp', field 'position': expected [x, y] or [x, y, z] of numbers"), std::string::npos) << err;
}

TEST(Runner, AMissingInputTrackIsAClearError) {
  RunOptions o;
  o.headless = true;
  o.scene = "Sample";
  o.inputFile = "/nonexistent/track.json";
  o.dataDir = TempDir("runner");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame(o), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read input track"), std::string::npos);
}

// A device or a FIFO named as the scene or the input track: refused at once with the reason,
// never read without end or waited on.
TEST(Runner, ASceneOrTrackThatIsNoRegularFileIsRefused) {
  std::string dir = TempDir("runner");
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/pipe.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    std::string scene, input;
    int code;
  };
  for (const Case& c : {Case{"/dev/zero", "", 1}, Case{fifo, "", 1}, Case{"Sample", fifo, 2}}) {
    SCOPED_TRACE(c.scene + " " + c.input);
    RunOptions o;
    o.headless = true;
    o.scene = c.scene;
    o.inputFile = c.input;
    o.frames = 1;
    o.dataDir = dir + "/data";
    testing::internal::CaptureStderr();
    alarm(20);  // a hang ends the test instead of stalling it
    EXPECT_EQ(RunGame(o), c.code);
    alarm(0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is not a regular file"), std::string::npos) << err;
  }
}

// An empty --data-dir would quietly mean the player's real folder.
TEST(Runner, AnEmptyDataFolderIsRefused) {
  const std::string game = std::string(GLOW_BINARY_DIR) + "/glowtrail";
  if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game was not built";
  CommandResult run = RunCommand(Quoted(game) + " --headless --frames 1 --data-dir '' 2>&1");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.out.find("--data-dir: an empty path names no folder"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace glow::test
