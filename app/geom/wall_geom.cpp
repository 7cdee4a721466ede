/*
 * Arc walls are measured along the curve, straight ones between their ends, so callers need not
 * tell them apart.
 */
#include "geom/wall_geom.h"

#include "geom/wall_arc.h"

#include <cmath>

namespace orvu::geom {

bool WallGeom::is_arc() const { return std::abs(arc) > 0.5; }

Point WallGeom::dir() const { return is_arc() ? arc_dir(p1, p2, arc, 0.0) : norm(p2 - p1); }

double WallGeom::length() const { return is_arc() ? arc_length(p1, p2, arc) : seg_len(p1, p2); }

}  // namespace orvu::geom
