#pragma once
// A world for the services' tests: the frame loop pumps a scripted games service, the app
// data folder is a fresh one, and the services start as in a new process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/games_service.h"
#include "scripted_games_service.h"
#include "support/test_world.h"

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest();
  ~ServicesTest() override;

  // The names of the events dispatched since the test began, in order.
  static std::vector<std::string> Events();
  // Events() without the ones a test does not look at.
  static std::vector<std::string> EventsNamed(const std::vector<std::string>& names);

  std::string folder;
  std::shared_ptr<ScriptedGamesService> service = std::make_shared<ScriptedGamesService>();
  glow::test::TestWorld world;
};

// Every "SocialServiceDone" follows its own "SocialServiceBusy", and none is left open.
::testing::AssertionResult BusyDonePaired(const std::vector<std::string>& events);
