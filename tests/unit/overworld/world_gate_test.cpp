// World gates: refused or let through by the total of rescued followers, the entrance behind
// a gate opening with it, and a gate that stays open once that entrance has been played.
#include <memory>
#include <string>

#include "engine/anim/anim_system.h"
#include "engine/audio/sound_library.h"
#include "engine/physics/contact.h"
#include "game/overworld/level_overworld.h"
#include "game/overworld/overworld_level_splitter.h"
#include "overworld_fixture.h"

namespace {

// Plays a gate and the entrance behind it together, with the real gate animation, because the gate
// opens in two stages. Touching it with a sufficient total marks it as cleared and starts the
// clip; the end of the clip sends EVENT_CLEARED, and only that brings the entrance to life. Build
// must come before Total, since the gate learns the total from an event and has to exist to hear
// it.
class WorldGateTest : public OverworldFixture {
 protected:
  void SetUp() override {
    OverworldFixture::SetUp();
    world.engine.AddSystem(std::make_unique<glow::AnimationSystem>());  // the gate's own animation calls back
    creature = world.Make("Creature");
    creature->SetTag("Player");
  }
  // A gate needing `needed`, with the real gate animation, and the entrance behind it.
  void Build(int needed) {
    world.scene().BeginBuild();
    glow::SceneObject* o = world.Make("Gate");
    auto* animator = o->AddComponent<glow::Animator>();
    std::string error;
    animator->SetController(glow::LoadAnimController("gate", error));
    // ASSERT_EQ leaves the function on failure, which is why Build returns void.
    ASSERT_EQ(error, "");
    gate = o->AddComponent<OverworldLevelSplitter>();
    gate->followerNeeded = needed;
    gate->animator = animator;
    gate->text = world.Make("Count", o)->AddComponent<glow::TextMesh>();
    gate->audioSource = o->AddComponent<glow::AudioSource>();
    gate->audioClipMiss = glow::LoadSound("gate_miss", error);
    world.scene().EndBuild();
    behind = Entrance("Level-1-5");
    // Gate and entrance refer to each other, so the links are set once both exist, but before the
    // step in which they first run. Entrance opens a build of its own and is therefore called
    // after the gate's has ended.
    behind->prevLevelSplitter = gate;
    gate->nextOverworldLevelChooser = behind;
    world.Step();
  }
  void Total(int followers) { EventHandler::DispatchEvent(LevelOverworld::EVENT_FOLLOWER_IN_GOAL_CHANGED, followers); }
  glow::Contact Touch() const {
    glow::Contact c;
    c.otherObject = creature;
    c.otherIsTrigger = true;
    return c;
  }
  int GateAni() const { return gate->animator->GetInteger("ani"); }
  // Both halves are needed: the clip alone would also match after the sound has ended, and playing
  // alone would match another sound.
  bool MissSounds() const { return gate->audioSource->isPlaying() && gate->audioSource->clip == gate->audioClipMiss; }

