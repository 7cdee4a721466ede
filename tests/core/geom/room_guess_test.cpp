/*
 * Checks that a room's type and name follow from its area and outline. A narrow side under 1700
 * decides first, in either orientation, and only then do the area limits apply.
 */
#include "geom/room_guess.h"

#include <gtest/gtest.h>

namespace G = orvu::geom;
using G::Ring;

namespace {
Ring box(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }
}  // namespace

TEST(GeomRoomGuess, ByNarrownessThenArea) {
  struct Case {
    double area;
    Ring poly;
    const char* want;
  };
  // Area limits are inclusive: 20.0 and 19.99 give different rooms. The area is passed separately,
  // so one outline can serve many areas.
  const Case cases[] = {
      {20.0, box(4000, 5000), "客厅"},  {19.99, box(4000, 5000), "主卧"},   {30.0, box(1699, 9000), "阳台"},
      {30.0, box(9000, 1699), "阳台"},  {30.0, box(1700, 9000), "客厅"},    {13, box(4000, 5000), "主卧"},
      {9.5, box(4000, 5000), "次卧"},   {7, box(4000, 5000), "书房"},       {4.8, box(4000, 5000), "厨房"},
      {3.0, box(4000, 5000), "卫生间"}, {2.999, box(4000, 5000), "储物间"}, {0, box(4000, 5000), "储物间"},
      {-5, box(4000, 5000), "储物间"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(G::guess_room_type(c.area, c.poly), c.want) << c.area;
    EXPECT_EQ(G::guess_room_name(c.area, c.poly), c.want) << c.area;
  }
}
