/*
 * Checks shrinking an outline by a distance, the sanity test for a shrunk ring and the turning of
 * rings to positive area. An inset that collapses, turns over or grows yields no ring. Results of
 * inset_polygon are compared as cycles, because the starting corner is left open, whereas
 * normalize_polygon_ccw is held to the exact order.
 */
#include "geom/inset.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace G = orvu::geom;
using G::Point;
using G::Ring;

namespace {

const Ring RECT{{0, 0}, {800, 0}, {800, 600}, {0, 600}};
const Ring RECT_REVERSED{{0, 600}, {800, 600}, {800, 0}, {0, 0}};

// Same points in the same cyclic order (any starting point), up to rounding.
void expect_cyclic_near(const Ring& got, const Ring& want) {
  ASSERT_EQ(got.size(), want.size());
  const auto near = [](const Point& a, const Point& b) {
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
  };
  // Tries each corner of got as the start. The direction is not reversed, so a ring running the
  // other way fails.
  for (size_t shift = 0; shift < got.size(); ++shift) {
    bool all = true;
    for (size_t i = 0; i < got.size() && all; ++i) all = near(got[(i + shift) % got.size()], want[i]);
    if (all) return;
  }
  ADD_FAILURE() << "rings differ";
}

}  // namespace

TEST(GeomInset, ShrinksEitherOrientation) {
  const Ring want{{100, 100}, {700, 100}, {700, 500}, {100, 500}};
  for (const Ring& r : {RECT, RECT_REVERSED}) {
    const auto out = G::inset_polygon(r, 100);
    ASSERT_TRUE(out);
    expect_cyclic_near(*out, want);
  }
  const auto same = G::inset_polygon(RECT, 0);
  ASSERT_TRUE(same);
  expect_cyclic_near(*same, RECT);
}

TEST(GeomInset, SimplifiesRedundantPoints) {
  const Ring want{{100, 100}, {700, 100}, {700, 500}, {100, 500}};
  // A point in the middle of a side and a doubled corner must both vanish, or the result would
  // have five points and not four.
  const Ring with_mid{{0, 0}, {400, 0}, {800, 0}, {800, 600}, {0, 600}};
  const Ring with_repeat{{0, 0}, {800, 0}, {800, 600}, {800, 600}, {0, 600}};
  for (const Ring& r : {with_mid, with_repeat}) {
    const auto out = G::inset_polygon(r, 100);
    ASSERT_TRUE(out);
    expect_cyclic_near(*out, want);
  }
}

TEST(GeomInset, CollapseInversionAndGrowthAreAbsent) {
  // The height left is 600 - 2 * 299 = 2, from 299 to 301. At 300 it is zero and there is no ring
  // any more.
  const auto thin = G::inset_polygon(RECT, 299);
  ASSERT_TRUE(thin);
  expect_cyclic_near(*thin, {{299, 299}, {501, 299}, {501, 301}, {299, 301}});
  EXPECT_EQ(G::inset_polygon(RECT, 300), std::nullopt);
  EXPECT_EQ(G::inset_polygon(RECT, 310), std::nullopt);
  EXPECT_EQ(G::inset_polygon(RECT, -100), std::nullopt);
  EXPECT_EQ(G::inset_polygon({{0, 0}, {800, 0}}, 10), std::nullopt);
  EXPECT_EQ(G::inset_polygon({{0, 0}, {800, 0}, {400, 0}}, 10), std::nullopt);
}

TEST(GeomInset, SaneBoxMarginIsInclusive) {
  // pad = 2 * 10 + 1 = 21 beyond the box (0..800, 0..600).
  const Ring edge{{-21, 0}, {10, 0}, {10, 10}};
  const Ring beyond{{-21.001, 0}, {10, 0}, {10, 10}};
  const Ring beyond_y{{0, 621.5}, {10, 0}, {10, 10}};
  // Both the edge and beyond rings have positive area, so only the box margin separates them.
  EXPECT_TRUE(G::_inset_sane(RECT, edge, 10));
  EXPECT_FALSE(G::_inset_sane(RECT, beyond, 10));
  EXPECT_FALSE(G::_inset_sane(RECT, beyond_y, -10));
  EXPECT_FALSE(G::_inset_sane(RECT, {{0, 0}, {10, 0}}, 10));
  // Area: positive and no larger than the outline's.
  EXPECT_TRUE(G::_inset_sane(RECT, RECT, 0));
  // Same points, but the area is -480000.
  EXPECT_FALSE(G::_inset_sane(RECT, RECT_REVERSED, 0));
}

TEST(GeomInset, NormalizeOrientation) {
  EXPECT_EQ(G::normalize_polygon_ccw(RECT), RECT);
  EXPECT_EQ(G::normalize_polygon_ccw(RECT_REVERSED), (Ring{{0, 0}, {800, 0}, {800, 600}, {0, 600}}));
  const Ring line{{0, 0}, {5, 0}, {2, 0}};
  // Zero area has no orientation, so the points stay as they are.
  EXPECT_EQ(G::normalize_polygon_ccw(line), line);
}
