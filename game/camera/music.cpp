/*
 * Start subscribes to the time-out and the level finish, and both handlers stop the same audio
 * source. Nothing here starts the music or resumes it.
 */
#include "game/camera/music.h"

#include "engine/scene/class_builder.h"
#include "game/core/event_handler.h"
#include "game/level/level.h"
#include "game/level/player.h"

void Music::Describe(glow::ClassBuilder<Music>& c) {
  c.Field("audioSource", &Music::audioSource);
  c.Op(Level::EVENT_TIME_OUT, &Music::LevelEventTimeOut);
  c.Op(Player::EVENT_LEVEL_FINISH, &Music::PlayerEventLevelFinish);
}
GLOW_COMPONENT(Music)

void Music::Start() {
  EventHandler::AddEventListener(Level::EVENT_TIME_OUT, this);
  EventHandler::AddEventListener(Player::EVENT_LEVEL_FINISH, this);
}

void Music::LevelEventTimeOut(const Boolean*) {
  // The source is optional; without one the event has no effect.
  if (audioSource) audioSource->Stop();
}

void Music::PlayerEventLevelFinish(const Boolean*) {
  if (audioSource) audioSource->Stop();
}
