#pragma once
// Plans and faces for the 3D view tests.

#include "core/rooms/room_walls.h"
#include "models/project.h"
#include "support/plan_records.h"
#include "view3d/face.h"

#include <memory>
#include <string>
#include <vector>

namespace orvu::scenetest {

inline void add_walls(models::Project& p, const std::vector<std::shared_ptr<models::Wall>>& ws) {
  for (const auto& w : ws) p.walls().push_back(w);
}

// Storeys 0 .. n - 1, each of the project's default height, storey 0 current.
inline void set_storeys(models::Project& p, int n) {
  p._floors.clear();
  for (int i = 0; i < n; ++i) p._floors.push_back(std::make_shared<models::Floor>());
  p._reseq_floors();
  p.cur = 0;
}

// A plain wall on its reference line (body towards -normal).
inline std::shared_ptr<models::Wall> wall(double x1, double y1, double x2, double y2, double thick = 200.0) {
  static int n = 0;
  return test::make_wall(x1, y1, x2, y2, "w" + std::to_string(++n), thick);
}

inline view3d::Face face(std::vector<view3d::Vec3> pts, QColor col, int layer = 2) {
  view3d::Face f;
  f.pts = std::move(pts);
  f.col = col;
  f.layer = layer;
  return f;
}

// A square face of side 2a centred on (cx, cy) at height z, facing up.
inline view3d::Face flat(double cx, double cy, double a, double z, QColor col, int layer = 2) {
  return face({{cx - a, cy - a, z}, {cx + a, cy - a, z}, {cx + a, cy + a, z}, {cx - a, cy + a, z}}, col,
              layer);
}

}  // namespace orvu::scenetest
