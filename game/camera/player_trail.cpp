#include "game/camera/player_trail.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/level/ribbon_quad.h"

void PlayerTrail::Describe(glow::ClassBuilder<PlayerTrail>& c) {
  c.Field("width", &PlayerTrail::width);
  c.Field("player", &PlayerTrail::player);
  c.Field("activeColor", &PlayerTrail::activeColor);
  c.Field("maxMeshTime", &PlayerTrail::maxMeshTime);
  c.Field("meshDistance", &PlayerTrail::meshDistance);
}
GLOW_COMPONENT(PlayerTrail)

void PlayerTrail::Start() {
  if (!player) player = object()->scene()->FindWithTag("Player");
  mesh = GetComponent<glow::MeshRenderer>();
  // The ribbon starts at the creature, not at the middle of the world.
  if (player) lastPosition = {player->transform().position().x, player->transform().position().y, 0};
}

void PlayerTrail::FixedUpdate() {
  const float dt = glow::GetTime().deltaTime;
  meshTime += dt;
  if (meshTime < maxMeshTime) return;
  meshTime -= maxMeshTime;
  if (!player) return;
  glow::Vec3 p = player->transform().position();
  p.z = 0;
  const glow::Quat r = player->transform().localRotation();
  if (Distance(lastPosition, p) < meshDistance) return;
  // The ribbon's head eases after the creature rather than jumping to it, along the straight
  // way: easing round the world's origin swung it in long arcs when the creature passed near
  // the middle of the level.
  const glow::Vec3 q = glow::Lerp(lastPosition, p, std::min(dt * 5, 1.0f));
  const glow::Quat turned = glow::Slerp(lastRot, r, dt * 5);
  AppendRibbonQuad(vertices, triangles, colors, meshIndex, transform(), q, turned, width, activeColor);
  if (mesh) {
    mesh->mesh.SetVertices(vertices);
    mesh->mesh.SetTriangles(triangles);
    mesh->mesh.SetColors(colors);
  }
  lastPosition = q;
  lastRot = turned;
}
