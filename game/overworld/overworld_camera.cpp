/*
 * Scrolls the map's view by setting the velocity of the camera's body. Update reads pointer and
 * keys into isTouching and keyScroll, and FixedUpdate turns them into a drag, a steady scroll or a
 * glide to targetX. A release picks a new targetX from the snap points that have announced
 * themselves. The entrances' events steer the same targetX and switch moveable off while a result
 * or an opening plays; that stops input but not the glide.
 */
#include "game/overworld/overworld_camera.h"

#include <cmath>

#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/overworld/loader_on_overworld.h"
#include "game/overworld/overworld_level_chooser.h"

namespace {

// Registration passes no handler, so a new event needs its name here and an Op in Describe.
const char* const kMapCameraEvents[] = {
    "SocialServiceBusy", "SocialServiceDone", "GuiEventShowPopup", "GuiEventHidePopup",
    "LevelOverworldEventOverworldSwitch", "LevelOverworldEventLoadTitle", "LoaderOnOverworldEventAlive",
    "OverworldLevelSplitterEventClear", "OverworldLevelChooserEventLastBeaten",
    "OverworldLevelChooserEventActivationDone", "OverworldLevelChooserEventFirstTimeBeaten",
    "OverworldLevelChooserEventPrevFirstTimeBeaten", "OverworldLevelChooserEventGoIn",
    "OverworldLevelChooserEventGoInDone",
};

// A release slower than this keeps the target, so a tap does not move the view.
constexpr float kMinReleaseSpeed = 0.25f;
// How far past either end of the map a drag may pull the view.
constexpr float kEndSlack = 1;
// World units a second the view moves while the "Horizontal" axis is held full: about a
// screen's width in a second and a half, a brisk swipe.
constexpr float kKeyScrollSpeed = 13;
constexpr int kLeaving = 1;

// A missing object counts as x 0, so unset map ends both lie at 0.
float XOf(const glow::SceneObject* o) { return o ? o->transform().position().x : 0; }

}  // namespace

void OverworldCamera::Describe(glow::ClassBuilder<OverworldCamera>& c) {
  c.Field("touchSpeed", &OverworldCamera::touchSpeed);
  c.Field("snapSpeed", &OverworldCamera::snapSpeed);
  c.Field("startPoint", &OverworldCamera::startPoint);
  c.Field("endPoint", &OverworldCamera::endPoint);
  c.Field("animator", &OverworldCamera::animator);
  c.Field("moveable", &OverworldCamera::moveable);
  c.Op("SocialServiceBusy", &OverworldCamera::SocialServiceBusy);
  c.Op("SocialServiceDone", &OverworldCamera::SocialServiceDone);
  c.Op("GuiEventShowPopup", &OverworldCamera::GuiEventShowPopup);
  c.Op("GuiEventHidePopup", &OverworldCamera::GuiEventHidePopup);
  c.Op("LevelOverworldEventOverworldSwitch", &OverworldCamera::LevelOverworldEventOverworldSwitch);
  c.Op("LevelOverworldEventLoadTitle", &OverworldCamera::LevelOverworldEventLoadTitle);
  c.Op(LoaderOnOverworld::EVENT_ALIVE, &OverworldCamera::LoaderOnOverworldEventAlive);
  c.Op("OverworldLevelSplitterEventClear", &OverworldCamera::OverworldLevelSplitterEventClear);
  c.Op(OverworldLevelChooser::EVENT_LAST_BEATEN, &OverworldCamera::OverworldLevelChooserEventLastBeaten);
  c.Op(OverworldLevelChooser::EVENT_ACTIVATION_DONE, &OverworldCamera::OverworldLevelChooserEventActivationDone);
  c.Op(OverworldLevelChooser::EVENT_FIRST_TIME_BEATEN, &OverworldCamera::OverworldLevelChooserEventFirstTimeBeaten);
  c.Op(OverworldLevelChooser::EVENT_PREV_FIRST_TIME_BEATEN,
       &OverworldCamera::OverworldLevelChooserEventPrevFirstTimeBeaten);
  c.Op(OverworldLevelChooser::EVENT_GO_IN, &OverworldCamera::OverworldLevelChooserEventGoIn);
  c.Op(OverworldLevelChooser::EVENT_GO_IN_DONE, &OverworldCamera::OverworldLevelChooserEventGoInDone);
  c.Op("CheckTouching", &OverworldCamera::CheckTouching);
  c.Op("SetTargetToClosestLoader", &OverworldCamera::SetTargetToClosestLoader);
}
GLOW_COMPONENT(OverworldCamera)

