/*
 * Opens fonts through SDL_ttf and packs their glyphs into one growing atlas per font and size.
 * GlyphFor looks in the glyph map first; on a miss Render draws the letter, Place copies it into
 * the atlas and Reserve finds the room. When the atlas can grow no further, Place empties it and
 * the glyph map together, and the generation counter tells holders of old layouts to redo them.
 * Fonts from Get live in a process-wide cache that also owns the shutdown of SDL_ttf.
 */
#include "engine/render/font.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/assets.h"

namespace glow {
namespace {

constexpr int kAtlasWidth = 512;
// Letters are white; so is the clear space between them, so that smoothly scaled letters
// fade out without a dark rim.
constexpr uint32_t kClearWhite = 0x00ffffffu;
constexpr int kMaxAtlasHeight = 4096;

struct FontCache {
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
  std::set<std::string> reported;  // names whose missing file was already logged
  bool ttfStarted = false;
  // The fonts must be closed before TTF_Quit. Members are destroyed only after this body has run,
  // so they are cleared by hand here.
  ~FontCache() {
    fonts.clear();
    if (ttfStarted) TTF_Quit();
  }
};
FontCache& fontCache() {
  static FontCache c;
  return c;
}

std::string FontPath(const std::string& name) {
  std::string own = AssetPath("fonts", name, ".ttf");
  if (FileExists(own)) return own;
  return "/usr/share/fonts/truetype/dejavu/" + name + ".ttf";
}

}  // namespace

Font& Font::Get(const std::string& name, int pixelSize) {
  // Clamped before the key is made, so sizes 2 and 4 share one font.
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto& c = fontCache();
  auto key = std::make_pair(name, pixelSize);
  auto it = c.fonts.find(key);
  if (it == c.fonts.end()) it = c.fonts.emplace(key, std::make_unique<Font>(name, pixelSize)).first;
  return *it->second;
}

Font::Font(const std::string& name, int pixelSize) : name_(name), size_(pixelSize) {
  auto& c = fontCache();
  if (!c.ttfStarted) c.ttfStarted = TTF_Init() == 0;
  const std::string path = FontPath(name);
  // A name containing ".." is not opened and falls through to the placeholder metrics below.
  if (c.ttfStarted && name.find("..") == std::string::npos) ttf_ = TTF_OpenFont(path.c_str(), pixelSize);
  if (ttf_) {
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(ttf_));
    ascent_ = static_cast<float>(TTF_FontAscent(ttf_));
  } else {
    if (c.reported.insert(name).second)
      spdlog::error("font '{}' cannot be opened ({}): {}; text is drawn as boxes", name, path, TTF_GetError());
    lineHeight_ = std::round(pixelSize * 1.2f);
    ascent_ = std::round(pixelSize * 0.9f);
  }
  // Starts at about eight lines of text: 128 rows for size 16, and 1024 at most.
  atlas_ = std::make_shared<Image>(kAtlasWidth, std::clamp(pixelSize * 8, 64, 1024));
  atlas_->Clear(kClearWhite);
}

Font::~Font() {
  if (ttf_) TTF_CloseFont(ttf_);
}

float Font::Kerning(char32_t a, char32_t b) const {
  return ttf_ ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(ttf_, a, b)) : 0.0f;
}

// Render finishes before the result is inserted, so it may clear the map on the way. The returned
// reference lasts until a later glyph makes the atlas start over; copy the glyph to keep it
// longer.
const Glyph& Font::GlyphFor(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(c, Render(c)).first->second;
}

// Fills the atlas in rows from left to right, with one clear texel between glyphs. A glyph that
// does not fit the current row starts a new one below the tallest glyph so far. Returns false when
// the glyph is too wide or the atlas would pass its largest height.
bool Font::Reserve(int w, int h, int& x, int& y) {
  if (w + 2 > atlas_->width()) return false;
  if (penX_ + w + 1 > atlas_->width()) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  while (penY_ + h + 1 > atlas_->height()) {
    // Height only doubles, so it can stop short of the limit: size 10 starts at 80 rows and ends
    // at 2560, as 5120 is over 4096.
    if (atlas_->height() * 2 > kMaxAtlasHeight) return false;
    atlas_->GrowHeight(atlas_->height() * 2, kClearWhite);
    ++generation_;
  }
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

Glyph Font::Place(SDL_Surface* s, float left, float top) {
  Glyph g;
  int x = 0, y = 0;
  if (!Reserve(s->w, s->h, x, y)) {
    // Full even at its largest: start the atlas over (text is laid out again from scratch).
    glyphs_.clear();
    atlas_->Clear(kClearWhite);
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++generation_;
    // A second failure means that even an empty atlas cannot take it; the glyph then has an empty
    // box and draws nothing.
    if (!Reserve(s->w, s->h, x, y)) return g;
  }
  SDL_LockSurface(s);
  for (int row = 0; row < s->h; ++row)
    std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch), s->w,
                atlas_->row(y + row) + x);
  SDL_UnlockSurface(s);
  // The rows were written through raw pointers, which does not raise the image's version.
  atlas_->Touch();
  g.box = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(s->w), static_cast<float>(s->h)};
  g.left = left;
  g.top = top;
  return g;
}

Glyph Font::Render(char32_t c) {
  if (!ttf_) {
    // The stand-in: an outlined box the size of a capital letter.
    int w = std::max(2, static_cast<int>(size_ * 0.55f)), h = std::max(2, static_cast<int>(size_ * 0.7f));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    Glyph g;
    if (!s) return g;
    int t = std::max(1, size_ / 12);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
            (x < t || y < t || x >= w - t || y >= h - t) ? 0xffffffffu : kClearWhite;
    // The top offset stands the box on the baseline: at size 24 the ascent is 22 and the box 16
    // high, so it starts 6 below the line's top.
    g = Place(s, 0, ascent_ - h);
    g.advance = std::round(size_ * 0.65f);
    SDL_FreeSurface(s);
    if (c == U' ' || c == U'\t') g.box = {};
    return g;
  }
  // The question mark's glyph is returned by value and so gets cached under the lacking letter
  // too, sharing one atlas box. If the question mark itself is lacking, an empty glyph ends the
  // recursion.
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // A letter the font lacks shows as its question mark.
  if (TTF_GlyphMetrics32(ttf_, c, &minx, &maxx, &miny, &maxy, &advance) != 0 || !TTF_GlyphIsProvided32(ttf_, c))
    return c == U'?' ? g : GlyphFor(U'?');
  g.advance = static_cast<float>(advance);
  if (maxx <= minx || maxy <= miny) return g;  // blank (a space)
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf_, c, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return g;
  // The rendered cell spans the whole line; keep only the inked part in the atlas.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  // The bounds start inside out, so x1 stays below x0 when no texel has any alpha, and the glyph
  // keeps just its advance.
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  SDL_UnlockSurface(s);
  if (x1 >= x0) {
    SDL_Rect inked{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, inked.w, inked.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (part) {
      // Copies the texels as they are. Blending onto the new, transparent surface would scale the
      // white by its alpha and darken the soft edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, &inked, part, nullptr);
      // Place returns a new Glyph with advance 0, so the measured one is carried across.
      float advance = g.advance;
      // The cell starts at the pen, or left of it by the glyph's overhang.
      g = Place(part, static_cast<float>(std::min(minx, 0) + x0), static_cast<float>(y0));
      g.advance = advance;
      SDL_FreeSurface(part);
    }
  }
  SDL_FreeSurface(s);
  return g;
}

}  // namespace glow
