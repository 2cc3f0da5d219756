/*
 * Provides the InstallSystems hook, which accepts the engine, platform and options and changes
 * none of them.
 */
#include "engine/platform/systems.h"

#include "engine/platform/platform.h"
#include "engine/platform/runner.h"
#include "engine/runtime/engine.h"

namespace glow {

void InstallSystems(Engine& engine, Platform& platform, const RunOptions& options) {
  (void)engine;
  (void)platform;
  (void)options;
}

}  // namespace glow
