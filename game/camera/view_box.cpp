/*
 * Gives a volume's flat bounds a box of zero thickness at its object's z.
 */
#include "game/camera/view_box.h"

#include "engine/scene/transform.h"

glow::Bounds ViewBox(const glow::Volume& volume) {
  const auto box = volume.bounds();
  const float z = volume.transform().position().z;
  return glow::Bounds::FromMinMax({box.min, z}, {box.max, z});
}
