#pragma once
// Wall makers for the room tests: walls given by their centre lines.

#include "geom/wall_faces.h"
#include "models/records.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace orvu::testing {

// A wall whose centre line runs from (x1, y1) to (x2, y2).
inline std::shared_ptr<models::Wall> cwall(double x1, double y1, double x2, double y2, std::string uid,
                                           double thick = 200.0) {
  const geom::Point n = geom::wall_out_normal({x1, y1}, {x2, y2});
  const double h = thick / 2;
  auto w = std::make_shared<models::Wall>();
  w->x1 = x1 - n.x * h;
  w->y1 = y1 - n.y * h;
  w->x2 = x2 - n.x * h;
  w->y2 = y2 - n.y * h;
  w->uid = std::move(uid);
  w->thick = thick;
  return w;
}

// Four walls round the rectangle (x0, y0)-(x1, y1), clockwise on screen from the top left.
inline std::vector<std::shared_ptr<models::Wall>> rect_walls(double x0, double y0, double x1, double y1,
                                                             const std::string& prefix, double thick = 200.0) {
  return {cwall(x0, y0, x1, y0, prefix + "T", thick), cwall(x1, y0, x1, y1, prefix + "R", thick),
          cwall(x1, y1, x0, y1, prefix + "B", thick), cwall(x0, y1, x0, y0, prefix + "L", thick)};
}

// A ring-beam item lying along the centre line (x1, y1)-(x2, y2).
inline std::shared_ptr<models::FurnitureItem> ring_beam(double x1, double y1, double x2, double y2, std::string uid) {
  auto f = std::make_shared<models::FurnitureItem>();
  f->key = "beam";
  f->uid = std::move(uid);
  f->cx = (x1 + x2) / 2;
  f->cy = (y1 + y2) / 2;
  f->rot = std::atan2(y2 - y1, x2 - x1) * 180.0 / std::numbers::pi;
  f->w = std::hypot(x2 - x1, y2 - y1);
  f->d = 240.0;
  f->attrs = {{"ring", "ring_ground"}};
  return f;
}

}  // namespace orvu::testing
