// The vine boss's script: vine switches that spring back after three ticks, the boss going
// limp when all are down at once, the heart's pushes (each springing one vine back, to be
// pushed twice), three bouts of quicker vines, and the exit.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/bosses/ranken_boss.h"
#include "unit/bosses/boss_parts.h"

namespace level_test {
namespace {

// Each vine has its own switch, which reports to the vine's object, and the vine in turn knows the
// boss. The heart's switch reports straight to the boss. Tests push switches and read the boss's
// phase and its count of vines.
class RankenBossTest : public ::testing::Test {
 protected:
  RankenBossTest() {
    glow::SceneObject* b = w.Make("RankenBoss");
    boss = b->AddComponent<RankenBoss>();
    boss->focusPoint = boss_test::ReportingPoint(w, "BossFocus", b);
    boss->exitPoint = boss_test::ReportingPoint(w, "ExitFocus", b);
    boss->herzTrigger = w.Make("Heart")->AddComponent<Trigger>();
    boss->herzTrigger->receiver = b;
    boss->exitTrigger = boss_test::LoggedExit(w);
    boss->audioSource = b->AddComponent<glow::AudioSource>();
    for (int i = 0; i < 3; ++i) {
      glow::SceneObject* o = w.Make("Vine" + std::to_string(i));
      auto* vine = o->AddComponent<RankenBossTrigger>();
      vine->rankenBoss = boss;
      vine->trigger = w.Make("VineSwitch" + std::to_string(i), o)->AddComponent<Trigger>();
      vine->trigger->isActive = true;  // up at the start
      vine->trigger->receiver = o;
      boss->rankenTrigger.push_back(vine);
      vines.push_back(vine);
    }
    // Lets the start states travel from the switches through the vines to the boss, so that every
    // test begins with the count at -3.
    w.Step(2);
  }
  void Shown(float seconds = 3.2f) {
    boss_test::Tell(boss, "Focused");
    w.StepSeconds(seconds);
  }
  // This is a toggle, so it stands for a push only on a vine that is up, and the tests call it on
  // no other.
  void PushVine(RankenBossTrigger* v) {
    v->trigger->ToggleActive();
    w.Step();
  }
  void PushAll() {
    for (RankenBossTrigger* v : vines) PushVine(v);
  }
  // Sends the heart's message to the boss without touching the heart's own switch. The test of an
  // early push toggles the real switch instead.
  void PushHeart() {
    boss_test::Tell(boss, "MakeActive");
    w.Step(2);
  }
  // The one vine the heart sprang back.
  RankenBossTrigger* SprungBack() {
    for (RankenBossTrigger* v : vines)
      if (!v->IsDown()) return v;
    // Null when every vine is down, so callers must check before pushing the result.
    return nullptr;
  }

  LevelWorld w;
  RankenBoss* boss;
  std::vector<RankenBossTrigger*> vines;
};

TEST_F(RankenBossTest, VinesDownForThreeTicksThenBackUpAndTheBossStaysAwake) {
  EXPECT_EQ(boss->triggerd, -3) << "every vine's start state counts it up";
  PushHeart();  // the start switch
  EXPECT_EQ(boss->phase, 0);
  Shown();
  EXPECT_FLOAT_EQ(vines[0]->GetTriggerTime(), 1.2f);
  PushVine(vines[0]);
  PushVine(vines[1]);
  // The count is minus the number of vines still up: three up give -3, two down leave -1, and 0
  // means all are down.
  EXPECT_EQ(boss->triggerd, -1);
  EXPECT_EQ(vines[0]->GetTime(), 3);
  // Three ticks of 1.2 seconds make 3.6. This stops at 3.3, and the next half second goes to 3.8,
  // past the third tick.
  w.StepSeconds(3 * 1.2f - 0.3f);
  EXPECT_TRUE(vines[0]->IsDown()) << "still down just before its third tick";
  w.StepSeconds(0.5f);
  EXPECT_FALSE(vines[0]->IsDown());
  EXPECT_FALSE(vines[1]->IsDown());
  EXPECT_EQ(boss->triggerd, -3);
  EXPECT_EQ(boss->phase, 0) << "never all down at once";
}

TEST_F(RankenBossTest, ThreeBoutsWithTheHeartAndTheExit) {
  PushHeart();
  Shown();
  const float times[] = {1.2f, 1.15f, 1.1f};
  const float speeds[] = {0.0001f, 0.05f, 0.075f};
  for (int bout = 0; bout < 3; ++bout) {
    // Each bout takes two phases, awake then limp: 0 and 1, 2 and 3, 4 and 5. The last heart push
    // then leads to 6.
    EXPECT_EQ(boss->phase, 2 * bout);
    EXPECT_FLOAT_EQ(vines[2]->GetTriggerTime(), times[bout]);
    EXPECT_FLOAT_EQ(boss->GetMoveSpeed(), speeds[bout]);
    PushAll();
    EXPECT_EQ(boss->phase, 2 * bout + 1) << "all down: limp";
    // Six seconds is well beyond the 3.6 after which an awake boss's vines would be up again.
    w.StepSeconds(6);
    EXPECT_EQ(boss->triggerd, 0) << "limp, the vines stay down";
    // The third bout needs no sprung vine: the heart push after the loop ends the fight.
    if (bout == 2) break;
    PushHeart();
    RankenBossTrigger* sprung = SprungBack();
    ASSERT_NE(sprung, nullptr) << "one vine sprang back";
    PushVine(sprung);  // down for a moment only, and that is the report
    EXPECT_EQ(boss->phase, 2 * bout + 2);
    w.Step(2);
    for (RankenBossTrigger* v : vines) EXPECT_FALSE(v->IsDown()) << "every vine springs back for the next bout";
    Shown();
  }
  PushHeart();
  EXPECT_EQ(boss->phase, 6);
  EXPECT_FALSE(boss->herzTrigger->IsTriggerable());
  // The first scene only moves on to phase 7 with the exit still shut. It takes a second arrival
  // of the camera to open it.
  Shown();
  EXPECT_EQ(boss->phase, 7);
  EXPECT_EQ(ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive"}));
  Shown();
  EXPECT_EQ(ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive", "Exit:MakeActive"}));
}

TEST_F(RankenBossTest, AHeartPushedTooEarlyCanStillBePushedOnceTheBossIsLimp) {
  boss->herzTrigger->ToggleActive();  // the heart itself starts the fight
  w.Step(2);
  EXPECT_EQ(boss->phase, 0);
  Shown();
  PushAll();
  ASSERT_EQ(boss->phase, 1);
  // The same switch was already used to start the fight, so it must have become pushable again by
  // now.
  w.Step(2);
  EXPECT_TRUE(boss->herzTrigger->IsTriggerable()) << "limp, the heart takes a push";
  boss->herzTrigger->ToggleActive();
  w.Step(2);
  RankenBossTrigger* sprung = SprungBack();
  ASSERT_NE(sprung, nullptr);
  PushVine(sprung);
  EXPECT_EQ(boss->phase, 2);
}

TEST_F(RankenBossTest, ItsSoundsVaryButNeverGetLouder) {
  // The variation is random, so one call proves little; the limits are checked on each of fifty.
  for (int i = 0; i < 50; ++i) {
    boss->PlayAudio(nullptr);
    EXPECT_LE(boss->audioSource->volume, 1.0f);
    EXPECT_GE(boss->audioSource->volume, 0.85f);
    EXPECT_NEAR(boss->audioSource->pitch, 1, 0.15f + 1e-6f);
  }
}

}  // namespace
}  // namespace level_test
