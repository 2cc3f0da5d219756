/*
 * Collects raw pointer, touch and key events into the state the game reads during a frame.
 * BeginFrame has to run before the frame's events, because it clears the one-frame flags while
 * held buttons and keys carry over. The first contact drives the primary pointer until its
 * release; further contacts appear only as touches.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace glow {

void Input::BeginFrame() {
  down_ = up_ = claimed_ = backClaimed_ = false;
  pressed_.clear();
  // Finished touches leave; the rest stand still until they move again.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

Touch* Input::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void Input::PointerDown(Vec2 position, int id) {
  if (Touch* t = FindTouch(id)) {
    t->phase = TouchPhase::Began;
    t->position = position;
  } else {
    touches_.push_back({id, position, {}, TouchPhase::Began});
  }
  if (pointerId_ < 0) {
    pointerId_ = id;
    down_ = held_ = true;
    position_ = position;
  }
}

void Input::PointerMove(Vec2 position, int id) {
  if (Touch* t = FindTouch(id)) {
    t->deltaPosition += position - t->position;
    t->position = position;
    // Only a resting touch becomes Moved, so one that began this frame still reads as Began.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
  }
  // The mouse moves the pointer even when no button is down.
  if (pointerId_ == id || (pointerId_ < 0 && id == 0)) position_ = position;
}

void Input::PointerUp(Vec2 position, int id) {
  if (Touch* t = FindTouch(id)) {
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
  }
  if (pointerId_ == id) {
    pointerId_ = -1;
    held_ = false;
    up_ = true;
    position_ = position;
  }
}

void Input::KeyDown(SDL_Keycode key) {
  // A key already held is not pressed again. KeyUp leaves pressed_ alone, so a quick press and
  // release within one frame is still seen.
  if (held_keys_.insert(key).second) pressed_.insert(key);
}

void Input::KeyUp(SDL_Keycode key) { held_keys_.erase(key); }

float Input::Axis(std::string_view name) const {
  auto keys = [&](SDL_Keycode neg1, SDL_Keycode neg2, SDL_Keycode pos1, SDL_Keycode pos2) {
    float v = 0;
    if (KeyHeld(neg1) || KeyHeld(neg2)) v -= 1;
    if (KeyHeld(pos1) || KeyHeld(pos2)) v += 1;
    return v;
  };
  float v = 0, stick = 0;
  if (name == "Horizontal") {
    v = keys(SDLK_LEFT, SDLK_a, SDLK_RIGHT, SDLK_d);
    stick = stick_.x;
  } else if (name == "Vertical") {
    v = keys(SDLK_DOWN, SDLK_s, SDLK_UP, SDLK_w);
    stick = stick_.y;
  }
  // Keys and stick add up before the limit: with the stick at 0.6, a right key gives 1 and a left
  // key gives -0.4.
  return std::clamp(v + stick, -1.0f, 1.0f);
}

}  // namespace glow
