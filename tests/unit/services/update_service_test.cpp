// The version check against a web server of the test's own on the loopback interface.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/runtime/report.h"
#include "game/services/update_service.h"
#include "game/services/update_service_handler.h"
#include "services_test.h"
#include "version_server.h"

namespace {

const std::string kForced = "UpdateServiceEventVersionForced";
const std::string kRecommended = "UpdateServiceEventVersionRecommented";
using Names = std::vector<std::string>;

class UpdateServiceTest : public ServicesTest {
 protected:
  UpdateService* Place(const std::string& path) {
    auto* update = world.Make("UpdateService")->AddComponent<UpdateService>();
    update->updateUrl = server.Url(path);
    update->storeUrl = "https://store.example/glowtrail";
    return update;
  }
  // Frames go on, with a little real time between them, until no routine is left (bounded:
  // a check that never ends fails the test instead of hanging it).
  bool StepUntilChecked() {
    for (int frame = 0; frame < 3000; ++frame) {
      world.Step(1);
      if (world.engine.scheduler().taskCount() == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static Names Verdicts() { return EventsNamed({kForced, kRecommended}); }
  static bool Kept() { return UpdateServiceHandler::Get()->json.has_value(); }

  VersionServer server;
};

TEST_F(UpdateServiceTest, DocumentsAreJudgedAgainstTheInstalledVersion) {
  struct Case {
    const char* path;
    Names verdicts;
    bool kept;
  };
  const Case cases[] = {
      {"/doc/recommended", {kRecommended}, true},
      {"/doc/forced", {kForced}, true},
      {"/doc/current", {}, true},
      {"/doc/empty", {}, true},
      {"/doc/extra", {kForced}, true},
      {"/hop/3", {kRecommended}, true},
      // Failures are silent, and the next check fetches again.
      {"/status500", {}, false},
      {"/doc/missing", {}, false},
      {"/doc/invalid", {}, false},
      {"/doc/array", {}, false},
      {"/doc/text", {}, false},
      {"/doc/fraction", {}, false},
      {"/doc/beyond-int", {}, false},
      {"/huge", {}, false},
      {"/huge-chunked", {}, false},
      {"/hop/4", {}, false},
  };
  for (const Case& c : cases) {
    UpdateServiceHandler::Reset();
    glow::Report().Clear();
    UpdateService* update = Place(c.path);
    ASSERT_EQ(update->currentVersion, 10);
    ASSERT_TRUE(StepUntilChecked()) << c.path;
    EXPECT_EQ(Verdicts(), c.verdicts) << c.path;
    EXPECT_EQ(Kept(), c.kept) << c.path;
    world.scene().Destroy(update->object());
  }
}

TEST_F(UpdateServiceTest, EventCarriesTheStoreLink) {
  Place("/doc/forced");
  ASSERT_TRUE(StepUntilChecked());
  ASSERT_EQ(glow::Report().events.size(), 1u);
  EXPECT_NE(glow::Report().events[0].payload.find("https://store.example/glowtrail"), std::string::npos);
}

TEST_F(UpdateServiceTest, SecondTitleSceneReusesTheKeptDocumentAtTheEndOfItsFirstFrame) {
  UpdateService* first = Place("/doc/recommended");
  ASSERT_TRUE(StepUntilChecked());
  ASSERT_EQ(server.requests(), 1);
  world.scene().Destroy(first->object());
  glow::Report().Clear();

  Place("/doc/forced");  // the address no longer matters
  world.Step(1);
  EXPECT_EQ(Verdicts(), Names{kRecommended});
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(UpdateServiceTest, AddressOverrideReplacesTheScenesAddress) {
  UpdateServiceHandler::Get()->addressOverride = server.Url("/doc/forced");
  Place("/doc/current");
  ASSERT_TRUE(StepUntilChecked());
  EXPECT_EQ(Verdicts(), Names{kForced});
}

// The test shortens the whole-request limit through the handler's limits, which the game
// leaves at 10 seconds, so the suite does not wait ten seconds.
TEST_F(UpdateServiceTest, StalledServerIsGivenUpOnWhileTheFramesGoOn) {
  UpdateServiceHandler::Get()->limits.totalTimeoutMs = 700;
  Place("/stall");
  world.Step(1);
  for (int i = 0; i < 2000 && !server.stalling(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(server.stalling());
  world.Step(1);
  EXPECT_GT(world.engine.scheduler().taskCount(), 0u) << "a frame returned while the server still held the request";

  ASSERT_TRUE(StepUntilChecked());
  EXPECT_TRUE(server.stalling()) << "the check gave up before the server answered";
  EXPECT_TRUE(Verdicts().empty());
  EXPECT_FALSE(Kept());
}

TEST_F(UpdateServiceTest, SceneThatGoesDuringTheFetchCancelsIt) {
  UpdateService* update = Place("/stall");
  world.Step(1);
  for (int i = 0; i < 2000 && !server.stalling(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  world.scene().Destroy(update->object());
  world.Step(2);
  EXPECT_EQ(world.engine.scheduler().taskCount(), 0u);
  EXPECT_TRUE(Verdicts().empty());
}

// Nothing interrupts a host name lookup, and the transfer's own teardown waits for one that is
// under way: leaving the title must not. The lookup here holds until the test lets it go,
// bounded so that a scene change that did wait for it fails the test instead of hanging it.
TEST_F(UpdateServiceTest, SceneThatGoesDuringAStalledLookupDoesNotWaitForIt) {
  struct Stall {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false, heldToTheEnd = false;
  };
  auto stall = std::make_shared<Stall>();
  UpdateServiceHandler::Get()->limits.lookupStarting = [stall] {
    std::unique_lock lock(stall->mutex);
    stall->entered = true;
    stall->changed.notify_all();
    stall->heldToTheEnd = !stall->changed.wait_for(lock, std::chrono::seconds(20), [&] { return stall->released; });
  };
  std::string url = server.Url("/doc/recommended");
  url.replace(url.find("127.0.0.1"), 9, "localhost");
  UpdateService* update = Place("/doc/recommended");
  update->updateUrl = url;
  world.Step(1);
  {
    std::unique_lock lock(stall->mutex);
    ASSERT_TRUE(stall->changed.wait_for(lock, std::chrono::seconds(10), [&] { return stall->entered; }));
  }

  world.scene().Destroy(update->object());
  world.Step(2);
  EXPECT_EQ(world.engine.scheduler().taskCount(), 0u);
  {
    std::lock_guard lock(stall->mutex);
    EXPECT_FALSE(stall->heldToTheEnd) << "a frame waited for the lookup";
    stall->released = true;
    stall->changed.notify_all();
  }
  EXPECT_TRUE(Verdicts().empty());
}

TEST_F(UpdateServiceTest, NoServerIsSilent) {
  Place("/doc/recommended")->updateUrl = "http://127.0.0.1:1/update.android";
  ASSERT_TRUE(StepUntilChecked());
  EXPECT_TRUE(Verdicts().empty());
  EXPECT_FALSE(Kept());
}

TEST(VersionDocument, OnlyObjectsWithWholeNumberVersionsAreTaken) {
  EXPECT_TRUE(ParseVersionDocument(R"({"recommendedVersion": -1})"));
  EXPECT_TRUE(ParseVersionDocument(R"({"forceVersion": 2147483647, "other": 1.5})"));
  EXPECT_FALSE(ParseVersionDocument(R"({"forceVersion": 2147483648})"));
  EXPECT_FALSE(ParseVersionDocument(R"({"forceVersion": null})"));
  EXPECT_FALSE(ParseVersionDocument(R"({"forceVersion": true})"));
  EXPECT_FALSE(ParseVersionDocument(""));
  EXPECT_FALSE(ParseVersionDocument("11"));
}

}  // namespace
