/*
 * Runs one level entrance of an overworld map, from showing its saved result to loading its level.
 * Start sets label, animation and star from the record that Awake fetched; a routine then replays
 * the result if this level was just beaten and announces the record to the map. Once the result
 * animation ends, the run is folded into the record and stored, and a first finish sends an event
 * that lets the following entrance open. These paths end in ReportReady, which gives the map back
 * to the player. Going in only marks the entrance as clicked; the level loads when the GUI has
 * faded to black.
 */
#include "game/overworld/overworld_level_chooser.h"

#include "engine/physics/volume.h"
#include "engine/runtime/engine.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/float.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/gui/number_text.h"
#include "game/gui/play_clip.h"
#include "game/overworld/creature_contact.h"
#include "game/overworld/overworld_level_splitter.h"
#include "game/overworld/pointer_on_map.h"

namespace {

const char* const kChooserEvents[] = {
    "LevelOverworldEventLoadTitle", "SocialServiceLoggedIn", "SocialServiceLoggedOut", "SocialServiceBusy",
    "SocialServiceDone", "GuiEventShowPopup", "GuiEventHidePopup", "GuiWorldChooserEventGoToWorld",
    "OverworldLevelSplitterEventCleared", "GuiEventFadeToBlack", "OverworldLevelChooserEventFirstTimeBeaten",
};

}  // namespace

void OverworldLevelChooser::Describe(glow::ClassBuilder<OverworldLevelChooser>& c) {
  c.Field("sceneName", &OverworldLevelChooser::sceneName).NamesScene("level");
  c.Field("levelName", &OverworldLevelChooser::levelName);
  c.Field("tutorialSceneName", &OverworldLevelChooser::tutorialSceneName).NamesScene();
  c.Field("tutorialLevelName", &OverworldLevelChooser::tutorialLevelName).NamesScene("level");
  c.Field("prevLevelChooser", &OverworldLevelChooser::prevLevelChooser);
  c.Field("prevLevelSplitter", &OverworldLevelChooser::prevLevelSplitter);
  c.Field("animator", &OverworldLevelChooser::animator);
  c.Field("clearStar", &OverworldLevelChooser::clearStar);
  c.Field("levelNameUiText", &OverworldLevelChooser::levelNameUiText);
  c.Field("levelPercentUiText", &OverworldLevelChooser::levelPercentUiText);
  c.Field("playerParent", &OverworldLevelChooser::playerParent);
  c.Field("audioIdleSource", &OverworldLevelChooser::audioIdleSource);
  c.Field("audioEffectSource", &OverworldLevelChooser::audioEffectSource);
  c.Field("audioSchildClip", &OverworldLevelChooser::audioSchildClip);
  c.Field("audioGoInClip", &OverworldLevelChooser::audioGoInClip);
  c.Field("audioHitClip", &OverworldLevelChooser::audioHitClip);
  c.Field("audioFallClip", &OverworldLevelChooser::audioFallClip);

  c.Op("WaitForDispatchStartEvents", &OverworldLevelChooser::WaitForDispatchStartEvents);
  c.Op("LevelOverworldEventLoadTitle", &OverworldLevelChooser::LevelOverworldEventLoadTitle);
  c.Op("SocialServiceLoggedIn", &OverworldLevelChooser::SocialServiceLoggedIn);
  c.Op("SocialServiceLoggedOut", &OverworldLevelChooser::SocialServiceLoggedOut);
  c.Op("SocialServiceBusy", &OverworldLevelChooser::SocialServiceBusy);
  c.Op("SocialServiceDone", &OverworldLevelChooser::SocialServiceDone);
  c.Op("GuiEventShowPopup", &OverworldLevelChooser::GuiEventShowPopup);
  c.Op("GuiEventHidePopup", &OverworldLevelChooser::GuiEventHidePopup);
  c.Op("GuiWorldChooserEventGoToWorld", &OverworldLevelChooser::GuiWorldChooserEventGoToWorld);
  c.Op(OverworldLevelSplitter::EVENT_CLEARED, &OverworldLevelChooser::OverworldLevelSplitterEventCleared);
  c.Op("GuiEventFadeToBlack", &OverworldLevelChooser::GuiEventFadeToBlack);
  c.Op("OverworldLevelChooserEventFirstTimeBeaten", &OverworldLevelChooser::OverworldLevelChooserEventFirstTimeBeaten);
  c.Op("HandleActivation", &OverworldLevelChooser::HandleActivation);
  c.Op("UpdateLevelData", &OverworldLevelChooser::UpdateLevelData);
  c.Op("GoInDone", &OverworldLevelChooser::GoInDone);
  c.Op("ActivatingDone", &OverworldLevelChooser::ActivatingDone);
  c.Op("SkipLevelBeatenAnimation", &OverworldLevelChooser::SkipLevelBeatenAnimation);
  c.Op("LevelBeatenAnimationDone", &OverworldLevelChooser::LevelBeatenAnimationDone);
  c.Op("SwitchPercentageText", &OverworldLevelChooser::SwitchPercentageText);
  c.Op("SwitchPercentageTextBack", &OverworldLevelChooser::SwitchPercentageTextBack);
  c.Op("GoInButtonClick", &OverworldLevelChooser::GoInButtonClick);
  c.Op("PlaySchildSound", &OverworldLevelChooser::PlaySchildSound);
  c.Op("PlayGoInSound", &OverworldLevelChooser::PlayGoInSound);
  c.Op("PlayHit", &OverworldLevelChooser::PlayHit);
  c.Op("PlayFallSound", &OverworldLevelChooser::PlayFallSound);
  c.Op("PlayAudio", &OverworldLevelChooser::PlayAudio);
}
GLOW_COMPONENT(OverworldLevelChooser)

