#pragma once
// Structure lines of a roof part and the polyline tools they are traced with:
// plan distance, Douglas-Peucker simplification, straight runs and the
// height-jump repair of a line lifted onto the height field.

#include "roof/field.h"
#include "roof/record.h"

#include <optional>
#include <utility>
#include <vector>

namespace orvu::roof {

using Line3 = std::pair<std::vector<P3>, bool>;  // (polyline, valley)

// Plan distance; heights are ignored.
double _dist(const Point& a, const Point& b);
double _dist(const P3& a, const P3& b);

// The points kept by Douglas-Peucker at `tol` (first and last always), in
// their order. Worked with an explicit stack, so no depth limit applies.
std::vector<Point> _simplify(const std::vector<Point>& pts, double tol);

// The polyline cut at bends above `tol_deg`; segments under 1 mm are skipped.
std::vector<std::vector<Point>> _straight_runs(const std::vector<Point>& pl, double tol_deg = 8.0);

// `pl3` itself, or, when one segment crosses a jump of the field, the line
// with its heights replaced by a straight ramp between its end heights.
std::vector<P3> _dez_z(const std::vector<P3>& pl3, const Field& fld);

// false on a ridge or hip, true on a valley, none on no crease: the height at
// the segment's middle against probes either side of it (across the two
// edges' planes when `ia` and `ib` are given).
std::optional<bool> _crease(const Field& fld, const Ring& ring, const std::pair<Point, Point>& seg,
                            std::optional<int> ia = std::nullopt, std::optional<int> ib = std::nullopt,
                            double eps = 380.0);

// Ridge, hip (flag false) and valley (flag true) lines (flag false) traced on the surface.
std::vector<Line3> _watershed(const Ring& ring, const Field& fld);

// Valley lines (flag true) from the ring's reflex corners.
std::vector<Line3> _valley_rays(const Ring& ring, const Field& fld, double step = 180.0);

}  // namespace orvu::roof
