/*
 * Evaluates a wall's axis and top edge at a distance s from its first end. Curved walls go to the
 * arc geometry, while straight ones are worked out here from the end points. normal builds on dir
 * and sample on point, so both follow either shape without arc formulas of their own.
 */
#include "models/records.h"

#include "base/num.h"
#include "geom/wall_arc.h"
#include "geom/wall_faces.h"
#include "models/project.h"

namespace orvu::models {

namespace G = orvu::geom;

std::string Wall::wall_mat_key(const Project& project) const { return mat.empty() ? project.wall_mat : mat; }

double Wall::length() const {
  if (is_arc()) return G::arc_length(p1(), p2(), arc.value());
  return G::seg_len(p1(), p2());
}

std::optional<G::ArcGeom> Wall::arc_geom() const {
  if (!is_arc()) return std::nullopt;
  return G::arc_geometry(p1(), p2(), arc.value());
}

G::Point Wall::dir(double s) const {
  if (is_arc()) return G::arc_dir(p1(), p2(), arc.value(), s);
  return G::norm({x2.value() - x1.value(), y2.value() - y1.value()});
}

G::Point Wall::normal(double s) const {
  G::Point d = dir(s);
  // A quarter turn of the direction: (1, 0) gives (0, 1).
  return {-d.y, d.x};
}

G::Point Wall::point(double s) const {
  if (is_arc()) return G::arc_point(p1(), p2(), arc.value(), s);
  G::Point d = dir();
  return {x1.value() + d.x * s, y1.value() + d.y * s};
}

std::vector<G::Point> Wall::sample(int n) const {
  // Two ends describe a straight wall fully, so n is ignored here, even when zero or negative.
  if (!is_arc()) return {p1(), p2()};
  if (n <= 0) return {};
  // Handled apart because the spacing below divides by n - 1.
  if (n == 1) return {point(0.0)};
  const double len = length();
  std::vector<G::Point> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(point(len * i / (n - 1)));
  return out;
}

std::array<G::Point, 2> Wall::axis() const { return G::wall_axis(p1(), p2(), thick.value()); }

double Wall::top_h(double s) const {
  const double len = length();
  if (len < 1.0) return height.value();
  const double e = h2.value();
  // An end height of zero or less means a level top.
  if (e <= 0.0) return height.value();
  // Clamping keeps positions beyond either end at that end's height. With height 2800, h2 2000 and
  // length 4000, s = 1000 gives t = 0.25 and 2600.
  const double t = num::py_max(0.0, num::py_min(1.0, s / len));
  return height.value() + (e - height.value()) * t;
}

}  // namespace orvu::models
