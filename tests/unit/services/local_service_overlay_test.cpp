// The local profile service's screens over the game: its dialog and pages, their buttons
// and the back key.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/services/local_games_service.h"
#include "game/services/local_service_overlay.h"
#include "game/services/local_service_pages.h"
#include "game/services/service_settings.h"
#include "support/test_world.h"

namespace {

using Screen = LocalGamesService::Screen;

// Presses the given keys in the next frame only.
class Keys : public glow::InputSource {
 public:
  // Poll takes the whole list and leaves it empty, so a key set here is pressed for one frame and
  // must be set again for another press.
  std::vector<SDL_Keycode> next;
  void Poll(glow::Input& input) override {
    // Last frame's keys go up before the new ones go down. A key in both lists, such as Escape
    // pressed in two frames running, is thereby released and pressed anew instead of staying held.
    for (SDL_Keycode key : held_) input.KeyUp(key);
    for (SDL_Keycode key : next) input.KeyDown(key);
    held_ = std::move(next);
    // A moved-from vector is only promised to be valid, not empty, so it is cleared before a test
    // fills it again.
    next.clear();
  }

 private:
  std::vector<SDL_Keycode> held_;
};

// A behaviour of the game that reacts to the back key.
class BackWatcher : public glow::Behaviour {
 public:
  // Counts the frames in which the back key reached the game, so a press reported in two frames
  // would show as 2.
  int seen = 0;
  void Update() override { seen += glow::GetInput().backPressed(); }
};

class LocalServiceOverlayTest : public ::testing::Test {
 protected:
  LocalServiceOverlayTest() {
    glow::GamesServiceClient::Activate(local);
    world.engine.AddSystem(std::make_unique<glow::GamesServiceSystem>());
    auto source = std::make_unique<Keys>();
    // The raw pointer is taken before the move, because the engine owns the source afterwards and
    // the unique_ptr here is null.
    keys = source.get();
    world.engine.SetInputSource(std::move(source));
  }
  // The active client is set through a static call and would otherwise carry over into the next
  // test.
  ~LocalServiceOverlayTest() override { glow::GamesServiceClient::Activate(nullptr); }

