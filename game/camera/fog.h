#pragma once
// Fog over an area of a map: a grid of fog tiles between two corner markers, and each tile
// the creature passes near is cleared for good, so the map reveals itself as it is explored.
#include <vector>

#include "engine/base/routine.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

class Fog : public glow::Behaviour {
 public:
  // Seconds between two looks at which tiles the creature has reached.
  static constexpr float kUpdatePeriod = 0.4f;

  glow::TemplateRef sprite;                      // one fog tile
  glow::Ref<glow::SceneObject> start, end;       // top left and bottom right corners
  float distanceFactor = 0.75f;                  // tile spacing, in tile scales
  glow::Ref<glow::SceneObject> player;           // found at start
  std::vector<glow::Ref<glow::SceneObject>> sprites;  // the tiles, column by column

  static void Describe(glow::ClassBuilder<Fog>& c);

  void Start() override;

 private:
  glow::Routine UpdateMap();
  glow::Vec3 TileScale() const;
  glow::Vec3 tileScale_{1, 1, 1};  // the template's world scale
};
