// The order in which the engine calls behaviours, and object lifetime.
#include <gtest/gtest.h>

#include "probe.h"
#include "engine/scene/behaviour.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// The call log is global and outlives each test, so it is cleared here; the world is a fresh one
// for each test.
class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.Clear(); }
  // The build bracket holds back Awake until the label is set. Without it Awake would run inside
  // AddComponent and be logged under the default label, "probe".
  Probe* AddProbe(SceneObject* o, const std::string& label) {
    scene().BeginBuild();
    auto* p = o->AddComponent<Probe>();
    p->label = label;
    scene().EndBuild();
    return p;
  }
  Scene& scene() { return world.scene(); }
  TestWorld world;
};

using Calls = std::vector<std::string>;

TEST_F(FrameOrder, CreationOfAllBeforeAnyFirstFrameThenTicksInOrder) {
  scene().BeginBuild();
  auto* a = world.Make("A")->AddComponent<Probe>();
  a->label = "a";
  auto* b = world.Make("B")->AddComponent<Probe>();
  b->label = "b";
  scene().EndBuild();
  world.Step(1, 0.02f);  // exactly one physics step
  // Awake and OnEnable run as a pair for each object, but every later stage finishes for both
  // objects before the next stage begins.
  EXPECT_EQ(g_calls.calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                  "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                  "b.LateUpdate"}));
}

TEST_F(FrameOrder, PhysicsTicksFollowTheAccumulatedTime) {
  AddProbe(world.Make("A"), "a");
  // The log is not cleared between steps, so the counts below are running totals.
  auto count = [] { return std::count(g_calls.calls.begin(), g_calls.calls.end(), "a.FixedUpdate"); };
  world.Step(1, 0.01f);
  EXPECT_EQ(count(), 0);
  world.Step(1, 0.01f);
  EXPECT_EQ(count(), 1);
  // 0.05 s at 0.02 s a tick gives two ticks, and 0.01 s is carried over.
  world.Step(1, 0.05f);  // two and a half steps owed
  EXPECT_EQ(count(), 3);
  // The carried 0.01 s counts too: 0.01 + 0.333 is 0.343 s, which holds 17 ticks of 0.02 s.
  // Without the carry it would be 16.
  world.Step(1, 10.0f);  // a stall is clamped to a third of a second
  EXPECT_EQ(count(), 3 + 17);
}

TEST_F(FrameOrder, ObjectMadeDuringPlayAwakesAtOnceAndStartsBeforeItsFirstTick) {
  struct Spawner : Behaviour {
    Probe* made = nullptr;
    void Update() override {
      if (made) return;
      // No build is open here, so Awake and OnEnable are logged before the "made" line that
      // follows.
      made = object()->scene()->CreateObject("Made")->AddComponent<Probe>();
      g_calls.Add("spawner", "made");
    }
  };
  auto* s = world.Make("S")->AddComponent<Spawner>();
  world.Step();
  ASSERT_NE(s->made, nullptr);
  // Awake ran inside AddComponent; no tick for the new one in the frame it was made.
  EXPECT_EQ(g_calls.calls, (Calls{"probe.Awake", "probe.OnEnable", "spawner.made"}));
  g_calls.Clear();
  // The step is too short to bring a physics tick due, which keeps FixedUpdate out of the expected
  // list.
  world.Step(1, 0.001f);
  EXPECT_EQ(g_calls.calls, (Calls{"probe.Start", "probe.Update", "probe.LateUpdate"}));
}

TEST_F(FrameOrder, InactiveObjectsAndDisabledBehavioursGetNoTicks) {
  auto* o = world.Make("A");
  auto* p = AddProbe(o, "a");
  world.Step(1, 0.001f);
  g_calls.Clear();
  o->SetActive(false);
  world.Step(1, 0.001f);
  EXPECT_EQ(g_calls.calls, (Calls{"a.OnDisable"}));
  g_calls.Clear();
  o->SetActive(true);
  // The object was switched on just before, so OnEnable comes first and OnDisable follows, with no
  // tick after them.
  p->SetEnabled(false);
  world.Step(1, 0.001f);
  EXPECT_EQ(g_calls.calls, (Calls{"a.OnEnable", "a.OnDisable"}));
}

TEST_F(FrameOrder, AnInactiveTemplateAwakesOnlyWhenActivated) {
  auto* o = world.Make("Template");
  o->SetActive(false);
  // Closing the build does not wake a probe on an inactive object, so even a full step logs
  // nothing.
  AddProbe(o, "t");
  world.Step();
  EXPECT_TRUE(g_calls.calls.empty());
  o->SetActive(true);
  EXPECT_EQ(g_calls.calls, (Calls{"t.Awake", "t.OnEnable"}));
}

TEST_F(FrameOrder, DeactivatingAParentStopsItsChildren) {
  auto* parent = world.Make("P");
  auto* child = world.Make("C", parent);
  AddProbe(child, "c");
  world.Step(1, 0.001f);
  g_calls.Clear();
  parent->SetActive(false);
  // The child's own switch stays on; only its effective state follows the parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  world.Step(1, 0.001f);
  EXPECT_EQ(g_calls.calls, (Calls{"c.OnDisable"}));
}

TEST_F(FrameOrder, DestroyWaitsForTheEndOfTheFrameAndRefsThenReadNone) {
  auto* o = world.Make("A");
  auto* child = world.Make("Child", o);
  AddProbe(o, "a");
  Ref<SceneObject> ref(o), childRef(child);
  Ref<Probe> probeRef(o->GetComponent<Probe>());
  world.Step(1, 0.001f);
  g_calls.Clear();
  // The request only marks the object. It still gets its Update and LateUpdate in the next step,
  // and is disabled and destroyed after them, together with its child.
  scene().Destroy(o);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  world.Step(1, 0.001f);
  EXPECT_EQ(g_calls.calls, (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_TRUE(scene().objects().empty());
}

TEST_F(FrameOrder, DestroyingAnotherObjectInsideOnDestroyIsServedTheSameFrame) {
  // The second request arrives while the first is being carried out, so the removal has to go on
  // until no requests are left. One step must empty the scene.
  struct Chain : Behaviour {
    Ref<SceneObject> next;
    void OnDestroy() override {
      if (next) next->scene()->Destroy(next.get());
    }
  };
  auto* a = world.Make("A");
  auto* b = world.Make("B");
  a->AddComponent<Chain>()->next = b;
  scene().Destroy(a);
  world.Step();
  EXPECT_TRUE(scene().objects().empty());
}

TEST_F(FrameOrder, RemovingOneComponentKeepsTheObject) {
  auto* o = world.Make("A");
  auto* p = AddProbe(o, "a");
  Ref<Probe> ref(p);
  o->RemoveComponent(p);
  world.Step(1, 0.001f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(scene().objects().size(), 1u);
}

TEST(Transform, WorldAndLocalRoundTripThroughRotatedScaledParents) {
  TestWorld world;
  auto* parent = world.Make("P");
  parent->transform().SetLocalPosition({2, 1, 0});
  parent->transform().SetLocalRotation(Quat::FromAngle(90));
  parent->transform().SetLocalScale({2, 2, 1});
  auto* child = world.Make("C", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2),
  // and moves by (2, 1) to (2, 3).
  Vec3 w = child->transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  EXPECT_NEAR(child->transform().angle(), 90, 1e-4);
  // Setting a world position needs the inverse path: (-1, -1) less (2, 1) is (-3, -2), turned back
  // to (-2, 3) and halved to a local (-1, 1.5).
  child->transform().SetPosition({-1, -1, 5});
  Vec3 back = child->transform().position();
  EXPECT_NEAR(back.x, -1, 1e-5);
  EXPECT_NEAR(back.y, -1, 1e-5);
  EXPECT_NEAR(back.z, 5, 1e-5);
  // Re-parenting keeps the world pose.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, -1, 1e-5);
  EXPECT_NEAR(child->transform().angle(), 90, 1e-4);
  // The child had no scale of its own; the 2 comes from the former parent.
  EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
}

TEST(Transform, VersionRisesWhenAParentMoves) {
  TestWorld world;
  auto* parent = world.Make("P");
  auto* child = world.Make("C", parent);
  // The child itself is not touched, so its version has to take in changes further up.
  uint64_t v = child->transform().version();
  parent->transform().SetLocalPosition({1, 0, 0});
  EXPECT_NE(child->transform().version(), v);
}

TEST(Transform, EulerAnglesRoundTrip) {
  // Signs must survive: -60 has to come back as -60, not as 300, though both are the same turn.
  for (Vec3 e : {Vec3{0, 0, 45}, Vec3{30, 0, 0}, Vec3{0, -60, 0}, Vec3{10, 20, 30}}) {
    Vec3 back = Quat::Euler(e.x, e.y, e.z).EulerAngles();
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
}

}  // namespace
}  // namespace glow::test
