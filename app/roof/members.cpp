#include "roof/members.h"

#include "base/num.h"
#include "data/roofs.h"
#include "geom/polygon.h"
#include "roof/params.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace D = orvu::data;
namespace G = orvu::geom;

namespace orvu::roof {

namespace {

// Most samples along one line: 120 mm steps over more than 2 km.
constexpr double RUN_SAMPLES_MAX = 20000.0;

}  // namespace

Members _members(const Ring& ring, const Field& fld, const Value& p) {
  Members m;
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) m[k];
  if (ring.size() < 3) return m;
  const Value &pur = get(p, "purlin"), &bat = get(p, "batten");
  if (truthy(get(pur, "on"))) m["purlin"] = _purlins(ring, fld, pur);
  if (truthy(get(bat, "on"))) m["batten"] = _purlins(ring, fld, bat);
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
                               double step) {
  std::vector<Run> out;
  if (!std::isfinite(L) || !(step > 0.0)) return out;
  const int n = static_cast<int>(std::max(2.0, std::min(RUN_SAMPLES_MAX, std::trunc(L / step) + 1.0)));
  std::optional<Run> cur;
  for (int k = 0; k <= n; ++k) {
    const double t = L * k / n;
    const Point q = p0 + dvec * t;
    const bool inside = G::point_in_poly(q, ring);
    const int edge = inside ? fld.nearest_edge(q) : -1;
    if (inside && cur && edge == cur->ix) {
      cur->t1 = t;
      continue;
    }
    if (cur && cur->t1 - cur->t0 >= 200.0) out.push_back(*cur);
    cur.reset();
    if (inside) cur = Run{t, t, edge};
  }
  if (cur && cur->t1 - cur->t0 >= 200.0) out.push_back(*cur);
  return out;
}

std::vector<Member> _purlins(const Ring& ring, const Field& fld, const Value& pur) {
  const double b = _clamp(get(pur, "b", Value(80.0)), 30.0, 300.0);
  const double h = _clamp(get(pur, "h", Value(120.0)), 30.0, 400.0);
  const Value& pv = get(pur, "pitch");
  double spacing = std::max(D::ROOF_MEM_MIN, truthy(pv) ? num::float_or(pv, 1200.0) : 1200.0);
  const std::size_t cap = static_cast<std::size_t>(D::ROOF_MEM_MAX_N);
  std::vector<Member> res;
  for (int pass = 0; pass < 2; ++pass) {
    res.clear();
    // Past the cap the first pass is redone anyway and the second is cut.
    const auto full = [&] { return res.size() > cap; };
    for (const Band& band : _bands(fld)) {
      if (fld.kind == "flat" || fld.kind == "shed" || full()) break;
      const Point n_in = _inward(ring, band.a, band.b, fld);
      const Point e = band.b - band.a;
      const double L = std::hypot(e.x, e.y);
      if (!(L >= 200.0) || !std::isfinite(L)) continue;
      const Point u = e * (1.0 / L);
      for (double d = spacing * 0.5; d <= fld.dmax + 1.0 && !full(); d += spacing) {
        const Point p0 = band.a + n_in * d;
        for (const Run& r : _runs_on_line(ring, fld, p0, u, L)) {
          if (r.ix != band.ix) continue;
          const Point q0 = p0 + u * r.t0, q1 = p0 + u * r.t1;
          res.push_back({{q0.x, q0.y, fld.z(q0) - h}, {q1.x, q1.y, fld.z(q1) - h}, b, h});
        }
        if (d + spacing == d) break;
      }
    }
    if (res.size() <= cap) break;
    spacing *= 2.0;
  }
  if (res.size() > cap) res.resize(cap);
  return res;
}

}  // namespace orvu::roof
