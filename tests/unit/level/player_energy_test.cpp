// The creature's light as its energy: draining, charging at stations, resting on triggers
// and finishing on the goal.
#include <gtest/gtest.h>

#include "game/core/integer.h"
#include "game/level/level.h"
#include "game/level/level_end.h"
#include "game/level/loader.h"
#include "game/level/trigger.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Follows the creature's energy from full to empty and back, and its rest on stations, triggers
// and the goal. Contacts are handed directly to the player's trigger handlers, so the objects need
// no volumes and their positions do not matter. A contact alone only makes an object known; the
// tests run a frame afterwards, in which the player decides whether to charge, push or finish.
// Holding the creature breaks such a rest, and letting go allows a new one. Results are read from
// the player and from the event report.
class PlayerEnergyTest : public ::testing::Test {
 protected:
  PlayerEnergyTest() {
    player = world.MakePlayer();
    // Ten seconds from full to empty, so each second costs 0.1 energy and the expected values can
    // be worked out by hand.
    player->energyFalloffTime = 10;
    world.Step();
  }
  template <class T>
  T* MakeTagged(const char* name, const char* tag) {
    glow::SceneObject* o = world.Make(name);
    o->SetTag(tag);
    return o->AddComponent<T>();
  }
  // The creature's volumes touch the object, as physics reports it.
  void Enter(glow::Component* c) { player->OnTriggerEnter(TouchBy(c->object())); }
  void Leave(glow::Component* c) { player->OnTriggerExit(TouchBy(c->object())); }
  void Hold() {
    world.Press(player->transform().position());
    world.Step();
    // A failed ASSERT in a helper leaves only the helper, not the test that called it.
    ASSERT_TRUE(player->HasInput());
  }
  void LetGo() {
    world.Lift();
    world.Step();
  }
  float LightRadius() const { return player->GetLightRadius(); }

  LevelWorld world;
  Player* player;
};

TEST_F(PlayerEnergyTest, TheLightShrinksAsTheEnergyDrainsAndGoesOutAtZero) {
  // A slower drain than the fixture's: 15 seconds leave half the energy and a radius of 0.5 * 3.6
  // + 0.4 = 2.2.
  player->energyFalloffTime = 30;
  world.StartLevel();
  EXPECT_FLOAT_EQ(LightRadius(), 4);
  world.StepSeconds(15);
  EXPECT_NEAR(player->GetEnergy(), 0.5f, 0.01f);
  EXPECT_NEAR(LightRadius(), 0.5f * (4 - 0.4f) + 0.4f, 0.04f) << "from the light radius down to the body's";
  EXPECT_EQ(LevelWorld::Payloads(Player::EVENT_ENERGY_FLICKER), std::vector<std::string>{});
  // After 21 of 30 seconds the energy is 0.3, just under the third at which the flicker starts. At
  // 0.5 there was none.
  world.StepSeconds(6);
  EXPECT_EQ(LevelWorld::Payloads(Player::EVENT_ENERGY_FLICKER), std::vector<std::string>{"Boolean true"})
      << "the warning flickers below a third";
  // 31 seconds in all, one more than the light lasts. Running out also ends the flicker, which is
  // why its last payload is false.
  world.StepSeconds(10);
  EXPECT_EQ(player->GetEnergy(), 0);
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_NO_ENERGY), 1);
  EXPECT_EQ(LevelWorld::Payloads(Player::EVENT_ENERGY_FLICKER).back(), "Boolean false");
  EXPECT_EQ(player->GetShowingHint(), Player::HINT_ERROR);
  EXPECT_FALSE(player->playerLightCollider->enabled());
  EXPECT_FALSE(player->playerSpriteGlowRenderer->enabled());
  EXPECT_EQ(player->playerSpriteRenderer->color, player->noEnergyTintColor);
  world.StepSeconds(2);
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_NO_ENERGY), 1) << "told once";
}

