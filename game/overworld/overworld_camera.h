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

// On the camera of every overworld map.
class OverworldCamera : public glow::Behaviour {
 public:
  // Editor.
  // Drag gain: each physics step the pointer's sideways movement (the x of its ray's
  // direction) times the step times this is taken off the camera's velocity.
  float touchSpeed = 750;
  // Glide gain: after a release the velocity is the distance to targetX times the step times
  // this. Units are 1/time^2.
  float snapSpeed = 100;
  glow::Ref<glow::SceneObject> startPoint, endPoint;  // the map's left and right ends
  glow::Ref<glow::Animator> animator;  // int parameter "ani"
  bool moveable = true;  // false while a pop-up is open or an entrance plays out

  // Run time.
  glow::Ref<glow::SceneObject> player;
  float targetX = 0;  // where the camera glides to, world x
  bool isTouching = false;  // the pointer is held this frame
  float lastTouchPositionX = 0;  // the pointer ray's x at the last step of the drag
  float keyScroll = 0;  // the "Horizontal" axis held this frame, -1..1
  std::vector<glow::Ref<LoaderOnOverworld>> loaders;
  glow::Ref<LoaderOnOverworld> currentLoader;
  glow::Ref<glow::Body> cameraBody;
  bool socialBusy = false;

  static void Describe(glow::ClassBuilder<OverworldCamera>& c);

  // The main camera's view planes, worked out at most once per physics step however many
  // visibility tests ask.
  static const glow::ViewPlanes& GetFrustumPlanes();

  // Engine calls.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Event handlers, also by name.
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

  // Helpers.
  bool IsMoveable() const { return moveable && !socialBusy; }
  void CheckTouching();
  void SetTargetToClosestLoader(float velocityX);

 private:
  static inline std::optional<glow::ViewPlanes> frustumPlanes;
  float PointerRayX() const;
  void SetX(glow::SceneObject* object, float x);
};
