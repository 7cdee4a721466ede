#pragma once
// Where a wall's body lies relative to its stored line, and the small helpers the
// corner solver shares: a convex inside test with tolerance and bounding boxes (line crossings
// come from the toolkit's line_isect).
//
// A wall stores one face (its reference line p1 -> p2); the body lies `t` wide toward
// wall_out_normal, and its centre line is the reference line shifted by t / 2 that way.

#include "geom/intersect.h"  // line_isect: crossing of two lines by point and direction
#include "geom/polygon.h"
#include "geom/vec.h"

#include <array>

namespace orvu::geom {

// Unit direction p1 -> p2 turned a quarter turn counter-clockwise on screen: (0, -1) for a
// wall drawn toward +x. Coincident points give the zero vector.
Point wall_out_normal(const Point& p1, const Point& p2);

// Band between the two faces, widened by `pad` across both faces (not along the wall):
// [p1 - pad*n, p2 - pad*n, p2 + (t+pad)*n, p1 + (t+pad)*n].
Ring wall_strip(const Point& p1, const Point& p2, double t, double pad = 0.0);

// Centre line ends (at p1, at p2): the reference line shifted by t / 2 along the out normal.
std::array<Point, 2> wall_axis(const Point& p1, const Point& p2, double t);

// Inside test for a convex polygon of either orientation; points within `tol` of an edge's
// line count as inside that edge. Empty and one-point polygons contain everything.
bool pt_in_convex(const Ring& poly, const Point& p, double tol = 0.5);

// (min x, min y, max x, max y); throws ValueError for an empty list.
Bbox poly_bbox(const Ring& poly);

}  // namespace orvu::geom
