#pragma once
// Particles: an emitter at its object that sends out small sprites which fly, fade and shrink
// over their life. In world space they stay where they were sent when the emitter moves on
// (sparks, dust); in local space they travel with it (a halo).
//
// Ranges (lifetime, speed, size) are [min, max]: each particle draws its own value.
// colorOverLife and sizeOverLife are spread evenly over a particle's life.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/base/random.h"

namespace glow {

class ParticleSystem : public Renderer {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;        // seconds of emission when not looping
  float emissionRate = 10;   // particles per second
  int burst = 0;             // sent at once when it starts playing
  int maxParticles = 300;
  Vec2 lifetime{1, 1.5f};    // seconds
  Vec2 speed{0.5f, 1};       // world units per second
  Vec2 size{0.2f, 0.3f};     // world units
  float spread = 360;        // degrees, around the object's up direction
  float radius = 0;          // particles start within this distance of the emitter
  Vec2 gravity{0, 0};        // world units per second per second
  float drag = 0;            // share of speed lost per second
  std::vector<Color> colorOverLife{{1, 1, 1, 1}, {1, 1, 1, 0}};
  std::vector<float> sizeOverLife{1, 1};
  bool worldSpace = true;
  SpriteRef sprite;          // null: a soft round dot
  int seed = 0;              // 0: each system gets its own

  static void Describe(ClassBuilder<ParticleSystem>& c);

  void Play();
  void Stop();   // no more particles; those alive finish their lives
  void Clear();  // removes the living particles
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Advance(float dt) override;
  DrawSource Prepare() override;

 protected:
  void Awake() override;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age = 0, life = 1, size = 1;
  };
  SpriteRef Picture();
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0, owed_ = 0;
  Random random_;
  Mesh mesh_;
};

}  // namespace glow
