#pragma once
// A word of the training level that lights up once the player has been there, and, where
// it asks for light (or for its absence), only when the player came in that state.
#include "engine/physics/contact.h"
#include "engine/render/text_mesh.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class TutorialText : public glow::Behaviour {
 public:
  glow::Ref<glow::TextMesh> text;
  glow::Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  bool checkLight = false;  // the touch counts only in the right light state:
  bool needsLight = false;  // with light when true, without when false

  static void Describe(glow::ClassBuilder<TutorialText>& c);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void PlayerEventNoEnergy();
  void PlayerEventCharging();


 private:
  bool hasLight = true;
  bool changeColor = false;
};
