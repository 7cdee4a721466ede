#include "mesh/export_geom.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvu::mesh {

Vec3 _w2g(const Vec3& p) { return {p[0] / 1000.0, p[2] / 1000.0, -p[1] / 1000.0}; }

Vec3 _face_normal(const std::vector<Vec3>& pts) {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  const std::size_t m = pts.size();
  for (std::size_t i = 0; i < m; ++i) {
    const Vec3& a = pts[i];
    const Vec3& b = pts[(i + 1) % m];
    nx += (a[1] - b[1]) * (a[2] + b[2]);
    ny += (a[2] - b[2]) * (a[0] + b[0]);
    nz += (a[0] - b[0]) * (a[1] + b[1]);
  }
  const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (l < 1e-12 || !std::isfinite(l)) return {0.0, 1.0, 0.0};
  return {nx / l, ny / l, nz / l};
}

std::vector<UV> _uv_planar(const std::vector<Vec3>& pts, const Vec3& n, double tile_mm) {
  const double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
  int i = 0, j = 2;  // looking along scene y: (x, z)
  if (ay >= ax && ay >= az) {
    i = 0, j = 1;  // mostly horizontal: the plan
  } else if (ax >= az) {
    i = 1, j = 2;
  }
  std::vector<UV> out;
  out.reserve(pts.size());
  for (const Vec3& p : pts) out.push_back({p[i] / tile_mm, p[j] / tile_mm});
  return out;
}

std::vector<UV> _uv_basis(const std::vector<Vec3>& pts, const TexBasis& b) {
  std::vector<UV> out;
  out.reserve(pts.size());
  for (const Vec3& p : pts) {
    const double dx = p[0] - b.origin[0], dy = p[1] - b.origin[1], dz = p[2] - b.origin[2];
    out.push_back({(dx * b.u[0] + dy * b.u[1] + dz * b.u[2]) / b.su, (dx * b.v[0] + dy * b.v[1] + dz * b.v[2]) / b.sv});
  }
  return out;
}

namespace {

using Tri3 = std::array<int, 3>;
using P2 = std::array<double, 2>;

class EarClip {
 public:
  explicit EarClip(std::vector<P2> p2) : p2_(std::move(p2)) {}

  double cross(int o, int a, int b) const {
    const P2 &O = p2_[o], &A = p2_[a], &B = p2_[b];
    return (A[0] - O[0]) * (B[1] - O[1]) - (A[1] - O[1]) * (B[0] - O[0]);
  }
  // p blocks the ear a, b, c: strictly inside by more than the tolerance, or on
  // the cut c-a between its ends (a reflex corner there, as in an L, would make
  // the cut run outside the polygon).
  bool blocks(int p, int a, int b, int c) const {
    return cross(a, b, p) > 1e-09 && cross(b, c, p) > 1e-09 && cross(c, a, p) >= -1e-09;
  }
  static std::vector<Tri3> fan(const std::vector<int>& seq) {
    std::vector<Tri3> out;
    for (std::size_t i = 1; i + 1 < seq.size(); ++i) out.push_back({seq[0], seq[i], seq[i + 1]});
    return out;
  }
  double shoelace(const std::vector<int>& seq) const {
    double a = 0.0;
    const std::size_t m = seq.size();
    for (std::size_t i = 0; i < m; ++i) {
      const P2 &p = p2_[seq[i]], &q = p2_[seq[(i + 1) % m]];
      a += p[0] * q[1] - q[0] * p[1];
    }
    return a / 2.0;
  }
  double area_of(const std::vector<Tri3>& tris) const {
    double s = 0.0;
    for (const Tri3& t : tris) {
      const P2 &a = p2_[t[0]], &b = p2_[t[1]], &c = p2_[t[2]];
      s += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
    }
    return s;
  }
  // A ring running out along one side of a strip and back along the other.
  std::optional<std::vector<Tri3>> band(const std::vector<int>& seq) const {
    const std::size_t m = seq.size();
    if (m < 6 || m % 2 != 0) return std::nullopt;
    const std::size_t half = m / 2;
    std::vector<Tri3> tris;
    for (std::size_t i = 0; i + 1 < half; ++i) {
      const int a0 = seq[i], a1 = seq[i + 1], b0 = seq[m - 1 - i], b1 = seq[m - 2 - i];
      tris.push_back({a0, a1, b1});
      tris.push_back({a0, b1, b0});
    }
    const double ar_p = std::fabs(shoelace(seq));
    const double ar_t = area_of(tris);
    if (ar_p > 1.0 && std::fabs(ar_t - ar_p) <= 0.02 * ar_p) return tris;
    return std::nullopt;
  }

 private:
  std::vector<P2> p2_;
};

// Ear clipping of a ring in the plane `p2`, counter-clockwise, that first
// takes out repeated points and points on a straight run (and whatever turns
// straight as ears go), so that every ear left is a true corner and a point
// on a cut blocks it; each point taken out then splits the triangle on the
// edge it lay on. The triangles cover exactly the ring's area.
class Sweep {
 public:
  explicit Sweep(const std::vector<P2>& p2) : p2_(p2) {}

