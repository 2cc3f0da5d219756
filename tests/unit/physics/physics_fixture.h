/*
 * Gives physics tests a world with a PhysicsSystem and known project settings. A test makes
 * objects with Make and the Add helpers, runs them with Steps, and reads the result from the
 * bodies or from log. Every ContactLog added through Listen writes to that one list, so it shows
 * the order of reports across objects as well as their number. Project() is global, so the
 * constructor saves it and the destructor puts it back, or one test's gravity and layers would
 * reach the next.
 */
#pragma once
// A test world with physics: no gravity unless a test asks, one physics step per Step(), and
// a behaviour that writes down the contact reports it gets ("Ball trigger-enter Wall").
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/box_volume.h"
#include "engine/physics/circle_volume.h"
#include "engine/physics/contact.h"
#include "engine/physics/edge_volume.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_volume.h"
#include "engine/base/project.h"
#include "engine/scene/behaviour.h"
#include "support/test_world.h"

namespace glow::test {

class ContactLog : public Behaviour {
 public:
  // Not owned. Left null, nothing is written down, but last and then still work.
  std::vector<std::string>* log = nullptr;
  // Runs after a report is written down, for tests whose handlers act.
  std::function<void(const std::string& kind, const Contact&)> then;
  // Overwritten by every report of any kind, so read it before the next one arrives.
  Contact last;

  void OnTriggerEnter(const Contact& c) override { Note("trigger-enter", c); }
  void OnTriggerStay(const Contact& c) override { Note("trigger-stay", c); }
  void OnTriggerExit(const Contact& c) override { Note("trigger-exit", c); }
  void OnCollisionEnter(const Contact& c) override { Note("collision-enter", c); }
  void OnCollisionStay(const Contact& c) override { Note("collision-stay", c); }
  void OnCollisionExit(const Contact& c) override { Note("collision-exit", c); }

 private:
  // The report is stored and written before then runs, because then may destroy objects or change
  // layers and so cause further reports.
  void Note(const std::string& kind, const Contact& c) {
    last = c;
    if (log) log->push_back(object()->name() + " " + kind + " " + (c.otherObject ? c.otherObject->name() : "none"));
    if (then) then(kind, c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  PhysicsTest() : saved_(Project()) {
    // Starts from default settings, so that no test depends on what was loaded or changed before
    // it.
    Project() = ProjectSettings();
    Project().gravity = {0, 0};
    // A layer's index is its place in this list, and the call below names its layers by index:
    // reordering the list means changing the 2 and 3.
    Project().layers = {"Default", "Follower", "JustFollower", "Player", "IgnoreRaycast"};
    Project().SetLayersCollide(2, 3, false);  // JustFollower and Player
    world.engine.AddSystem(std::make_unique<PhysicsSystem>());
  }
  ~PhysicsTest() override { Project() = saved_; }

  Scene& scene() { return world.scene(); }
  void Steps(int n = 1) { world.Step(n, kStep); }

  SceneObject* Make(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
    SceneObject* o = world.Make(name, parent);
    o->transform().SetPosition({at.x, at.y, 0});
    return o;
  }
  // The type is set after the component is added but before the next step, which is when body
  // settings are picked up.
  Body* AddBody(SceneObject* o, BodyType type = BodyType::Dynamic) {
    Body* b = o->AddComponent<Body>();
    b->bodyType = type;
    return b;
  }
  CircleVolume* AddCircle(SceneObject* o, float radius, bool trigger = false) {
    auto* v = o->AddComponent<CircleVolume>();
    v->radius = radius;
    v->isTrigger = trigger;
    return v;
  }
  BoxVolume* AddBox(SceneObject* o, Vec2 size, bool trigger = false) {
    auto* v = o->AddComponent<BoxVolume>();
    v->size = size;
    v->isTrigger = trigger;
    return v;
  }
  // Returns the listener so that a test can set then or look at last.
  ContactLog* Listen(SceneObject* o) {
    auto* l = o->AddComponent<ContactLog>();
    l->log = &log;
    return l;
  }
  // Counts whole lines that match exactly, so "A trigger-enter B" and "B trigger-enter A" are
  // counted apart.
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  TestWorld world;
  std::vector<std::string> log;

 private:
  ProjectSettings saved_;
};

}  // namespace glow::test
