#pragma once
// Map objects and the training's checkpoints answer the creature only: other bodies pass unnoticed.
#include "engine/physics/contact.h"
#include "engine/scene/scene_object.h"

inline bool IsCreatureContact(const glow::Contact& contact) {
  return contact.otherObject && contact.otherObject->CompareTag("Player");
}
