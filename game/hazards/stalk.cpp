/*
 * Places stalk pieces by index along the straight line from head to root.
 */
#include "game/hazards/stalk.h"

void LayStalk(const std::vector<glow::Ref<glow::SceneObject>>& pieces, glow::Vec3 head, glow::Vec3 root,
              const glow::Quat* turn) {
  const glow::Vec3 d = root - head;
  const bool none = d.Length() <= 1e-5f;
  const size_t n = pieces.size();
  for (size_t i = 0; i < n; ++i) {
    if (!pieces[i]) continue;
    glow::Transform& piece = pieces[i]->transform();
    // With 4 pieces the shares are 0.25, 0.5, 0.75 and 1; an empty entry leaves a gap, as the
    // others keep their places.
    piece.SetPosition(none ? head : head + d * (static_cast<float>(i + 1) / static_cast<float>(n)));
    if (turn) piece.SetRotation(*turn);
  }
}