std::shared_ptr<LevelData> OverworldLevelChooser::Record(const std::string& name) const {
  // Null when the store has no result for that name; the callers test for it.
  return game->GetGameData()->GetLevelData(name);
}

// The game pointer must be set here and not in Start: another entrance's Start may ask this one,
// as its predecessor, whether its level has been played, and that goes through game.
void OverworldLevelChooser::Awake() {
  game = Game::Get();
  levelData = Record(sceneName);
}

void OverworldLevelChooser::Start() {
  SetInitialText();
  SetActivationAnimationState();
  SetClearState();
  for (const char* e : kChooserEvents) EventHandler::AddEventListener(e, this);
  StartRoutine(WaitForDispatchStartEvents());
}

// The entrance is its own go-in button: a tap on it (down and up on it, not a drag of the
// map that passes over it) while the creature is there and the entrance is open.
void OverworldLevelChooser::Update() {
  const glow::Input& input = glow::GetInput();
  // Where the press began is remembered until the release, which is tested again, so both ends of
  // the tap must lie on the entrance.
  if (input.pointerDown()) tapStarted = PointerOnEntrance();
  if (!input.pointerUp()) return;
  const bool tapped = tapStarted && PointerOnEntrance();
  tapStarted = false;
  if (tapped && playerInside && IsActive()) GoInButtonClick();
}

// On the entrance means inside its trigger volume, the building's footprint, at its depth.
bool OverworldLevelChooser::PointerOnEntrance() const { return PointOnEntrance(glow::GetInput().pointerPosition()); }

bool OverworldLevelChooser::PointOnEntrance(glow::Vec2 screen) const {
  // The screen point is projected onto the map at this entrance's own z, so entrances at different
  // depths are each tested correctly under a perspective view.
  const std::optional<glow::Vec2> hit = ScreenPointOnMap(screen, transform().position().z);
  if (!hit) return false;
  for (glow::Volume* v : object()->GetComponents<glow::Volume>())
    if (v->isTrigger && v->bounds().Contains(*hit)) return true;
  return false;
}

glow::Routine OverworldLevelChooser::WaitForDispatchStartEvents() {
  // Waiting for the end of the frame lets objects that start in the same frame register their
  // listeners before the first event goes out.
  co_await glow::EndOfFrame();
  SetPlayerVisitState();
  co_await glow::NextFrame();
  co_await glow::EndOfFrame();
  // One of the two events goes out for each entrance, with or without a record, so a listener can
  // count entrances as well as results.
  if (levelData) EventHandler::DispatchEvent(EVENT_LEVEL_DATA_FOUND, levelData);
  else EventHandler::DispatchEvent(EVENT_LEVEL_DATA_NOT_FOUND, std::make_shared<Boolean>(true));
}

// --- events ----------------------------------------------------------------------------

void OverworldLevelChooser::LevelOverworldEventLoadTitle() { loadingTitle = true; }
// Decides in UpdateLevelData whether the points of a run count.
void OverworldLevelChooser::SocialServiceLoggedIn() { socialLoggedIn = true; }
void OverworldLevelChooser::SocialServiceLoggedOut() { socialLoggedIn = false; }
void OverworldLevelChooser::SocialServiceBusy() { socialBusy = true; }
void OverworldLevelChooser::SocialServiceDone() { socialBusy = false; }
void OverworldLevelChooser::GuiEventShowPopup() { clickable = false; }
void OverworldLevelChooser::GuiEventHidePopup() { clickable = true; }
void OverworldLevelChooser::GuiWorldChooserEventGoToWorld() { clickable = false; }

