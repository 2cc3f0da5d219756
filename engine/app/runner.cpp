#include "engine/app/runner.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/input/live_input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/platform.h"
#include "engine/app/systems.h"
#include "engine/render/render_system.h"
#include "engine/base/assets.h"
#include "engine/runtime/engine.h"
#include "engine/base/log.h"
#include "engine/base/project.h"
#include "engine/runtime/report.h"
#include "engine/tools/level_overview.h"
#include "engine/tools/scene_reloader.h"
#include "engine/tools/track_recorder.h"
#include "engine/ui/scene_locator.h"

namespace glow {
namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

bool WriteReport(const RunOptions& o, const Engine& engine) {
  nlohmann::json j = Report().ToJson();
  j["scene"] = o.scene;
  j["finalScene"] = const_cast<Engine&>(engine).sceneName();
  j["frames"] = const_cast<Engine&>(engine).time().frameCount;
  j["seed"] = o.seed;
  std::ofstream out(o.report);
  out << j.dump(2) << "\n";
  if (!out) {
    fprintf(stderr, "glowtrail: cannot write the report %s\n", o.report.c_str());
    return false;
  }
  return true;
}

// What the frames use lives on the heap, shared with the frame loop: in a browser the frames
// run after RunGame's own stack frame is gone (engine/platform/frame_loop.h).
struct Session {
  RunOptions options;
  Platform platform;
  std::optional<Engine> engine;  // made once the platform and the log are up
  SceneLocator locator;
  std::optional<SceneReloader> reloader;
  Uint64 lastFrame = 0;
  int exitCode = 0;  // what a windowed run ends with, set after its last frame
  int64_t frameLimit = 0, framesRun = 0;  // windowed: 0, until the player quits
};

// The frames --frames or --seconds ask for; 0 when neither is given.
int64_t FramesAsked(const RunOptions& o) {
  return o.frames > 0 ? o.frames : o.seconds > 0 ? static_cast<int64_t>(std::ceil(o.seconds / kHeadlessStep)) : 0;
}

// What every run does at its end: the recorded track and the report written.
int EndRun(const RunOptions& o, Engine& engine, TrackRecorder* recorder, int code) {
  if (recorder) {
    if (recorder->Save()) fprintf(stderr, "glowtrail: %zu input events recorded to %s\n", recorder->events().size(), o.record.c_str());
    else code = 1;
  }
  if (!o.report.empty() && !WriteReport(o, engine)) code = 1;
  return code;
}

}  // namespace

