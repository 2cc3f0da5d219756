// An arm of the sucker boss: keeping to its rest place, shying away from the creature,
// pulling back when hurt, and the stalk it builds and lays from its root.
#include <gtest/gtest.h>

#include "unit/bosses/boss_world.h"

namespace boss_test {
namespace {

class SuckerBossArmTest : public ::testing::Test {
 protected:
  SuckerBossArmTest() {
    arm = world.arms[0];  // rests at (0, 6), rooted at the mother
    world.Step();
  }
  glow::Vec2 Velocity() const { return arm->rigidBody->velocity(); }

  BossWorld world;
  SuckerBossArm* arm;
};

TEST_F(SuckerBossArmTest, ItHeadsForItsRestPlaceAndShiesAwayFromTheCreature) {
  arm->dodgeSpeed = 80;
  arm->dodgeStartDistance = 6;
  const float dt = glow::GetTime().deltaTime;  // called outside a physics step: the frame step
  arm->arm->transform().SetPosition({1, 6, 0});
  arm->Move();
  EXPECT_NEAR(Velocity().x, -1 * dt * 80, 1e-4f) << "creature far away: straight home";
  EXPECT_NEAR(Velocity().y, 0, 1e-4f);
  world.player->transform().SetPosition({1, 4, 0});  // 2 below the arm: pushed up by 6 - 2
  arm->Move();
  EXPECT_NEAR(Velocity().x, -1 * dt * 80, 1e-4f);
  EXPECT_NEAR(Velocity().y, 4 * dt * 80, 1e-4f);
  world.player->transform().SetPosition({1, 6, 0});  // right on it: no direction to flee in
  arm->Move();
  EXPECT_NEAR(Velocity().y, 0, 1e-4f);
}

TEST_F(SuckerBossArmTest, KnockedItReportsOnceAndPullsBackToItsHurtPlace) {
  arm->Activate();
  ASSERT_TRUE(arm->IsLive());
  world.boss->state = 3;  // as in a phase; it is the wrong arm unless first in the order
  arm->MakeInactive();
  arm->MakeInactive();
  EXPECT_TRUE(arm->IsHurt());
  EXPECT_FALSE(arm->IsLive());
  arm->arm->transform().SetPosition({0, 6, 0});
  arm->Move();
  EXPECT_LT(Velocity().y, 0) << "towards (0, 3)";
  EXPECT_NEAR(Velocity().x, 0, 1e-5f);
  arm->MakeActive();
  EXPECT_FALSE(arm->IsHurt());
}

TEST(SuckerBossArmRam, TheCreatureFlyingThroughALitArmKnocksItsHeadOff) {
  BossWorld w;
  SuckerBossArm* target = w.arms[0];  // rests at (0, 6)
  const std::vector<SuckerBossArm*> order = w.PlayToArmPhase(3);
  ASSERT_TRUE(w.Until([&] { return !w.boss->IsDeactivating() && w.boss->state == 3; }, 3));
  w.player->transform().SetPosition({0, 1.5f, 0});
  w.Step(2);
  w.StartLevel(true);
  for (int i = 0; i < 60 && BossWorld::HeadOf(target)->IsActive(); ++i) {
    w.MoveTo({0, 12, 0});  // the finger well beyond the arm
    w.Step();
  }
  EXPECT_FALSE(BossWorld::HeadOf(target)->IsActive()) << "however it shied away";
  EXPECT_TRUE(target->IsHurt());
  EXPECT_EQ(w.boss->ArmsTriggered() == 1, order[0] == target) << "counted when it was the first lit";
}

TEST_F(SuckerBossArmTest, TheStalkIsBuiltFromItsTemplateAndLaidFromArmToRoot) {
  BossWorld w;
  SuckerBossArm* a = w.arms[1];
  glow::SceneObject* stalk = w.Make("Stalk");
  glow::SceneObject* piece = w.Make("Piece", stalk);
  piece->transform().SetLocalScale({0.8f, 0.8f, 1});
  auto* look = w.Make("Art", piece)->AddComponent<glow::SpriteRenderer>();
  look->sortingOrder = 20;
  piece->SetActive(false);
  a->stengelTemplate = piece;
  a->defaultPosition->transform().SetPosition({0, 5.5f, 0});  // 5.5 from the root: six pieces
  w.Step();
  const auto& pieces = a->Stalk();
  ASSERT_EQ(pieces.size(), 6u);
  for (size_t k = 0; k < pieces.size(); ++k) {
    const float fk = static_cast<float>(k);
    EXPECT_EQ(pieces[k]->parent(), stalk);
    EXPECT_TRUE(pieces[k]->activeSelf());
    EXPECT_NEAR(pieces[k]->transform().localScale().x, 0.8f - fk * 0.8f / 12, 1e-5f) << k;
    EXPECT_NEAR(pieces[k]->transform().localScale().z, 1 - fk * 0.8f / 12, 1e-5f) << k;
    auto* sprite = pieces[k]->GetComponentInChildren<glow::SpriteRenderer>();
    EXPECT_EQ(sprite->sortingOrder, 20 - static_cast<int>(k));
    EXPECT_NEAR(sprite->color.r, std::max((6 - fk) / 6, 0.5f), 1e-5f) << k;
    EXPECT_LE(std::abs(sprite->transform().localPosition().x), SuckerBossArm::kStalkJitter);
  }
  a->arm->transform().SetPosition({0, 6, 0});
  a->Move();
  for (size_t k = 0; k < pieces.size(); ++k) {
    const glow::Vec3 at = pieces[k]->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 6 - static_cast<float>(k + 1), 1e-4f) << "evenly down to the root";
    EXPECT_NEAR(std::abs(pieces[k]->transform().angle()), 90, 1e-3f) << "along the stalk";
  }
}

}  // namespace
}  // namespace boss_test
