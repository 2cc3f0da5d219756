// How numbers read on screen: points and counts never round up, percentages round to the
// nearest, times print short.
#include <gtest/gtest.h>

#include <limits>

#include "game/gui/number_text.h"

// The floor goes toward negative infinity, so -0.5 reads "-1" and not "0". NaN and infinity have
// no whole part and read "0".
TEST(NumberText, PointsAndCountsRoundDown) {
  const struct { float value; const char* text; } cases[] = {
      {987.9f, "987"}, {0.99f, "0"}, {0, "0"}, {1000000, "1000000"}, {-0.5f, "-1"},
      {std::numeric_limits<float>::quiet_NaN(), "0"}, {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloorText(c.value), c.text) << c.value;
}

// The tie 49.5 gives 50 both by rounding up and by rounding to even, so the table leaves that
// choice open.
TEST(NumberText, PercentagesRoundToTheNearestWholeNumber) {
  const struct { float value; const char* text; } cases[] = {
      {28.75f, "29"}, {49.5f, "50"}, {70, "70"}, {99.4f, "99"}, {0.2f, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundText(c.value), c.text) << c.value;
}

// Seven significant digits at most, with no trailing zeros.
TEST(NumberText, TimesPrintInTheirShortestForm) {
  const struct { float value; const char* text; } cases[] = {
      {500, "500"}, {37.5f, "37.5"}, {12.3456789f, "12.34568"}, {0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << c.value;
}
