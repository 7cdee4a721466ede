#include "oracle.h"

#include "conn/tnodes.h"
#include "io/project_file.h"
#include "models/dict_digits.h"
#include "models/exact.h"
#include "models/project.h"
#include "models/wall_list.h"
#include "models/records.h"
#include "models/room.h"

#include <geos_c.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace orvu::oracle {

namespace M = orvu::models;

namespace {

// ---------------------------------------------------------------- GEOS

class Geos {
 public:
  struct Del {
    GEOSContextHandle_t h;
    void operator()(GEOSGeometry* g) const {
      if (g) GEOSGeom_destroy_r(h, g);
    }
  };
  using Geom = std::unique_ptr<GEOSGeometry, Del>;

  Geos() : h_(GEOS_init_r()) { GEOSContext_setErrorMessageHandler_r(h_, &Geos::on_error, &err_); }
  ~Geos() { GEOS_finish_r(h_); }
  Geos(const Geos&) = delete;
  Geos& operator=(const Geos&) = delete;

  Geom line(const std::vector<Point>& pts) const { return own(GEOSGeom_createLineString_r(h_, seq(pts, false)), "line"); }
  Geom polygon(const Ring& r) const {
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(h_, seq(r, true));
    if (!shell) fail("ring");
    return own(GEOSGeom_createPolygon_r(h_, shell, nullptr, 0), "polygon");
  }
  Geom clone(const GEOSGeometry* g) const { return own(GEOSGeom_clone_r(h_, g), "clone"); }
  Geom collection(int type, std::vector<Geom>& parts) const {
    std::vector<GEOSGeometry*> raw;
    raw.reserve(parts.size());
    for (auto& p : parts) raw.push_back(p.release());
    parts.clear();
    return own(GEOSGeom_createCollection_r(h_, type, raw.data(), static_cast<unsigned>(raw.size())), "collection");
  }
  Geom hull(const std::vector<Point>& pts) const {
    std::vector<Geom> ps;
    for (const Point& p : pts) ps.push_back(own(GEOSGeom_createPointFromXY_r(h_, p.x, p.y), "point"));
    Geom mp = collection(GEOS_MULTIPOINT, ps);
    return own(GEOSConvexHull_r(h_, mp.get()), "hull");
  }
  Geom node(const Geom& g) const { return own(GEOSNode_r(h_, g.get()), "node"); }
  // The faces of noded lines; `cuts` gets the segments of the lines that run
  // between two outlines of one face (both of their sides in that face).
  Geom polygonize(const Geom& g, std::vector<std::pair<Point, Point>>* cuts) const {
    GEOSGeometry *cut = nullptr, *dangles = nullptr, *invalid = nullptr;
    Geom faces = own(GEOSPolygonize_full_r(h_, g.get(), &cut, &dangles, &invalid), "polygonize");
    const Geom c = own(cut, "cut edges"), d = own(dangles, "dangles"), v = own(invalid, "invalid rings");
    for (int i = 0; i < count(c); ++i) {
      const auto pts = coords(GEOSGetGeometryN_r(h_, c.get(), i));
      for (std::size_t k = 0; k + 1 < pts.size(); ++k) cuts->emplace_back(pts[k], pts[k + 1]);
    }
    return faces;
  }
  Geom unite(const Geom& g) const { return own(GEOSUnaryUnion_r(h_, g.get()), "union"); }
  Geom difference(const Geom& a, const Geom& b) const { return own(GEOSDifference_r(h_, a.get(), b.get()), "difference"); }
  Geom point_on_surface(const Geom& g) const { return own(GEOSPointOnSurface_r(h_, g.get()), "point on surface"); }
  Geom centroid(const Geom& g) const { return own(GEOSGetCentroid_r(h_, g.get()), "centroid"); }
  double area(const Geom& g) const {
    double a = 0.0;
    if (!GEOSArea_r(h_, g.get(), &a)) fail("area");
    return a;
  }
  bool empty(const Geom& g) const { return GEOSisEmpty_r(h_, g.get()) == 1; }
  int count(const Geom& g) const { return GEOSGetNumGeometries_r(h_, g.get()); }
  const GEOSGeometry* part(const Geom& g, int i) const { return GEOSGetGeometryN_r(h_, g.get(), i); }
  int holes(const GEOSGeometry* poly) const { return GEOSGetNumInteriorRings_r(h_, poly); }
  // The outline of a polygon and its holes, without the closing point.
  Ring shell(const GEOSGeometry* poly) const { return open(coords(GEOSGetExteriorRing_r(h_, poly))); }
  Ring hole(const GEOSGeometry* poly, int i) const { return open(coords(GEOSGetInteriorRingN_r(h_, poly, i))); }
  bool contains(const Geom& poly, const Point& p) const {
    const Geom pt = own(GEOSGeom_createPointFromXY_r(h_, p.x, p.y), "point");
    return GEOSContains_r(h_, poly.get(), pt.get()) == 1;
  }
  Point point(const Geom& g) const {
    double x = 0, y = 0;
    GEOSGeomGetX_r(h_, g.get(), &x);
    GEOSGeomGetY_r(h_, g.get(), &y);
    return {x, y};
  }

 private:
  static void on_error(const char* msg, void* user) { *static_cast<std::string*>(user) = msg ? msg : ""; }
  [[noreturn]] void fail(const char* what) const { throw std::runtime_error(std::string("GEOS ") + what + ": " + err_); }
  Geom own(GEOSGeometry* g, const char* what) const {
    if (!g) fail(what);
    return Geom(g, Del{h_});
  }
  std::vector<Point> coords(const GEOSGeometry* line) const {
    const GEOSCoordSequence* s = GEOSGeom_getCoordSeq_r(h_, line);
    unsigned n = 0;
    GEOSCoordSeq_getSize_r(h_, s, &n);
    std::vector<Point> out;
    for (unsigned i = 0; i < n; ++i) {
      double x = 0, y = 0;
      GEOSCoordSeq_getXY_r(h_, s, i, &x, &y);
      out.push_back({x, y});
    }
    return out;
  }
  static Ring open(std::vector<Point> pts) {
    if (pts.size() > 1) pts.pop_back();
    return pts;
  }
  GEOSCoordSequence* seq(const std::vector<Point>& pts, bool close) const {
    const std::size_t n = pts.size() + (close ? 1 : 0);
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(n), 2);
    for (std::size_t i = 0; i < n; ++i) {
      const Point& p = pts[i % pts.size()];
      GEOSCoordSeq_setXY_r(h_, s, static_cast<unsigned>(i), p.x, p.y);
    }
    return s;
  }

  GEOSContextHandle_t h_;
  std::string err_;
};

// ---------------------------------------------------------------- small geometry

