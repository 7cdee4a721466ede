#pragma once
// A light view of one wall for the wall body geometry: the numbers of the record plus the
// record's identity. The corner solution is keyed by that identity, so an outline is found
// again for exactly the record it was solved for.
//
// Record code builds views with wall_geom / wall_geoms from anything with the double fields
// x1, y1, x2, y2, thick and arc (the record itself, or a pointer or shared_ptr to it); the
// identity is then the record's address.

#include "geom/vec.h"

#include <vector>

namespace orvu::geom {

struct WallGeom {
  const void* id = nullptr;  // the record's identity; when null, the view's own address
  Point p1, p2;              // ends of the reference line (one face)
  double thick = 0.0;
  double arc = 0.0;  // bulge, mm

  // An arc wall by the record's rule: |arc| above 0.5 mm.
  bool is_arc() const;
  // Unit direction at the start (the arc's tangent there for an arc wall).
  Point dir() const;
  // Along the arc for an arc wall.
  double length() const;
};

// The key under which the corner solution keeps a wall.
inline const void* wall_key(const WallGeom& w) { return w.id ? w.id : &w; }

// A copy keeps the original's key.
inline WallGeom wall_geom(const WallGeom& w) {
  WallGeom c = w;
  c.id = wall_key(w);
  return c;
}

template <class W>
WallGeom wall_geom(const W& w) {
  if constexpr (requires { w->x1; }) {
    return wall_geom(*w);
  } else {
    return WallGeom{&w,
                    {static_cast<double>(w.x1), static_cast<double>(w.y1)},
                    {static_cast<double>(w.x2), static_cast<double>(w.y2)},
                    static_cast<double>(w.thick),
                    static_cast<double>(w.arc)};
  }
}

template <class Range>
std::vector<WallGeom> wall_geoms(const Range& walls) {
  std::vector<WallGeom> out;
  if constexpr (requires { walls.size(); }) out.reserve(walls.size());
  for (const auto& w : walls) out.push_back(wall_geom(w));
  return out;
}

}  // namespace orvu::geom
