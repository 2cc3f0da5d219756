// glowtrail: the game's program. Everything it does is in the engine's runner and the
// scenes; this file only reads the command line.
#include <CLI/CLI.hpp>

#include "engine/app/runner.h"
#include "engine/scene/scene_check.h"
#include "game/game_info.h"
#include "game/services/update_service_handler.h"

// Fills the run options from the command line, then either checks scenes or runs the game; the
// exit code is whatever the chosen one returns.
int main(int argc, char** argv) {
  glow::RunOptions o;
  // Title and first scene are set before the options are declared, because capture_default_str
  // copies the value held at that moment into the help text.
  o.title = game::kTitle;
  o.scene = game::kFirstScene;
  CLI::App app{"Glowtrail: lead the lost little lights home. One finger, five worlds."};
  app.set_version_flag("--version", std::string("glowtrail ") + game::VersionText());
  app.add_option("--scene", o.scene, "Scene to open: a name under assets/scenes or a path to a .json file")
      ->capture_default_str();
  app.add_flag("--headless", o.headless, "Run without a window, with a fixed frame step of 1/60 s");
  app.add_option("--input", o.inputFile, "Scripted input track (JSON) to replay, on the fixed step of 1/60 s");
  app.add_option("--frames", o.frames, "Number of frames to run (in a window too: the run then ends)")->check(CLI::PositiveNumber);
  app.add_option("--seconds", o.seconds, "Game seconds to run (headless default 10; in a window the run then ends)")->check(CLI::PositiveNumber);
  app.add_option("--seed", o.seed, "Seed of the random generator")->capture_default_str();
  app.add_option("--screenshot", o.screenshot, "PNG to write after the last frame (in a window without --frames or --seconds: after two seconds)");
  app.add_option("--report", o.report, "JSON report of the run: scene loads, events, errors");
  // An empty folder would quietly mean the default one, where the player's real save is.
  app.add_option("--data-dir", o.dataDir, "App data folder (default ~/.local/share/glowtrail)")
      ->check(CLI::Validator([](const std::string& dir) { return dir.empty() ? "an empty path names no folder" : ""; },
                             "DIR"));
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  // Both limits are inclusive: 320 is accepted, while 319 ends the parse with an error.
  app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(320, 7680))->capture_default_str();
  app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(240, 4320))->capture_default_str();
  app.add_flag("--mute", o.mute, "No sound");
  app.add_flag("--debug-physics", o.debugPhysics, "Draw every physics volume (F3 toggles)");
  app.add_option("--overview", o.overview, "Draw the whole scene to this PNG with its objects named (with --input: and the route)");
  app.add_option("--record", o.record, "Write the input of this run to a track that --input replays");
  // Options are bound by reference, so this string and checkTargets must stay alive until parsing
  // is done.
  std::string updateUrl;
  app.add_option("--update-url", updateUrl, "Address of the version document (for tests)");
  std::vector<std::string> checkTargets;
  // expected(0, -1) accepts any number of names, including none.
  auto* check = app.add_option("--check", checkTargets,
                               "Check every scene and prefab (or the named ones) without playing them; exit 1 on any problem")
                    ->expected(0, -1);
  // The macro returns from main on a parse error, and also after --help or --version, so nothing
  // below runs in those cases.
  CLI11_PARSE(app, argc, argv);
  // Asks whether the option was given, not whether the list has names: a bare --check ends up with
  // an empty list, which stands for every scene and prefab. The game is not started on this path,
  // so the run options have no effect.
  if (check->count() > 0) {
    std::erase(checkTargets, "");  // a bare --check gives one empty value
    return glow::RunSceneCheck(checkTargets);
  }
  // Has to be set before RunGame, which does not return until the run is over.
  if (!updateUrl.empty()) UpdateServiceHandler::Get()->addressOverride = updateUrl;
  return glow::RunGame(o);
}
