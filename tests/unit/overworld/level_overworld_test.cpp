// The overworld's progress: its record, the totals over its entrances and the other worlds,
// the save after a result, and the ways off the map.
#include <SDL2/SDL_keycode.h>

#include <climits>
#include <filesystem>

#include "engine/runtime/engine.h"
#include "game/core/boolean.h"
#include "game/overworld/level_overworld.h"
#include "overworld_fixture.h"

namespace {

class LevelOverworldTest : public OverworldFixture {
 protected:
  LevelOverworld* overworld = nullptr;

  // Kept apart from the fixture's setup so that a test can first put records or addons into the
  // store. The step lets the component start, so whatever it reads at its start must be stored
  // before this call.
  void Build() {
    overworld = world.Make("Overworld")->AddComponent<LevelOverworld>();
    world.Step();
  }
  // Stands in for an entrance reporting its level's record. NotFound below does the same for a
  // level that has never been played.
  void Found(const std::shared_ptr<LevelData>& r) {
    EventHandler::DispatchEvent("OverworldLevelChooserEventLevelDataFound", r);
  }
  void NotFound() {
    EventHandler::DispatchEvent("OverworldLevelChooserEventLevelDataNotFound", std::make_shared<Boolean>(true));
  }
};

TEST_F(LevelOverworldTest, AWorldReachedForTheFirstTimeIsSavedAtOnceAndAnnounced) {
  Build();
  EXPECT_TRUE(overworld->firstTimeReached);
  EXPECT_TRUE(store->HasPlayData());
  ASSERT_TRUE(store->HasOverworldData(std::string("Overworld-1")));
  EXPECT_EQ(store->GetCurrentOverworld(), std::string("Overworld-1"));
  // The world is saved during Build, but the achievements request comes later: none has been sent
  // after the first step, and one has been sent 0.4 seconds on.
  EXPECT_EQ(Count("SocialServiceHandleOverworldAchievements"), 0);
  world.StepSeconds(0.4f);
  EXPECT_EQ(Count("SocialServiceHandleOverworldAchievements"), 1);
}

TEST_F(LevelOverworldTest, TheStoredAverageCountsUnplayedLevelsAsZero) {
  Build();
  const float percents[] = {100, 50, 80};
  for (int i = 0; i < 3; ++i) {
    auto r = Record("Level-1-" + std::to_string(i + 1), 5, 10, 0, 0);
    // The run itself was recorded with 0 percent, so the average can only come from the best
    // values.
    r->bestPercentFinished = percents[i];
    Found(r);
  }
  for (int i = 0; i < 5; ++i) NotFound();
  // Signals that the entrances have reported, and this is what makes the overworld store its
  // totals.
  EventHandler::DispatchEvent("OverworldLevelChooserEventLevelDataUpdated");
  auto saved = store->GetOverworldData(std::string("Overworld-1"));
  EXPECT_EQ(saved->levelCount, 8);
  EXPECT_EQ(saved->levelBeaten, 3);
  // (100 + 50 + 80) / 8 is 28.75. Dividing by the three played levels would give about 76.67.
  EXPECT_FLOAT_EQ(saved->levelPercent, 28.75f);
  // Build has already saved the new world once without raising this event, so the single count
  // belongs to the update.
  EXPECT_EQ(Count(LevelOverworld::EVENT_SAVED), 1);
}

TEST_F(LevelOverworldTest, PointsCountTowardNewBestsOnlyWhileSignedIn) {
  for (bool signedIn : {false, true}) {
    // Sets up again for each pass, so that neither counts the other's record. The sign-in has to
    // be announced before the record is found, as the points are chosen at that moment.
    SetUp();
    Build();
    if (signedIn) EventHandler::DispatchEvent("SocialServiceLoggedIn");
    auto r = Record("Level-1-1", 7, 10, 70, 600);
    r->bestPoints = 400;
    Found(r);
    // The run's 600 beats the stored best of 400, but without a sign-in the best is what counts.
    EXPECT_FLOAT_EQ(overworld->levelPoints, signedIn ? 600 : 400);
  }
}

TEST_F(LevelOverworldTest, ARunWorseThanTheBestAddsTheBest) {
  Build();
  auto r = Record("Level-1-1", 3, 10, 30, 0);
  r->bestFollowerInGoal = 8;
  r->bestPercentFinished = 80;
  Found(r);
  // The best of 8 replaces the run's 3 and is not added to it, which would give 11. The percentage
  // likewise takes 80 over 30.
  EXPECT_EQ(overworld->followerInGoal, 8);
  EXPECT_FLOAT_EQ(overworld->levelPercent, 80);
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_FOLLOWER_IN_GOAL_CHANGED), "8");
}

