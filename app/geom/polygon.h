#pragma once
// Measures of a ring: signed area, centroid, bounding box, least coordinates,
// distance to the outline and the even-odd inside test.

#include "geom/vec.h"

namespace orvu::geom {

struct Bbox {
  double min_x = 0.0, min_y = 0.0, max_x = 0.0, max_y = 0.0;
  friend bool operator==(const Bbox&, const Bbox&) = default;
};

// Shoelace area, signed: positive for a ring running clockwise on the y-down plan.
double polygon_area(const Ring& poly);
// Area centroid; the vertex mean when |2 * area| < 1e-9. Throws ValueError for an empty ring.
Point polygon_centroid(const Ring& poly);
// Throw ValueError for an empty ring.
Bbox polygon_bbox(const Ring& poly);
double polygon_min_x(const Ring& poly);
double polygon_min_y(const Ring& poly);
// Unsigned distance to the nearest edge (closing edge included); +inf below two points.
double dist_point_poly(const Point& p, const Ring& poly);
// Even-odd rule with a ray towards +x; boundary points count as inside towards larger x and y.
bool point_in_poly(const Point& pt, const Ring& poly);

}  // namespace orvu::geom
