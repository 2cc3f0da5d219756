/*
 * Runs a world map: it announces the other saved worlds and the addons, sums up what the level
 * entrances report, and changes scene on request. Awake finds or creates this world's record and
 * clears the event handler; Start registers for the events and starts three routines that dispatch
 * after the frame has ended. Entrance reports add to running counts, which the update event writes
 * into the record and saves. Leaving takes two steps: a request is stored and announced, and
 * GuiEventFadeToBlack then does the load.
 */
#include "game/overworld/level_overworld.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/overworld_data.h"
#include "game/core/saved_counts.h"
#include "game/gui/gui.h"
#include "game/gui/play_clip.h"
#include "game/overworld/creature_contact.h"
#include "game/overworld/map_colors.h"

namespace {

// Events reach this object by name, so each entry needs an operation registered under the same
// name in Describe.
const char* const kOverworldEvents[] = {
    "OverworldLevelChooserEventLevelDataFound", "OverworldLevelChooserEventLevelDataNotFound",
    "OverworldLevelChooserEventLevelDataUpdated", "OverworldLevelChooserEventVisit",
    "OverworldLevelChooserEventLeave", "OverworldLevelChooserEventGoIn", "GuiWorldChooserEventGoToWorld",
    "OverworldWorldChooserEventGoToWorld", "GuiWorldChooserEventGoToTutorial", "GuiEventQuitButtonPressed",
    "GuiEventShowPopup", "GuiEventHidePopup", "GuiEventFadeToBlack", "GuiEventPointsButtonPressed",
    "SocialServiceBusy", "SocialServiceDone", "SocialServiceLoggedIn", "SocialServiceLoggedOut",
    "SocialServiceLoginFail",
};

std::shared_ptr<Boolean> True() { return std::make_shared<Boolean>(true); }

}  // namespace

void LevelOverworld::Describe(glow::ClassBuilder<LevelOverworld>& c) {
  c.Controls("overworld").NeedsInScene<Gui>().LoadsScene("Start", "title");
  c.Field("levelColor", &LevelOverworld::levelColor);
  c.Field("backgroundColor", &LevelOverworld::backgroundColor);
  c.Field("altLevelColor", &LevelOverworld::altLevelColor);
  c.Field("altBackgroundColor", &LevelOverworld::altBackgroundColor);
  c.Field("spriteMaterial", &LevelOverworld::spriteMaterial);
  c.Field("backgroundMaterial", &LevelOverworld::backgroundMaterial);
  c.Field("checkForAltColor", &LevelOverworld::checkForAltColor);
  c.Field("musicAudioSource", &LevelOverworld::musicAudioSource);
  c.Field("musicClip", &LevelOverworld::musicClip);
  c.Field("altMusicClip", &LevelOverworld::altMusicClip);

  c.Op("WaitForDispatchEvents", &LevelOverworld::WaitForDispatchEvents);
  c.Op("HandleQuitButton", &LevelOverworld::HandleQuitButton);
  c.Op("HandleAddons", &LevelOverworld::HandleAddons);
  c.Op("HandleOtherOverworlds", &LevelOverworld::HandleOtherOverworlds);
  c.Op("SocialServiceLoginFail", &LevelOverworld::SocialServiceLoginFail);
  c.Op("SocialServiceLoggedIn", &LevelOverworld::SocialServiceLoggedIn);
  c.Op("SocialServiceLoggedOut", &LevelOverworld::SocialServiceLoggedOut);
  c.Op("SocialServiceBusy", &LevelOverworld::SocialServiceBusy);
  c.Op("SocialServiceDone", &LevelOverworld::SocialServiceDone);
  c.Op("GuiEventQuitButtonPressed", &LevelOverworld::GuiEventQuitButtonPressed);
  c.Op("GuiEventShowPopup", &LevelOverworld::GuiEventShowPopup);
  c.Op("GuiEventHidePopup", &LevelOverworld::GuiEventHidePopup);
  c.Op("GuiEventFadeToBlack", &LevelOverworld::GuiEventFadeToBlack);
  c.Op("GuiEventPointsButtonPressed", &LevelOverworld::GuiEventPointsButtonPressed);
  c.Op("OverworldLevelChooserEventGoIn", &LevelOverworld::OverworldLevelChooserEventGoIn);
  c.Op("GuiWorldChooserEventGoToWorld", &LevelOverworld::GuiWorldChooserEventGoToWorld);
  c.Op("GuiWorldChooserEventGoToTutorial", &LevelOverworld::GuiWorldChooserEventGoToTutorial);
  c.Op("OverworldWorldChooserEventGoToWorld", &LevelOverworld::OverworldWorldChooserEventGoToWorld);
  c.Op("OverworldLevelChooserEventLevelDataUpdated", &LevelOverworld::OverworldLevelChooserEventLevelDataUpdated);
  c.Op("OverworldLevelChooserEventLevelDataNotFound", &LevelOverworld::OverworldLevelChooserEventLevelDataNotFound);
  c.Op("OverworldLevelChooserEventLevelDataFound", &LevelOverworld::OverworldLevelChooserEventLevelDataFound);
  c.Op("OverworldLevelChooserEventVisit", &LevelOverworld::OverworldLevelChooserEventVisit);
  c.Op("OverworldLevelChooserEventLeave", &LevelOverworld::OverworldLevelChooserEventLeave);
}
GLOW_COMPONENT(LevelOverworld)

