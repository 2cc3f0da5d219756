#pragma once
// A small level built in code for the follower and hazard tests: the level world of the
// level-play tests plus drawing (so that "seen on screen" means something), followers, walls,
// and the zones that catch followers.
#include <memory>
#include <string>

#include "engine/audio/sound_library.h"
#include "engine/physics/box_volume.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "game/hazards/speeder.h"
#include "game/hazards/sucker.h"
#include "game/hazards/sucker_base.h"
#include "game/hazards/wind.h"
#include "game/level/follower.h"
#include "unit/level/level_world.h"

namespace follower_test {

class FollowerWorld : public level_test::LevelWorld {
 public:
  FollowerWorld() {
    engine.AddSystem(std::make_unique<glow::RenderSystem>(nullptr));
    Follower::helpCheckTime = Follower::surprizedSoundCheckTime = 0;
    Follower::releaseSoundCheckTime = Follower::heSoundCheckTime = 0;
    Follower::helpCheckCnt = Follower::surprizedSoundCheckCnt = 0;
    Follower::releaseSoundCheckCnt = Follower::heSoundCheckCnt = 0;
  }

  // A creature whose light lasts for the whole test unless a test drains it.
  Player* MakeLitPlayer(glow::Vec3 at = {}) {
    Player* p = MakePlayer(at);
    p->energyFalloffTime = 10000;
    return p;
  }

  // As the follower prefab builds it: a body and a solid body volume on the root, a larger
  // trigger volume on a child, the glow and body sprites below it. It does not wait to be seen.
  Follower* MakeFollower(glow::Vec3 at, const std::string& name = "Follower") {
    glow::SceneObject* o = Make(name);
    o->SetTag("Follower");
    o->SetLayer(glow::Project().LayerIndex("Follower"));
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<glow::Body>();
    body->gravityScale = 0;
    body->fixedRotation = true;
    body->mass = 0.2f;
    o->AddComponent<glow::CircleVolume>()->radius = 0.2f;
    glow::SceneObject* lightObject = Make("Light", o);
    lightObject->SetLayer(o->layer());
    auto* light = lightObject->AddComponent<glow::CircleVolume>();
    light->radius = 0.3f;
    light->isTrigger = true;
    auto* f = o->AddComponent<Follower>();
    f->waitForSeen = false;
    f->followerSpriteGlowRenderer = Make("Glow", o)->AddComponent<glow::SpriteRenderer>();
    f->followerSpriteRenderer = Make("Body", o)->AddComponent<glow::SpriteRenderer>();
    f->followerSpriteRenderer->sprite = glow::LoadSprite("follower_glow");
    f->followerSpriteRenderer->sortingOrder = 10;
    f->audioEffectSource = o->AddComponent<glow::AudioSource>();
    f->audioIdleSource = o->AddComponent<glow::AudioSource>();
    return f;
  }

  // A solid box; "World" and "Obstacle" block a follower's way.
  glow::SceneObject* MakeWall(glow::Vec2 centre, glow::Vec2 size, const std::string& tag = "World") {
    glow::SceneObject* o = Make("Wall");
    o->SetTag(tag);
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<glow::BoxVolume>()->size = size;
    return o;
  }

  // A zone: a trigger box with the tag that followers recognise.
  glow::SceneObject* MakeZone(const std::string& name, const std::string& tag, glow::Vec2 centre, glow::Vec2 size) {
    glow::SceneObject* o = Make(name);
    o->SetTag(tag);
    o->transform().SetPosition({centre.x, centre.y, 0});
    auto* box = o->AddComponent<glow::BoxVolume>();
    box->size = size;
    box->isTrigger = true;
    return o;
  }

  // A wind blowing towards a point; it blows from the first frame on, without delay.
  Wind* MakeWind(glow::Vec2 centre, glow::Vec2 size, glow::Vec2 towards) {
    glow::SceneObject* o = MakeZone("Wind", "Wind", centre, size);
    auto* w = o->AddComponent<Wind>();
    w->trigger = o->GetComponent<glow::Volume>();
    w->triggerDelay = 0;
    w->isActive = true;
    glow::SceneObject* point = Make("WindTarget");
    point->SetTag("Wind");  // a blown follower knows it is in a wind by its target's tag
    point->transform().SetPosition({towards.x, towards.y, 0});
    w->target = point;
    w->particle = Make("Particles", o)->AddComponent<glow::ParticleSystem>();
    w->particle->sortingOrder = 30;
    w->audioSource = o->AddComponent<glow::AudioSource>();
    return w;
  }

  // A sucker head over its base at `at`, with a light of `radius`.
  Sucker* MakeSucker(glow::Vec2 at, float radius = 1.5f) {
    glow::SceneObject* baseObject = Make("SuckerBase");
    baseObject->transform().SetPosition({at.x, at.y, 0});
    auto* base = baseObject->AddComponent<SuckerBase>();
    glow::SceneObject* head = Make("SuckerHead");
    head->SetTag("Sucker");
    head->transform().SetPosition({at.x, at.y, 0});
    auto* body = head->AddComponent<glow::Body>();
    body->gravityScale = 0;
    body->fixedRotation = true;
    auto* solid = Make("Shell", head)->AddComponent<glow::CircleVolume>();
    solid->radius = 0.3f;
    auto* light = head->AddComponent<glow::CircleVolume>();
    light->radius = radius;
    light->isTrigger = true;
    auto* s = head->AddComponent<Sucker>();
    s->suckerBase = base;
    s->suckerCollider = solid;
    s->suckerLightCollider = light;
    s->suckerSpriteGlow = Make("SuckerGlow", head);
    base->sucker = s;
    return s;
  }

  Speeder* MakeSpeeder(glow::Vec2 centre, glow::Vec2 size) {
    return MakeZone("Speeder", "Speeder", centre, size)->AddComponent<Speeder>();
  }

  static glow::AudioClipRef Sound(const std::string& name) {
    std::string error;
    return glow::LoadSound(name, error);
  }
};

}  // namespace follower_test
