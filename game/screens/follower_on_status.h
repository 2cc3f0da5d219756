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

class FollowerOnStatus : public glow::Behaviour {
 public:
  static inline const std::string EVENT_SHOOTED = "FollowerOnStatusEventShooted";

  float waitMin = 1, waitMax = 6;
  float speedMin = 10, speedMax = 40;
  glow::Ref<glow::AudioSource> audioSource;
  std::vector<glow::AudioClipRef> audioClips;

  // Run time.
  glow::Ref<glow::SceneObject> player, respawn;
  bool shooted = false;
  float time = 0;
  float wait = 0;
  float randomY = 0;
  int randomDir = 1;
  float speed = 0;
  float flyingGravityScale = 1;  // the body's own, given back at the throw
  float throwSide = 0;           // +1 or -1: the side of the figure the player lay on at the throw
  bool arrived = false;

  static void Describe(glow::ClassBuilder<FollowerOnStatus>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  static void Hold(glow::Body& body);
  void Throw();
  bool ReachedPlayer() const;
  void ShrinkAway();
};
