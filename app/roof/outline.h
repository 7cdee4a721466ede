#pragma once
// The roof's outline toolkit on rings (closed lists of plan points in mm, the
// last point joining the first): one normal form, measures, union, outward
// offset and a cut along a line. Every ring the area operations return is in
// the normal form of `_clean`.

#include "geom/vec.h"

#include <memory>
#include <optional>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::roof {

using geom::Point;
using geom::Ring;

// Repeated points, near-straight corners and spikes removed (unless that
// leaves fewer than three), turned to a non-negative signed area; empty for
// fewer than three points.
Ring _clean(const Ring& poly);

// Absolute area in mm²; 0 below three points.
double _area(const Ring& poly);

// Length of the outline, closing edge included.
double _perim(const Ring& poly);

// The outlines of the given rings united (overlaps count as inside). Outer
// boundaries and the boundaries of enclosed courts come back as separate
// rings; which ring lies inside which is the caller's test.
std::vector<Ring> _union_polys(const std::vector<Ring>& polys);

// The united outlines (`outer`, else `polygon`) of the indoor rooms.
std::vector<Ring> _union_rings(const std::vector<std::shared_ptr<models::Room>>& rooms);

// The largest ring of positive area (the first among equals); none without one.
const Ring* _main_ring(const std::vector<Ring>& rings);

// The ring grown outward by `d` with mitred corners; the cleaned ring for
// d <= 0.5 mm or when growing fails.
Ring _offset_out(const Ring& poly, double d);

// The ring shrunk by `d` with mitred corners (a court's opening under the
// eave reaching into it); the largest piece left, empty when none is.
Ring _offset_in(const Ring& poly, double d);

// Unit normal of edge i (taken modulo the point count) pointing away from
// `centroid`; zero for a zero-length edge.
Point _edge_out_normal(const Ring& ring, long i, const Point& centroid);

// The largest piece of the ring on the side of the line through `p0` that
// `n_in` points to; the cleaned ring uncut when no piece is left.
Ring _clip_keep(const Ring& poly, const Point& p0, const Point& n_in);

}  // namespace orvu::roof
