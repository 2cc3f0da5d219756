/*
 * Solves for where the camera's ray reaches the given depth, with no result when there is no
 * camera or no such point.
 */
#include "game/overworld/pointer_on_map.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"

std::optional<glow::Vec2> ScreenPointOnMap(glow::Vec2 screen, float depth) {
  glow::Camera* camera = glow::Camera::main();
  if (!camera) return std::nullopt;
  const glow::Ray ray = camera->ScreenPointToRay(screen);
  if (std::fabs(ray.direction.z) < 1e-6f) return std::nullopt;
  // From z -10 with direction z 0.5, depth 0 is 20 along the ray; a negative distance lies behind
  // its start.
  const float distance = (depth - ray.origin.z) / ray.direction.z;
  if (distance < 0) return std::nullopt;
  return ray.GetPoint(distance).xy();
}

std::optional<glow::Vec2> PointerOnMap(float depth) { return ScreenPointOnMap(glow::GetInput().pointerPosition(), depth); }