const glow::ViewPlanes& OverworldCamera::GetFrustumPlanes() {
  // The planes are cached in a static shared by all callers, and the end of FixedUpdate drops
  // them. Without a main camera, default planes are cached in the same way.
  if (!frustumPlanes) {
    glow::Camera* main = glow::Camera::main();
    frustumPlanes = main ? main->viewPlanes() : glow::ViewPlanes{};
  }
  return *frustumPlanes;
}

void OverworldCamera::SetX(glow::SceneObject* o, float x) {
  if (!o) return;
  glow::Vec3 p = o->transform().position();
  p.x = x;
  o->transform().SetPosition(p);
}

// The view opens at the left end with the creature under it. An entrance whose level was just
// played moves both later through OverworldLevelChooserEventLastBeaten.
void OverworldCamera::Start() {
  loaders.clear();
  player = object()->scene()->FindWithTag("Player");
  targetX = XOf(startPoint.get());
  SetX(object(), targetX);
  SetX(player.get(), targetX);
  cameraBody = GetComponent<glow::Body>();
  for (const char* e : kMapCameraEvents) EventHandler::AddEventListener(e, this);
}

void OverworldCamera::SocialServiceBusy() { socialBusy = true; }
void OverworldCamera::SocialServiceDone() { socialBusy = false; }
void OverworldCamera::GuiEventShowPopup() { moveable = false; }
void OverworldCamera::GuiEventHidePopup() { moveable = true; }

void OverworldCamera::LevelOverworldEventOverworldSwitch() {
  moveable = false;
  if (animator) animator->SetInteger("ani", kLeaving);
}

// Input stops at once, but the leaving animation waits a quarter of a second.
glow::Routine OverworldCamera::LevelOverworldEventLoadTitle() {
  moveable = false;
  co_await glow::Wait(0.25f);
  if (animator) animator->SetInteger("ani", kLeaving);
}

void OverworldCamera::LoaderOnOverworldEventAlive(LoaderOnOverworld* loader) {
  if (loader) loaders.emplace_back(loader);
}

void OverworldCamera::OverworldLevelSplitterEventClear() { moveable = false; }

// A jump, not a glide: targetX moves along with the camera, so FixedUpdate has no distance left to
// cover. The view stays frozen until an entrance reports its activation done.
void OverworldCamera::OverworldLevelChooserEventLastBeaten(OverworldLevelChooser* entrance) {
  if (!entrance) return;
  const float x = XOf(entrance->object());
  SetX(object(), x);
  SetX(player.get(), x);
  targetX = x;
  moveable = false;
}

void OverworldCamera::OverworldLevelChooserEventActivationDone() { moveable = true; }

// Only the camera jumps here; targetX is left for the entrance that opens next, which sets it in
// OverworldLevelChooserEventPrevFirstTimeBeaten. The view then glides from the beaten entrance to
// the opening one.
void OverworldCamera::OverworldLevelChooserEventFirstTimeBeaten(OverworldLevelChooser* entrance) {
  if (!entrance) return;
  SetX(object(), XOf(entrance->object()));
  moveable = false;
}

void OverworldCamera::OverworldLevelChooserEventPrevFirstTimeBeaten(OverworldLevelChooser* entrance) {
  if (entrance) targetX = XOf(entrance->object());
}

void OverworldCamera::OverworldLevelChooserEventGoIn() {
  moveable = false;
  // Clearing the touch makes the next physics step glide instead of going on with the drag.
  isTouching = false;
}

void OverworldCamera::OverworldLevelChooserEventGoInDone() {
  if (animator) animator->SetInteger("ani", kLeaving);
}

void OverworldCamera::Update() { CheckTouching(); }

// The result is the x of the ray's direction, neither pixels nor world units, so only differences
// between two readings are used. Without a camera it is 0.
float OverworldCamera::PointerRayX() const {
  glow::Camera* camera = GetComponent<glow::Camera>();
  if (!camera) camera = glow::Camera::main();
  if (!camera) return 0;
  return camera->ScreenPointToRay(glow::GetInput().pointerPosition()).direction.x;
}

