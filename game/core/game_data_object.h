#pragma once
// Placed in a scene, makes the save store exist (loading the save file) when the scene is
// created rather than when something first asks for it.
#include "engine/scene/behaviour.h"
#include "game/core/game_data.h"

class GameDataObject : public glow::Behaviour {
 public:
  static inline GameData* gameData = nullptr;

 protected:
  void Awake() override;
};