  glow::SceneObject* creature = nullptr;
  OverworldLevelSplitter* gate = nullptr;
  OverworldLevelChooser* behind = nullptr;
};

TEST_F(WorldGateTest, OneFollowerShortTheGateRefusesAndAfterOneMoreRunItOpens) {
  Build(40);
  // The limit is inclusive: 39 of 40 is refused here, and exactly 40 passes in the second half.
  // The label shows the number needed, not the total reached.
  Total(39);
  EXPECT_EQ(gate->text->text, "40");
  EXPECT_EQ(Ani(behind), OverworldLevelChooser::INACTIVE);
  gate->OnTriggerEnter(Touch());
  world.Step(3);
  EXPECT_EQ(GateAni(), OverworldLevelSplitter::MISS_IN);
  EXPECT_TRUE(MissSounds()) << "the refusal plays the miss sound";
  gate->OnTriggerExit(Touch());
  EXPECT_EQ(GateAni(), OverworldLevelSplitter::MISS_OUT);
  EXPECT_EQ(Count(OverworldLevelSplitter::EVENT_CLEAR), 0);

  // A level raises the total to 40; the map is loaded anew.
  SetUp();
  Build(40);
  Total(40);
  // Reaching the total opens nothing by itself; the creature has to touch the gate.
  EXPECT_EQ(Ani(behind), OverworldLevelChooser::INACTIVE);
  gate->OnTriggerEnter(Touch());
  EXPECT_EQ(GateAni(), OverworldLevelSplitter::CLEAR_IN);
  EXPECT_EQ(LastPayload(OverworldLevelSplitter::EVENT_CLEAR), "OverworldLevelSplitter on Gate");
  // Already true while the clip is still running, whereas the entrance waits for EVENT_CLEARED.
  EXPECT_TRUE(gate->IsCleared());
  EXPECT_EQ(Count(OverworldLevelSplitter::EVENT_CLEARED), 0) << "not before the opening has played";
  world.StepSeconds(2);
  EXPECT_EQ(Count(OverworldLevelSplitter::EVENT_CLEARED), 1);
  EXPECT_EQ(Ani(behind), OverworldLevelChooser::ACTIVATE) << "the entrance behind comes alive";
  EXPECT_EQ(LastPayload(OverworldLevelChooser::EVENT_PREV_FIRST_TIME_BEATEN), "OverworldLevelChooser on Level-1-5");
  EXPECT_TRUE(behind->IsActive());

  // A second visit must not send EVENT_CLEAR again, or the opening would be played twice.
  gate->OnTriggerExit(Touch());
  gate->OnTriggerEnter(Touch());
  world.Step();
  EXPECT_EQ(Count(OverworldLevelSplitter::EVENT_CLEAR), 1) << "an open gate opens once";
}

TEST_F(WorldGateTest, OnceTheLevelBehindHasBeenPlayedTheGateStaysOpenWhateverTheTotal) {
  Record("Level-1-5", 3, 10, 30, 100);
  Build(40);
  // 12 of 40 would be refused, but the record of the level behind outweighs the total.
  Total(12);
  EXPECT_EQ(GateAni(), OverworldLevelSplitter::CLEAR_STATE);
  EXPECT_EQ(Ani(behind), OverworldLevelChooser::ACTIVE);
  gate->OnTriggerEnter(Touch());
  gate->OnTriggerExit(Touch());
  world.Step();
  EXPECT_EQ(GateAni(), OverworldLevelSplitter::CLEAR_STATE) << "no refusal at an open gate";
  // The gate was open from the start and not opened during this visit, so it must not count as
  // just cleared.
  EXPECT_FALSE(gate->JustCleared());
  EXPECT_EQ(Count(OverworldLevelSplitter::EVENT_CLEAR), 0);
}

TEST_F(WorldGateTest, ComingBackFromTheLevelBehindCountsAsPlayedEvenWithoutARecord) {
  store->SetCurrentLevel("Level-1-5");  // left by time-out: no record written
  Build(40);
  // No total has been sent at all, so the current level alone opens the gate.
  EXPECT_EQ(GateAni(), OverworldLevelSplitter::CLEAR_STATE);
  EXPECT_TRUE(behind->IsActive());
}

TEST_F(WorldGateTest, OnlyTheCreatureIsRefusedOrLetThrough) {
  Build(1);
  // Five is more than the one needed, so if the stone is held back it can only be because it is
  // not the creature.
  Total(5);
  glow::Contact stone;
  stone.otherObject = world.Make("Stone");
  gate->OnTriggerEnter(stone);
  EXPECT_FALSE(gate->IsCleared());
  EXPECT_FALSE(gate->hasPlayer);
}

TEST_F(WorldGateTest, AnotherGateOpeningLeavesThisEntranceClosed) {
  Build(1);
  world.scene().BeginBuild();
  auto* other = world.Make("OtherGate")->AddComponent<OverworldLevelSplitter>();
  world.scene().EndBuild();
  world.Step();
  // Called directly in place of the end of the other gate's clip. Every entrance can hear the
  // cleared event, so each has to compare the gate that sent it with its own.
  other->ClearAnimationDone();
  EXPECT_EQ(Ani(behind), OverworldLevelChooser::INACTIVE);
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_ACTIVATION_DONE), 0);
}

}  // namespace