void OverworldCamera::CheckTouching() {
  // Last frame's axis value is kept because a key release shows only as a change from non-zero to
  // zero.
  const float heldKeys = keyScroll;
  isTouching = false;
  keyScroll = 0;
  // While the view is held, touch and keys are already cleared, so a release during that time
  // picks no new target.
  if (!IsMoveable()) return;
  const glow::Input& input = glow::GetInput();
  if (input.pointerHeld()) isTouching = true;
  // A fresh press resets the reference point; otherwise the first drag step would measure from
  // where the previous touch ended.
  if (input.pointerDown()) lastTouchPositionX = PointerRayX();
  if (input.pointerUp() && cameraBody) SetTargetToClosestLoader(cameraBody->velocity().x);
  // Keys drag as a finger does, and letting go of them is a release in their direction (even
  // when the view stands at the map's end, where it has no speed left to tell it).
  keyScroll = input.Axis("Horizontal");
  // The speed is rebuilt from the axis: a full push to the right gives 13, while a faint 0.01
  // gives 0.13, which is under the minimum release speed and keeps the target.
  if (heldKeys != 0 && keyScroll == 0) SetTargetToClosestLoader(heldKeys * kKeyScrollSpeed);
}

void OverworldCamera::FixedUpdate() {
  if (!cameraBody) return;
  const float step = glow::GetTime().fixedDeltaTime;
  const float x = transform().position().x;
  glow::Vec2 velocity = cameraBody->velocity();
  if (isTouching && IsMoveable()) {
    // A pointer ray moving toward smaller x makes d positive and slows the camera toward the start
    // point, which is why each end is tested against one sign of d. Changes add up from step to
    // step: d 0.01 with a 0.02 s step and gain 750 takes 0.15 off the velocity.
    const float n = PointerRayX();
    const float d = lastTouchPositionX - n;
    if (d > 0 && x - d <= XOf(startPoint.get()) - kEndSlack) return;
    if (d < 0 && x - d >= XOf(endPoint.get()) + kEndSlack) return;
    velocity.x -= d * step * touchSpeed;
    lastTouchPositionX = n;
  } else if (keyScroll != 0 && IsMoveable()) {
    // Keys set the speed outright instead of adding to it. The stop tests the place the next step
    // would reach: at 0.02 s a step covers 0.26 units, so 0.8 past the right end the next would be
    // 1.06 past it, and the view halts.
    velocity.x = keyScroll * kKeyScrollSpeed;
    const float next = x + velocity.x * step;
    if (next <= XOf(startPoint.get()) - kEndSlack || next >= XOf(endPoint.get()) + kEndSlack) velocity.x = 0;
  } else {
    // The speed shrinks with the distance, so the glide slows as it arrives. With gain 100 and a
    // 0.02 s step, 3 units to go give speed 6, or 0.12 units in that step. This branch also runs
    // while the view is frozen, which lets activations move it.
    velocity.x = snapSpeed * step * (targetX - x);
  }
  cameraBody->SetVelocity(velocity);
  frustumPlanes.reset();
}

// Takes the nearest snap point on the side the release points to. From x 5 with points at 2, 6 and
// 9, speed 1 picks 6 and speed -1 picks 2. With none on that side the target is that end of the
// map.
void OverworldCamera::SetTargetToClosestLoader(float velocityX) {
  if (std::fabs(velocityX) < kMinReleaseSpeed) return;
  const bool right = velocityX >= 0;
  const float x = transform().position().x;
  LoaderOnOverworld* best = nullptr;
  float bestDistance = 0;
  for (const auto& ref : loaders) {
    LoaderOnOverworld* loader = ref.get();
    if (!loader) continue;
    const float lx = XOf(loader->object());
    // A point exactly at x counts as lying to the right only, so a release to the left moves on
    // from it.
    if (right ? lx < x : lx >= x) continue;
    const float distance = std::fabs(x - lx);
    if (!best || distance < bestDistance) {
      best = loader;
      bestDistance = distance;
    }
  }
  currentLoader = best;
  targetX = best ? XOf(best->object()) : XOf(right ? endPoint.get() : startPoint.get());
}
