/*
 * Lays the tile relief of a roof part: rows of eave tiles, plain rib strips, or courses of tiles
 * up the slopes. _tile_faces picks the edges and the grade and shares out the budgets;
 * _ribs_on_edge then makes strips or hands over to _courses_on_edge. Both trace their lines with
 * _rib_pts, which stops where another edge's slope takes over, the outline is reached or the
 * surface drops. Tiles are rigid: each hangs on one anchor with a frame taken from the surface's
 * tilt, and is left out when it would stand in the air.
 */
#include "roof/faces.h"

#include "base/num.h"
#include "data/roofs.h"
#include "roof/lines.h"
#include "tilegen/tiles.h"

#include <algorithm>
#include <cmath>

namespace D = orvu::data;
namespace TG = orvu::tilegen;

namespace orvu::roof {

namespace {

using mesh::Vec3;

// Most tile columns along one edge: a column per 200 mm over 400 m.
constexpr int COLUMNS_MAX = 2000;
// Columns whose cells are all counted; past them a few are walked.
constexpr int COLUMNS_COUNTED = 400;
constexpr int COLUMNS_PROBED = 16;
// Most samples up one rib line.
constexpr int RIB_STEPS_MAX = 100000;
// How far clear of the roof a tile's corner may stand (mm) before the tile
// is left out; a tile's own height counts when it is taller.
constexpr double FLOAT_TOL = 40.0;

P3 unit3(const P3& v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (l == 0.0) l = 1.0;
  return {v.x / l, v.y / l, v.z / l};
}

P3 cross3(const P3& a, const P3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot3(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

std::vector<int> all_edges(const Field& fld) {
  std::vector<int> all(fld.E.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return all;
}

// The across-slope direction and the tile normal of a tile whose axis runs
// along `u`, from the surface's tilt `sv` along the plan direction `d`.
std::pair<P3, P3> tile_frame(const P3& u, const Point& d, double sv) {
  // `v` starts along the surface's slant in direction `d`, then loses its part along `u`. Without
  // that the two axes would not be square in space and the tile would be sheared.
  P3 v = unit3({d.x, d.y, sv});
  const double uv = dot3(u, v);
  v = unit3({v.x - uv * u.x, v.y - uv * u.y, v.z - uv * u.z});
  P3 n = cross3(u, v);
  // Both axes are turned together, so the normal points upward while n = u x v still holds and the
  // kit is not mirrored.
  if (n.z < 0.0) n = {-n.x, -n.y, -n.z}, v = {-v.x, -v.y, -v.z};
  return {v, unit3(n)};
}

// The tile's anchor `c` set on the roof surface where its plan point lies
// inside the eave ring (its own height outside it). The whole tile then hangs
// on that one point: draping its corners one by one would bend it wherever
// the surface, or the ring's edge, passes under the tile.
P3 on_roof(const Field& fld, const P3& c) { return {c.x, c.y, fld.drape({c.x, c.y}, c.z)}; }

// A kit point (x along the tile from its centre, y across, z up) on the
// tile's rigid frame at the anchor `c`.
Vec3 place(const P3& c, const P3& u, const P3& v, const P3& n, double xx, double y, double z) {
  return {c.x + u.x * xx + v.x * y + n.x * z, c.y + u.y * xx + v.y * y + n.y * z, c.z + u.z * xx + v.z * y + n.z * z};
}

// True when the rigid tile of half length `hl` and half width `hw` at `c`
// would stand more than `tol` clear of the roof: it reaches over a hip or a
// fall in the surface, and laying it would leave it in the air. Its seat is
// tried at the corners and at every point of its kit on the frame `u v n`
// (kit x less `x0`, the point's own height not counted): a concave outline's
// notch walls cut valleys and steps into the surface narrow enough to pass
// under a wide tile between its corners.
bool floats(const Field& fld, const P3& c, const P3& u, const P3& v, const P3& n, double hl, double hw, double tol,
            const std::vector<TG::TileFace>& kit, double x0) {
  // The point's own height `h` is taken off again, leaving how far its seat stands clear: a kit
  // point 30 high with 75 of air below it counts as 45, over a tolerance of 40. Outside the eave
  // ring drape hands back the height given, so overhanging corners pass.
  const auto off = [&](double a, double b, double h) {
    const Vec3 q = place(c, u, v, n, a, b, h);
    return q[2] - fld.drape({q[0], q[1]}, q[2]) - h > tol;
  };
  for (double a : {-hl, hl})
    for (double b : {-hw, hw})
      if (off(a, b, 0.0)) return true;
  for (const auto& [pts, shade] : kit)
    for (const auto& q : pts)
      if (off(q[0] - x0, q[1], q[2])) return true;
  return false;
}

double real_at(const Value& ti, int i) {
  const Value& r = get(ti, "real");
  return r.is_array() && static_cast<int>(r.size()) > i ? num::float_or(r[i], 0.0) : 0.0;
}

}  // namespace

std::vector<int> _rib_edges(const Value& p, const Field& fld) {
  const std::string kind = text_of(get(p, "kind"));
  if (kind == "flat") return {};
  if (kind == "gable" && !fld.long_ix.empty()) return fld.long_ix;
  if (kind == "shed") {
    double best = -1.0;
    std::vector<int> chosen;
    for (std::size_t i = 0; i < fld.E.size(); ++i) {
      // A shed takes the one edge whose normal agrees most with the field's direction `u`; the
      // strict test lets the first edge win a tie.
      const double v = fld.E[i].n.x * fld.u.x + fld.E[i].n.y * fld.u.y;
      if (v > best) best = v, chosen = {static_cast<int>(i)};
    }
    return chosen;
  }
  return all_edges(fld);
}

std::pair<std::vector<Face>, int> _eave_course(const Value&, const Field& fld, const Ring&, int k, const Value& ti,
                                                std::string_view key, const std::vector<QColor>& cols, bool dang,
                                                int budget) {
  if (!truthy(ti) || budget <= 0 || cols.empty() || k < 0 || k >= static_cast<int>(fld.E.size())) return {};
  const EdgePlane& E = fld.E[k];
  const double L = E.hi - E.lo;
  const double real_l = real_at(ti, 0), real_w0 = real_at(ti, 1);
  // The tile is widened so that at most 36 fit: an edge of 9000 with tiles of 200 gives 9000 / 36
  // = 250, hence 36 tiles, while an edge of 5000 keeps 200 and gets 25.
  const double real_w = std::max(real_w0, L / ROOF_EAVE_TILE_N);
  const double nf = std::trunc(L / real_w);
  if (!std::isfinite(nf) || nf < 2.0) return {};
  const int n = static_cast<int>(std::min(nf, double(ROOF_EAVE_TILE_N)));
  const long long need = static_cast<long long>(n) * static_cast<long long>(num::int_or(get(ti, "tris"), 0));
  // The row is priced in full here, and tiles skipped later are not refunded.
  if (need > budget) return {};
  const double step = L / n;
  const double h = std::clamp(step * 0.1, 6.0, 34.0);
  const std::vector<int> dom = all_edges(fld);
  const bool caps = dang && truthy(get(ti, "dang"));
  const auto kit = TG::build(key, real_l, step * 0.92, h, caps);
  std::vector<Face> out;
  for (int i = 0; i < n; ++i) {
    const double t = step * (i + 0.5);
    const Point base = E.a + E.d * t;
    const Point qm = base + E.n * (real_l * 0.5);
    // Half a tile in from the eave another edge may already own the surface, as near a corner;
    // such tiles are dropped so that two rows do not overlap.
    if (fld._best_in(qm, dom) != k) continue;
    const double z0 = fld.z(base);
    const auto su = fld.tilt(base, E.n, 220.0);
    const auto sv = fld.tilt(base, E.d, 260.0);
    // The tilt is held to at least 0.02, so the tile still climbs on a level or falling surface;
    // with no tilt reading the field's `slope` is used.
    const P3 u = unit3({E.n.x, E.n.y, su ? std::max(0.02, *su) : fld.slope});
    const auto [v, nn] = tile_frame(u, E.d, sv.value_or(0.0));
    // The anchor is the tile's middle, half a length up from the eave point, which is why kit x is
    // later shifted back by the same half.
    const P3 c = on_roof(fld, {base.x + u.x * real_l * 0.5, base.y + u.y * real_l * 0.5, z0 + u.z * real_l * 0.5});
    if (floats(fld, c, u, v, nn, real_l * 0.5, step * 0.46, std::max(FLOAT_TOL, h), kit, real_l * 0.5)) continue;
    const QColor cb = i % 2 == 0 ? cols[0].lighter(115) : cols[0].lighter(104);
    for (const auto& [pts, shade] : kit) {
      Face f = _tile_face(_shade_of(cb, shade), "real");
      for (const auto& q : pts) f.pts.push_back(place(c, u, v, nn, q[0] - real_l * 0.5, q[1], q[2]));
      out.push_back(std::move(f));
    }
  }
  return {std::move(out), static_cast<int>(need)};
}

// On a gable the long edges alone compete, so the gable ends cannot cut its ribs short; a shed
// edge has no rival.
std::vector<int> _rib_dom(const Value& p, const Field& fld, int k) {
  const std::string kind = text_of(get(p, "kind"));
  if (kind == "gable") return fld.long_ix.empty() ? std::vector<int>{k} : fld.long_ix;
  if (kind == "shed") return {k};
  return all_edges(fld);
}

double _dist_ring(const Ring& ring, const Point& q) {
  if (ring.empty()) return 0.0;
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < ring.size(); ++i) best = std::min(best, _dist_seg(q, ring[i], ring[(i + 1) % ring.size()]));
  return best;
}

bool _in_ring(const Ring& ring, const Point& q) {
  bool in = false;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point a = ring[i], b = ring[(i + 1) % ring.size()];
    // Treating a corner level with q as not above makes a shared corner count once. It also skips
    // level edges, which keeps the division below from hitting zero.
    if ((a.y > q.y) != (b.y > q.y)) {
      const double xc = (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x;
      if (q.x < xc) in = !in;
    }
  }
  return in;
}

std::vector<P3> _rib_pts(const Field& fld, const Ring& ring, int k, double t, const std::vector<int>& dom, double hw,
                         std::optional<double> seg, long long* left) {
  const EdgePlane& E = fld.E.at(k);
  const Point a2 = E.a + E.d * t, nk = E.n;
  const double z0 = fld.z(a2);
  // The eave point goes in before any test, so a result of one point means that no step up the
  // slope succeeded; callers draw nothing for it.
  std::vector<P3> line{{a2.x, a2.y, z0 + RIB_H}};
  const double smax = fld.dmax * 1.9 + 2500.0;
  const double edge = std::max(0.0, hw) * 1.35;
  const double stp = seg && *seg > 1.0 ? *seg : RIB_SEG;
  const auto at = [&](double s) { return a2 + nk * s; };
  // A refused request still lowers the counter, so it can end below zero; read 0 or less as spent.
  // A null `left` means no such limit.
  const auto spend = [&] { return !left || (*left)-- > 0; };
  const auto bad = [&](double s) {
    const Point q = at(s);
    if (!fld._plane_d(q, E)) return true;
    if (!_in_ring(ring, q)) return true;
    if (_dist_ring(ring, q) < edge) return true;
    if (!dom.empty() && fld._best_in(q, dom) != k) return true;
    // A notch wall's valley or step beside the line would leave the strip's
    // side standing in the air.
    if (hw > 0.0) {
      const double zq = fld.z(q);
      for (double sd : {-hw, hw}) {
        const Point qs = q + E.d * sd;
        if (_in_ring(ring, qs) && fld.z(qs) < zq - DIP_TOL) return true;
      }
    }
    return false;
  };
  double s = 0.0, zmax = z0;
  for (int n = 0; s < smax && n < RIB_STEPS_MAX && spend(); ++n) {
    const double s2 = std::min(s + stp, smax);
    if (s2 == s) break;
    const Point q2 = at(s2);
    const double z2 = fld.z(q2);
    // The fall is measured from the highest point reached so far, so a slow descent adds up: after
    // 3000 the line ends once the surface is below 2880.
    if (bad(s2) || z2 < zmax - DIP_TOL) {
      double lo = s, hi = s2;
      // Seven halvings narrow the stop from a step of 760 to about 6, with `lo` kept on the good
      // side; a gain of 1 or less adds no point.
      for (int i = 0; i < 7 && spend(); ++i) {
        const double mid = (lo + hi) * 0.5;
        const double zm = fld.z(at(mid));
        if (bad(mid) || zm < zmax - DIP_TOL) hi = mid;
        else lo = mid;
      }
      if (lo > s + 1.0) {
        const Point q = at(lo);
        line.push_back({q.x, q.y, fld.z(q) + RIB_H});
      }
      break;
    }
    zmax = std::max(zmax, z2);
    line.push_back({q2.x, q2.y, z2 + RIB_H});
    s = s2;
  }
  return line;
}

std::pair<std::vector<Face>, int> _courses_on_edge(const Value& p, const Field& fld, int k, const Value& ti,
                                                    std::string_view key, const std::vector<QColor>& cols, double Ls,
                                                    double, int budget, int, long long* left) {
  if (k < 0 || k >= static_cast<int>(fld.E.size()) || !truthy(ti) || budget <= 0 || cols.empty()) return {};
  const EdgePlane& E = fld.E[k];
  const double L = E.hi - E.lo;
  if (!(L >= 300.0) || !std::isfinite(L)) return {};
  Ls = std::max(60.0, Ls);
  const Value& lv = get(ti, "lap");
  // The share of a tile hidden under the next course: 0.15 by default and at most 0.9, which keeps
  // 1 - lap above zero.
  const double lap = std::min(0.9, std::max(0.0, truthy(lv) ? num::float_or(lv, 0.15) : 0.15));
  // These two kinds are laid as pans with covers over the joints, so a cell is priced at the
  // triangles of two kits; other kinds use one layer.
  const bool two = key == "tongwa" || key == "liuli";
  const std::string pan_key = two ? "banwa" : std::string(key);
  const std::string cover_key = two ? (key == "liuli" ? "liuli" : "tongwa") : "";
  const int eff = two ? static_cast<int>(num::int_or(get(get(TG::TILES(), "banwa"), "tris"), 0) +
                                         num::int_or(get(get(TG::TILES(), "tongwa"), "tris"), 0))
                      : _tile_tris(ti);
  const int tris = _tile_tris(ti);
  const std::vector<int> dom = _rib_dom(p, fld, k);
  const Ring& ring = fld.ring;
  const Point dv = E.d;
  const double run = std::max(600.0, 1.25 * fld.dmax);
  const QColor B = cols[0], A = B.lighter(115), C = B.lighter(104);
  const Value& rp = get(get(p, "rafter"), "pitch");
  const double rpit = std::max(D::ROOF_MEM_MIN, truthy(rp) ? num::float_or(rp, 350.0) : 350.0);

  const auto size = [&](double s) {
    // The exposed length is the largest of three. With Ls 200, lap 0.15 and a run of 5000 they are
    // 210, 170 and 5000 / 26 = 192, so 210 wins and the tile is 210 / 0.85 = 247 long.
    const double exp = std::max({ROOF_EXP_MM, Ls * (1.0 - lap) * s, run / ROOF_COURSE_MAX});
    return std::pair{exp, std::min(exp / std::max(0.12, 1.0 - lap), 6.0 * exp)};
  };
  const auto columns = [&](double width) {
    return static_cast<int>(std::clamp(num::round_to(L / width, 0), 1.0, double(COLUMNS_MAX)));
  };
  // The count is redone for every coarser course tried: past COLUMNS_COUNTED
  // columns only COLUMNS_PROBED of them, evenly spread, are walked and the
  // count scaled up.
  const auto cells = [&](double exp, double cw) {
    const int nw0 = columns(cw);
    // For 500 columns the stride is (500 + 15) / 16 = 32, so 16 columns are walked; 160 cells
    // found there scale to 160 x 500 / 16 = 5000.
    const int stride = nw0 > COLUMNS_COUNTED ? (nw0 + COLUMNS_PROBED - 1) / COLUMNS_PROBED : 1;
    long long n = 0, walked = 0;
    for (int i = 0; i < nw0; i += stride, ++walked) {
      const auto line = _rib_pts(fld, ring, k, cw * (i + 0.5), dom, 0.0, exp, left);
      if (line.size() >= 2) n += static_cast<long long>(line.size()) - 1;
    }
    return stride == 1 ? n : n * nw0 / std::max(1LL, walked);
  };
  int m = 1;
  auto [exp, tl] = size(1.0);
  int nw = columns(rpit);
  double cstep = L / nw;
  long long n = cells(exp, cstep);
  // Coarsens columns and courses together until the estimate is within 5 % over the budget or m
  // reaches 64: from a rafter pitch of 350, m 2 aims at columns 700 wide. The counting walks draw
  // on `left` as well.
  while (static_cast<double>(n) * eff > 1.05 * budget && m < 64) {
    ++m;
    const int nw2 = columns(rpit * m);
    const auto [exp2, tl2] = size(m);
    // On a huge edge the columns stay at their cap and the course at its
    // floor for many steps: the count cannot change, so it is not walked again.
    if (nw2 == nw && exp2 == exp) continue;
    nw = nw2, cstep = L / nw, exp = exp2, tl = tl2;
    n = cells(exp, cstep);
  }
  // The first course starts this far before the eave point: for a course of 210, 0.4 x 210 = 84 is
  // cut to 50.
  const double overhang = std::min(0.4 * exp, EAVE_OVER_MM);
  // Covers are narrowed to leave about 50 clear on either side: a column of 350 gives 0.96 - 100 /
  // 350 = 0.67, a cover 236 wide.
  const double cap_frac = std::min(0.86, std::max(0.42, 0.96 - 2.0 * CAP_OVER_MM / std::max(1.0, cstep)));

  std::vector<Face> out;
  long long spent = 0;
  for (int layer = 0; layer < (two ? 2 : 1); ++layer) {
    // `spent` runs on across both layers, so pans are held to 55 % to leave room for covers: of
    // 1600, pans stop once past 880.
    const double lim = layer == 0 && two ? 0.55 * budget : budget;
    const std::string& mkey = layer == 0 ? pan_key : cover_key;
    const double cw = layer == 0 ? 0.96 * cstep : cap_frac * cstep;
    const double hh = std::max(6.0, std::min(44.0, (layer == 0 ? 0.2 : 0.26) * cstep));
    // Half a column's shift puts a cover over the joint between two pans.
    const double coff = layer == 0 ? 0.0 : 0.5;
    for (int li = 0; li < nw; ++li) {
      if (spent > lim) break;
      std::vector<P3> walk = _rib_pts(fld, ring, k, cstep * (li + 0.5 + coff), dom, 0.0, exp, left);
      if (walk.size() < 2) continue;
      // Tiles lie on the surface itself, so the lift that _rib_pts adds for strips is taken off.
      for (P3& q : walk) q.z -= RIB_H;
      std::vector<double> acc{0.0};
      for (std::size_t i = 1; i < walk.size(); ++i) acc.push_back(acc.back() + _dist(walk[i - 1], walk[i]));
      const double total = acc.back();
      if (total < std::max(60.0, 0.35 * exp)) continue;
      const auto walk_at = [&](double s) -> std::pair<P3, P3> {
        const auto dir = [&](std::size_t i) {
          return unit3({walk[i + 1].x - walk[i].x, walk[i + 1].y - walk[i].y, walk[i + 1].z - walk[i].z});
        };
        // Distances at or before the start stay at the eave point and take the first piece's
        // direction.
        if (s <= 0.0) return {walk[0], dir(0)};
        for (std::size_t i = 0; i + 1 < walk.size(); ++i)
          if (s <= acc[i + 1]) {
            const double t = (s - acc[i]) / std::max(1e-06, acc[i + 1] - acc[i]);
            const P3 a = walk[i], b = walk[i + 1];
            return {{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)}, dir(i)};
          }
        return {walk.back(), dir(walk.size() - 2)};
      };
      // Odd columns shift by half a course from the second course on, so joints stagger while the
      // eave course stays in line.
      const double phase = li % 2 ? 0.5 * exp : 0.0;
      double s = -overhang;
      for (int r = 0;; ++r) {
        const double off = r > 0 ? phase : 0.0;
        if (spent > lim) break;
        const double head = total - s - off;
        // Ends the column when less than 0.35 of a course is left; a last tile longer than the
        // rest is cut to fit. Since s grows by `exp` on each pass, this point is reached.
        if (head < 0.35 * exp) break;
        const double tl_use = std::min(tl, head);
        const auto [at, u] = walk_at(s + off + 0.5 * tl_use);
        const P3 c = on_roof(fld, at);
        const auto [v, nn] = tile_frame(u, dv, fld.tilt({c.x, c.y}, dv, 260.0).value_or(0.0));
        const auto kit = TG::build(mkey, 0.99 * tl_use, cw, hh, layer == 1 && r == 0);
        if (floats(fld, c, u, v, nn, 0.5 * tl_use, 0.5 * cw, std::max(FLOAT_TOL, hh), kit, 0.5 * tl_use)) {
          // A dropped tile is charged as well, so a surface that rejects many tiles still runs
          // into the limit.
          spent += tris;
          s += exp;
          continue;
        }
        const bool even = (li + r) % 2 == 0;
        const QColor T = layer == 1 ? (even ? A : C) : (even ? B.darker(116) : B.darker(108));
        for (const auto& [pts, shade] : kit) {
          Face f = _tile_face(_shade_of(T, shade), layer == 0 ? "real" : "cap");
          for (const auto& q : pts) {
            // `xf` runs from 0 at the lower end to 1 at the head, so the lift tips the lower end
            // over the course below: hh 30 gives 18, 9 and 0 at start, middle and head. The eave
            // course has nothing beneath it and gets no lift.
            const double xf = std::max(0.0, std::min(1.0, (q[0] + 0.5 * tl_use) / std::max(1.0, tl_use)));
            const double lift = r == 0 ? 0.0 : 0.6 * hh * (1.0 - xf);
            f.pts.push_back(place(c, u, v, nn, q[0] - 0.5 * tl_use, q[1], q[2] + lift));
          }
          out.push_back(std::move(f));
        }
        spent += tris;
        s += exp;
      }
    }
  }
  return {std::move(out), static_cast<int>(spent)};
}

std::pair<std::vector<Face>, int> _ribs_on_edge(const Value& p, const Field& fld, int k, double step,
                                                 const QColor& col, const QColor&, const QColor&, const RibTiles& t) {
  if (k < 0 || k >= static_cast<int>(fld.E.size())) return {};
  const EdgePlane& E = fld.E[k];
  const double L = E.hi - E.lo;
  if (!(L >= 300.0) || !std::isfinite(L)) return {};
  if (t.grade >= 1 && truthy(t.ti)) {
    const std::vector<QColor> cols = t.cols.empty() ? std::vector<QColor>{col, col, col} : t.cols;
    return _courses_on_edge(p, fld, k, t.ti, t.key, cols, t.Ls, t.Ws, t.budget, t.grade, t.left);
  }
  // Long edges widen the spacing: with a step of 300, an edge of 11000 gives 11000 / 22 = 500, so
  // ribs stand at 250, 750 and so on, 500 x 0.36 = 180 wide.
  step = std::max(step, L / ROOF_RIB_DIV);
  const double hw = step * RIB_W_FRAC * 0.5;
  const std::vector<int> dom = _rib_dom(p, fld, k);
  std::vector<Face> out;
  int ribs = 0;
  for (double t0 = 0.5 * step; t0 < L - 1.0 && ribs <= ROOF_RIB_DIV; t0 += step, ++ribs) {
    const std::vector<P3> pts = _rib_pts(fld, fld.ring, k, t0, dom, hw, std::nullopt, t.left);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const P3 a = pts[i], b = pts[i + 1];
      const double dx = b.x - a.x, dy = b.y - a.y, ln = std::hypot(dx, dy);
      if (!(ln >= 1.0)) continue;
      const double px = -dy / ln * hw, py = dx / ln * hw;
      Face f = _tile_face(col, "rib");
      f.pts = {{a.x - px, a.y - py, a.z}, {b.x - px, b.y - py, b.z}, {b.x + px, b.y + py, b.z}, {a.x + px, a.y + py, a.z}};
      out.push_back(std::move(f));
    }
  }
  return {std::move(out), 0};
}

std::vector<Face> _tile_faces(const Value& p, const Field& fld, const Value& mat) {
  const double rib = num::float_or(get(mat, "rib"), 0.0);
  if (!(rib > 1.0)) return {};
  const QColor col(QString::fromStdString(text_of(get(mat, "accent"))));
  const QColor base(QString::fromStdString(text_of(get(mat, "color"))));
  const QColor col_a = base.lighter(114), col_b = base.lighter(104);
  const std::vector<QColor> cols{base, base.lighter(118), base.darker(112)};
  const std::string mat_key = text_of(get(p, "mat_key"));
  const Value& ti = TG::tile_of(mat_key);
  const std::string tkey = text_of(get(TG::MAT_TILE(), mat_key));
  const std::vector<int> edges = _rib_edges(p, fld);
  if (edges.empty()) return {};
  const Value& gv = get(p, "tile_grade", Value(1));
  // An absent setting means grade 1, while a value that is not truthy means 0, the grade that lays
  // eave rows and strips.
  const double gf = truthy(gv) ? num::float_or(gv, 1.0) : 0.0;
  const int grade = std::isfinite(gf) ? static_cast<int>(std::clamp(gf, -1e6, 1e6)) : 1;
  const double Ls = real_at(ti, 0), Ws = real_at(ti, 1);
  const int mid_q = grade >= 2 ? std::max(ROOF_MID_MAXQ, 3 * ROOF_TILE_TRIS) : std::max(ROOF_MID_MAXQ, ROOF_TILE_TRIS);
  std::vector<Face> out;
  int left = ROOF_TILE_TRIS;
  for (int k : edges) {
    if (grade >= 1) break;
    // Eave rows draw on one shared purse, so earlier edges are served first and a row that does
    // not fit claims nothing.
    auto [faces, claimed] = _eave_course(p, fld, fld.ring, k, ti, tkey, cols, true, left);
    left = std::max(0, left - claimed);
    out.insert(out.end(), faces.begin(), faces.end());
  }
  // Four edges share 3200 as 800 apiece. The floor of 160 can push the sum over the total on
  // outlines with many edges; the cut after the loop then bounds the number of faces.
  const int share = std::max(160, mid_q / std::max<int>(1, static_cast<int>(edges.size())));
  std::vector<Face> ribs;
  long long samples = RIB_SAMPLES_MAX;
  for (int k : edges) {
    auto [faces, spent] = _ribs_on_edge(p, fld, k, rib, col, col_a, col_b,
                                        {.ti = ti, .key = tkey, .cols = cols, .grade = grade, .Ls = Ls, .Ws = Ws,
                                         .budget = share, .left = &samples});
    ribs.insert(ribs.end(), faces.begin(), faces.end());
    if (static_cast<int>(ribs.size()) > mid_q) break;
  }
  if (static_cast<int>(ribs.size()) > mid_q) ribs.resize(mid_q);
  out.insert(out.end(), ribs.begin(), ribs.end());
  return out;
}

}  // namespace orvu::roof
