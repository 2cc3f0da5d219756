// Contact reports: what enters, stays and leaves, and when.
#include <utility>

#include "physics_fixture.h"

namespace glow::test {
namespace {

class Contacts : public PhysicsTest {};

// A mover passes through a target at the origin, moved by its transform 0.4 a step from
// x = -3.2 to 3.2; the two circles (0.5 and 1) overlap at 7 of those 17 places.
struct PathCase {
  const char* name;
  bool moverBody;  // false: the mover has no Body and gets a fixed one
  BodyType moverType;
  bool moverTrigger;
  bool targetTrigger;
  const char* kind;  // "trigger", "collision" or "" for no reports at all
};

const PathCase kPathCases[] = {
    {"dynamic trigger, static solid", true, BodyType::Dynamic, true, false, "trigger"},
    {"dynamic solid, static trigger", true, BodyType::Dynamic, false, true, "trigger"},
    {"dynamic trigger, static trigger", true, BodyType::Dynamic, true, true, "trigger"},
    {"dynamic solid, static solid", true, BodyType::Dynamic, false, false, "collision"},
    {"kinematic trigger, static solid", true, BodyType::Kinematic, true, false, "trigger"},
    {"kinematic solid, static trigger", true, BodyType::Kinematic, false, true, "trigger"},
    {"kinematic solid, static solid", true, BodyType::Kinematic, false, false, ""},
    {"fixed trigger, static solid", false, BodyType::Static, true, false, ""},
};

TEST_F(Contacts, EnterOnceStayEveryStepExitOnceAlongAScriptedPath) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.name);
    log.clear();
    SceneObject* target = Make("Target", {0, 0});
    AddBody(target, BodyType::Static);
    AddCircle(target, 1, c.targetTrigger);
    Listen(target);
    SceneObject* mover = Make("Mover", {-3.2f, 0});
    if (c.moverBody) AddBody(mover, c.moverType);
    AddCircle(mover, 0.5f, c.moverTrigger);
    Listen(mover);
    for (int k = 0; k <= 16; ++k) {
      mover->transform().SetPosition({-3.2f + 0.4f * k, 0, 0});
      Steps();
    }
    const std::string kind = c.kind;
    const int reports = kind.empty() ? 0 : 1;
    for (auto [self, other] : {std::pair{"Mover", "Target"}, std::pair{"Target", "Mover"}}) {
      const std::string prefix = std::string(self) + " " + kind;
      EXPECT_EQ(Count(prefix + "-enter " + other), reports) << self;
      EXPECT_EQ(Count(prefix + "-stay " + other), 6 * reports) << self;
      EXPECT_EQ(Count(prefix + "-exit " + other), reports) << self;
    }
    if (kind.empty()) {
      EXPECT_TRUE(log.empty()) << log.front();
    }
    scene().Destroy(target);
    scene().Destroy(mover);
    Steps();
  }
}

// Two overlapping triggers, each with a log; `change` happens in a FixedUpdate, before the step.
class MidOverlap : public Contacts {
 protected:
  void SetUp() override {
    a = Make("A", {0, 0});
    AddBody(a, BodyType::Kinematic);
    va = AddCircle(a, 1, true);
    Listen(a);
    b = Make("B", {0.5f, 0});
    AddBody(b);
    vb = AddCircle(b, 1, true);
    Listen(b);
    Steps(3);
    ASSERT_EQ(Count("A trigger-enter B"), 1);
    log.clear();
  }
  SceneObject *a = nullptr, *b = nullptr;
  CircleVolume *va = nullptr, *vb = nullptr;
};

TEST_F(MidOverlap, DisablingAVolumeEndsTheContactInThatStepAndEnablingStartsItAgain) {
  vb->SetEnabled(false);
  Steps();
  // B's own behaviour hears of it too: its volume was switched off, not its object.
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-exit B", "B trigger-exit A"}));
  log.clear();
  Steps(2);
  EXPECT_TRUE(log.empty());
  vb->SetEnabled(true);
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-enter B", "B trigger-enter A"}));
}

TEST_F(MidOverlap, DeactivatingAnObjectEndsItsContactsForTheOtherSideOnly) {
  b->SetActive(false);
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-exit B"}));
  log.clear();
  b->SetActive(true);
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-enter B", "B trigger-enter A"}));
}

TEST_F(MidOverlap, ALayerThatStopsThePairFromCollidingEndsTheContactInThatStep) {
  a->SetLayer(Project().LayerIndex("Player"));
  b->SetLayer(Project().LayerIndex("JustFollower"));
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-exit B", "B trigger-exit A"}));
  log.clear();
  b->SetLayer(Project().LayerIndex("Follower"));
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-enter B", "B trigger-enter A"}));
}

