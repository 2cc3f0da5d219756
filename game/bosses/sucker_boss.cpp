#include "game/bosses/sucker_boss.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/bosses/release_followers.h"
#include "game/bosses/sucker_boss_arm.h"
#include "game/camera/camera_focus_point.h"
#include "game/core/event_handler.h"
#include "game/gui/play_clip.h"
#include "game/hazards/sucker.h"
#include "game/hazards/sucker_base.h"
#include "game/level/follower.h"
#include "game/level/player.h"
#include "game/level/trigger.h"

// Each round the arms come closer to the creature before they shy away, and the focus shows
// more of the arena; the time allowed grows with the order to remember. The heads spring back
// softly enough that the creature, flying at a dodging arm at full speed, can push one off;
// softer each round, as the heads must be pushed farther.
const SuckerBoss::Phase SuckerBoss::kFirstPhase{1, 1.8f, 6, 6, 80, 2, 600, 0.5f};
const SuckerBoss::Phase SuckerBoss::kSecondPhase{2, 2.2f, 10, 8, 85, 2.5f, 480, 0.25f};
const SuckerBoss::Phase SuckerBoss::kThirdPhase{3, 2.6f, 14, 10, 90, 3, 400, 0.125f};

namespace {

constexpr int kLastArmState = 4;
constexpr float kLastZoomFactor = 1.4f;
// Between one arm getting its settings and lighting up, and between arms at the end.
constexpr float kArmStep = 0.25f;

// The arm phases: the state each is played in and the state a won phase leads to.
bool IsArmPhaseState(int state) { return state == 3 || state == 7 || state == 11; }

}  // namespace

void SuckerBoss::Describe(glow::ClassBuilder<SuckerBoss>& c) {
  c.Field("state", &SuckerBoss::state);
  c.Field("maxFollower", &SuckerBoss::maxFollower);
  c.Field("spawnFollower", &SuckerBoss::spawnFollower);
  c.Field("suckerBossArmArray", &SuckerBoss::suckerBossArmArray,
          [](const std::vector<glow::Ref<SuckerBossArm>>& arms) -> std::string {
            return arms.size() >= 3 ? "" : "the fight needs at least three arms";
          });
  c.Field("motherFocusPoint", &SuckerBoss::motherFocusPoint);
  c.Field("motherSucker", &SuckerBoss::motherSucker);
  c.Field("exitTrigger", &SuckerBoss::exitTrigger);
  c.Field("exitFocusPoint", &SuckerBoss::exitFocusPoint);
  c.Field("animator", &SuckerBoss::animator);
  c.Field("followerTemplate", &SuckerBoss::followerTemplate);
  c.Field("arm", &SuckerBoss::arm);
  c.Field("musicAudioSource", &SuckerBoss::musicAudioSource);
  c.Field("preFightAudioClip", &SuckerBoss::preFightAudioClip);
  c.Field("fightAudioClip", &SuckerBoss::fightAudioClip);
  c.Field("effectAudioSource", &SuckerBoss::effectAudioSource);
  c.Field("defeatedAudioClip", &SuckerBoss::defeatedAudioClip);
  c.Op(Player::EVENT_CHARGING, &SuckerBoss::PlayerEventCharging);
  c.Op(Player::EVENT_NO_ENERGY, &SuckerBoss::PlayerEventNoEnergy);
  c.Op("MakeActive", &SuckerBoss::MakeActive);
  c.Op("MakeInactive", &SuckerBoss::MakeInactive);
  c.Op("Released", &SuckerBoss::Released);
  c.Op("Focused", &SuckerBoss::Focused);
  c.Op("DisableArms", &SuckerBoss::DisableArms);
  c.Op("ActivateArms", &SuckerBoss::ActivateArms);
  c.Op("ResetArms", &SuckerBoss::ResetArms);
  c.Op("RandomizeArms", &SuckerBoss::RandomizeArms);
  c.Op("SetFirstArmState", &SuckerBoss::SetFirstArmState);
  c.Op("SetSecondArmState", &SuckerBoss::SetSecondArmState);
  c.Op("SetThirdArmState", &SuckerBoss::SetThirdArmState);
  c.Op("SetLastArmState", &SuckerBoss::SetLastArmState);
  c.Op("DestroyMother", &SuckerBoss::DestroyMother);
  c.Op("HurtMother", &SuckerBoss::HurtMother);
  c.Op("ActivateMother", &SuckerBoss::ActivateMother);
  c.Op("SpanFollower", &SuckerBoss::SpanFollower);
  c.Op("HurtAnimationDone", &SuckerBoss::HurtAnimationDone);
  c.Op("GenerateRandomRotation", &SuckerBoss::GenerateRandomRotation);
  c.Op("PlayEffect", &SuckerBoss::PlayEffect);
}
GLOW_COMPONENT(SuckerBoss)

