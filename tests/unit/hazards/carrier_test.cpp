// Carriers: the spline their path is smoothed into, the closed loop, the pushes of the
// trigger they carry, waiting in the nest and escaping slower with the player aboard.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_volume.h"
#include "engine/physics/contact.h"
#include "engine/scene/message.h"
#include "engine/scene/scene_loader.h"
#include "game/hazards/carrier.h"
#include "game/hazards/carrier_nest.h"
#include "game/hazards/spline.h"
#include "game/level/trigger.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// The knots are (0, 0), (1, 1) and (2, 0), a shape symmetric about x = 1.
TEST(Spline, ANaturalCurveThroughThreeKnots) {
  const Spline s({0, 1, 2}, {0, 1, 0});
  struct Case {
    double x, y;
  };
  // At a knot the curve returns the knot's own value. Positions outside the knots, here -3 and 5,
  // give 0, which is also the value at the nearest end.
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{0, 0}, Case{-3, 0}, Case{5, 0}})
    EXPECT_DOUBLE_EQ(s.getValue(c.x), c.y) << "at " << c.x;
  for (double u : {0.1, 0.3, 0.5, 0.9}) EXPECT_NEAR(s.getValue(1 - u), s.getValue(1 + u), 1e-12) << "symmetric about 1";
  // A natural spline has no curvature at its ends. Here that makes the second derivative -3 at the
  // middle knot and the value at 0.5 equal to 0.6875, against 0.5 on the straight line.
  EXPECT_GT(s.getValue(0.5), 0.5) << "a curve bulges above the straight line between the knots";
}

TEST(Spline, FewKnotsAndRepeatedKnots) {
  // A spline without knots answers NaN instead of failing.
  EXPECT_TRUE(std::isnan(Spline().getValue(0)));
  const Spline one({2}, {7});
  EXPECT_DOUBLE_EQ(one.getValue(2), 7);
  // With a single knot there is no curve to follow, so a position beside it is NaN, unlike the
  // positions outside three knots above.
  EXPECT_TRUE(std::isnan(one.getValue(2.5)));
  EXPECT_FALSE(one.checkValues());
  // Two knots in one place still give finite values around them.
  const Spline twice({0, 1, 1, 2}, {0, 1, 1, 0});
  // Steps of 0.25 are exact in binary, so the loop lands precisely on the doubled knot at 1 and on
  // the end at 2.
  for (double x = 0; x <= 2; x += 0.25) EXPECT_TRUE(std::isfinite(twice.getValue(x))) << x;
}

TEST(Spline2D, TwoPointsMakeTheStraightSegment) {
  const Spline2D s(std::vector<glow::Vec2>{{1, 1}, {5, 3}});
  ASSERT_TRUE(s.checkValues());
  // The parameter runs from 0 to 1 along the curve, so 0.5 is the midpoint of (1, 1) and (5, 3).
  const auto mid = s.getPoint(0.5);
  EXPECT_DOUBLE_EQ(mid[0], 3);
  EXPECT_DOUBLE_EQ(mid[1], 2);
  // The segment spans 4 across and 2 up, hence the root of 16 + 4.
  EXPECT_NEAR(s.getLength(), std::sqrt(20.0), 1e-9);
}

TEST(Spline2D, UnusableInputIsLoggedAndLeftUnusable) {
  // One point makes no segment, and the next case has two x values for one y. Construction still
  // completes, and checkValues tells the caller that the result can't be used.
  EXPECT_FALSE(Spline2D(std::vector<glow::Vec2>{{1, 1}}).checkValues());
  EXPECT_FALSE(Spline2D({0.0, 1.0}, {0.0}).checkValues());
}

// A carrier whose path is the edge volume on its own object and whose driver, a child object, is
// what moves. The tests fill in the points and options before the first step, so that the carrier
// starts with them.
class CarrierTest : public ::testing::Test {
 protected:
  CarrierTest() {
    glow::SceneObject* o = w.Make("Carrier");
    pathVolume = o->AddComponent<glow::EdgeVolume>();
    pathVolume->isTrigger = true;
    driver = w.Make("Driver", o);
    driver->SetTag("Carrier");
    carrier = o->AddComponent<Carrier>();
    carrier->path = pathVolume;
    carrier->driver = driver;
  }
  glow::Vec2 DriverAt() const { return driver->transform().position().xy(); }

  LevelWorld w;
  glow::EdgeVolume* pathVolume;
  glow::SceneObject* driver;
  Carrier* carrier;
};

TEST_F(CarrierTest, AClosedSquareGainsPointsOnItsClosingSideAndEndsWhereItBegins) {
  pathVolume->points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  carrier->closePath = true;
  w.Step();
  std::vector<glow::Vec2> got;
  for (const glow::Vec3& p : carrier->GetPoints()) got.push_back(p.xy());
  // The closing side from (0, 1) to (0, 0) gains points at 0.8, 0.6, 0.4 and 0.2. The path starts
  // at 0.4 on that side and repeats it at the end: four corners, four new points and the repeat
  // make nine.
  const std::vector<glow::Vec2> want = {{0, 0.4f}, {0, 0.2f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.8f}, {0, 0.6f}, {0, 0.4f}};
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << i;
  }
  // Still the square's perimeter: 0.4 + 1 + 1 + 1 + 0.6.
  EXPECT_NEAR(carrier->GetDistance(), 4, 1e-5f);
}

