/*
 * Keeps one entry per touching object with its number of overlapping volumes, and reports just the
 * first arrival and the last departure.
 */
#include "game/level/touch_count.h"

#include <algorithm>

bool TouchCount::Enter(glow::SceneObject* other) {
  for (auto& [object, count] : touches)
    if (object.get() == other) return ++count == 1;
  touches.emplace_back(other, 1);
  return true;
}

bool TouchCount::Exit(glow::SceneObject* other) {
  auto it = std::find_if(touches.begin(), touches.end(), [other](const auto& t) { return t.first.get() == other; });
  if (it == touches.end()) return false;
  // With two volumes inside, the first exit leaves a count of 1 and reports nothing.
  if (--it->second > 0) return false;
  touches.erase(it);
  // Objects destroyed without an exit leave empty handles behind; drop them here.
  std::erase_if(touches, [](const auto& t) { return !t.first; });
  return true;
}
