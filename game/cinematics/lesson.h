#pragma once
// What every animated scene of the training world shares: one animator plays it, its clips
// pick the "animation" to show and move on to the scene named in the editor.
#include <string>

#include "engine/anim/animator.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class Lesson : public glow::Behaviour {
 public:
  static inline const std::string EVENT_ALREADY_PLAYED = "IntroTutorialEventAlreadyPlayed";

  glow::Ref<glow::Animator> animator;
  std::string sceneName;  // the scene that follows

  template <class T>
  static void Describe(glow::ClassBuilder<T>& c) {
    c.Field("animator", &Lesson::animator);
    c.Field("sceneName", &Lesson::sceneName).NamesScene();
    c.Op("SetAnimation", &Lesson::SetAnimation);
    c.Op("LoadScene", &Lesson::LoadScene);
    c.Op("SkipAnimationDone", &Lesson::SkipAnimationDone);
  }

  void SetAnimation(int index);
  void LoadScene();
  // The end of the skip animation.
  void SkipAnimationDone();

 protected:
  Lesson() = default;
  // At the end of the first frame: the GUI offers its skip button when `level` has been
  // played before; a new player watches the lesson once.
  glow::Routine OfferSkipWhenPlayed(std::string level);
};
