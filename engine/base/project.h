#pragma once
// Project-wide settings from assets/project.json: tags, physics layers and which of them
// collide, sorting layers for drawing, the physics step and gravity.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace glow {

struct ProjectSettings {
  static constexpr int kMaxLayers = 32;

  std::string name = "Glowtrail";
  std::vector<std::string> tags{"Untagged"};
  std::vector<std::string> layers{"Default"};        // index = layer number
  std::vector<std::string> sortingLayers{"Default"}; // drawn in this order
  std::array<uint32_t, kMaxLayers> collides{};       // bit j of collides[i]: layers i and j collide
  float fixedDeltaTime = 0.02f;
  Vec2 gravity{0, -9.81f};
  int targetFrameRate = 60;
  Vec2 referenceResolution{1280, 720};

  ProjectSettings();
  // Reads the file; on failure answers the error text and leaves the defaults.
  std::optional<std::string> Load(const std::string& path);

  int LayerIndex(std::string_view layer) const;      // -1 when unknown
  int SortingLayerIndex(std::string_view layer) const;
  bool HasTag(std::string_view tag) const;
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  uint32_t CollisionMask(int layer) const { return layer >= 0 && layer < kMaxLayers ? collides[layer] : 0; }
};

// The settings of the running game (loaded at start-up).
ProjectSettings& Project();

}  // namespace glow
