#pragma once
// A snap point of an overworld map: the camera comes to rest on one of these after a drag.
// Each announces itself to the camera on its first frame tick.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"

class LoaderOnOverworld : public glow::Behaviour {
 public:
  static inline const std::string EVENT_ALIVE = "LoaderOnOverworldEventAlive";

  bool alive = false;

  static void Describe(glow::ClassBuilder<LoaderOnOverworld>& c);

  void Update() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
};
