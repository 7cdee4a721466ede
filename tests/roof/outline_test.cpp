/*
 * Checks the plan geometry under a roof against rings small enough to work out by hand: tidying
 * and measuring a ring, growing and clipping it, merging room outlines into one, and cutting the
 * result into triangles. Results are compared exactly where vertex order is part of the answer,
 * and as rounded corner sets or areas where it is not. Triangle indices refer to the cleaned ring,
 * so the triangulation tests rest on the cleaning rules pinned first. The last test replaces
 * hand-worked answers with properties checked over generated outlines.
 */
#include "roof/outline.h"
#include "roof/triangulate.h"
#include "roof/volumes.h"

#include "geom/polygon.h"
#include "models/room.h"
#include "support/roof_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace RF = orvu::roof;
namespace G = orvu::geom;
using RF::Point;
using RF::Ring;

namespace {

const Ring S{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

// Compares corners regardless of start vertex and direction, rounded to 0.001. Repeated points
// collapse in the set, so a match proves neither the order nor the vertex count.
std::set<std::pair<double, double>> point_set(const Ring& r) {
  std::set<std::pair<double, double>> s;
  for (const Point& p : r) s.emplace(std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000);
  return s;
}

Ring rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::shared_ptr<orvu::models::Room> room(Ring outer, Ring polygon = {}, std::string type = {}) {
  auto r = std::make_shared<orvu::models::Room>();
  r->outer = std::move(outer);
  r->polygon = std::move(polygon);
  r->room_type = std::move(type);
  return r;
}

}  // namespace

TEST(RoofOutline, CleanAndMeasure) {
  EXPECT_EQ(RF::_clean(S), S);
  Ring rev(S.rbegin(), S.rend());
  EXPECT_EQ(G::polygon_area(rev), -1000000.0);
  EXPECT_EQ(RF::_clean(rev), S);
  Ring closed = S;
  closed.push_back({0, 0});
  // Of the two copies of (0,0) the last survives, so the cleaned ring starts at (1000,0). Code
  // holding indices into the raw ring cannot reuse them after cleaning.
  EXPECT_EQ(RF::_clean(closed), (Ring{{1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}));
  EXPECT_EQ(RF::_clean({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}), S);
  EXPECT_TRUE(RF::_clean({}).empty());
  EXPECT_TRUE(RF::_clean({{0, 0}, {1, 1}}).empty());
  EXPECT_EQ(RF::_clean(RF::_clean(rev)), RF::_clean(rev));

  EXPECT_EQ(RF::_area(S), 1e6);
  EXPECT_EQ(RF::_area(rev), 1e6);
  EXPECT_EQ(RF::_area({{0, 0}, {5, 5}}), 0.0);
  EXPECT_EQ(RF::_perim(S), 4000.0);
  EXPECT_EQ(RF::_perim({{3, 4}}), 0.0);

  const Point c{500, 500};
  EXPECT_EQ(RF::_edge_out_normal(S, 0, c), (Point{0.0, -1.0}));
  // Edge indices wrap both ways: -1 is the closing edge (0,1000) to (0,0), and 5 is edge 1 on four
  // corners. A zero-length edge yields a zero normal instead of a division by zero.
  EXPECT_EQ(RF::_edge_out_normal(S, -1, c), (Point{-1.0, 0.0}));
  EXPECT_EQ(RF::_edge_out_normal(S, 5, c), (Point{1.0, 0.0}));
  EXPECT_EQ(RF::_edge_out_normal({{1, 1}, {1, 1}, {2, 3}}, 0, c), (Point{0.0, 0.0}));

  const Ring a{{0, 0}, {10, 0}, {0, 10}}, b{{0, 0}, {0, 10}, {10, 0}};
  // Both triangles have area 50 with opposite winding, so the tie goes to the first. The answer
  // points into the vector passed in, which is why it needs a name that outlives the call.
  const std::vector<Ring> ab{a, b};
  EXPECT_EQ(RF::_main_ring(ab), &ab[0]);
  EXPECT_EQ(RF::_main_ring({}), nullptr);
  EXPECT_EQ(RF::_main_ring({{{0, 0}, {1, 0}, {2, 0}}}), nullptr);
}

TEST(RoofOutline, OffsetAndClip) {
  const Ring grown = RF::_offset_out(S, 100);
  EXPECT_NEAR(RF::_area(grown), 1440000.0, 1e-6);
  EXPECT_EQ(point_set(grown), point_set(rect(-100, -100, 1100, 1100)));
  for (double d : {0.5, 0.0, -20.0}) EXPECT_EQ(RF::_offset_out(S, d), S) << d;

  // The normal points to the side that is kept: x up to 500 here.
  const Ring half = RF::_clip_keep(S, {500, 0}, {-1, 0});
  EXPECT_NEAR(RF::_area(half), 500000.0, 1e-6);
  EXPECT_EQ(point_set(half), point_set(rect(0, 0, 500, 1000)));
  EXPECT_EQ(point_set(RF::_clip_keep(S, {2000, 0}, {-1, 0})), point_set(S));
  // A cut that would leave nothing, like one with a zero normal, returns the whole ring. Callers
  // cannot take a full-size result as proof that the line missed.
  EXPECT_EQ(RF::_clip_keep(S, {-500, 0}, {-1, 0}), S);
  EXPECT_EQ(RF::_clip_keep(S, {500, 0}, {0, 0}), S);
}

// An L outline whose cut runs through two vertices a few hundredths of a
// millimetre apart on a nearly straight side (a wall nudged off square).
TEST(RoofOutline, ClipThroughNearlyCollinearVerticesStaysInsideTheRing) {
  const Ring L{{4180, 10180.000000000002},
               {-180.14197026797859, 10180},
               {-175.20195233568126, 3999.9575664056365},
               {-175.2020112133082, 3999.9575663909718},
               {-175.05806933036172, 3819.9575966617317},
               {-175.05801051753303, 3819.9575966763819},
               {-171.85802844028157, -179.99999999999997},
               {10180, -180},
               {10180, 4180},
               {4180, 4180}};
  const Point v{-175.05801051753303, 3819.9575966763819};
  // Perpendicular to the 180 mm stretch of the left side ending at v, so the cut runs along that
  // side, not across it. Crossings of nearly parallel lines are where a computed point could land
  // far away.
  const Point m{-0.99999967999695361, -0.00080000374401627565};
  const double whole = RF::_area(L);
  for (const Point& n : {m, Point{-m.x, -m.y}}) {
    const Ring piece = RF::_clip_keep(L, v, n);
    ASSERT_GE(piece.size(), 3u);
    EXPECT_LE(RF::_area(piece), whole * (1.0 + 1e-9));
    for (const Point& q : piece) {
      // The ring spans about -180.1 to 10180, so these bounds leave under 1 mm for rounding.
      EXPECT_GE(q.x, -181.0);
      EXPECT_LE(q.x, 10181.0);
      EXPECT_GE(q.y, -181.0);
      EXPECT_LE(q.y, 10181.0);
    }
  }
  // The volumes it splits into do not overlap.
  double parts = 0.0;
  for (const Ring& r : RF::_split_volumes(L)) parts += RF::_area(r);
  EXPECT_LE(parts, whole * (1.0 + 1e-6));
}

TEST(RoofOutline, UnionOfRooms) {
  const auto one = RF::_union_rings({room(rect(0, 0, 1000, 1000)), room(rect(500, 0, 1500, 1000))});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(RF::_area(one[0]), 1500000.0, 1e-6);
  EXPECT_EQ(RF::_union_rings({room(S), room(rect(5000, 0, 6000, 1000))}).size(), 2u);
  // Yards and solid areas stay out; an empty outer outline falls back to the polygon.
  const auto kept = RF::_union_rings({room(S), room(rect(5000, 0, 6000, 1000), {}, "院内"),
                                      room(rect(8000, 0, 9000, 1000), {}, "地基"), room({}, rect(0, 3000, 10, 3010))});
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(RF::_union_rings({room({}, S)}), std::vector<Ring>{S});
  EXPECT_TRUE(RF::_union_rings({}).empty());

  // Four rooms round a court: the court's boundary comes back as its own ring.
  const auto court = RF::_union_polys({rect(0, 0, 12000, 4000), rect(8000, 4000, 12000, 8000),
                                       rect(0, 8000, 12000, 12000), rect(0, 4000, 4000, 8000)});
  // _area drops the sign, so sorting is enough to tell the 4 x 4 m court (16e6) from the 12 x 12 m
  // outline (144e6), whichever comes first.
  ASSERT_EQ(court.size(), 2u);
  std::vector<double> areas{RF::_area(court[0]), RF::_area(court[1])};
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 16e6, 1e-3);
  EXPECT_NEAR(areas[1], 144e6, 1e-3);
}

TEST(RoofTriangulate, DistanceAndWorkedRings) {
  EXPECT_DOUBLE_EQ(RF::_dist_seg({5, 5}, {0, 0}, {0, 0}), 5 * std::sqrt(2.0));
  EXPECT_EQ(RF::_dist_seg({3, 4}, {0, 0}, {10, 0}), 4.0);
  // Beyond the end the distance is to the endpoint (10,0): legs 3 and 4 give 5.
  EXPECT_EQ(RF::_dist_seg({13, 4}, {0, 0}, {10, 0}), 5.0);
  EXPECT_EQ(RF::_dist_seg({-3, 4}, {0, 0}, {10, 0}), 5.0);

  using Tris = std::vector<RF::Tri>;
  EXPECT_TRUE(RF::_triangulate({}).empty());
  EXPECT_TRUE(RF::_triangulate({{0, 0}, {1, 1}}).empty());
  // (5,0) is cleaned away first, so 0, 1, 2 mean (0,0), (10,0), (10,10). Read against the input
  // they would be three points on one line.
  EXPECT_EQ(RF::_triangulate({{0, 0}, {5, 0}, {10, 0}, {10, 10}}), (Tris{{0, 1, 2}}));
  EXPECT_EQ(RF::_triangulate({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), (Tris{{3, 0, 1}, {1, 2, 3}}));
  EXPECT_EQ(RF::_triangulate({{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}}),
            (Tris{{5, 0, 1}, {5, 1, 2}, {3, 4, 5}, {2, 3, 5}}));
}

TEST(RoofTriangulate, Subdivide) {
  std::vector<Point> pts{{0, 0}, {2000, 0}, {0, 2000}};
  auto tris = RF::_subdivide(pts, {{0, 1, 2}}, 1400.0, 3);
  // Two levels suffice: the longest edge goes 2828, 1414, 707. That makes 1 + 4 splits of three
  // midpoints each, so 3 + 15 points and 16 triangles.
  EXPECT_EQ(pts.size(), 18u);
  EXPECT_EQ(tris.size(), 16u);
  EXPECT_EQ(pts[3], (Point{1000, 0}));
  EXPECT_EQ(pts[4], (Point{1000, 1000}));
  EXPECT_EQ(pts[5], (Point{0, 1000}));
  std::vector<Point> flat{{0, 0}, {2000, 0}, {0, 2000}};
  EXPECT_EQ(RF::_subdivide(flat, {{0, 1, 2}}, 2600.0, 1).size(), 4u);
  EXPECT_EQ(flat.size(), 6u);

  std::vector<Point> one_level{{0, 0}, {2000, 0}, {0, 2000}};
  EXPECT_EQ(RF::_subdivide(one_level, {{0, 1, 2}}, 1400.0, 1),
            (std::vector<RF::Tri>{{0, 3, 5}, {3, 1, 4}, {5, 4, 2}, {3, 4, 5}}));

  // An edge of exactly the limit is not split.
  std::vector<Point> edge{{0, 0}, {1400, 0}, {700, 100}};
  EXPECT_EQ(RF::_subdivide(edge, {{0, 1, 2}}, 1400.0, 3).size(), 1u);
  std::vector<Point> sq{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
  RF::_subdivide(sq, {{3, 0, 1}, {1, 2, 3}}, 1400.0, 1);
  // Both triangles add their own midpoint of the shared diagonal, so points 6 and 9 coincide.
  // Neighbours do not share new indices.
  EXPECT_EQ(sq[6], (Point{1000, 1000}));
  EXPECT_EQ(sq[9], (Point{1000, 1000}));
  std::vector<Point> keep{{0, 0}, {2000, 0}, {0, 2000}};
  EXPECT_EQ(RF::_subdivide(keep, {{0, 1, 2}}, 1400.0, 0).size(), 1u);
  EXPECT_EQ(RF::_subdivide(keep, {{0, 1, 2}}, 1400.0, -2).size(), 1u);
  EXPECT_EQ(RF::_subdivide(keep, {{0, 1, 2}}, 1400.0, 2.7).size(), 16u);
  EXPECT_TRUE(RF::_subdivide(keep, {}, 1400.0, 3).empty());
}

TEST(RoofTriangulate, PropertiesOnGeneratedOutlines) {
  for (const Ring& poly : orvu::test::generated_outlines()) {
    // Repeats the cleaning so that the triangle indices can be looked up in the same ring.
    const Ring P = RF::_clean(poly);
    const auto tris = RF::_triangulate(poly);
    ASSERT_EQ(tris.size(), P.size() - 2);
    double sum = 0.0;
    for (const RF::Tri& t : tris) {
      const double a = RF::_cross(P[t[0]], P[t[1]], P[t[2]]) / 2.0;
      EXPECT_GT(a, 1e-6);  // positively oriented, not degenerate
      sum += a;
      // No vertex of the ring lies strictly inside a triangle: triangles do not overlap.
      for (std::size_t j = 0; j < P.size(); ++j) {
        if (int(j) == t[0] || int(j) == t[1] || int(j) == t[2]) continue;
        const bool inside = RF::_cross(P[t[0]], P[t[1]], P[j]) > 1e-6 && RF::_cross(P[t[1]], P[t[2]], P[j]) > 1e-6 &&
                            RF::_cross(P[t[2]], P[t[0]], P[j]) > 1e-6;
        EXPECT_FALSE(inside);
      }
    }
    EXPECT_NEAR(sum, RF::_area(P), 1e-6 * RF::_area(P));
  }
}
