#pragma once
// A place in the training level that tells the hand the player has got this far.
#include "engine/physics/contact.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"
#include "game/cinematics/tutorial_hand.h"

class TutorialCheckPoint : public glow::Behaviour {
 public:
  glow::Ref<TutorialHand> tutorialHand;  // may be empty
  int checkPointIndex = 0;

  static void Describe(glow::ClassBuilder<TutorialCheckPoint>& c);

  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
};