Point vsub(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
Point vadd(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
Point vmul(const Point& a, double k) { return {a.x * k, a.y * k}; }
double vcross(const Point& a, const Point& b) { return a.x * b.y - a.y * b.x; }
double vdot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y; }
double vlen(const Point& a) { return std::hypot(a.x, a.y); }
Point vunit(const Point& a) {
  const double l = vlen(a);
  return l > 0 ? vmul(a, 1.0 / l) : Point{0, 0};
}

double dist_seg(const Point& p, const Point& a, const Point& b) {
  const Point ab = vsub(b, a);
  const double l2 = vdot(ab, ab);
  double t = l2 > 0 ? vdot(vsub(p, a), ab) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return vlen(vsub(p, vadd(a, vmul(ab, t))));
}

double shoelace(const Ring& r) {
  double s = 0.0;
  for (std::size_t i = 0; i < r.size(); ++i) s += vcross(r[i], r[(i + 1) % r.size()]);
  return s / 2.0;
}

// Even-odd rule; a ring that runs out and back along a wall counts once.
bool inside(const Point& p, const Ring& r) {
  bool in = false;
  for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
    const Point& a = r[i];
    const Point& b = r[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// A ring without repeated points and straight-through corners, positively
// oriented, starting at its smallest point: equal outlines compare equal.
Ring canon(const Ring& in) {
  Ring r;
  for (const Point& p : in)
    if (r.empty() || vlen(vsub(p, r.back())) > 1e-7) r.push_back(p);
  while (r.size() > 1 && vlen(vsub(r.front(), r.back())) <= 1e-7) r.pop_back();
  bool changed = true;
  while (changed && r.size() > 3) {
    changed = false;
    for (std::size_t i = 0; i < r.size(); ++i) {
      const Point& a = r[(i + r.size() - 1) % r.size()];
      const Point& b = r[i];
      const Point& c = r[(i + 1) % r.size()];
      const Point u = vsub(b, a), v = vsub(c, b);
      if (std::abs(vcross(u, v)) <= 1e-9 * vlen(u) * vlen(v)) {
        r.erase(r.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  if (shoelace(r) < 0) std::reverse(r.begin(), r.end());
  auto first = std::min_element(r.begin(), r.end(), [](const Point& a, const Point& b) {
    return a.x < b.x - 1e-7 || (std::abs(a.x - b.x) <= 1e-7 && a.y < b.y);
  });
  std::rotate(r.begin(), first, r.end());
  return r;
}

bool same_ring(const Ring& a, const Ring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (vlen(vsub(a[i], b[i])) > 1e-6) return false;
  return true;
}

std::string fmt(const char* f, double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

std::string at_text(const Point& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// ---------------------------------------------------------------- the model

constexpr double FACE_REACH = 60.0;   // how far beyond a wall's face an end is brought onto it
constexpr double MIN_SEP = 3.0;       // distinct junctions on one wall lie at least this far apart
constexpr double NEAR_PARALLEL = 150.0;  // clearance between the bodies of parallel walls
constexpr double MIN_WIDTH = 750.0;   // narrowest room (centre lines)
constexpr double MIN_BOX = 2.4e6;     // smallest room box, mm² (centre lines)

bool horiz(const MWall& w) { return w.a.y == w.b.y; }
double coord(const MWall& w) { return horiz(w) ? w.a.y : w.a.x; }
double lo(const MWall& w) { return horiz(w) ? std::min(w.a.x, w.b.x) : std::min(w.a.y, w.b.y); }
double hi(const MWall& w) { return horiz(w) ? std::max(w.a.x, w.b.x) : std::max(w.a.y, w.b.y); }
Point at(bool hz, double c, double pos) { return hz ? Point{pos, c} : Point{c, pos}; }
double along(bool hz, const Point& p) { return hz ? p.x : p.y; }
double across(bool hz, const Point& p) { return hz ? p.y : p.x; }
bool eq(double a, double b) { return std::abs(a - b) <= 1e-9; }
bool same_pt(const Point& a, const Point& b) { return eq(a.x, b.x) && eq(a.y, b.y); }

// The path of a wall: the ends of a straight wall, the points of an arc.
std::vector<Point> path_of(const MWall& w) { return w.is_arc() ? arc_points(w) : std::vector<Point>{w.a, w.b}; }

// Whether point p lies on straight wall w's centre line (ends included).
bool on_wall(const MWall& w, const Point& p) {
  if (w.is_arc()) return same_pt(p, w.a) || same_pt(p, w.b);
  const bool hz = horiz(w);
  return eq(across(hz, p), coord(w)) && along(hz, p) >= lo(w) - 1e-9 && along(hz, p) <= hi(w) + 1e-9;
}

// Positions along straight wall i where walls meet it or cross it, its own ends included.
std::vector<double> junctions_on(const std::vector<MWall>& m, std::size_t i) {
  const MWall& W = m[i];
  const bool hz = horiz(W);
  const double c = coord(W), l = lo(W), h = hi(W);
  std::vector<double> pos{l, h};
  for (std::size_t j = 0; j < m.size(); ++j) {
    if (j == i) continue;
    const MWall& J = m[j];
    if (J.is_arc()) {
      for (const Point& e : {J.a, J.b})
        if (on_wall(W, e)) pos.push_back(along(hz, e));
    } else if (horiz(J) == hz) {
      if (eq(coord(J), c) && std::min(h, hi(J)) - std::max(l, lo(J)) > -1e-9)
        pos.push_back(std::abs(hi(J) - l) < 1e-9 ? l : h);
    } else if (coord(J) >= l - 1e-9 && coord(J) <= h + 1e-9 && lo(J) <= c + 1e-9 && hi(J) >= c - 1e-9) {
      pos.push_back(coord(J));
    }
  }
  std::sort(pos.begin(), pos.end());
  return pos;
}

// Why a plan is unfit for an exact comparison, or empty: junctions closer
// than the network's tolerances, ends within reach of a wall they do not
// meet, overlapping or crowded parallel walls.
std::string unfit(const std::vector<MWall>& m) {
  for (std::size_t i = 0; i < m.size(); ++i) {
    const MWall& W = m[i];
    if (W.is_arc()) continue;
    const bool hz = horiz(W);
    const double c = coord(W), l = lo(W), h = hi(W), tw = W.thick;
    if (h - l < 100.0) return "wall " + std::to_string(i) + " is shorter than 100 mm";
    for (std::size_t j = 0; j < m.size(); ++j) {
      const MWall& J = m[j];
      if (j == i || J.is_arc()) continue;
      if (horiz(J) == hz) {
        const double overlap = std::min(h, hi(J)) - std::max(l, lo(J));
        if (eq(coord(J), c) && overlap > 1e-9)
          return "walls " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
        if (!eq(coord(J), c) && overlap > 1e-9 && std::abs(coord(J) - c) < (tw + J.thick) / 2 + NEAR_PARALLEL)
          return "walls " + std::to_string(i) + " and " + std::to_string(j) + " are parallel and close";
        continue;
      }
      if (coord(J) >= l - 1e-9 && coord(J) <= h + 1e-9 && lo(J) <= c + 1e-9 && hi(J) >= c - 1e-9) continue;
      // An end of J that does not meet W must stay out of W's reach.
      for (const Point& e : {J.a, J.b}) {
        const double off = std::abs(across(hz, e) - c);
        const double a = along(hz, e);
        const double ext = tw / 2 + FACE_REACH + 3.0;
        if (off < ext && a >= l - ext && a <= h + ext)
          return "an end of wall " + std::to_string(j) + " lies within reach of wall " + std::to_string(i);
      }
    }
    const auto pos = junctions_on(m, i);
    for (std::size_t k = 0; k + 1 < pos.size(); ++k) {
      const double d = pos[k + 1] - pos[k];
      if (d > 1e-9 && d < MIN_SEP) return "junctions " + fmt("%.2f", d) + " mm apart on wall " + std::to_string(i);
    }
  }
  return {};
}

// Whether the repair could pull drawn ends together that are not meant to
// meet: ends are joined within 1 mm on each axis, and the drawn line is a
// face, so the candidates are the drawn ends of `recs` and, for every
// junction and every end of a wall, the points on both of its faces (where
// cut pieces and moved ends will have their drawn ends). Points that
// coincide are meant to; points 3 mm apart or more are safe.
bool snap_hazard(const std::vector<MWall>& m, const std::vector<std::shared_ptr<M::Wall>>& recs) {
  std::vector<Point> pts;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const MWall& W = m[i];
    if (W.is_arc()) continue;
    const bool hz = horiz(W);
    for (double x : junctions_on(m, i))
      for (double f : {coord(W) - W.thick / 2, coord(W) + W.thick / 2}) pts.push_back(at(hz, f, x));
  }
  const std::size_t model_pts = pts.size();
  for (const auto& r : recs)
    for (const Point& e : {Point{r->x1.value(), r->y1.value()}, Point{r->x2.value(), r->y2.value()}})
      if (std::isfinite(e.x) && std::isfinite(e.y)) pts.push_back(e);
  for (std::size_t i = model_pts; i < pts.size(); ++i)
    for (std::size_t j = 0; j < pts.size(); ++j) {
      const double d = std::max(std::abs(pts[i].x - pts[j].x), std::abs(pts[i].y - pts[j].y));
      if (d > 1e-6 && d <= MIN_SEP) return true;
    }
  return false;
}

// ---------------------------------------------------------------- seeded draws

class Draws {
 public:
  explicit Draws(unsigned seed) : rng_(seed) {}
  // Integer in [a, b]; the same on every machine (no library distribution).
  int between(int a, int b) { return a + static_cast<int>(rng_() % static_cast<std::uint32_t>(b - a + 1)); }
  double fraction() { return rng_() / 4294967296.0; }
  bool chance(double p) { return fraction() < p; }
  template <class T>
  const T& pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(between(0, static_cast<int>(v.size()) - 1))]; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(between(0, static_cast<int>(i) - 1))]);
  }

 private:
  std::mt19937 rng_;
};

// ---------------------------------------------------------------- partitions

// A box of the plan (centre lines) that a partition may cross.
struct Box {
  double x0, y0, x1, y1;
};

// The wall whose line a partition end meets: straight, perpendicular to the
// partition, holding `c` (its position along that line) strictly inside.
int wall_on_line(const std::vector<MWall>& m, bool line_hz, double line_c, double c) {
  for (std::size_t j = 0; j < m.size(); ++j) {
    const MWall& J = m[j];
    if (J.is_arc() || horiz(J) != line_hz || !eq(coord(J), line_c)) continue;
    if (lo(J) < c - 1e-9 && hi(J) > c + 1e-9) return static_cast<int>(j);
  }
  return -1;
}

// Positions along the line (line_hz, line_c) where walls on the far side of it
// (the side `far` points to) end on it, within (a, b).
std::vector<double> far_side_nodes(const std::vector<MWall>& m, bool line_hz, double line_c, int far, double a,
                                   double b) {
  std::vector<double> out;
  for (const MWall& J : m) {
    if (J.is_arc() || horiz(J) == line_hz) continue;
    const double x = coord(J);
    if (x <= a || x >= b) continue;
    if (far > 0 ? eq(lo(J), line_c) : eq(hi(J), line_c)) out.push_back(x);
  }
  return out;
}

// A partition across `box`: vertical (from its top line to its bottom line)
// or horizontal, at a position near a junction on the far side of one of its
// lines or anywhere; now and then with one end stopping short (free).
std::optional<MWall> make_partition(Draws& r, const std::vector<MWall>& m, const Box& box, bool vertical, double thick) {
  const double a = vertical ? box.x0 : box.y0, b = vertical ? box.x1 : box.y1;
  const double s0 = vertical ? box.y0 : box.x0, s1 = vertical ? box.y1 : box.x1;
  const double span = s1 - s0;
  const double min_side = std::max(MIN_WIDTH, MIN_BOX / span);
  if (b - a < 2 * min_side) return std::nullopt;
  const bool line_hz = vertical;  // the lines it ends on run across it
  for (int attempt = 0; attempt < 10; ++attempt) {
    double c = r.between(static_cast<int>(a + min_side), static_cast<int>(b - min_side));
    if (r.chance(0.5)) {
      auto near0 = far_side_nodes(m, line_hz, s0, -1, a, b);
      auto near1 = far_side_nodes(m, line_hz, s1, +1, a, b);
      near0.insert(near0.end(), near1.begin(), near1.end());
      if (!near0.empty()) {
        const double u = r.fraction();
        const int o = u < 0.3 ? 0 : u < 0.75 ? r.between(3, 70) : r.between(71, 300);
        c = r.pick(near0) + (r.chance(0.5) ? o : -o);
      }
    }
    if (c < a + min_side || c > b - min_side) continue;
    const int t0 = wall_on_line(m, line_hz, s0, c), t1 = wall_on_line(m, line_hz, s1, c);
    if (t0 < 0 || t1 < 0) continue;
    double e0 = s0, e1 = s1;
    if (r.chance(0.12)) {
      // One end stops short of its wall's face by more than the reach.
      const double g = r.between(64, 70);
      if (r.chance(0.5)) e0 = s0 + m[static_cast<std::size_t>(t0)].thick / 2 + g;
      else e1 = s1 - m[static_cast<std::size_t>(t1)].thick / 2 - g;
    }
    MWall w;
    w.thick = thick;
    w.a = vertical ? Point{c, e0} : Point{e0, c};
    w.b = vertical ? Point{c, e1} : Point{e1, c};
    return w;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- moving a wall

// The plan after the stretch lo2..hi2 of wall k moves across by d, as the
// user means it: walls that end on the moved stretch follow it while they can
// reach it (an end is brought onto a wall within FACE_REACH of its face), and
// at an end of the stretch where the wall's line goes on, a wall on the side
// the stretch moves toward keeps its end there and the stretch ends on it.
// Empty when the move leaves the user's intent unclear.
std::optional<std::vector<MWall>> apply_move(const std::vector<MWall>& m, int k, double lo2, double hi2, double d,
                                             std::string* what = nullptr) {
  const MWall& W = m[static_cast<std::size_t>(k)];
  const bool hz = horiz(W);
  const double c = coord(W), c2 = c + d, l = lo(W), h = hi(W);
  const double reach = W.thick / 2 + FACE_REACH;
  const double ad = std::abs(d);
  const int toward_side = d > 0 ? 1 : -1;

  std::vector<MWall> out;
  for (std::size_t j = 0; j < m.size(); ++j)
    if (static_cast<int>(j) != k) out.push_back(m[j]);
  auto piece = [&](double p, double q, double cc) {
    MWall w = W;
    w.a = at(hz, cc, p);
    w.b = at(hz, cc, q);
    return w;
  };
  if (lo2 > l + 1e-9) out.push_back(piece(l, lo2, c));
  if (h > hi2 + 1e-9) out.push_back(piece(hi2, h, c));
  const std::size_t rest = out.size();  // walls before the moved stretch
  out.push_back(piece(lo2, hi2, c2));

  // Whether the line goes on past the end x of the stretch.
  auto continues = [&](double x) {
    for (std::size_t j = 0; j < rest; ++j) {
      const MWall& J = out[j];
      if (!J.is_arc() && horiz(J) == hz && eq(coord(J), c) && lo(J) <= x + 1e-9 && hi(J) >= x - 1e-9) return true;
    }
    return false;
  };

  int sides_lo = 0, sides_hi = 0;  // bit 1: a wall ends at that end from below, bit 2: from above
  int follow = 0, stay = 0, rest_on = 0;
  for (std::size_t j = 0; j < rest; ++j) {
    MWall& J = out[j];
    if (J.is_arc()) {
      for (const Point& e : {J.a, J.b})
        if (eq(across(hz, e), c) && along(hz, e) >= lo2 - 1e-9 && along(hz, e) <= hi2 + 1e-9) return std::nullopt;
      continue;
    }
    if (horiz(J) == hz) continue;
    const double x = coord(J);
    if (x < lo2 - 1e-9 || x > hi2 + 1e-9) continue;
    const bool at_lo = eq(x, lo2), at_hi = eq(x, hi2);
    const double jl = lo(J), jh = hi(J);
    const bool ends_lo = eq(jl, c), ends_hi = eq(jh, c);
    if (!ends_lo && !ends_hi) {
      if (jl < c && c < jh) {
        if (!(jl < c2 - MIN_SEP && c2 + MIN_SEP < jh)) return std::nullopt;  // the stretch would leave it
        continue;
      }
      // A wall that stops short of the line must stay clear of the new line.
      if ((jl < c2 && c2 < jh) || std::abs(jl - c2) < reach + 3 || std::abs(jh - c2) < reach + 3) return std::nullopt;
      continue;
    }
    const int side = ends_lo ? 1 : -1;  // where J lies from the line
    if (at_lo) sides_lo |= side > 0 ? 2 : 1;
    if (at_hi) sides_hi |= side > 0 ? 2 : 1;
    if ((at_lo || at_hi) && side == toward_side && continues(x)) {
      ++rest_on;  // stays on the line's rest
      continue;
    }
    if (ad <= reach - 3) {
      const Point from = at(hz, c, x), to = at(hz, c2, x);
      if (same_pt(J.a, from)) J.a = to;
      else J.b = to;
      if (hi(J) - lo(J) < 300.0) return std::nullopt;
      ++follow;
    } else if (ad < reach + 3) {
      return std::nullopt;  // at the edge of reach
    } else {
      ++stay;
    }
  }
  if (sides_lo == 3 || sides_hi == 3) return std::nullopt;  // walls on both sides at one end
  if (what) {
    *what = std::to_string(follow) + " wall(s) follow";
    if (rest_on) *what += ", " + std::to_string(rest_on) + " stay(s) on the rest of its line";
    if (stay) *what += ", " + std::to_string(stay) + " out of reach stay(s)";
  }
  return out;
}

// ---------------------------------------------------------------- the run

struct Kept {
  Ring canon;
  Ring ring;
  Point centroid;
  double area = 0.0;
  std::string name, mat, ceil;
  double ceil_h = 0.0;
};

const std::vector<std::string> FLOORS = {"wood_light", "wood_dark", "tile_gray", "tile_white", "marble", "carpet"};
const std::vector<std::string> CEILINGS = {"ceil_none", "ceil_flat", "ceil_peri", "ceil_step"};
const std::vector<std::string> WALL_MATS = {"", "paint_white", "paint_blue"};
const std::string NAME_TAG = "房间#";  // no guessed name carries it

// The first difference between two wall lists, record for record; empty when none.
std::string walls_differ(const M::WallList& a, const M::WallList& b) {
  if (a.size() != b.size()) return std::to_string(a.size()) + " walls against " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!M::same_wall(*a[i], *b[i])) return "wall " + std::to_string(i) + " (" + a[i]->uid + " / " + b[i]->uid + ")";
  return {};
}

bool same_bits_ring(const Ring& a, const Ring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Point& p, const Point& q) {
           return p.x == q.x && p.y == q.y;
         });
}

// The first difference between two room lists, field for field; empty when none.
std::string rooms_differ(const std::vector<std::shared_ptr<M::Room>>& a, const std::vector<std::shared_ptr<M::Room>>& b) {
  if (a.size() != b.size()) return std::to_string(a.size()) + " rooms against " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const M::Room& x = *a[i];
    const M::Room& y = *b[i];
    const char* what = nullptr;
    if (x.uid != y.uid) what = "uid";
    else if (x.key != y.key) what = "key";
    else if (x.name != y.name) what = "name";
    else if (x.room_type != y.room_type) what = "type";
    else if (x.mat != y.mat || x.ceil != y.ceil || x.wf_kind != y.wf_kind) what = "finish";
    else if (x.area != y.area || !same_bits_ring(x.polygon, y.polygon) ||
             !same_bits_ring(x.interior, y.interior) || !same_bits_ring(x.outer, y.outer))
      what = "outline";
    else if (x.ceil_h != y.ceil_h || x.ceil_top != y.ceil_top || x.solid_h != y.solid_h || x.base_h != y.base_h ||
             x.slab_h != y.slab_h || x.wf_on != y.wf_on || x.wf_h != y.wf_h || x.wf_pitch != y.wf_pitch ||
             x.walled != y.walled || x.rings != y.rings || !M::same_value(x.wf_opt, y.wf_opt))
      what = "settings";
    if (what) return std::string(what) + " of room " + std::to_string(i) + " [" + x.key + "] / [" + y.key + "]";
  }
  return {};
}

class Run {
 public:
  Run(unsigned seed, const Options& opt) : seed_(seed), opt_(opt), r_(seed) {}

  Outcome go() {
    try {
      // A room whose clear floor is too close to the limit to call: another plan.
      for (int again = 0; again < 10 && (again == 0 || rooms_of(model_).borderline); ++again) generate();
      draw();
      if (!check("plan")) return std::move(out_);
      name_new_rooms();
      if (opt_.edits) edits();
    } catch (const std::exception& e) {
      fail(last_step_, std::string("exception: ") + e.what());
    }
    return std::move(out_);
  }

 private:
  // ---- generation

  void generate() {
    model_.clear();
    parts_ = 0;
    const bool long_plan = r_.chance(0.12);
    W_ = long_plan ? 100.0 * r_.between(200, 400) : 100.0 * r_.between(60, 140);
    H_ = long_plan ? 100.0 * r_.between(50, 80) : 100.0 * r_.between(50, 100);
    t_out_ = r_.pick(std::vector<double>{120.0, 200.0, 240.0});
    t_in_ = r_.pick(std::vector<double>{100.0, 120.0, 180.0, 200.0, 240.0});
    const Point c00{0, 0}, c10{W_, 0}, c11{W_, H_}, c01{0, H_};
    const Point corners[4][2] = {{c00, c10}, {c10, c11}, {c11, c01}, {c01, c00}};
    arc_side_ = r_.chance(0.25) ? r_.between(0, 3) : -1;
    for (int s = 0; s < 4; ++s) {
      MWall w;
      w.a = corners[s][0];
      w.b = corners[s][1];
      w.thick = t_out_;
      w.outer = true;
      if (s == arc_side_) {
        const double chord = vlen(vsub(w.b, w.a));
        const double sag = r_.between(300, static_cast<int>(std::min(chord * 0.45, 3000.0)));
        // The apex goes away from the middle of the plan.
        const Point u = vunit(vsub(w.b, w.a));
        const Point right{-u.y, u.x};
        const Point mid = vmul(vadd(w.a, w.b), 0.5);
        const Point centre{W_ / 2, H_ / 2};
        w.sag = vdot(right, vsub(centre, mid)) > 0 ? -sag : sag;
      }
      model_.push_back(w);
    }
    max_parts_ = r_.between(3, 14);
    split({0, 0, W_, H_}, 0);
  }

  // Whether the line at line_c (along x when line_hz) is the arc side's: no partition ends on it.
  bool arc_line(bool line_hz, double line_c) const {
    if (arc_side_ < 0) return false;
    const MWall& a = model_[static_cast<std::size_t>(arc_side_)];
    const bool hz = a.a.y == a.b.y;
    return hz == line_hz && eq(hz ? a.a.y : a.a.x, line_c);
  }

  void split(const Box& b, int depth) {
    if (parts_ >= max_parts_) return;
    if (depth > 0 && r_.chance(0.2 + 0.1 * depth)) return;
    std::vector<bool> ways;
    if (!arc_line(true, b.y0) && !arc_line(true, b.y1)) ways.push_back(true);
    if (!arc_line(false, b.x0) && !arc_line(false, b.x1)) ways.push_back(false);
    if (ways.empty()) return;
    if (ways.size() == 2 && r_.chance(0.7)) ways = {(b.x1 - b.x0) >= (b.y1 - b.y0)};
    for (bool vertical : ways) {
      auto w = make_partition(r_, model_, b, vertical, t_in_);
      if (!w) continue;
      auto trial = model_;
      trial.push_back(*w);
      if (!unfit(trial).empty()) continue;
      model_ = std::move(trial);
      ++parts_;
      const double c = vertical ? w->a.x : w->a.y;
      if (vertical) {
        split({b.x0, b.y0, c, b.y1}, depth + 1);
        split({c, b.y0, b.x1, b.y1}, depth + 1);
      } else {
        split({b.x0, b.y0, b.x1, c}, depth + 1);
        split({b.x0, c, b.x1, b.y1}, depth + 1);
      }
      return;
    }
  }

  // ---- drawing

  std::function<std::string(const std::string&)> uid_fn() {
    return [this](const std::string& tag) { return p_.new_uid(tag); };
  }

  // The drawn record of the centre line from P to Q (reference line on the
  // left of P -> Q as seen on screen, the body toward the right).
  std::shared_ptr<M::Wall> record(const Point& P, const Point& Q, double thick, std::optional<double> height) {
    const Point u = vunit(vsub(Q, P));
    const Point n{u.y, -u.x};  // the side the body lies on, from the drawn line
    auto w = std::make_shared<M::Wall>();
    w->x1 = P.x - n.x * thick / 2;
    w->y1 = P.y - n.y * thick / 2;
    w->x2 = Q.x - n.x * thick / 2;
    w->y2 = Q.y - n.y * thick / 2;
    w->thick = thick;
    w->uid = p_.new_uid("w");
    w->height = height ? *height : r_.chance(0.3) ? 2800.0 : 3000.0;
    w->mat = r_.pick(WALL_MATS);
    return w;
  }

  // Where the drawn record of wall k ends at its end `e`, along the wall: on
  // the centre line or a face of the wall it meets, short of it, or through
  // it to the far face; exactly at a free end or at an arc.
  double drawn_end(int k, const Point& e, const Point& other) {
    const MWall& w = model_[static_cast<std::size_t>(k)];
    const bool hz = horiz(w);
    const double pos = along(hz, e);
    const double s = along(hz, other) > pos ? 1.0 : -1.0;  // toward the body of the wall
    for (std::size_t j = 0; j < model_.size(); ++j) {
      if (static_cast<int>(j) == k) continue;
      const MWall& J = model_[j];
      if (J.is_arc()) {
        if (same_pt(e, J.a) || same_pt(e, J.b)) return pos;
        continue;
      }
      if (horiz(J) == hz || !on_wall(J, e)) continue;
      const double tt = J.thick;
      const bool corner = same_pt(e, J.a) || same_pt(e, J.b);
      const double u = r_.fraction();
      if (corner) return u < 0.5 ? pos : pos + s * tt / 2;
      if (u < 0.3) return pos;
      if (u < 0.6) return pos + s * tt / 2;
      if (u < 0.9) return pos + s * (tt / 2 + r_.between(1, 58));
      return pos - s * tt / 2;
    }
    return pos;  // free
  }

  // The drawn records of wall k: in pieces where walls meet it (outer sides),
  // of the given height or one drawn at random.
  std::vector<std::shared_ptr<M::Wall>> records_of(int k, bool pieces, std::optional<double> height = std::nullopt) {
    const MWall& w = model_[static_cast<std::size_t>(k)];
    std::vector<std::shared_ptr<M::Wall>> out;
    if (w.is_arc()) {
      auto rec = std::make_shared<M::Wall>();
      const bool fwd = r_.chance(0.5);
      const Point P = fwd ? w.a : w.b, Q = fwd ? w.b : w.a;
      rec->x1 = P.x;
      rec->y1 = P.y;
      rec->x2 = Q.x;
      rec->y2 = Q.y;
      rec->arc = fwd ? w.sag : -w.sag;
      rec->thick = w.thick;
      rec->uid = p_.new_uid("w");
      out.push_back(rec);
      return out;
    }
    const bool hz = horiz(w);
    const double c = coord(w);
    const double pa = drawn_end(k, w.a, w.b), pb = drawn_end(k, w.b, w.a);
    std::vector<double> cuts{pa};
    if (pieces) {
      // Drawn in pieces that meet where walls end on it from inside.
      std::vector<double> nodes;
      for (const MWall& J : model_)
        if (!J.is_arc() && horiz(J) != hz && (eq(lo(J), c) || eq(hi(J), c)) && coord(J) > lo(w) && coord(J) < hi(w))
          nodes.push_back(coord(J));
      std::sort(nodes.begin(), nodes.end());
      nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
      if (pa > pb) std::reverse(nodes.begin(), nodes.end());
      for (double x : nodes)
        if (r_.chance(0.4)) cuts.push_back(x);
    }
    cuts.push_back(pb);
    const bool fwd = r_.chance(0.5);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      const Point P = at(hz, c, cuts[i]), Q = at(hz, c, cuts[i + 1]);
      out.push_back(fwd ? record(P, Q, w.thick, height) : record(Q, P, w.thick, height));
    }
    return out;
  }

  void repair() {
    auto& ws = p_.walls();
    if (opt_.differential) {
      // The repair from scratch runs first, on copies, on a thread of its own:
      // it sees nothing the repair on this thread kept from earlier runs.
      M::WallList copies;
      for (const auto& w : ws) copies.push_back(std::make_shared<M::Wall>(M::detached(*w)));
      const auto seq0 = p_._seq;
      M::WallList full;
      std::thread([&] { full = orvu::conn::ensure_t_nodes(copies, uid_fn()); }).join();
      const auto seq_full = p_._seq;
      p_._seq = seq0;
      ws = orvu::conn::ensure_t_nodes(ws, uid_fn());
      if (p_._seq != seq_full) fail(last_step_, "the repair asked for other uids than the repair from scratch");
      if (const std::string d = walls_differ(ws, full); !d.empty())
        fail(last_step_, "the repaired walls differ from the repair from scratch: " + d);
    } else {
      ws = orvu::conn::ensure_t_nodes(ws, uid_fn());
    }
    p_.invalidate_rooms();
    if (!opt_.verbose) return;
    std::ostringstream os;
    os << "model:";
    for (const MWall& w : model_) {
      os << " (" << w.a.x << "," << w.a.y << ")-(" << w.b.x << "," << w.b.y << ")/" << w.thick;
      if (w.is_arc()) os << "~" << w.sag;
    }
    os << "\n  walls after repair:";
    for (const auto& w : ws) {
      char buf[160];
      std::snprintf(buf, sizeof buf, " %s (%.6g,%.6g)-(%.6g,%.6g)/%g", w->uid.c_str(), w->x1.value(), w->y1.value(),
                    w->x2.value(), w->y2.value(), w->thick.value());
      os << buf;
      if (w->is_arc()) os << "~" << w->arc.value();
    }
    out_.log += "  " + os.str() + "\n";
  }

  void draw() {
    std::vector<std::vector<std::shared_ptr<M::Wall>>> recs;
    for (int attempt = 0;; ++attempt) {
      recs.clear();
      std::vector<std::shared_ptr<M::Wall>> all;
      for (std::size_t k = 0; k < model_.size(); ++k) {
        recs.push_back(records_of(static_cast<int>(k), model_[k].outer));
        all.insert(all.end(), recs.back().begin(), recs.back().end());
      }
      if (!snap_hazard(model_, all)) break;
      if (attempt == 20) throw std::runtime_error("no drawing of the plan keeps clear of the snapping tolerance");
    }
    if (r_.chance(0.5)) {
      // As a file or the demo builder gives it: everything, then one repair.
      for (const auto& rs : recs) p_.walls().insert(p_.walls().end(), rs.begin(), rs.end());
      repair();
      log("drawn at once");
    } else {
      // As the canvas commits them: the outline, then one partition at a time.
      for (std::size_t k = 0; k < recs.size(); ++k) {
        p_.walls().insert(p_.walls().end(), recs[k].begin(), recs[k].end());
        if (k >= 3) repair();
      }
      log("drawn one wall at a time");
    }
  }

  // Draws wall k of the model into the project and repairs; false when no
  // drawing keeps clear of the snapping tolerance. A wall drawn by an edit is
  // as high as the highest walls, so that it lowers no room's ceiling (a room
  // hangs its ceiling under its lowest wall, one standing free inside it too).
  bool commit_new(int k, double height = 3000.0) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      auto recs = records_of(k, false, height);
      auto all = p_.walls();
      all.insert(all.end(), recs.begin(), recs.end());
      if (snap_hazard(model_, all)) continue;
      p_.walls().insert(p_.walls().end(), recs.begin(), recs.end());
      repair();
      return true;
    }
    return false;
  }

  // ---- checks

  // Notes a step (the last one is named if something throws).
  void log(const std::string& s) {
    last_step_ = s;
    if (opt_.verbose) out_.log += "  " + s + "\n";
  }

  std::string plan_text() const {
    std::ostringstream os;
    os << W_ << " x " << H_ << " mm, walls " << t_out_ << "/" << t_in_ << ", " << (model_.size() - 4) << " partitions";
    if (arc_side_ >= 0) os << ", arc side " << arc_side_;
    // Walls meeting a wall from opposite sides close together, and junctions
    // in the last 2 % of a wall.
    std::vector<double> offsets;
    int end_zone = 0, free_ends = 0;
    for (std::size_t i = 0; i < model_.size(); ++i) {
      const MWall& W = model_[i];
      if (W.is_arc()) continue;
      const bool hz = horiz(W);
      std::vector<double> side[2];
      for (std::size_t j = 0; j < model_.size(); ++j) {
        const MWall& J = model_[j];
        if (j == i || J.is_arc() || horiz(J) == hz) continue;
        const double x = coord(J);
        if (x <= lo(W) || x >= hi(W)) continue;
        if (eq(lo(J), coord(W))) side[1].push_back(x);
        else if (eq(hi(J), coord(W))) side[0].push_back(x);
        else continue;
        const double L = hi(W) - lo(W);
        if (std::min(x - lo(W), hi(W) - x) <= 0.02 * L) ++end_zone;
      }
      for (double a : side[0])
        for (double b : side[1])
          if (std::abs(a - b) <= 300) offsets.push_back(std::abs(a - b));
      for (const Point& e : {W.a, W.b}) {
        bool met = false;
        for (std::size_t j = 0; j < model_.size() && !met; ++j)
          if (j != i && on_wall(model_[j], e)) met = true;
        if (!met) ++free_ends;
      }
    }
    if (!offsets.empty()) {
      std::sort(offsets.begin(), offsets.end());
      os << ", opposite walls offset";
      for (double o : offsets) os << " " << o;
    }
    if (end_zone) os << ", " << end_zone << " junction(s) in a wall's last 2 %";
    if (free_ends) os << ", " << free_ends << " free end(s)";
    return os.str();
  }

  void fail(const std::string& step, const std::string& what) {
    out_.failures.push_back("seed " + std::to_string(seed_) + ", step \"" + step + "\": " + what + "\n  plan: " +
                            plan_text() + "\n  replay: bench_rooms_oracle --seed " + std::to_string(seed_) +
                            " --verbose");
  }

  // The rooms of the project matched to the oracle's: face i is room_of[i].
  struct Matched {
    OracleRooms want;
    std::vector<std::shared_ptr<M::Room>> rooms;
    std::vector<int> room_of;
  };

  // The oracle's rooms of a plan, remembered for the last few plans asked about.
  const OracleRooms& rooms_of(const std::vector<MWall>& m) {
    for (const auto& [plan, rooms] : seen_)
      if (plan == m) return rooms;
    if (seen_.size() == 4) seen_.erase(seen_.begin());
    seen_.emplace_back(m, oracle_rooms(m));
    return seen_.back().second;
  }

  // The oracle's rooms of the plan as it stands.
  const OracleRooms& want() { return rooms_of(model_); }

  // The smallest room of the plan whose outline holds p, or -1.
  int face_at(const Point& p) {
    const auto& rooms = want().rooms;
    int best = -1;
    for (std::size_t i = 0; i < rooms.size(); ++i)
      if (inside(p, rooms[i].ring) && (best < 0 || rooms[i].face_area < rooms[static_cast<std::size_t>(best)].face_area))
        best = static_cast<int>(i);
    return best;
  }

  Matched match(M::Project& p) {
    Matched mt;
    mt.want = want();
    mt.rooms = p.rooms();
    mt.room_of.assign(mt.want.rooms.size(), -1);
    for (std::size_t f = 0; f < mt.want.rooms.size(); ++f)
      for (std::size_t i = 0; i < mt.rooms.size(); ++i)
        if (mt.rooms[i]->polygon.size() >= 3 && inside(mt.want.rooms[f].probe, mt.rooms[i]->polygon))
          mt.room_of[f] = mt.room_of[f] == -1 ? static_cast<int>(i) : -2;
    return mt;
  }

  static std::string room_text(const M::Room& r) {
    const double a = std::abs(shoelace(r.polygon));
    Point c{0, 0};
    for (const Point& p : r.polygon) c = vadd(c, p);
    if (!r.polygon.empty()) c = vmul(c, 1.0 / r.polygon.size());
    return "[" + r.key + "] near " + at_text(c) + " (" + fmt("%.4f", r.area) + " m², outline " + fmt("%.4f", a / 1e6) +
           " m²)";
  }

  // Rooms against the oracle; true when they agree.
  bool check(const std::string& step, M::Project* other = nullptr) {
    ++out_.steps;
    M::Project& p = other ? *other : p_;
    if (opt_.differential) {
      // Both find the rooms from the same walls and room data: the project
      // with what it kept of earlier rebuilds, a copy of it with nothing.
      p.invalidate_rooms();
      M::Project fresh = M::Project::from_dict(M::dict_form(p, false, M::Digits::exact));
      const auto local = p.rooms();
      const auto full = fresh.rooms();
      std::string d = rooms_differ(local.vec(), full.vec());
      if (d.empty() && !M::same_value(p.floor().room_data, fresh.floor().room_data)) d = "the room data differs";
      if (!d.empty()) {
        fail(step, "the rooms differ from a rebuild from scratch: " + d);
        return false;
      }
    }
    const Matched mt = match(p);
    std::vector<std::string> diffs;
    const auto& want = mt.want.rooms;
    if (mt.rooms.size() != want.size())
      diffs.push_back("expected " + std::to_string(want.size()) + " rooms, found " + std::to_string(mt.rooms.size()));
    std::vector<int> faces_of(mt.rooms.size(), 0);
    for (int i : mt.room_of)
      if (i >= 0) ++faces_of[static_cast<std::size_t>(i)];
    for (std::size_t f = 0; f < want.size(); ++f) {
      const OFace& o = want[f];
      const std::string where = "room near " + at_text(o.centroid) + " (" + fmt("%.4f", o.room_area / 1e6) + " m²)";
      if (mt.room_of[f] == -1) {
        diffs.push_back("missing " + where);
        continue;
      }
      if (mt.room_of[f] == -2) {
        diffs.push_back("several rooms overlap the " + where);
        continue;
      }
      const M::Room& r = *mt.rooms[static_cast<std::size_t>(mt.room_of[f])];
      if (faces_of[static_cast<std::size_t>(mt.room_of[f])] > 1) continue;  // reported below
      const double got = r.area * 1e6;
      if (std::abs(got - o.room_area) > AREA_TOL_MM2)
        diffs.push_back("area of " + room_text(r) + ": expected " + fmt("%.4f", o.room_area / 1e6) + " m² (off by " +
                        fmt("%.1f", (got - o.room_area) / 100.0) + " cm²)");
    }
    for (std::size_t i = 0; i < mt.rooms.size(); ++i) {
      if (faces_of[i] == 0) diffs.push_back("unexpected room " + room_text(*mt.rooms[i]));
      if (faces_of[i] > 1)
        diffs.push_back("room " + room_text(*mt.rooms[i]) + " covers " + std::to_string(faces_of[i]) + " expected rooms");
    }
    if (diffs.empty()) return true;
    std::string all;
    for (const auto& d : diffs) all += "\n    " + d;
    fail(step, all);
    if (opt_.verbose) {
      auto ring_text = [](const Ring& r) {
        std::string t;
        for (const Point& q : r) t += " (" + fmt("%.1f", q.x) + "," + fmt("%.1f", q.y) + ")";
        return t;
      };
      for (const auto& r : mt.rooms)
        out_.log += "  room [" + r->key + "] outline" + ring_text(r->polygon) + "\n    clear" + ring_text(r->interior) + "\n";
      for (const auto& f : want) out_.log += "  expected" + ring_text(f.ring) + "\n";
    }
    return false;
  }

  // Every room whose outline is one kept from the last step (or, after a
  // move, moved only a little) has the settings it had.
  bool check_kept(const std::string& step, const std::vector<Kept>& before, bool nudged, M::Project* other = nullptr) {
    M::Project& p = other ? *other : p_;
    const Matched mt = match(p);
    std::vector<std::string> diffs;
    std::vector<Ring> now;
    for (const auto& f : mt.want.rooms) now.push_back(canon(f.ring));
    for (std::size_t f = 0; f < mt.want.rooms.size(); ++f) {
      if (mt.room_of[f] < 0) continue;
      const OFace& o = mt.want.rooms[f];
      const Kept* k = nullptr;
      bool exact = false;
      for (const Kept& b : before)
        if (same_ring(b.canon, now[f])) {
          k = &b;
          exact = true;
        }
      if (!k && nudged) {
        for (const Kept& b : before) {
          if (!inside(o.probe, b.ring)) continue;
          if (vlen(vsub(b.centroid, o.centroid)) > NUDGE_CENTROID_MM) continue;
          if (std::abs(b.area - o.face_area) > NUDGE_AREA_SHARE * b.area) continue;
          bool still_there = false;
          for (const Ring& n : now) still_there = still_there || same_ring(n, b.canon);
          if (!still_there) k = &b;
        }
      }
      if (!k) continue;
      const M::Room& r = *mt.rooms[static_cast<std::size_t>(mt.room_of[f])];
      std::string d;
      auto cmp = [&](const char* what, const std::string& was, const std::string& is) {
        if (was != is) d += std::string(" ") + what + " \"" + was + "\" -> \"" + is + "\";";
      };
      cmp("name", k->name, r.name);
      cmp("floor", k->mat, r.mat);
      cmp("ceiling", k->ceil, r.ceil);
      // A nudged room may be bounded by other walls now, of another height.
      if (exact && std::abs(k->ceil_h - r.ceil_h) > 0.06)
        d += " ceiling height " + fmt("%.2f", k->ceil_h) + " -> " + fmt("%.2f", r.ceil_h) + ";";
      if (!d.empty())
        diffs.push_back(std::string(exact ? "room" : "nudged room") + " near " + at_text(o.centroid) + " [" + r.key +
                        "] lost its settings:" + d);
    }
    if (diffs.empty()) return true;
    std::string all;
    for (const auto& d : diffs) all += "\n    " + d;
    fail(step, all);
    return false;
  }

  // Gives every room the oracle sees that carries no settings of the user's
  // a name, a floor and a ceiling, then remembers the settings of all rooms.
  void name_new_rooms() {
    Matched mt = match(p_);
    bool named = false;
    for (std::size_t f = 0; f < mt.want.rooms.size(); ++f) {
      if (mt.room_of[f] < 0) continue;
      auto& r = *mt.rooms[static_cast<std::size_t>(mt.room_of[f])];
      if (r.name.rfind(NAME_TAG, 0) == 0) continue;
      M::RoomProps props;
      props.name = Value(NAME_TAG + std::to_string(++named_));
      props.mat = Value(r_.pick(FLOORS));
      props.ceil = Value(r_.pick(CEILINGS));
      p_.set_room_prop(r, props);
      named = true;
    }
    if (named) {
      p_.invalidate_rooms();
      mt = match(p_);
    }
    kept_.clear();
    for (std::size_t f = 0; f < mt.want.rooms.size(); ++f) {
      if (mt.room_of[f] < 0) continue;
      const auto& r = *mt.rooms[static_cast<std::size_t>(mt.room_of[f])];
      const OFace& o = mt.want.rooms[f];
      kept_.push_back({canon(o.ring), o.ring, o.centroid, o.face_area, r.name, r.mat, r.ceil, r.ceil_h});
    }
  }

  // ---- edits

  void edits() {
    std::vector<int> steps{0, 2, 3, 4, 5};
    for (int i = r_.between(1, 3); i > 0; --i) steps.push_back(1);
    r_.shuffle(steps);
    for (int s : steps) {
      bool ok = true;
      switch (s) {
        case 0:
        case 1: ok = step_move(); break;
        case 2: ok = step_split(); break;
        case 3: ok = step_delete_redraw(); break;
        case 4: ok = step_undo(); break;
        case 5: ok = step_save(); break;
      }
      if (!ok) return;
    }
  }

  // The centre line of a straight record along x or y: (horizontal, line, lo, hi).
  static std::optional<std::tuple<bool, double, double, double>> line_of(const M::Wall& w) {
    if (w.is_arc()) return std::nullopt;
    const Point p{w.x1.value(), w.y1.value()}, q{w.x2.value(), w.y2.value()};
    if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y))) return std::nullopt;
    const Point u = vunit(vsub(q, p));
    const Point n{u.y, -u.x};
    const double t = w.thick.value() / 2;
    const Point a = vadd(p, vmul(n, t)), b = vadd(q, vmul(n, t));
    auto snap = [](double v) { return std::abs(v - std::round(v)) < 1e-6 ? std::round(v) : v; };
    if (std::abs(a.y - b.y) < 1e-9) return std::make_tuple(true, snap(a.y), snap(std::min(a.x, b.x)), snap(std::max(a.x, b.x)));
    if (std::abs(a.x - b.x) < 1e-9) return std::make_tuple(false, snap(a.x), snap(std::min(a.y, b.y)), snap(std::max(a.y, b.y)));
    return std::nullopt;
  }

  // The model wall a record's centre line lies on, or -1.
  int model_of(bool hz, double c, double l, double h) const {
    for (std::size_t k = 0; k < model_.size(); ++k) {
      const MWall& w = model_[k];
      if (w.is_arc() || horiz(w) != hz || std::abs(coord(w) - c) > 1e-6) continue;
      if (lo(w) <= l + 1e-6 && hi(w) >= h - 1e-6) return static_cast<int>(k);
    }
    return -1;
  }

  // Drags one wall record across itself by 3 to 200 mm (whole-wall drag) and
  // repairs, as the canvas does when the drag ends. False when the step fails.
  bool step_move(std::string* label_out = nullptr) {
    auto recs = p_.walls();
    r_.shuffle(recs);
    for (const auto& rec : recs) {
      const auto line = line_of(*rec);
      if (!line) continue;
      const auto [hz, c, l, h] = *line;
      if (h - l < 300.0) continue;
      const int k = model_of(hz, c, l, h);
      if (k < 0) continue;
      for (int attempt = 0; attempt < 3; ++attempt) {
        const double d = r_.between(3, 200) * (r_.chance(0.5) ? 1.0 : -1.0);
        std::string expect;
        auto moved = apply_move(model_, k, l, h, d, &expect);
        if (!moved || !unfit(*moved).empty() || rooms_of(*moved).borderline) continue;
        const M::Wall was = *rec;
        if (hz) {
          rec->y1 = rec->y1.value() + d;
          rec->y2 = rec->y2.value() + d;
        } else {
          rec->x1 = rec->x1.value() + d;
          rec->x2 = rec->x2.value() + d;
        }
        if (snap_hazard(*moved, p_.walls())) {
          *rec = was;
          continue;
        }
        const std::string label = "move " + rec->uid + " (" + (hz ? "y " : "x ") + fmt("%.0f", c) + ", " +
                                  fmt("%.0f", l) + ".." + fmt("%.0f", h) + ", " +
                                  fmt("%.0f", model_[static_cast<std::size_t>(k)].thick) + " thick) by " +
                                  fmt("%+.0f", d) + " mm: " + expect;
        model_ = std::move(*moved);
        log(label);
        repair();
        if (label_out) *label_out = label;
        if (!check(label) || !check_kept(label, kept_, true)) return false;
        name_new_rooms();
        return true;
      }
    }
    return true;  // nothing to move
  }

  // Draws a partition across a rectangular room.
  bool step_split() {
    const auto faces = want().rooms;
    std::vector<std::size_t> order(faces.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    r_.shuffle(order);
    for (std::size_t f : order) {
      const Ring ring = canon(faces[f].ring);
      if (ring.size() != 4) continue;
      Box b{ring[0].x, ring[0].y, ring[0].x, ring[0].y};
      bool square = true;
      for (std::size_t i = 0; i < 4; ++i) {
        const Point& p = ring[i];
        const Point& q = ring[(i + 1) % 4];
        square = square && (eq(p.x, q.x) || eq(p.y, q.y));
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
      }
      if (!square) continue;
      // Nothing stands inside it.
      bool clear = true;
      for (const MWall& w : model_)
        for (const Point& e : path_of(w))
          clear = clear && !(e.x > b.x0 + 1e-9 && e.x < b.x1 - 1e-9 && e.y > b.y0 + 1e-9 && e.y < b.y1 - 1e-9);
      if (!clear) continue;
      for (bool vertical : {r_.chance(0.5), !r_.chance(0.5)}) {
        if (arc_line(vertical, vertical ? b.y0 : b.x0) || arc_line(vertical, vertical ? b.y1 : b.x1)) continue;
        auto w = make_partition(r_, model_, b, vertical, t_in_);
        if (!w) continue;
        auto trial = model_;
        trial.push_back(*w);
        if (!unfit(trial).empty() || rooms_of(trial).borderline) continue;
        std::swap(model_, trial);
        if (!commit_new(static_cast<int>(model_.size()) - 1)) {
          std::swap(model_, trial);
          continue;
        }
        const std::string label = "split the room near " + at_text(faces[f].centroid) + " at " +
                                  (vertical ? "x " : "y ") + fmt("%.0f", vertical ? w->a.x : w->a.y);
        log(label);
        if (!check(label) || !check_kept(label, kept_, false)) return false;
        name_new_rooms();
        return true;
      }
    }
    return true;
  }

  // Deletes a partition that nothing else meets, then draws it again.
  bool step_delete_redraw() {
    std::vector<int> order;
    for (std::size_t k = 0; k < model_.size(); ++k) order.push_back(static_cast<int>(k));
    r_.shuffle(order);
    for (int k : order) {
      const MWall w = model_[static_cast<std::size_t>(k)];
      if (w.outer || w.is_arc()) continue;
      const bool hz = horiz(w);
      // Both ends meet a wall: the rooms on either side merge when it goes,
      // and no room outlived by it is bounded by it.
      bool met_a = false, met_b = false;
      for (std::size_t j = 0; j < model_.size(); ++j) {
        if (static_cast<int>(j) == k) continue;
        met_a = met_a || on_wall(model_[j], w.a);
        met_b = met_b || on_wall(model_[j], w.b);
      }
      if (!met_a || !met_b) continue;
      // Rooms on its two sides, not one room on both (a wall joining a ring
      // of walls to the room around it bounds that room).
      const Point mid = vmul(vadd(w.a, w.b), 0.5), off = hz ? Point{0, w.thick} : Point{w.thick, 0};
      const int side_a = face_at(vadd(mid, off)), side_b = face_at(vsub(mid, off));
      if (side_a < 0 || side_b < 0 || side_a == side_b) continue;
      bool leaf = true;
      for (std::size_t j = 0; j < model_.size() && leaf; ++j) {
        if (static_cast<int>(j) == k) continue;
        for (const Point& e : path_of(model_[j])) leaf = leaf && !on_wall(w, e);
        const MWall& J = model_[j];
        if (!J.is_arc() && horiz(J) != hz && coord(J) > lo(w) && coord(J) < hi(w) && lo(J) < coord(w) && hi(J) > coord(w))
          leaf = false;
      }
      if (!leaf) continue;
      std::vector<std::shared_ptr<M::Wall>> recs;
      std::vector<std::pair<double, double>> spans;
      for (const auto& rec : p_.walls()) {
        const auto line = line_of(*rec);
        if (!line) continue;
        const auto [rh, c, l, h] = *line;
        if (rh != hz || std::abs(c - coord(w)) > 1e-6 || l < lo(w) - 1e-6 || h > hi(w) + 1e-6) continue;
        recs.push_back(rec);
        spans.emplace_back(l, h);
      }
      std::sort(spans.begin(), spans.end());
      bool whole = !spans.empty() && std::abs(spans.front().first - lo(w)) < 1e-6 &&
                   std::abs(spans.back().second - hi(w)) < 1e-6;
      for (std::size_t i = 0; i + 1 < spans.size(); ++i) whole = whole && std::abs(spans[i].second - spans[i + 1].first) < 1e-6;
      if (!whole) continue;
      auto without = model_;
      without.erase(without.begin() + k);
      if (rooms_of(without).borderline) continue;

      const std::vector<Kept> before = kept_;
      const std::string label = "delete " + recs.front()->uid + " (" + (hz ? "y " : "x ") + fmt("%.0f", coord(w)) + ")";
      log(label);
      auto& ws = p_.walls();
      std::erase_if(ws, [&](const std::shared_ptr<M::Wall>& x) { return std::find(recs.begin(), recs.end(), x) != recs.end(); });
      repair();
      model_ = std::move(without);
      if (!check(label) || !check_kept(label, before, false)) return false;
      model_.push_back(w);
      const std::string again = "draw it again";
      log(again);
      if (!commit_new(static_cast<int>(model_.size()) - 1, recs.front()->height.value())) {
        // No drawing keeps clear of the snapping tolerance: draw it as before.
        p_.walls().insert(p_.walls().end(), recs.begin(), recs.end());
        repair();
      }
      if (!check(label + ", " + again) || !check_kept(label + ", " + again, before, false)) return false;
      name_new_rooms();
      return true;
    }
    return true;
  }

  // Takes an undo snapshot, moves a wall, and undoes the move.
  bool step_undo() {
    const Value snap = p_.to_dict(false);
    const auto model_before = model_;
    const auto kept_before = kept_;
    std::string label;
    if (!step_move(&label)) return false;
    if (label.empty()) return true;
    p_.replace_with(M::Project::from_dict(snap));
    p_.invalidate_rooms();
    model_ = model_before;
    const std::string step = "undo " + label;
    log(step);
    if (!check(step) || !check_kept(step, kept_before, false)) return false;
    name_new_rooms();
    return true;
  }

  // Saves the project and opens the file again.
  bool step_save() {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.json");
    const std::string step = "save and open again";
    log(step);
    if (!orvu::io::save_project(path, p_)) {
      fail(step, "the project could not be saved");
      return false;
    }
    p_.replace_with(orvu::io::load_project(path));
    p_.invalidate_rooms();
    if (!check(step) || !check_kept(step, kept_, false)) return false;
    name_new_rooms();
    return true;
  }

  unsigned seed_;
  Options opt_;
  Draws r_;
  Outcome out_;
  M::Project p_;
  std::vector<MWall> model_;
  std::vector<Kept> kept_;
  std::deque<std::pair<std::vector<MWall>, OracleRooms>> seen_;
  double W_ = 0, H_ = 0, t_out_ = 0, t_in_ = 0;
  int arc_side_ = -1;
  int max_parts_ = 0, parts_ = 0, named_ = 0;
  std::string last_step_ = "plan";
};

}  // namespace