void OverworldLevelChooser::OverworldLevelSplitterEventCleared(OverworldLevelSplitter* gate) {
  // The event reaches all entrances on the map; only the one behind this gate reacts.
  if (gate && gate == prevLevelSplitter.get()) HandleActivation();
}

void OverworldLevelChooser::GuiEventFadeToBlack() {
  // Other entrances hear the fade as well, so clicked singles out the one to load. The tutorial is
  // decided afresh here by the same test as at the click.
  if (clicked) game->LoadLevel(LoadTutorial() ? tutorialSceneName : sceneName);
}

// Sent by the beaten entrance and heard by the others and by itself. HandleActivation sorts out
// which of them has the beaten one as its predecessor.
void OverworldLevelChooser::OverworldLevelChooserEventFirstTimeBeaten() { HandleActivation(); }

// --- predicates ------------------------------------------------------------------------

bool OverworldLevelChooser::IsClickable() const { return !loadingTitle && !socialBusy && clickable; }

bool OverworldLevelChooser::LoadTutorial() const {
  // Both names are needed: one is the scene to load, the other the key of its record. The tutorial
  // comes first until its best count equals followerAlive: 7 of 10 sends the player there again,
  // 10 of 10 opens the level itself.
  if (tutorialSceneName.empty() || tutorialLevelName.empty()) return false;
  std::shared_ptr<LevelData> tutorial = Record(tutorialLevelName);
  return !tutorial || tutorial->bestFollowerInGoal != tutorial->followerAlive;
}

bool OverworldLevelChooser::LevelHasLastBeenPlayed() const {
  return game->GetGameData()->GetCurrentLevel() == sceneName;
}

bool OverworldLevelChooser::TutorialHasLastBeenPlayed() const {
  return !tutorialLevelName.empty() && game->GetGameData()->GetCurrentLevel() == tutorialLevelName;
}

bool OverworldLevelChooser::LevelHasJustBeenBeaten() const {
  // Both conditions are needed, as justBeaten belongs to the record and stays set until
  // UpdateLevelData clears it.
  if (!LevelHasLastBeenPlayed()) return false;
  std::shared_ptr<LevelData> record = Record(sceneName);
  return record && record->justBeaten;
}

// A stored record is enough, whatever its score.
bool OverworldLevelChooser::LevelHasBeenPlayed() const { return game->GetGameData()->HasLevelData(sceneName); }

bool OverworldLevelChooser::LevelFirstTimeBeaten() const {
  std::shared_ptr<LevelData> record = Record(sceneName);
  return record && record->firstTimeBeaten;
}

bool OverworldLevelChooser::IsActive() const {
  // An entrance with no predecessor is open from the start. Otherwise one met condition is enough,
  // and a record of its own keeps an entrance open whatever its predecessors say.
  if (!prevLevelChooser && !prevLevelSplitter) return true;
  return (prevLevelChooser && prevLevelChooser->LevelHasBeenPlayed()) ||
         (prevLevelSplitter && prevLevelSplitter->IsCleared()) || LevelHasBeenPlayed();
}

// True only in the short time after the predecessor's first finish, until UpdateLevelData clears
// firstTimeBeaten there, or when the gate was just cleared. IsActive stays true afterwards.
bool OverworldLevelChooser::IsActivating() const {
  return (prevLevelChooser && prevLevelChooser->LevelHasLastBeenPlayed() && prevLevelChooser->LevelFirstTimeBeaten()) ||
         (prevLevelSplitter && prevLevelSplitter->JustCleared());
}

// --- start-up states -------------------------------------------------------------------

void OverworldLevelChooser::SetInitialText() {
  if (levelNameUiText) levelNameUiText->text = levelName;
  // A first finish keeps the label empty until the result animation shows the percentage.
  if (!levelData || levelData->firstTimeBeaten) {
    if (levelPercentUiText) levelPercentUiText->text = "";
  } else {
    ShowPercent(levelData->bestPercentFinished);
  }
}

void OverworldLevelChooser::SetActivationAnimationState() {
  if (IsActive()) {
    SetAni(ACTIVE);
    if (audioIdleSource) audioIdleSource->Play();
  } else {
    SetAni(INACTIVE);
  }
}

