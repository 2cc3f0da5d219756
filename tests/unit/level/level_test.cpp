// The level controller: its clock, the quit key, the follower counts and the record it
// writes at the end of a finished run.
#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/camera_focus_point.h"
#include "game/core/game_data.h"
#include "game/core/integer.h"
#include "game/level/level.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Drives the level controller through events, keys and simulated time, and checks what it
// announces, counts and stores. The fixture needs only a tagged player object, not a working
// creature, because the tests dispatch the player's and followers' events themselves. Results come
// back along two ways: the run report for events with their times and payloads, and the game data
// store for flags and level records. The derived record fixture plays a run to its end, up to the
// fade to black that makes the level write its record and ask for the next scene.
class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    // Set before the level exists, so that whatever the store saves goes into the test's folder.
    GameData::SetAppDataFolder(glow::test::TempDir("level"));
    player = world.Make("Player");
    player->SetTag("Player");
    level = world.Make("Level")->AddComponent<Level>();
    level->timeLevelMax = 120;  // the scene's value, which every level overrides
    world.Step();
  }
  GameData* store() { return GameData::Get(); }
  void Dispatch(const std::string& e, glow::Payload p = {}) { EventHandler::DispatchEvent(e, p); }
  void Start() { Dispatch(LevelStart::EVENT_STARTED, std::make_shared<Boolean>(true)); }
  // Seconds from the start of play to the frame that announced the time-out.
  double TimeOutAfter() const {
    // Stays -1 until a start is seen. The method also returns -1 when no time-out was reported, so
    // a missing event cannot pass for a plausible duration.
    double started = -1;
    for (const auto& e : glow::Report().events) {
      if (e.name == LevelStart::EVENT_STARTED) started = e.time;
      if (e.name == Level::EVENT_TIME_OUT) return e.time - started;
    }
    return -1;
  }

  LevelWorld world;
  glow::SceneObject* player;
  Level* level;
};

TEST_F(LevelTest, EveryLevelRunsFiveHundredSecondsCountingDownFromTheFirstRunningFrame) {
  EXPECT_EQ(level->timeLevelMax, 500);
  world.Step(10);
  EXPECT_TRUE(LevelWorld::Payloads(Level::EVENT_TIME_CHANGED).empty()) << "the clock waits for the start";
  Start();
  world.Step();
  ASSERT_EQ(LevelWorld::Payloads(Level::EVENT_TIME_CHANGED), std::vector<std::string>{"Integer 500"});
  // About 2.5 seconds leave 497.5, shown as 498: the remaining time is rounded up. Some 150 frames
  // give only two new events, because the time is announced when the whole second changes, not on
  // each frame.
  world.StepSeconds(2.5f);
  auto shown = LevelWorld::Payloads(Level::EVENT_TIME_CHANGED);
  EXPECT_EQ(shown, (std::vector<std::string>{"Integer 500", "Integer 499", "Integer 498"}));
}

// The clock stands still while a focus point holds the camera.
TEST_F(LevelTest, TimeOutComesAfterFiveHundredAndOneSecondsOfPlayableTime) {
  Start();
  world.StepSeconds(100);
  Dispatch(CameraFocusPoint::EVENT_FOCUS);
  world.StepSeconds(10);
  Dispatch(CameraFocusPoint::EVENT_RESET_FOCUS);
  // 100 + 10 + 405 seconds pass, of which 505 are playable. The time-out is due after 501 playable
  // seconds, and the ten with the camera held push it to 511 after the start.
  world.StepSeconds(405);
  EXPECT_EQ(LevelWorld::Count(Level::EVENT_TIME_OUT), 1);
  // The clock adds frame steps in single precision: over eight minutes it drifts by a few frames.
  EXPECT_NEAR(TimeOutAfter(), 511.0, 0.2);
  EXPECT_TRUE(store()->GetLevelTimeOut());
  // The display reaches 0 at 500 seconds and stays there for the one extra second before the
  // time-out.
  EXPECT_EQ(LevelWorld::Payloads(Level::EVENT_TIME_CHANGED).back(), "Integer 0");
  world.StepSeconds(5);
  EXPECT_EQ(LevelWorld::Count(Level::EVENT_TIME_OUT), 1);
}

