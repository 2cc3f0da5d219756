/*
 * Start adds a post pass beside the camera, and Update hands it a material with the clamped
 * strength every frame. Disabling takes the material off the pass and drops it, so the next Update
 * makes a new one.
 */
#include "game/camera/vignette.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void Vignette::Describe(glow::ClassBuilder<Vignette>& c) {
  c.Field("curShader", &Vignette::curShader);
  c.Field("VignettePower", &Vignette::VignettePower);
}
GLOW_COMPONENT(Vignette)

void Vignette::Start() {
  // A pass needs a camera's image to work on.
  if (!GetComponent<glow::Camera>()) {
    SetEnabled(false);
    return;
  }
  pass_ = object()->AddComponent<glow::PostPass>();
}

void Vignette::Update() {
  VignettePower = std::clamp(VignettePower, 0.0f, 6.0f);
  if (!pass_) return;
  if (!curShader) {
    pass_->material = nullptr;
    return;
  }
  // A clone, so that setting the strength leaves the `curShader` material unchanged.
  if (!curMaterial) curMaterial = curShader->Clone();
  curMaterial->SetFloat("_VignettePower", VignettePower);
  pass_->material = curMaterial;
}

void Vignette::OnDisable() {
  if (pass_) pass_->material = nullptr;
  curMaterial = nullptr;
}
