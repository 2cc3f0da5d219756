// Spiders: facing the creature, weaving their net anew when it comes close with followers
// while the net is open, and a group opening all its nets at once without camera flights.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/circle_volume.h"
#include "game/camera/camera_focus_point.h"
#include "game/core/event_handler.h"
#include "game/hazards/spider.h"
#include "game/hazards/spider_warbe.h"
#include "game/level/level.h"
#include "unit/hazards/net_world.h"

namespace follower_test {
namespace {

// Plays approaches of the creature to one spider that has a body, a net, the net's switch and a
// marker to weave away from. The spider watches the creature until it comes near with followers
// while the net is open; then it turns away, weaves, and has its net closed again. The tests set
// each condition by itself: the follower count by an event, the distance by moving the player, the
// net by its switch or directly. The end of the weaving is called by hand. The last test leaves
// the spider out and opens two nets through their group.
class SpiderTest : public ::testing::Test {
 protected:
  SpiderTest() {
    player = world.MakeLitPlayer({-20, 0, 0});
    net = MakeNet(world, sounds, "Net", {0, -6});
    glow::SceneObject* o = world.Make("Spider");
    auto* reach = o->AddComponent<glow::CircleVolume>();
    reach->isTrigger = true;
    // The player starts 20 units away, well outside this radius; the approaches put it at 1 or 2
    // units, inside.
    reach->radius = 3;
    spider = o->AddComponent<Spider>();
    spider->spinne = world.Make("Body", o);
    spider->netz = net;
    spider->netzTrigger = world.Make("NetSwitch")->AddComponent<Trigger>();
    spider->netzTrigger->isActive = true;  // a net's switch starts on: its push opens the net
    spider->netzTrigger->receiver = net->object();
    spider->animator = o->AddComponent<glow::Animator>();
    std::string error;
    spider->animator->SetController(glow::LoadAnimController("spider", error));
    EXPECT_EQ(error, "");
    glow::SceneObject* marker = world.Make("WeaveFrom");
    marker->transform().SetPosition({0, 10, 0});  // it weaves facing down, away from this
    spider->createDirection = marker;
    world.Step(2);
  }
  float Facing() const { return spider->spinne->transform().angle(); }
  // The spider learns the number from this event alone, so no followers have to exist in the
  // world.
  void Followers(int n) { EventHandler::DispatchEvent(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, std::make_shared<Integer>(n)); }
  void CreatureTo(glow::Vec3 at) {
    player->transform().SetPosition(at);
    world.Step(2);
  }
  int State() const { return spider->animator->GetInteger("state"); }

  FollowerWorld world;
  NetSounds sounds;
  Player* player;
  Netz* net;
  Spider* spider;
};

TEST_F(SpiderTest, KeepsFacingTheCreature) {
  world.StepSeconds(2);
  // A heading to the left may come out as 180 or -180, so only its size is compared.
  EXPECT_NEAR(std::abs(Facing()), 180, 3) << "the creature is to its left";
  CreatureTo({0, 20, 0});
  world.StepSeconds(2);
  EXPECT_NEAR(Facing(), 90, 3);
}

TEST_F(SpiderTest, NoFollowersOrAClosedNetAndItGoesOnWatching) {
  ASSERT_TRUE(net->IsEnabled());
  Followers(2);
  CreatureTo({1, 0, 0});
  EXPECT_FALSE(spider->IsReCreating()) << "its net is closed";
  // The creature has to leave first, so that the next move is a new approach and not a longer
  // stay. The net is opened and the count set to zero while it is away, which leaves the missing
  // followers as the only reason not to weave.
  CreatureTo({-20, 0, 0});
  net->MakeInactive();
  world.StepSeconds(0.5f);
  Followers(0);
  CreatureTo({1, 0, 0});
  EXPECT_FALSE(spider->IsReCreating()) << "no followers with the creature";
  EXPECT_TRUE(spider->IsFollowingPlayer());
}

TEST_F(SpiderTest, TurnsAwayWeavesOnceAndClosesItsNetAgain) {
  spider->netzTrigger->ToggleActive();  // the player opened the net
  world.StepSeconds(0.5f);
  ASSERT_FALSE(net->IsEnabled());
  Followers(3);
  CreatureTo({2, 0, 0});
  EXPECT_TRUE(spider->IsReCreating());
  EXPECT_FALSE(spider->IsFollowingPlayer());
  EXPECT_NE(State(), Spider::STATE_CREATE) << "not before it has turned away";
  world.StepSeconds(3);
  // The marker is at (0, 10) and the spider at the origin, so away from it is straight down, which
  // is -90 degrees.
  EXPECT_NEAR(Facing(), -90, 5) << "facing away from the marker";
  EXPECT_EQ(State(), Spider::STATE_CREATE);
  // The flag has dropped although the creature is still within reach and the weaving state is
  // still set, so staying close does not start a second round.
  EXPECT_FALSE(spider->IsReCreating()) << "once per approach";

  spider->OnCreateAnimationDone();  // the weaving's last frame
  EXPECT_EQ(State(), Spider::STATE_IDLE);
  EXPECT_TRUE(spider->IsFollowingPlayer());
  // The idle state and the watching are back at once, but the switch and the net get half a second
  // to follow.
  world.StepSeconds(0.5f);
  EXPECT_TRUE(spider->netzTrigger->IsTriggerable()) << "its switch is armed again";
  EXPECT_TRUE(net->IsEnabled()) << "the net is closed again";
}

TEST(SpiderWarbe, OpensItsNetsAtOnceAndLeavesTheirFlightsAsTheyWere) {
  FollowerWorld world;
  NetSounds sounds;
  Netz* a = MakeNet(world, sounds, "A", {0, 0});
  Netz* b = MakeNet(world, sounds, "B", {6, 0});
  // Both nets are set to use a camera flight, so the zero focus events at the end show that the
  // group held the flights back, and the flags show that it restored them.
  a->useFocusPoint = b->useFocusPoint = true;
  auto* group = world.Make("Group")->AddComponent<SpiderWarbe>();
  group->netze = {a, b};
  auto* trigger = world.Make("GroupSwitch")->AddComponent<Trigger>();
  trigger->isActive = true;  // a net's switch starts on: its push says "MakeInactive"
  trigger->receiver = a->object();
  trigger->subreceiver = {b->object()};
  group->netzTrigger = trigger;
  world.Step(2);
  ASSERT_TRUE(a->IsEnabled() && b->IsEnabled());
  group->StartRoutine("DisableWithoutFocusPoint");
  world.StepSeconds(0.2f);
  EXPECT_FALSE(a->IsEnabled());
  EXPECT_FALSE(b->IsEnabled()) << "open at once, no camera flight";
  EXPECT_TRUE(a->useFocusPoint && b->useFocusPoint);
  EXPECT_FALSE(trigger->IsTriggerable()) << "the switch shows as used";
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 0);
}

}  // namespace
}  // namespace follower_test
