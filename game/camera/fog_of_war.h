#pragma once
// Feeds the creature's position to a fog material every physics step, so that the fog clears
// around the creature wherever it flies.
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"

class FogOfWar : public glow::Behaviour {
 public:
  glow::Ref<glow::SceneObject> target;  // the creature, found at start
  glow::Ref<glow::Renderer> render;     // whose material gets "_Player_Pos"

  static void Describe(glow::ClassBuilder<FogOfWar>& c);

  void Start() override;
  void FixedUpdate() override;
  void LevelStartEventStarted(const Boolean* ignored);
};
