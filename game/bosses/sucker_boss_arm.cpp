/*
 * Moves one boss arm. Each fixed step gives the head a velocity made of a pull towards a target
 * place and, while unhurt, a push away from the creature, then turns it and lays the stalk between
 * head and root. `isActive` decides whether a knock counts, `hurt` whether the arm dodges around
 * its default place or withdraws to its hurt place. MakeActive and MakeInactive switch both flags
 * together, and MakeInactive also reports to the boss. Dodge values set between steps take effect
 * at the next one.
 */
#include "game/bosses/sucker_boss_arm.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/bosses/sucker_boss.h"
#include "game/hazards/sucker.h"
#include "game/hazards/stalk.h"
#include "game/hazards/sucker_base.h"

void SuckerBossArm::Describe(glow::ClassBuilder<SuckerBossArm>& c) {
  c.Field("suckerBoss", &SuckerBossArm::suckerBoss);
  c.Field("dodgeSpeed", &SuckerBossArm::dodgeSpeed);
  c.Field("dodgeStartDistance", &SuckerBossArm::dodgeStartDistance);
  c.Field("arm", &SuckerBossArm::arm);
  c.Field("stengelPosition", &SuckerBossArm::stengelPosition);
  c.Field("hurtPosition", &SuckerBossArm::hurtPosition);
  c.Field("defaultPosition", &SuckerBossArm::defaultPosition);
  c.Field("animator", &SuckerBossArm::animator);
  c.Field("suckerBase", &SuckerBossArm::suckerBase);
  c.Field("stengelTemplate", &SuckerBossArm::stengelTemplate);
  c.Field("rigidBody", &SuckerBossArm::rigidBody);
  c.Op("SetState", &SuckerBossArm::SetState);
  c.Op("SetDodgeSpeed", &SuckerBossArm::SetDodgeSpeed);
  c.Op("SetDodgeDistance", &SuckerBossArm::SetDodgeDistance);
  c.Op("SetDisableDistance", &SuckerBossArm::SetDisableDistance);
  c.Op("SetRecoverSpeed", &SuckerBossArm::SetRecoverSpeed);
  c.Op("Activate", &SuckerBossArm::Activate);
  c.Op("Deactivate", &SuckerBossArm::Deactivate);
  c.Op("MakeActive", &SuckerBossArm::MakeActive);
  c.Op("MakeInactive", &SuckerBossArm::MakeInactive);
}
GLOW_COMPONENT(SuckerBossArm)

void SuckerBossArm::Start() {
  // `isActive` is still false here, so if switching off the base leads to MakeInactive, no knock
  // is reported.
  Deactivate();
  player = object()->scene()->FindWithTag("Player");
  if (hurtPosition) {
    glow::Vec3 p = hurtPosition->transform().position();
    p.z = transform().position().z;
    hurtPosition->transform().SetPosition(p);
  }
  BuildStalk();
}

void SuckerBossArm::FixedUpdate() { Move(); }

void SuckerBossArm::SetState(int state) {
  if (animator) animator->SetInteger("state", state);
}

void SuckerBossArm::SetDisableDistance(float distance) {
  if (suckerBase && suckerBase->sucker) suckerBase->sucker->disableDistance = distance;
}

void SuckerBossArm::SetRecoverSpeed(float speed) {
  if (suckerBase && suckerBase->sucker) suckerBase->sucker->recoverySpeed = speed;
}

void SuckerBossArm::Activate() {
  if (suckerBase) suckerBase->Activate();
}

void SuckerBossArm::Deactivate() {
  if (suckerBase) suckerBase->Deactivate();
}

// Clearing `hurt` is what brings a knocked arm back from its hurt place to dodging.
void SuckerBossArm::MakeActive() {
  if (isActive) return;
  hurt = false;
  isActive = true;
}

// The guard allows one report per activation. Both flags change before the boss is told, so
// whatever it asks of this arm inside ArmTriggered already gets the knocked state.
void SuckerBossArm::MakeInactive() {
  if (!isActive) return;
  hurt = true;
  isActive = false;
  if (suckerBoss) suckerBoss->ArmTriggered(this);
}

