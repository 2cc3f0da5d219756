/*
 * Flies a light to its target and draws a ribbon behind it. Each FixedUpdate moves and turns
 * `follow` and adds a quad when one is due; on arrival the target is cleared and GoToColor waits,
 * then sets up colorTimeLerp. From then on HandleColor fades the whole ribbon and finally destroys
 * the object.
 */
#include "game/level/follow_light.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene.h"
#include "game/level/ribbon_quad.h"

void FollowLight::Describe(glow::ClassBuilder<FollowLight>& c) {
  c.Field("speed", &FollowLight::speed);
  c.Field("maxLifeSpan", &FollowLight::maxLifeSpan, glow::AtLeast(0));
  c.Field("width", &FollowLight::width, glow::AtLeast(0));
  c.Field("follow", &FollowLight::follow);
  c.Field("lichtAnimator", &FollowLight::lichtAnimator);
  c.Field("activeColor", &FollowLight::activeColor);
  c.Field("inactiveColor", &FollowLight::inactiveColor);
  c.Field("maxMeshTime", &FollowLight::maxMeshTime, glow::AtLeast(0));
}
GLOW_COMPONENT(FollowLight)

void FollowLight::Start() { mesh = GetComponent<glow::MeshRenderer>(); }

void FollowLight::FixedUpdate() {
  MoveAndRotate();
  HandleColor();
}

void FollowLight::MoveAndRotate() {
  if (!target || !follow) return;
  const float step = glow::GetTime().deltaTime;
  glow::Transform& head = follow->transform();
  const glow::Vec3 to = target->transform().position();
  const glow::Vec3 from = head.position();
  // The z part pulls the head to this object's own depth, not to the target's.
  const glow::Vec3 delta{to.x - from.x, to.y - from.y, transform().position().z - from.z};
  const float d = delta.Length();
  // Never past the follower: a light overshooting by about its own stride would swing
  // around it for ever without arriving.
  if (d > 0) head.SetPosition(from + delta * (std::min(speed * step, d) / d));
  if (d < kArrivalDistance) {
    // Clearing the target makes later steps return early, so the arrival and its routine happen
    // once per target.
    target = nullptr;
    if (lichtAnimator) lichtAnimator->SetBool("isBuff", true);
    StartRoutine(GoToColor());
  }
  // Close to the target the direction is too short to steer by, so the last heading is kept.
  if (delta.xy().Length() > 0.5f) targetRot = glow::FacingAlong(delta.xy());
  // At a step of 0.02 s this covers half of the remaining turn.
  head.SetRotation(glow::Slerp(head.rotation(), targetRot, step * 25));
  AddMesh();
}

void FollowLight::AddMesh() {
  meshTime += glow::GetTime().deltaTime;
  if (meshTime < maxMeshTime) return;
  // The remainder is carried over, so quads keep their average pace: with a limit of 0.05 and
  // steps of 0.02, the third step reaches 0.06 and leaves 0.01.
  meshTime -= maxMeshTime;
  glow::Transform& head = follow->transform();
  const glow::Vec3 p{head.position().x, head.position().y, 0};
  const glow::Quat r = head.localRotation();
  AppendRibbonQuad(newVertices, newTriangles, newColor, meshIndex, transform(), p, r, width, activeColor);
  if (!mesh) return;
  mesh->mesh.SetVertices(newVertices);
  mesh->mesh.SetTriangles(newTriangles);
  mesh->mesh.SetColors(newColor);
}

glow::Routine FollowLight::GoToColor() {
  co_await glow::Wait(0.5f);
  if (follow) follow->SetActive(false);
  co_await glow::Wait(maxLifeSpan);
  currentColor = activeColor;
  targetColor = inactiveColor;
  // Created last, since its presence is what starts the fade in HandleColor, which needs both
  // colours set.
  colorTimeLerp = std::make_unique<LerpFloat>("reset", 0, 1, 0, 0.5f);
}

void FollowLight::HandleColor() {
  if (!colorTimeLerp) return;
  const float t = glow::Clamp01(colorTimeLerp->GetLerpValue());
  std::fill(newColor.begin(), newColor.end(), glow::Lerp(currentColor, targetColor, t));
  if (mesh) mesh->mesh.SetColors(newColor);
  if (colorTimeLerp->IsDoneToggle()) object()->scene()->Destroy(object());
}
