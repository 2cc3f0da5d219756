#pragma once
// A volume's box in the play plane, at its object's depth: what the camera's view-volume test
// takes for "this area".
#include "engine/physics/volume.h"
#include "engine/render/bounds.h"

glow::Bounds ViewBox(const glow::Volume& volume);
