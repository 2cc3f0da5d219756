/*
 * Drains the window's events once per poll and translates them into calls on Input. Positions pass
 * through the platform first, so mouse and fingers share the same screen coordinates. Apply keeps
 * no state of its own between events, which lets it handle a single event without a LiveInput.
 */
#include "engine/input/live_input.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace glow {

void LiveInput::Poll(Input& input) {
  platform_.PumpEvents([&](const SDL_Event& e) { Apply(e, platform_, input); });
}

void LiveInput::Apply(const SDL_Event& e, const Platform& platform, Input& input) {
  // Fingers get ids above the mouse's 0.
  auto finger = [](const SDL_TouchFingerEvent& f) { return 1 + static_cast<int>(f.fingerId & 0xffff); };
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetFocused(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a finger as a mouse. Skipping those events keeps one touch from
      // arriving twice, as id 0 and as its finger id.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PointerDown(platform.WindowPointToScreen(e.button.x, e.button.y), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PointerUp(platform.WindowPointToScreen(e.button.x, e.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(platform.WindowPointToScreen(e.motion.x, e.motion.y), 0);
      break;
    case SDL_FINGERDOWN: input.PointerDown(platform.NormalisedToScreen(e.tfinger.x, e.tfinger.y), finger(e.tfinger)); break;
    case SDL_FINGERMOTION: input.PointerMove(platform.NormalisedToScreen(e.tfinger.x, e.tfinger.y), finger(e.tfinger)); break;
    case SDL_FINGERUP: input.PointerUp(platform.NormalisedToScreen(e.tfinger.x, e.tfinger.y), finger(e.tfinger)); break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) input.KeyDown(e.key.keysym.sym);
      break;
    case SDL_KEYUP: input.KeyUp(e.key.keysym.sym); break;
    case SDL_CONTROLLERAXISMOTION: {
      // The event names one axis, but SetStick replaces both, so the two are read afresh from the
      // pad.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which);
      if (!pad) break;
      auto axis = [&](SDL_GameControllerAxis a) {
        float v = SDL_GameControllerGetAxis(pad, a) / 32767.0f;
        // The zone cuts off without rescaling: a raw 6553 reads as 0, and 6554 as about 0.2.
        return std::abs(v) < 0.2f ? 0.0f : v;  // a dead zone for worn sticks
      };
      // SDL counts stick y downwards, while the engine's y points up.
      input.SetStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
      break;
    }
    // The pad's B and Back buttons are the back key.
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

}  // namespace glow
