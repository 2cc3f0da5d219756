// Charging stations: which one answers a full charge, the follow lights it throws, the dark
// spell afterwards and the fading of its sounds.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/level/follow_light.h"
#include "game/level/loader.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Runs charging stations and the follow lights they throw, with followers as plain tagged objects.
// A station reacts to the player's full-charge event only while its charging flag is set; it then
// copies the light template once per active follower and gives each copy its target. Station tests
// send that event themselves, while the derived fixture skips the station and throws a light
// directly, to watch its flight, arrival and fading. Time is advanced either in seconds or in
// frames of 0.02 seconds where single steps are counted.
class LoaderTest : public ::testing::Test {
 protected:
  Loader* MakeStation(const char* name, glow::Vec3 at = {}) {
    glow::SceneObject* o = world.Make(name);
    o->SetTag("Loader");
    o->transform().SetPosition(at);
    auto* l = o->AddComponent<Loader>();
    l->followLightTemplate.object = lightTemplate;
    return l;
  }
  glow::SceneObject* MakeFollower(glow::Vec3 at, bool active = true) {
    glow::SceneObject* f = world.Make("Follower");
    f->SetTag("Follower");
    f->transform().SetPosition(at);
    f->SetActive(active);
    return f;
  }
  // The follow light as a scene template: ribbon mesh on the root, the flying head below.
  glow::SceneObject* MakeLightTemplate() {
    glow::SceneObject* root = world.Make("FollowLightTemplate");
    root->AddComponent<glow::MeshRenderer>();
    auto* light = root->AddComponent<FollowLight>();
    light->follow = world.Make("Head", root);
    // Left inactive so that the template does not fly itself; the counts of Lights() expect only
    // the copies thrown from it.
    root->SetActive(false);
    return root;
  }
  std::vector<FollowLight*> Lights() { return world.scene().FindComponents<FollowLight>(); }
  void FullCharge() { EventHandler::DispatchEvent(Player::EVENT_ENERGY_FULL, std::make_shared<Boolean>(true)); }

  LevelWorld world;
  // Its initialiser builds objects in the world, so it must stay declared after it: members are
  // initialised in order of declaration.
  glow::SceneObject* lightTemplate = MakeLightTemplate();
};

TEST_F(LoaderTest, OnlyTheChargingStationThrowsItsLightsAndGoesDarkForTwiceItsLoadingTime) {
  Loader* charging = MakeStation("A");
  Loader* other = MakeStation("B");
  glow::SceneObject* near = MakeFollower({5, 0, 0});
  glow::SceneObject* far = MakeFollower({-20, 8, 0});
  MakeFollower({3, 3, 0}, /*active=*/false);  // rescued: left alone
  world.Step();
  EXPECT_EQ(charging->GetEnergyLoadingTime(), 3) << "every station charges in three seconds";
  // Both stations hear the same full-charge event; this flag is what singles one out.
  charging->SetIsCharging(true);
  FullCharge();
  ASSERT_EQ(Lights().size(), 2u);
  std::vector<glow::SceneObject*> targets;
  for (FollowLight* l : Lights()) targets.push_back(l->target.get());
  // Distance does not limit who gets a light: the far follower is more than 21 units away.
  EXPECT_EQ(targets, (std::vector<glow::SceneObject*>{near, far}));
  EXPECT_FALSE(charging->IsLoadable());
  EXPECT_TRUE(other->IsLoadable());
  // Twice three seconds of loading is six seconds of darkness, checked at 5.9 and again at 6.1.
  world.StepSeconds(5.9f);
  EXPECT_FALSE(charging->IsLoadable());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(charging->IsLoadable());
}

TEST_F(LoaderTest, AFullChargeWithNoFollowersLeftThrowsNothingAndStillGoesDark) {
  Loader* station = MakeStation("A");
  world.Step();
  station->SetIsCharging(true);
  FullCharge();
  EXPECT_TRUE(Lights().empty());
  EXPECT_FALSE(station->IsLoadable());
}

