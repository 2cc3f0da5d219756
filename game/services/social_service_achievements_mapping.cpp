/*
 * Decides which achievement ids a result earns, from three constant tables and three lookups that
 * keep no state. The level and overworld lookups go by the name in the data, then by a condition
 * key inside the entry; the follower lookup goes by thresholds. What was already reported is not
 * known here, so equal input gives the same ids on each call and repeats are filtered later, in
 * SocialServiceHandler::ReportProgress.
 */
#include "game/services/social_service_achievements_mapping.h"

#include "game/services/service_settings.h"

namespace {
namespace ids = service_ids;
}  // namespace

// Keys must equal LevelData's name exactly. In each world levels 1 to 7 give a completion
// achievement and level 8 the boss one, so "Level-2-8" leads to the world 2 boss id. Each entry
// needs a "100%" condition, because GetLevelAchivements fetches it with at(), which throws when
// the key is missing.
const std::map<std::string, SocialServiceAchievementsMapping::Conditions>
    SocialServiceAchievementsMapping::levelMapping = {
    {"T-1", {{"100%", std::string(ids::achievement_training_completed)}}},
    {"Level-1-1", {{"100%", std::string(ids::achievement_w11_completed_100)}}},
    {"Level-1-2", {{"100%", std::string(ids::achievement_w12_completed_100)}}},
    {"Level-1-3", {{"100%", std::string(ids::achievement_w13_completed_100)}}},
    {"Level-1-4", {{"100%", std::string(ids::achievement_w14_completed_100)}}},
    {"Level-1-5", {{"100%", std::string(ids::achievement_w15_completed_100)}}},
    {"Level-1-6", {{"100%", std::string(ids::achievement_w16_completed_100)}}},
    {"Level-1-7", {{"100%", std::string(ids::achievement_w17_completed_100)}}},
    {"Level-1-8", {{"100%", std::string(ids::achievement_w1_boss_beaten_with_100)}}},
    {"Level-2-1", {{"100%", std::string(ids::achievement_w21_completed_100)}}},
    {"Level-2-2", {{"100%", std::string(ids::achievement_w22_completed_100)}}},
    {"Level-2-3", {{"100%", std::string(ids::achievement_w23_completed_100)}}},
    {"Level-2-4", {{"100%", std::string(ids::achievement_w24_completed_100)}}},
    {"Level-2-5", {{"100%", std::string(ids::achievement_w25_completed_100)}}},
    {"Level-2-6", {{"100%", std::string(ids::achievement_w26_completed_100)}}},
    {"Level-2-7", {{"100%", std::string(ids::achievement_w27_completed_100)}}},
    {"Level-2-8", {{"100%", std::string(ids::achievement_w2_boss_beaten_with_100)}}},
    {"Level-3-1", {{"100%", std::string(ids::achievement_w31_completed_100)}}},
    {"Level-3-2", {{"100%", std::string(ids::achievement_w32_completed_100)}}},
    {"Level-3-3", {{"100%", std::string(ids::achievement_w33_completed_100)}}},
    {"Level-3-4", {{"100%", std::string(ids::achievement_w34_completed_100)}}},
    {"Level-3-5", {{"100%", std::string(ids::achievement_w35_completed_100)}}},
    {"Level-3-6", {{"100%", std::string(ids::achievement_w36_completed_100)}}},
    {"Level-3-7", {{"100%", std::string(ids::achievement_w37_completed_100)}}},
    {"Level-3-8", {{"100%", std::string(ids::achievement_w3_boss_beaten_with_100)}}},
    {"Level-4-1", {{"100%", std::string(ids::achievement_w41_completed_100)}}},
    {"Level-4-2", {{"100%", std::string(ids::achievement_w42_completed_100)}}},
    {"Level-4-3", {{"100%", std::string(ids::achievement_w43_completed_100)}}},
    {"Level-4-4", {{"100%", std::string(ids::achievement_w44_completed_100)}}},
    {"Level-4-5", {{"100%", std::string(ids::achievement_w45_completed_100)}}},
    {"Level-4-6", {{"100%", std::string(ids::achievement_w46_completed_100)}}},
    {"Level-4-7", {{"100%", std::string(ids::achievement_w47_completed_100)}}},
    {"Level-4-8", {{"100%", std::string(ids::achievement_w4_boss_beaten_with_100)}}},
    {"Level-5-1", {{"100%", std::string(ids::achievement_w51_completed_100)}}},
    {"Level-5-2", {{"100%", std::string(ids::achievement_w52_completed_100)}}},
    {"Level-5-3", {{"100%", std::string(ids::achievement_w53_completed_100)}}},
    {"Level-5-4", {{"100%", std::string(ids::achievement_w54_completed_100)}}},
    {"Level-5-5", {{"100%", std::string(ids::achievement_w55_completed_100)}}},
    {"Level-5-6", {{"100%", std::string(ids::achievement_w56_completed_100)}}},
    {"Level-5-7", {{"100%", std::string(ids::achievement_w57_completed_100)}}},
    {"Level-5-8", {{"100%", std::string(ids::achievement_w5_boss_beaten_with_100)}}},
};

// Only this one overworld earns anything; a name not listed here gives an empty answer.
const std::map<std::string, SocialServiceAchievementsMapping::Conditions>
    SocialServiceAchievementsMapping::overWorldMapping = {
    {"Overworld-S", {{"reached", std::string(ids::achievement_special_world_unlocked)}}},
};

// The keys are the decimal text std::to_string gives for the thresholds in GetFollowerAchivements.
// A new threshold needs a row here and a number there; a number without its row makes at() throw.
const std::map<std::string, std::string> SocialServiceAchievementsMapping::followerMapping = {
    {"100", std::string(ids::achievement_100_rescued)},
    {"200", std::string(ids::achievement_200_rescued)},
    {"400", std::string(ids::achievement_400_rescued)},
};

std::vector<std::string> SocialServiceAchievementsMapping::GetLevelAchivements(const LevelData& levelData) {
  if (!levelData.name) return {};
  auto entry = levelMapping.find(*levelData.name);
  // With 12 followers alive, 12 in the goal earn the id and 11 give an empty list. A level outside
  // the table gives an empty list whatever its counts.
  if (entry == levelMapping.end() || levelData.followerInGoal != levelData.followerAlive) return {};
  return {entry->second.at("100%")};
}

std::vector<std::string> SocialServiceAchievementsMapping::GetOverWorldAchivements(
    const OverworldData& overworldData) {
  if (!overworldData.name) return {};
  auto entry = overWorldMapping.find(*overworldData.name);
  if (entry == overWorldMapping.end()) return {};
  return {entry->second.at("reached")};
}

std::vector<std::string> SocialServiceAchievementsMapping::GetFollowerAchivements(int total) {
  // This local name hides the namespace alias ids for the rest of the function.
  std::vector<std::string> ids;
  for (int threshold : {100, 200, 400}) {
    // Thresholds add up: a total of 250 gives the ids for 100 and 200, exactly 400 gives all
    // three, and 99 gives none.
    if (total >= threshold) ids.push_back(followerMapping.at(std::to_string(threshold)));
  }
  return ids;
}
