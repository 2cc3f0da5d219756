/*
 * Sets up and clears the state that the services' tests share, and reads the run report back as
 * lists of event names. The handlers, the active client and the report are reached through static
 * or free functions, so they outlast a fixture: the constructor resets them before each test, and
 * the destructor resets the handlers before it takes the client away.
 */
#include "services_test.h"

#include <algorithm>

#include "engine/runtime/report.h"
#include "game/core/event_handler.h"
#include "game/core/game_data.h"
#include "game/services/social_service_handler.h"
#include "game/services/update_service_handler.h"

ServicesTest::ServicesTest() : folder(glow::test::TempDir("services")) {
  GameData::SetAppDataFolder(folder);
  glow::GamesServiceClient::Activate(service);
  SocialServiceHandler::Reset();
  UpdateServiceHandler::Reset();
  EventHandler::Clear();
  glow::Report().Clear();
  world.engine.AddSystem(std::make_unique<glow::GamesServiceSystem>());
}

ServicesTest::~ServicesTest() {
  SocialServiceHandler::Reset();
  UpdateServiceHandler::Reset();
  glow::GamesServiceClient::Activate(nullptr);
}

std::vector<std::string> ServicesTest::Events() {
  std::vector<std::string> names;
  for (const glow::RunReport::Event& e : glow::Report().events) names.push_back(e.name);
  return names;
}

std::vector<std::string> ServicesTest::EventsNamed(const std::vector<std::string>& wanted) {
  std::vector<std::string> names = Events();
  // Keeps order and repeats, so a result can be compared with an exact sequence.
  std::erase_if(names, [&](const std::string& n) { return std::find(wanted.begin(), wanted.end(), n) == wanted.end(); });
  return names;
}

::testing::AssertionResult BusyDonePaired(const std::vector<std::string>& events) {
  // Operations may overlap: Busy, Busy, Done, Done passes, while Done, Busy fails at event 0
  // although the counts match.
  int open = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] == "SocialServiceBusy") ++open;
    if (events[i] == "SocialServiceDone" && --open < 0) {
      return ::testing::AssertionFailure() << "a Done without its Busy at event " << i;
    }
  }
  if (open != 0) return ::testing::AssertionFailure() << open << " Busy without their Done";
  return ::testing::AssertionSuccess();
}
