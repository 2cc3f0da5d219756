// Cutting designer-drawn outlines into pieces Box2D accepts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/convex.h"

namespace glow::physics {
namespace {

// Judges the cutting of outlines by properties instead of by exact pieces, so the way an outline
// is split may change freely. ExpectBox2DSafe checks each piece by itself, and Area adds up their
// signed areas, which a gap or an overlap would shift. The sum only means something if all pieces
// run counter-clockwise, so the shape check goes first.
float Area(const std::vector<std::vector<Vec2>>& pieces) {
  float sum = 0;
  for (const auto& p : pieces) sum += SignedArea(p);
  return sum;
}

// Every piece is what Box2D's polygon takes: 3 to 8 corners, counter-clockwise, convex.
void ExpectBox2DSafe(const std::vector<std::vector<Vec2>>& pieces) {
  for (const auto& p : pieces) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_GE(p.size(), 3u);
    ASSERT_LE(p.size(), 8u);
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
      // The cross product of two edges in a row is positive for a left turn: (0,0), (1,0), (1,1)
      // gives 1. A straight corner gives 0 and fails, so leftover points along an edge are caught
      // too.
      EXPECT_GT((b - a).x * (c - b).y - (b - a).y * (c - b).x, 0) << "corner " << i + 1 << " does not turn left";
      EXPECT_GE(Distance(a, b), kMinEdge);
    }
  }
}

std::vector<Vec2> RegularPolygon(int corners, float radius) {
  std::vector<Vec2> out;
  for (int i = 0; i < corners; ++i) {
    // Growing angles make the outline counter-clockwise, so its SignedArea is positive and can
    // serve as the expected area.
    float a = 2 * 3.14159265f * i / corners;
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<Vec2> polygon;
  float area;  // of the pieces together
};

TEST(ConvexPieces, CoverTheOutlineWithPiecesBox2DTakes) {
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"L shape (concave)", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
      {"doubled and straight corners", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"twenty corners", RegularPolygon(20, 1), SignedArea(RegularPolygon(20, 1))},
      {"thin wall", {{0, 0}, {100, 0}, {100, 0.1f}, {0, 0.1f}}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = ConvexPieces(c.polygon);
    ExpectBox2DSafe(pieces);
    // The tolerance is a thousandth of the area: 0.01 for the thin wall, 0.003 for the L.
    EXPECT_NEAR(Area(pieces), c.area, 1e-3f * c.area);
  }
}

TEST(ConvexPieces, OutlinesWithoutAreaGiveNothingAndCrossingOnesStillEnd) {
  EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 1}, {2, 2}}).empty());
  EXPECT_TRUE(ConvexPieces({{0, 0}, {0.001f, 0}, {0, 0.001f}}).empty());  // below Box2D's tolerance
  EXPECT_TRUE(ConvexPieces({{1, 1}, {1, 1}, {1, 1}, {1, 1}}).empty());
  // The two halves of a bowtie cancel to a signed area of zero, so there is no total to compare.
  // An empty result would pass as well.
  auto bowtie = ConvexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  ExpectBox2DSafe(bowtie);
}

TEST(Segments, SkipPointsThatRepeatTheOneBefore) {
  // (1, 0.001) is close enough to (1, 0) to count as a repeat, and the next segment starts from
  // the point that was kept.
  auto s = Segments({{0, 0}, {0, 0}, {1, 0}, {1, 0.001f}, {1, 1}});
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].second, (Vec2{1, 0}));
  EXPECT_EQ(s[1].first, (Vec2{1, 0}));
  EXPECT_TRUE(Segments({{3, 3}}).empty());
}

}  // namespace
}  // namespace glow::physics
