#pragma once
// The records the scene hands to the renderers: one planar polygon of the 3D
// scene (`Face`) and the placement of a model file that the GPU view draws
// itself (`ModelPlacement`).

#include "mesh/mesh.h"
#include "mesh/texture_spec.h"

#include <QColor>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvu::models {
struct Wall;
}

namespace orvu::view3d {

using Vec3 = orvu::mesh::Vec3;

struct Face {
  std::vector<Vec3> pts;                           // three or more points, plan mm, z up
  QColor col;                                      // may carry alpha
  std::optional<Vec3> hint;                        // outward normal hint
  std::optional<int> layer;                        // absent: 2 (0 ground, 1 floors)
  std::optional<double> zh;                        // sort height; 0 counts as absent
  std::shared_ptr<const orvu::models::Wall> wall;  // owning wall
  bool ext = false;                                // exterior side
  bool trim = false;
  bool ceil = false;
  bool roof = false;
  bool slab = false;
  bool cull = false;            // two-sided: shaded with the reversed normal from behind
  bool cull_back = false;       // skipped from behind
  bool no_edge = false;         // own colour, unshaded
  std::optional<int> floor_ix;  // storey index; absent on the ground
  double emis = 0.0;            // above 0: glows in its own colour
  std::shared_ptr<const orvu::mesh::TextureSpec> tex;
  std::string mat;  // furniture material key

  int draw_layer() const { return layer.value_or(2); }
};

// A model file placed in the scene (door, window, opening and curtain models).
struct ModelPlacement {
  std::string path;
  double cx = 0.0, cy = 0.0, z0 = 0.0;  // plan centre and base height, mm
  double rot = 0.0;                     // degrees
  double w = 0.0, d = 0.0, h = 0.0;     // box, mm
  std::string fit;
  QColor col;
};

}  // namespace orvu::view3d
