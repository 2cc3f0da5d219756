#pragma once
// The engine parts that join the frame loop (physics, drawing, animation, audio, UI).
namespace glow {

class Engine;
class Platform;
struct RunOptions;

void InstallSystems(Engine& engine, Platform& platform, const RunOptions& options);

}  // namespace glow