void LevelOverworld::Awake() {
  game = Game::Get();
  gameData = game->GetGameData();
  overworldName = object()->scene()->name();
  gameData->SetCurrentOverworld(overworldName);
  if (gameData->HasOverworldData(overworldName)) {
    overworldData = gameData->GetOverworldData(overworldName);
  } else {
    // Remembered for WaitForDispatchEvents, which reports a newly reached world to the
    // achievements once the scene has settled.
    firstTimeReached = true;
    overworldData = std::make_shared<OverworldData>();
    overworldData->name = overworldName;
    gameData->SetOverworldData(overworldName, overworldData);
    // Before the GUI is up: it tells of a failure from the store's notice when it starts.
    gameData->Save();
  }
  // Must come before the AddEventListener calls in Start, or this object's own registrations would
  // be cleared too.
  EventHandler::Clear();
}

void LevelOverworld::Start() {
  if (spriteMaterial) spriteMaterial->SetColor("_Color", levelColor);
  if (backgroundMaterial) backgroundMaterial->SetColor("_Color", backgroundColor);
  for (const char* e : kOverworldEvents) EventHandler::AddEventListener(e, this);
  // Each routine first waits for the end of the frame, so objects that register their listeners in
  // their own Start do not miss what is dispatched.
  StartRoutine(HandleOtherOverworlds());
  StartRoutine(HandleAddons());
  StartRoutine(WaitForDispatchEvents());
}

// The contact handlers only set setAltLevelColor; the fade towards the chosen pair of colours
// happens here, frame by frame. Without checkForAltColor the colours stay as Start set them,
// though the music still switches.
void LevelOverworld::Update() {
  HandleQuitButton();
  if (!checkForAltColor) return;
  FadeMapColors(spriteMaterial, backgroundMaterial, setAltLevelColor ? altLevelColor : levelColor,
                setAltLevelColor ? altBackgroundColor : backgroundColor, glow::GetTime().deltaTime);
}

void LevelOverworld::OnTriggerEnter(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  setAltLevelColor = true;
  SwitchMusic(altMusicClip);
}

void LevelOverworld::OnTriggerExit(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  setAltLevelColor = false;
  SwitchMusic(musicClip);
}

void LevelOverworld::SwitchMusic(const glow::AudioClipRef& clip) { PlayClip(musicAudioSource.get(), clip); }

glow::Routine LevelOverworld::WaitForDispatchEvents() {
  co_await glow::EndOfFrame();
  co_await glow::Wait(0.25f);
  if (firstTimeReached) EventHandler::DispatchEvent("SocialServiceHandleOverworldAchievements", overworldData);
}

