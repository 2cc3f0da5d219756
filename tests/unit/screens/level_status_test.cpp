// The status screen: what it prints, one thrown figure per rescued follower, and when it asks
// to leave.
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/screens/follower_on_status.h"
#include "game/screens/level_status.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

// Runs the status screen on a made-up level result and checks its texts, its figures and the
// moment it reports that it is finished. Finished stores the result, Build sets up a small scene
// with the screen and runs its first frame, and the tests then move time on. Results must be in
// the store before Build, because that first frame already shows them. The outcome is read from
// the engine's report, where events and scene loads are recorded. The last test loads the shipped
// scene in a HeadlessGame instead of calling Build.
class LevelStatusTest : public ::testing::Test {
 protected:
  glow::test::TestWorld world;
  GameData* store = nullptr;
  LevelStatus* status = nullptr;

  // The store and the report are reached through shared access points, so play data, the time-out
  // flag and old events are reset for each test. The data folder is set before the store is
  // fetched.
  void SetUp() override {
    GameData::SetAppDataFolder(glow::test::TempDir("status"));
    store = Game::Get()->GetGameData();
    store->DeletePlayData();
    store->SetLevelTimeOut(false);
    glow::Report().Clear();
  }

  // The result is stored under the same name that is set as the current level, which ties the two
  // together. Only `inGoal` and `points` vary; twelve followers are alive even when none is in the
  // goal.
  void Finished(int inGoal, float points) {
    auto r = std::make_shared<LevelData>();
    r->name = "Level-1-1";
    r->timeMax = 500;
    r->timeNeeded = 37.5f;
    r->points = points;
    r->followerInGoal = inGoal;
    r->followerAlive = 12;
    store->SetLevelData(std::string("Level-1-1"), r);
    store->SetCurrentLevel(std::string("Level-1-1"));
    store->SetCurrentOverworld(std::string("Overworld-1"));
  }

  void Build() {
    world.Make("Player")->SetTag("Player");
    glow::SceneObject* respawn = world.Make("Respawn");
    respawn->SetTag("Respawn");
    respawn->transform().SetPosition({-8, 0, 0});
    glow::SceneObject* figure = world.Make("Figure");
    figure->AddComponent<FollowerOnStatus>();
    // Inactive, so that the template itself does not act as a figure; only its copies do.
    figure->SetActive(false);

    glow::SceneObject* screen = world.Make("Status");
    status = screen->AddComponent<LevelStatus>();
    status->followerTemplate.object = figure;
    status->followerCountText = world.Make("Count", screen)->AddComponent<glow::TextMesh>();
    status->timeText = world.Make("Time", screen)->AddComponent<glow::TextMesh>();
    status->pointsText = world.Make("Points", screen)->AddComponent<glow::TextMesh>();
    // The first frame fills the texts and makes the figures, so the template and the three texts
    // have to be assigned before it.
    world.Step();
  }

  int Figures() { return static_cast<int>(world.engine.scene()->FindComponents<FollowerOnStatus>().size()); }
  // Gives -1 while the event has not been sent, so a test reads "below 0" as not finished yet.
  static double FinishedAt() {
    for (const auto& e : glow::Report().events)
      if (e.name == LevelStatus::EVENT_FINISHED) return e.time;
    return -1;
  }
};

TEST_F(LevelStatusTest, ShowsTheRunsTimeAndPointsRoundedDown) {
  Finished(0, 987.9f);
  Build();
  EXPECT_EQ(status->timeText->text, "37.5 / 500");
  // 987.9 becomes 987; rounding to the nearest would show 988.
  EXPECT_EQ(status->pointsText->text, "987 PTS");
  EXPECT_EQ(status->followerCountText->text, "0");
}

TEST_F(LevelStatusTest, WithNoFollowerInTheGoalItFinishesSevenSecondsLater) {
  Finished(0, 100);
  Build();
  EXPECT_EQ(Figures(), 0);
  world.StepSeconds(6.9f);
  EXPECT_LT(FinishedAt(), 0);
  // 6.9 and 0.3 make 7.2 seconds, just past the expected 7.
  world.StepSeconds(0.3f);
  EXPECT_NEAR(FinishedAt(), 7, 0.05);
}

TEST_F(LevelStatusTest, ARunThatTimedOutThrowsNothing) {
  Finished(9, 100);
  // Set after the result and before Build: nine followers are in the goal, so only this flag can
  // keep the figures away.
  store->SetLevelTimeOut(true);
  Build();
  EXPECT_EQ(Figures(), 0);
  world.StepSeconds(7.2f);
  EXPECT_GT(FinishedAt(), 0);
}

