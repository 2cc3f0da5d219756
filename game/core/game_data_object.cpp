/*
 * Fetches the shared GameData into a static pointer on waking.
 */
#include "game/core/game_data_object.h"

#include "engine/scene/class_builder.h"

void GameDataObject::Awake() { gameData = GameData::Get(); }

GLOW_COMPONENT(GameDataObject)
