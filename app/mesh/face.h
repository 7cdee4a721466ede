#pragma once
// One planar polygon of a 3D scene (`Face`) with its normal hint: what the
// scene assembly and the roof and other generators hand to the renderers.

#include "mesh/mesh.h"
#include "mesh/texture_spec.h"

#include <QColor>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvu::mesh {

// The outward normal a builder means for a face. A plan normal (two numbers)
// marks a vertical face; a face with `wall` and a plan hint is a surface of
// the wall body for the GPU view and its export.
struct Hint {
  Vec3 v{0.0, 0.0, 1.0};
  bool plan = false;  // two numbers (x, y); z is 0

  static Hint xy(double x, double y) { return {{x, y, 0.0}, true}; }
  static Hint xyz(const Vec3& v) { return {v, false}; }
  friend bool operator==(const Hint&, const Hint&) = default;
};

// One flat polygon of the scene. Only `pts` and `col` are always there; the
// optional keys stay apart from 0 and false when absent.
struct Face {
  std::vector<Vec3> pts;              // three or more points, plan mm, z up
  QColor col;                         // may carry alpha
  std::optional<int> layer;           // absent: 2 (0 ground, 1 floors)
  std::optional<Hint> hint;           // absent: (0, 0, 1)
  std::optional<double> zh;           // sort height; 0 counts as absent
  std::optional<std::string> wall;    // uid of the owning wall
  bool exterior = false;              // side of a wall body with no room on that side
  bool trim = false;
  bool ceil = false;
  bool roof = false;
  bool slab = false;
  bool cull = false;            // two-sided: shaded with the reversed normal from behind
  bool cull_back = false;       // skipped from behind
  bool no_edge = false;         // own colour, unshaded
  std::optional<int> floor_ix;  // storey index, written by the build driver; absent on the ground
  double emis = 0.0;            // above 0: glows in its own colour
  std::shared_ptr<const TextureSpec> tex;
  std::string mat;   // furniture material key
  std::string kind;  // roof role ("roof", "under", ...); empty: none
  std::string sub;   // roof tile kind; empty: none

  int draw_layer() const { return layer.value_or(2); }
};

}  // namespace orvu::mesh
