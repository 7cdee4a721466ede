#pragma once
// The roof surface of one part as planar pieces: the eave ring triangulated
// and refined, the openings cut out, and every triangle split exactly where
// the planes of two eave edges meet, so that areas, heights and the ridge and
// hip lines are those of the planes themselves and not of samples.

#include "roof/field.h"
#include "roof/record.h"

#include <utility>
#include <vector>

namespace orvu::roof {

struct Surface {
  std::vector<Point> pts;
  std::vector<Tri> tris;
  // Where two edge planes meet inside the roof: straight plan segments, a
  // valley where the roof rises on both sides of it, else a ridge or hip.
  struct Crease {
    Point a, b;
    bool valley = false;
  };
  std::vector<Crease> creases;
};

// `max_edge` and `depth` refine the triangles as `_subdivide` does.
Surface _surface(const Field& fld, double max_edge, int depth);

}  // namespace orvu::roof
