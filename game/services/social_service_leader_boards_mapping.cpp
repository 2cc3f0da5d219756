/*
 * Translates the game's own keys, a level name such as "Level-2-3" or the total's "pts", into the
 * leaderboard ids of the games service, through one constant table that is built at program start
 * and searched by exact key.
 */
#include "game/services/social_service_leader_boards_mapping.h"

#include "game/services/service_settings.h"

namespace {
namespace ids = service_ids;
}  // namespace

// Worlds 1 to 5 have eight rows each and world 0 has seven. The eighth level's constant ends in x
// instead of 8, so "Level-3-8" takes leaderboard_w3x. Keys must be unique: a map keeps a single
// entry for a repeated key, and the compiler does not complain. The table is filled during static
// initialization, so the initializer of a static object in another source file must not count on
// it being ready.
const std::map<std::string, std::string> SocialServiceLeaderBoardsMapping::mapping = {
    {"pts", std::string(ids::leaderboard_game_score)},
    {"Level-1-1", std::string(ids::leaderboard_w11)},
    {"Level-1-2", std::string(ids::leaderboard_w12)},
    {"Level-1-3", std::string(ids::leaderboard_w13)},
    {"Level-1-4", std::string(ids::leaderboard_w14)},
    {"Level-1-5", std::string(ids::leaderboard_w15)},
    {"Level-1-6", std::string(ids::leaderboard_w16)},
    {"Level-1-7", std::string(ids::leaderboard_w17)},
    {"Level-1-8", std::string(ids::leaderboard_w1x)},
    {"Level-2-1", std::string(ids::leaderboard_w21)},
    {"Level-2-2", std::string(ids::leaderboard_w22)},
    {"Level-2-3", std::string(ids::leaderboard_w23)},
    {"Level-2-4", std::string(ids::leaderboard_w24)},
    {"Level-2-5", std::string(ids::leaderboard_w25)},
    {"Level-2-6", std::string(ids::leaderboard_w26)},
    {"Level-2-7", std::string(ids::leaderboard_w27)},
    {"Level-2-8", std::string(ids::leaderboard_w2x)},
    {"Level-3-1", std::string(ids::leaderboard_w31)},
    {"Level-3-2", std::string(ids::leaderboard_w32)},
    {"Level-3-3", std::string(ids::leaderboard_w33)},
    {"Level-3-4", std::string(ids::leaderboard_w34)},
    {"Level-3-5", std::string(ids::leaderboard_w35)},
    {"Level-3-6", std::string(ids::leaderboard_w36)},
    {"Level-3-7", std::string(ids::leaderboard_w37)},
    {"Level-3-8", std::string(ids::leaderboard_w3x)},
    {"Level-4-1", std::string(ids::leaderboard_w41)},
    {"Level-4-2", std::string(ids::leaderboard_w42)},
    {"Level-4-3", std::string(ids::leaderboard_w43)},
    {"Level-4-4", std::string(ids::leaderboard_w44)},
    {"Level-4-5", std::string(ids::leaderboard_w45)},
    {"Level-4-6", std::string(ids::leaderboard_w46)},
    {"Level-4-7", std::string(ids::leaderboard_w47)},
    {"Level-4-8", std::string(ids::leaderboard_w4x)},
    {"Level-5-1", std::string(ids::leaderboard_w51)},
    {"Level-5-2", std::string(ids::leaderboard_w52)},
    {"Level-5-3", std::string(ids::leaderboard_w53)},
    {"Level-5-4", std::string(ids::leaderboard_w54)},
    {"Level-5-5", std::string(ids::leaderboard_w55)},
    {"Level-5-6", std::string(ids::leaderboard_w56)},
    {"Level-5-7", std::string(ids::leaderboard_w57)},
    {"Level-5-8", std::string(ids::leaderboard_w5x)},
    {"Level-0-1", std::string(ids::leaderboard_w01)},
    {"Level-0-2", std::string(ids::leaderboard_w02)},
    {"Level-0-3", std::string(ids::leaderboard_w03)},
    {"Level-0-4", std::string(ids::leaderboard_w04)},
    {"Level-0-5", std::string(ids::leaderboard_w05)},
    {"Level-0-6", std::string(ids::leaderboard_w06)},
    {"Level-0-7", std::string(ids::leaderboard_w07)},
};

// The match is exact, case and hyphens included: "Level-1-8" gives the id held in leaderboard_w1x,
// while "Level-0-8", "T-1" or an empty key gives nullopt, so callers must test the result before
// using it. The id is returned as a copy.
std::optional<std::string> SocialServiceLeaderBoardsMapping::GetLeaderBoardId(const std::string& key) {
  auto entry = mapping.find(key);
  if (entry == mapping.end()) return std::nullopt;
  return entry->second;
}