void SuckerBossArm::Move() {
  if (!arm) return;
  glow::Transform& at = arm->transform();
  const glow::Vec3 here = at.position();
  glow::Vec2 v;
  glow::Vec3 faceTo = here;
  if (!hurt) {
    if (defaultPosition) v = defaultPosition->transform().position().xy() - here.xy();
    if (player) {
      const glow::Vec2 dx = player->transform().position().xy() - here.xy();
      const float r = dx.Length();
      // The push grows as the creature gets closer. With a start distance of 10 and the creature 4
      // from the rest place, a head driven straight away settles 3 beyond it: the gap is then 7,
      // so a push of 3 cancels the pull of 3. The lower bound on r avoids dividing by zero.
      if (r < dodgeStartDistance && r > 1e-5f) v -= dx / r * (dodgeStartDistance - r);
      faceTo = player->transform().position();
    }
  } else {
    if (hurtPosition) v = hurtPosition->transform().position().xy() - here.xy();
    if (stengelPosition) faceTo = stengelPosition->transform().position();
  }
  const float dt = glow::GetTime().deltaTime;
  // Speed is proportional to the distance left, so the arm slows as it arrives. `dodgeSpeed` also
  // governs how fast a knocked arm withdraws.
  if (rigidBody) rigidBody->SetVelocity(v * dt * dodgeSpeed);
  // Each step covers a share of the remaining turn: at 0.02 s, 0.02 * 5 is a tenth. Without a
  // separate target point there is no direction to face, so the rotation stays.
  if (faceTo.xy() != here.xy()) at.SetRotation(glow::Slerp(at.rotation(), glow::FacingAlong((faceTo - here).xy()), dt * kTurnRate));
  if (stengelPosition) LayStalk(here, stengelPosition->transform().position());
}

// One rotation serves the whole stalk. The `::` below is needed to reach the free function, which
// this member's name would otherwise hide.
void SuckerBossArm::LayStalk(glow::Vec3 from, glow::Vec3 root) {
  const glow::Quat along = glow::FacingAlong((root - from).xy());
  ::LayStalk(stengelArray, from, root, &along);
}

void SuckerBossArm::BuildStalk() {
  if (!stengelTemplate || !stengelPosition || !defaultPosition) return;
  glow::Scene* scene = object()->scene();
  glow::Random& random = glow::GetRandom();
  const glow::SceneObject& piece = *stengelTemplate;
  const float length = glow::Distance(stengelPosition->transform().position(), defaultPosition->transform().position());
  // One piece per unit of rest length, rounded up: 6.4 gives 7. The count stays fixed while the
  // arm moves. A length of zero gives no pieces, and the loop with its divisions by n is skipped.
  const int n = static_cast<int>(std::ceil(length));
  const glow::Vec3 scale = piece.transform().localScale();
  const glow::SpriteRenderer* sprite = piece.GetComponentInChildren<glow::SpriteRenderer>(true);
  const int order = sprite ? sprite->sortingOrder : 0;
  for (int k = 0; k < n; ++k) {
    glow::SceneObject* made = scene->Instantiate(piece, piece.parent());
    if (!made) continue;
    made->SetActive(true);
    // Later pieces are smaller but stay above half width: for n = 7 and scale 1, the last loses
    // 6/14 and keeps about 0.57.
    const float s = static_cast<float>(k) * scale.x / (2.0f * static_cast<float>(n));
    made->transform().SetLocalScale({scale.x - s, scale.y - s, scale.z - s});
    if (glow::SpriteRenderer* look = made->GetComponentInChildren<glow::SpriteRenderer>(true)) {
      look->sortingOrder = order - k;
      const float g = std::max(static_cast<float>(n - k) / static_cast<float>(n), kStalkDarkest);
      look->color = {g, g, g, 1};
      // The piece itself is laid along the stalk every step; only a sprite below it keeps a twist.
      if (look->object() != made) {
        look->transform().SetLocalRotation(glow::Quat::FromAngle(random.Range(-kStalkTwist, kStalkTwist)));
        look->transform().SetLocalPosition(
            {random.Range(-kStalkJitter, kStalkJitter), random.Range(-kStalkJitter, kStalkJitter), 0});
      }
    }
    stengelArray.push_back(made);
  }
}
