#pragma once
// What the player does this frame: touches, the primary pointer (mouse or first finger),
// keys, the back key and the axes "Horizontal" and "Vertical". Screen positions are pixels
// with the origin at the bottom left and y up.
#include <SDL2/SDL_keycode.h>

#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/math.h"

namespace glow {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // The world's view: after the UI has taken the pointer, these read as if nothing happened.
  bool pointerDown() const { return !claimed_ && down_; }  // pressed this frame
  bool pointerHeld() const { return !claimed_ && held_; }
  bool pointerUp() const { return !claimed_ && up_; }      // released this frame
  Vec2 pointerPosition() const { return position_; }
  const std::vector<Touch>& touches() const { return claimed_ ? noTouches_ : touches_; }
  int touchCount() const { return static_cast<int>(touches().size()); }
  bool backPressed() const { return !backClaimed_ && (KeyPressed(SDLK_ESCAPE) || KeyPressed(SDLK_AC_BACK)); }
  bool KeyPressed(SDL_Keycode key) const { return pressed_.count(key) > 0; }  // this frame
  bool KeyHeld(SDL_Keycode key) const { return held_keys_.count(key) > 0; }
  const std::unordered_set<SDL_Keycode>& keysPressed() const { return pressed_; }  // this frame
  const std::unordered_set<SDL_Keycode>& keysHeld() const { return held_keys_; }
  // -1..1 from the arrow keys, WASD or a game pad's left stick.
  float Axis(std::string_view name) const;
  // Whether the game has the input focus (always, headless); it changes between frames.
  bool focused() const { return focused_; }

  // The UI layer, before the world: raw pointer state and taking it for this frame.
  bool rawPointerDown() const { return down_; }
  bool rawPointerHeld() const { return held_; }
  bool rawPointerUp() const { return up_; }
  void ClaimPointer() { claimed_ = true; }
  bool pointerClaimed() const { return claimed_; }
  // An overlay that answers the back key itself keeps it from the game for this frame.
  void ClaimBack() { backClaimed_ = true; }

  // Sources feed these.
  void BeginFrame();
  void PointerDown(Vec2 position, int id = 0);
  void PointerMove(Vec2 position, int id = 0);
  void PointerUp(Vec2 position, int id = 0);
  void KeyDown(SDL_Keycode key);
  void KeyUp(SDL_Keycode key);
  void SetStick(Vec2 stick) { stick_ = stick; }
  void SetFocused(bool focused) { focused_ = focused; }

 private:
  Touch* FindTouch(int id);
  bool down_ = false, held_ = false, up_ = false, claimed_ = false;
  int pointerId_ = -1;  // the finger (or the mouse, 0) that drives the pointer
  Vec2 position_;
  std::vector<Touch> touches_;
  const std::vector<Touch> noTouches_;
  std::unordered_set<SDL_Keycode> pressed_, held_keys_;
  Vec2 stick_;
  bool focused_ = true;
  bool backClaimed_ = false;
};

// Sources of input: the live SDL one (in the platform) and scripted tracks.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(Input& input) = 0;
  virtual bool finished() const { return false; }
};

}  // namespace glow