// The back key takes the same path as the quit button in the GUI.
void LevelOverworld::HandleQuitButton() {
  if (glow::GetInput().backPressed()) GuiEventQuitButtonPressed();
}

glow::Routine LevelOverworld::HandleAddons() {
  co_await glow::EndOfFrame();
  for (const std::string& addon : gameData->GetAddons()) HandleAddon(addon);
}

// The payload is the addon's name directly followed by its value, with no separator.
void LevelOverworld::HandleAddon(const std::string& addon) {
  std::string text = addon + std::to_string(gameData->GetAddonValue(addon));
  spdlog::info("addon found: {}", text);
  EventHandler::DispatchEvent(EVENT_ADDON_FOUND, text);
}

glow::Routine LevelOverworld::HandleOtherOverworlds() {
  co_await glow::EndOfFrame();
  // This world is left out because its figures come live from the entrances; adding its saved
  // record as well would count it twice.
  for (const std::shared_ptr<OverworldData>& world : gameData->GetOverworldDataAsArray())
    if (world && world->name != overworldName) HandleOtherOverWorld(world);
  DispatchTotals();
}

// Adds to totals that are not set back here, so each world must pass through once only.
void LevelOverworld::HandleOtherOverWorld(const std::shared_ptr<OverworldData>& world) {
  globalFollowerInGoal = AddCounts(globalFollowerInGoal, world->followerInGoal);
  globalPoints += world->levelPoints;
  EventHandler::DispatchEvent(EVENT_OVERWORLD_FOUND, world);
}

// Sends whole sums, not increments, so it can be repeated after each report. With 12 followers
// home in other worlds and 3 in this one, listeners get 15.
void LevelOverworld::DispatchTotals() {
  EventHandler::DispatchEvent(EVENT_FOLLOWER_IN_GOAL_CHANGED, AddCounts(globalFollowerInGoal, followerInGoal));
  EventHandler::DispatchEvent(EVENT_POINTS_CHANGED, globalPoints + levelPoints);
}

void LevelOverworld::SocialServiceLoginFail() {
  EventHandler::DispatchEvent(EVENT_OVERWORLD_SOCIAL_CONNECT_FAIL, True());
}
void LevelOverworld::SocialServiceLoggedIn() { socialLoggedIn = true; }
void LevelOverworld::SocialServiceLoggedOut() { socialLoggedIn = false; }
// worldSwitchAllowed is read by RequestWorld alone; quitting to the title is not held back by it.
void LevelOverworld::SocialServiceBusy() { worldSwitchAllowed = false; }
void LevelOverworld::SocialServiceDone() { worldSwitchAllowed = true; }

// Only notes the wish and announces it; the title is loaded when GuiEventFadeToBlack arrives.
void LevelOverworld::GuiEventQuitButtonPressed() {
  loadTitle = true;
  EventHandler::DispatchEvent(EVENT_LOAD_TITLE, True());
}

void LevelOverworld::GuiEventShowPopup() { worldSwitchAllowed = false; }
void LevelOverworld::GuiEventHidePopup() { worldSwitchAllowed = true; }

// The title wins over a world requested earlier. A fade with neither pending loads nothing.
void LevelOverworld::GuiEventFadeToBlack() {
  if (loadTitle) game->LoadTitle();
  else if (!worldSwitchName.empty()) game->LoadLevel(worldSwitchName);
}

void LevelOverworld::GuiEventPointsButtonPressed() {}
void LevelOverworld::OverworldLevelChooserEventGoIn() { worldSwitchAllowed = false; }

// A request made while switching is not allowed is dropped, not kept for later.
void LevelOverworld::RequestWorld(const std::string& world) {
  if (!worldSwitchAllowed) return;
  worldSwitchName = world;
  EventHandler::DispatchEvent(EVENT_OVERWORLD_SWITCH, True());
}

// Choosing the world already on screen does nothing. The tutorial request further down skips this
// comparison.
void LevelOverworld::GuiWorldChooserEventGoToWorld(const std::string& world) {
  if (world != overworldName) RequestWorld(world);
}