TEST_F(LoaderTest, SoundsFadeByAStepPerPhysicsTick) {
  Loader* station = MakeStation("A");
  auto* charge = station->object()->AddComponent<glow::AudioSource>();
  auto* hum = station->object()->AddComponent<glow::AudioSource>();
  charge->volume = 0.8f;
  hum->volume = 0;
  station->audioSource = charge;
  station->defaultAudioSource = hum;
  world.Step();
  station->SetIsCharging(true);
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(charge->volume, 0.8f);
  EXPECT_FLOAT_EQ(hum->volume, 0.8f) << "the hum rises to the charging sound's volume while usable";
  station->SetIsCharging(false);
  // Frames of 0.02 seconds make one physics step each. Four steps of 0.05 take the volume from 0.8
  // to 0.6.
  for (int i = 0; i < 4; ++i) world.engine.RunFrame(0.02f);  // four physics steps
  EXPECT_NEAR(charge->volume, 0.6f, 1e-5f);
  // The remaining 0.6 needs twelve more steps, far fewer than a second holds. The volume must stop
  // at exactly zero.
  world.StepSeconds(1);
  EXPECT_EQ(charge->volume, 0);
  EXPECT_TRUE(station->IsLoadable());
}

class FollowLightTest : public LoaderTest {
 protected:
  FollowLight* Throw(glow::SceneObject* follower, float speed) {
    glow::SceneObject* o = world.scene().Instantiate(*lightTemplate, {0, 0, 0}, {});
    // The copy comes from an inactive template and has to be switched on before it can fly.
    o->SetActive(true);
    auto* l = o->GetComponent<FollowLight>();
    l->speed = speed;
    l->SetTarget(follower);
    return l;
  }
};

TEST_F(FollowLightTest, ItChasesAMovingFollowerAtConstantSpeedAndLeavesARibbon) {
  glow::SceneObject* follower = MakeFollower({10, 0, 0});
  FollowLight* light = Throw(follower, 5);
  world.Step();
  glow::Transform& head = light->follow->transform();
  // Fifty frames make one second, in which the light covers about 5 of the 10 units, so it is
  // still chasing when the ribbon is measured.
  for (int i = 0; i < 50; ++i) {
    glow::Vec3 before = head.position();
    world.engine.RunFrame(0.02f);
    follower->transform().Translate({0, 0.02f, 0});  // it drifts upwards, one unit a second
    // On the frame of arrival the head need not move a full stride, so that frame is left out of
    // the speed check.
    if (!light->target) break;
    EXPECT_NEAR(Distance(head.position(), before), 5 * 0.02f, 1e-4f);
  }
  ASSERT_TRUE(light->target);
  const auto& ribbon = light->GetComponent<glow::MeshRenderer>()->mesh;
  // Slightly over one second at 0.18 seconds a segment gives five whole segments of four vertices,
  // 20 in all.
  EXPECT_EQ(ribbon.vertices().size(), 4u * 5) << "a segment every 0.18 s";
  // The first segment has 6 indices for its two triangles; each later one has 12, because it also
  // brings the two triangles of the joint.
  EXPECT_EQ(ribbon.triangles().size(), 6u + 12u * 4) << "each joined to the one before";
  world.StepSeconds(2);
  EXPECT_FALSE(light->target) << "arrived";
  EXPECT_LT(Distance(head.position(), follower->transform().position()), 0.75f + 0.2f);
}

TEST_F(FollowLightTest, AfterArrivingTheRibbonLingersThenFadesAndGoes) {
  glow::SceneObject* follower = MakeFollower({0.5f, 0, 0});
  // A Ref, not a plain pointer: the light is destroyed during the test, and the Ref then tests
  // false where a pointer would dangle.
  glow::Ref<FollowLight> light = Throw(follower, 100);
  world.engine.RunFrame(0.02f);
  EXPECT_FALSE(light->target) << "started within reach: arrives at once";
  world.StepSeconds(0.6f);
  EXPECT_FALSE(light->follow->activeSelf()) << "the head goes out after half a second";
  // 8.62 seconds after the throw the light still exists; 0.6 seconds later it must be gone.
  world.StepSeconds(8);
  ASSERT_TRUE(light);
  world.StepSeconds(0.6f);
  EXPECT_FALSE(light) << "faded and destroyed";
}

// A stride longer than the distance used to carry the light past its follower and back for
// ever; it must land.
TEST_F(FollowLightTest, AFastLightNeverCirclesItsFollower) {
  // At speed 100 a frame of 0.02 seconds is a stride of 2 units, longer than each of these
  // distances. All of them lie outside the reach of 0.75, so none counts as arrived from the
  // start.
  for (float distance : {0.8f, 1.0f, 1.2f, 1.9f}) {
    glow::SceneObject* follower = MakeFollower({distance, 0, 0});
    FollowLight* light = Throw(follower, 100);
    for (int i = 0; i < 5; ++i) world.engine.RunFrame(0.02f);
    EXPECT_FALSE(light->target) << "started " << distance << " away";
  }
}

}  // namespace
}  // namespace level_test
