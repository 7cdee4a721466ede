/*
 * Models a roof as a height field over its plan outline. The constructor turns every outline and
 * opening edge into a sloping plane, sorts the edges into long sides and ends, and links
 * neighbours, so that later queries only read this state. A height query runs from z to _d, which
 * picks the smallest scaled distance among the planes covering the point, then through _G, which
 * turns that distance into a rise, with a corner flare on top. dmax, the largest distance found on
 * a grid, scales curved profiles and the ridge height.
 */
#include "roof/field.h"

#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/lookup_fields.h"
#include "geom/polygon.h"
#include "roof/consts.h"
#include "roof/params.h"
#include "roof/triangulate.h"

#include <cmath>
#include <numbers>

namespace G = orvu::geom;

namespace orvu::roof {

namespace {

// A parameter that is missing or zero takes `def`; any other value must be a number.
double param(const Value& p, const char* key, double def) {
  // Because zero also falls back to the default, flare_len can never be zero when _flare_w divides
  // by it.
  const Value& v = get(p, key);
  if (!truthy(v)) return def;
  const std::optional<double> x = num::to_float(v);
  if (!x) throw ValueError(std::string("屋顶参数不是数字：") + key);
  return *x;
}

Point unit(const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double L = std::hypot(dx, dy);
  if (L == 0.0) L = 1.0;
  return {dx / L, dy / L};
}

}  // namespace

Field::Field(const Ring& ring_in, const Value& p, double eave_z_in, const std::vector<Ring>& holes_in,
             bool grid_dmax) {
  ring = _clean(ring_in);
  if (ring.size() < 3) throw ValueError("屋面轮廓不足三个点");
  // An opening with fewer than three points left after cleaning is dropped, while an outline that
  // short throws.
  for (const Ring& h : holes_in) {
    Ring c = _clean(h);
    if (c.size() >= 3) holes.push_back(std::move(c));
  }
  const Value& k = get(p, "kind");
  kind = truthy(k) ? text_form(k) : std::string("hip");
  eave_z = eave_z_in;
  slope = std::tan(param(p, "pitch", 0.0) * std::numbers::pi / 180.0);
  profile = param(p, "profile", 1.0);
  mansard = get(p, "mansard");
  s_len = param(p, "s_len", 5.0);
  flare = param(p, "flare", 0.0);
  flare_len = param(p, "flare_len", 1200.0);

  const int nr = static_cast<int>(ring.size());
  double sx = 0.0, sy = 0.0;
  for (const Point& q : ring) sx += q.x, sy += q.y;
  centroid = {sx / std::max(1, nr), sy / std::max(1, nr)};
  for (int i = 0; i < nr; ++i) edges.emplace_back(ring[i], ring[(i + 1) % nr]);
  // An opening's edges run the other way round: the roof lies on their left
  // as it lies on the left of the ring's own edges.
  for (const Ring& h : holes)
    for (std::size_t i = h.size(); i-- > 0;) edges.emplace_back(h[(i + 1) % h.size()], h[i]);
  const int n = static_cast<int>(edges.size());

  int best = 0;
  double best_len = 0.0;
  for (int i = 0; i < n; ++i) {
    const double L = std::hypot(edges[i].second.x - edges[i].first.x, edges[i].second.y - edges[i].first.y);
    // The strict comparison keeps the first of equally long edges, so u does not depend on later
    // ties.
    if (L > best_len) best_len = L, best = i;
  }
  u = unit(edges[best].first, edges[best].second);
  const Value& rd = get(p, "ridge_dir");
  const std::string dir(data::detail::strip_blanks(truthy(rd) ? text_form(rd) : std::string("auto")));
  if (dir == "90") u = {-u.y, u.x};
  v = {-u.y, u.x};

  for (int i = 0; i < n; ++i) {
    const Point t = unit(edges[i].first, edges[i].second);
    // Round a court no edge is a gable end: a ring of wings has no two ends
    // to close, and every eave slopes down to the court or out of the house.
    if (holes.empty() && std::abs(t.x * u.x + t.y * u.y) < 0.5) {
      end_e.push_back(edges[i]);
      end_ix.push_back(i);
    } else {
      long_e.push_back(edges[i]);
      long_ix.push_back(i);
    }
  }
  for (int i = 0; i < n; ++i) all_.push_back(i);
  // When every edge counts as an end, all of them serve as long sides too; a gable takes its
  // height from long_ix alone, and _d_sel over an empty list would return infinity.
  if (long_ix.empty()) {
    long_e = edges;
    long_ix = all_;
  }
  // The lowest projection of the outline on u is where flat and shed roofs start measuring, so
  // their distance is zero there and grows along u.
  _smin = ring[0].x * u.x + ring[0].y * u.y;
  for (const Point& q : ring) _smin = std::min(_smin, q.x * u.x + q.y * u.y);
  corners = ring;
  // Order matters from here: _planes reads edges and centroid, _escale reads end_ix and s_steep,
  // and the grid at the end needs planes, scales and neighbour links all in place.
  E = _planes();
  w_ix = kind == "gable" ? long_ix : all_;
  // The default s_len of 5 gives 1 + 4 * 0.16 = 1.64; from 11 upwards the factor stays at 2.6.
  s_steep = _clamp(1.0 + (s_len - 1.0) * 0.16, 1.0, 2.6);
  for (int i = 0; i < n; ++i) esc.push_back(_escale(i));
  // Each loop's neighbours, and how far each plane reaches past its ends: at
  // a re-entrant corner up to the valley, where the neighbour's plane rises
  // above it; past a gable end at every point.
  std::vector<char> slopes(static_cast<std::size_t>(n), kind == "gable" ? 0 : 1);
  if (kind == "gable")
    for (int i : long_ix) slopes[static_cast<std::size_t>(i)] = 1;
  // Index ranges of each closed loop in edges, outline first: four outline edges and a four-sided
  // opening give 0 to 4 and 4 to 8, so edge 4 has edge 7 before it, not edge 3.
  std::vector<std::pair<int, int>> loops{{0, nr}};
  for (const Ring& h : holes) loops.push_back({loops.back().second, loops.back().second + int(h.size())});
  for (const auto& [first, end] : loops)
    for (int i = first; i < end; ++i) {
      EdgePlane& e = E[static_cast<std::size_t>(i)];
      e.ix = i;
      e.prev = i == first ? end - 1 : i - 1;
      e.next = i + 1 == end ? first : i + 1;
    }
  for (EdgePlane& e : E) {
    if (e.prev < 0) continue;
    const EdgePlane &a = E[static_cast<std::size_t>(e.prev)], &b = E[static_cast<std::size_t>(e.next)];
    // The cross product is positive for a left turn. Beside an end without slope a left turn gives
    // 2, unlimited reach; beside a sloping neighbour a right turn gives 1, reach up to the valley.
    // Otherwise the plane stops at its own end, 0.
    const auto mode = [&](const EdgePlane& nb, const Point& d1, const Point& d2) {
      if (!slopes[static_cast<std::size_t>(nb.ix)]) return d1.x * d2.y - d1.y * d2.x > 0.0 ? 2 : 0;
      return d1.x * d2.y - d1.y * d2.x < 0.0 ? 1 : 0;
    };
    e.ext_a = mode(a, a.d, e.d);
    e.ext_b = mode(b, e.d, b.d);
  }
  if (grid_dmax) dmax = _dmax_grid();
}

std::vector<EdgePlane> Field::_planes() const {
  // Inward is the left side of a counter-clockwise ring. The vertex mean can lie
  // outside a notch of a concave outline, so it only decides for a ring without area.
  double area2 = 0.0;
  for (const auto& [a, b] : edges) area2 += a.x * b.y - b.x * a.y;
  std::vector<EdgePlane> out;
  for (const auto& [a, b] : edges) {
    EdgePlane e;
    e.a = a;
    e.b = b;
    double L = std::hypot(b.x - a.x, b.y - a.y);
    if (L == 0.0) L = 1.0;
    e.d = {(b.x - a.x) / L, (b.y - a.y) / L};
    e.n = {-e.d.y, e.d.x};
    const Point m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    if (area2 != 0.0 ? area2 < 0.0 : (centroid.x - m.x) * e.n.x + (centroid.y - m.y) * e.n.y < 0.0)
      e.n = {-e.n.x, -e.n.y};
    e.lo = 0.0;
    e.hi = L;
    e.L = L;
    out.push_back(e);
  }
  return out;
}

// Distance of p inward from the edge line, or nothing where the plane does not cover p. Slightly
// negative values within _EPS count as zero, so points on the eave stay covered.
std::optional<double> Field::_plane_d(const Point& p, const EdgePlane& e) const {
  const double t = (p.x - e.a.x) * e.d.x + (p.y - e.a.y) * e.d.y;
  const double h = (p.x - e.a.x) * e.n.x + (p.y - e.a.y) * e.n.y;
  const bool before = t < e.lo - _EPS, after = t > e.hi + _EPS;
  if (before || after) {
    const int mode = before ? e.ext_a : e.ext_b;
    if (mode == 0) return std::nullopt;
    // Past a re-entrant corner only the higher of the two planes counts. With unscaled distances 3
    // and 1, the plane at 1 is withdrawn; otherwise the minimum taken later would pull the roof
    // down to it. The size check skips this until esc is filled.
    if (mode == 1 && esc.size() == E.size()) {
      const EdgePlane& nb = E[static_cast<std::size_t>(before ? e.prev : e.next)];
      const double hn = (p.x - nb.a.x) * nb.n.x + (p.y - nb.a.y) * nb.n.y;
      if (h * esc[static_cast<std::size_t>(e.ix)] < hn * esc[static_cast<std::size_t>(nb.ix)]) return std::nullopt;
    }
  }
  if (h < -_EPS) return std::nullopt;
  return h > 0.0 ? h : 0.0;
}

double Field::_escale(int i) const {
  if (kind != "half_hip") return 1.0;
  for (int j : end_ix)
    if (j == i) return s_steep;
  return 1.0;
}

// Signed and unlimited, unlike _edeff: negative outside the edge line and defined past both ends.
double Field::_plane_h(const Point& p, int i) const {
  const EdgePlane& e = E[static_cast<std::size_t>(i)];
  return ((p.x - e.a.x) * e.n.x + (p.y - e.a.y) * e.n.y) * esc[static_cast<std::size_t>(i)];
}

// Index of the edge whose plane sets the height at p, or -1 for flat and shed roofs and where no
// plane covers p. On a half hip a tie goes to the long side.
int Field::_gov(const Point& p) const {
  if (kind == "flat" || kind == "shed") return -1;
  if (kind == "gable") return _best_in(p, long_ix);
  if (kind == "half_hip") {
    const int a = _best_in(p, long_ix), b = end_ix.empty() ? -1 : _best_in(p, end_ix);
    if (a < 0 || b < 0) return a < 0 ? b : a;
    return *_edeff(p, b) < *_edeff(p, a) ? b : a;
  }
  return _best_in(p, all_);
}

bool Field::in_hole(const Point& p) const {
  for (const Ring& h : holes)
    if (G::point_in_poly(p, h)) return true;
  return false;
}

bool Field::inside(const Point& p) const { return G::point_in_poly(p, ring) && !in_hole(p); }

// The scale makes an end plane steeper: 1000 in from a half-hip end with factor 1.64 counts as
// 1640, so the long sides take over sooner.
std::optional<double> Field::_edeff(const Point& p, int i) const {
  const std::optional<double> h = _plane_d(p, E[static_cast<std::size_t>(i)]);
  if (!h) return std::nullopt;
  return *h * esc[static_cast<std::size_t>(i)];
}

// Where no plane covers p, falls back to the unscaled distance to the nearest edge segment, so a
// height still exists where _best_in reports -1.
double Field::_d_sel(const Point& p, const std::vector<int>& ixs) const {
  std::optional<double> best;
  for (int i : ixs) {
    const std::optional<double> e = _edeff(p, i);
    if (e && (!best || *e < *best)) best = e;
  }
  if (best) return *best;
  double m = INFINITY;
  for (int i : ixs) {
    const EdgePlane& e = E[static_cast<std::size_t>(i)];
    m = std::min(m, _dist_seg(p, e.a, e.b));
  }
  return m;
}

int Field::_best_in(const Point& p, const std::vector<int>& ixs) const {
  std::optional<double> best;
  int at = -1;
  for (int i : ixs) {
    const std::optional<double> e = _edeff(p, i);
    if (e && (!best || *e < *best)) best = e, at = i;
  }
  return at;
}

double Field::_d(const Point& p) const {
  if (kind == "flat" || kind == "shed") return p.x * u.x + p.y * u.y - _smin;
  if (kind == "gable") return _d_sel(p, long_ix);
  if (kind == "half_hip") {
    const double a = _d_sel(p, long_ix);
    return end_ix.empty() ? a : std::min(a, _d_sel(p, end_ix));
  }
  return _d_sel(p, all_);
}

// Samples cell centres, so a width of 8000 with n = 4 is probed at 1000, 3000, 5000 and 7000 from
// the left. The result is at least 1, which lets _G divide by dmax.
double Field::_dmax_grid(int n) const {
  if (ring.empty()) return 1.0;
  const G::Bbox b = G::polygon_bbox(ring);
  const double W = b.max_x - b.min_x, H = b.max_y - b.min_y;
  if (W < 10.0 || H < 10.0) return 1.0;
  double m = 0.0;
  for (int i = 0; i < n; ++i) {
    const double y = b.min_y + (i + 0.5) * H / n;
    for (int j = 0; j < n; ++j) {
      const Point q{b.min_x + (j + 0.5) * W / n, y};
      if (!inside(q)) continue;
      const double d = _d(q);
      if (d > m) m = d;
    }
  }
  return std::max(1.0, m);
}

double Field::_G(double d) const {
  d = std::max(0.0, d);
  if (truthy(mansard)) {
    double br = 0.0, k = 1.0;
    // The pair holds the break distance and the slope factor beyond it. With slope 1, break 1000
    // and factor 0.5, a distance of 3000 rises 1000 + 0.5 * 2000 = 2000. A break of 1 or less
    // leaves the profile to decide.
    if (mansard.is_array() && mansard.size() >= 2) {
      const std::optional<double> b0 = mansard[0].is_number() ? num::to_float(mansard[0]) : std::nullopt;
      const std::optional<double> k0 = mansard[1].is_number() ? num::to_float(mansard[1]) : std::nullopt;
      if (b0 && k0) br = *b0, k = *k0;
    }
    if (br > 1.0) return d <= br ? slope * d : slope * (br + k * (d - br));
  }
  // The curve meets the straight roof at dmax and stays level beyond. With slope 1, dmax 4000 and
  // profile 2, a distance of 2000 rises 1000 instead of 2000.
  if (std::abs(profile - 1.0) > 1e-6) return slope * dmax * std::pow(std::min(d, dmax) / dmax, profile);
  return slope * d;
}

// Weight 1 at an outline corner, falling with the square to 0 at flare_len: halfway gives 0.25.
// Overlapping corners add up but are capped at 1, and corners of openings add nothing.
double Field::_flare_w(const Point& p) const {
  if (flare <= 0.0) return 0.0;
  double s = 0.0;
  for (const Point& c : corners) {
    const double r = std::hypot(p.x - c.x, p.y - c.y);
    if (r < flare_len) s += (1.0 - r / flare_len) * (1.0 - r / flare_len);
  }
  return std::min(1.0, s);
}

double Field::z(const Point& p) const { return eave_z + _G(_d(p)) + flare * _flare_w(p); }

double Field::ridge_z() const { return eave_z + _G(dmax) + flare; }

// Rise per unit along dvec, which should have length 1, from a sample on either side of p. A
// height jump above tol is taken as a break in the roof and dropped: slope 0.5 and step 100 allow
// 230. One remaining sample gives a one-sided slope, none gives no result.
std::optional<double> Field::tilt(const Point& p, const Point& dvec, double step) const {
  const double z0 = z(p);
  const double tol = std::max(std::abs(slope), 0.05) * step * 3.0 + 80.0;
  std::vector<std::pair<double, double>> samples;
  for (double sg : {1.0, -1.0}) {
    const Point q{p.x + dvec.x * step * sg, p.y + dvec.y * step * sg};
    const double zq = z(q);
    if (std::abs(zq - z0) <= tol) samples.emplace_back(sg * step, zq - z0);
  }
  if (samples.empty()) return std::nullopt;
  if (samples.size() == 1) return samples[0].second / samples[0].first;
  return (samples[0].second - samples[1].second) / (samples[0].first - samples[1].first);
}

double Field::drape(const Point& p, double fallback) const {
  return inside(p) ? z(p) : fallback;
}

// Unlike _gov, gives an index even where no plane covers p. The added 1e9 ranks uncovered edges
// behind covered ones, so they compete only among themselves; an empty list returns 0.
int Field::nearest_edge(const Point& p, const std::optional<std::vector<int>>& ixs) const {
  const std::vector<int>& list = ixs ? *ixs : all_;
  int best = 0;
  double best_d = 1e18;
  for (int i : list) {
    std::optional<double> e = _edeff(p, i);
    if (!e) {
      const EdgePlane& pl = E[static_cast<std::size_t>(i)];
      e = _dist_seg(p, pl.a, pl.b) + 1e9;
    }
    if (*e < best_d) best_d = *e, best = i;
  }
  return best;
}

}  // namespace orvu::roof
