#pragma once
// The training level's hand: it shows the next gesture when the player seems stuck. Hints
// are numbered and only ever move forward: 1 after ten seconds without progress at the
// start, 2 when the light has run out after hint 1, then what the checkpoints ask for (4 is
// a silent step), and 5 once a follower has been won, or five seconds after step 4. Each
// hint turns the camera to the hand while its animation plays.
#include "engine/anim/animator.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"
#include "game/camera/camera_focus_point.h"

class TutorialHand : public glow::Behaviour {
 public:
  glow::Ref<glow::Animator> animator;
  glow::Ref<CameraFocusPoint> followFocusPoint;  // placed at the hand
  // The hand's two looks; its clips switch between them.
  glow::Ref<glow::SceneObject> cursorSprite, handSprite;

  static void Describe(glow::ClassBuilder<TutorialHand>& c);

  void Start() override;
  glow::Routine PlayerEventNoEnergy();
  void FollowerEventTargetChangedTo();
  void FixedUpdate() override;
  void OnCheckPoint(int index);
  void OffCheckPoint(int index);
  void HandleCurrentCheckPointIndex();
  // Called by the end of each hint's clip.
  void TutorialAnimationDone();

  int CurrentCheckPointIndex() const { return currentCheckPointIndex; }

 private:
  int currentCheckPointIndex = 0;  // the hint shown last
  double lastCeckPointTime = 0;    // when that index was reached (or the hand's first frame)
};
