/*
 * Holds the creature on the pad until a press lands close enough, then announces the start.
 * LateUpdate puts it back on the pad and tests the press; LevelStarted dispatches the event and
 * sets the flag that ends the holding.
 */
#include "game/level/level_start.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/level/player.h"
#include "game/level/pointer.h"

void LevelStart::Describe(glow::ClassBuilder<LevelStart>& c) {
  c.Field("levelStartAnimator", &LevelStart::levelStartAnimator);
  c.Field("audioSourceRaus", &LevelStart::audioSourceRaus);
}
GLOW_COMPONENT(LevelStart)

void LevelStart::Start() {
  if (glow::SceneObject* o = object()->scene()->FindWithTag("Player")) player = o->GetComponent<Player>();
  StartRoutine(StartUp());
}

glow::Routine LevelStart::StartUp() {
  // Waits until the frame's other work is over, so a scale set during it does not replace this
  // one.
  co_await glow::EndOfFrame();
  if (player) player->SetPlayerScale(transform().position().z);
}

void LevelStart::LateUpdate() {
  if (!levelStarted) WaitForPlayerInteraction();
}

void LevelStart::WaitForPlayerInteraction() {
  if (!player) return;
  glow::Transform& pad = transform();
  // Done in LateUpdate, after the frame's normal updates, so whatever they did to the creature's
  // place is undone before drawing.
  player->transform().SetPosition(pad.position());
  player->transform().SetRotation(pad.rotation());
  const glow::Input& input = glow::GetInput();
  if (!input.pointerDown()) return;
  glow::Camera* cam = glow::Camera::main();
  if (!cam) return;
  if (PressNear(*cam, PressPosition(input), pad.position(), kTapRadius)) LevelStarted();
}

void LevelStart::LevelStarted() {
  EventHandler::DispatchEvent(EVENT_STARTED, std::make_shared<Boolean>(true));
  // Ends both the holding and the press test, so later taps do not announce the start again.
  levelStarted = true;
  if (levelStartAnimator) levelStartAnimator->SetBool("levelstarted", true);
  if (audioSourceRaus) audioSourceRaus->Play();
}
