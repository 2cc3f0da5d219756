#pragma once
// Scene changes as behaviours ask for them: by name, taking effect at the start of the next frame.
#include <string>

namespace glow {

class Scene;

namespace SceneManager {
void LoadScene(const std::string& nameOrPath);
Scene* activeScene();
}  // namespace SceneManager

}  // namespace glow
