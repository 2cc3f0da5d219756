#pragma once
// The scene checker: loads scenes and prefabs without playing them and reports every problem
// it can see, each on one line naming the file, the object, the component and the field.
//
// Beyond what loading refuses, it checks what the classes declare (class_builder.h): every
// scene, tag, layer, art, operation and receiver a field names; that each scene has exactly
// one controller; the scenes a class loads by name; each class's own checks (an animator's
// clip events); and, over the whole game, that every scene of a kind that is entered from
// another kind (a level from an overworld) is named by one.
#include <string>
#include <vector>

namespace glow {

struct CheckResult {
  std::vector<std::string> problems;  // each fails the check
  std::vector<std::string> notes;     // worth knowing, but the game copes (a world not built yet)
  int scenes = 0, prefabs = 0;
};

// Every scene and prefab under the assets folder when `targets` is empty, else the named
// ones: scene names, paths of scene files, or paths of prefab files (.../prefabs/NAME.json).
CheckResult CheckScenes(const std::vector<std::string>& targets);

// `glowtrail --check`: prints the problems and notes and a summary; answers 1 if there was
// any problem, else 0.
int RunSceneCheck(const std::vector<std::string>& targets);

}  // namespace glow
