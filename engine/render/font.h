#pragma once
// Fonts at one pixel size, with their glyphs rendered once into an atlas image that text
// meshes and labels draw from: text is never rendered again per frame.
//
// A font is named by its file without ".ttf": assets/fonts/NAME.ttf, else the system's
// DejaVu fonts (/usr/share/fonts/truetype/dejavu), e.g. "DejaVuSans", "DejaVuSans-Bold".
// A font that cannot be opened logs one error and draws every letter as a box.
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/image.h"
#include "engine/render/rect.h"

namespace glow {

struct Glyph {
  Rect box;            // in the atlas: pixels from its top-left corner, y down
  float left = 0;      // from the pen to the box's left edge
  float top = 0;       // from the top of the line down to the box's top edge
  float advance = 0;   // how far the pen moves
};

class Font {
 public:
  static constexpr const char* kDefault = "DejaVuSans";

  // Shared per name and size (sizes are kept to 4..512 pixels).
  static Font& Get(const std::string& name, int pixelSize);

  Font(const std::string& name, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  int pixelSize() const { return size_; }
  bool placeholder() const { return ttf_ == nullptr; }
  float lineHeight() const { return lineHeight_; }  // baseline to baseline

  // Rendered into the atlas on first use.
  const Glyph& GlyphFor(char32_t c);
  float Kerning(char32_t a, char32_t b) const;

  const Image& atlas() const { return *atlas_; }
  // Rises whenever glyph boxes move (the atlas was repacked), so cached text is laid out again.
  uint64_t generation() const { return generation_; }

 private:
  Glyph Render(char32_t c);
  Glyph Place(SDL_Surface* s, float left, float top);
  bool Reserve(int w, int h, int& x, int& y);

  std::string name_;
  int size_;
  TTF_Font* ttf_ = nullptr;
  float lineHeight_ = 0, ascent_ = 0;
  std::shared_ptr<Image> atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace glow
