#pragma once
// Arc walls: a wall stored by the ends of its reference line plus a signed bulge (the
// sagitta in mm; positive puts the apex on the right of p1 -> p2 as seen on screen,
// away from the out side). Every function also answers for a straight wall (|bulge| < 0.5,
// or a chord too short for a circle), so callers can use them for any wall.
//
// The arc always runs from p1 through the apex to p2, however deep the bulge: a bulge of
// half the chord is a half circle on the apex side, a deeper one the larger arc.

#include "geom/vec.h"

#include <array>
#include <optional>

namespace orvu::geom {

struct ArcGeom {
  double cx = 0.0, cy = 0.0;  // centre
  double r = 0.0;             // radius
  double a1 = 0.0;            // angle of p1 seen from the centre, atan2 range
  double sweep = 0.0;         // signed angle p1 -> p2 through the apex, 1e-6 <= |sweep| < 2*pi
};

// Where a point falls along a wall: `s` in mm from p1 along an arc; for a straight wall the
// fraction 0..1 of the chord (as point_seg_t gives it). `distance` to that point.
struct ArcNear {
  double s = 0.0;
  double distance = 0.0;
};

// Circle and span of the arc, or absent for a straight wall.
std::optional<ArcGeom> arc_geometry(const Point& p1, const Point& p2, double bulge);
double arc_length(const Point& p1, const Point& p2, double bulge);
// Point at distance s along the wall: clamped to the arc's ends, not clamped on a straight wall.
Point arc_point(const Point& p1, const Point& p2, double bulge, double s);
// Unit direction of travel (p1 -> p2) at distance s.
Point arc_dir(const Point& p1, const Point& p2, double bulge, double s = 0.0);
ArcNear dist_point_arc(const Point& p, const Point& p1, const Point& p2, double bulge);
// Start and end of the out face of a wall of thickness t, the p1 end first.
std::array<Point, 2> arc_out_ends(const Point& p1, const Point& p2, double bulge, double t);
// Band polygon of the wall widened by pad on both faces: the inner edge from p1 to p2, then
// the outer edge back (8 to 64 segments of about 120 mm); the straight band for a straight wall.
Ring arc_strip_poly(const Point& p1, const Point& p2, double bulge, double t, double pad = 0.0);

}  // namespace orvu::geom
