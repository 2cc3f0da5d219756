/*
 * Turns contact events into one FollowerUp or FollowerDown call on the boss for each follower,
 * with the touch count deciding which contacts matter.
 */
#include "game/bosses/wind_boss_follower_counter.h"

#include "engine/physics/contact.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void WindBossFollowerCounter::Describe(glow::ClassBuilder<WindBossFollowerCounter>& c) {
  c.Field("windBoss", &WindBossFollowerCounter::windBoss);
}
GLOW_COMPONENT(WindBossFollowerCounter)

void WindBossFollowerCounter::OnTriggerEnter(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  // The tag test comes before Enter, so other objects are not recorded.
  if (other && other->CompareTag("Follower") && inside.Enter(other) && windBoss) windBoss->FollowerUp();
}

void WindBossFollowerCounter::OnTriggerExit(const glow::Contact& contact) {
  if (inside.Exit(contact.otherObject) && windBoss) windBoss->FollowerDown();
}
