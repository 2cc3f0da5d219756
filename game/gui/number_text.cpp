#include "game/gui/number_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace {
// Keeps a broken value (NaN, infinity, absurd sizes) from turning into undefined behaviour
// in the integer conversion; such a value shows as 0 rather than garbage.
int64_t ToWhole(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return 0;
  return static_cast<int64_t>(v);
}
}  // namespace

std::string FloorText(float value) { return std::to_string(ToWhole(std::floor(static_cast<double>(value)))); }

// Halves round away from zero, as players expect of "50%".
std::string RoundText(float value) { return std::to_string(ToWhole(std::round(static_cast<double>(value)))); }

std::string GeneralText(float value) {
  if (!std::isfinite(value)) return "0";
  return fmt::format("{:.7g}", value);
}