void OverworldLevelChooser::SetClearState() {
  std::shared_ptr<LevelData> record = Record(sceneName);
  // Runs at Start and again after a result was stored, so a run that brings everyone home lights
  // the star at once.
  if (clearStar) clearStar->SetActive(record && record->bestFollowerInGoal == record->followerAlive);
}

void OverworldLevelChooser::SetPlayerVisitState() {
  // Coming back from the tutorial also counts as coming back to this entrance, but only the level
  // itself can have a result to play.
  if (!LevelHasLastBeenPlayed() && !TutorialHasLastBeenPlayed()) return;
  // This event brings camera and creature here and freezes the view, so both branches below have
  // to lead to ReportReady in the end.
  EventHandler::DispatchEvent(EVENT_LAST_BEATEN, this);
  if (levelData) EventHandler::DispatchEvent(EVENT_VISIT, levelData);
  if (LevelHasJustBeenBeaten()) SetPlayerJustBeatenState();
  else SkipLevelBeatenAnimation();
}

// --- the result of the run just played -------------------------------------------------

void OverworldLevelChooser::SetPlayerJustBeatenState() {
  // The creature has just been put on this entrance; its contact would set BEFORE_GO_IN over the
  // result animation. ReportReady turns the trigger on again.
  SetTriggerEnabled(false);
  GameData* store = game->GetGameData();
  // A run that timed out or was quit shows no result animation and goes straight on to the release
  // of the map.
  if (!levelData || store->GetLevelTimeOut() || store->GetLevelQuit()) {
    SkipLevelBeatenAnimation();
    return;
  }
  // With a best of 6 out of 10 alive, a run of 10 gives CLEAR, 8 IMPROVEMENT, 6 EQUAL and 4 LOWER;
  // 0 against a best of 0 gives MISS. Repeating a full 10 is EQUAL, since CLEAR needs a new best.
  const int n = levelData->followerInGoal, best = levelData->bestFollowerInGoal;
  int result = LOWER;
  if (n > best) result = n == levelData->followerAlive ? CLEAR : IMPROVEMENT;
  else if (n == best) result = n != 0 ? EQUAL : MISS;
  SetAni(result);
  // Only the gain is sent: 1200 points against a best of 1000 give 200. It has to be worked out
  // before UpdateLevelData makes the two values equal.
  if (levelData->points > levelData->bestPoints)
    EventHandler::DispatchEvent(EVENT_ADD_POINTS, std::make_shared<Float>(levelData->points - levelData->bestPoints));
}

void OverworldLevelChooser::LevelBeatenAnimationDone() {
  // This must come before UpdateLevelData, which clears firstTimeBeaten. In the other order the
  // first finish would go unnoticed and the next entrance would get no event to open.
  SkipLevelBeatenAnimation();
  UpdateLevelData();
  // The animation switched the label back to the best before the run was folded into it.
  SwitchPercentageTextBack();
  SetClearState();
}

void OverworldLevelChooser::SkipLevelBeatenAnimation() {
  // On a first finish this entrance does not report ready directly. Its own event comes back to it
  // through HandleActivation, which does so while the next entrance starts to open.
  if (LevelFirstTimeBeaten()) {
    EventHandler::DispatchEvent(EVENT_FIRST_TIME_BEATEN, this);
    return;
  }
  ReportReady();
}

void OverworldLevelChooser::UpdateLevelData() {
  if (!levelData) return;
  // The best percentage follows the follower count and is not a maximum of its own: a run that
  // only equals the best count leaves it as it was.
  if (levelData->followerInGoal > levelData->bestFollowerInGoal) {
    levelData->bestFollowerInGoal = levelData->followerInGoal;
    levelData->bestPercentFinished = levelData->percentFinished;
  }
  // Points and best points leave this block equal. With a best of 1000 and a run of 1200, both
  // become 1200 when signed in and 1000 when not. The service is told only after this, so it gets
  // the higher value.
  if (socialLoggedIn) {
    if (levelData->points > levelData->bestPoints) levelData->bestPoints = levelData->points;
    else levelData->points = levelData->bestPoints;
    EventHandler::DispatchEvent("SocialServiceReportScore", levelData);
    EventHandler::DispatchEvent("SocialServiceHandleLevelAchievements", levelData);
  } else {
    // Points count only while signed in to the games service.
    levelData->points = levelData->bestPoints;
  }
  // With both flags cleared, the next return to the map neither replays this result nor opens the
  // next entrance again.
  levelData->firstTimeBeaten = false;
  levelData->justBeaten = false;
  // The record goes into the store before the event, so that listeners who read or save the store
  // find the new result. A record without a name is filed under the scene's name.
  game->GetGameData()->SetLevelData(levelData->name.value_or(sceneName), levelData);
  EventHandler::DispatchEvent(EVENT_LEVEL_DATA_UPDATED, this);
}

