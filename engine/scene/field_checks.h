#pragma once
// Checks for editor fields whose value can be nonsense (a negative count or time), given as
// the third argument of ClassBuilder::Field; the loader then names the field in its error:
//
//   c.Field("followerNeededToActivate", &LevelEnd::followerNeededToActivate, glow::AtLeast(0));
#include <fmt/format.h>

#include <string>

namespace glow {

inline auto AtLeast(double low) {
  return [low](const auto& v) {
    const double d = static_cast<double>(v);
    return d >= low ? std::string() : fmt::format("must be at least {:g}, got {:g}", low, d);
  };
}

}  // namespace glow