TEST_F(LevelOverworldTest, TotalsAddTheOtherWorldsButNeverThisWorldsOwnRecord) {
  World("Overworld-1", 50, 5000);
  World("Overworld-2", 12, 1200.5f);
  World("Overworld-3", 3, 300);
  Build();
  world.Step();
  EXPECT_EQ(Count(LevelOverworld::EVENT_OVERWORLD_FOUND), 2);
  // 12 + 3 is 15 and 1200.5 + 300 is 1500.5. This world's stored 50 and 5000 would show at once if
  // they were added, because its own share comes from its entrances.
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_FOLLOWER_IN_GOAL_CHANGED), "15");
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_POINTS_CHANGED), "1500.5");
}

// Counts a save holds are its word only: sums stop at the largest int, negatives count 0.
TEST_F(LevelOverworldTest, CountsFromASaveNeverWrapOrGoBelowZero) {
  World("Overworld-2", INT_MAX, 0);
  // If the -50 were added as it stands, the total would come out 50 below INT_MAX. Counted as 0,
  // it leaves the total at the limit.
  World("Overworld-3", -50, 0);
  Build();
  world.Step();
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_FOLLOWER_IN_GOAL_CHANGED), std::to_string(INT_MAX));
  auto r = Record("Level-1-1", INT_MAX, INT_MAX, 100, 0);
  Found(r);
  // A second full record is what would overflow: INT_MAX + INT_MAX does not fit an int, so the sum
  // has to stop at the limit.
  Found(Record("Level-1-2", INT_MAX, INT_MAX, 100, 0));
  EXPECT_EQ(overworld->followerInGoal, INT_MAX);
  EXPECT_EQ(overworld->followerAlive, INT_MAX);
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_FOLLOWER_IN_GOAL_CHANGED), std::to_string(INT_MAX));
}

// The "Saved" panel is never shown for a save that did not happen: the GUI hears of the
// failure instead, and the next result tries again.
TEST_F(LevelOverworldTest, AFailedSaveIsAnnouncedAsSuchAndTriedAgain) {
  Build();
  // A directory in the place of the store's temporary file makes the write fail. It is created
  // after Build, because the first save of a new world must still succeed.
  std::filesystem::create_directory(store->path() + ".tmp");
  Found(Record("Level-1-1", 5, 10, 50, 100));
  EventHandler::DispatchEvent("OverworldLevelChooserEventLevelDataUpdated");
  EXPECT_EQ(Count(LevelOverworld::EVENT_SAVED), 0);
  EXPECT_EQ(Count(LevelOverworld::EVENT_SAVE_FAILED), 1);
  EXPECT_EQ(store->TakeNotice(), GameData::Notice::NotSaved);
  std::filesystem::remove(store->path() + ".tmp");
  // No record is reported again: the total from the failed attempt must still be held and be
  // written now that the way is free.
  EventHandler::DispatchEvent("OverworldLevelChooserEventLevelDataUpdated");
  EXPECT_EQ(Count(LevelOverworld::EVENT_SAVED), 1);
  // Reads through a second GameData on the same folder, so the 5 must come from disk and not from
  // the memory of the store under test.
  EXPECT_EQ(GameData(store->folder()).GetOverworldData(std::string("Overworld-1"))->followerInGoal, 5);
}

