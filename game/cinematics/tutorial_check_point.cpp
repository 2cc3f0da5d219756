/*
 * Passes a creature's entry into and exit from the trigger on to the tutorial hand with this
 * point's index; other contacts do nothing.
 */
#include "game/cinematics/tutorial_check_point.h"

#include "engine/scene/scene_object.h"
#include "game/overworld/creature_contact.h"

void TutorialCheckPoint::Describe(glow::ClassBuilder<TutorialCheckPoint>& c) {
  c.Field("tutorialHand", &TutorialCheckPoint::tutorialHand);
  c.Field("checkPointIndex", &TutorialCheckPoint::checkPointIndex);
}
GLOW_COMPONENT(TutorialCheckPoint)

void TutorialCheckPoint::OnTriggerEnter(const glow::Contact& contact) {
  // Entering again changes nothing, since the hand ignores an index it has already reached.
  if (tutorialHand && IsCreatureContact(contact)) tutorialHand->OnCheckPoint(checkPointIndex);
}

void TutorialCheckPoint::OnTriggerExit(const glow::Contact& contact) {
  if (tutorialHand && IsCreatureContact(contact)) tutorialHand->OffCheckPoint(checkPointIndex);
}
