// The local profile service: the sign-in it asks the player for once, what it keeps, and
// the screens it opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/base/log.h"
#include "game/services/local_games_service.h"
#include "game/services/service_settings.h"
#include "support/test_world.h"

namespace {

using Screen = LocalGamesService::Screen;

// Tests the local profile service through its callbacks, its current screen and the profile file
// it leaves in a folder. Requests are answered in two steps: the call is taken at once, but its
// callback runs with the next Pump, so tests pump before they read `answer`. Several service
// objects opened one after another on the same folder stand for separate runs of the game, and
// only what was written to disk passes between them.
class LocalGamesServiceTest : public ::testing::Test {
 protected:
  std::string folder = glow::test::TempDir("local-service");
  // Empty means no answer has come yet, which a plain bool could not tell from a refusal.
  std::optional<bool> answer;
  // The callback writes to the fixture and overwrites the previous result, so a test resets
  // `answer` where an old value could pass for a new one.
  glow::GamesServiceClient::Answer Record() {
    return [this](bool ok) { answer = ok; };
  }
  // Signed in by the player's own agreement.
  std::unique_ptr<LocalGamesService> SignedIn() {
    auto local = std::make_unique<LocalGamesService>(folder);
    local->Authenticate([](bool) {});
    local->AnswerSignIn(true);
    // Delivers the sign-in answer here, so later pumps bring only the test's own answers.
    local->Pump();
    return local;
  }
  const std::string board{service_ids::leaderboard_w11};
  const std::string achievement{service_ids::achievement_w11_completed_100};
};

TEST_F(LocalGamesServiceTest, FirstSignInAsksThePlayerAndLaterOnesDoNot) {
  {
    LocalGamesService local(folder);
    local.Authenticate(Record());
    EXPECT_EQ(local.screen(), Screen::SignIn);
    local.Pump();
    EXPECT_FALSE(answer) << "waits for the player";
    local.AnswerSignIn(true);
    EXPECT_FALSE(answer) << "answers with the next pump, not inside the call";
    local.Pump();
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(local.IsAuthenticated());
    EXPECT_EQ(local.screen(), Screen::None);
  }
  LocalGamesService again(folder);  // a new process
  // Consent is remembered, but a new service is still signed out until Authenticate is called.
  EXPECT_FALSE(again.IsAuthenticated());
  answer.reset();
  again.Authenticate(Record());
  EXPECT_EQ(again.screen(), Screen::None);
  again.Pump();
  EXPECT_EQ(answer, true);
}

// The player saying no is a refusal, which the game does not call a failed connection.
TEST_F(LocalGamesServiceTest, RefusalOrBackKeyAnswersFalseAndIsAskedAgain) {
  LocalGamesService local(folder);
  // The second round also shows that a refusal is not remembered: the dialog must open again for
  // the back key to close it.
  for (bool viaBack : {false, true}) {
    answer.reset();
    std::optional<bool> second;
    std::optional<glow::SignInResult> how;
    local.Authenticate(Record());
    local.Authenticate([&](bool ok) { second = ok; });  // both wait for the one dialog
    // Authenticate only reports yes or no; SignIn also tells why, here Declined.
    local.SignIn([&](glow::SignInResult result) { how = result; });
    if (viaBack) {
      local.CloseScreen();
    } else {
      local.AnswerSignIn(false);
    }
    local.Pump();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(second, false);
    EXPECT_EQ(how, glow::SignInResult::Declined);
    EXPECT_FALSE(local.IsAuthenticated());
  }
  local.Authenticate(Record());
  EXPECT_EQ(local.screen(), Screen::SignIn);
}

TEST_F(LocalGamesServiceTest, SignOutMeansAskingAgainInTheNextProcess) {
  // The temporary service is destroyed at the end of this statement, before the next one opens the
  // folder.
  SignedIn()->SignOut();
  LocalGamesService again(folder);
  again.Authenticate(Record());
  EXPECT_EQ(again.screen(), Screen::SignIn);
}

TEST_F(LocalGamesServiceTest, BestScoresAreKeptAcrossProcesses) {
  {
    auto local = SignedIn();
    // The best score comes in the middle, so keeping the last one (800) or the first one (300)
    // would both fail.
    for (int64_t score : {300, 1200, 800}) local->ReportScore(score, board, [](bool) {});
    local->ReportScore(5, "no-such-board", Record());
    local->Pump();
    EXPECT_EQ(answer, false) << "an unknown leaderboard is refused";
  }
  LocalGamesService again(folder);
  // Comparing the whole map also shows that the refused board left no entry.
  EXPECT_EQ(again.profile().bestScores, (std::map<std::string, int64_t>{{board, 1200}}));
}

TEST_F(LocalGamesServiceTest, ProgressOnlyGrowsAndUnlocksAtAHundred) {
  auto local = SignedIn();
  // Progress below an earlier value is accepted with true but changes nothing: 20 after 40 stays
  // locked, and 50 after 100 stays unlocked.
  const std::pair<double, bool> steps[] = {{40, false}, {20, false}, {100, true}, {50, true}};
  for (const auto& [progress, unlocked] : steps) {
    local->ReportProgress(achievement, progress, Record());
    local->Pump();
    EXPECT_EQ(answer, true);
    EXPECT_EQ(local->profile().Unlocked(achievement), unlocked) << progress;
  }
  // NaN is not equal to 100.0, so the first round sends NaN to the real achievement and the second
  // sends a valid 100 to an unknown one.
  for (double bad : {std::nan(""), 100.0}) {
    local->ReportProgress(bad == 100.0 ? "no-such-achievement" : achievement, bad, Record());
    local->Pump();
    EXPECT_EQ(answer, false);
  }
  // A new service reads the file from disk, so this compares what was saved with what is in
  // memory.
  EXPECT_EQ(LocalGamesService(folder).profile(), local->profile());
}

TEST_F(LocalGamesServiceTest, SignedOutReportsAndScreensAreRefused) {
  LocalGamesService local(folder);
  local.ReportScore(10, board, Record());
  local.Pump();
  EXPECT_EQ(answer, false);
  answer.reset();
  local.ReportProgress(achievement, 100, Record());
  local.Pump();
  EXPECT_EQ(answer, false);
  local.ShowAchievementsUI();
  EXPECT_EQ(local.screen(), Screen::None);
  // Refused reports must not even create the profile file.
  EXPECT_FALSE(std::filesystem::exists(folder + LocalProfile::PROFILE_PATH));
}

TEST_F(LocalGamesServiceTest, ScreensOpenAndClose) {
  auto local = SignedIn();
  local->ShowAchievementsUI();
  EXPECT_EQ(local->screen(), Screen::Achievements);
  local->ShowLeaderboardUI();
  EXPECT_EQ(local->screen(), Screen::Leaderboards);
  // With an id it opens that single leaderboard; without one, the list of them.
  local->ShowLeaderboardUI(board);
  EXPECT_EQ(local->screen(), Screen::Leaderboard);
  EXPECT_EQ(local->shownLeaderboard(), board);
  local->CloseScreen();
  EXPECT_EQ(local->screen(), Screen::None);
  EXPECT_TRUE(local->IsAuthenticated()) << "closing a screen is no sign-out";
}

TEST_F(LocalGamesServiceTest, UnreadableProfileIsKeptAsideAndANewOneStarts) {
  // In turn: text cut off before its end, a list instead of an object, a score that is not a whole
  // number, and a string where a bool belongs.
  const char* const cases[] = {"{\"signedIn\": true", "[1, 2]",
                               "{\"signedIn\": true, \"achievements\": {}, \"bestScores\": {\"b\": 1.5}}",
                               "{\"signedIn\": \"yes\", \"achievements\": {}, \"bestScores\": {}}"};
  for (const char* text : cases) {
    std::string dir = glow::test::TempDir("local-service");
    std::ofstream(dir + LocalProfile::PROFILE_PATH) << text;
    // Emptied for each case, so the one error line counted below belongs to this file.
    glow::ClearErrorLines();
    // The constructor already reads the file, reports the error and moves the file away; no other
    // call is needed.
    LocalGamesService local(dir);
    EXPECT_EQ(local.profile(), LocalProfile{}) << text;
    EXPECT_EQ(glow::ErrorLines().size(), 1u) << text;
    EXPECT_FALSE(std::filesystem::exists(dir + LocalProfile::PROFILE_PATH)) << "kept aside: " << text;
  }
}

}  // namespace
