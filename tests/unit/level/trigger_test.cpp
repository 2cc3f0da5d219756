// Triggers: what a push does in each mode, the receiver messages and their order, resets,
// auto-triggers and the colour that tells the player whether a push is possible.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene_loader.h"
#include "game/level/trigger.h"
#include "unit/level/level_world.h"
#include "unit/level/receiver_log.h"

namespace level_test {
namespace {

// A trigger wired to a door and two further receivers.
struct SwitchWorld {
  // The log is static and so shared by every SwitchWorld. Clearing it here keeps messages of an
  // earlier world out of a new one's checks. The trigger is wired before any step, because its
  // first frame already sends the start state.
  SwitchWorld() {
    ReceiverLog::log.clear();
    glow::SceneObject* o = world.Make("Switch");
    o->SetTag("Trigger");
    trigger = o->AddComponent<Trigger>();
    trigger->receiver = Receiver("Door");
    trigger->subreceiver = {Receiver("Fan"), Receiver("Net")};
    trigger->triggerSprite = o->AddComponent<glow::SpriteRenderer>();
  }
  // The object's name becomes the prefix of its log entries, so a receiver called "Door" is found
  // as "Door:MakeActive".
  glow::SceneObject* Receiver(const char* name) {
    glow::SceneObject* r = world.Make(name);
    r->AddComponent<ReceiverLog>();
    return r;
  }
  // Reading also empties the log, so each call returns just what arrived since the last one. Tests
  // call it without using the result to drop messages they are not about.
  std::vector<std::string> Log() {
    auto out = ReceiverLog::log;
    ReceiverLog::log.clear();
    return out;
  }
  // The order is part of what is compared: the main receiver first, then the subreceivers in list
  // order.
  static std::vector<std::string> ToAll(const std::string& message) {
    return {"Door:" + message, "Fan:" + message, "Net:" + message};
  }

