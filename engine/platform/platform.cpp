/*
 * Opens either a window or, when headless, an off-screen surface, and puts one SDL renderer on top
 * so that drawing code works the same way in both. Init must succeed before events are pumped or
 * screenshots taken, since both rely on the renderer; it also publishes the object that current()
 * answers. From then on width_ and height_ hold the renderer's size in pixels, which PumpEvents
 * refreshes on a resize and the coordinate conversions and screenshots read. PumpEvents also
 * collects the quit and screenshot flags that the game loop can poll.
 */
#include "engine/platform/platform.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace glow {
namespace {
Platform* g_platform = nullptr;
}

Platform* Platform::current() { return g_platform; }

// Releases in reverse order of creation: the renderer draws into the window or the surface, so it
// goes before either. The null checks let this clean up after an Init that failed halfway.
Platform::~Platform() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  if (g_platform == this) g_platform = nullptr;
}

// On the desktop this looks at environment variables only and connects to nothing, so a stale
// DISPLAY still answers true. A variable that is set but empty counts as absent.
bool Platform::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory; empty variables
// are passed over like unset ones.
std::string Platform::DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/glowtrail";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/glowtrail";
  return ".glowtrail";
}

void Platform::PersistAppData() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (typeof glowPersist === 'function') glowPersist();
  });
#endif
}

// Answers an empty string on success. A failure returns at once and leaves what was already made
// to the destructor.
std::string Platform::Init(const PlatformOptions& o) {
  headless_ = o.headless;
  width_ = o.width;
  height_ = o.height;
  dataDir_ = o.dataDir.empty() ? DefaultDataFolder() : o.dataDir;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // no error.
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) return "cannot create the app data folder " + dataDir_ + ": " + ec.message();

  if (headless_) {
    // No window: draw with the software renderer into a surface of the screen's size.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return std::string("SDL events: ") + SDL_GetError();
    sdlStarted_ = true;
    // The software renderer draws straight into this surface without owning it, so the surface has
    // to outlive the renderer.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return std::string("off-screen surface: ") + SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return std::string("software renderer: ") + SDL_GetError();
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
      return std::string("cannot open a window: ") + SDL_GetError();
    sdlStarted_ = true;
#ifdef __EMSCRIPTEN__
    // The page's canvas fills the browser window; SDL follows it as the window resizes.
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS && cssWidth > 0 &&
        cssHeight > 0) {
      width_ = static_cast<int>(cssWidth);
      height_ = static_cast<int>(cssHeight);
    }
#endif
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
    // Vsync is requested here so that presenting a frame paces the loop; the software fallback
    // does not ask for it.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return std::string("cannot draw in the window: ") + SDL_GetError();
    // On a high-DPI display the renderer can have more pixels than the window has points, so the
    // requested size is replaced by the real one.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Set last, so a platform whose Init failed is not handed out by current().
  g_platform = this;
  return {};
}

bool Platform::PumpEvents(const std::function<void(const SDL_Event&)>& forward) {
  // Headless, the only events are the quit that SDL makes of SIGINT and SIGTERM.
  SDL_Event e;
  // Drains the whole queue even after a quit event, so forward still sees what came behind it.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
        break;
      case SDL_KEYDOWN:
        // Holding F11 would otherwise flip full screen over and over. The break leaves only the
        // switch, so key repeats still reach forward.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
          ToggleFullscreen();
        else if (e.key.keysym.sym == SDLK_F12)
          screenshotKey_ = true;
        break;
      // For this event, which is a device index, as SDL_GameControllerOpen expects, not an
      // instance id.
      case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
      default: break;
    }
    if (forward) forward(e);
  }
  return !quit_;
}

Vec2 Platform::WindowPointToScreen(int x, int y) const {
  // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
  int ww = 1, wh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  // Scales points to pixels and flips y. With a 1280 x 720 window and a 2560 x 1440 renderer,
  // point (640, 180) becomes (1280, 1440 - 360) = (1280, 1080).
  return {x * static_cast<float>(width_) / ww, static_cast<float>(height_) - y * static_cast<float>(height_) / wh};
}

// Takes fractions of the screen with y down, as SDL touch events give them: (0.25, 0.25) on 1280 x
// 720 becomes (320, 540).
Vec2 Platform::NormalisedToScreen(float x, float y) const {
  return {x * width_, static_cast<float>(height_) - y * height_};
}

void Platform::ToggleFullscreen() {
  if (!window_) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Platform::SaveScreenshot(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  // The && skips writing the PNG when the pixels could not be read, so a failed read leaves no
  // file of blank pixels.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) spdlog::error("screenshot {} not written: {}", path, SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

void Platform::SetKeepAwake(bool on) {
  // Recorded before the headless return, so keepAwake() answers the requested state there too.
  keepAwake_ = on;
  if (headless_) return;
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void Platform::SetCursorVisible(bool visible) {
  if (!headless_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Platform::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    spdlog::error("refusing to open '{}': only web addresses are opened", url);
    return false;
  }
  spdlog::info("opening {}", url);
  if (headless_) return true;
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace glow
