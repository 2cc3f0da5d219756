#pragma once
// The physics debug overlay (--debug-physics, F3): every volume's outline drawn as thin
// lines over what a camera shows.
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/scene/scene.h"

namespace glow {

void DrawPhysicsOverlay(Painter& painter, const CameraView& view, const Scene& scene);

}  // namespace glow
