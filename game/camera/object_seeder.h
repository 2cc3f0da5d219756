#pragma once
// Decoration scattered over a box: `filler` copies of each template at random places, turns,
// sizes and grey tints. The same seed always lays out the same decoration; changing the seed,
// the count or the colour lays it out anew.
#include <vector>

#include "engine/render/material.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

class ObjectSeeder : public glow::Behaviour {
 public:
  glow::Color color{1, 1, 1, 1};     // given to `material`
  glow::MaterialRef material;
  std::vector<glow::TemplateRef> sprites;
  glow::Ref<glow::SceneObject> boundA, boundB;  // top left and bottom right corners
  int filler = 2;                    // copies of each template
  int seed = 1;

  static void Describe(glow::ClassBuilder<ObjectSeeder>& c);

  void Update() override;
  void Seed();

  const std::vector<glow::Ref<glow::SceneObject>>& created() const { return objects; }

 private:
  bool applied = false;
  glow::Color lastColor;
  int lastSeed = 0, lastFiller = 0;
  std::vector<glow::Ref<glow::SceneObject>> objects;
};