TEST_F(CarrierTest, TravelsItsPathOnceARoundTripAndTurnsAlongIt) {
  pathVolume->points = {{0, 0}, {10, 0}};
  carrier->maxRoundTripTime = 2;
  carrier->rotationSpeed = 20;
  w.Step();
  EXPECT_NEAR(DriverAt().x, 0, 0.2f);
  w.StepSeconds(1);
  EXPECT_NEAR(DriverAt().x, 5, 0.2f) << "half a trip in half the round-trip time";
  // An angle of 0 has the up axis on +y, so facing +x is a quarter turn clockwise.
  EXPECT_NEAR(driver->transform().angle(), -90, 5) << "its up axis points along its way (+x)";
  w.StepSeconds(1.1f);
  // About 2.1 seconds in, the driver is 0.1 seconds into its second trip, near x = 0.5. Turning
  // back at the end instead would leave it near 9.5.
  EXPECT_LT(DriverAt().x, 2) << "the trip starts over at the first point";
}

TEST_F(CarrierTest, TheTriggersStartStateIsNoPushAndAnEscaperSlowsWithThePlayer) {
  pathVolume->points = {{0, 0}, {10, 0}};
  carrier->isEscaper = true;
  carrier->maxRoundTripTime = 4;
  w.Step();
  // The first message reports how the trigger stands, so neither the player flag nor the trip time
  // may change.
  ASSERT_TRUE(glow::SendMessage(carrier->object(), "MakeInactive"));  // the trigger's start state
  w.Step();
  EXPECT_FALSE(carrier->HasPlayer());
  EXPECT_FLOAT_EQ(carrier->maxRoundTripTime, 4);
  ASSERT_TRUE(glow::SendMessage(carrier->object(), "MakeActive"));
  w.Step();
  EXPECT_TRUE(carrier->HasPlayer());
  EXPECT_FLOAT_EQ(carrier->maxRoundTripTime, 8) << "twice as long a trip with the player aboard";
  // Letting go takes effect within the call, so there is no step before the checks. The trip time
  // returns to exactly 4, which lets repeated rides start from the same value.
  ASSERT_TRUE(glow::SendMessage(carrier->object(), "Released"));
  EXPECT_FALSE(carrier->HasPlayer());
  EXPECT_FLOAT_EQ(carrier->maxRoundTripTime, 4);
}

TEST_F(CarrierTest, AWaiterStopsAtEverySecondPassOfItsNestUntilPushed) {
  pathVolume->points = {{-10, 0}, {10, 0}};
  carrier->isWaiter = true;
  // 20 units a second, so the driver crosses the middle of the path at about 0.5 and 1.5 seconds.
  // The checks at 0.75 and 1.75 seconds fall after the first and second crossing.
  carrier->maxRoundTripTime = 1;
  // What passes through the nest is the carried trigger.
  driver->AddComponent<glow::Body>()->bodyType = glow::BodyType::Kinematic;
  glow::SceneObject* back = w.Make("Trigger", driver);
  back->SetTag("Trigger");
  back->AddComponent<glow::BoxVolume>()->isTrigger = true;
  glow::SceneObject* nestObject = w.Make("Nest");
  nestObject->AddComponent<glow::BoxVolume>()->isTrigger = true;
  auto* nest = nestObject->AddComponent<CarrierNest>();
  nest->carrier = carrier;
  // The nest reports every second pass, which is why the first one goes by without a stop.
  nest->reportInterval = 2;
  glow::SendMessage(carrier->object(), "MakeInactive");  // the start state
  w.StepSeconds(0.75f);
  EXPECT_FALSE(carrier->IsWaiting()) << "the first pass through the nest goes on";
  w.StepSeconds(1.0f);
  EXPECT_TRUE(carrier->IsWaiting()) << "the second pass stops it";
  // Kept to show both that the driver holds still while waiting and that it moves after the push.
  const glow::Vec2 stopped = DriverAt();
  w.StepSeconds(0.5f);
  EXPECT_EQ(DriverAt(), stopped);
  glow::SendMessage(carrier->object(), "MakeActive");
  w.StepSeconds(0.2f);
  EXPECT_FALSE(carrier->IsWaiting());
  EXPECT_NE(DriverAt(), stopped) << "a push sets it off";
}

// The shipped carrier as a level uses it: the creature gets off and climbs on again.
TEST(CarrierPrefab, CarriesTheCreatureAgainAfterItLetGo) {
  LevelWorld w;
  std::vector<std::string> errors;
  glow::SceneObject* root = glow::InstantiatePrefab(w.scene(), "Carrier", nullptr, &errors);
  ASSERT_TRUE(root) << (errors.empty() ? "" : errors.front());
  auto* carrier = root->GetComponent<Carrier>();
  glow::SceneObject* backObject = root->Find("Driver/Back");
  ASSERT_TRUE(carrier && backObject);
  auto* back = backObject->GetComponent<Trigger>();
  ASSERT_TRUE(back);
  w.Step(2);
  // The second ride is the point: it works only if letting go made the back triggerable again.
  for (int ride = 1; ride <= 2; ++ride) {
    ASSERT_TRUE(back->IsTriggerable()) << "ride " << ride;
    back->ToggleActive();  // the creature rests on the back
    // The carrier learns of the player by the next step, while Released below clears the flag at
    // once.
    w.Step();
    EXPECT_TRUE(carrier->HasPlayer()) << "ride " << ride;
    back->Released();  // and takes hold again
    EXPECT_FALSE(carrier->HasPlayer()) << "ride " << ride;
  }
}

}  // namespace
}  // namespace level_test
