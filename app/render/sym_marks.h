#pragma once
// The numbers behind the repeated marks of the first symbol set, kept apart
// from the drawing so they can be checked alone: railing posts and bars,
// fence dashes, ticks and joints, road speckle, dashes and joints. Every
// count is held to SYM_MARKS_MAX.

#include "geom/vec.h"
#include "render/sym_prims.h"

#include <QPointF>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orvu::render {

// Railing posts: their width and centres along x for a railing from x0, w
// long, with at most `gap` mm between post centres.
struct RailPosts {
  double pw = 0.0;
  std::vector<double> cx;
};
RailPosts rail_posts(double x0, double w, double gap);

// Bays between a railing's bars: max(2, round(w / per)).
std::int64_t rail_bays(double w, double per);

// Fence dashes (start, end) along a centre line of length L.
std::vector<std::pair<double, double>> fence_dashes(double L);

// Fence ticks: their half length and their positions along a centre line of
// length L for thickness t (already at least 1.0), open or solid.
struct FenceTicks {
  double off = 0.0;
  std::vector<double> s;
};
FenceTicks fence_ticks(double L, double t, bool open);

// Where the joints between bays fall along L for a bay length (none or 0: none).
std::vector<double> fence_joints(double L, std::optional<double> seg_len);

// Speckle of a straight road box: n = 12..700 points by area.
std::vector<QPointF> road_speckle(double x0, double y0, double w, double d);

// Dashes (start, end) of a straight road's centre line between x0 and x1.
std::vector<std::pair<double, double>> road_centre_dashes(double x0, double x1);

// Parts a length is cut into by joints about `step` apart: max(1, round(len / step)).
std::int64_t road_parts(double len, double step);

// Speckle of a curved road: 90 points between the radii about (cxc, cyc).
std::vector<QPointF> curve_speckle(double cxc, double cyc, double r_in, double r_out);

// The inner radius of a curved road whose box is w wide: w less one road
// width, so the ring is as wide as a straight road of the same catalogue width.
double curve_inner_radius(double w);

}  // namespace orvu::render
