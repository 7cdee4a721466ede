// The geometry kernel: exact point lists and face orders, degenerate input,
// closed shells and the orientation of every solid.

#include "base/errors.h"
#include "contract.h"
#include "furgen/kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace orvu::furgen {
namespace {

using test::closed_shell;
using test::newell;
using test::orientation;

// Pins down the basic solids to the exact point and face order, then checks their shape as a
// whole. Outline functions return pairs of coordinates, and prism, sweep_x and their relatives
// turn such a list into caps followed by one side face per edge, so the order of the outline
// decides which way the faces point. Where the exact order is not the question, newell gives the
// normal of one face, and closed_shell and orientation judge the complete solid. Outlines are
// compared here point by point, with a default tolerance that suits tables written to three
// decimals.
void expect_pts(const Outline& got, const Outline& want, double tol = 1e-3) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i][0], want[i][0], tol) << "point " << i;
    EXPECT_NEAR(got[i][1], want[i][1], tol) << "point " << i;
  }
}

TEST(FurgenKernel, RectAndRoundRectPoints) {
  EXPECT_EQ(rect(0, 0, 100, 50), (Outline{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
  // Each corner gives four points, 22.5 degrees apart, counter-clockwise from the lower right. A
  // corner's end point is left out: (100, 10) is missing, and the edge runs from (99.239, 6.173)
  // straight to (100, 50). The second point is (90 + 10 sin 22.5, 10 - 10 cos 22.5) = (93.827,
  // 0.761).
  expect_pts(round_rect(0, 0, 100, 60, 10),
             {{90, 0},       {93.827, 0.761}, {97.071, 2.929}, {99.239, 6.173}, {100, 50},      {99.239, 53.827},
              {97.071, 57.071}, {93.827, 59.239}, {10, 60},     {6.173, 59.239}, {2.929, 57.071}, {0.761, 53.827},
              {0, 10},       {0.761, 6.173},  {2.929, 2.929},  {6.173, 0.761}});
  // One point per corner: the four start points, exactly on the rectangle.
  expect_pts(round_rect(0, 0, 100, 60, 10, 1), {{90, 0}, {100, 50}, {10, 60}, {0, 10}}, 1e-12);
}

TEST(FurgenKernel, RoundRectOfASquareWithAHugeRadiusIsARegularPolygon) {
  // The radius is cut to half the side, 50, so the straight edges vanish and four corners of three
  // points form a 12-gon about (50, 50). Leaving out each corner's end point keeps the corners
  // from repeating a point where they meet.
  const Outline pts = round_rect(0, 0, 100, 100, 80, 3);
  ASSERT_EQ(pts.size(), 12u);
  expect_pts({pts[0]}, {{50, 0}}, 1e-9);
  for (const Pt2& p : pts) EXPECT_NEAR(std::hypot(p[0] - 50, p[1] - 50), 50, 1e-9);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Pt2& a = pts[i];
    const Pt2& b = pts[(i + 1) % pts.size()];
    EXPECT_NEAR(std::hypot(b[0] - a[0], b[1] - a[1]), 2 * 50 * std::sin(3.14159265358979 / 12), 1e-9);
  }
}

TEST(FurgenKernel, RoundRectCollapsesToTheRectangle) {
  struct Case {
    double x0, y0, x1, y1, r;
  };
  // A radius of 0.01 or less is ignored, and bounds reversed on one axis give the plain rectangle
  // too. Its corners keep the given order and are not sorted, so the reversed ones wind the other
  // way.
  for (const Case& c : {Case{0, 0, 100, 60, 0.01}, Case{0, 0, 100, 60, 0}, Case{0, 0, 100, 60, -5},
                        Case{100, 0, 0, 60, 10}, Case{0, 60, 100, 0, 10}}) {
    SCOPED_TRACE(testing::Message() << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1 << " r " << c.r);
    EXPECT_EQ(round_rect(c.x0, c.y0, c.x1, c.y1, c.r), rect(c.x0, c.y0, c.x1, c.y1));
  }
}

TEST(FurgenKernel, BoxFacesInOrder) {
  const Faces f = box(0, 0, 0, 100, 50, 20);
  // Top first, then bottom, then the sides facing -y, +x, +y and -x, in the order of the outline's
  // edges.
  const Faces want = {{{0, 0, 20}, {100, 0, 20}, {100, 50, 20}, {0, 50, 20}},
                      {{0, 50, 0}, {100, 50, 0}, {100, 0, 0}, {0, 0, 0}},
                      {{0, 0, 0}, {100, 0, 0}, {100, 0, 20}, {0, 0, 20}},
                      {{100, 0, 0}, {100, 50, 0}, {100, 50, 20}, {100, 0, 20}},
                      {{100, 50, 0}, {0, 50, 0}, {0, 50, 20}, {100, 50, 20}},
                      {{0, 50, 0}, {0, 0, 0}, {0, 0, 20}, {0, 50, 20}}};
  EXPECT_EQ(f, want);
  EXPECT_EQ(rbox(0, 0, 0, 100, 50, 20), want);
  EXPECT_EQ(rbox(0, 0, 0, 100, 50, 20, 0.01, 6), want);
  // Equal sizes and no shift: the tapered block is the box.
  EXPECT_EQ(taper(50, 25, 100, 50, 100, 50, 0, 20), want);
  EXPECT_EQ(rbox(0, 0, 0, 100, 50, 20, 10, 5).size(), 22u);
}

TEST(FurgenKernel, PrismOfDegenerateOutlines) {
  // Each outline point is joined to the next and the last to the first. No points leave two empty
  // caps, and a single point gets a side to itself. Faces without area are returned, not dropped,
  // so the count stays at the number of points plus two.
  EXPECT_EQ(prism({}, 0, 10), (Faces{{}, {}}));
  EXPECT_EQ(prism({{1, 2}}, 0, 10), (Faces{{{1, 2, 10}}, {{1, 2, 0}}, {{1, 2, 0}, {1, 2, 0}, {1, 2, 10}, {1, 2, 10}}}));
  // A repeated closing point gives a zero-area side for that edge.
  const Faces f = prism({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 0, 5);
  ASSERT_EQ(f.size(), 6u);
  const Pt3 n = newell(f[5]);
  EXPECT_EQ(n, (Pt3{0, 0, 0}));
}

TEST(FurgenKernel, CylinderAndCone) {
  const Faces c = cylinder(5, 7, 10, 0, 30);
  ASSERT_EQ(c.size(), 18u);
  EXPECT_EQ(c[0][0], (Pt3{15, 7, 30}));
  EXPECT_NEAR(c[0][4][0], 5, 1e-12);
  EXPECT_NEAR(c[0][4][1], 17, 1e-12);

  const Faces k = cone(0, 0, 100, 0, 0, 300);
  // A top radius of 0 gives no top cap, so the base is face 0 and 24 sides follow, each holding
  // the apex twice. Radii of 0.01 and 0.005 lose both caps and leave the sides alone.
  ASSERT_EQ(k.size(), 25u);
  EXPECT_EQ(k[0].size(), 24u);
  EXPECT_EQ(k[0][0][2], 0.0);
  for (std::size_t i = 1; i < k.size(); ++i) {
    EXPECT_EQ(k[i][2], (Pt3{0, 0, 300}));
    EXPECT_EQ(k[i][3], (Pt3{0, 0, 300}));
  }
  EXPECT_EQ(cone(0, 0, 0.01, 0.005, 0, 10).size(), 24u);
  EXPECT_EQ(cone(3, 4, 20, 20, 0, 10, 16), cylinder(3, 4, 20, 0, 10, 16));
}

// seg <= 0 never divides: the empty caps the radii call for.
TEST(FurgenKernel, NoSegmentsGiveEmptyCaps) {
  for (const int seg : {0, -3}) {
    SCOPED_TRACE(seg);
    EXPECT_TRUE(round_rect(0, 0, 100, 60, 10, seg).empty());
    EXPECT_EQ(rbox(0, 0, 0, 100, 60, 5, 10, seg), (Faces{{}, {}}));
    EXPECT_EQ(cylinder(0, 0, 10, 0, 5, seg), (Faces{{}, {}}));
    EXPECT_EQ(cone(0, 0, 10, 0, 0, 5, seg), (Faces{{}}));
    EXPECT_EQ(cyl_x(0, 5, 0, 0, 10, seg), (Faces{{}, {}}));
    EXPECT_EQ(cyl_y(0, 5, 0, 0, 10, seg), (Faces{{}, {}}));
  }
}

TEST(FurgenKernel, SideAxisDegenerateOutlines) {
  EXPECT_EQ(prism_xz({}, 0, 5), (Faces{{}, {}}));
  EXPECT_EQ(sweep_x({}, 0, 5), (Faces{{}, {}}));
  EXPECT_EQ(prism_xz({{1, 2}}, 0, 5), (Faces{{{1, 5, 2}}, {{1, 0, 2}}, {{1, 0, 2}, {1, 0, 2}, {1, 5, 2}, {1, 5, 2}}}));
  // Two corners: a flat strip whose two sides face opposite ways.
  const Faces s = cyl_x(0, 100, 0, 0, 10, 2);
  // Two caps and two sides, which run between the same two edges in opposite directions, so their
  // normals cancel. The last check on z keeps a pair of zero normals from passing.
  ASSERT_EQ(s.size(), 4u);
  const Pt3 a = newell(s[2]), b = newell(s[3]);
  EXPECT_NEAR(a[0] + b[0], 0, 1e-9);
  EXPECT_NEAR(a[1] + b[1], 0, 1e-9);
  EXPECT_NEAR(a[2] + b[2], 0, 1e-9);
  EXPECT_GT(std::abs(a[2]), 1.0);
  // Equal bounds: all faces are still returned.
  EXPECT_EQ(sweep_x({{0, 0}, {1, 0}, {1, 1}}, 3, 3).size(), 5u);
}

TEST(FurgenKernel, SweepXFaces) {
  // The outline's pairs are read as (y, z), and the cap at the larger x comes first.
  const Faces f = sweep_x({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 0, 10);
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0], (Face{{10, 0, 0}, {10, 100, 0}, {10, 100, 50}, {10, 0, 50}}));
  EXPECT_EQ(f[1], (Face{{0, 0, 50}, {0, 100, 50}, {0, 100, 0}, {0, 0, 0}}));
  EXPECT_EQ(f[2], (Face{{0, 0, 0}, {0, 100, 0}, {10, 100, 0}, {10, 0, 0}}));
  EXPECT_LT(newell(f[2])[2], 0);

  const Faces c = cyl_x(0, 500, 0, 0, 10);
  ASSERT_EQ(c.size(), 18u);
  EXPECT_EQ(c[0][0], (Pt3{500, 10, 0}));
  EXPECT_NEAR(c[0][4][1], 0, 1e-12);
  EXPECT_NEAR(c[0][4][2], 10, 1e-12);
  const Faces y = cyl_y(0, 500, 3, 4, 10);
  EXPECT_EQ(y[0][0], (Pt3{13, 500, 4}));

  EXPECT_EQ(sheet_xz(7, {{0, 0}, {10, 0}, {10, 5}}), (Faces{{{0, 7, 0}, {10, 7, 0}, {10, 7, 5}}}));
  EXPECT_LT(newell(sheet_xz(7, {{0, 0}, {10, 0}, {10, 5}})[0])[1], 0);
}

TEST(FurgenKernel, SlabOutlines) {
  const auto outline = [](const Faces& f) {  // the cap at y1 holds the outline as (x, y1, z)
    Outline o;
    for (const Pt3& p : f[0]) o.push_back({p[0], p[2]});
    return o;
  };
  struct Case {
    double x0, z0, x1, z1, th;
    Outline want;
  };
  // Half the thickness is laid off on each side, square to the centre line. From (0, 0) to (300,
  // 400) the length is 500, so the offset is 10 * (-400, 300) / 500 = (-8, 6). A line of no length
  // has no direction and must still give four finite points.
  for (const Case& c : {Case{0, 0, 1000, 0, 20, {{0, 10}, {1000, 10}, {1000, -10}, {0, -10}}},
                        Case{0, 0, 300, 400, 20, {{-8, 6}, {292, 406}, {308, 394}, {8, -6}}},
                        Case{5, 5, 5, 5, 20, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
                        Case{0, 0, 100, 0, 0, {{0, 0}, {100, 0}, {100, 0}, {0, 0}}}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << " " << c.z1 << " th " << c.th);
    const Faces f = slab_xz(c.x0, c.z0, c.x1, c.z1, 0, 50, c.th);
    EXPECT_EQ(f.size(), 6u);
    expect_pts(outline(f), c.want, 1e-9);
  }
  EXPECT_EQ(orientation(slab_xz(0, 0, 300, 400, 0, 50, -20)), -1);
}

TEST(FurgenKernel, MirrorOffsetTaper) {
  const Faces sq = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}};
  // Only x changes, 0 becoming 2 * 5 - 0 = 10, and the points keep their order. That turns the
  // winding over and with it the normal; mirroring twice restores both.
  const Faces m = mirror_x(sq, 5);
  EXPECT_EQ(m, (Faces{{{10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {10, 10, 0}}}));
  EXPECT_LT(newell(m[0])[2], 0);
  const Faces b = box(-3, 1, 2, 7, 4, 9);
  EXPECT_EQ(mirror_x(mirror_x(b)), b);
  EXPECT_EQ(mirror_x(Faces{{}, {}}), (Faces{{}, {}}));
  EXPECT_EQ(offset(b), b);
  EXPECT_EQ(offset(sq, 1, 2, 3)[0][2], (Pt3{11, 12, 3}));
  EXPECT_TRUE(offset(Faces{}).empty());

  const Faces t = taper(0, 0, 40, 40, 20, 20, 0, 400);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0], (Face{{-10, -10, 400}, {10, -10, 400}, {10, 10, 400}, {-10, 10, 400}}));
  EXPECT_EQ(t[1], (Face{{-20, 20, 0}, {20, 20, 0}, {20, -20, 0}, {-20, -20, 0}}));
  EXPECT_EQ(t[2], (Face{{-20, -20, 0}, {20, -20, 0}, {10, -10, 400}, {-10, -10, 400}}));
  // The shift moves the top alone: its centre goes to 15 and its half-width is 10, so it spans 5
  // to 25 while the bottom stays put.
  const Faces s = taper(0, 0, 40, 40, 20, 20, 0, 400, 15);
  EXPECT_EQ(s[0], (Face{{5, -10, 400}, {25, -10, 400}, {25, 10, 400}, {5, 10, 400}}));
  EXPECT_EQ(s[1], t[1]);
  // A top of zero size remains a face of four equal points, at (1 + 3, 2 + 4).
  const Faces p = taper(1, 2, 40, 40, 0, 0, 0, 100, 3, 4);
  EXPECT_EQ(p[0], (Face(4, Pt3{4, 6, 100})));
}