TEST_F(Contacts, ALayerChangedByAHandlerPartsThePairWithinTheSameStep) {
  // A follower enters a speeder zone that switches its collision logic off while it sits in
  // the creature's light: the light must not report it again after the switch.
  SceneObject* zone = Make("Zone", {0, 0});
  AddCircle(zone, 2, true);
  ContactLog* zl = Listen(zone);
  SceneObject* light = Make("Light", {1, 0});
  light->SetLayer(Project().LayerIndex("Player"));
  AddCircle(light, 2, true);
  Listen(light);
  SceneObject* follower = Make("Follower", {0.5f, 0});
  follower->SetLayer(Project().LayerIndex("Follower"));
  AddBody(follower);
  AddCircle(follower, 0.3f);
  Listen(follower);
  Steps();
  log.clear();
  zl->then = [&](const std::string&, const Contact& c) {
    c.otherObject->SetLayer(Project().LayerIndex("JustFollower"));
  };
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-stay Follower", "Follower trigger-stay Zone",
                                           "Light trigger-exit Follower", "Follower trigger-exit Light"}));
  zl->then = nullptr;
  follower->SetLayer(Project().LayerIndex("Follower"));  // back before Box2D has parted them
  log.clear();
  Steps();
  EXPECT_EQ(Count("Light trigger-enter Follower"), 1);
  EXPECT_EQ(Count("Follower trigger-enter Light"), 1);
}

TEST_F(MidOverlap, ChangingTheShapeWhileOverlappingKeepsTheContact) {
  va->radius = 0.9f;  // the player's light changes every frame
  va->offset = {0.05f, 0};
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-stay B", "B trigger-stay A"}));
  log.clear();
  va->radius = 0.2f;  // now they are apart
  va->offset = {-2, 0};
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-exit B", "B trigger-exit A"}));
}

TEST_F(MidOverlap, FlippingATriggerToSolidTurnsTriggerReportsIntoCollisionReports) {
  va->isTrigger = false;
  vb->isTrigger = false;
  Steps();
  EXPECT_EQ(Count("A trigger-exit B"), 1);
  EXPECT_EQ(Count("A collision-enter B"), 1);
}

TEST_F(Contacts, DestroyingInAHandlerStopsReportsToTheDestroyedAndEndsItsContactsAtOnce) {
  // A hazard overlapped by two followers; catching the first destroys both followers.
  SceneObject* hazard = Make("Hazard", {0, 0});
  AddCircle(hazard, 2, true);
  ContactLog* hl = Listen(hazard);
  SceneObject* f1 = Make("F1", {-1, 0});
  AddBody(f1);
  AddCircle(f1, 0.5f);
  Listen(f1);
  SceneObject* f2 = Make("F2", {1, 0});
  AddBody(f2);
  AddCircle(f2, 0.5f);
  Listen(f2);
  hl->then = [&](const std::string& kind, const Contact& c) {
    if (kind != "trigger-enter" || c.otherObject != f1) return;
    scene().Destroy(f1);
    scene().Destroy(f2);
  };
  Steps();
  // F1 is destroyed before its own enter; F2 before its pair is reported at all. The hazard,
  // told of F1, hears it leave in the same step.
  EXPECT_EQ(log, (std::vector<std::string>{"Hazard trigger-enter F1", "Hazard trigger-exit F1"}));
  log.clear();
  Steps(2);
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(Contacts, AnObjectDestroyingItselfInAHandlerHearsNothingMoreAndItsPartnersHearItLeave) {
  SceneObject* zone = Make("Zone", {0, 0});
  AddCircle(zone, 2, true);
  Listen(zone);
  SceneObject* other = Make("Other", {1, 0});
  AddCircle(other, 2, true);
  Listen(other);
  SceneObject* goner = Make("Goner", {0.5f, 0});
  AddBody(goner);
  AddCircle(goner, 0.5f);
  Listen(goner)->then = [&](const std::string&, const Contact&) { scene().Destroy(goner); };
  Steps();
  // Goner's first report is its last; both partners get their exit within the step.
  EXPECT_EQ(Count("Goner trigger-enter Zone"), 1);
  EXPECT_EQ(Count("Goner trigger-enter Other"), 0);
  EXPECT_EQ(Count("Zone trigger-exit Goner"), 1);
  EXPECT_EQ(Count("Other trigger-enter Goner"), 0);  // never began for Other, so no exit either
  EXPECT_EQ(Count("Other trigger-exit Goner"), 0);
  log.clear();
  Steps();
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(Contacts, DestroyedObjectsAreNamedInTheirExitsWhenOrWhereverTheyGo) {
  SceneObject* zone = Make("Zone", {0, 0});
  AddCircle(zone, 2, true);
  Listen(zone);
  auto ball = [&](const char* name) {
    SceneObject* o = Make(name, {0.5f, 0});
    AddBody(o);
    AddCircle(o, 0.5f);
    Listen(o);
    return o;
  };
  SceneObject* first = ball("First");
  Steps();
  scene().Destroy(first);  // before a step: the exit goes out in that step
  Steps();
  EXPECT_EQ(Count("Zone trigger-exit First"), 1);

  SceneObject* second = ball("Second");
  Steps();
  log.clear();
  scene().Destroy(second);
  world.Step(1, 0.001f);  // no physics step before the end of this frame, when it is deleted
  EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-exit Second"}));
  Steps();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Contacts, ReportsReachTheVolumesObjectThenItsBodysObject) {
  SceneObject* player = Make("Player", {0, 0});
  AddBody(player);
  AddCircle(player, 0.3f);
  Listen(player);
  SceneObject* light = Make("Light", {0, 0}, player);
  CircleVolume* lightVolume = AddCircle(light, 2, true);
  Listen(light);
  SceneObject* follower = Make("Follower", {1.5f, 0});
  AddBody(follower, BodyType::Kinematic);
  AddCircle(follower, 0.3f);
  ContactLog* fl = Listen(follower);
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"Light trigger-enter Follower", "Player trigger-enter Follower",
                                           "Follower trigger-enter Light"}));
  EXPECT_EQ(fl->last.otherVolume, lightVolume);
  EXPECT_EQ(fl->last.otherObject, light);
  EXPECT_EQ(fl->last.otherBody, player->GetComponent<Body>());
  EXPECT_TRUE(fl->last.otherIsTrigger);
}

