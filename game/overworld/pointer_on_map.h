#pragma once
// Where the pointer points on the map: the main camera's ray through it, met with the plane
// at a given depth. The overworld's camera looks in perspective, so a screen point alone
// says nothing about a place on the map.
#include <optional>

#include "engine/base/math.h"

std::optional<glow::Vec2> PointerOnMap(float depth);
