#pragma once
// Marks the object that carries a level's title in a scene.
#include "engine/scene/behaviour.h"

class LevelTitle : public glow::Behaviour {};