  std::vector<Tri3> run(std::vector<int> ring) {
    ring_ = std::move(ring);
    for (std::size_t k = 0; ring_.size() > 3 && k < ring_.size();) k = settle(k) ? 0 : k + 1;
    while (ring_.size() > 3) {
      const std::size_t m = ring_.size();
      std::size_t k = 0;
      for (; k < m; ++k)
        if (ear(k)) break;
      if (k == m) {  // none by the tolerances: what is left is all but flat
        for (std::size_t i = 1; i + 1 < m; ++i) out_.push_back({ring_[0], ring_[i], ring_[i + 1]});
        ring_.clear();
        break;
      }
      out_.push_back({ring_[(k + m - 1) % m], ring_[k], ring_[(k + 1) % m]});
      ring_.erase(ring_.begin() + std::ptrdiff_t(k));
      // The two corners beside the cut may now be repeated or straight.
      for (std::size_t j = 0; ring_.size() > 3 && j < ring_.size();) j = settle(j) ? 0 : j + 1;
    }
    if (ring_.size() == 3) out_.push_back({ring_[0], ring_[1], ring_[2]});
    for (auto it = taken_.rbegin(); it != taken_.rend(); ++it) put_back(*it);
    return std::move(out_);
  }

 private:
  struct Taken {
    int v, a, c;
    bool on_edge;
  };

  double cross(int o, int a, int b) const {
    const P2 &O = p2_[o], &A = p2_[a], &B = p2_[b];
    return (A[0] - O[0]) * (B[1] - O[1]) - (A[1] - O[1]) * (B[0] - O[0]);
  }
  double len(int a, int b) const { return std::hypot(p2_[b][0] - p2_[a][0], p2_[b][1] - p2_[a][1]); }
  bool same(int a, int b) const { return len(a, b) <= 1e-12; }
  // Turning at b by less than a nanoradian counts as straight.
  bool straight(int a, int b, int c) const { return std::fabs(cross(b, c, a)) <= 1e-9 * len(a, b) * len(b, c); }

  // Takes out the corner at k when it repeats a neighbour or does not turn.
  bool settle(std::size_t k) {
    const std::size_t m = ring_.size();
    const int a = ring_[(k + m - 1) % m], b = ring_[k], c = ring_[(k + 1) % m];
    const bool rep = same(a, b) || same(b, c);
    if (!rep && !straight(a, b, c)) return false;
    const P2 &A = p2_[a], &B = p2_[b], &C = p2_[c];
    const bool between = rep || (A[0] - B[0]) * (C[0] - B[0]) + (A[1] - B[1]) * (C[1] - B[1]) <= 0.0;
    taken_.push_back({b, a, c, between});
    ring_.erase(ring_.begin() + std::ptrdiff_t(k));
    return true;
  }

  bool ear(std::size_t k) const {
    const std::size_t m = ring_.size();
    const int a = ring_[(k + m - 1) % m], b = ring_[k], c = ring_[(k + 1) % m];
    if (!(cross(a, b, c) > 1e-9 * len(a, b) * len(b, c))) return false;
    const double tol = 1e-9 * std::max({len(a, b), len(b, c), len(c, a)});
    for (const int p : ring_) {
      if (p == a || p == b || p == c || same(p, a) || same(p, b) || same(p, c)) continue;
      if (cross(a, b, p) >= -tol * len(a, b) && cross(b, c, p) >= -tol * len(b, c) &&
          cross(c, a, p) >= -tol * len(c, a))
        return false;
    }
    return true;
  }

  // A point taken out on the edge a-c splits the triangle on that edge; a
  // spike (a point off the edge's span) is a flat triangle of its own.
  void put_back(const Taken& t) {
    if (t.on_edge) {
      for (std::size_t i = 0; i < out_.size(); ++i) {
        const Tri3 tri = out_[i];
        for (int r = 0; r < 3; ++r) {
          const int x = tri[r], y = tri[(r + 1) % 3], z = tri[(r + 2) % 3];
          if ((x == t.a && y == t.c) || (x == t.c && y == t.a)) {
            out_[i] = {x, t.v, z};
            out_.push_back({t.v, y, z});
            return;
          }
        }
      }
    }
    out_.push_back({t.a, t.v, t.c});
  }

  const std::vector<P2>& p2_;
  std::vector<int> ring_;
  std::vector<Taken> taken_;
  std::vector<Tri3> out_;
};

std::vector<int> iota_ring(int n) {
  std::vector<int> r(n);
  for (int i = 0; i < n; ++i) r[i] = i;
  return r;
}

// The quick clip: ears as they come, then the best of a band and fans when none is left.
std::vector<Tri3> clip_ears(const std::vector<P2>& p2, const EarClip& ec, int n) {
  double area2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const P2 &p = p2[i], &q = p2[(i + 1) % n];
    area2 += p[0] * q[1] - q[0] * p[1];
  }
  const std::vector<int> all = iota_ring(n);
  std::vector<int> order = all;
  if (!(area2 >= 0.0)) order.assign(all.rbegin(), all.rend());

