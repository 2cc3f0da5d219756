#pragma once
// A follower of a cinematic: only the sprites it is drawn with, so that the cinematic can
// move them behind the characters.
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class FollowerOnIntro : public glow::Behaviour {
 public:
  std::vector<glow::Ref<glow::SpriteRenderer>> spriteRenderer;

  static void Describe(glow::ClassBuilder<FollowerOnIntro>& c);
};
