// Transporters: a follower that bumps into one is dropped at the pause point and, after the
// pause, moved on to the exit; the creature is never taken; a switch turns it on. Its look
// follows: the pod dims while off, flashes at a snatch and a set-down, and a trail joins it
// to its points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/anim_system.h"
#include "engine/anim/controller.h"
#include "engine/physics/box_volume.h"
#include "engine/scene/message.h"
#include "engine/tools/level_legend.h"
#include "game/hazards/transporter.h"
#include "unit/follower/follower_world.h"

namespace follower_test {
namespace {

class TransporterTest : public ::testing::Test {
 protected:
  TransporterTest() {
    glow::SceneObject* o = world.Make("Transporter");
    o->AddComponent<glow::BoxVolume>()->size = {2, 2};  // solid: it reacts to bumps
    transporter = o->AddComponent<Transporter>();
    transporter->pause = Point("Pause", {0, 10});
    transporter->exit = Point("Exit", {20, 10});
    transporter->pauseTime = 1;
  }
  glow::SceneObject* Point(const char* name, glow::Vec2 at) {
    glow::SceneObject* p = world.Make(name);
    p->transform().SetPosition({at.x, at.y, 0});
    return p;
  }
  // A follower pushed into the transporter from its left.
  Follower* Bumping() {
    Follower* f = world.MakeFollower({-1.8f, 0, 0}, "Follower");
    f->randomDistance = 0;
    f->speed = 0;
    f->GetComponent<glow::Body>()->SetVelocity({6, 0});
    return f;
  }
  glow::Vec2 At(glow::Component* c) const { return c->transform().position().xy(); }

