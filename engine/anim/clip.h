#pragma once
// An animation clip: curves on properties of the animated object or its children, and
// events that call operations by name at clip times.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/scene/payload.h"

namespace glow {

class ComponentClass;
struct FieldInfo;

// What a track writes to.
enum class TrackTarget {
  Position,  // local position, channels x y z
  Rotation,  // angle about the view axis in degrees, one channel
  Scale,     // local scale, channels x y z
  Active,    // the object's own active flag
  Enabled,   // a component's enabled flag
  Floats,    // a registered field made of floats (numbers, bool, Vec2, Vec3, Color)
  Text,      // a registered field set from text (strings, sprites by name)
};

// The property a track animates, found once when the clip is loaded. Tracks of different
// clips that name the same property share one binding, so layers can mix them.
struct BindingKey {
  std::string path;                  // child path from the animator's object; empty: the object itself
  TrackTarget target = TrackTarget::Position;
  const ComponentClass* component = nullptr;  // for Enabled, Floats and Text
  const FieldInfo* field = nullptr;           // for Floats and Text
  int channels = 1;                           // channels of the whole property
  bool whole = false;                         // Int fields round, Bool fields snap

  bool operator==(const BindingKey& o) const {
    return path == o.path && target == o.target && component == o.component && field == o.field;
  }
};

struct Track {
  int binding = 0;       // index into the controller's binding keys
  int firstChannel = 0;  // the curve drives channels [firstChannel, firstChannel + curve.channels)
  Curve curve;           // for every target but Text
  std::vector<std::pair<float, std::string>> texts;  // Text keys, sorted by time
};

struct AnimEvent {
  float time = 0;
  std::string operation;
  Payload argument;
};

struct AnimClip {
  std::string name;
  float length = 0;  // seconds; the last key or event unless the file gives it
  std::vector<Track> tracks;
  std::vector<AnimEvent> events;  // sorted by time; equal times keep file order
};

}  // namespace glow
