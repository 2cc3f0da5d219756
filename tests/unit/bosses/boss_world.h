#pragma once
// The sucker boss built in code: the mother (a sucker whose base reports to the boss), three
// arms around her, the two focus points watched by a real level camera, the exit switch and a
// follower template. The creature waits far below, out of the arms' reach, unless a test
// brings it closer.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/physics/box_volume.h"
#include "engine/scene/message.h"
#include "game/bosses/sucker_boss.h"
#include "game/bosses/sucker_boss_arm.h"
#include "game/camera/camera_focus_point.h"
#include "game/camera/main_camera.h"
#include "game/level/trigger.h"
#include "unit/follower/follower_world.h"
#include "unit/level/receiver_log.h"

namespace boss_test {

class BossWorld : public follower_test::FollowerWorld {
 public:
  BossWorld() {
    level_test::ReceiverLog::log.clear();
    player = MakeLitPlayer({0, -30, 0});
    glow::SceneObject* c = camera->object();
    c->AddComponent<glow::Body>()->bodyType = glow::BodyType::Kinematic;
    auto* main = c->AddComponent<MainCamera>();
    main->startAtLevelEnd = false;
    main->followSpeed = 100;

    glow::SceneObject* b = Make("SuckerBoss");
    boss = b->AddComponent<SuckerBoss>();
    boss->animator = b->AddComponent<glow::Animator>();
    boss->animator->SetController(Controller("sucker_boss"));
    mother = MakeSucker({0, 0}, 2);
    mother->autoReactivateTime = 0;
    mother->suckerBase->receiver = b;
    boss->motherSucker = mother->suckerBase;
    boss->motherFocusPoint = MakePoint("MotherFocus", {0, 0, 0});
    boss->exitFocusPoint = MakePoint("ExitFocus", {25, 0, 0});
    boss->motherFocusPoint->waitTillFocus = 0.5f;

    glow::SceneObject* exitDoor = Make("Exit");
    exitDoor->AddComponent<level_test::ReceiverLog>();
    boss->exitTrigger = Make("ExitSwitch")->AddComponent<Trigger>();
    boss->exitTrigger->receiver = exitDoor;

    for (int i = 0; i < 3; ++i) {
      const float a = glow::kDegToRad * (90.0f + 120.0f * static_cast<float>(i));
      arms.push_back(MakeArm("Arm" + std::to_string(i), {6 * std::cos(a), 6 * std::sin(a)}));
    }

    Follower* lost = MakeFollower({0, 0, 0}, "LostFollower");
    lost->object()->SetActive(false);
    boss->followerTemplate.object = lost->object();
  }

  static glow::AnimControllerRef Controller(const std::string& name) {
    std::string error;
    glow::AnimControllerRef c = glow::LoadAnimController(name, error);
    EXPECT_TRUE(c) << error;
    return c;
  }

  // A point the camera can be turned to, reporting to the boss.
  CameraFocusPoint* MakePoint(const char* name, glow::Vec3 at) {
    glow::SceneObject* o = Make(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<glow::BoxVolume>();
    box->isTrigger = true;
    auto* p = o->AddComponent<CameraFocusPoint>();
    p->collider2d = box;
    p->waitTillFocus = 0;
    p->receiver = boss->object();
    return p;
  }

  glow::SceneObject* Marker(const std::string& name, glow::Vec2 at) {
    glow::SceneObject* o = Make(name);
    o->transform().SetPosition({at.x, at.y, 0});
    return o;
  }

  // An arm as the boss prefab builds one: the arm's own sucker sits on a moving body (its
  // base follows the arm, its head springs after the base), rooted at the mother.
  SuckerBossArm* MakeArm(const std::string& name, glow::Vec2 rest) {
    glow::SceneObject* root = Make(name);
    auto* a = root->AddComponent<SuckerBossArm>();
    Sucker* s = MakeSucker(rest, 1.5f);
    s->autoReactivateTime = 0;
    glow::SceneObject* mover = s->suckerBase->object();
    auto* body = mover->AddComponent<glow::Body>();
    body->gravityScale = 0;
    body->fixedRotation = true;
    a->arm = mover;
    a->rigidBody = body;
    a->suckerBase = s->suckerBase;
    s->suckerBase->receiver = root;
    a->suckerBoss = boss;
    a->defaultPosition = Marker(name + "Rest", rest);
    a->stengelPosition = Marker(name + "Root", {0, 0});
    a->hurtPosition = Marker(name + "Hurt", rest * 0.5f);
    a->animator = root->AddComponent<glow::Animator>();
    a->animator->SetController(Controller("sucker_boss_arm"));
    boss->suckerBossArmArray.push_back(a);
    return a;
  }

  static Sucker* HeadOf(SuckerBossArm* arm) { return arm->suckerBase->sucker.get(); }

  // Knocks a head well clear of its base, as a hit of the creature does.
  void Knock(Sucker* head) {
    const glow::Vec3 base = head->suckerBase->transform().position();
    head->transform().SetPosition(base + glow::Vec3{5, 0, 0});
    Step(2);
  }
  void Knock(SuckerBossArm* arm) { Knock(HeadOf(arm)); }
  void KnockMother() { Knock(mother); }

  // Steps until `done` holds; false when it did not within `seconds`.
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int frames = static_cast<int>(seconds / kStep); frames > 0; --frames) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool UntilState(int state, float seconds = 15) {
    return Until([this, state] { return boss->state == state; }, seconds);
  }

  // The arms in the order they light up during the set-up now running.
  std::vector<SuckerBossArm*> WatchArmsLightUp(float seconds = 4) {
    std::vector<SuckerBossArm*> lit;
    Until(
        [&] {
          for (SuckerBossArm* a : arms)
            if (HeadOf(a)->IsActive() && std::find(lit.begin(), lit.end(), a) == lit.end()) lit.push_back(a);
          return lit.size() == arms.size();
        },
        seconds);
    return lit;
  }

  // The fight from the start switch up to the lighting of the given arm phase (state 3, 7
  // or 11), each earlier phase won by repeating its order; answers that phase's order.
  std::vector<SuckerBossArm*> PlayToArmPhase(int phaseState) {
    Step();
    glow::SendMessage(boss->object(), "MakeActive");
    std::vector<SuckerBossArm*> order;
    for (int phase = 3; phase <= phaseState; phase += 4) {
      EXPECT_TRUE(UntilState(phase - 2)) << "the mother opens";
      EXPECT_TRUE(Until([this] { return mother->IsActive(); }, 5));
      KnockMother();
      EXPECT_TRUE(UntilState(phase));
      order = WatchArmsLightUp();
      if (phase == phaseState) break;
      for (SuckerBossArm* a : order) Knock(a);
      EXPECT_GE(boss->state, phase + 1) << "won";
    }
    return order;
  }

  // Followers in play (the template waits inactive).
  int LiveFollowers() { return static_cast<int>(scene().FindComponents<Follower>().size()); }

  Player* player;
  SuckerBoss* boss;
  Sucker* mother;
  std::vector<SuckerBossArm*> arms;
};

}  // namespace boss_test