TEST_F(PlayerEnergyTest, ChargingFillsFromWhereTheEnergyStandsAndTellsOnceWhenFull) {
  Loader* station = MakeTagged<Loader>("Station", "Loader");
  world.StartLevel();
  world.StepSeconds(6);  // down to 0.4
  const float start = player->GetEnergy();
  ASSERT_NEAR(start, 0.4f, 0.01f);
  Enter(station);
  world.Step();
  ASSERT_TRUE(player->IsCharging());
  EXPECT_EQ(LevelWorld::Payloads(Player::EVENT_CHARGING), std::vector<std::string>{"Boolean true"});
  EXPECT_EQ(player->GetTarget(), station->object());
  // A station fills a third of the energy per second, so the missing 0.6 takes 1.8 seconds. The
  // two checks lie shortly before and shortly after that moment.
  world.StepSeconds((1 - start) * 3 - 0.05f);
  EXPECT_LT(player->GetEnergy(), 1);
  world.StepSeconds(0.1f);
  EXPECT_EQ(player->GetEnergy(), 1);
  // The creature stays at the station; a further second there must not announce the full charge
  // again.
  world.StepSeconds(1);
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_ENERGY_FULL), 1);
}

TEST_F(PlayerEnergyTest, TakingHoldWhileChargingDrainsAtOnceFromThePresentEnergy) {
  Loader* station = MakeTagged<Loader>("Station", "Loader");
  world.StartLevel();
  world.StepSeconds(6);
  Enter(station);
  // 0.9 seconds at a third per second add 0.3 to the 0.4 left, which gives 0.7.
  world.StepSeconds(0.9f);
  const float charged = player->GetEnergy();
  ASSERT_NEAR(charged, 0.7f, 0.02f);
  Hold();
  EXPECT_FALSE(player->IsCharging());
  EXPECT_EQ(LevelWorld::Payloads(Player::EVENT_CHARGING).back(), "Boolean false");
  EXPECT_FALSE(player->HasTarget());
  EXPECT_TRUE(station->IsLoadable()) << "a station left before the end stays usable";
  world.StepSeconds(1);
  // The drain goes on from the charged value and not from where it stood before the station: one
  // second costs 0.1.
  EXPECT_NEAR(player->GetEnergy(), charged - 0.1f, 0.01f);
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_ENERGY_FULL), 0);
}

TEST_F(PlayerEnergyTest, AStationThatIsNotLoadableDoesNotCharge) {
  Loader* station = MakeTagged<Loader>("Station", "Loader");
  world.Step();
  // Done after a frame, so that the station has started before it is switched off.
  station->Deactivate();
  world.StartLevel();
  Enter(station);
  world.Step(5);
  EXPECT_FALSE(player->IsCharging());
  EXPECT_FALSE(player->HasTarget());
}

TEST_F(PlayerEnergyTest, ACreatureWithoutEnergyGetsItsLightBackAtOnceAtAStation) {
  Loader* station = MakeTagged<Loader>("Station", "Loader");
  // Empty after half a second, well before the contact with the station.
  player->energyFalloffTime = 0.5f;
  world.StartLevel();
  world.StepSeconds(1);
  ASSERT_EQ(player->GetEnergy(), 0);
  ASSERT_FALSE(player->playerLightCollider->enabled());
  Enter(station);
  world.Step();
  EXPECT_TRUE(player->IsCharging());
  EXPECT_TRUE(player->playerLightCollider->enabled());
  EXPECT_TRUE(player->playerSpriteGlowRenderer->enabled());
  EXPECT_EQ(player->playerSpriteRenderer->color, (glow::Color{1, 1, 1, 1}));
  // One frame of 1/60 second out of the three seconds for a full charge, about 0.0056.
  EXPECT_NEAR(player->GetEnergy(), 1.0f / 60 / 3, 1e-4f) << "filling from nothing";
}