TEST_F(LevelOverworldTest, StoredAddonsAreAnnouncedWithTheirValues) {
  store->AddAddon("time", 1);
  Build();
  world.Step();
  // The addon's name and value are joined into one string, "time" and 1 giving time1. The inner
  // quotes are part of the recorded payload.
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_ADDON_FOUND), "\"time1\"");
}

TEST_F(LevelOverworldTest, LeavingAnEntranceClearsTheLevelPoints) {
  Build();
  auto r = Record("Level-1-1", 7, 10, 70, 650);
  EventHandler::DispatchEvent("OverworldLevelChooserEventVisit", r);
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_LEVEL_POINTS_CHANGED), "650");
  EventHandler::DispatchEvent("OverworldLevelChooserEventLeave", r);
  // The points must go back to 0 on leaving, or the map would go on showing 650 for an entrance
  // the player has left.
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_LEVEL_POINTS_CHANGED), "0");
  EXPECT_EQ(LastPayload(LevelOverworld::EVENT_LEVEL_HAS_VISITED_LEVEL_DATA), "Boolean false");
}

TEST_F(LevelOverworldTest, WorldSwitchesAreRefusedForThisWorldAndWhileLocked) {
  Build();
  EventHandler::DispatchEvent("GuiWorldChooserEventGoToWorld", std::string("Overworld-1"));
  // An open popup locks the map, so the next request is refused although it names another world.
  // Hiding it lifts the lock.
  EventHandler::DispatchEvent("GuiEventShowPopup", std::make_shared<Boolean>(true));
  EventHandler::DispatchEvent("GuiWorldChooserEventGoToWorld", std::string("Overworld-2"));
  EXPECT_EQ(Count(LevelOverworld::EVENT_OVERWORLD_SWITCH), 0);
  EventHandler::DispatchEvent("GuiEventHidePopup", std::make_shared<Boolean>(true));
  EventHandler::DispatchEvent("OverworldWorldChooserEventGoToWorld", std::string("Overworld-2"));
  EXPECT_EQ(Count(LevelOverworld::EVENT_OVERWORLD_SWITCH), 1);
  // The switch is only announced at first. The scene is asked for once the screen has faded to
  // black, and the following step carries it out.
  EventHandler::DispatchEvent("GuiEventFadeToBlack", std::make_shared<Boolean>(true));
  world.Step();
  EXPECT_EQ(glow::test::SceneAskedFor(), "Overworld-2");
}

TEST_F(LevelOverworldTest, TheTitleRequestWinsOverAPendingWorldSwitch) {
  Build();
  EventHandler::DispatchEvent("GuiWorldChooserEventGoToWorld", std::string("Overworld-2"));
  EventHandler::DispatchEvent("GuiEventQuitButtonPressed", std::make_shared<Boolean>(true));
  EventHandler::DispatchEvent("GuiEventQuitButtonPressed", std::make_shared<Boolean>(true));
  // Each press is announced, but the fade leads to a single scene load, and the title replaces the
  // world chosen before it.
  EXPECT_EQ(Count(LevelOverworld::EVENT_LOAD_TITLE), 2);
  EventHandler::DispatchEvent("GuiEventFadeToBlack", std::make_shared<Boolean>(true));
  world.Step();
  ASSERT_EQ(glow::Report().sceneLoads.size(), 1u);
  EXPECT_EQ(glow::test::SceneAskedFor(), "Start");
}

TEST_F(LevelOverworldTest, AFailedSignInBecomesTheConnectionPopup) {
  Build();
  EventHandler::DispatchEvent("SocialServiceLoginFail");
  EXPECT_EQ(Count(LevelOverworld::EVENT_OVERWORLD_SOCIAL_CONNECT_FAIL), 1);
}

}  // namespace
