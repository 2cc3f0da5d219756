#pragma once
// A small level built in code for the level-play tests: an engine with physics, a camera
// looking at the origin, input fed frame by frame, and builders for the creature and the
// things it rests on. Events are read back from the run report.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_volume.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/report.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/level/level_start.h"
#include "game/level/player.h"
#include "support/test_world.h"

namespace level_test {

// Input for the next frames: each queued step runs at one frame's poll.
class FedInput : public glow::InputSource {
 public:
  void Poll(glow::Input& input) override {
    if (steps.empty()) return;
    auto step = std::move(steps.front());
    steps.pop_front();
    if (step) step(input);
  }
  std::deque<std::function<void(glow::Input&)>> steps;
};

class LevelWorld : public glow::test::TestWorld {
 public:
  explicit LevelWorld(const std::string& sceneName = "Level-Test") {
    engine.SetScene(std::make_unique<glow::Scene>(sceneName));
    engine.AddSystem(std::make_unique<glow::PhysicsSystem>());
    auto fed = std::make_unique<FedInput>();
    input = fed.get();
    engine.SetInputSource(std::move(fed));
    EventHandler::Clear();
    glow::Report().Clear();
    glow::SceneObject* c = Make("Camera");
    c->SetTag("MainCamera");
    c->transform().SetPosition({0, 0, -10});
    camera = c->AddComponent<glow::Camera>();
    camera->orthographicSize = 5;
  }

  // Screen pixels of a world point, as the user would press it.
  glow::Vec2 Screen(glow::Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }

  // Queues input: one entry per frame; an empty function is a frame without input.
  void Then(std::function<void(glow::Input&)> step) { input->steps.push_back(std::move(step)); }
  void Press(glow::Vec3 world) {
    glow::Vec2 at = Screen(world);
    Then([at](glow::Input& in) { in.PointerDown(at); });
  }
  void MoveTo(glow::Vec3 world) {
    glow::Vec2 at = Screen(world);
    Then([at](glow::Input& in) { in.PointerMove(at); });
  }
  void Lift() {
    Then([](glow::Input& in) { in.PointerUp(in.pointerPosition()); });
  }
  void KeyPress(SDL_Keycode key) {
    Then([key](glow::Input& in) { in.KeyDown(key); });
    Then([key](glow::Input& in) { in.KeyUp(key); });
  }

  // The creature: body and body volume on the root, the light sprite on "Glow", the light
  // volume on "Light" (tagged as other objects recognise it), the body sprite on "Body".
  Player* MakePlayer(glow::Vec3 at = {0, 0, 0}) {
    glow::SceneObject* root = Make("Player");
    root->SetTag("Player");
    root->transform().SetPosition(at);
    auto* body = root->AddComponent<glow::Body>();
    body->gravityScale = 0;
    body->fixedRotation = true;
    auto* bodyVolume = root->AddComponent<glow::CircleVolume>();
    bodyVolume->radius = 0.3f;
    glow::SceneObject* glowObject = Make("Glow", root);
    auto* glowSprite = glowObject->AddComponent<glow::SpriteRenderer>();
    glow::SceneObject* light = Make("Light", root);
    light->SetTag("PlayerLightGlow");
    auto* lightVolume = light->AddComponent<glow::CircleVolume>();
    lightVolume->isTrigger = true;
    glow::SceneObject* sprite = Make("Body", root);
    auto* bodySprite = sprite->AddComponent<glow::SpriteRenderer>();
    auto* p = root->AddComponent<Player>();
    p->rigid2D = body;
    p->playerCollider = bodyVolume;
    p->playerLightCollider = lightVolume;
    p->playerSpriteGlow = glowObject;
    p->playerSpriteGlowRenderer = glowSprite;
    p->playerSpriteRenderer = bodySprite;
    p->audioEffectSource = root->AddComponent<glow::AudioSource>();
    p->audioOverlaySource = root->AddComponent<glow::AudioSource>();
    p->audioIdleSource = root->AddComponent<glow::AudioSource>();
    return p;
  }

  // Starts play as the start pad does: a press on the creature runs one frame, then the
  // start is announced. The press is lifted in the next frame unless the test keeps holding.
  void StartLevel(bool keepHolding = false) {
    glow::SceneObject* creature = scene().FindWithTag("Player");
    Press(creature ? creature->transform().position() : glow::Vec3{});
    Step();
    EventHandler::DispatchEvent(LevelStart::EVENT_STARTED, std::make_shared<Boolean>(true));
    if (!keepHolding) Lift();
  }

  // Names of the events dispatched so far, in order; only those starting with `prefix`.
  static std::vector<std::string> Events(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const auto& e : glow::Report().events)
      if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
    return out;
  }
  static int Count(const std::string& name) {
    int n = 0;
    for (const auto& e : glow::Report().events) n += e.name == name;
    return n;
  }
  static std::vector<std::string> Payloads(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : glow::Report().events)
      if (e.name == name) out.push_back(e.payload);
    return out;
  }

  FedInput* input = nullptr;
  glow::Camera* camera = nullptr;
};

// A contact report as physics gives it, for handlers called directly.
inline glow::Contact TouchBy(glow::SceneObject* other) {
  glow::Contact c;
  c.otherObject = other;
  c.otherIsTrigger = true;
  return c;
}

}  // namespace level_test
