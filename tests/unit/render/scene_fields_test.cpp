// Drawing components in scene files, and their fields as animation drives them by name.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/base/assets.h"
#include "engine/base/project.h"
#include "engine/scene/scene_loader.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// The project settings are loaded before each test because sorting layers are looked up by name:
// Foreground and Effects must resolve in the tests below, while Middle and NoSuchLayer must not.
class SceneFields : public ::testing::Test {
 protected:
  void SetUp() override { Project().Load(AssetsRoot() + "/project.json"); }

  // The text is pasted between the brackets of the components array, so a caller may pass several
  // components separated by commas. They all land on one object called Thing, the name the tests
  // search for.
  SceneLoadResult Load(const std::string& components) {
    return LoadSceneFromText(R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}", "test.json",
                             "Test");
  }
  // The empty check matters because front() on an empty vector is undefined.
  std::string FirstError(const SceneLoadResult& r) { return r.errors.empty() ? "" : r.errors.front(); }
};

TEST_F(SceneFields, RenderersReadTheirFieldsByName) {
  auto r = Load(R"({"type": "SpriteRenderer", "sprite": "placeholder-test-none", "color": "#ff8000",
                    "sortingLayer": "Foreground", "sortingOrder": 3, "flipX": true, "material": "Additive"},
                   {"type": "TextMesh", "text": "Hi", "alignment": "right", "anchor": "top"})");
  ASSERT_TRUE(r.errors.empty()) << FirstError(r);
  SceneObject* o = r.scene->Find("Thing");
  auto* s = o->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(s->sprite && s->sprite->placeholder);
  // The green byte is hex 80, which is 128, so the field holds 128 / 255, about 0.502.
  EXPECT_NEAR(s->color.g, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(s->sortingLayer.name(), "Foreground");
  EXPECT_EQ(s->sortingOrder, 3);
  EXPECT_TRUE(s->flipX);
  EXPECT_EQ(s->sharedMaterial->effect(), Effect::Additive);
  auto* t = o->GetComponent<TextMesh>();
  EXPECT_EQ(t->alignment, TextAlignment::Right);
  EXPECT_EQ(t->anchor, TextAnchor::Top);
  // The build is closed only after the checks, so they read the fields as the loader set them.
  r.scene->EndBuild();
}

TEST_F(SceneFields, BadValuesNameTheField) {
  struct Case {
    const char* component;
    // Only a fragment of the message is matched, so the words around it can change without
    // breaking the case.
    const char* mentions;
  };
  // Each entry holds one mistake. In the first mesh two vertices allow indices 0 and 1, so index 2
  // is the one named; the camera rect has three numbers where four are needed.
  const Case cases[] = {
      {R"({"type": "SpriteRenderer", "sortingLayer": "Middle"})", "unknown sorting layer 'Middle'"},
      {R"({"type": "SpriteRenderer", "sprite": 5})", "expected the name of a sprite"},
      {R"({"type": "TextMesh", "alignment": "centre"})", "expected one of left, center, right"},
      {R"({"type": "MeshRenderer", "mesh": {"vertices": [[0, 0], [1, 0]], "triangles": [0, 1, 2]}})", "names vertex 2"},
      {R"({"type": "MeshRenderer", "mesh": {"vertices": [[0, 0]], "triangle": []}})", "unknown key \"triangle\""},
      {R"({"type": "Camera", "rect": [0, 0, 1]})", "[x, y, width, height]"},
  };
  for (const Case& c : cases) {
    auto r = Load(c.component);
    // This has to stop the test on failure, since the lines below index the first error.
    ASSERT_FALSE(r.errors.empty()) << c.component;
    EXPECT_NE(r.errors[0].find(c.mentions), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("Thing"), std::string::npos) << r.errors[0];
  }
}

TEST_F(SceneFields, MeshesComeFromTheFile) {
  auto r = Load(R"({"type": "MeshRenderer", "mesh": {"vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 2],
                    "colors": ["#ff0000", "#00ff00", "#0000ff"]}})");
  ASSERT_TRUE(r.errors.empty()) << FirstError(r);
  // The reference points into the component, so the mesh can be read only while the scene in r is
  // alive.
  const Mesh& m = r.scene->Find("Thing")->GetComponent<MeshRenderer>()->mesh;
  EXPECT_EQ(m.vertices().size(), 3u);
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
  // Colours follow the order of the vertices, and six hex digits leave alpha at 1.
  EXPECT_EQ(m.colors()[2], (Color{0, 0, 1, 1}));
  r.scene->EndBuild();
}

TEST_F(SceneFields, AnimationDrivesColourSpriteAndLayerThroughTheirFields) {
  TestWorld world;
  auto* s = world.Make("S")->AddComponent<SpriteRenderer>();
  const ComponentClass& cls = s->componentClass();
  const FieldInfo* color = cls.FindField("color");
  // Setters come by kind of value: floats for the colour, a string for the sprite and layer, a
  // number for the order. Each is checked before use, because calling an empty one would end the
  // whole run.
  ASSERT_TRUE(color && color->setFloats);
  EXPECT_EQ(color->floatCount, 4);
  // The array has as many entries as floatCount reports. One half is exact in binary, so the alpha
  // can be compared with plain equality.
  const float half[4] = {1, 1, 1, 0.5f};
  color->setFloats(*s, half);
  EXPECT_EQ(s->color.a, 0.5f);
  const FieldInfo* sprite = cls.FindField("sprite");
  ASSERT_TRUE(sprite && sprite->setString);
  sprite->setString(*s, "placeholder-test-none");
  EXPECT_TRUE(s->sprite && s->sprite->name == "placeholder-test-none");
  sprite->setString(*s, "");
  EXPECT_FALSE(s->sprite);
  const FieldInfo* layer = cls.FindField("sortingLayer");
  ASSERT_TRUE(layer && layer->setString);
  layer->setString(*s, "Effects");
  EXPECT_EQ(s->sortingLayer.name(), "Effects");
  layer->setString(*s, "NoSuchLayer");  // logged, left alone
  EXPECT_EQ(s->sortingLayer.name(), "Effects");
  const FieldInfo* order = cls.FindField("sortingOrder");
  ASSERT_TRUE(order && order->setNumber);
  order->setNumber(*s, 7);
  EXPECT_EQ(s->sortingOrder, 7);
}

TEST(Mesh, TrianglesThatDoNotFitTheVerticesAreRefused) {
  struct Case {
    std::vector<int> triangles;
    bool accepted;
  };
  // With four vertices the valid indices are 0 to 3, so 4 and -1 are refused, as is a list whose
  // length is not a multiple of three. An empty list passes.
  const Case cases[] = {
      {{0, 1, 2}, true}, {{0, 1, 2, 2, 1, 3}, true}, {{}, true}, {{0, 1}, false}, {{0, 1, 4}, false}, {{0, -1, 2}, false},
  };
  for (const Case& c : cases) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // A valid list goes in first, after the vertices it is checked against, so that a refused list
    // can be seen to leave the earlier triangles in place.
    m.SetTriangles({0, 2, 1});
    EXPECT_EQ(m.SetTriangles(c.triangles), c.accepted);
    EXPECT_EQ(m.triangles(), (c.accepted ? c.triangles : std::vector<int>{0, 2, 1}));
  }
}

}  // namespace
}  // namespace glow::test
