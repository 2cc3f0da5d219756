#pragma once
// Text in the world. The letters come from the font's atlas and the layout is kept until
// the text or its settings change, so showing text costs no rendering per frame.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace glow {

class TextMesh : public Renderer {
 public:
  std::string text;
  std::string font = Font::kDefault;
  int fontSize = 32;          // pixels per letter height in the atlas
  float pixelsPerUnit = 100;  // atlas pixels per world unit
  TextAlignment alignment = TextAlignment::Center;  // also which side sits at the origin
  TextAnchor anchor = TextAnchor::Middle;
  float lineSpacing = 1;

  static void Describe(ClassBuilder<TextMesh>& c);

  // The laid-out text in world units (before the object's scale).
  Vec2 size();
  DrawSource Prepare() override;

 private:
  struct Key {
    std::string text, font;
    int fontSize = 0;
    float pixelsPerUnit = 0, lineSpacing = 0;
    TextAlignment alignment{};
    TextAnchor anchor{};
    uint64_t generation = 0;
    int atlasHeight = 0;
    bool operator==(const Key&) const = default;
  };
  Mesh mesh_;
  Key built_;
  Vec2 size_;
  Font* font_ = nullptr;
};

}  // namespace glow