void SuckerBoss::Start() {
  // The turning part holds still until the first round asks for a turn.
  if (arm) targetRot = arm->transform().rotation();
  if (motherSucker) motherSucker->Deactivate();
  EventHandler::AddEventListener(Player::EVENT_NO_ENERGY, this);
  EventHandler::AddEventListener(Player::EVENT_CHARGING, this);
}

void SuckerBoss::Update() {
  // A phase that is not finished in time lights every arm again, and the count starts over.
  if ((armTriggerd == 1 || armTriggerd == 2) && IsArmPhaseState(state) &&
      glow::GetTime().time - lastTimeArmTriggerd > waitForAllArmsTriggerd)
    StartRoutine(ActivateArms());
}

void SuckerBoss::FixedUpdate() { Rotate(); }

void SuckerBoss::PlayerEventCharging(const Boolean*) {
  playerHasNoEnergy = false;
  if (IsArmPhaseState(state)) StartRoutine(ActivateArms());
}

void SuckerBoss::PlayerEventNoEnergy(const Boolean*) {
  playerHasNoEnergy = true;
  if (IsArmPhaseState(state)) StartRoutine(DisableArms());
}

void SuckerBoss::MakeActive() {
  if (state != STATE_WAITING) return;
  state = STATE_FLY_TO_MOTHER;
  if (motherFocusPoint) motherFocusPoint->Focus();
}

void SuckerBoss::MakeInactive() {
  switch (state) {
    case 1:
    case 5:
    case 9:
      ++state;
      HurtMother();
      break;
    case 13:
      state = STATE_MOTHER_DESTROYED;
      DestroyMother();
      // Her base is already down: its report is what runs here. Switching the whole base off
      // again would send that report straight back into this call, so only her head is held off.
      if (motherSucker && motherSucker->sucker) motherSucker->sucker->Deactivate();
      PlayMusicAudioClip(preFightAudioClip);
      PlayEffect(defeatedAudioClip);
      break;
    default:
      return;
  }
  if (motherFocusPoint) motherFocusPoint->Focus();
}