TEST_F(Contacts, EachStepReportsExitsThenEntersThenStaysInCreationOrder) {
  SceneObject* a = Make("A", {0, 0});
  AddCircle(a, 1, true);
  Listen(a);
  SceneObject* b = Make("B", {10, 0});
  AddCircle(b, 1, true);
  Listen(b);
  SceneObject* c = Make("C", {0.5f, 0});
  AddBody(c, BodyType::Kinematic);
  AddCircle(c, 0.5f);
  Listen(c);
  SceneObject* d = Make("D", {-0.5f, 0});
  AddBody(d, BodyType::Kinematic);
  AddCircle(d, 0.5f);
  Listen(d);
  Steps();
  log.clear();
  c->transform().SetPosition({10.5f, 0, 0});  // from A to B in one step; D stays in A
  Steps();
  EXPECT_EQ(log, (std::vector<std::string>{"A trigger-exit C", "C trigger-exit A", "B trigger-enter C",
                                           "C trigger-enter B", "A trigger-stay D", "D trigger-stay A"}));
}

TEST_F(Contacts, CollisionReportsTellWhereAndHowFastTheyMet) {
  SceneObject* wall = Make("Wall", {2, 0});
  AddBox(wall, {1, 4});
  ContactLog* wl = Listen(wall);
  SceneObject* ball = Make("Ball", {0, 0});
  Body* body = AddBody(ball);
  AddCircle(ball, 0.5f);
  ContactLog* bl = Listen(ball);
  body->SetVelocity({10, 0});
  for (int i = 0; i < 20 && Count("Ball collision-enter Wall") == 0; ++i) Steps();
  ASSERT_EQ(Count("Ball collision-enter Wall"), 1);
  ASSERT_EQ(Count("Wall collision-enter Ball"), 1);
  const Contact& seenByWall = wl->last;
  EXPECT_FLOAT_EQ(seenByWall.otherVelocity.x, 10);  // as it came in, not after the bounce
  EXPECT_NEAR(seenByWall.normal.x, -1, 1e-4);       // from the wall towards the ball
  EXPECT_NEAR(seenByWall.point.x, 1.5f, 0.05f);     // on the wall's face
  EXPECT_EQ(seenByWall.otherBody, body);
  const Contact& seenByBall = bl->last;
  EXPECT_NEAR(seenByBall.normal.x, 1, 1e-4);
  EXPECT_FLOAT_EQ(seenByBall.relativeVelocity.x, -10);
  EXPECT_EQ(seenByBall.otherBody, nullptr);  // the wall has no Body: a fixed volume
  EXPECT_FALSE(seenByBall.otherIsTrigger);
}

TEST_F(Contacts, ABehaviourMadeDuringAStepStartsBeforeItsFirstReport) {
  struct Late : ContactLog {
    bool startedFirst = false;
    void Start() override { startedFirst = log->empty(); }
  };
  SceneObject* zone = Make("Zone", {0, 0});
  AddCircle(zone, 1, true);
  Late* late = nullptr;
  struct Spawner : Behaviour {
    std::function<void()> spawn;
    void FixedUpdate() override {
      if (spawn) std::exchange(spawn, nullptr)();
    }
  };
  Make("Spawner", {0, 0})->AddComponent<Spawner>()->spawn = [&] {
    SceneObject* o = Make("Late", {0.5f, 0});
    AddBody(o);
    AddCircle(o, 0.5f);
    late = o->AddComponent<Late>();
    late->log = &log;
  };
  Steps();  // the spawner starts, then its FixedUpdate makes the new object inside the zone
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(late->startedFirst);
  EXPECT_EQ(Count("Late trigger-enter Zone"), 1);
}

}  // namespace
}  // namespace glow::test
