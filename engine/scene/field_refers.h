#pragma once
// What an editor field names or points at. A class declares it once with the field
// (class_builder.h), and the scene checker (scene_check.h) checks every declared reference of
// every class the same way, so a new behaviour is checked as soon as it declares its fields.
#include <string>
#include <vector>

namespace glow {

enum class Refers {
  Nothing,
  Scene,         // text: a scene name (assets/scenes/NAME.json)
  Tag,           // text: a tag of project.json
  PhysicsLayer,  // text: a physics layer of project.json
  Art,           // a sprite by name (assets/art/NAME.json or .png)
  Operation,     // text: an operation that the object in another field answers by name
  Receiver,      // objects: each answers the by-name messages `messages`
};

struct FieldRefers {
  Refers what = Refers::Nothing;
  // Scene: the kind of scene it must be (a scene's kind is its controller's), empty for any.
  std::string sceneKind;
  // Scene: a scene that is not built yet is allowed, because the behaviour copes with it
  // (a world button stays hidden); the checker then only notes it.
  bool mayBeMissing = false;
  // Operation: the field of the same component holding the object that must answer it.
  std::string objectField;
  // Receiver: the messages each object must answer.
  std::vector<std::string> messages;
  // Receiver: the component passes those messages on to the objects, so a chain of such
  // fields must never lead back to where it started (it would recurse without end).
  bool forwards = false;
};

}  // namespace glow
