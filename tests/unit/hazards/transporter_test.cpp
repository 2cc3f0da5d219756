// Transporters: a follower that bumps into one is dropped at the pause point and, after the
// pause, moved on to the exit; the creature is never taken; a switch turns it on.
#include <gtest/gtest.h>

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
