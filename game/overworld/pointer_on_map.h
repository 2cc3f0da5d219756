#pragma once
// Where a screen point lands on the map: the main camera's ray through it, met with the plane
// at a given depth. The overworld's camera looks in perspective, so a screen point alone
// says nothing about a place on the map.
#include <optional>

#include "engine/base/math.h"

std::optional<glow::Vec2> ScreenPointOnMap(glow::Vec2 screen, float depth);
// The same for where the pointer is now.
std::optional<glow::Vec2> PointerOnMap(float depth);
