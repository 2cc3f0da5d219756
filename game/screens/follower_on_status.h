#pragma once
// One follower figure on the status screen: it waits a random moment at the respawn point,
// then is flung towards the player with a random spin, and tells the screen to count it.
// It rests where it waits (its body's gravity only acts once it flies), and once it has
// reached the player's point (the counter) it shrinks away into it.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/physics/body.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

// On every follower figure of the result screen.
class FollowerOnStatus : public glow::Behaviour {
 public:
  static inline const std::string EVENT_SHOOTED = "FollowerOnStatusEventShooted";

  // Editor.
  float waitMin = 1, waitMax = 6;  // range of the wait before the throw, seconds
  // Range of the throw's strength: the force is the distance to the creature (world units)
  // times this.
  float speedMin = 10, speedMax = 40;
  glow::Ref<glow::AudioSource> audioSource;  // played at the throw
  std::vector<glow::AudioClipRef> audioClips;  // one is picked at Start

  // Run time.
  glow::Ref<glow::SceneObject> player, respawn;  // the objects tagged "Player" and "Respawn"
  bool shooted = false;  // thrown
  float time = 0;  // seconds waited so far
  float wait = 0;  // seconds to wait, picked at Start
  float randomY = 0;  // aim offset above or below the creature, world units
  int randomDir = 1;  // the spin's direction, +1 or -1
  float speed = 0;  // the throw's strength, picked at Start
  float flyingGravityScale = 1;  // the body's own, given back at the throw
  float throwSide = 0;           // +1 or -1: the side of the figure the player lay on at the throw
  bool arrived = false;  // across the creature's column: shrinking away

  static void Describe(glow::ClassBuilder<FollowerOnStatus>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  static void Hold(glow::Body& body);
  void Throw();
  bool ReachedPlayer() const;
  void ShrinkAway();
};
