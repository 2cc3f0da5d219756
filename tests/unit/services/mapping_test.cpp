// Which achievements and leaderboards a result earns.
#include <gtest/gtest.h>

#include <set>

#include "game/services/service_settings.h"
#include "game/services/social_service_achievements_mapping.h"
#include "game/services/social_service_leader_boards_mapping.h"

namespace {

using Achievements = SocialServiceAchievementsMapping;
using LeaderBoards = SocialServiceLeaderBoardsMapping;
using Ids = std::vector<std::string>;

// Leaves the points at their default, as the achievements depend on the name and the two follower
// counts.
LevelData Level(std::string name, int alive, int inGoal) {
  LevelData level;
  level.name = std::move(name);
  level.followerAlive = alive;
  level.followerInGoal = inGoal;
  return level;
}

TEST(AchievementsMapping, LevelAchievementOnlyWhenEveryLivingFollowerReachedTheGoal) {
  struct Case {
    LevelData level;
    Ids expected;
  };
  // The two counts are compared with each other, not with a fixed number: 12 of 12 earns the
  // achievement and 12 of 11 in the goal does not. A level with 0 alive and 0 in the goal counts
  // as complete too, as the Level-2-8 row shows.
  const Case cases[] = {
      {Level("Level-1-1", 12, 12), {std::string(service_ids::achievement_w11_completed_100)}},
      {Level("Level-1-1", 12, 11), {}},
      {Level("Level-2-8", 0, 0), {std::string(service_ids::achievement_w2_boss_beaten_with_100)}},
      {Level("T-1", 5, 5), {std::string(service_ids::achievement_training_completed)}},
      {Level("Level-0-3", 7, 7), {}},  // the special world's levels have none
      {Level("Overworld-1", 3, 3), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Achievements::GetLevelAchivements(c.level), c.expected) << *c.level.name;
  }
  // The name can be unset, and then no achievement is found. This case stands outside the table
  // because the loop's message dereferences the name.
  LevelData unnamed;
  EXPECT_TRUE(Achievements::GetLevelAchivements(unnamed).empty());
}

TEST(AchievementsMapping, FollowerThresholdsAddUpInOrder) {
  const std::string a100(service_ids::achievement_100_rescued);
  const std::string a200(service_ids::achievement_200_rescued);
  const std::string a400(service_ids::achievement_400_rescued);
  // Each threshold is tried at its own value and at one below it. The result is cumulative and
  // runs from the lowest up: 399 earns the first two, 400 earns all three, and a negative total
  // earns none.
  const std::pair<int, Ids> cases[] = {
      {99, {}}, {100, {a100}}, {199, {a100}}, {200, {a100, a200}},
      {399, {a100, a200}}, {400, {a100, a200, a400}}, {-5, {}},
  };
  for (const auto& [total, expected] : cases) {
    EXPECT_EQ(Achievements::GetFollowerAchivements(total), expected) << total;
  }
}

TEST(AchievementsMapping, OnlyTheSpecialOverworldEarnsOne) {
  OverworldData special;
  special.name = "Overworld-S";
  EXPECT_EQ(Achievements::GetOverWorldAchivements(special),
            Ids{std::string(service_ids::achievement_special_world_unlocked)});
  OverworldData first;
  first.name = "Overworld-1";
  EXPECT_TRUE(Achievements::GetOverWorldAchivements(first).empty());
}

TEST(LeaderBoardsMapping, LevelsAndTotalHaveBoardsTrainingHasNone) {
  // The total score has a key of its own, "pts", in the same mapping that holds the level names.
  EXPECT_EQ(LeaderBoards::GetLeaderBoardId("pts"), std::string(service_ids::leaderboard_game_score));
  EXPECT_EQ(LeaderBoards::GetLeaderBoardId("Level-0-3"), std::string(service_ids::leaderboard_w03));
  EXPECT_EQ(LeaderBoards::GetLeaderBoardId("Level-4-8"), std::string(service_ids::leaderboard_w4x));
  EXPECT_EQ(LeaderBoards::GetLeaderBoardId("T-1"), std::nullopt);
  // The special world has boards, yet this number has none, so a caller must handle nullopt for
  // names that look like a level's.
  EXPECT_EQ(LeaderBoards::GetLeaderBoardId("Level-0-8"), std::nullopt);
  EXPECT_EQ(LeaderBoards::GetLeaderBoardId("level-1-1"), std::nullopt);  // names match exactly
}

// The games service tells achievements and boards apart by id alone: with the default
// settings every table entry names an id of its own, and the local profile lists them all.
TEST(ServiceIds, EveryMappedIdIsDistinctAndListed) {
  std::set<std::string_view> listed;
  for (const auto& entry : service_ids::achievements) listed.insert(entry.id);
  for (const auto& entry : service_ids::leaderboards) listed.insert(entry.id);
  // A set drops repeated ids, so the sizes agree only if no id occurs twice, either within one
  // table or across both.
  EXPECT_EQ(listed.size(), std::size(service_ids::achievements) + std::size(service_ids::leaderboards));

  std::set<std::string> mapped;
  // at() throws when an entry lacks its condition, which fails the test instead of quietly
  // inserting an empty id.
  for (const auto& [level, conditions] : Achievements::levelMapping) mapped.insert(conditions.at("100%"));
  for (const auto& [world, conditions] : Achievements::overWorldMapping) mapped.insert(conditions.at("reached"));
  for (const auto& [threshold, id] : Achievements::followerMapping) mapped.insert(id);
  for (const auto& [key, id] : LeaderBoards::mapping) mapped.insert(id);
  // Equal sizes, together with every mapped id being listed, make the two sets the same. An id
  // added to a table without a mapping therefore fails here, and so does a mapping to an id that
  // no table lists.
  EXPECT_EQ(mapped.size(), listed.size());
  for (const std::string& id : mapped) EXPECT_TRUE(listed.count(id)) << id;
}

}  // namespace
