#include "engine/platform/platform.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>

namespace glow {
namespace {
Platform* g_platform = nullptr;
}

Platform* Platform::current() { return g_platform; }

Platform::~Platform() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  if (g_platform == this) g_platform = nullptr;
}

bool Platform::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::string Platform::DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/glowtrail";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/glowtrail";
  return ".glowtrail";
}

std::string Platform::Init(const PlatformOptions& o) {
  headless_ = o.headless;
  width_ = o.width;
  height_ = o.height;
  dataDir_ = o.dataDir.empty() ? DefaultDataFolder() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) return "cannot create the app data folder " + dataDir_ + ": " + ec.message();

  if (headless_) {
    // No window: draw with the software renderer into a surface of the screen's size.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return std::string("SDL events: ") + SDL_GetError();
    sdlStarted_ = true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return std::string("off-screen surface: ") + SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return std::string("software renderer: ") + SDL_GetError();
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
      return std::string("cannot open a window: ") + SDL_GetError();
    sdlStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  g_platform = this;
  return {};
}

bool Platform::PumpEvents(Input& input) {
  // Headless, the only events are the quit that SDL makes of SIGINT and SIGTERM.
  auto toScreen = [this](float x, float y) { return Vec2{x, static_cast<float>(height_) - y}; };
  // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
  auto mouseToScreen = [&](int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return toScreen(x * static_cast<float>(width_) / ww, y * static_cast<float>(height_) / wh);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetFocused(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(mouseToScreen(e.button.x, e.button.y), 0);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(mouseToScreen(e.button.x, e.button.y), 0);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(mouseToScreen(e.motion.x, e.motion.y), 0);
        break;
      // Fingers: ids above the mouse's 0; positions come normalised.
      case SDL_FINGERDOWN:
        input.PointerDown(toScreen(e.tfinger.x * width_, e.tfinger.y * height_), 1 + static_cast<int>(e.tfinger.fingerId & 0xffff));
        break;
      case SDL_FINGERMOTION:
        input.PointerMove(toScreen(e.tfinger.x * width_, e.tfinger.y * height_), 1 + static_cast<int>(e.tfinger.fingerId & 0xffff));
        break;
      case SDL_FINGERUP:
        input.PointerUp(toScreen(e.tfinger.x * width_, e.tfinger.y * height_), 1 + static_cast<int>(e.tfinger.fingerId & 0xffff));
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
          ToggleFullscreen();
        else if (e.key.keysym.sym == SDLK_F12)
          screenshotKey_ = true;
        input.KeyDown(e.key.keysym.sym);
        break;
      case SDL_KEYUP: input.KeyUp(e.key.keysym.sym); break;
      case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
      case SDL_CONTROLLERAXISMOTION: {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which);
        if (!pad) break;
        auto axis = [&](SDL_GameControllerAxis a) {
          float v = SDL_GameControllerGetAxis(pad, a) / 32767.0f;
          return std::abs(v) < 0.2f ? 0.0f : v;  // a dead zone for worn sticks
        };
        input.SetStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
          input.KeyDown(SDLK_ESCAPE);
        break;
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
          input.KeyUp(SDLK_ESCAPE);
        break;
      default: break;
    }
  }
  return !quit_;
}

void Platform::ToggleFullscreen() {
  if (!window_) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Platform::SaveScreenshot(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) spdlog::error("screenshot {} not written: {}", path, SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

void Platform::SetKeepAwake(bool on) {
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