glow::Routine SuckerBoss::Focused() {
  switch (state) {
    case STATE_FLY_TO_MOTHER:
      state = 1;
      co_await glow::Wait(1);
      StartRoutine(ActivateMother());
      co_await glow::Wait(3);
      if (motherFocusPoint) motherFocusPoint->Reset();
      PlayMusicAudioClip(preFightAudioClip);
      break;
    case 2:
    case 6:
    case 10: {
      const bool firstPhase = state == 2;
      ++state;
      co_await glow::Wait(1);
      StartRoutine(StartPhase(state));
      co_await glow::Wait(2);
      GenerateRandomRotation();
      if (playerHasNoEnergy) StartRoutine(DisableArms());
      if (motherFocusPoint) motherFocusPoint->Reset();
      if (firstPhase) PlayMusicAudioClip(fightAudioClip);
      break;
    }
    case 4:
    case 8:
    case 12:
      ++state;
      co_await glow::Wait(1);
      StartRoutine(ActivateMother());
      co_await glow::Wait(2);
      if (motherFocusPoint) motherFocusPoint->Reset();
      break;
    case STATE_MOTHER_DESTROYED:
      state = STATE_EXIT_SHOWN;
      StartRoutine(SetLastArmState());
      co_await glow::Wait(1);
      if (exitFocusPoint) exitFocusPoint->Focus();
      break;
    case STATE_EXIT_SHOWN:
      state = STATE_EXIT_OPENED;
      co_await glow::Wait(1);
      if (exitTrigger) exitTrigger->ToggleActive();
      co_await glow::Wait(1);
      if (motherFocusPoint) motherFocusPoint->Focus();
      break;
    case STATE_EXIT_OPENED:
      state = STATE_OVER;
      co_await glow::Wait(1);
      if (motherSucker) {
        motherSucker->SetLightRadius(kLastLightRadius);
        if (motherSucker->sucker) motherSucker->sucker->autoReactivateTime = kLastReactivateTime;
        motherSucker->Activate();
      }
      co_await glow::Wait(2);
      if (motherFocusPoint) motherFocusPoint->Reset();
      break;
    default:
      break;
  }
}

void SuckerBoss::ArmTriggered(SuckerBossArm* knocked) {
  if (isDeactivating || playerHasNoEnergy) return;
  // Outside an arm phase a stray knock neither counts nor resets: a reset there would pull the
  // camera away in the middle of the mother's scene.
  if (!IsArmPhaseState(state)) return;
  const bool next = armTriggerd < static_cast<int>(suckerBossArmArray.size()) &&
                    suckerBossArmArray[static_cast<size_t>(armTriggerd)].get() == knocked;
  if (!next) {
    state = 3;  // from a later phase the fight falls back to the first
    StartRoutine(ResetArms());
    return;
  }
  ++armTriggerd;
  lastTimeArmTriggerd = glow::GetTime().time;
  if (armTriggerd < 3) return;
  ++state;
  if (motherFocusPoint) motherFocusPoint->Focus();
}

glow::Routine SuckerBoss::DisableArms() {
  armTriggerd = 0;
  isDeactivating = true;
  SwitchArms(false);
  co_await glow::EndOfFrame();
  isDeactivating = false;
}

glow::Routine SuckerBoss::ActivateArms() {
  SwitchArms(true);
  co_await glow::EndOfFrame();
  armTriggerd = 0;
}

glow::Routine SuckerBoss::ResetArms() {
  isDeactivating = true;
  armTriggerd = 0;
  if (motherFocusPoint) motherFocusPoint->Focus();
  co_await glow::Wait(1);
  SwitchArms(false);
  co_await glow::Wait(1);
  if (IsArmPhaseState(state)) StartRoutine(StartPhase(state));
  co_await glow::Wait(2);
  GenerateRandomRotation();
  if (motherFocusPoint) motherFocusPoint->Reset();
  co_await glow::NextFrame();
  co_await glow::EndOfFrame();
  isDeactivating = false;
}

void SuckerBoss::RandomizeArms() {
  // Each arm moves to another place than it had, so no round repeats the last one's order.
  glow::Random& random = glow::GetRandom();
  for (size_t k = suckerBossArmArray.size(); k-- > 1;) {
    const auto j = static_cast<size_t>(random.Range(0, static_cast<int>(k)));
    std::swap(suckerBossArmArray[j], suckerBossArmArray[k]);
  }
}

glow::Routine SuckerBoss::SetFirstArmState() { co_await SetArmState(kFirstPhase); }
glow::Routine SuckerBoss::SetSecondArmState() { co_await SetArmState(kSecondPhase); }
glow::Routine SuckerBoss::SetThirdArmState() { co_await SetArmState(kThirdPhase); }