void LevelOverworld::OverworldWorldChooserEventGoToWorld(const std::string& world) {
  GuiWorldChooserEventGoToWorld(world);
}

void LevelOverworld::GuiWorldChooserEventGoToTutorial(const std::string& world) { RequestWorld(world); }

// Copies the running counts into the record, reports them if logged in, then saves. levelPercent
// is a sum until it is divided here by all entrances, so unbeaten levels pull the average down:
// 100 and 50 from two beaten levels out of three give 50.
void LevelOverworld::OverworldLevelChooserEventLevelDataUpdated() {
  overworldData->levelCount = levelCount;
  overworldData->levelBeaten = levelBeaten;
  // Entrances report before they update, so the count is never 0 here; the guard keeps a
  // NaN out of the save should a map ever be built otherwise.
  overworldData->levelPercent = levelCount > 0 ? levelPercent / static_cast<float>(levelCount) : 0;
  overworldData->followerAlive = followerAlive;
  overworldData->followerInGoal = followerInGoal;
  overworldData->levelPoints = levelPoints;
  // The record is filled in before this point because the achievements event carries it. Without a
  // login the reports are skipped, but the record is still stored and saved.
  if (socialLoggedIn) {
    EventHandler::DispatchEvent("SocialServiceReportGameScore", globalPoints + levelPoints);
    EventHandler::DispatchEvent("SocialServiceHandleOverworldAchievements", overworldData);
    EventHandler::DispatchEvent("SocialServiceHandleGlobalFollowerAchievements",
                                AddCounts(globalFollowerInGoal, followerInGoal));
  }
  // Handed to the store before Save, so that the write includes this update.
  gameData->SetOverworldData(overworldName, overworldData);
  // The record stays in memory when the disk refuses it; the GUI says so, and the next save
  // (the next result taken in, or the next world reached) tries again.
  EventHandler::DispatchEvent(gameData->Save() ? EVENT_SAVED : EVENT_SAVE_FAILED, True());
}

// An entrance without a record still raises levelCount, and with it the divisor of the average
// percentage.
void LevelOverworld::OverworldLevelChooserEventLevelDataNotFound() {
  ++levelCount;
  DispatchTotals();
}

// Adds one beaten level to the running counts. Nothing here recognises a repeated report, so an
// entrance must send its record once per visit to the map.
void LevelOverworld::OverworldLevelChooserEventLevelDataFound(const LevelData* record) {
  if (!record) return;
  ++levelCount;
  ++levelBeaten;
  // A result just achieved counts at once, before the entrance folds it into the bests.
  levelPercent += std::max(record->bestPercentFinished, record->percentFinished);
  // The larger of latest and best counts: 6 followers now against a best of 4 adds 6.
  followerInGoal = AddCounts(followerInGoal, std::max(record->followerInGoal, record->bestFollowerInGoal));
  // There is no best value to compare with here, so the latest result counts as it is.
  followerAlive = AddCounts(followerAlive, record->followerAlive);
  // With 900 points now and a best of 700, a logged-in player gets 900 added, otherwise 700.
  levelPoints += socialLoggedIn ? std::max(record->points, record->bestPoints) : record->bestPoints;
  DispatchTotals();
}

// Shows the points of the one level the creature stands at, apart from the totals;
// OverworldLevelChooserEventLeave sets the display back with 0 and false.
void LevelOverworld::OverworldLevelChooserEventVisit(const LevelData* record) {
  if (!record) return;
  EventHandler::DispatchEvent(EVENT_LEVEL_POINTS_CHANGED, std::max(record->points, record->bestPoints));
  EventHandler::DispatchEvent(EVENT_LEVEL_HAS_VISITED_LEVEL_DATA, True());
}

void LevelOverworld::OverworldLevelChooserEventLeave() {
  EventHandler::DispatchEvent(EVENT_LEVEL_POINTS_CHANGED, 0.0f);
  EventHandler::DispatchEvent(EVENT_LEVEL_HAS_VISITED_LEVEL_DATA, std::make_shared<Boolean>(false));
}
