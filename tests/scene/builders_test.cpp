// Box, extrusion and prism builders; material colours.

#include "furmat/matcolor.h"
#include "view3d/builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace V = orvu::view3d;
namespace F = orvu::furmat;

namespace {

// The tolerance matters for turned shapes: cos(pi / 2) comes out near 6e-17 in doubles, so an
// expected 0 is rarely exact.
void expect_pt(const V::Vec3& p, double x, double y, double z) {
  EXPECT_NEAR(p[0], x, 1e-9);
  EXPECT_NEAR(p[1], y, 1e-9);
  EXPECT_NEAR(p[2], z, 1e-9);
}

}  // namespace

TEST(Builders, BoxTurnsWithItemAndOffset) {
  std::vector<V::Face> fs;
  V::_box(fs, 100, 200, std::numbers::pi / 2, 400, 200, 10, QColor(1, 2, 3), {0, 0}, 5);
  ASSERT_EQ(fs.size(), 5u);
  const auto& top = fs[4].pts;
  // Corner (-200, -100) of the 400 x 200 box turns by 90 degrees into (100, -200); adding the
  // position (100, 200) gives (200, 0). The top lies at the lift plus the height, 5 + 10 = 15.
  expect_pt(top[0], 200, 0, 15);
  expect_pt(top[1], 200, 400, 15);
  expect_pt(top[2], 0, 400, 15);
  expect_pt(top[3], 0, 0, 15);
  // Side 1 runs P0 -> P1 from z0 to z1; no face lies only at the bottom.
  expect_pt(fs[0].pts[0], 200, 0, 5);
  expect_pt(fs[0].pts[2], 200, 400, 15);
  for (const auto& f : fs) {
    EXPECT_EQ(f.col, QColor(1, 2, 3));
    EXPECT_FALSE(f.layer || f.hint || f.zh || f.wall || f.cull || f.tex);
    double zmax = 0;
    for (const auto& p : f.pts) zmax = std::max(zmax, p[2]);
    EXPECT_DOUBLE_EQ(zmax, 15.0);
  }
  fs.clear();
  V::_box(fs, 100, 200, std::numbers::pi / 2, 400, 200, 10, QColor(1, 2, 3), {300, 0});
  double sx = 0, sy = 0;
  for (const auto& p : fs[4].pts) sx += p[0] / 4, sy += p[1] / 4;
  // The offset turns with the item: (300, 0) becomes (0, 300), so the centre moves from (100, 200)
  // to (100, 500).
  EXPECT_NEAR(sx, 100, 1e-9);
  EXPECT_NEAR(sy, 500, 1e-9);
}

TEST(Builders, MaterialFromArgumentElseColour) {
  struct Case {
    V::MatColor col;
    std::string mat, want;
  };
  // An explicit material key wins over the key carried by the colour, and a plain QColor leaves
  // the face's key empty.
  for (const auto& c : {Case{F::mc(Qt::red, "brass"), "oak", "oak"},
                        Case{F::mc(Qt::red, "brass"), "", "brass"}, Case{QColor(Qt::red), "", ""}}) {
    std::vector<V::Face> fs;
    V::_box(fs, 0, 0, 0, 1, 1, 1, c.col, {0, 0}, 0, c.mat);
    for (const auto& f : fs) EXPECT_EQ(f.mat, c.want);
  }
}

TEST(Builders, PolyHasSidePerEdgeAndTop) {
  std::vector<V::Face> fs;
  V::_poly(fs, 0, 0, 0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 7, QColor(Qt::gray));
  ASSERT_EQ(fs.size(), 5u);
  // Side 3 closes the outline, running from the last point back to the first, and rises from z 2
  // to 7.
  expect_pt(fs[3].pts[0], 0, 10, 2);
  expect_pt(fs[3].pts[1], 0, 0, 2);
  expect_pt(fs[3].pts[2], 0, 0, 7);
  EXPECT_EQ(fs[4].pts.size(), 4u);
}

