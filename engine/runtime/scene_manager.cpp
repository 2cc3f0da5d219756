/*
 * Both calls go to the current engine, and activeScene answers null when there is none.
 */
#include "engine/runtime/scene_manager.h"

#include "engine/runtime/engine.h"

namespace glow::SceneManager {

void LoadScene(const std::string& nameOrPath) { Engine::current()->LoadScene(nameOrPath); }
Scene* activeScene() { return Engine::current() ? Engine::current()->scene() : nullptr; }

}  // namespace glow::SceneManager
