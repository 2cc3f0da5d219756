// The fog overlay following the creature's energy and its warning flicker, and the vignette
// pass on a camera.
#include <gtest/gtest.h>

#include "engine/render/post_pass.h"
#include "game/camera/camera_vignette.h"
#include "game/camera/vignette.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Steps a real player and a CameraVignette together and reads the result back from the parameters
// of the fog material. Energy and the flicker and charging events act on one intensity, which is
// written to the material and also multiplies the iris, so the tests compare both values.
class CameraVignetteTest : public ::testing::Test {
 protected:
  CameraVignetteTest() {
    player = world.MakePlayer();
    fog = glow::MakeMaterial(glow::Effect::Fog);
    vignette = world.camera->object()->AddComponent<CameraVignette>();
    vignette->vignetteMaterial = fog;
    vignette->iris = 1.2f;
    vignette->radius = 0.8f;
    vignette->ambient = 0.3f;
  }
  float Param(const char* name) const { return fog->GetFloat(name); }
  void Flicker(bool on) { EventHandler::DispatchEvent(Player::EVENT_ENERGY_FLICKER, std::make_shared<Boolean>(on)); }

  LevelWorld world;
  Player* player;
  glow::MaterialRef fog;
  CameraVignette* vignette;
};

TEST_F(CameraVignetteTest, TheIrisClosesAsTheEnergyRunsOut) {
  world.Step(3);
  EXPECT_FLOAT_EQ(Param("_Intensity"), 1);
  EXPECT_FLOAT_EQ(Param("_FogIris"), 1.2f);
  EXPECT_FLOAT_EQ(Param("_FogRadius"), 0.8f);
  EXPECT_FLOAT_EQ(Param("_FogAmbient"), 0.3f);
  world.StartLevel(true);
  world.StepSeconds(2);  // longer than the energy lasts in flight
  ASSERT_EQ(player->GetEnergy(), 0);
  // With no energy left the intensity stops at 0.7, so an iris of 1.2 closes to 0.84 and not to
  // nothing.
  EXPECT_FLOAT_EQ(vignette->intensity, 0.7f);
  EXPECT_FLOAT_EQ(Param("_FogIris"), 1.2f * 0.7f);
}

TEST_F(CameraVignetteTest, TheWarningFlickersAtOnceThenEveryFewTenthsUntilItStops) {
  world.Step(3);
  Flicker(true);
  world.Step();
  const float first = Param("_Intensity");
  EXPECT_NE(first, 1) << "the next physics step already jumps";
  // A jump stays within 0.05 of full intensity; the extra 1e-6 only absorbs float rounding.
  EXPECT_NEAR(first, 1, 0.05f + 1e-6f);
  EXPECT_FLOAT_EQ(Param("_FogIris"), 1.2f * first) << "the iris jumps with it";
  world.StepSeconds(0.3f);
  EXPECT_EQ(Param("_Intensity"), first) << "held between jumps";
  // This is about 0.45 s after the first jump, so the next one must fall between this reading and
  // the one at 0.3 s.
  world.StepSeconds(0.15f);
  EXPECT_NE(Param("_Intensity"), first);
  // Stopping goes back to the full value instead of keeping the last jump.
  Flicker(false);
  world.Step();
  EXPECT_FLOAT_EQ(Param("_Intensity"), 1);
  EXPECT_FLOAT_EQ(Param("_FogIris"), 1.2f);
  Flicker(true);
  EventHandler::DispatchEvent(Player::EVENT_CHARGING, std::make_shared<Boolean>(true));
  world.Step();
  EXPECT_FALSE(vignette->flicker) << "charging ends the warning";
}

TEST_F(CameraVignetteTest, AStandInSpriteScalesWithTheViewInsteadOfTheMaterial) {
  glow::SceneObject* fake = world.Make("Fake");
  fake->transform().SetLocalScale({2, 2, 1});
  vignette->fake = fake;
  vignette->useFake = true;
  vignette->camScale = 2.5f;  // the view half-height at which the fake keeps its scale
  world.Step(2);
  // The view half-height is 5, twice the camScale of 2.5, so the fake's scale of 2 becomes 4.
  EXPECT_FLOAT_EQ(fake->transform().localScale().x, 2 * (5 / 2.5f));
  // The fixture asks for an ambient of 0.3, so reading 0 shows that it was not written.
  EXPECT_FLOAT_EQ(Param("_FogAmbient"), 0) << "the material is left alone";
}

TEST(VignettePass, DrawsThroughItsOwnMaterialKeptInRange) {
  LevelWorld world;
  auto* v = world.camera->object()->AddComponent<Vignette>();
  glow::MaterialRef shader = glow::LoadMaterial("Vignette");
  v->curShader = shader;
  v->VignettePower = 9;
  world.Step();
  auto* pass = world.camera->object()->GetComponent<glow::PostPass>();
  ASSERT_NE(pass, nullptr);
  ASSERT_NE(pass->material, nullptr);
  EXPECT_NE(pass->material, shader) << "a material of its own";
  // The limit is written back to the field as well as to the material, so the 9 reads as 6 in
  // both.
  EXPECT_EQ(v->VignettePower, 6);
  EXPECT_EQ(pass->material->GetFloat("_VignettePower"), 6);
  // No step runs between this and the two checks: disabling the component has to clear the pass by
  // itself, because the pass stays on the camera.
  v->SetEnabled(false);
  EXPECT_EQ(pass->material, nullptr);
  EXPECT_EQ(v->curMaterial, nullptr) << "let go at once";
  v->SetEnabled(true);
  v->curShader = nullptr;
  world.Step();
  EXPECT_EQ(pass->material, nullptr) << "without a shader the image is left as it is";

  auto* stray = world.Make("NoCamera")->AddComponent<Vignette>();
  world.Step();
  EXPECT_FALSE(stray->enabled()) << "nothing to draw over";
}

}  // namespace
}  // namespace level_test
