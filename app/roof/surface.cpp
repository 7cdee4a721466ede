#include "roof/surface.h"

#include "roof/triangulate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace orvu::roof {

namespace {

// A convex piece; `lab` of a vertex names the edge plane met along its edge
// to the next vertex (-1 for none).
struct Vx {
  Point p;
  int lab = -1;
};
using Piece = std::vector<Vx>;

double piece_area(const Piece& s) {
  double a = 0.0;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const Point &p = s[k].p, &q = s[(k + 1) % s.size()].p;
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2.0;
}

// The part of `in` where a.p <= c; the cut runs along an edge labelled `lab`.
Piece clip(const Piece& in, const Point& a, double c, int lab) {
  Piece out;
  const std::size_t n = in.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Vx &P = in[k], &Q = in[(k + 1) % n];
    const double fp = a.x * P.p.x + a.y * P.p.y - c, fq = a.x * Q.p.x + a.y * Q.p.y - c;
    if (fp <= 0.0) out.push_back(P);
    if ((fp <= 0.0) != (fq <= 0.0)) {
      const double t = fp / (fp - fq);
      const Point x = P.p + (Q.p - P.p) * t;
      out.push_back({x, fp <= 0.0 ? lab : P.lab});
    }
  }
  if (out.size() < 3) out.clear();
  return out;
}

// `s` less the convex CCW polygon `h`, as convex pieces.
void subtract(const Piece& s, const Ring& h, std::vector<Piece>& out) {
  Piece rest = s;
  for (std::size_t k = 0; k < h.size() && !rest.empty(); ++k) {
    const Point h0 = h[k], h1 = h[(k + 1) % h.size()];
    const double dx = h1.x - h0.x, dy = h1.y - h0.y;
    const Point a{-dy, dx};
    const double c = dx * h0.y - dy * h0.x;
    Piece outside = clip(rest, a, c, -1);
    if (piece_area(outside) > 0.5) out.push_back(std::move(outside));
    rest = clip(rest, a * -1.0, -c, -1);
  }
}

// The edges whose planes govern somewhere in `s`, from samples over it.
// `all` lists the edges the field chooses among (none: the field chooses
// itself); `cand` is scratch space.
std::set<int> governing(const Field& fld, const std::vector<int>* all, const Piece& s, std::vector<int>& cand) {
  std::set<int> at;
  Point m{0.0, 0.0};
  for (const Vx& v : s) m = m + v.p;
  m = m * (1.0 / static_cast<double>(s.size()));
  const int g0 = fld._gov(m);
  // Only planes that come within reach of the middle's height over the piece
  // are asked at the other samples: a sample whose best among them stays
  // under `bound` has its answer, since every other plane stands above
  // `bound` all over the piece; any other sample asks every plane.
  double bound = -INFINITY;
  cand.clear();
  if (all && g0 >= 0) {
    double R = 0.0;
    for (const Vx& v : s) R = std::max(R, std::hypot(v.p.x - m.x, v.p.y - m.y));
    double kmax = 1.0;
    for (int i : *all) kmax = std::max(kmax, fld.esc[static_cast<std::size_t>(i)]);
    bound = *fld._edeff(m, g0) + kmax * R;
    for (int i : *all) {
      const EdgePlane& e = fld.E[static_cast<std::size_t>(i)];
      const double h = (m.x - e.a.x) * e.n.x + (m.y - e.a.y) * e.n.y;
      if ((h - R) * fld.esc[static_cast<std::size_t>(i)] <= bound) cand.push_back(i);
    }
  }
  const auto probe = [&](const Point& q) {
    int g = -1;
    if (all && g0 >= 0) {
      g = fld._best_in(q, cand);
      if (g >= 0 && !(*fld._edeff(q, g) <= bound)) g = -1;
    }
    if (g < 0) g = fld._gov(q);
    if (g >= 0) at.insert(g);
  };
  if (g0 >= 0) at.insert(g0);
  // Just inside the corners, where a vertex on the ring would sit on a band's end.
  for (const Vx& v : s) probe(v.p + (m - v.p) * 0.02);
  // A seam through the piece parts its corners; one plane at every corner
  // and the middle is the piece's plane (the common case, and cheap).
  if (at.size() <= 1) return at;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const Point &p = s[k].p, &q = s[(k + 1) % s.size()].p;
    probe(p + (m - p) * 0.5);
    probe((p + q) * 0.5 + (m - (p + q) * 0.5) * 0.02);
    probe((p + q) * 0.5 + (m - (p + q) * 0.5) * 0.5);
  }
  return at;
}

}  // namespace

