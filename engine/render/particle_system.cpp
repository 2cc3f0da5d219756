/*
 * Keeps a list of living particles, moves them in Advance and rebuilds one mesh of quads from them
 * in Prepare. Play sends the burst and opens emission, which Advance carries on by adding up
 * fractions of particles in owed_; new ones come from Spawn, which holds the cap. Awake seeds the
 * generator before it may call Play, because the burst already draws from it. Stop closes emission
 * only, so Advance goes on ageing what is alive.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_library.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {

// The default particle: a soft dot, brightest at its heart.
SpriteRef SoftDot() {
  static SpriteRef dot = [] {
    ArtDescription art;
    art.width = art.height = 32;
    ArtLayer glow;
    glow.shape = ArtShape::Glow;
    glow.radius = 0.5f;
    glow.falloff = 1.6f;
    art.layers.push_back(glow);
    return BakeSprite("particle dot", art);
  }();
  return dot;
}

// Stops sit at equal distances over 0..1: with three stops and t = 0.75, f is 1.5, so the result
// lies halfway between the second and the third.
template <class T>
T AlongLife(const std::vector<T>& stops, float t, T fallback) {
  if (stops.empty()) return fallback;
  if (stops.size() == 1) return stops[0];
  float f = Clamp01(t) * (stops.size() - 1);
  // At t = 1, f is the last index; holding i one below it keeps stops[i + 1] inside the list.
  size_t i = std::min(static_cast<size_t>(f), stops.size() - 2);
  return Lerp(stops[i], stops[i + 1], f - i);
}

// Counts systems awakened with seed 0, so their seeds differ within a run yet repeat when the
// waking order does.
uint64_t g_systems = 0;

}  // namespace

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
  Renderer::Describe(c);
  c.Field("playOnAwake", &ParticleSystem::playOnAwake);
  c.Field("looping", &ParticleSystem::looping);
  c.Field("duration", &ParticleSystem::duration);
  c.Field("emissionRate", &ParticleSystem::emissionRate);
  c.Field("burst", &ParticleSystem::burst);
  c.Field("maxParticles", &ParticleSystem::maxParticles);
  c.Field("lifetime", &ParticleSystem::lifetime);
  c.Field("speed", &ParticleSystem::speed);
  c.Field("size", &ParticleSystem::size);
  c.Field("spread", &ParticleSystem::spread);
  c.Field("radius", &ParticleSystem::radius);
  c.Field("gravity", &ParticleSystem::gravity);
  c.Field("drag", &ParticleSystem::drag);
  c.Field("colorOverLife", &ParticleSystem::colorOverLife);
  c.Field("sizeOverLife", &ParticleSystem::sizeOverLife);
  c.Field("worldSpace", &ParticleSystem::worldSpace);
  c.Field("sprite", &ParticleSystem::sprite);
  c.Field("seed", &ParticleSystem::seed);
  c.Op("Play", &ParticleSystem::Play);
  c.Op("Stop", &ParticleSystem::Stop);
  c.Op("Clear", &ParticleSystem::Clear);
}
GLOW_COMPONENT(ParticleSystem)

void ParticleSystem::Awake() {
  // Its own generator: particles must not shift the game's random numbers.
  random_.Seed(seed != 0 ? static_cast<uint64_t>(seed) : 0x9e3779b97f4a7c15ull + ++g_systems);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Playing again while playing sends no second burst and does not restart the clock.
  if (playing_) return;
  playing_ = true;
  playTime_ = 0;
  owed_ = 0;
  Emit(burst);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap the new particle is dropped, not queued.
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  Particle p;
  // 90 degrees is straight up; a spread of 60 gives angles from 60 to 120.
  float angle = 90 + random_.Range(-spread * 0.5f, spread * 0.5f);
  Vec3 dir{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad), 0};
  Vec3 offset = Vec3{random_.InsideUnitCircle() * radius, 0};
  p.velocity = dir * random_.Range(speed.x, speed.y);
  p.position = offset;
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(p.velocity);
  }
  // Prepare divides by life, so it must not be zero.
  p.life = std::max(random_.Range(lifetime.x, lifetime.y), 1e-3f);
  p.size = random_.Range(size.x, size.y);
  particles_.push_back(p);
}

void ParticleSystem::Advance(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += Vec3{gravity, 0} * dt;
    // With drag * dt above 1 the factor would turn negative and throw the particle backwards; it
    // stops instead.
    p.velocity *= std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
  }
  // Removing the dead first makes room under the cap for this step's new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  playTime_ += dt;
  float emitting = dt;
  if (!looping && playTime_ >= duration) {
    // Only the time before the end emits: with duration 5, a step of 0.3 from 4.9 to 5.2 emits for
    // 0.1.
    emitting = std::max(0.0f, dt - (playTime_ - duration));
    playing_ = false;
  }
  // Fractions carry over: 10 per second with steps of 0.016 s adds 0.16 each time, so the first
  // particle leaves on the seventh step.
  owed_ += emissionRate * emitting;
  while (owed_ >= 1) {
    owed_ -= 1;
    Spawn();
  }
}

SpriteRef ParticleSystem::Picture() { return sprite ? sprite : SoftDot(); }

DrawSource ParticleSystem::Prepare() {
  std::vector<Vec3> vertices;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;
  vertices.reserve(particles_.size() * 4);
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    float half = p.size * AlongLife(sizeOverLife, t, 1.0f) * 0.5f;
    Color c = AlongLife(colorOverLife, t, Color{});
    int k = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {p.position + Vec3{-half, -half, 0}, p.position + Vec3{half, -half, 0},
                                     p.position + Vec3{-half, half, 0}, p.position + Vec3{half, half, 0}});
    colors.insert(colors.end(), {c, c, c, c});
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    triangles.insert(triangles.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
  }
  mesh_.SetVertices(std::move(vertices));
  mesh_.SetColors(std::move(colors));
  mesh_.SetUVs(std::move(uvs));
  mesh_.SetTriangles(std::move(triangles));
  if (mesh_.empty()) return {};
  return {&mesh_, Picture()->image.get(), worldSpace, 1};
}

}  // namespace glow