// ---------------------------------------------------------------- public

std::vector<Point> arc_points(const MWall& w, int n) {
  const Point chord = vsub(w.b, w.a);
  const double half = vlen(chord) / 2;
  const double s = std::abs(w.sag);
  const Point u = vunit(chord);
  const Point right{-u.y, u.x};
  const Point f = w.sag > 0 ? right : vmul(right, -1.0);
  const double r = (half * half + s * s) / (2 * s);
  const Point apex = vadd(vmul(vadd(w.a, w.b), 0.5), vmul(f, s));
  const Point c = vsub(apex, vmul(f, r));
  const double t0 = std::atan2(w.a.y - c.y, w.a.x - c.x);
  const double t1 = std::atan2(w.b.y - c.y, w.b.x - c.x);
  const double tm = std::atan2(apex.y - c.y, apex.x - c.x);
  // Of the two ways round from a to b, the one through the apex.
  double sweep = std::remainder(t1 - t0, 2 * std::numbers::pi);
  const double alt = sweep > 0 ? sweep - 2 * std::numbers::pi : sweep + 2 * std::numbers::pi;
  auto through = [&](double sw) { return std::abs(std::remainder(t0 + sw / 2 - tm, 2 * std::numbers::pi)); };
  if (through(alt) < through(sweep)) sweep = alt;
  std::vector<Point> out;
  for (int i = 0; i < n; ++i) {
    if (i == 0) out.push_back(w.a);
    else if (i == n - 1) out.push_back(w.b);
    else {
      const double t = t0 + sweep * i / (n - 1);
      out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
  }
  return out;
}

OracleRooms oracle_rooms(const std::vector<MWall>& walls) {
  OracleRooms out;
  if (walls.empty()) return out;
  Geos g;
  std::vector<std::vector<Point>> paths;
  std::vector<Geos::Geom> lines;
  for (const MWall& w : walls) {
    paths.push_back(path_of(w));
    lines.push_back(g.line(paths.back()));
  }
  const auto all = g.collection(GEOS_MULTILINESTRING, lines);
  std::vector<std::pair<Point, Point>> cuts;
  const auto faces = g.polygonize(g.node(all), &cuts);

  // How far the floor starts from the centre line along an edge of a face.
  auto inset_along = [&](const Point& p, const Point& q) {
    const Point u = vunit(vsub(q, p));
    for (std::size_t k = 0; k < walls.size(); ++k)
      for (std::size_t i = 0; i + 1 < paths[k].size(); ++i) {
        const Point& a = paths[k][i];
        const Point& b = paths[k][i + 1];
        if (std::abs(vcross(u, vunit(vsub(b, a)))) > 1e-9) continue;
        if (dist_seg(p, a, b) < 1e-6 && dist_seg(q, a, b) < 1e-6) return inset_of(walls[k]);
      }
    throw std::runtime_error("a face edge lies on no wall near " + at_text(p));
  };

  // The bodies of the walls along one outline of a face (its shell, or a ring
  // of walls standing inside it), as far as they reach into the face: a strip
  // along every edge, and at every corner that turns away from the face the
  // piece up to where the two walls' faces meet. `side` is 1 when the face
  // lies to the left of the ring's edges, -1 when to the right.
  auto outline_body = [&](const Ring& ring, double side, std::vector<Geos::Geom>& body) {
    const std::size_t n = ring.size();
    std::vector<Point> dir(n), nrm(n);
    std::vector<double> inset(n);
    for (std::size_t e = 0; e < n; ++e) {
      const Point& p = ring[e];
      const Point& q = ring[(e + 1) % n];
      dir[e] = vunit(vsub(q, p));
      nrm[e] = vmul(Point{-dir[e].y, dir[e].x}, side);  // into the face
      inset[e] = inset_along(p, q);
      if (inset[e] > 0) {
        const Point o = vmul(nrm[e], inset[e]);
        body.push_back(g.polygon({p, q, vadd(q, o), vadd(p, o)}));
      }
    }
    for (std::size_t v = 0; v < n; ++v) {
      const std::size_t e1 = (v + n - 1) % n, e2 = v;
      const double d1 = inset[e1], d2 = inset[e2];
      if (std::max(d1, d2) <= 0) continue;
      const double den = vcross(dir[e1], dir[e2]);
      if (std::abs(den) < 1e-9) continue;
      if (den * side > 0 && std::min(d1, d2) > 0) continue;  // the strips cover a corner turning toward the face
      const Point& V = ring[v];
      const Point A = vadd(V, vmul(nrm[e1], d1)), B = vadd(V, vmul(nrm[e2], d2));
      const Point M = vadd(A, vmul(dir[e1], vcross(vsub(B, A), dir[e2]) / den));
      if (vlen(vsub(M, V)) > 10 * std::max(d1, d2) + 1) continue;
      auto piece = g.hull({V, A, M, B});
      if (g.area(piece) > 1e-9) body.push_back(std::move(piece));
    }
  };

  const double limit = ROOM_MIN_M2 * 1e6;
  for (int i = 0; i < g.count(faces); ++i) {
    const GEOSGeometry* poly = g.part(faces, i);
    const auto face = g.clone(poly);
    OFace f;
    f.ring = g.shell(poly);
    std::vector<Geos::Geom> body;
    outline_body(f.ring, shoelace(f.ring) > 0 ? 1.0 : -1.0, body);
    // A ring of walls inside the face, joined to its outline by a wall that
    // runs from one to the other, is wall too, and so is the joining wall on
    // both of its sides (ends of walls standing free are floor).
    for (int h = 0; h < g.holes(poly); ++h) {
      const Ring ring = g.hole(poly, h);
      outline_body(ring, shoelace(ring) > 0 ? -1.0 : 1.0, body);
    }
    for (const auto& [p, q] : cuts) {
      if (!g.contains(face, vmul(vadd(p, q), 0.5))) continue;
      const double d = inset_along(p, q);
      if (d <= 0) continue;
      const Point u = vunit(vsub(q, p));
      const Point o = vmul(Point{-u.y, u.x}, d);
      body.push_back(g.polygon({vsub(p, o), vsub(q, o), vadd(q, o), vadd(p, o)}));
    }
    f.face_area = g.area(face);
    auto floor = body.empty() ? g.clone(poly) : g.difference(face, g.unite(g.collection(GEOS_GEOMETRYCOLLECTION, body)));
    f.room_area = g.area(floor);
    f.probe = g.point(g.point_on_surface(g.empty(floor) ? face : floor));
    f.centroid = g.point(g.centroid(face));
    if (std::abs(f.room_area - limit) < 0.1e6) out.borderline = true;
    if (f.room_area >= limit) out.rooms.push_back(std::move(f));
  }
  return out;
}

Outcome run_seed(unsigned seed, const Options& opt) { return Run(seed, opt).go(); }

}  // namespace orvu::oracle
