// Room kinds of the fit-out.

#include "autogen/kinds.h"
#include "models/room.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace M = orvu::models;

TEST(FitoutKinds, TypeThenNameThenShape) {
  const orvu::geom::Ring big{{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};     // 24 m²
  const orvu::geom::Ring narrow{{0, 0}, {4000, 0}, {4000, 1500}, {0, 1500}};  // short side under 1700
  struct Case {
    const char* type;
    const char* name;
    double area;
    orvu::geom::Ring poly;
    const char* kind;
  };
  const Case cases[] = {
      {"客餐厅", "", 24, big, "客厅"},
      {"餐厅", "主卧", 24, big, "餐厅"},
      {" 厨房 ", "", 24, big, "厨房"},
      {"", "客餐厅2", 10, big, "客厅"},
      {"", "主卧卫生间", 10, big, "主卧"},
      {"卧室", "次卧", 10, big, "次卧"},
      {"卧室", "卧室", 24, big, "客厅"},  // shape guess: 24 m² is a living room
      {"车库", "", 6, narrow, "阳台"},
      {"地基", "客厅", 24, big, "地基"},
      {"", "地基", 24, big, "地基"},
      {"", "", 5, {}, "其他"},  // the shape guess fails without points
  };
  for (const Case& c : cases) {
    M::Room r;
    r.room_type = c.type;
    r.name = c.name;
    r.area = c.area;
    r.interior = c.poly;
    EXPECT_EQ(A::kind_of(r), c.kind) << c.type << " / " << c.name;
  }
  // A room of no recognised use under 3 m² is never furnished as a living room.
  for (const orvu::geom::Ring& poly : {big, narrow, orvu::geom::Ring{}}) {
    M::Room r;
    r.room_type = "卧室";
    r.area = 2.5;
    r.interior = poly;
    EXPECT_NE(A::kind_of(r), "客厅") << poly.size();
  }
}
