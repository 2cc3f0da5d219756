/*
 * Measures the way to the goal once, at Start, and writes the rounded result on every label that
 * is set. Without a goal or a line the sign reads 0m.
 */
#include "game/level/direction.h"

#include <cmath>

#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

void Direction::Describe(glow::ClassBuilder<Direction>& c) {
  c.Field("text", &Direction::text);
  c.Field("textSub", &Direction::textSub);
  c.Field("textSubSub", &Direction::textSubSub);
  c.Field("textSubSubSub", &Direction::textSubSubSub);
  c.Field("edgeCollider", &Direction::edgeCollider);
}
GLOW_COMPONENT(Direction)

int Direction::ShownMetres(float distance) {
  // 12.5 gives 2.5, rounded to 2, so 10; 17.5 gives 3.5, rounded to 4, so 20.
  return static_cast<int>(std::nearbyint(distance / 5.0)) * 5;  // the default rounding: halves to even
}

void Direction::Start() {
  float d = 0;
  if (glow::SceneObject* goal = object()->scene()->FindWithTag("LevelEnd"))
    d = glow::Distance(transform().position(), goal->transform().position());
  if (edgeCollider && !edgeCollider->points.empty()) {
    // The line replaces the straight distance. Points (0,0), (3,4) and (3,10) add up to 5 + 6 =
    // 11, shown as 10m.
    d = 0;
    const auto& p = edgeCollider->points;
    for (size_t i = 1; i < p.size(); ++i) d += glow::Distance(p[i], p[i - 1]);
  }
  const std::string shown = std::to_string(ShownMetres(d)) + "m";
  for (glow::TextMesh* label : {text.get(), textSub.get(), textSubSub.get(), textSubSubSub.get()})
    if (label) label->text = shown;
}