int RunGame(const RunOptions& options) {
  std::optional<ScratchDataFolder> scratch;  // outlives the session, whose log is in it
  auto session = std::make_shared<Session>();
  RunOptions& o = session->options;
  o = options;
  if (!o.overview.empty()) {
    o.headless = true;
    if (o.dataDir.empty() && (o.dataDir = scratch.emplace().path()).empty()) {
      fprintf(stderr, "glowtrail: no folder for the overview's play can be made; name one with --data-dir\n");
      return 2;
    }
  }
  // A report tells of this run only (a test program may run the game several times).
  Report().Clear();
  ClearErrorLines();
  if (auto err = Project().Load(AssetsRoot() + "/project.json")) {
    fprintf(stderr, "glowtrail: %s\n", err->c_str());
    return 2;
  }
  if (!o.headless && !Platform::DisplayAvailable()) {
    fprintf(stderr,
            "glowtrail: no display here (DISPLAY is not set); run it headless instead: "
            "glowtrail --headless --scene %s --seconds 10 --screenshot shot.png (see README)\n",
            o.scene.c_str());
    return 3;
  }
  Platform& platform = session->platform;
  PlatformOptions po;
  po.headless = o.headless;
  po.width = o.width;
  po.height = o.height;
  po.fullscreen = o.fullscreen;
  po.title = o.title;
  po.dataDir = o.dataDir;
  if (std::string err = platform.Init(po); !err.empty()) {
    fprintf(stderr, "glowtrail: %s\n", err.c_str());
    return 3;
  }
  InitLog(platform.appDataFolder(), o.headless);
  platform.SetTargetFrameRate(Project().targetFrameRate);

  Engine& engine = session->engine.emplace();
  engine.random().Seed(o.seed);
  InstallSystems(engine, platform, o);

  ScriptedInput* script = nullptr;
  SceneLocator& locator = session->locator;
  std::unique_ptr<InputSource> source;
  if (!o.inputFile.empty()) {
    std::string err;
    auto track = ScriptedInput::FromFile(o.inputFile, err);
    if (!track) {
      fprintf(stderr, "glowtrail: %s\n", err.c_str());
      return 2;
    }
    script = track.get();
    script->SetClock(&engine.time().unscaledTime);
    script->SetLocator(&locator);
    source = std::move(track);
  } else if (!o.headless) {
    source = std::make_unique<LiveInput>(platform);
  }
  TrackRecorder* recorder = nullptr;
  if (!o.record.empty()) {
    auto r = std::make_unique<TrackRecorder>(std::move(source), o.record, &engine.time().unscaledTime);
    recorder = r.get();
    source = std::move(r);
  }
  if (source) engine.SetInputSource(std::move(source));
  engine.onSceneLoaded = [script, recorder, &engine](const std::string& name) {
    if (script) script->SceneLoaded(name, engine.sceneClockStart());
    if (recorder) recorder->SceneLoaded(name, engine.sceneClockStart());
  };

  auto errors = engine.LoadSceneNow(o.scene);
  if (!errors.empty()) {
    fprintf(stderr, "glowtrail: the scene '%s' cannot be loaded:\n", o.scene.c_str());
    for (auto& e : errors) fprintf(stderr, "  %s\n", e.c_str());
    return 1;
  }

  // Without the live source the platform is still heard, though the player is not: closing
  // the window, SIGTERM and SIGINT end a scripted or headless run as they end a normal one,
  // and the track alone drives the game.
  const bool live = engine.inputSource() && !script;
  auto hearPlatform = [platform = &platform, live] {
    if (!live) platform->PumpEvents(nullptr);
  };

  bool shotMissed = false;
  int overviewCode = 0;
  if (!o.overview.empty()) {
    overviewCode = WriteOverview(engine, {o.overview, script, FramesAsked(o)});
  } else if (o.headless) {
    // Only the screenshot looks at a headless run's pixels, so only its frame is drawn: the
    // others go hundreds of times faster.
    RenderSystem* render = engine.system<RenderSystem>();
    const int64_t asked = FramesAsked(o);
    const int64_t frames = asked > 0 ? asked : static_cast<int64_t>(std::ceil(10.0 / kHeadlessStep));
    int64_t f = 0;
    for (; f < frames && !engine.quitRequested() && !platform.quitRequested(); ++f) {
      if (render) render->painter().SetPixelsWanted(!o.screenshot.empty() && f == frames - 1);
      hearPlatform();
      engine.RunFrame(kHeadlessStep);
    }
    if (!o.screenshot.empty() && f < frames) {
      fprintf(stderr, "glowtrail: the game quit after %lld of %lld frames, before the screenshot's frame; no screenshot written\n",
              static_cast<long long>(f), static_cast<long long>(frames));
      shotMissed = true;
    }
  } else {
    session->reloader.emplace(engine, o.scene);
    session->lastFrame = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // A recording runs on the headless step, so that its replay sees the same frames; so
    // does a replay, which then plays as it does headless.
    const bool fixedStep = recorder || script;
    auto frame = [session, recorder, fixedStep, hearPlatform, freq] {
      Engine& engine = *session->engine;
      Platform& platform = session->platform;
      const RunOptions& o = session->options;
      if (engine.quitRequested() || platform.quitRequested()) return false;
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = fixedStep ? kHeadlessStep : static_cast<float>((now - session->lastFrame) / freq);
      session->lastFrame = now;
      hearPlatform();
      engine.RunFrame(dt);
      if (session->reloader->AfterFrame() && recorder) recorder->Restart();
      // A run asked for a length ends after it, its screenshot taken of the last frame as
      // headless; otherwise a screenshot asked for is taken after two seconds.
      const bool last = session->frameLimit > 0 && ++session->framesRun >= session->frameLimit;
      const bool shotDue = !o.screenshot.empty() && (session->frameLimit > 0 ? last : engine.time().frameCount == 120);
      if (platform.screenshotRequested() || shotDue) {
        std::string path = o.screenshot.empty() ? platform.appDataFolder() + "/screenshot.png" : o.screenshot;
        if (platform.SaveScreenshot(path)) spdlog::info("screenshot saved to {}", path);
      }
      SDL_RenderPresent(platform.renderer());
      return !last;
    };
    session->frameLimit = FramesAsked(o);
    auto pace = [platform = &platform, fixedStep] {
      return fixedStep ? kHeadlessStep : platform->targetFrameRate() > 0 ? 1.0 / platform->targetFrameRate() : 0;
    };
    // In a browser this runs after RunGame's frame is gone: it holds on to the session.
    RunFrameLoop(frame, pace, [session, recorder] {
      session->reloader.reset();
      session->exitCode = EndRun(session->options, *session->engine, recorder, 0);
    });
    return session->exitCode;
  }
  int code = overviewCode;
  if (o.overview.empty() && o.headless && !o.screenshot.empty() && (shotMissed || !platform.SaveScreenshot(o.screenshot))) code = 1;
  return EndRun(o, engine, recorder, code);
}

}  // namespace glow