TEST_F(PlayerEnergyTest, RestingOnAPushedTriggerFreezesTheEnergyAtTheSmallestLight) {
  Trigger* trigger = MakeTagged<Trigger>("Switch", "Trigger");
  world.StartLevel();
  world.StepSeconds(2);
  Enter(trigger);
  world.Step();
  ASSERT_TRUE(player->IsTriggering());
  EXPECT_TRUE(trigger->isActive);
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_TRIGGERING), 1);
  EXPECT_FALSE(player->playerCollider->enabled());
  EXPECT_FALSE(player->playerLightCollider->enabled());
  // The glow shrinks to 0.4, the same size the light has at zero energy, although there is energy
  // left.
  EXPECT_FLOAT_EQ(player->playerSpriteGlow->transform().localScale().x, 0.4f);
  const float energy = player->GetEnergy();
  // Switching the volumes off ends their contacts; the creature still knows its trigger.
  Leave(trigger);
  world.StepSeconds(3);
  // Compared exactly: the energy must not drain at all while the creature rests, not merely drain
  // slowly.
  EXPECT_EQ(player->GetEnergy(), energy);
  Hold();
  EXPECT_FALSE(player->IsTriggering());
  EXPECT_TRUE(player->playerCollider->enabled());
  EXPECT_FALSE(player->HasTarget());
  world.StepSeconds(1);
  EXPECT_LT(player->GetEnergy(), energy);
  // Its contact ended while resting: letting go again far from it pushes nothing.
  LetGo();
  world.Step(3);
  EXPECT_FALSE(player->IsTriggering());
  EXPECT_TRUE(trigger->isActive) << "not pushed a second time";
}

TEST_F(PlayerEnergyTest, ACarrierZoneKeepsTheCreatureOnItsTrigger) {
  Trigger* trigger = MakeTagged<Trigger>("Switch", "Trigger");
  glow::SceneObject* zone = world.Make("Zone");
  zone->SetTag("CarrierZone");
  world.StartLevel();
  Enter(trigger);
  world.Step();
  // The zone reports itself to the trigger, not to the player; while it stays there, the trigger
  // does not let the creature go.
  trigger->OnTriggerStay(TouchBy(zone));
  Hold();
  EXPECT_TRUE(player->IsTriggering()) << "not releaseable";
  trigger->OnTriggerExit(TouchBy(zone));
  // The creature is still held from before, so the frame after the zone has left is enough to
  // release it.
  world.Step();
  EXPECT_FALSE(player->IsTriggering());
}

TEST_F(PlayerEnergyTest, TheGoalFinishesTheLevelOnlyOnceItIsOpen) {
  LevelEnd* goal = MakeTagged<LevelEnd>("Goal", "LevelEnd");
  world.Step();
  // A goal is open until its first count arrives, so a count of zero is sent to close it.
  EventHandler::DispatchEvent(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, std::make_shared<Integer>(0));
  world.StartLevel();
  Enter(goal);
  world.Step(5);
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_LEVEL_FINISH), 0) << "not enough followers";
  EventHandler::DispatchEvent(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, std::make_shared<Integer>(1));
  // There is no second contact: the creature is already on the goal and finishes as soon as the
  // goal opens.
  world.Step();
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_LEVEL_FINISH), 1);
  EXPECT_TRUE(player->IsLevelEnded());
  EXPECT_EQ(player->GetTarget(), goal->object());
  // The finish switches the body volume off, as resting on a trigger does.
  EXPECT_FALSE(player->playerCollider->enabled());
  const float energy = player->GetEnergy();
  world.StepSeconds(2);
  EXPECT_EQ(player->GetEnergy(), energy) << "energy stands still after the finish";
  EXPECT_EQ(LevelWorld::Count(Player::EVENT_LEVEL_FINISH), 1);
}

TEST_F(PlayerEnergyTest, OfTwoOverlappingStationsTheFirstEnteredStaysUntilLeft) {
  Loader* first = MakeTagged<Loader>("First", "Loader");
  Loader* second = MakeTagged<Loader>("Second", "Loader");
  world.Step();
  Enter(first);
  Enter(second);
  // Leaving the second station must take only that one off the list and not disturb the first.
  Leave(second);
  world.StartLevel();
  world.Step();
  EXPECT_EQ(player->GetTarget(), first->object());
  // Only the station that became the target is told that it is charging; this flag decides which
  // one answers a full charge.
  EXPECT_TRUE(first->isCharging);
  EXPECT_FALSE(second->isCharging);
}

}  // namespace
}  // namespace level_test
