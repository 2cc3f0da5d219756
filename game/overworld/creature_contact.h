#pragma once
// Map objects answer the creature only: the map's other bodies pass them unnoticed.
#include "engine/physics/contact.h"
#include "engine/scene/scene_object.h"

inline bool IsCreatureContact(const glow::Contact& contact) {
  return contact.otherObject && contact.otherObject->CompareTag("Player");
}
