// Nets: the catch shown in the mesh's pace and the hum's volume, opening on the trigger's
// "MakeInactive" with its sub-nets, the camera flight along a chain of nets, and closing
// again when a spider asks.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "game/camera/camera_focus_point.h"
#include "game/hazards/netz.h"
#include "unit/hazards/net_world.h"

namespace follower_test {
namespace {

// Nets in a follower world, each with its own speeder, animator and audio source. The tests drive
// them through the calls that triggers, the camera and spiders would make, then read the net's
// state, its sounds and the reported events.
class NetzTest : public ::testing::Test {
 protected:
  // The qualified name is needed: a plain MakeNet would find this member and not the shared
  // builder.
  Netz* MakeNet(const std::string& name, glow::Vec2 at) { return follower_test::MakeNet(world, sounds, name, at); }
  // A follower that stays where it is put.
  Follower* Still(glow::Vec2 at) {
    // The counter goes up first, so the names run from Follower1 and stay distinct within a test.
    Follower* f = world.MakeFollower({at.x, at.y, 0}, "Follower" + std::to_string(++followers));
    f->randomDistance = 0;
    f->speed = 0;
    return f;
  }
  // Links both ways: the point tells the net when the camera has arrived, and the net asks the
  // point for the flight. The object's name, such as NetPoint, is what the focus events carry.
  CameraFocusPoint* PointFor(Netz* net) {
    glow::SceneObject* o = world.Make(net->object()->name() + "Point");
    auto* point = o->AddComponent<CameraFocusPoint>();
    point->receiver = net->object();
    net->focusPoint = point;
    net->useFocusPoint = true;
    return point;
  }
  // One source plays both the hum and the snap, so isPlaying alone would not tell them apart.
  static bool Playing(Netz* net, const glow::AudioClipRef& clip) {
    return net->audioSource->isPlaying() && net->audioSource->clip == clip;
  }

  FollowerWorld world;
  NetSounds sounds;
  // Copied from sounds, so it must be declared after it, since members are initialised in order of
  // declaration.
  glow::AudioClipRef hum = sounds.hum;
  glow::AudioClipRef snap = sounds.snap;
  int followers = 0;
};

TEST_F(NetzTest, EveryCatchQuickensTheMeshAndSwellsTheHumUpToTheirCaps) {
  Netz* net = MakeNet("Net", {0, 0});
  world.Step(2);
  ASSERT_TRUE(net->IsEnabled()) << "a net closes itself at the start";
  EXPECT_FLOAT_EQ(net->netzAnimator->speed, 0.5f);
  // The hum starts at 0.4 and gains 0.2 a catch: 0.6, 0.8, 1, and the fourth stays at 1 instead of
  // 1.2. The mesh goes from 0.5 to its cap of 1 with the first catch.
  const struct { float speed, volume; } shown[] = {{1, 0.6f}, {1, 0.8f}, {1, 1}, {1, 1}};
  std::vector<Follower*> caught;
  for (const auto& expected : shown) {
    caught.push_back(Still({0, 0}));
    world.Step(2);
    const int n = static_cast<int>(caught.size());
    EXPECT_EQ(net->netzAnimator->GetInteger("follower"), n);
    EXPECT_FLOAT_EQ(net->netzAnimator->speed, expected.speed) << n << " caught";
    EXPECT_FLOAT_EQ(net->audioSource->volume, expected.volume) << n << " caught";
  }
  // Moved well outside the catch area, which must bring the count, the pace and the volume back to
  // rest.
  for (Follower* f : caught) f->transform().SetPosition({20, 0, 0});
  world.Step(2);
  EXPECT_FLOAT_EQ(net->netzAnimator->speed, 0.5f) << "nothing caught any more";
  EXPECT_FLOAT_EQ(net->audioSource->volume, 0.4f);
}

TEST_F(NetzTest, OpeningFreesTheCatchWithItsSubNetsEachAfterItsOwnDelay) {
  Netz* net = MakeNet("Net", {0, 0});
  Netz* slow = MakeNet("Slow", {6, 0});
  Netz* quick = MakeNet("Quick", {-6, 0});
  slow->waitBeforeDisable = 0.4f;
  quick->waitBeforeDisable = 0.1f;
  // The slower net is listed first, so the order in which they open can come only from their
  // delays.
  net->subNets = {slow, quick};
  Follower* f = Still({0, 0});
  world.StepSeconds(0.5f);
  ASSERT_EQ(f->GetSpeeder(), net->speeder.get());

  net->MakeInactive();
  world.Step();
  EXPECT_FALSE(net->IsEnabled());
  EXPECT_EQ(f->GetSpeeder(), nullptr) << "freed";
  EXPECT_FALSE(net->speeder->IsActive());
  EXPECT_TRUE(net->netzAnimator->GetBool("disable"));
  EXPECT_TRUE(Playing(net, snap));
  // Between the two delays: just over 0.15 seconds is past 0.1 but short of 0.4. The next wait
  // brings the total to about 0.45.
  world.StepSeconds(0.15f);
  EXPECT_FALSE(quick->IsEnabled());
  EXPECT_TRUE(slow->IsEnabled());
  world.StepSeconds(0.3f);
  EXPECT_FALSE(slow->IsEnabled());
  // The events keep the order of opening: the net itself, then 0.1 seconds, then 0.4.
  EXPECT_EQ(world.Payloads(Speeder::EVENT_DISABLED),
            (std::vector<std::string>{"Speeder on NetCatch", "Speeder on QuickCatch", "Speeder on SlowCatch"}));

  world.StepSeconds(1);
  EXPECT_FALSE(net->audioSource->isPlaying()) << "an open net is silent once its sound has ended";
  net->MakeInactive();
  world.StepSeconds(0.5f);
  EXPECT_FALSE(net->audioSource->isPlaying()) << "opening an open net plays nothing";
  EXPECT_EQ(world.Count(Speeder::EVENT_DISABLED), 3) << "and changes nothing";
}

TEST_F(NetzTest, AClosedNetHumsAgainAfterItsSnapAndASpiderClosesAnOpenOne) {
  Netz* net = MakeNet("Net", {0, 0});
  world.Step(2);
  EXPECT_TRUE(Playing(net, snap)) << "closing snaps";
  world.StepSeconds(1);
  EXPECT_TRUE(Playing(net, hum));
  EXPECT_TRUE(net->audioSource->loop);
  EXPECT_FLOAT_EQ(net->audioSource->volume, 0.4f);

  net->MakeInactive();
  world.StepSeconds(1);
  // Placed in the catch area while the net is open, and not moved again, so that closing has to
  // catch what already stands there.
  Follower* f = Still({0, 0});
  world.Step(2);
  EXPECT_EQ(f->GetSpeeder(), nullptr) << "an open net catches nothing";

  net->StartRoutine("Enable");  // as a spider does
  world.Step(3);
  EXPECT_TRUE(net->IsEnabled());
  EXPECT_FALSE(net->netzAnimator->GetBool("disable"));
  EXPECT_EQ(f->GetSpeeder(), net->speeder.get());
  EXPECT_EQ(net->netzAnimator->GetInteger("follower"), 1);
}

TEST_F(NetzTest, WithAFocusPointTheNetOpensOnlyOnceTheCameraShowsIt) {
  Netz* net = MakeNet("Net", {0, 0});
  CameraFocusPoint* point = PointFor(net);
  world.Step(2);
  net->MakeInactive();
  world.StepSeconds(1);
  EXPECT_TRUE(net->IsEnabled()) << "waits for the camera";
  EXPECT_EQ(world.Payloads(CameraFocusPoint::EVENT_FOCUS), std::vector<std::string>{"CameraFocusPoint on NetPoint"});

  point->Focused();  // the camera has arrived
  // Two checks bracket the pause: still closed 0.4 seconds after the camera arrives, open by 0.6.
  world.StepSeconds(0.4f);
  EXPECT_TRUE(net->IsEnabled()) << "a moment to look first";
  world.StepSeconds(0.2f);
  EXPECT_FALSE(net->IsEnabled());
  world.StepSeconds(0.8f);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 0);
  // By now 1.7 seconds have passed since the camera arrived, and at 1.4 it had not yet been sent
  // back.
  world.StepSeconds(0.3f);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 1) << "then the camera goes back";