TEST(Builders, PrismSegments) {
  const auto ring = V::_ring(50, 12);
  ASSERT_EQ(ring.size(), 12u);
  // Twelve steps are 30 degrees each, so point 3 stands at 90 degrees.
  expect_pt({ring[3][0], ring[3][1], 0}, 0, 50, 0);
  struct Case {
    double x0, x1, seg;
    std::size_t n;
  };
  // A length of 600 needs three pieces at 250 (2.4 rounded up) and exactly three at 200. A segment
  // length of 1 or less, NaN or a reversed range means one piece, and the huge range stops at
  // 10000.
  for (const auto& c :
       {Case{-300, 300, 250, 3}, Case{-300, 300, 200, 3}, Case{-300, 300, 1.0, 1}, Case{-300, 300, 0.0, 1},
        Case{300, -300, 250, 1}, Case{0, 1e300, 2.0, 10000}, Case{0, 600, std::nan(""), 1}}) {
    std::vector<V::Face> fs;
    V::_prism_x(fs, 0, 0, 0, c.x0, c.x1, ring, QColor(Qt::gray), {}, c.seg);
    EXPECT_EQ(fs.size(), c.n * 12 + 2) << c.seg;
    // Start cap reversed, end cap in order.
    expect_pt(fs[fs.size() - 2].pts[0], c.x0, ring[11][0], ring[11][1]);
    expect_pt(fs.back().pts[0], c.x1, ring[0][0], ring[0][1]);
  }
  std::vector<V::Face> fs;
  V::_prism_x(fs, 0, 0, 0, -300, 300, ring, QColor(Qt::gray), {}, 250);
  // Pieces are equal, not 250 with a short remainder: 600 / 3 = 200, so the second starts at -300
  // + 200 = -100.
  expect_pt(fs[12].pts[0], -100, ring[0][0], ring[0][1]);
}

TEST(MatColor, ShadesKeepKeyAndPairChoosesByKindThenCategory) {
  const auto c = F::mc(QColor("#C9C3B8"), "oak");
  // Without an argument the factor is Qt's own default for darker(), 200.
  EXPECT_EQ(QColor(c.darker()), QColor("#C9C3B8").darker(200));
  EXPECT_EQ(QColor(c.lighter(120)), QColor("#C9C3B8").lighter(120));
  EXPECT_EQ(c.darker().mat, "oak");
  EXPECT_EQ(c.lighter().mat, "oak");
  EXPECT_EQ(F::mat_of(F::MatColor(QColor(Qt::red))), "matte");
  EXPECT_EQ(F::mat_of(QColor(Qt::red), "x"), "x");
  EXPECT_EQ(F::mat_of(F::mc(Qt::red, "brass")), "brass");

  using P = std::pair<std::string, std::string>;
  struct Case {
    orvu::Value fi;
    P want;
  };
  // The kind decides first: a fridge in the bedroom category stays steel. An unknown or empty kind
  // falls back to the category, and without a useful category to veneer and metal. Then `mat` and
  // `mat2` each replace their own half; an empty string is ignored, while an unknown key such as
  // "nope" passes through unchecked.
  const std::vector<Case> cases{
      {orvu::Value::object(), {"veneer", "metal"}},
      {{{"kind", "sofa"}}, {"fabric", "wood"}},
      {{{"kind", "fridge"}, {"cat", "卧室"}}, {"steel", "steel"}},
      {{{"kind", "zz"}, {"cat", "厨房"}}, {"veneer", "steel"}},
      {{{"kind", ""}, {"cat", "卧室"}}, {"fabric", "wood"}},
      {{{"kind", "zz"}, {"cat", "构件"}}, {"matte", "metal"}},
      {{{"cat", "客厅"}}, {"veneer", "metal"}},
      {{{"kind", "bed"}, {"mat", ""}, {"mat2", "leather"}}, {"fabric", "leather"}},
      {{{"kind", "table"}, {"mat", "nope"}}, {"nope", "metal"}},
  };
  for (const auto& c : cases) EXPECT_EQ(F::pair(c.fi), c.want) << c.fi.dump();
}
