#pragma once
// Scene files (assets/scenes/NAME.json) and prefabs (assets/prefabs/NAME.json).
//
// A file holds a tree of objects. Each object may give "id" (unique in its file), "name",
// "tag", "layer", "active", "position" [x, y, z], "rotation" (degrees about the view axis,
// or [x, y, z] Euler degrees, or a quaternion [x, y, z, w]), "scale" (a number or a list),
// "components" (a list of {"type": NAME, "enabled": bool, FIELD: value...}) and "children".
// An object with "prefab" copies that prefab; its "components" then override the prefab
// root's components of the same type (or add new ones), "override" maps a child path of the
// prefab ("Light/Glow") to the same keys for that child, and "children" are added.
// References are strings: an id of the same file ("goal"), an id and a path below it
// ("goal/Button"), or a path of names from a root of the scene ("/Level/Goal").
// "prefab:NAME" names a prefab where a template is expected.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace glow {

struct SceneLoadResult {
  // Null when there were errors. The scene comes back still building: its creation steps run
  // when the caller ends the build (the engine does so once the old scene is gone).
  std::unique_ptr<Scene> scene;
  std::vector<std::string> errors;  // each names the file, the object and the field
};

// A bare name is looked up in assets/scenes; anything with a slash or ending in .json is a path.
std::string ScenePath(std::string_view nameOrPath);
// Whether a name read from outside (a save, scene data) names a scene file under
// assets/scenes and nothing else: letters, digits, '-', '_' and '.', no separator, no "..".
bool IsSceneName(std::string_view name);
std::string SceneNameFromPath(std::string_view path);
SceneLoadResult LoadScene(std::string_view nameOrPath);
// Whether assets/scenes has a file for this scene name (a name, never a path).
bool SceneExists(std::string_view name);
SceneLoadResult LoadSceneFromText(const std::string& text, const std::string& fileName, std::string sceneName);
// Builds a prefab into a running scene; creation steps run before it returns. On errors
// nothing is added, the errors are logged and null is returned.
SceneObject* InstantiatePrefab(Scene& scene, const std::string& prefab, SceneObject* parent,
                               std::vector<std::string>* errors = nullptr);
bool PrefabExists(const std::string& prefab);
// Builds a prefab on its own into a scene of its own, still building like LoadScene's (for the
// scene checker); rules about whole scenes are not applied to it.
SceneLoadResult LoadPrefabAlone(const std::string& prefab);
// Forgets parsed prefab files (tests that write prefabs on the fly).
void ClearPrefabCache();

}  // namespace glow