// Closed shells, and each face's normal points the way the orientation
// tables say: outward for upright solids of counter-clockwise outlines,
// inward for prism_xz of a front-view counter-clockwise outline and for cyl_y,
// reversed by mirror_x.
TEST(FurgenKernel, ClosedShellsAndOrientation) {
  const Outline ccw = {{0, 0}, {40, 0}, {50, 30}, {10, 40}};
  struct Case {
    const char* name;
    Faces faces;
    int want;
  };
  const Case cases[] = {
      {"prism", prism(ccw, 0, 20), 1},
      {"prism clockwise", prism(Outline(ccw.rbegin(), ccw.rend()), 0, 20), -1},
      {"prism z0 > z1", prism(ccw, 20, 0), -1},
      {"box", box(0, 0, 0, 100, 50, 20), 1},
      {"box swapped x", box(100, 0, 0, 0, 50, 20), -1},
      {"rbox", rbox(0, 0, 0, 100, 50, 20, 12, 5), 1},
      {"cylinder", cylinder(3, 4, 20, 0, 50, 16), 1},
      {"cone", cone(0, 0, 30, 10, 0, 50, 12), 1},
      {"cone to an apex", cone(0, 0, 30, 0, 0, 50, 12), 1},
      {"sweep_x", sweep_x(ccw, -10, 30), 1},
      {"prism_xz", prism_xz(ccw, 0, 30), -1},
      {"prism_xz clockwise", prism_xz(Outline(ccw.rbegin(), ccw.rend()), 0, 30), 1},
      {"slab_xz", slab_xz(0, 0, 300, 400, 0, 50, 20), 1},
      {"cyl_x", cyl_x(0, 100, 5, 6, 10, 12), 1},
      {"cyl_y", cyl_y(0, 100, 5, 6, 10, 12), -1},
      {"taper", taper(0, 0, 40, 30, 20, 10, 0, 100, 5, -3), 1},
      {"taper negative widths", taper(0, 0, -40, 30, -20, 10, 0, 100), -1},
      {"taper negative sizes", taper(0, 0, -40, -30, -20, -10, 0, 100), 1},
      {"mirror_x", mirror_x(box(0, 0, 0, 10, 20, 30), 50), -1},
  };
  // The two checks are separate because a solid turned inside out is still closed. Each reversal
  // flips the sign, so two cancel: a taper with both widths and depths negative is back at 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(closed_shell(c.faces));
    EXPECT_EQ(orientation(c.faces), c.want);
  }
}