TEST_F(LevelStatusTest, EveryRescuedFollowerIsThrownAndCountedOnce) {
  Finished(12, 100);
  Build();
  EXPECT_EQ(Figures(), 12);
  world.StepSeconds(0.9f);  // the first throw waits at least a second
  EXPECT_EQ(status->followerCountText->text, "0");
  // 6.2 seconds in, all twelve are counted but the screen is still open; the 5.2 seconds further
  // down bring it to 11.4, by when it has finished.
  world.StepSeconds(5.3f);
  EXPECT_EQ(status->followerCountText->text, "12");
  EXPECT_EQ(status->followerShooted, 12);
  EXPECT_LT(FinishedAt(), 0);  // the sign still has to show
  world.StepSeconds(5.2f);
  EXPECT_GT(FinishedAt(), 0);
  // Finishing twice announces once.
  status->Finish();
  const auto& events = glow::Report().events;
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == LevelStatus::EVENT_FINISHED; }), 1);
}

// A figure is made per follower; a count only a broken save can hold makes a bounded number.
TEST_F(LevelStatusTest, AHugeCountFromASaveThrowsABoundedNumberOfFigures) {
  // INT_MAX is 2147483647, far more objects than a scene could hold.
  Finished(INT_MAX, 0);
  Build();
  EXPECT_GE(Figures(), 200);
  EXPECT_LE(Figures(), 201);  // the template itself counts too
}

TEST_F(LevelStatusTest, TheFadeLeadsBackToTheOverworldTheLevelCameFrom) {
  Finished(0, 100);
  // Replaces the "Overworld-1" that Finished has set, so a fixed destination would fail the test.
  store->SetCurrentOverworld(std::string("Overworld-2"));
  Build();
  EventHandler::DispatchEvent("GuiEventFadeToBlack");
  world.Step();
  ASSERT_FALSE(glow::Report().sceneLoads.empty());
  EXPECT_EQ(glow::test::SceneAskedFor(), "Overworld-2");
}

// The shipped screen with twelve rescued: each figure waits on screen where it was put, flies
// on screen into the counter and is gone there before the screen asks to leave.
TEST_F(LevelStatusTest, TheShippedScreenShowsEveryFigureFlyingIntoTheCounter) {
  Finished(12, 100);
  glow::test::HeadlessGame game;
  ASSERT_TRUE(game.Load("LevelStatus"));
  game.Step(2);  // the screen makes the figures in its first frame; they take their places in the next
  glow::Scene& scene = *game.engine.scene();
  const glow::Camera* camera = scene.FindWithTag("MainCamera")->GetComponent<glow::Camera>();
  const glow::Vec3 counter = scene.FindWithTag("Player")->transform().position();
  // These pointers are used until the end of the test, so figures that reach the counter must be
  // switched off, not destroyed.
  std::vector<FollowerOnStatus*> figures = scene.FindComponents<FollowerOnStatus>();
  ASSERT_EQ(figures.size(), 12u);
  std::vector<glow::Vec3> restingAt;
  for (FollowerOnStatus* f : figures) restingAt.push_back(f->transform().position());

  // The limit of 1200 frames keeps a screen that never finishes from hanging the test; the check
  // after the loop then fails.
  for (int frame = 0; FinishedAt() < 0 && frame < 20 * 60; ++frame) {
    game.Step();
    for (size_t i = 0; i < figures.size(); ++i) {
      FollowerOnStatus* f = figures[i];
      if (!f->object()->activeInHierarchy()) continue;
      const glow::Vec3 at = f->transform().position();
      const glow::Vec3 vp = camera->WorldToViewportPoint(at);
      // Viewport coordinates run from 0 to 1 across the picture, so this holds only for points
      // strictly inside it.
      ASSERT_TRUE(vp.x > 0 && vp.x < 1 && vp.y > 0 && vp.y < 1)
          << "figure " << i << " off the screen at (" << at.x << ", " << at.y << ") in frame " << frame;
      if (!f->shooted) {
        ASSERT_NEAR(glow::Distance(at, restingAt[i]), 0, 1e-3f) << "figure " << i << " moved while waiting";
      }
    }
  }
  ASSERT_GT(FinishedAt(), 0);
  for (size_t i = 0; i < figures.size(); ++i) {
    EXPECT_FALSE(figures[i]->object()->activeInHierarchy()) << "figure " << i << " never reached the counter";
    // A switched-off figure keeps its last position, which shows that it vanished no more than
    // half a unit left of the counter and not earlier in its flight.
    EXPECT_GE(figures[i]->transform().position().x, counter.x - 0.5f) << "figure " << i;
  }
}

}  // namespace