  glow::SceneObject* Overlay() { return world.scene().Find("GamesServiceOverlay"); }
  // The button of that text on the overlay, if it shows one.
  glow::UIButton* ButtonLabelled(const std::string& text) {
    // The whole text of the label must match here, while Shows() is content with a part of it.
    for (glow::UIButton* button : world.scene().FindComponents<glow::UIButton>()) {
      auto* label = button->object()->GetComponentInChildren<glow::UILabel>();
      if (label && label->text == text) return button;
    }
    return nullptr;
  }
  bool Shows(const std::string& text) {
    for (glow::UILabel* label : world.scene().FindComponents<glow::UILabel>()) {
      if (label->text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void SignIn() {
    // Authenticate leaves the request open until it is answered. AnswerSignIn(true) answers it
    // directly, so no dialog has to be clicked and no frame has to run.
    local->Authenticate([](bool) {});
    local->AnswerSignIn(true);
  }

  // Declared before the service, because members are initialised in order of declaration and the
  // service is built from this path.
  std::string folder = glow::test::TempDir("overlay");
  std::shared_ptr<LocalGamesService> local = std::make_shared<LocalGamesService>(folder);
  glow::test::TestWorld world;
  Keys* keys = nullptr;
};

TEST_F(LocalServiceOverlayTest, DialogButtonsAnswerTheSignIn) {
  // The refusal goes first: it leaves the player signed out, so the second round gets a dialog
  // again, and the final check sees the state that "Sign in" left.
  for (const char* choice : {"Not now", "Sign in"}) {
    std::optional<bool> answer;
    local->Authenticate([&](bool ok) { answer = ok; });
    world.Step(1);
    ASSERT_TRUE(Overlay());
    glow::UIButton* button = ButtonLabelled(choice);
    ASSERT_TRUE(button) << choice;
    button->Click();
    world.Step(1);
    // An empty optional equals neither true nor false, so this also fails when the callback was
    // never called.
    EXPECT_EQ(answer, std::string(choice) == "Sign in");
    EXPECT_FALSE(Overlay()) << "closed once answered";
  }
  EXPECT_TRUE(local->IsAuthenticated());
}

TEST_F(LocalServiceOverlayTest, AchievementsShowLockedAndUnlockedByName) {
  SignIn();
  local->ReportProgress(std::string(service_ids::achievement_w23_completed_100), 100, [](bool) {});
  local->ShowAchievementsUI();
  world.Step(1);
  EXPECT_TRUE(Shows("1 of 45 unlocked"));
  EXPECT_TRUE(Shows("Level 2-3: all followers"));
  // This achievement was not reported, so finding it shows that the list holds the locked ones
  // too.
  EXPECT_TRUE(Shows("400 followers rescued"));
  ButtonLabelled("Close")->Click();
  world.Step(1);
  EXPECT_EQ(local->screen(), Screen::None);
  EXPECT_FALSE(Overlay());
}

TEST_F(LocalServiceOverlayTest, BackKeyClosesTheScreenAndTheGameDoesNotSeeIt) {
  auto* watcher = world.Make("Game")->AddComponent<BackWatcher>();
  SignIn();
  local->ShowLeaderboardUI();
  world.Step(1);
  keys->next = {SDLK_ESCAPE};
  world.Step(1);
  EXPECT_EQ(local->screen(), Screen::None);
  EXPECT_EQ(watcher->seen, 0);
  keys->next = {SDLK_ESCAPE};
  // The press falls in the first of the two frames. The second has no key down, so a count of 1
  // shows that one press is seen once.
  world.Step(2);
  EXPECT_EQ(watcher->seen, 1) << "with no screen open the back key is the game's";
}

TEST_F(LocalServiceOverlayTest, ScreenFollowsIntoTheNextScene) {
  SignIn();
  local->ShowLeaderboardUI(std::string(service_ids::leaderboard_w11));
  world.Step(1);
  // The open screen is state of the service, not of the scene, so it has to appear again among the
  // new scene's objects without another request.
  world.engine.SetScene(std::make_unique<glow::Scene>("Next"));
  world.Step(1);
  ASSERT_TRUE(Overlay());
  // A dash stands for a board without a score, as opposed to the 0 of a stored score of nothing.
  EXPECT_TRUE(Shows("Your best   -"));
}

TEST(LocalServicePages, LinesAreLitByWhatTheProfileHolds) {
  const std::string board(service_ids::leaderboard_w07);
  LocalProfile profile;
  profile.achievements[std::string(service_ids::achievement_100_rescued)] = 100;
  profile.achievements[std::string(service_ids::achievement_200_rescued)] = 60;  // not yet
  profile.bestScores[board] = 0;  // a score of nothing is still the player's

  // Keeps the page's order, so the comparisons below check the sequence as well as the choice of
  // lines.
  auto lit = [](const ServicePage& page) {
    std::vector<std::string> texts;
    for (const ServicePage::Line& line : page.lines)
      if (line.lit) texts.push_back(line.text);
    return texts;
  };
  ServicePage achievements = AchievementsPage(profile);
  // The page has a line for every entry of the table, not just for the two the profile mentions.
  EXPECT_EQ(achievements.lines.size(), std::size(service_ids::achievements));
  EXPECT_EQ(lit(achievements), std::vector<std::string>{"\u2605 100 followers rescued"});
  EXPECT_EQ(achievements.title, "Achievements: 1 of 45 unlocked");

  ServicePage boards = LeaderboardsPage(profile);
  EXPECT_EQ(boards.lines.size(), std::size(service_ids::leaderboards));
  EXPECT_EQ(lit(boards), std::vector<std::string>{"Special level 7   0"});
  ServicePage one = LeaderboardPage(profile, board);
  EXPECT_EQ(one.title, "Special level 7");
  EXPECT_EQ(one.lines, (std::vector<ServicePage::Line>{{"Your best   0", true}}));
  // An unknown id gives a page with no lines at all, not a "Your best" line with a dash.
  EXPECT_TRUE(LeaderboardPage(profile, "no-such-board").lines.empty());
}

}  // namespace
