#include "engine/app/systems.h"

#include "engine/anim/anim_system.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_system.h"
#include "engine/runtime/games_service.h"
#include "engine/platform/platform.h"
#include "engine/app/runner.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"

namespace glow {

void InstallSystems(Engine& engine, Platform& platform, const RunOptions& options) {
  engine.AddSystem(std::make_unique<PhysicsSystem>(options.debugPhysics));
  engine.AddSystem(std::make_unique<AnimationSystem>());
  // Headless runs go faster than real time: they are silent, with the same sound logic.
  if (options.headless) AudioDevice::UseSilence();
  SetAudioMuted(options.mute);
  engine.AddSystem(std::make_unique<AudioSystem>());
  // Drawing after the other parts; the UI draws over the cameras and takes the pointer first.
  auto& render = static_cast<RenderSystem&>(engine.AddSystem(std::make_unique<RenderSystem>(platform.renderer())));
  engine.AddSystem(std::make_unique<UISystem>(&render.painter()));
  // The games service's answers arrive at the start of a frame, on the main thread.
  engine.AddSystem(std::make_unique<GamesServiceSystem>());
}

}  // namespace glow
