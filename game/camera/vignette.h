#pragma once
// The vignette pass: darkens a camera's image towards its edges. It draws through a post
// pass on the camera's object, with a material of its own made from `curShader` on first use.
#include "engine/render/material.h"
#include "engine/render/post_pass.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Vignette : public glow::Behaviour {
 public:
  glow::MaterialRef curShader;  // the vignette effect; none leaves the image as it is
  float VignettePower = 5;      // 0 (none) to 6
  glow::MaterialRef curMaterial;  // made from curShader on first use, never saved

  static void Describe(glow::ClassBuilder<Vignette>& c);

  void Start() override;
  void Update() override;

 protected:
  void OnDisable() override;

 private:
  glow::Ref<glow::PostPass> pass_;
};
