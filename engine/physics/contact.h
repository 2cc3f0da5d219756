#pragma once
// What a behaviour learns when one of its volumes touches another (OnTriggerEnter/Stay/Exit,
// OnCollisionEnter/Stay/Exit). The other volume and its object are always there during the
// call (one destroyed between steps reports its exits as it goes); keep a Ref<> to hold on to
// them afterwards.
//
// When, after each physics step: enter in the first step two volumes touch, stay in every
// later step while they do, exit in the step they part, also when either volume is switched
// off, its object deactivated or destroyed, or a layer change parts them (a handler doing so
// ends the contact before the step's reports are over). A pair with a trigger in it gives
// trigger reports, two solid volumes collision reports. Two bodies that are both static never
// report; a kinematic one does against anything through its triggers. Each step sends every
// exit, then every enter, then every stay, in the order the volumes were made; each goes to
// the behaviours of the volume's own object, then to those of its body's object. A body moved
// by velocity is seen touching in the step after the one that brought it there (Box2D finds
// contacts at the start of a step); one moved by its transform, in that same step.
#include "engine/base/math.h"

namespace glow {

class Body;
class SceneObject;
class Volume;

struct Contact {
  Volume* volume = nullptr;            // the receiver's own volume in this contact
  Volume* otherVolume = nullptr;       // the volume it touches
  SceneObject* otherObject = nullptr;  // the object of that volume (tags are compared on it)
  Body* otherBody = nullptr;           // the body that volume moves with; null for fixed volumes
  bool otherIsTrigger = false;

  // Solid contacts only (collision reports); zero in trigger reports.
  Vec2 point;             // where they touch, world units
  Vec2 normal;            // unit length, from this volume towards the other
  Vec2 otherVelocity;     // the other body's velocity, units per second (at the first touch for enter)
  Vec2 relativeVelocity;  // the other body's velocity minus this one's
};

}  // namespace glow