TEST_F(LevelTest, TheQuitKeyWorksOnlyWhileTheLevelRuns) {
  world.KeyPress(SDLK_ESCAPE);
  // A key press takes two frames, one for down and one for up; both must be used up before the
  // next press is queued.
  world.Step(2);
  EXPECT_EQ(LevelWorld::Count(Level::EVENT_QUIT), 0) << "before the start tap";
  Start();
  world.KeyPress(SDLK_ESCAPE);
  world.Step(2);
  EXPECT_EQ(LevelWorld::Count(Level::EVENT_QUIT), 1);
  EXPECT_TRUE(store()->GetLevelQuit());
  world.KeyPress(SDLK_AC_BACK);
  world.Step(2);
  EXPECT_EQ(LevelWorld::Count(Level::EVENT_QUIT), 1) << "quitting stopped the level";
}

TEST_F(LevelTest, TheQuitKeyAfterTheFinishDoesNothing) {
  Start();
  Dispatch(Player::EVENT_LEVEL_FINISH, std::make_shared<Boolean>(true));
  world.KeyPress(SDLK_ESCAPE);
  world.Step(2);
  EXPECT_EQ(LevelWorld::Count(Level::EVENT_QUIT), 0);
  EXPECT_FALSE(store()->GetLevelQuit());
}

TEST_F(LevelTest, FollowerEventsKeepTheCounts) {
  // Any object that is not the player will do: followers that turn to it or away from it must not
  // change the player's count.
  glow::SceneObject* station = world.Make("Station");
  // The level is not reset between rows, so the numbers are running totals after the row's event.
  struct Case {
    const char* event;
    glow::Payload payload;
    int alive, onPlayer, inGoal;
    int announcements;  // "LevelEventFollowerOnPlayerChanged" so far
  };
  // The rows cover each event in both senses. Alive counts up on true and down on false, the
  // target events count only for the player, and a false for the goal is ignored. Only a change of
  // the player's count is announced, so the last column stands still on the other rows.
  const Case cases[] = {
      {"FollowerEventAlive", std::make_shared<Boolean>(true), 1, 0, 0, 0},
      {"FollowerEventAlive", std::make_shared<Boolean>(true), 2, 0, 0, 0},
      {"FollowerEventAlive", std::make_shared<Boolean>(false), 1, 0, 0, 0},
      {"FollowerEventTargetChangedTo", station, 1, 0, 0, 0},
      {"FollowerEventTargetChangedTo", player, 1, 1, 0, 1},
      {"FollowerEventTargetChangedTo", player, 1, 2, 0, 2},
      {"FollowerEventTargetChangedFrom", station, 1, 2, 0, 2},
      {"FollowerEventTargetChangedFrom", player, 1, 1, 0, 3},
      {"FollowerEventInGoal", std::make_shared<Boolean>(false), 1, 1, 0, 3},
      {"FollowerEventInGoal", std::make_shared<Boolean>(true), 1, 1, 1, 3},
  };
  for (const Case& c : cases) {
    Dispatch(c.event, c.payload);
    SCOPED_TRACE(std::string(c.event) + " " + c.payload.Describe());
    EXPECT_EQ(level->GetFollowerAlive(), c.alive);
    EXPECT_EQ(level->GetFollowerOnPlayer(), c.onPlayer);
    EXPECT_EQ(level->GetFollowerInGoal(), c.inGoal);
    EXPECT_EQ(LevelWorld::Count(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED), c.announcements);
  }
  // The payload is the new count, not the change: two followers arrive and one leaves, giving 1,
  // 2, 1.
  EXPECT_EQ(LevelWorld::Payloads(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED),
            (std::vector<std::string>{"Integer 1", "Integer 2", "Integer 1"}));
}

// Adds a shortcut to the end of a run. The counts are written straight into the level instead of
// being built up from follower events.
class LevelRecordTest : public LevelTest {
 protected:
  // A finished run: `seconds` of play, `rescued` of `alive` followers in the goal.
  void Finish(float seconds, int alive, int rescued) {
    Start();
    level->followerAlive = alive;
    level->followerInGoal = rescued;
    Dispatch(Player::EVENT_LEVEL_FINISH, std::make_shared<Boolean>(true));
    // Set after the finish and with no frame before the fade, so that the record is made from
    // exactly this time.
    level->timeLevel = seconds;
    Dispatch("GuiEventFadeToBlack", std::make_shared<Boolean>(true));
    // The fade only asks for the next scene; the frame that follows acts on the request, and
    // LoadedScene() reads the result.
    world.Step();
  }
  std::string LoadedScene() const {
    return glow::test::SceneAskedFor();
  }
};