  Netz* blind = MakeNet("Blind", {6, 0});
  // The net stays shut, as no camera can ever report to it, and the focus count remains at the
  // first net's one.
  blind->useFocusPoint = true;  // but no point to fly to
  world.Step(2);
  blind->MakeInactive();
  world.StepSeconds(1);
  EXPECT_TRUE(blind->IsEnabled());
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 1);
}

// A -> (B without a focus point, C with one, D): A opens itself and B, hands the camera to
// C and stops there; C opens itself and what it lists, and hands the camera back.
TEST_F(NetzTest, AFocusChainOpensNetsUpToTheNextFocusPointAndHandsTheCameraOn) {
  Netz* a = MakeNet("A", {0, 0});
  Netz* b = MakeNet("B", {5, 0});
  Netz* c = MakeNet("C", {10, 0});
  Netz* d = MakeNet("D", {15, 0});
  Netz* e = MakeNet("E", {20, 0});
  CameraFocusPoint* pointA = PointFor(a);
  CameraFocusPoint* pointC = PointFor(c);
  // The order of this list matters: B comes before C and opens with A, while D comes after C and
  // is never reached.
  a->subNets = {b, c, d};
  c->subNets = {e};
  world.Step(2);

  a->MakeInactive();
  // The arrival has to follow MakeInactive, which is what sends the camera to A.
  pointA->Focused();
  world.StepSeconds(0.6f);
  EXPECT_FALSE(a->IsEnabled());
  EXPECT_FALSE(b->IsEnabled());
  EXPECT_TRUE(c->IsEnabled()) << "C opens when the camera shows it";
  EXPECT_TRUE(d->IsEnabled()) << "the chain stops at C";
  // C's request follows A's directly. The check at the end shows that A never sent the camera back
  // in between.
  EXPECT_EQ(world.Payloads(CameraFocusPoint::EVENT_FOCUS),
            (std::vector<std::string>{"CameraFocusPoint on APoint", "CameraFocusPoint on CPoint"}));

  pointC->Focused();
  world.StepSeconds(0.6f);
  EXPECT_FALSE(c->IsEnabled());
  EXPECT_FALSE(e->IsEnabled());
  EXPECT_TRUE(d->IsEnabled()) << "D is only A's";
  // Together 1.7 seconds after the camera reached C, the same span after which a single net has
  // given the camera back.
  world.StepSeconds(1.1f);
  EXPECT_EQ(world.Payloads(CameraFocusPoint::EVENT_RESET_FOCUS), std::vector<std::string>{"CameraFocusPoint on CPoint"})
      << "the last net of the chain hands the camera back, and only it";
}

}  // namespace
}  // namespace follower_test
