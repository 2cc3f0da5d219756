// The layer matrix the game ships with: what its followers, creature and doors rely on.
#include "test_paths.h"
#include <gtest/gtest.h>

#include "engine/base/project.h"

namespace glow {
namespace {

TEST(ProjectLayers, FollowersTheCreatureAndOpenDoorsMeetAsTheGameNeeds) {
  ProjectSettings p;
  ASSERT_EQ(p.Load(std::string(GLOW_SOURCE_DIR) + "/assets/project.json"), std::nullopt);
  auto collide = [&](const char* a, const char* b) {
    EXPECT_GE(p.LayerIndex(a), 0) << a;
    EXPECT_GE(p.LayerIndex(b), 0) << b;
    return p.LayersCollide(p.LayerIndex(a), p.LayerIndex(b));
  };
  // A free follower is caught by the creature's light or body.
  EXPECT_TRUE(collide("Follower", "PlayerLight"));
  EXPECT_TRUE(collide("Follower", "Player"));
  // One whose collision logic a speeder switched off is not, but it still meets walls and
  // hazard zones: were it to leave its speeder's zone, it would drop the speeder at once.
  EXPECT_FALSE(collide("JustFollower", "PlayerLight"));
  EXPECT_FALSE(collide("JustFollower", "Player"));
  EXPECT_TRUE(collide("JustFollower", "Default"));
  EXPECT_TRUE(collide("JustFollower", "Hazard"));
  // An opened obstacle lets the creature and its followers through.
  for (const char* creature : {"Player", "PlayerLight", "Follower", "JustFollower"})
    EXPECT_FALSE(collide("Passable", creature)) << creature;
}

}  // namespace
}  // namespace glow