TEST_F(LevelRecordTest, AFinishedRunWritesItsRecordSavesAndShowsTheResult) {
  Finish(37.2f, 6, 5);
  auto data = store()->GetLevelData("Level-Test");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name, "Level-Test");
  EXPECT_EQ(data->timeMax, 500);
  // The time needed is rounded up to whole seconds: 37.2 becomes 38.
  EXPECT_EQ(data->timeNeeded, 38);
  EXPECT_EQ(data->followerAlive, 6);
  EXPECT_EQ(data->followerInGoal, 5);
  EXPECT_NEAR(data->percentFinished, 83.3333f, 1e-3);
  // Each rescued follower gives 1000 and the unused time at most 999.99, so one more follower
  // outweighs any time. Here that is (5000 + 925.59) / 6999.99 of a million, about 846514 points.
  const float points = (5 * 1000.0f + (500 - 37.2f) / 500 * 999.99f) / (6 * 1000.0f + 999.99f) * 1000000.0f;
  EXPECT_FLOAT_EQ(data->points, points);
  EXPECT_TRUE(data->firstTimeBeaten);
  EXPECT_TRUE(data->justBeaten);
  // The best value is still the one from before this run, although the run itself scored.
  EXPECT_EQ(data->bestPoints, 0);
  EXPECT_TRUE(store()->HasPlayData()) << "the record was saved";
  EXPECT_EQ(LoadedScene(), "LevelStatus");
}

TEST_F(LevelRecordTest, ASecondRunKeepsTheBestValues) {
  // An earlier record whose values all beat the coming run: one of five followers is 20 percent,
  // and 12 seconds give about 329000 points.
  auto earlier = std::make_shared<LevelData>();
  earlier->name = "Level-Test";
  earlier->bestPoints = 900000;
  earlier->bestFollowerInGoal = 4;
  earlier->bestPercentFinished = 80;
  store()->SetLevelData("Level-Test", earlier);
  level->statusSzeneName = "Level-Test-Status";
  Finish(12, 5, 1);
  auto data = store()->GetLevelData("Level-Test");
  EXPECT_FALSE(data->firstTimeBeaten);
  EXPECT_EQ(data->bestPoints, 900000);
  EXPECT_EQ(data->bestFollowerInGoal, 4);
  EXPECT_EQ(data->bestPercentFinished, 80);
  EXPECT_EQ(data->followerInGoal, 1);
  EXPECT_EQ(LoadedScene(), "Level-Test-Status") << "a level may name its own result scene";
}

// Nothing to rescue: the run is complete, not 0 / 0.
TEST_F(LevelRecordTest, ALevelWithoutFollowersRecordsAFullPercentage) {
  // With no followers their terms drop out of the points and only the time share is left: 400 of
  // 500 seconds, or 800000 points.
  Finish(100, 0, 0);
  auto data = store()->GetLevelData("Level-Test");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->percentFinished, 100);
  EXPECT_FALSE(std::isnan(data->points));
  EXPECT_FLOAT_EQ(data->points, (400 / 500.0f * 999.99f) / 999.99f * 1000000.0f);
}

TEST_F(LevelRecordTest, TimeOutOrQuitGoesBackToTheOverworldWithoutARecord) {
  for (bool timeOut : {true, false}) {
    SCOPED_TRACE(timeOut ? "time-out" : "quit");
    store()->SetCurrentOverworld("Overworld-3");
    if (timeOut) store()->SetLevelTimeOut(true);
    else store()->SetLevelQuit(true);
    Dispatch("GuiEventFadeToBlack", std::make_shared<Boolean>(true));
    // Reads the request without running a frame, so the level stays in place for the second case.
    EXPECT_EQ(world.engine.pendingScene(), "Overworld-3");
    EXPECT_FALSE(store()->HasLevelData("Level-Test"));
    EXPECT_FALSE(store()->HasPlayData());
    // Both cases share one store, so the flags are cleared to let the quit case stand on its own.
    store()->SetLevelTimeOut(false);
    store()->SetLevelQuit(false);
  }
}

TEST_F(LevelRecordTest, WithoutAKnownOverworldTheFirstWorldIsTheWayBack) {
  store()->SetCurrentOverworld(std::nullopt);
  store()->SetLevelQuit(true);
  Dispatch("GuiEventFadeToBlack", std::make_shared<Boolean>(true));
  world.Step();
  EXPECT_EQ(LoadedScene(), "Overworld-1");
}

}  // namespace
}  // namespace level_test
