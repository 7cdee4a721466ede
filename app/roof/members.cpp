#include "roof/members.h"

#include "base/num.h"
#include "data/roofs.h"
#include "geom/polygon.h"
#include "roof/lines.h"
#include "roof/params.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace D = orvu::data;
namespace G = orvu::geom;

namespace orvu::roof {

namespace {

// Most samples along one line: 120 mm steps over more than 2 km.
constexpr double RUN_SAMPLES_MAX = 20000.0;
// Most stations along one edge or axis, and steps up one rafter.
constexpr int STATIONS_MAX = 100000;

std::size_t mem_cap() { return static_cast<std::size_t>(D::ROOF_MEM_MAX_N); }

// A spacing: the member's own pitch when set, the fallback otherwise, never below
// the smallest member spacing.
double spacing_of(const Value& spec, double fallback) {
  const Value& pv = get(spec, "pitch");
  return std::max(D::ROOF_MEM_MIN, truthy(pv) ? num::float_or(pv, fallback) : fallback);
}

// Lays one pass at `spacing` with `lay`; a pass over the cap is redone once at
// double spacing, and the result cut at the cap. `lay` may stop once its list
// passes the cap.
template <class Lay>
std::vector<Member> two_passes(double spacing, Lay lay) {
  std::vector<Member> res;
  for (int pass = 0; pass < 2; ++pass) {
    res.clear();
    lay(spacing, res);
    if (res.size() <= mem_cap()) break;
    spacing *= 2.0;
  }
  if (res.size() > mem_cap()) res.resize(mem_cap());
  return res;
}

// Calls `lay(band, n_in, u, L)` for every band of 200 mm or more, in band
// order, until `res` passes the cap.
template <class Lay>
void each_band(const Ring& ring, const Field& fld, const std::vector<Member>& res, Lay lay) {
  for (const Band& band : _bands(fld)) {
    if (res.size() > mem_cap()) break;
    const Point e = band.b - band.a;
    const double L = std::hypot(e.x, e.y);
    if (!(L >= 200.0) || !std::isfinite(L)) continue;
    // The plane's own inward side: right for a court's edges and a notch,
    // where the side facing the centre is not.
    lay(band, fld.E[static_cast<std::size_t>(band.ix)].n, e * (1.0 / L), L);
  }
}

}  // namespace

Members _members(const Ring& ring, const Field& fld, const Value& p) {
  Members m;
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) m[k];
  if (ring.size() < 3) return m;
  const Value &pur = get(p, "purlin"), &bat = get(p, "batten");
  const Value &raf = get(p, "rafter"), &tru = get(p, "truss");
  if (truthy(get(pur, "on"))) m["purlin"] = _purlins(ring, fld, pur);
  if (truthy(get(raf, "on"))) m["rafter"] = _rafters(ring, fld, raf);
  if (truthy(get(bat, "on"))) m["batten"] = _purlins(ring, fld, bat);
  if (truthy(get(tru, "on"))) m["truss"] = _trusses(ring, fld, tru, p);
  return m;
}

std::vector<Band> _bands(const Field& fld) {
  std::vector<Band> out;
  if (fld.kind == "gable") {
    for (std::size_t i = 0; i < fld.long_ix.size() && i < fld.long_e.size(); ++i)
      out.push_back({fld.long_ix[i], fld.long_e[i].first, fld.long_e[i].second});
    return out;
  }
  for (std::size_t i = 0; i < fld.edges.size(); ++i)
    out.push_back({static_cast<int>(i), fld.edges[i].first, fld.edges[i].second});
  return out;
}

Point _inward(const Ring&, const Point& a, const Point& b, const Field& fld) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double L = std::hypot(dx, dy);
  if (L == 0.0) L = 1.0;
  const Point mid{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  Point n{-dy / L, dx / L};
  if ((fld.centroid.x - mid.x) * n.x + (fld.centroid.y - mid.y) * n.y < 0.0) n = n * -1.0;
  return n;
}

