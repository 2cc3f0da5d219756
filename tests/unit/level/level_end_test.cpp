// The goal: when it is open, how the finish runs its wind and closes, and its signs.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/scene/scene_loader.h"
#include "engine/render/text_mesh.h"
#include "game/core/integer.h"
#include "game/level/level.h"
#include "game/level/level_end.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Checks the goal from outside: events that the level and the player would send go in through the
// event handler, and the results are read from the goal's active state, its sign texts, its wind
// particles and the run report. The fixture builds one goal that needs three followers, with both
// signs and the wind as children, and runs a frame so that the goal has started before a test
// begins. The last test uses no fixture; it loads a scene from text and reads the loader's errors.
class LevelEndTest : public ::testing::Test {
 protected:
  LevelEndTest() {
    glow::SceneObject* o = world.Make("Goal");
    o->SetTag("LevelEnd");
    goal = o->AddComponent<LevelEnd>();
    goal->followerNeededToActivate = 3;
    goal->schildTextA = world.Make("SignA", o)->AddComponent<glow::TextMesh>();
    goal->schildTextB = world.Make("SignB", o)->AddComponent<glow::TextMesh>();
    goal->windParticle = world.Make("Wind", o)->AddComponent<glow::ParticleSystem>();
    // With this off, a playing wind can only come from the finish, which is what the wind test
    // relies on.
    goal->windParticle->playOnAwake = false;
    world.Step();
  }
  void OnPlayer(int n) {
    EventHandler::DispatchEvent(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, std::make_shared<Integer>(n));
  }
  void Send(const std::string& e, bool v) { EventHandler::DispatchEvent(e, std::make_shared<Boolean>(v)); }

  LevelWorld world;
  LevelEnd* goal;
};

TEST_F(LevelEndTest, BothSignsShowTheNeededCount) {
  EXPECT_EQ(goal->schildTextA->text, "3");
  EXPECT_EQ(goal->schildTextB->text, "3");
}

TEST_F(LevelEndTest, OpensWithEnoughFollowersOnThePlayer) {
  EXPECT_TRUE(goal->IsActive()) << "open until the first count arrives";
  struct Step {
    int count;
    bool open;
  };
  // The counts go below, onto and past the needed three, and fall back once: three opens the goal,
  // two closes it again, four reopens it.
  for (Step s : {Step{1, false}, Step{2, false}, Step{3, true}, Step{2, false}, Step{4, true}}) {
    OnPlayer(s.count);
    EXPECT_EQ(goal->IsActive(), s.open) << s.count << " on the player";
  }
}

TEST_F(LevelEndTest, AFallingCountDuringTheFinishChangesNothing) {
  OnPlayer(3);
  Send(Player::EVENT_LEVEL_FINISH, true);
  // The finish closes the goal although the last count of three still meets the need. A later
  // count of five opens it again.
  EXPECT_FALSE(goal->IsActive()) << "no second finish";
  OnPlayer(1);
  OnPlayer(5);
  EXPECT_TRUE(goal->IsActive());
}

TEST_F(LevelEndTest, WithoutEnergyTheGoalStaysClosedUntilChargingStarts) {
  Send(Player::EVENT_NO_ENERGY, true);
  EXPECT_FALSE(goal->IsActive());
  // The payload matters, not just the event: false reports the end of charging and must not reopen
  // the goal.
  Send(Player::EVENT_CHARGING, false);
  EXPECT_FALSE(goal->IsActive());
  Send(Player::EVENT_CHARGING, true);
  EXPECT_TRUE(goal->IsActive());
}

TEST_F(LevelEndTest, TheWindBlowsThenTheGoalClosesAndAnnouncesTheEndOnce) {
  goal->waitToFinish = 4;
  Send(Player::EVENT_LEVEL_FINISH, true);
  // No frame has run since the finish was sent, so this is the moment the wait of four seconds
  // counts from.
  const double finishAt = glow::GetTime().time;
  EXPECT_TRUE(goal->windParticle->IsPlaying());
  world.StepSeconds(3.9f);
  EXPECT_TRUE(goal->windParticle->IsPlaying());
  // 3.9 and 0.2 seconds put the two checks on either side of the wait, at 3.9 and 4.1.
  world.StepSeconds(0.2f);
  EXPECT_FALSE(goal->windParticle->IsPlaying()) << "closing after the wait";
  // This reaches 7.1 seconds, past the announcement expected at 4 * 1.5 = 6.
  world.StepSeconds(3);
  ASSERT_EQ(LevelWorld::Count(LevelEnd::EVENT_FINISHED), 1);
  double announcedAt = 0;
  for (const auto& e : glow::Report().events)
    if (e.name == LevelEnd::EVENT_FINISHED) announcedAt = e.time;
  // Each wait is checked before the frame's step is added, and the steps add up in single
  // precision: a few frames late at most.
  EXPECT_NEAR(announcedAt - finishAt, 4 * 1.5, 4.0 / 60);
}

// A count or time no level can meet is refused with the field named, not wrapped or taken.
TEST(LevelEndFields, NonsenseCountsAndTimesAreRefusedByName) {
  // Five billion does not fit a 32-bit integer; wrapped, it would become 705032704 and look like a
  // valid count.
  const std::pair<const char*, const char*> cases[] = {
      {R"("followerNeededToActivate": 5000000000)", "field 'followerNeededToActivate': 5000000000 is out of range"},
      {R"("followerNeededToActivate": -3)", "field 'followerNeededToActivate': must be at least 0, got -3"},
      {R"("waitToFinish": -2)", "field 'waitToFinish': must be at least 0, got -2"},
  };
  for (const auto& [field, expected] : cases) {
    auto r = glow::LoadSceneFromText(std::string(R"({"objects": [{"name": "Goal", "components": [{"type": "LevelEnd", )") +
                                         field + "}]}, {\"name\": \"L\", \"components\": [{\"type\": \"Level\"}]}]}",
                                     "goal.json", "Goal");
    // Stops here when nothing was refused, since front() on an empty list is undefined.
    ASSERT_FALSE(r.errors.empty()) << field;
    EXPECT_NE(r.errors.front().find(std::string("goal.json: object 'Goal', component LevelEnd, ") + expected), std::string::npos)
        << r.errors.front();
  }
}

}  // namespace
}  // namespace level_test
