#pragma once
// A pass drawn over a camera's whole viewport after the camera has drawn the world: the
// vignette, a fog overlay, a tint. Several on one camera draw in component order.
#include "engine/render/material.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

class PostPass : public Component {
 public:
  MaterialRef material;  // null: the image is left as it is

  static void Describe(ClassBuilder<PostPass>& c);
};

}  // namespace glow
