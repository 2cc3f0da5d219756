#pragma once
// The base of everything drawn in the world: sprites, meshes, text, particles, lines.
// A renderer has a colour that tints it, a sorting layer and an order within the layer, and
// a material. Drawing sorts by layer, then order, then depth (far before near).
#include <cstdint>
#include <vector>

#include "engine/render/affine.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

// What a renderer gives the cameras to draw this frame.
struct DrawSource {
  const Mesh* mesh = nullptr;      // null or empty: nothing to draw
  const Image* texture = nullptr;  // null: flat vertex colours
  bool worldSpace = false;         // the mesh is already in world coordinates
  float aspect = 1;                // width / height of what the texture square covers
};

class Renderer : public Component {
 public:
  Color color{1, 1, 1, 1};
  SortingLayer sortingLayer;
  int sortingOrder = 0;
  MaterialRef sharedMaterial;  // null: plain alpha blending

  template <class T>
  static void Describe(ClassBuilder<T>& c) {
    c.Field("color", &Renderer::color);
    c.Field("sortingLayer", &Renderer::sortingLayer);
    c.Field("sortingOrder", &Renderer::sortingOrder);
    c.Field("material", &Renderer::sharedMaterial);
  }

  // This renderer's own material: a copy of the shared one, made on first use, so that
  // changing it changes no other renderer.
  Material* material();
  // Whether any camera drew it in the last frame that was drawn.
  bool isVisible() const;
  // The world box around what it draws now.
  Bounds bounds();

  // Brings what it draws up to date (cheap when nothing changed).
  virtual DrawSource Prepare() = 0;
  // Time passing for renderers that move by themselves (particles, trails).
  virtual void Advance(float /*dt*/) {}

  // Increases with every renderer made: keeps the drawing order of equals steady.
  uint64_t serial() const { return serial_; }
  // Enabled renderers on active objects.
  static const std::vector<Renderer*>& all();

  // The drawing system's bookkeeping for isVisible.
  static void BeginDrawnFrame();
  static void EndDrawnFrame();
  void MarkSeen();

 protected:
  Renderer();
  Renderer(const Renderer&) = delete;  // copies are made field by field, as for templates
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_;
  int64_t seenInFrame_ = -1;
  const Material* own_ = nullptr;  // the copy material() made, while it is the one in use
};

}  // namespace glow
