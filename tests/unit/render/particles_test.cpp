// Particle systems: emission, life, play and stop, world and local space.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace glow::test {
namespace {

using Particles = RenderTest;

ParticleSystem* MakeEmitter(TestWorld& w, float rate) {
  auto* p = w.Make("Emitter")->AddComponent<ParticleSystem>();
  p->emissionRate = rate;
  p->lifetime = {10, 10};
  return p;
}

TEST_F(Particles, EmitAtTheirRateUntilStoppedThenLiveOut) {
  ParticleSystem* p = MakeEmitter(*world, 30);
  p->lifetime = {0.5f, 0.5f};
  EXPECT_TRUE(p->IsPlaying());
  world->StepSeconds(0.3f);
  EXPECT_NEAR(p->particleCount(), 9, 1);
  world->StepSeconds(0.7f);  // the first have died; about half a second's worth remain
  EXPECT_NEAR(p->particleCount(), 15, 1);
  p->Stop();
  EXPECT_FALSE(p->IsPlaying());
  world->StepSeconds(0.25f);
  EXPECT_GT(p->particleCount(), 0);
  world->StepSeconds(0.3f);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(Particles, BurstsCapsAndOneShots) {
  // Built the way a scene file builds it: fields first, then its creation step.
  world->scene().BeginBuild();
  auto* p = world->Make("Burst")->AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->emissionRate = 0;
  p->burst = 40;
  p->maxParticles = 25;
  p->lifetime = {10, 10};
  world->scene().EndBuild();
  EXPECT_FALSE(p->IsPlaying());
  p->Play();
  EXPECT_EQ(p->particleCount(), 25);
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);
  // Not looping: it emits for its duration, then stops by itself.
  ParticleSystem* once = MakeEmitter(*world, 10);
  once->looping = false;
  once->duration = 1;
  world->StepSeconds(1.5f);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_NEAR(once->particleCount(), 10, 1);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindLocalOnesTravel) {
  for (bool worldSpace : {true, false}) {
    ParticleSystem* p = MakeEmitter(*world, 0);
    p->worldSpace = worldSpace;
    p->speed = {0, 0};
    p->Emit(1);
    p->object()->transform().SetPosition({5, 0, 0});
    world->Step();
    Bounds b = p->bounds();
    EXPECT_NEAR(b.center.x, worldSpace ? 0 : 5, 1e-4f) << (worldSpace ? "world" : "local");
    p->object()->SetActive(false);
  }
}

TEST_F(Particles, TheyFadeOverTheirLifeOnScreen) {
  MakeCamera()->backgroundColor = {0, 0, 0, 1};
  ParticleSystem* p = MakeEmitter(*world, 0);
  p->speed = {0, 0};
  p->size = {3, 3};
  p->lifetime = {1, 1};
  p->sprite = SolidSprite({1, 1, 1, 1});
  p->colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
  p->Emit(1);
  world->Step();
  float young = Brightness(Center());
  world->StepSeconds(0.6f);
  float old = Brightness(Center());
  EXPECT_GT(young, 2.8f);
  EXPECT_LT(old, 0.5f * young);
  EXPECT_GT(old, 0.1f);
}

}  // namespace
}  // namespace glow::test