TEST(FurgenKernel, FinishAndGroups) {
  Groups g;
  EXPECT_EQ(&_finish(g), &g);
  EXPECT_TRUE(_finish(g).empty());
  const mesh::MatPreset& glass = MAT()["glass"];
  // The three-number colour gets an alpha of 255. The group points at the table's own preset, so
  // that entry has to outlive the group.
  const mesh::MaterialGroup grp = group({1, 2, 3}, box(0, 0, 0, 1, 1, 1), glass);
  EXPECT_EQ(grp.col.r, 1.0);
  EXPECT_EQ(grp.col.b, 3.0);
  EXPECT_EQ(grp.col.a, 255.0);
  EXPECT_EQ(grp.preset, &glass);
  EXPECT_EQ(grp.tex, nullptr);
  EXPECT_EQ(grp.faces.size(), 6u);
}

TEST(FurgenKernel, TruncCountIsChecked) {
  // The cut is toward zero, so -2.9 gives -2 and not -3.
  EXPECT_EQ(trunc_count(34.56), 34);
  EXPECT_EQ(trunc_count(-2.9), -2);
  EXPECT_THROW(trunc_count(std::nan("")), ValueError);
  EXPECT_THROW(trunc_count(1e300), ValueError);
}

}  // namespace
}  // namespace orvu::furgen
