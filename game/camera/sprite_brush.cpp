/*
 * Draws a line of sprites between two points: a start piece, an end piece, and as many stretched
 * middle pieces as the distance needs. RenderBrush makes the pieces on first use through
 * InitBrush, then adjusts their number, scale and place on every call, so it can be repeated as
 * the points move. In play it runs once, from Start; outside play Update repeats it in edit mode
 * and otherwise removes the pieces.
 */
#include "game/camera/sprite_brush.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"

void SpriteBrush::Describe(glow::ClassBuilder<SpriteBrush>& c) {
  c.Field("spriteTemplate", &SpriteBrush::spriteTemplate);
  c.Field("startSprite", &SpriteBrush::startSprite);
  c.Field("mainSprites", &SpriteBrush::mainSprites);
  c.Field("endSprite", &SpriteBrush::endSprite);
  c.Field("startPoint", &SpriteBrush::startPoint);
  c.Field("endPoint", &SpriteBrush::endPoint);
  c.Field("tileOffset", &SpriteBrush::tileOffset);
  c.Field("editMode", &SpriteBrush::editMode);
  c.Field("forceDelete", &SpriteBrush::forceDelete);
  c.Op("RenderBrush", &SpriteBrush::RenderBrush);
}
GLOW_COMPONENT(SpriteBrush)

void SpriteBrush::Start() {
  if (glow::IsPlaying()) RenderBrush();
  else beforePlay = true;
}

void SpriteBrush::Update() {
  if (glow::IsPlaying()) return;
  if (forceDelete) ForceDelete();
  else if (editMode && beforePlay) RenderBrush();
  else DestroyBrush();
}

// Leaves width as it was when the piece has no sprite renderer. The picture is set before the
// bounds are read, because the width depends on it.
glow::SceneObject* SpriteBrush::MakePiece(const glow::SpriteRef& picture, float& width) {
  glow::SceneObject* piece = object()->scene()->Instantiate(spriteTemplate, object());
  if (!piece) return nullptr;
  piece->SetActive(true);
  templateScaleX = piece->transform().localScale().x;
  if (auto* r = piece->GetComponentInChildren<glow::SpriteRenderer>(true)) {
    r->sprite = picture;
    width = r->bounds().size().x + tileOffset;
  }
  return piece;
}

void SpriteBrush::InitBrush() {
  if (init) return;
  startObject = MakePiece(startSprite, startWidth);
  mainObjects.clear();
  if (glow::SceneObject* middle = MakePiece(mainSprites.empty() ? nullptr : mainSprites[0], mainWidth))
    mainObjects.push_back(middle);
  endObject = MakePiece(endSprite, endWidth);
  init = true;
}

void SpriteBrush::RenderBrush() {
  InitBrush();
  if (!startPoint || !endPoint) return;
  const glow::Vec3 start = startPoint->transform().position(), end = endPoint->transform().position();
  const glow::Vec3 d = end - start;
  const glow::Quat along = glow::FacingAlong(d.xy());
  if (startObject) {
    // The start piece, the end piece and the middle pieces get different multiples of offsetZ,
    // which keeps overlapping pieces at separate depths.
    startObject->transform().SetPosition({start.x, start.y, start.z - 2 * offsetZ});
    startObject->transform().SetRotation(along);
  }
  if (endObject) {
    endObject->transform().SetPosition({end.x, end.y, end.z - offsetZ});
    endObject->transform().SetRotation(along);
  }
  // A width of zero or less cannot be divided by, and would give no usable stretch.
  if (mainObjects.empty() || mainWidth <= 0) return;
  const float length = d.Length();
  size_t n = mainObjects.size();
  auto stretch = [&] { return length / n / mainWidth; };
  float s = stretch();
  // At most one piece is dropped per call, while the loop below adds as many as are needed. The
  // limits lie far enough apart that a piece just added is not dropped again at the same length:
  // one piece stretched just over 1.5 becomes two at just over 0.75.
  if (n > 1 && s < 0.75f) {
    Drop(mainObjects.back());
    mainObjects.pop_back();
    --n;
    s = stretch();
  } else {
    // With a piece width of 2 and a length of 10, the stretch goes 5, 2.5, 1.67, 1.25 and stops at
    // four pieces.
    while ((s > 1.5f && n == 1) || (s > 1.25f && n > 1)) {
      glow::SceneObject* copy = object()->scene()->Instantiate(*mainObjects.front(), object());
      if (!copy) break;
      copy->SetActive(true);
      // Pictures repeat in turn: with three of them, the fourth piece gets the first again.
      if (auto* r = copy->GetComponentInChildren<glow::SpriteRenderer>(true))
        r->sprite = mainSprites.empty() ? nullptr : mainSprites[n % mainSprites.size()];
      mainObjects.push_back(copy);
      ++n;
      s = stretch();
    }
  }
  for (size_t i = 0; i < n; ++i) {
    glow::Transform& t = mainObjects[i]->transform();
    t.SetRotation(along);
    glow::Vec3 scale = t.localScale();
    // Set from the template's scale, not from the present one, so repeated calls do not multiply
    // the stretch.
    scale.x = templateScaleX * s;
    t.SetLocalScale(scale);
    // The middle of each equal share: four pieces sit at 0.125, 0.375, 0.625 and 0.875 of the way.
    glow::Vec3 at = start + d * ((i + 0.5f) / n);
    at.z = start.z + offsetZ * i;
    t.SetPosition(at);
  }
}

// Gone from view at once; the objects themselves go at the end of the frame.
void SpriteBrush::Drop(glow::Ref<glow::SceneObject>& piece) {
  if (!piece) return;
  piece->SetActive(false);
  object()->scene()->Destroy(piece.get());
  piece = nullptr;
}

void SpriteBrush::DestroyBrush() {
  if (!init) return;
  Drop(startObject);
  Drop(endObject);
  for (auto& m : mainObjects) Drop(m);
  mainObjects.clear();
  // Lets the next RenderBrush build a fresh set.
  init = false;
}

// Also clears children that the brush holds no reference to, sparing only the two end points.
void SpriteBrush::ForceDelete() {
  if (!init || !forceDelete) return;
  // Otherwise the next Update would draw the brush again.
  editMode = false;
  DestroyBrush();
  // The loop runs over its own copy of the list, so changes to the children cannot upset it.
  const std::vector<glow::Transform*> children = transform().children();
  for (glow::Transform* child : children) {
    glow::SceneObject* o = child->object();
    if (o == startPoint.get() || o == endPoint.get() || o->destroyed()) continue;
    o->SetActive(false);
    object()->scene()->Destroy(o);
  }
  forceDelete = false;
}
