// Buttons pressed by scripted input: the press reaches the named operation, the UI keeps
// the pointer from the world, and hidden or disabled buttons take nothing.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/scene_locator.h"
#include "ui_fixture.h"

namespace glow::test {
namespace {

// The object buttons call, and what the world would make of the pointer.
struct Receiver : Behaviour {
  std::vector<std::string> calls;
  int worldPresses = 0;
  int worldBacks = 0;
  void StartGame() { calls.push_back("Start"); }
  void Open(const std::string& what) { calls.push_back("Open " + what); }
  void Update() override {
    worldPresses += GetInput().pointerDown() ? 1 : 0;
    worldBacks += GetInput().backPressed() ? 1 : 0;
  }
  static void Describe(ClassBuilder<Receiver>& c) {
    c.Op("StartGame", &Receiver::StartGame);
    c.Op("Open", &Receiver::Open);
  }
};
GLOW_COMPONENT(Receiver)

class Buttons : public UITest {
 protected:
  Buttons() { receiver = world->Make("Gui")->AddComponent<Receiver>(); }

  UIButton* MakeButton(const std::string& name, Vec2 anchor, const std::string& op, const std::string& argument = "") {
    SceneObject* o = Element(name, anchor, {200, 100});
    o->AddComponent<UIImage>()->color = {0.2f, 0.6f, 1, 1};
    auto* b = o->AddComponent<UIButton>();
    b->target = receiver->object();
    b->operation = op;
    b->argument = argument;
    return b;
  }

  // Replays a track and runs long enough for it to finish.
  void Play(const std::string& track) {
    std::vector<ScriptedEvent> events;
    auto err = ScriptedInput::Parse(track, "track.json", events);
    ASSERT_FALSE(err) << *err;
    auto input = std::make_unique<ScriptedInput>(std::move(events));
    input->SetClock(&world->engine.time().unscaledTime);
    input->SetLocator(&locator);
    world->engine.SetInputSource(std::move(input));
    world->StepSeconds(1);
  }

  Receiver* receiver = nullptr;
  SceneLocator locator;
};

TEST_F(Buttons, ATapCallsTheOperationAndTheWorldSeesNothing) {
  MakeButton("Start", {0.5f, 0.5f}, "StartGame");
  MakeButton("Shop", {0.2f, 0.2f}, "Open", "shop");
  Play(R"({"events": [{"t": 0.1, "pointer": "tap", "object": "Start"},
                      {"t": 0.3, "pointer": "tap", "object": "Shop"}]})");
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Start", "Open shop"}));
  EXPECT_EQ(receiver->worldPresses, 0);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(Buttons, HiddenDisabledOrMissedButtonsTakeNothing) {
  struct Case {
    const char* what;
    std::function<void(UIButton&)> change;
  };
  const Case cases[] = {
      {"its object inactive", [](UIButton& b) { b.object()->SetActive(false); }},
      {"the button switched off", [](UIButton& b) { b.SetEnabled(false); }},
      {"not interactable", [](UIButton& b) { b.interactable = false; }},
      {"its canvas switched off", [this](UIButton&) { canvas->SetEnabled(false); }},
      {"the tap lands beside it", [](UIButton& b) { b.object()->GetComponent<UIRect>()->position = {400, 0}; }},
  };
  for (const Case& c : cases) {
    UIButton* b = MakeButton("Start", {0.5f, 0.5f}, "StartGame");
    c.change(*b);
    receiver->calls.clear();
    receiver->worldPresses = 0;
    Play(R"({"events": [{"t": 0.1, "pointer": "tap", "at": [160, 90]}]})");
    EXPECT_TRUE(receiver->calls.empty()) << c.what;
    EXPECT_EQ(receiver->worldPresses, 1) << c.what << ": the world should have had the press";
    world->scene().Destroy(b->object());
    canvas->SetEnabled(true);
    world->Step();
  }
}

TEST_F(Buttons, ReleasingElsewhereCancelsThePress) {
  MakeButton("Start", {0.5f, 0.5f}, "StartGame");
  Play(R"({"events": [{"t": 0.1, "pointer": "down", "at": [160, 90]},
                      {"t": 0.2, "pointer": "drag", "at": [300, 170], "duration": 0.1},
                      {"t": 0.4, "pointer": "up"}]})");
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(receiver->worldPresses, 0);  // the press began on the UI, so it stays the UI's
}

TEST_F(Buttons, TheTopmostElementTakesThePress) {
  MakeButton("Below", {0.5f, 0.5f}, "Open", "below");
  MakeButton("Above", {0.5f, 0.5f}, "Open", "above");
  Play(R"({"events": [{"t": 0.1, "pointer": "tap", "at": [160, 90]}]})");
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Open above"}));
  // An image that takes presses shields what is under it; a plain one does not.
  SceneObject* cover = Element("Cover", {0.5f, 0.5f}, {400, 400});
  UIImage* image = cover->AddComponent<UIImage>();
  receiver->calls.clear();
  Play(R"({"events": [{"t": 0.1, "pointer": "tap", "at": [160, 90]}]})");
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Open above"}));
  image->raycastTarget = true;
  receiver->calls.clear();
  Play(R"({"events": [{"t": 0.1, "pointer": "tap", "at": [160, 90]}]})");
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(receiver->worldPresses, 0);
}

// A pop-up's way out answers the back key, which then means nothing else; without one shown,
// the key is the game's.
TEST_F(Buttons, TheBackKeyPressesTheTopmostShownBackButtonAndNothingElse) {
  UIButton* below = MakeButton("Below", {0.5f, 0.5f}, "Open", "below");
  UIButton* above = MakeButton("Above", {0.5f, 0.5f}, "Open", "above");
  MakeButton("Plain", {0.2f, 0.2f}, "StartGame");
  below->backKey = above->backKey = true;
  const char* back = R"({"events": [{"t": 0.1, "key": "Escape"}]})";
  Play(back);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Open above"}));
  EXPECT_EQ(receiver->worldBacks, 0);

  above->object()->SetActive(false);
  receiver->calls.clear();
  Play(back);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Open below"}));
  EXPECT_EQ(receiver->worldBacks, 0);

  below->interactable = false;
  receiver->calls.clear();
  Play(back);
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(receiver->worldBacks, 1);
}

TEST_F(Buttons, AButtonWithoutATargetSaysSo) {
  UIButton* b = MakeButton("Lost", {0.5f, 0.5f}, "StartGame");
  b->target = nullptr;
  Play(R"({"events": [{"t": 0.1, "pointer": "tap", "object": "Lost"}]})");
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_NE(ErrorLines()[0].text.find("Lost"), std::string::npos) << ErrorLines()[0].text;
}

TEST_F(Buttons, APressedButtonLooksPressed) {
  UIButton* b = MakeButton("Start", {0.5f, 0.5f}, "StartGame");
  b->pressedColor = {1, 0, 0, 1};
  Play(R"({"events": [{"t": 0.1, "pointer": "down", "at": [160, 90]}]})");
  EXPECT_TRUE(b->pressed());
  EXPECT_TRUE(Near(Center(), {0.2f, 0, 0, 1}));  // the image's colour times the pressed tint
  // A new track starts its pointer afresh: it is put back on the button before letting go.
  Play(R"({"events": [{"t": 0.1, "pointer": "move", "at": [160, 90]}, {"t": 0.1, "pointer": "up"}]})");
  EXPECT_FALSE(b->pressed());
  EXPECT_TRUE(Near(Center(), {0.2f, 0.6f, 1, 1}));
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Start"}));
}

}  // namespace
}  // namespace glow::test
