#pragma once
// The controller of a simple cinematic scene: it starts the scene with an empty event bus and
// tints the scene's sprites.
#include "engine/render/material.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"

class LevelIntro : public glow::Behaviour {
 public:
  glow::Color levelColor{1, 1, 1, 1};
  glow::MaterialRef spriteMaterial;

  template <class T>
  static void Describe(glow::ClassBuilder<T>& c) {
    c.Controls("cinematic");
    c.Field("levelColor", &LevelIntro::levelColor);
    c.Field("spriteMaterial", &LevelIntro::spriteMaterial);
  }

  void Awake() override;
  void Start() override;
};