  std::vector<Tri3> out;
  long long guard = 0;
  const long long limit = 8LL * n * n;
  while (order.size() > 3 && guard < limit) {
    ++guard;
    const std::size_t m = order.size();
    bool cut = false;
    for (std::size_t k = 0; k < m; ++k) {
      const int i0 = order[(k + m - 1) % m], i1 = order[k], i2 = order[(k + 1) % m];
      if (ec.cross(i0, i1, i2) <= 1e-09) continue;
      bool blocked = false;
      for (const int j : order) {
        if (j == i0 || j == i1 || j == i2) continue;
        if (ec.blocks(j, i0, i1, i2)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      out.push_back({i0, i1, i2});
      order.erase(order.begin() + std::ptrdiff_t(k));
      cut = true;
      break;
    }
    if (!cut) {
      // No ear left: the candidate whose area comes closest to the polygon's.
      const double target = std::fabs(ec.shoelace(all));
      std::vector<std::vector<Tri3>> cands;
      if (!out.empty()) {
        if (auto b = ec.band(order)) {
          std::vector<Tri3> c = out;
          c.insert(c.end(), b->begin(), b->end());
          cands.push_back(std::move(c));
        }
        std::vector<Tri3> c = out;
        const std::vector<Tri3> f = EarClip::fan(order);
        c.insert(c.end(), f.begin(), f.end());
        cands.push_back(std::move(c));
      } else if (auto b = ec.band(all)) {
        cands.push_back(std::move(*b));
      }
      cands.push_back(EarClip::fan(all));
      std::size_t best = 0;
      double best_d = std::fabs(ec.area_of(cands[0]) - target);
      for (std::size_t c = 1; c < cands.size(); ++c) {
        const double d = std::fabs(ec.area_of(cands[c]) - target);
        if (d < best_d) {
          best = c;
          best_d = d;
        }
      }
      return cands[best];
    }
  }
  if (order.size() == 3) out.push_back({order[0], order[1], order[2]});
  if (out.empty()) return EarClip::fan(all);
  return out;
}

// Triangles of a ring of four or more points facing `nrm`, counter-clockwise
// in the plane the polygon faces most. The quick clip holds for most faces;
// where its triangles do not add up to the ring's own area (straight runs,
// repeated points, a cut along a reflex corner) the careful sweep takes over.
std::vector<Tri3> clip(const std::vector<Vec3>& pts, const Vec3& nrm) {
  const int n = int(pts.size());
  int ax = 0;
  if (std::fabs(nrm[1]) > std::fabs(nrm[ax])) ax = 1;
  if (std::fabs(nrm[2]) > std::fabs(nrm[ax])) ax = 2;
  const int k1 = ax == 0 ? 1 : 0, k2 = ax == 2 ? 1 : 2;
  std::vector<P2> p2;
  p2.reserve(pts.size());
  for (const Vec3& p : pts) p2.push_back({p[k1], p[k2]});
  const EarClip ec(p2);
  std::vector<Tri3> quick = clip_ears(p2, ec, n);
  const std::vector<int> all = iota_ring(n);
  const double target = std::fabs(ec.shoelace(all));
  const double off = std::fabs(ec.area_of(quick) - target);
  if (!(off > 1e-9 * target + 1e-15)) return quick;
  std::vector<int> ring = all;
  if (!(ec.shoelace(all) >= 0.0)) ring.assign(all.rbegin(), all.rend());
  std::vector<Tri3> careful = Sweep(p2).run(std::move(ring));
  return std::fabs(ec.area_of(careful) - target) < off ? careful : quick;
}

}  // namespace

std::vector<std::array<int, 3>> _tri_earclip(const std::vector<Vec3>& pts) {
  const int n = int(pts.size());
  if (n < 3) return {};
  if (n == 3) return {{0, 1, 2}};
  const Vec3 nrm = _face_normal(pts);
  std::vector<Tri3> tris = clip(pts, nrm);
  // Every triangle runs the way the polygon does, so its own normal agrees
  // with the face normal written beside it whichever way the face looks.
  for (Tri3& t : tris) {
    const Vec3 &a = pts[t[0]], &b = pts[t[1]], &c = pts[t[2]];
    const Vec3 e1{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double d = (e1[1] * e2[2] - e1[2] * e2[1]) * nrm[0] + (e1[2] * e2[0] - e1[0] * e2[2]) * nrm[1] +
                     (e1[0] * e2[1] - e1[1] * e2[0]) * nrm[2];
    if (d < 0.0) std::swap(t[1], t[2]);
  }
  return tris;
}

}  // namespace orvu::mesh