std::vector<Run> _runs_on_line(const Ring& ring, const Field& fld, const Point& p0, const Point& dvec, double L,
                               double step, long long* left, double min_run) {
  std::vector<Run> out;
  if (!std::isfinite(L) || !(step > 0.0)) return out;
  const int n = static_cast<int>(std::max(2.0, std::min(RUN_SAMPLES_MAX, std::trunc(L / step) + 1.0)));
  if (left) {
    if (*left < n + 1) {
      *left = 0;
      return out;
    }
    *left -= n + 1;
  }
  std::optional<Run> cur;
  for (int k = 0; k <= n; ++k) {
    const double t = L * k / n;
    const Point q = p0 + dvec * t;
    const bool inside = G::point_in_poly(q, ring) && !fld.in_hole(q);
    const int edge = inside ? fld.nearest_edge(q, fld.w_ix) : -1;
    if (inside && cur && edge == cur->ix) {
      cur->t1 = t;
      continue;
    }
    if (cur && cur->t1 - cur->t0 >= min_run) out.push_back(*cur);
    cur.reset();
    if (inside) cur = Run{t, t, edge};
  }
  if (cur && cur->t1 - cur->t0 >= min_run) out.push_back(*cur);
  return out;
}

std::vector<Member> _purlins(const Ring& ring, const Field& fld, const Value& pur) {
  const double b = _clamp(get(pur, "b", Value(80.0)), 30.0, 300.0);
  const double h = _clamp(get(pur, "h", Value(120.0)), 30.0, 400.0);
  if (fld.kind == "flat" || fld.kind == "shed") return {};
  return two_passes(spacing_of(pur, 1200.0), [&](double spacing, std::vector<Member>& res) {
    long long left = ROW_SAMPLES_MAX;
    const auto full = [&] { return res.size() > mem_cap() || left <= 0; };
    const double bands = static_cast<double>(std::max<std::size_t>(1, _bands(fld).size()));
    each_band(ring, fld, res, [&](const Band& band, const Point& n_in, const Point& u, double L) {
      // Rows kilometres long are sampled coarser, so that the rows the cap
      // can take fit the budget.
      const double need = std::min(fld.dmax / spacing + 1.0, double(mem_cap()) + 1.0) * bands;
      // A short edge (an arc's) is sampled finer and keeps its short rows:
      // its slope narrows to its own length and less.
      const double step = std::max(std::min(120.0, L / 8.0), L * need / double(ROW_SAMPLES_MAX));
      const double min_run = std::min(200.0, L / 4.0);
      int rows = 0;
      for (double d = spacing * 0.5; d <= fld.dmax + 1.0 && !full() && rows < STATIONS_MAX; d += spacing, ++rows) {
        // A slope widens past a re-entrant corner: the row looks that far
        // beyond the edge's ends and keeps what lies on its own slope.
        const double past = fld.E[static_cast<std::size_t>(band.ix)].ext_a || fld.E[static_cast<std::size_t>(band.ix)].ext_b ? d + spacing : 0.0;
        const Point p0 = band.a + n_in * d - u * past;
        for (const Run& r : _runs_on_line(ring, fld, p0, u, L + 2.0 * past, step, &left, min_run)) {
          if (r.ix != band.ix) continue;
          const Point q0 = p0 + u * r.t0, q1 = p0 + u * r.t1;
          res.push_back({{q0.x, q0.y, fld.z(q0) - h}, {q1.x, q1.y, fld.z(q1) - h}, b, h});
        }
      }
    });
  });
}

