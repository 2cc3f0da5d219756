// The small props of a level: distance signs, covers that fade for the creature, hint scenery
// that shows itself through the camera once, and glow that only the creature wakes.
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/physics/box_volume.h"
#include "engine/physics/edge_volume.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/message.h"
#include "game/camera/camera_focus_point.h"
#include "game/hazards/carrier.h"
#include "game/level/cover.h"
#include "game/level/cover_hint.h"
#include "game/level/direction.h"
#include "game/level/glow_blocker.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

TEST(Direction, RoundsToFiveMetresWithHalvesToEven) {
  struct Case {
    float distance;
    int metres;
  };
  // The distance is rounded in fives: 37.5 / 5 is 7.5 and goes to the even 8, so 40, while 32.5 /
  // 5 is 6.5 and goes to the even 6, so 30. Ordinary rounding up of halves would show 35 for the
  // second.
  for (const Case c : {Case{37.5f, 40}, Case{32.5f, 30}, Case{36, 35}, Case{2, 0}, Case{0, 0}})
    EXPECT_EQ(Direction::ShownMetres(c.distance), c.metres) << c.distance;
}

TEST(Direction, ShowsTheWayToTheGoalOnEveryLayer) {
  LevelWorld w;
  glow::SceneObject* goal = w.Make("Goal");
  // The signs are given no reference to the goal, so the tag is what leads them to it.
  goal->SetTag("LevelEnd");
  goal->transform().SetPosition({36, 0, 0});
  glow::SceneObject* sign = w.Make("Sign");
  auto* d = sign->AddComponent<Direction>();
  d->text = w.Make("Text", sign)->AddComponent<glow::TextMesh>();
  d->textSubSubSub = w.Make("Shadow", sign)->AddComponent<glow::TextMesh>();
  glow::SceneObject* traced = w.Make("TracedSign");
  traced->transform().SetPosition({35, 0, 0});  // straight, the goal is 1 unit away
  auto* along = traced->AddComponent<Direction>();
  along->text = w.Make("Text", traced)->AddComponent<glow::TextMesh>();
  along->edgeCollider = w.Make("Way", traced)->AddComponent<glow::EdgeVolume>();
  // Two legs of 10 units make 20. The straight distance of 1 would round to 0m, so the two ways of
  // measuring cannot be confused here.
  along->edgeCollider->points = {{0, 0}, {10, 0}, {10, 10}};
  w.Step();
  EXPECT_EQ(d->text->text, "35m");
  EXPECT_EQ(d->textSubSubSub->text, "35m");
  EXPECT_EQ(along->text->text, "20m") << "the traced way, whatever the straight distance";
}

// Something tagged for the props' volumes to meet, put where a test wants it.
glow::SceneObject* Visitor(LevelWorld& w, const std::string& tag, glow::Vec2 at, glow::SceneObject* parent = nullptr) {
  glow::SceneObject* o = w.Make(tag, parent);
  o->SetTag(tag);
  o->transform().SetPosition({at.x, at.y, 0});
  o->AddComponent<glow::Body>()->gravityScale = 0;
  o->AddComponent<glow::BoxVolume>()->size = {0.5f, 0.5f};
  return o;
}

// A trigger volume around the origin. Visitors parked 10 units away are well outside it, and
// moving one to the origin brings it in.
glow::SceneObject* Zone(LevelWorld& w, const std::string& name) {
  glow::SceneObject* o = w.Make(name);
  auto* box = o->AddComponent<glow::BoxVolume>();
  box->isTrigger = true;
  box->size = {2, 2};
  return o;
}

TEST(Cover, HidesForTheCreatureAndForACarrierOnlyWhileItCarriesTheCreature) {
  LevelWorld w;
  glow::SceneObject* coverObject = Zone(w, "Cover");
  auto* cover = coverObject->AddComponent<Cover>();
  cover->animator = coverObject->AddComponent<glow::Animator>();
  std::string error;
  // The controller supplies the "hide" parameter that the checks read. A failed load reports
  // through error, and the assertion stops the test there rather than at a misleading later check.
  cover->animator->SetController(glow::LoadAnimController("cover", error));
  ASSERT_EQ(error, "");
  glow::SceneObject* carrierObject = w.Make("Carrier");
  auto* carrier = carrierObject->AddComponent<Carrier>();
  // The tagged volume sits on a child while the Carrier component sits on its parent, so the cover
  // has to get from the object that touches it to the carrier above.
  glow::SceneObject* back = Visitor(w, "Carrier", {10, 0}, carrierObject);
  w.Step();

  back->transform().SetPosition({0, 0, 0});
  w.Step(2);
  EXPECT_FALSE(cover->animator->GetBool("hide")) << "an empty carrier leaves the cover shown";
  // Leaves the zone before the creature boards, so that the loaded carrier arrives as a new
  // visitor. The two steps after each move give the physics time to report the entry or exit.
  back->transform().SetPosition({10, 0, 0});
  w.Step(2);
  glow::SendMessage(carrierObject, "MakeInactive");  // the trigger's start state
  glow::SendMessage(carrierObject, "MakeActive");    // the creature pushes it and rides
  // Guards the setup: without a rider the check on "hide" below would fail for the wrong reason.
  ASSERT_TRUE(carrier->HasPlayer());
  back->transform().SetPosition({0, 0, 0});
  w.Step(2);
  EXPECT_TRUE(cover->animator->GetBool("hide"));
  back->transform().SetPosition({10, 0, 0});
  w.Step(2);
  EXPECT_FALSE(cover->animator->GetBool("hide"));

  // The creature is created already inside the zone, with no movement across its edge, and must
  // hide the cover all the same.
  glow::SceneObject* creature = Visitor(w, "Player", {0, 0});
  w.Step(2);
  EXPECT_TRUE(cover->animator->GetBool("hide"));
  creature->transform().SetPosition({-10, 0, 0});
  w.Step(2);
  EXPECT_FALSE(cover->animator->GetBool("hide"));
}

