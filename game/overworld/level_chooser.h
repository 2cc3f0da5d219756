#pragma once
// The plain level entrance, for maps built without the full entrance: a sprite that loads
// its level when tapped, greyed out until the chooser before it has had its level finished.
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Game;

class LevelChooser : public glow::Behaviour {
 public:
  // A tap counts within this many units of the chooser, in x and in y.
  static constexpr float kTapReach = 1;

  // Editor.
  std::string levelName;  // the scene loaded, and the key of its record
  glow::Ref<LevelChooser> prevLevelChooser;
  glow::Ref<glow::SpriteRenderer> levelChooserSprite;

  // Run time.
  bool isActive = false;
  Game* game = nullptr;

  static void Describe(glow::ClassBuilder<LevelChooser>& c);

  void Awake() override;
  void Start() override;
  bool LevelHasBeenPlayed() const;
  bool IsActive() const { return isActive; }
  void Update() override;
  bool CheckForClick() const;
  void SetActiv(bool active);
};
