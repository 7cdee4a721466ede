#pragma once
// The height field of one roof part: for every plan point the roof height,
// from the point's distance to the eave edges that govern it (by roof kind),
// the pitch, a mansard break, a profile exponent and a corner flare.

#include "base/value.h"
#include "roof/outline.h"

#include <optional>
#include <string>
#include <vector>

namespace orvu::roof {

struct EdgePlane {
  Point a, b;
  Point d;  // unit direction a -> b
  Point n;  // unit inward normal
  double lo = 0.0, hi = 0.0, L = 1.0;
  // The edge's plane reaches past an end: 0 not, 1 while it stays above the
  // neighbour's plane (a re-entrant corner, up to the valley), 2 always (a
  // neighbour that does not slope, as a gable end).
  int ext_a = 0, ext_b = 0;
  int ix = 0, prev = -1, next = -1;
};

class Field {
 public:
  // Throws ValueError for fewer than three points or a parameter that is set
  // but no number. `holes` are openings (courts) inside the ring: their edges
  // are eaves too, the roof rising away from them. Without `grid_dmax` the
  // ridge distance is left for the caller to set (from the exact surface),
  // and the sampling grid is not paid for.
  Field(const Ring& ring, const Value& p, double eave_z, const std::vector<Ring>& holes = {},
        bool grid_dmax = true);

  Ring ring;
  std::vector<Ring> holes;
  std::string kind;
  double eave_z = 0.0, slope = 0.0, profile = 1.0;
  Value mansard;
  double s_len = 5.0, flare = 0.0, flare_len = 1200.0;
  Point centroid;
  std::vector<std::pair<Point, Point>> edges;
  Point u, v;
  std::vector<std::pair<Point, Point>> long_e, end_e;
  std::vector<int> long_ix, end_ix;
  double _smin = 0.0;
  Ring corners;
  std::vector<EdgePlane> E;
  std::vector<int> w_ix;
  double s_steep = 1.0;
  std::vector<double> esc;
  double dmax = 1.0;

  std::vector<EdgePlane> _planes() const;
  // Distance from the edge's line when p lies in its band, else none.
  std::optional<double> _plane_d(const Point& p, const EdgePlane& e) const;
  double _escale(int i) const;
  std::optional<double> _edeff(const Point& p, int i) const;
  double _d_sel(const Point& p, const std::vector<int>& ixs) const;
  int _best_in(const Point& p, const std::vector<int>& ixs) const;
  double _d(const Point& p) const;
  double _dmax_grid(int n = 48) const;

  // The edge whose plane gives the height at p; -1 for flat and shed roofs
  // and where no edge's band holds p.
  int _gov(const Point& p) const;
  // The effective distance from edge i's line, its band not asked.
  double _plane_h(const Point& p, int i) const;
  // Inside the ring and out of every opening.
  bool inside(const Point& p) const;
  bool in_hole(const Point& p) const;

  double _G(double d) const;
  double _flare_w(const Point& p) const;
  double z(const Point& p) const;
  double ridge_z() const;
  std::optional<double> tilt(const Point& p, const Point& dvec, double step = 220.0) const;
  double drape(const Point& p, double fallback) const;
  // All edges when `ixs` is none.
  int nearest_edge(const Point& p, const std::optional<std::vector<int>>& ixs = std::nullopt) const;

 private:
  std::vector<int> all_;
};

}  // namespace orvu::roof
