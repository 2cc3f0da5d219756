#pragma once
// Markers a level file may carry from the art tools; they hold nothing and do nothing in play.
#include "engine/scene/behaviour.h"

class DisableSprite : public glow::Behaviour {};
class SortingLayerChooser : public glow::Behaviour {};
class WorldCreater : public glow::Behaviour {};