TEST(GlowBlocker, ShowsItsGlowOnlyWhileTheCreatureIsInside) {
  LevelWorld w;
  glow::SceneObject* zone = Zone(w, "Blocker");
  auto* blocker = zone->AddComponent<GlowBlocker>();
  auto* glowSprite = w.Make("Glow", zone)->AddComponent<glow::SpriteRenderer>();
  blocker->render = {glowSprite};
  glow::SceneObject* follower = Visitor(w, "Follower", {10, 0});
  glow::SceneObject* creature = Visitor(w, "Player", {-10, 0});
  w.Step(2);
  // The sprite must be off before anything has entered, not just after a visitor has left.
  EXPECT_FALSE(glowSprite->enabled());
  follower->transform().SetPosition({0, 0, 0});
  w.Step(2);
  EXPECT_FALSE(glowSprite->enabled()) << "only the creature wakes it";
  // The follower is still at the origin, so from here both are inside. When the creature leaves,
  // the glow must go out even though the follower remains.
  creature->transform().SetPosition({0.5f, 0, 0});
  w.Step(2);
  EXPECT_TRUE(glowSprite->enabled());
  creature->transform().SetPosition({-10, 0, 0});
  w.Step(2);
  EXPECT_FALSE(glowSprite->enabled());
}

TEST(CoverHint, FocusesTheCameraOnlyOnTheCreaturesFirstVisit) {
  LevelWorld w;
  w.engine.AddSystem(std::make_unique<glow::AnimationSystem>());  // its clips play as in a level
  glow::SceneObject* hintObject = Zone(w, "Hint");
  auto* hint = hintObject->AddComponent<CoverHint>();
  hint->animator = hintObject->AddComponent<glow::Animator>();
  std::string error;
  hint->animator->SetController(glow::LoadAnimController("cover_hint", error));
  ASSERT_EQ(error, "");
  hint->minWait = hint->maxWait = 100;  // no hint of its own accord during the test
  hint->useFocusPoint = true;
  auto* point = w.Make("Point")->AddComponent<CameraFocusPoint>();
  // The wiring runs both ways: the hint asks its focus point for the camera, and the point's
  // receiver is the hint, which gets "Focused" when the camera has arrived.
  point->receiver = hintObject;
  hint->focusPoint = point;
  glow::SceneObject* creature = Visitor(w, "Player", {10, 0});
  // Longer than any hint clip: a clip that played by itself now would end by using up the focus.
  w.StepSeconds(2.5f);
  EXPECT_EQ(hint->animator->GetInteger("animate"), -1) << "the bush stands still until its first hint";
  EXPECT_EQ(w.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 0);
  creature->transform().SetPosition({0, 0, 0});
  w.Step(2);
  EXPECT_EQ(w.Count(CameraFocusPoint::EVENT_FOCUS), 1);
  EXPECT_FALSE(hint->IsPlaying()) << "the hint waits for the camera";
  // The test plays the camera's part by sending the message itself. SendMessage must report that
  // the hint took it, otherwise the wait below would prove nothing.
  ASSERT_TRUE(glow::SendMessage(hintObject, "Focused"));  // the camera has the hint in view
  // The hint does not have to start in the same frame as the message; it has 0.6 seconds to begin.
  w.StepSeconds(0.6f);
  EXPECT_TRUE(hint->IsPlaying());
  // Ending the clip is what gives the camera back, so the reset count goes from 0 to 1 here and
  // not when the focus was reached.
  ASSERT_TRUE(glow::SendMessage(hintObject, "HintAnimationDone"));  // the clip's last frame
  EXPECT_EQ(w.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 1);
  EXPECT_FALSE(hint->IsPlaying());

  creature->transform().SetPosition({10, 0, 0});
  w.Step(2);
  creature->transform().SetPosition({0, 0, 0});
  w.Step(3);
  // The count runs over the whole test, so 1 means that the second visit asked for no focus. The
  // hint also plays without another "Focused" message.
  EXPECT_EQ(w.Count(CameraFocusPoint::EVENT_FOCUS), 1) << "the camera shows the hint once";
  EXPECT_TRUE(hint->IsPlaying()) << "later visits play a hint at once";
}

}  // namespace
}  // namespace level_test