  FollowerWorld world;
  Transporter* transporter;
};

TEST_F(TransporterTest, PausesTheFollowerThenMovesItToTheExit) {
  Follower* f = Bumping();
  world.StepSeconds(0.2f);
  EXPECT_LT(glow::Distance(At(f), {0, 10}), 0.5f) << "dropped at the pause point";
  EXPECT_EQ(world.Count(Transporter::EVENT_TRANSPORTED_TO_PAUSE), 1);
  world.StepSeconds(0.6f);
  EXPECT_LT(glow::Distance(At(f), {0, 10}), 0.5f) << "still pausing";
  world.StepSeconds(0.5f);
  EXPECT_LT(glow::Distance(At(f), {20, 10}), 0.5f) << "moved on after about a second";
  EXPECT_EQ(world.Count(Transporter::EVENT_TRANSPORTED), 1);
}

// A follower gathered at the pause point may fly back into the pod before its pause is over;
// were that a second snatch, it would be thrown to the exit again a second later, out of the
// creature's light.
TEST_F(TransporterTest, AFollowerOnItsWayIsTakenOnceUntilItArrives) {
  Follower* f = Bumping();
  auto bumpAgain = [&] {
    f->transform().SetPosition({-1.8f, 0, 0});
    f->GetComponent<glow::Body>()->SetVelocity({6, 0});
    world.StepSeconds(0.3f);
  };
  world.StepSeconds(0.2f);
  bumpAgain();
  EXPECT_EQ(world.Count(Transporter::EVENT_TRANSPORTED_TO_PAUSE), 1) << "a bump on its way";
  world.StepSeconds(0.8f);
  EXPECT_LT(glow::Distance(At(f), {20, 10}), 0.5f) << "its first pause still counts";
  world.StepSeconds(1.0f);
  EXPECT_EQ(world.Count(Transporter::EVENT_TRANSPORTED), 1) << "sent to the exit once";
  bumpAgain();
  EXPECT_EQ(world.Count(Transporter::EVENT_TRANSPORTED_TO_PAUSE), 2) << "arrived, it can be taken again";
}

TEST_F(TransporterTest, OnlyFollowersAndOnlyWhileOn) {
  transporter->MakeInactive();
  Follower* f = Bumping();
  Player* p = world.MakeLitPlayer({1.8f, 0, 0});
  p->GetComponent<glow::Body>()->SetVelocity({-6, 0});
  world.StepSeconds(0.3f);
  EXPECT_EQ(world.Count(Transporter::EVENT_TRANSPORTED_TO_PAUSE), 0);
  EXPECT_LT(At(f).y, 2.0f);
  EXPECT_LT(At(p).y, 2.0f) << "the creature is never taken";
  ASSERT_TRUE(glow::SendMessage(transporter->object(), "MakeActive"));
  transporter->skipPause = true;
  f->transform().SetPosition({-30, 0, 0});  // out of the way of the next one
  world.Step(2);
  Follower* g = Bumping();
  world.StepSeconds(0.3f);
  EXPECT_LT(glow::Distance(At(g), {20, 10}), 0.5f) << "without a pause straight to the exit";
  EXPECT_EQ(world.Count(Transporter::EVENT_TRANSPORTED), 1);
}

TEST_F(TransporterTest, ThePodShowsWhetherItIsOnAndFlashesAtEachStepOfATransport) {
  world.engine.AddSystem(std::make_unique<glow::AnimationSystem>());
  std::string error;
  transporter->animator = transporter->object()->AddComponent<glow::Animator>();
  transporter->animator->SetController(glow::LoadAnimController("transporter", error));
  ASSERT_EQ(error, "");
  const int flash = transporter->animator->LayerIndex("Flash");
  ASSERT_GE(flash, 0);
  transporter->isActive = false;  // set off in the scene: dim from the first frame
  world.Step(2);
  EXPECT_TRUE(transporter->animator->IsInState("Off"));
  ASSERT_TRUE(glow::SendMessage(transporter->object(), "MakeActive"));
  world.Step(2);
  EXPECT_TRUE(transporter->animator->IsInState("On"));
  EXPECT_TRUE(transporter->animator->IsInState("Calm", flash));

  Bumping();
  world.StepSeconds(0.2f);
  EXPECT_TRUE(transporter->animator->IsInState("Snatch", flash)) << "dropped at the pause point";
  world.StepSeconds(1.0f);
  EXPECT_TRUE(transporter->animator->IsInState("SetDown", flash)) << "set down at the exit";
  ASSERT_TRUE(glow::SendMessage(transporter->object(), "MakeInactive"));
  world.StepSeconds(1.0f);
  EXPECT_TRUE(transporter->animator->IsInState("Off"));
  EXPECT_TRUE(transporter->animator->IsInState("Calm", flash));
}

TEST_F(TransporterTest, ATrailOfDotsJoinsThePodToItsPauseAndExit) {
  glow::SceneObject* dot = world.Make("Dot");
  dot->SetActive(false);
  transporter->trailTemplate.object = dot;
  transporter->trailSpacing = 0.9f;
  world.Step(2);
  std::vector<glow::Vec2> dots;
  for (glow::Transform* c : transporter->transform().children())
    if (c->object()->name() == "Dot" && c->object()->activeSelf()) dots.push_back(c->position().xy());
  // 10 units up to the pause and 20 across to the exit, a dot every 0.9 or a little more.
  EXPECT_EQ(dots.size(), 10u + 21u);
  const glow::Vec2 points[] = {{0, 0}, {0, 10}, {20, 10}};
  for (glow::Vec2 d : dots) {
    const bool onTheWay = (std::abs(d.x) < 1e-3f && d.y > 0 && d.y < 10) ||
                          (std::abs(d.y - 10) < 1e-3f && d.x > 0 && d.x < 20);
    EXPECT_TRUE(onTheWay) << d.x << ", " << d.y;
    for (glow::Vec2 p : points) EXPECT_GE(glow::Distance(d, p), 0.9f) << "crowds a point";
  }
}

// The level overview draws a pod's wires to the points it drops followers at, and only to
// points that are set.
TEST_F(TransporterTest, TheOverviewWiresThePodToItsPoints) {
  const glow::LegendMatch m = glow::FindLegend(*transporter->object());
  ASSERT_TRUE(m);
  EXPECT_EQ(m.entry->kind, "hazard");
  using Points = std::vector<glow::SceneObject*>;
  EXPECT_EQ(m.entry->receivers(*m.component), (Points{transporter->pause.get(), transporter->exit.get()}));
  transporter->pause = nullptr;
  EXPECT_EQ(m.entry->receivers(*m.component), (Points{transporter->exit.get()}));
}

}  // namespace
}  // namespace follower_test
