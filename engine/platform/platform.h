#pragma once
// The machine the game runs on: a window (or an off-screen surface when headless), its
// renderer, the screen size, the app data folder, and the few OS services the game uses.
#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "engine/base/math.h"

namespace glow {

struct PlatformOptions {
  bool headless = false;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string title = "Glowtrail";
  std::string dataDir;  // empty: $XDG_DATA_HOME/glowtrail or ~/.local/share/glowtrail
};

class Platform {
 public:
  Platform() = default;
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Answers an error line when the window or surface cannot be made.
  std::string Init(const PlatformOptions& options);
  static Platform* current();

  bool headless() const { return headless_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  bool portrait() const { return height_ > width_; }

  // Handles the window's own events (resizing, full screen, the screenshot key) and hands
  // every event on to `forward`; answers false once the user closed the
  // window or the process was asked to end (SIGINT, SIGTERM).
  bool PumpEvents(const std::function<void(const SDL_Event&)>& forward);
  // Event coordinates in screen pixels, y up.
  Vec2 WindowPointToScreen(int x, int y) const;
  Vec2 NormalisedToScreen(float x, float y) const;
  void ToggleFullscreen();
  bool SaveScreenshot(const std::string& path);
  bool screenshotRequested() { bool r = screenshotKey_; screenshotKey_ = false; return r; }

  const std::string& appDataFolder() const { return dataDir_; }
  void SetKeepAwake(bool on);
  bool keepAwake() const { return keepAwake_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetCursorVisible(bool visible);
  // Only web addresses are opened; anything else is refused and logged.
  bool OpenURL(const std::string& url);
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Whether a window can be opened here at all (a display server is reachable).
  static bool DisplayAvailable();
  static std::string DefaultDataFolder();
  // Makes what was just written into the app data folder last: on the desktop the file has
  // been flushed to the disk already; in a browser the page writes the folder back to its
  // storage now rather than when the page is hidden.
  static void PersistAppData();

 private:
  bool headless_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string dataDir_;
  bool keepAwake_ = false;
  int targetFrameRate_ = 60;
  bool quit_ = false;
  bool screenshotKey_ = false;
  bool sdlStarted_ = false;
};

}  // namespace glow