Surface _surface(const Field& fld, double max_edge, int depth) {
  Surface out;
  std::vector<Point> pts = fld.ring;
  std::vector<Tri> tris = _triangulate(pts);
  if (tris.empty()) return out;
  tris = _subdivide(pts, std::move(tris), max_edge, depth);

  std::vector<Piece> pieces;
  pieces.reserve(tris.size());
  for (const Tri& t : tris) {
    Piece s{{pts[t[0]]}, {pts[t[1]]}, {pts[t[2]]}};
    if (piece_area(s) < 0.0) std::swap(s[1], s[2]);
    pieces.push_back(std::move(s));
  }
  for (const Ring& h : fld.holes) {
    const Ring hc = _clean(h);
    for (const Tri& t : _triangulate(hc)) {
      Ring tri{hc[t[0]], hc[t[1]], hc[t[2]]};
      if (_cross(tri[0], tri[1], tri[2]) < 0.0) std::swap(tri[1], tri[2]);
      std::vector<Piece> next;
      for (const Piece& s : pieces) subtract(s, tri, next);
      pieces = std::move(next);
    }
  }

  // The edges the field's height chooses among, where it is one list.
  std::vector<int> every;
  const std::vector<int>* all = nullptr;
  if (fld.kind == "gable") {
    all = &fld.long_ix;
  } else if (fld.kind != "flat" && fld.kind != "shed" && fld.kind != "half_hip") {
    for (int i = 0; i < static_cast<int>(fld.E.size()); ++i) every.push_back(i);
    all = &every;
  }
  // Each piece split where the planes of the edges governing it meet.
  std::vector<int> cand;
  std::vector<std::pair<int, Piece>> cut;
  for (const Piece& s : pieces) {
    const std::set<int> gov = governing(fld, all, s, cand);
    if (gov.size() < 2) {
      cut.push_back({gov.empty() ? -1 : *gov.begin(), s});
      continue;
    }
    for (int i : gov) {
      Piece q = s;
      const EdgePlane& ei = fld.E[static_cast<std::size_t>(i)];
      const double ki = fld.esc[static_cast<std::size_t>(i)];
      for (int j : gov) {
        if (j == i || q.empty()) continue;
        const EdgePlane& ej = fld.E[static_cast<std::size_t>(j)];
        const double kj = fld.esc[static_cast<std::size_t>(j)];
        const Point a = ei.n * ki - ej.n * kj;
        const double c = ki * (ei.n.x * ei.a.x + ei.n.y * ei.a.y) - kj * (ej.n.x * ej.a.x + ej.n.y * ej.a.y);
        // Edges on one line share their plane: the first of them takes it.
        if (std::abs(a.x) + std::abs(a.y) < 1e-9) {
          if (std::abs(c) < 1e-6 ? j < i : c < 0.0) q.clear();
          continue;
        }
        q = clip(q, a, c, j);
      }
      if (piece_area(q) > 0.5) cut.push_back({i, std::move(q)});
    }
  }

  // Shared points once; the ring's own points first.
  std::map<std::pair<double, double>, int> index;
  out.pts = fld.ring;
  for (std::size_t k = 0; k < out.pts.size(); ++k) index.emplace(std::pair{out.pts[k].x, out.pts[k].y}, int(k));
  const auto id = [&](const Point& q) {
    const auto [it, fresh] = index.emplace(std::pair{q.x, q.y}, int(out.pts.size()));
    if (fresh) out.pts.push_back(q);
    return it->second;
  };
  // Crease segments by plane pair, as intervals along their common line.
  std::map<std::pair<int, int>, std::vector<std::pair<Point, Point>>> seams;
  for (const auto& [tag, s] : cut) {
    std::vector<int> ids;
    for (const Vx& v : s) {
      const int k = id(v.p);
      if (ids.empty() || (ids.back() != k && ids.front() != k)) ids.push_back(k);
    }
    for (std::size_t k = 1; k + 1 < ids.size(); ++k) out.tris.push_back({ids[0], ids[k], ids[k + 1]});
    if (tag < 0) continue;
    for (std::size_t k = 0; k < s.size(); ++k) {
      const Point a = s[k].p, b = s[(k + 1) % s.size()].p;
      if (s[k].lab >= 0) {
        if (s[k].lab > tag) seams[{tag, s[k].lab}].push_back({a, b});
        continue;
      }
      // An uncut edge is a seam too where the next piece's plane meets this
      // one along it (a refinement edge lying on a ridge).
      const double L = std::hypot(b.x - a.x, b.y - a.y);
      if (!(L > 1.0)) continue;
      const Point m = (a + b) * 0.5, q = m + Point{(b.y - a.y) / L, -(b.x - a.x) / L};
      if (!fld.inside(q)) continue;
      const int j = fld._gov(q);
      if (j >= 0 && j != tag && std::abs(fld._plane_h(m, tag) - fld._plane_h(m, j)) < 0.5 &&
          std::abs(fld._plane_h(a, tag) - fld._plane_h(a, j)) < 0.5)
        seams[{std::min(tag, j), std::max(tag, j)}].push_back({a, b});
    }
  }
  for (const auto& [pair, segs] : seams) {
    Point d = segs.front().second - segs.front().first;
    const double L = std::hypot(d.x, d.y);
    if (!(L > 0.0)) continue;
    d = d * (1.0 / L);
    const Point o = segs.front().first;
    std::vector<std::pair<double, double>> iv;
    for (const auto& [a, b] : segs) {
      const double ta = (a.x - o.x) * d.x + (a.y - o.y) * d.y, tb = (b.x - o.x) * d.x + (b.y - o.y) * d.y;
      iv.push_back({std::min(ta, tb), std::max(ta, tb)});
    }
    std::sort(iv.begin(), iv.end());
    std::pair<double, double> cur = iv.front();
    const auto emit = [&](const std::pair<double, double>& span) {
      if (span.second - span.first < 1.0) return;
      // The surface bends up across a valley and down across a ridge or hip:
      // the distance it rises by, a step either side against that on the line.
      const Point m = o + d * ((span.first + span.second) * 0.5), n{-d.y, d.x};
      const double bend = fld._d(m + n * 25.0) + fld._d(m - n * 25.0) - 2.0 * fld._d(m);
      out.creases.push_back({o + d * span.first, o + d * span.second, bend > 0.0});
    };
    for (std::size_t k = 1; k < iv.size(); ++k) {
      if (iv[k].first <= cur.second + 1.0) {
        cur.second = std::max(cur.second, iv[k].second);
      } else {
        emit(cur);
        cur = iv[k];
      }
    }
    emit(cur);
  }
  return out;
}

}  // namespace orvu::roof
