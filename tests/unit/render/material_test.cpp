// Materials: shared by name, copied per renderer on demand, read from files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

TEST(Material, EffectsStartWithTheirDefaultParameters) {
  MaterialRef fog = MakeMaterial(Effect::Fog);
  EXPECT_EQ(fog->GetFloat("_FogIris"), 0.25f);
  EXPECT_EQ(fog->GetFloat("_Intensity"), 1);
  EXPECT_TRUE(fog->HasProperty("_FogAmbient"));
  EXPECT_EQ(MakeMaterial(Effect::Vignette)->GetFloat("_VignettePower"), 5);
  MaterialRef plain = MakeMaterial(Effect::Sprite);
  EXPECT_EQ(plain->color(), (Color{1, 1, 1, 1}));
  // Reading a name that was never set is not an error: a float comes back as 0, and a texture's
  // scale as (1, 1), so the picture keeps its size.
  EXPECT_EQ(plain->GetFloat("_Unknown"), 0);
  EXPECT_EQ(plain->GetTextureScale("_MainTex"), (Vec2{1, 1}));
  plain->SetVector("_Player_Pos", {1, 2, 3, 0});
  EXPECT_EQ(plain->GetVector("_Player_Pos"), (Vec4{1, 2, 3, 0}));
}

TEST(Material, LoadedByNameIsSharedAndARenderersOwnCopyIsNot) {
  test::TestWorld world;
  auto* a = world.Make("A")->AddComponent<SpriteRenderer>();
  auto* b = world.Make("B")->AddComponent<SpriteRenderer>();
  // Both renderers now hold the same object. The next check compares references, not contents, so
  // a second load has to return that very material and not an equal one.
  a->sharedMaterial = b->sharedMaterial = LoadMaterial("Additive");
  EXPECT_EQ(LoadMaterial("Additive"), a->sharedMaterial);
  // The first call makes the copy and later calls return it, so changes made through the pointer
  // are kept. The copy takes over the shared material's effect.
  Material* own = a->material();
  EXPECT_EQ(own, a->material());  // made once
  EXPECT_NE(own, b->sharedMaterial.get());
  EXPECT_EQ(own->effect(), Effect::Additive);
  // Painting the copy red must leave B's material white. If the two were one object, tinting one
  // renderer would tint each one that shares "Additive".
  own->SetColor({1, 0, 0, 1});
  EXPECT_EQ(b->sharedMaterial->color(), (Color{1, 1, 1, 1}));
  // Without a material, a renderer's own copy is a plain one.
  auto* c = world.Make("C")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(c->material()->effect(), Effect::Sprite);
}

// Points the assets root at a temporary folder, so that LoadMaterial(name) reads the file Write()
// put at materials/name.json there.
class MaterialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before SetAssetsRoot replaces it: TearDown puts it back, or later tests in the same
    // process would look for their assets in this folder.
    saved_ = AssetsRoot();
    root_ = TempDir("materials");
    std::filesystem::create_directories(root_ + "/materials");
    SetAssetsRoot(root_);
    ClearErrorLines();
  }
  void TearDown() override { SetAssetsRoot(saved_); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a LoadMaterial that follows.
    std::ofstream(root_ + "/materials/" + name + ".json") << text;
  }
  std::string saved_, root_;
};

TEST_F(MaterialFiles, FilesGiveTheEffectAndParameters) {
  Write("mist", R"({"effect": "Fog", "colors": {"_Color": "#102030"}, "floats": {"_FogIris": 0.6},
                    "vectors": {"_Wind": [1, 0, 0, 0]}, "textures": {"_MainTex": {"offset": [0.5, 0], "scale": [2, 1]}}})");
  MaterialRef m = LoadMaterial("mist");
  EXPECT_EQ(m->effect(), Effect::Fog);
  // The green byte of #102030 is 0x20, so 32 / 255, about 0.125.
  EXPECT_NEAR(m->color().g, 0x20 / 255.0f, 1e-6f);
  EXPECT_EQ(m->GetFloat("_FogIris"), 0.6f);
  EXPECT_EQ(m->GetFloat("_FogRadius"), 0.25f);  // the effect's default stays
  EXPECT_EQ(m->GetVector("_Wind"), (Vec4{1, 0, 0, 0}));
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), (Vec2{0.5f, 0}));
  EXPECT_EQ(m->GetTextureScale("_MainTex"), (Vec2{2, 1}));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(MaterialFiles, BrokenOrMissingMaterialsLogOnceAndDrawPlainly) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* mentions;
  };
  // Names must differ from row to row: a name that has been loaded once is expected to log nothing
  // more.
  const Case cases[] = {
      {"nothing", nullptr, "not found"},
      {"noeffect", R"({"floats": {}})", "\"effect\""},
      {"badeffect", R"({"effect": "Glow"})", "\"effect\""},
      {"badfloat", R"({"effect": "Sprite", "floats": {"_X": "high"}})", "\"_X\": expected a number"},
      {"typo", R"({"effect": "Sprite", "colour": {}})", "unknown key \"colour\""},
  };
  for (const Case& c : cases) {
    if (c.text) Write(c.name, c.text);
    ClearErrorLines();
    MaterialRef m = LoadMaterial(c.name);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->effect(), Effect::Sprite) << c.name;
    // Stops the test here on a wrong count, since the next line indexes the first entry.
    ASSERT_EQ(ErrorLines().size(), 1u) << c.name;
    EXPECT_NE(ErrorLines()[0].text.find(c.mentions), std::string::npos) << ErrorLines()[0].text;
    LoadMaterial(c.name);
    EXPECT_EQ(ErrorLines().size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace glow::test