// Shows the run's own percentage for the length of the result animation; SwitchPercentageTextBack
// puts the best one back.
void OverworldLevelChooser::SwitchPercentageText() {
  if (levelData) ShowPercent(levelData->percentFinished);
}

void OverworldLevelChooser::SwitchPercentageTextBack() {
  if (levelData) ShowPercent(levelData->bestPercentFinished);
}

void OverworldLevelChooser::ShowPercent(float percent) {
  if (levelPercentUiText) levelPercentUiText->text = RoundText(percent) + "%";
}

// --- activation ------------------------------------------------------------------------

void OverworldLevelChooser::HandleActivation() {
  // Most entrances that hear a first finish are not the next to open and only report ready.
  if (!IsActivating()) {
    ReportReady();
    return;
  }
  // Gives the camera its new target, this entrance, while the view is still held.
  EventHandler::DispatchEvent(EVENT_PREV_FIRST_TIME_BEATEN, this);
  // The camera brings the creature here while the entrance opens; arriving must not cut the
  // opening short, or its end (which frees the map) would never come.
  SetTriggerEnabled(false);
  SetAni(ACTIVATE);
  if (audioIdleSource) audioIdleSource->Play();
}

// Called by name when the opening has played out; it completes what HandleActivation left pending.
void OverworldLevelChooser::ActivatingDone() { ReportReady(); }

// The common end of results, openings and plain returns: the camera accepts input again, and this
// entrance reacts to the creature once more.
void OverworldLevelChooser::ReportReady() {
  EventHandler::DispatchEvent(EVENT_ACTIVATION_DONE, this);
  SetTriggerEnabled(true);
}

// --- the creature and the go-in button -------------------------------------------------

void OverworldLevelChooser::OnTriggerEnter(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  // Update accepts a tap only while this is set, so the creature must stand here before the level
  // can be entered.
  playerInside = true;
  SetAni(BEFORE_GO_IN);
  PlaySchildSound();
  if (levelData) EventHandler::DispatchEvent(EVENT_VISIT, levelData);
}

void OverworldLevelChooser::OnTriggerExit(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  playerInside = false;
  SetAni(BEFORE_GO_IN_BACK);
  PlaySchildSound();
  // Like the visit event, this goes out only when there is a record to pass along.
  if (levelData) EventHandler::DispatchEvent(EVENT_LEAVE, levelData);
}

void OverworldLevelChooser::GoInButtonClick() {
  // Title loading, a busy service and an open pop-up each block on their own, so closing a pop-up
  // does not allow a click while the service is still busy.
  if (!IsClickable()) return;
  // The tutorial skips the go-in animation and so reports it as done at once. For the level, GO_IN
  // starts the animation and GoInDone follows by name at its end.
  if (LoadTutorial()) {
    EventHandler::DispatchEvent(EVENT_GO_IN_DONE, this);
  } else {
    EventHandler::DispatchEvent(EVENT_GO_IN, this);
    SetAni(GO_IN);
  }
  // Nothing loads yet; GuiEventFadeToBlack looks at this flag once the screen is dark.
  clicked = true;
}

void OverworldLevelChooser::GoInDone() { EventHandler::DispatchEvent(EVENT_GO_IN_DONE, this); }

// --- helpers ---------------------------------------------------------------------------

void OverworldLevelChooser::SetAni(int value) {
  if (animator) animator->SetInteger("ani", value);
}

void OverworldLevelChooser::SetTriggerEnabled(bool on) {
  // Only trigger volumes are switched; solid ones on the same object keep working.
  for (glow::Volume* v : object()->GetComponents<glow::Volume>())
    if (v->isTrigger) v->SetEnabled(on);
}

void OverworldLevelChooser::PlaySchildSound() { PlayClip(audioEffectSource.get(), audioSchildClip); }
void OverworldLevelChooser::PlayGoInSound() { PlayClip(audioEffectSource.get(), audioGoInClip); }
void OverworldLevelChooser::PlayHit() { PlayClip(audioEffectSource.get(), audioHitClip); }
void OverworldLevelChooser::PlayFallSound() { PlayClip(audioEffectSource.get(), audioFallClip); }
void OverworldLevelChooser::PlayAudio(glow::AudioClipRef clip) { PlayClip(audioEffectSource.get(), std::move(clip)); }