std::vector<Member> _rafters(const Ring& ring, const Field& fld, const Value& raf) {
  const double b = _clamp(get(raf, "b", Value(50.0)), 20.0, 200.0);
  const double h = _clamp(get(raf, "h", Value(80.0)), 20.0, 300.0);
  return two_passes(spacing_of(raf, 350.0), [&](double spacing, std::vector<Member>& res) {
    long long left = ROW_SAMPLES_MAX;
    const auto full = [&] { return res.size() > mem_cap() || left <= 0; };
    const double reach = fld.dmax + 800.0;
    each_band(ring, fld, res, [&](const Band& band, const Point& n_in, const Point& u, double L) {
      for (int k = 0; k < STATIONS_MAX && !full(); ++k) {
        const double s = (k + 0.5) * spacing;
        if (s > L) break;
        const Point q = band.a + u * s;
        --left;
        if (fld.nearest_edge(q, fld.w_ix) != band.ix) continue;
        // Walked up in 150 mm steps while on its own slope, then laid as the
        // fewest straight pieces that follow the slope within 3 mm: one
        // member on a plane.
        std::vector<P3> walk{{q.x, q.y, fld.z(q) - h}};
        std::vector<Point> prof{{0.0, walk.back().z}};
        double d = 0.0;
        for (int st = 0; d < reach && st < STATIONS_MAX; ++st) {
          d += 150.0;
          --left;
          const Point p = q + n_in * d;
          if (!G::point_in_poly(p, ring) || fld.in_hole(p)) break;
          if (d > 225.0 && fld.nearest_edge(p, fld.w_ix) != band.ix) break;
          walk.push_back({p.x, p.y, fld.z(p) - h});
          prof.push_back({d, walk.back().z});
        }
        const std::vector<Point> keep = _simplify(prof, 3.0);
        for (std::size_t j = 0; j + 1 < keep.size() && !full(); ++j) {
          const auto at = [&](double dd) { return walk[static_cast<std::size_t>(std::lround(dd / 150.0))]; };
          res.push_back({at(keep[j].x), at(keep[j + 1].x), b, h});
        }
      }
    });
  });
}

std::vector<Member> _trusses(const Ring& ring, const Field& fld, const Value& tru, const Value& p) {
  const std::string kind = text_of(get(p, "kind"));
  if (kind != "gable" && kind != "mansard" && kind != "half_hip") return {};
  if (ring.empty()) return {};
  const double w = _clamp(get(tru, "width", Value(120.0)), 60.0, 300.0);
  const double spacing = spacing_of(tru, 3600.0);
  const double d = _clamp(Value(std::max(80.0, w * 0.8)), 60.0, 300.0);
  const Point u = fld.u, v = fld.v;
  double smin = std::numeric_limits<double>::infinity(), smax = -smin;
  for (const Point& c : ring) {
    const double s = c.x * u.x + c.y * u.y;
    smin = std::min(smin, s), smax = std::max(smax, s);
  }
  const double z0 = fld.eave_z;
  std::vector<Member> res;
  const Point c = ring.front();
  int stations = 0;
  long long left = ROW_SAMPLES_MAX;
  for (double t = spacing * 0.5; t < smax - smin && stations < STATIONS_MAX && left > 0; t += spacing, ++stations) {
    const double base = smin + t;
    const Point p0 = c + u * (base - (c.x * u.x + c.y * u.y));
    const Point start = p0 - v * 40000.0;
    // A truss spans the roof from eave to eave: the runs of the two slopes
    // that meet at the ridge make one.
    std::vector<Run> spans;
    for (const Run& r : _runs_on_line(ring, fld, start, v, 80000.0, 200.0, &left)) {
      if (!spans.empty() && r.t0 - spans.back().t1 <= 400.0) spans.back().t1 = r.t1;
      else spans.push_back(r);
    }
    for (const Run& r : spans) {
      const Point a0 = start + v * r.t0, a1 = start + v * r.t1;
      const Point m{(a0.x + a1.x) / 2.0, (a0.y + a1.y) / 2.0};
      const double zm = fld.z(m) - d;
      // Too little height over the middle: the post would hang below the
      // bottom chord, through the ceiling.
      if (zm < z0) continue;
      const P3 top{a0.x, a0.y, fld.z(a0) - d}, top2{a1.x, a1.y, fld.z(a1) - d}, mid{m.x, m.y, zm};
      res.push_back({{a0.x, a0.y, z0}, {a1.x, a1.y, z0}, w, d});
      res.push_back({top, mid, w, d});
      res.push_back({mid, top2, w, d});
      res.push_back({{m.x, m.y, z0}, mid, w, d});
    }
    if (res.size() > mem_cap()) break;
  }
  if (res.size() > mem_cap()) res.resize(mem_cap());
  return res;
}

}  // namespace orvu::roof
