// Whether a renderer was seen by a camera in the last frame, and its world bounds.
#include <gtest/gtest.h>

#include "engine/render/text_mesh.h"
#include "engine/scene/behaviour.h"
#include "render_fixture.h"

namespace glow::test {
namespace {

using Visibility = RenderTest;

TEST_F(Visibility, SeenOnlyWhenSomeCameraDrewItLastFrame) {
  Camera* cam = MakeCamera();
  SpriteRenderer* r = MakeSprite("S", SolidSprite({1, 1, 1, 1}));
  EXPECT_FALSE(r->isVisible());  // nothing drawn yet
  world->Step();
  EXPECT_TRUE(r->isVisible());
  r->object()->transform().SetPosition({30, 0, 0});
  world->Step();
  EXPECT_FALSE(r->isVisible());
  // A second camera looking there sees it; the first still does not.
  Camera* far = MakeCamera("Far");
  far->object()->SetTag("Untagged");
  far->transform().SetPosition({30, 0, -10});
  world->Step();
  EXPECT_TRUE(r->isVisible());
  far->SetEnabled(false);
  world->Step();
  EXPECT_FALSE(r->isVisible());
  // A camera that does not draw the object's layer does not see it.
  r->object()->transform().SetPosition({0, 0, 0});
  r->object()->SetLayer(3);
  cam->cullingMask = ~(1 << 3);
  world->Step();
  EXPECT_FALSE(r->isVisible());
  // Switched off, it is not drawn, so not seen.
  cam->cullingMask = -1;
  r->SetEnabled(false);
  world->Step();
  EXPECT_FALSE(r->isVisible());
}

TEST_F(Visibility, BoundsFollowTheSpriteAndItsObject) {
  SpriteRenderer* r = MakeSprite("S", SolidSprite({1, 1, 1, 1}), {3, -1, 2});
  r->object()->transform().SetLocalScale({4, 2, 1});
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 3, 1e-5f);
  EXPECT_NEAR(b.center.y, -1, 1e-5f);
  EXPECT_NEAR(b.extents.x, 2, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1, 1e-5f);
  r->object()->transform().SetAngle(90);
  b = r->bounds();
  EXPECT_NEAR(b.extents.x, 1, 1e-5f);
  EXPECT_NEAR(b.extents.y, 2, 1e-5f);
}

// Writes down the frames in which it was about to be drawn.
struct DrawWatcher : Behaviour {
  int calls = 0;
  void OnWillRenderObject() { ++calls; }
  static void Describe(ClassBuilder<DrawWatcher>& c) { c.Op("OnWillRenderObject", &DrawWatcher::OnWillRenderObject); }
};
GLOW_COMPONENT(DrawWatcher)

TEST_F(Visibility, ObjectsHearJustBeforeTheyAreDrawn) {
  MakeCamera();
  SpriteRenderer* r = MakeSprite("S", SolidSprite({1, 1, 1, 1}));
  auto* w = r->object()->AddComponent<DrawWatcher>();
  world->Step(2);
  EXPECT_EQ(w->calls, 2);
  r->object()->transform().SetPosition({40, 0, 0});
  world->Step();
  EXPECT_EQ(w->calls, 2);
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace glow::test