  LevelWorld world;
  Trigger* trigger;
};

// Each test starts with a wired switch of its own. Tests that loop over cases build another
// SwitchWorld per case, as a trigger that has been pushed or stepped no longer has its start
// state.
class TriggerTest : public ::testing::Test, public SwitchWorld {};

TEST_F(TriggerTest, TheStartStateReachesEveryReceiverOnTheFirstFrame) {
  for (bool active : {false, true}) {
    SwitchWorld t;
    // Set before the first step, since that step announces whichever state it finds.
    t.trigger->isActive = active;
    t.world.Step();
    EXPECT_EQ(t.Log(), ToAll(active ? "MakeActive" : "MakeInactive"));
  }
}

TEST_F(TriggerTest, PushSequences) {
  struct Case {
    const char* name;
    bool isToggle;
    int pushes;
    std::vector<bool> states;  // after each push
    int messages;              // state messages sent by the pushes, per receiver
  };
  const Case cases[] = {
      {"toggle pushed three times", true, 3, {true, false, true}, 3},
      {"one-shot pushed twice", false, 2, {true, true}, 1},
  };
  for (const Case& c : cases) {
    SwitchWorld t;
    t.trigger->isToggle = c.isToggle;
    t.world.Step();
    // Drops the start state's three messages so that the count below covers the pushes alone.
    t.Log();
    for (int i = 0; i < c.pushes; ++i) {
      t.trigger->ToggleActive();
      EXPECT_EQ(t.trigger->isActive, c.states[i]) << c.name << ", push " << i + 1;
    }
    auto log = t.Log();
    // Three receivers each get the messages: three toggling pushes make 9 entries, while the
    // one-shot's two pushes make 3, its second push sending nothing.
    EXPECT_EQ(static_cast<int>(log.size()), 3 * c.messages) << c.name;
    if (c.isToggle) {
      std::vector<std::string> expected;
      for (const char* m : {"MakeActive", "MakeInactive", "MakeActive"})
        for (auto& s : ToAll(m)) expected.push_back(s);
      EXPECT_EQ(log, expected);
    }
    // A toggle can be pushed again at any time, while a one-shot is used up by its first push.
    EXPECT_EQ(t.trigger->IsTriggerable(), c.isToggle) << c.name;
  }
}

TEST_F(TriggerTest, AResetRestoresTheStartStateOnTheNextFrame) {
  world.Step();
  trigger->ToggleActive();
  // Clears the start state and the push, so that an empty log after Reset proves the reset itself
  // sent nothing yet.
  Log();
  ASSERT_FALSE(trigger->IsTriggerable());
  trigger->Reset();
  EXPECT_TRUE(Log().empty()) << "the restore waits for the next frame";
  world.Step();
  EXPECT_EQ(Log(), ToAll("MakeInactive"));
  EXPECT_FALSE(trigger->isActive);
  EXPECT_TRUE(trigger->IsTriggerable());
  // Being triggerable again is not enough: the push must also reach all the receivers as it did
  // the first time.
  trigger->ToggleActive();
  EXPECT_EQ(Log(), ToAll("MakeActive"));
}

TEST_F(TriggerTest, ReleasedReachesTheMainReceiverOnly) {
  world.Step();
  Log();
  trigger->Released();
  EXPECT_EQ(Log(), std::vector<std::string>{"Door:Released"});
  // A missing main receiver must not stop the subreceivers from getting the state. Released then
  // has nobody to go to, so it adds no entry.
  trigger->receiver = nullptr;
  trigger->ToggleActive();
  trigger->Released();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Fan:MakeActive", "Net:MakeActive"}));
}

TEST_F(TriggerTest, AnAutoTriggerFiresOnTheCreaturesBodyAndIsNeverPushable) {
  trigger->isAutoTrigger = true;
  world.Step();
  Log();
  EXPECT_FALSE(trigger->IsTriggerable());
  glow::SceneObject* light = world.Make("Light");
  light->SetTag("PlayerLightGlow");
  // The contact is handed to the trigger directly, so the outcome depends on the tag of the
  // touching object and not on volumes or physics steps.
  trigger->OnTriggerEnter(TouchBy(light));
  EXPECT_TRUE(Log().empty()) << "the light alone does not fire it";
  glow::SceneObject* body = world.Make("Body");
  body->SetTag("Player");
  trigger->OnTriggerEnter(TouchBy(body));
  trigger->OnTriggerEnter(TouchBy(body));
  EXPECT_EQ(Log(), ToAll("MakeActive")) << "a one-shot auto-trigger fires once until reset";
}

TEST_F(TriggerTest, WithoutEnergyTheTriggerCannotBePushedUntilChargingStarts) {
  world.Step();
  auto send = [](const std::string& e, bool v) { EventHandler::DispatchEvent(e, std::make_shared<Boolean>(v)); };
  // Lack of energy blocks the push until charging is reported as true. A charging event carrying
  // false must leave the block in place, and no energy event with false is needed to lift it.
  send(Player::EVENT_NO_ENERGY, true);
  EXPECT_FALSE(trigger->IsTriggerable());
  send(Player::EVENT_CHARGING, false);
  EXPECT_FALSE(trigger->IsTriggerable());
  send(Player::EVENT_CHARGING, true);
  EXPECT_TRUE(trigger->IsTriggerable());
}

TEST_F(TriggerTest, TheColourSaysWhetherThePlayersLightCanPushIt) {
  trigger->activeColor = {0, 1, 0, 1};
  trigger->inactiveColor = {1, 1, 1, 1};
  trigger->toggeldColor = {0.2f, 0.2f, 0.2f, 1};
  world.Step();
  glow::SceneObject* light = world.Make("Light");
  light->SetTag("PlayerLightGlow");
  auto underLight = [&](float seconds) {
    // Counts 60 frames to the second, so one second gives 60 contact reports, each followed by a
    // step for the blend to advance.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      trigger->OnTriggerStay(TouchBy(light));
      world.Step();
    }
    return trigger->triggerSprite->color;
  };
  // Every report under the light restarts the blend from where it stands: it eases in and
  // comes close without landing exactly.
  auto near = [](glow::Color a, glow::Color b) {
    // Alpha is not compared. The three test colours differ by at least 0.8 in some channel, so a
    // tolerance of 0.03 cannot take one for another.
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
  };
  EXPECT_TRUE(near(underLight(1), trigger->activeColor));
  trigger->OnTriggerExit(TouchBy(light));
  world.StepSeconds(0.5f);
  // With no more reports to restart it, the blend runs to its end, so here the colour can be
  // compared exactly.
  EXPECT_EQ(trigger->triggerSprite->color, trigger->inactiveColor);
  EventHandler::DispatchEvent(Player::EVENT_NO_ENERGY, std::make_shared<Boolean>(true));
  EXPECT_TRUE(near(underLight(1), trigger->inactiveColor)) << "no energy: not pushable";
  // Lifts the energy block first, so that the last colour can only come from the used one-shot.
  EventHandler::DispatchEvent(Player::EVENT_CHARGING, std::make_shared<Boolean>(true));
  trigger->ToggleActive();
  EXPECT_TRUE(near(underLight(1), trigger->toggeldColor)) << "a used one-shot trigger";
}

TEST_F(TriggerTest, RandomisedPitchesStayAroundThePitchTakenAtStart) {
  auto* sound = trigger->object()->AddComponent<glow::AudioSource>();
  // Set before the first step, as the pitch found at the start is the centre of the range. With
  // 1.2 the pitch must stay between 0.95 and 1.45.
  sound->pitch = 1.2f;
  trigger->activeAudioSource = sound;
  trigger->randomizeAudioPitch = true;
  trigger->isToggle = true;
  world.Step();
  // Many rounds are needed to show drift: if each random offset were added to the previous result,
  // the pitch could wander out of the range. The 1e-6 allows for float rounding.
  for (int i = 0; i < 40; ++i) {
    trigger->MakeActive();
    EXPECT_GE(sound->pitch, 1.2f - 0.25f - 1e-6f);
    EXPECT_LE(sound->pitch, 1.2f + 0.25f + 1e-6f);
  }
}

// Switches wired to themselves or to each other: refused in a scene file, and when wired in
// play the start state still reaches everyone once, with no endless recursion.
TEST(TriggerWiring, LoopsAreRefusedAtLoadAndCutInPlay) {
  const struct {
    const char* name;
    const char* objects;  // the switches of a scene file
    const char* field;    // where the loader says the loop starts
    // Pairs of from and to, as indices into the triggers made below: 0 is A and 1 is B, so {0, 1},
    // {1, 0} wires the two to each other.
    std::vector<std::pair<int, int>> receivers, subreceivers;  // the same wiring in play
  } cases[] = {
      {"wired to itself", R"([{"id": "a", "name": "A", "components": [{"type": "Trigger", "receiver": "a"}]}])",
       "object 'A', component Trigger, field 'receiver'", {{0, 0}}, {}},
      {"wired back", R"([{"id": "a", "name": "A", "components": [{"type": "Trigger", "receiver": "b"}]},
                         {"id": "b", "name": "B", "components": [{"type": "Trigger", "receiver": "a"}]}])",
       "object 'A', component Trigger, field 'receiver'", {{0, 1}, {1, 0}}, {}},
      {"its own subreceiver", R"([{"id": "a", "name": "A", "components": [{"type": "Trigger", "subreceiver": ["a"]}]}])",
       "object 'A', component Trigger, field 'subreceiver'", {}, {{0, 0}}},
  };
  for (const auto& c : cases) {
    auto load = glow::LoadSceneFromText(std::string(R"({"objects": )") + c.objects + "}", "loop.json", "Loop");
    // Exactly one error: the loop of two switches is reported once, from A, and not again from B.
    ASSERT_EQ(load.errors.size(), 1u) << c.name;
    EXPECT_NE(load.errors[0].find(std::string("loop.json: ") + c.field + ": the wiring leads back round"), std::string::npos)
        << load.errors[0];

    LevelWorld world;
    std::vector<Trigger*> triggers;
    for (const char* name : {"A", "B"}) triggers.push_back(world.Make(name)->AddComponent<Trigger>());
    // Assigning the pointers directly goes round the loader's check, which leaves the trigger
    // itself to stop the loop.
    for (auto [from, to] : c.receivers) triggers[from]->receiver = triggers[to]->object();
    for (auto [from, to] : c.subreceivers) triggers[from]->subreceiver.push_back(triggers[to]->object());
    // Only the first switch starts active, and the step must return with that state intact
    // although the wiring leads back to it.
    triggers[0]->isActive = true;
    world.Step();
    EXPECT_TRUE(triggers[0]->isActive) << c.name;
    bool cut = false;
    for (const auto& e : glow::ErrorLines()) cut = cut || e.text.find("its wiring loops") != std::string::npos;
    EXPECT_TRUE(cut) << c.name;
  }
}

}  // namespace
}  // namespace level_test