glow::Routine SuckerBoss::StartPhase(int phaseState) {
  if (phaseState == 3) co_await SetFirstArmState();
  else if (phaseState == 7) co_await SetSecondArmState();
  else if (phaseState == 11) co_await SetThirdArmState();
}

glow::Routine SuckerBoss::SetArmState(const Phase& phase) {
  armTriggerd = 0;
  if (motherFocusPoint) motherFocusPoint->zoomFactor = phase.zoomFactor;
  waitForAllArmsTriggerd = phase.waitForAllArms;
  RandomizeArms();
  // The order the arms light up in is the order the creature must knock them in.
  const auto arms = suckerBossArmArray;
  for (const auto& a : arms) {
    if (!a) continue;
    a->SetState(phase.armState);
    a->SetDodgeDistance(phase.dodgeStartDistance);
    a->SetDodgeSpeed(phase.dodgeSpeed);
    a->SetDisableDistance(phase.disableDistance);
    a->SetRecoverSpeed(phase.recoverySpeed);
    co_await glow::Wait(kArmStep);
    if (a) a->Activate();
    co_await glow::Wait(phase.pauseAfterArm);
  }
}

glow::Routine SuckerBoss::SetLastArmState() {
  if (motherFocusPoint) motherFocusPoint->zoomFactor = kLastZoomFactor;
  armTriggerd = 0;
  const auto arms = suckerBossArmArray;
  for (const auto& a : arms) {
    if (a) a->SetState(kLastArmState);
    co_await glow::Wait(kArmStep);
  }
}

void SuckerBoss::DestroyMother() { SetMotherBool("hurt", true); }

void SuckerBoss::HurtMother() {
  if (motherFocusPoint) motherFocusPoint->waitTillFocus = 0;
  SetMotherBool("active", false);
  SetMotherBool("hurt", true);
}

glow::Routine SuckerBoss::ActivateMother() {
  SetMotherBool("active", true);
  co_await glow::Wait(0.15f);
  SpanFollower(kFollowersPerOpening);
  if (motherSucker) motherSucker->Activate();
}

void SuckerBoss::SpanFollower(int count) {
  const int n = std::clamp(count, 0, std::max(maxFollower - spawnFollower, 0));
  spawnFollower += n;
  ReleaseFollowers(*object()->scene(), followerTemplate, transform().position(), kSpawnSpread, n);
}

void SuckerBoss::HurtAnimationDone() { SetMotherBool("hurt", false); }

void SuckerBoss::PlayMusicAudioClip(const glow::AudioClipRef& clip) { PlayClip(musicAudioSource.get(), clip); }

void SuckerBoss::PlayEffect(glow::AudioClipRef clip) { PlayClip(effectAudioSource.get(), std::move(clip)); }

void SuckerBoss::GenerateRandomRotation() {
  if (!arm) return;
  targetRot = arm->transform().rotation() * glow::Quat::FromAngle(glow::GetRandom().Range(0.0f, 360.0f));
}

void SuckerBoss::Rotate() {
  if (!arm) return;
  glow::Transform& t = arm->transform();
  t.SetRotation(glow::Slerp(t.rotation(), targetRot, glow::GetTime().deltaTime * 0.5f));
}

bool SuckerBoss::IsInArmPhase() const { return IsArmPhaseState(state); }

float SuckerBoss::ArmTimeLeft() const {
  if (armTriggerd == 0) return waitForAllArmsTriggerd;
  return std::max(0.0f, waitForAllArmsTriggerd - static_cast<float>(glow::GetTime().time - lastTimeArmTriggerd));
}

void SuckerBoss::SwitchArms(bool on) {
  const auto arms = suckerBossArmArray;  // an arm's switch may reach back into the boss
  for (const auto& a : arms) {
    if (!a) continue;
    if (on) a->Activate();
    else a->Deactivate();
  }
}

void SuckerBoss::SetMotherBool(const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}
