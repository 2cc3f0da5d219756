#pragma once
// The camera of an overworld map. The map scrolls sideways only: a finger drags it (or the
// "Horizontal" axis: arrow keys, A and D, a game pad's stick), and on release it glides to
// the nearest snap point in the drag's direction. Results, activations
// and go-ins move or freeze it; pop-ups, a busy games service and scene changes hold it.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/view_volume.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

namespace glow {
class Body;
}
class LoaderOnOverworld;
class OverworldLevelChooser;

class OverworldCamera : public glow::Behaviour {
 public:
  float touchSpeed = 750;
  float snapSpeed = 100;
  glow::Ref<glow::SceneObject> startPoint, endPoint;
  glow::Ref<glow::Animator> animator;
  bool moveable = true;

  // Run time.
  glow::Ref<glow::SceneObject> player;
  float targetX = 0;
  bool isTouching = false;
  float lastTouchPositionX = 0;
  float keyScroll = 0;  // the "Horizontal" axis held this frame, -1..1
  std::vector<glow::Ref<LoaderOnOverworld>> loaders;
  glow::Ref<LoaderOnOverworld> currentLoader;
  glow::Ref<glow::Body> cameraBody;
  bool socialBusy = false;

  static void Describe(glow::ClassBuilder<OverworldCamera>& c);

  // The main camera's view planes, worked out at most once per physics step however many
  // visibility tests ask.
  static const glow::ViewPlanes& GetFrustumPlanes();

  void Start() override;
  void SocialServiceBusy();
  void SocialServiceDone();
  void GuiEventShowPopup();
  void GuiEventHidePopup();
  void LevelOverworldEventOverworldSwitch();
  glow::Routine LevelOverworldEventLoadTitle();
  void LoaderOnOverworldEventAlive(LoaderOnOverworld* loader);
  void OverworldLevelSplitterEventClear();
  void OverworldLevelChooserEventLastBeaten(OverworldLevelChooser* entrance);
  void OverworldLevelChooserEventActivationDone();
  void OverworldLevelChooserEventFirstTimeBeaten(OverworldLevelChooser* entrance);
  void OverworldLevelChooserEventPrevFirstTimeBeaten(OverworldLevelChooser* entrance);
  void OverworldLevelChooserEventGoIn();
  void OverworldLevelChooserEventGoInDone();
  void Update() override;
  bool IsMoveable() const { return moveable && !socialBusy; }
  void CheckTouching();
  void FixedUpdate() override;
  void SetTargetToClosestLoader(float velocityX);

 private:
  static inline std::optional<glow::ViewPlanes> frustumPlanes;
  float PointerRayX() const;
  void SetX(glow::SceneObject* object, float x);
};
