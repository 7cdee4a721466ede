// Outline bands and the five wall openings.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/openings.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// Wraps one casing in a single group; std::move hands the faces over without copying them.
Groups trim_only(Faces trim) {
  Groups g{group(C_OPEN_TRIM, std::move(trim), MAT()["wood_light"])};
  return _finish(g);
}
}  // namespace

// ---- Outline bands ---------------------------------------------------------------------

Outline _arc_pts(double cx, double cz, double r, double a0, double a1, double seg, bool closed) {
  // A non-finite angle or step fails in the count instead of looping.
  const std::int64_t n = py_max<std::int64_t>(1, num::round_int(std::ceil(std::abs(a1 - a0) / seg)));
  // The open form leaves out the end sample. From 180 to 0 in steps of 12, n is 15 and the last
  // point is at 12 degrees, so the caller adds the end itself; a full circle gets no repeat of its
  // first point.
  const std::int64_t rng = closed ? n + 1 : n;
  Outline pts;
  pts.reserve(std::size_t(rng));
  for (std::int64_t i = 0; i < rng; ++i) {
    // Each angle is worked out from i / n, not summed step by step, so rounding does not build up.
    // A falling range works too, because a1 - a0 keeps its sign.
    const double a = (a0 + (a1 - a0) * double(i) / double(n)) * (std::numbers::pi / 180.0);
    pts.push_back({cx + r * std::cos(a), cz + r * std::sin(a)});
  }
  return pts;
}

Outline _dedup(const Outline& pts, bool closed) {
  Outline out;
  for (const Pt2& p : pts)
    if (out.empty() || std::abs(p[0] - out.back()[0]) > 1e-6 || std::abs(p[1] - out.back()[1]) > 1e-6)
      out.push_back(p);
  // The loop compares neighbours only, so a closing point that repeats the first one is still
  // there. It would make a zero-length last segment in a closed band.
  if (closed && out.size() > 2 && std::abs(out.back()[0] - out.front()[0]) < 1e-6 &&
      std::abs(out.back()[1] - out.front()[1]) < 1e-6)
    out.pop_back();
  return out;
}

// Left of the direction (dx, dz) is (-dz, dx): going up a left jamb gives (-1, 0), away from the
// opening. The results are not unit vectors at corners, where they are lengthened for the mitre.
std::vector<Pt2> _vert_normals(const Outline& pts, bool closed) {
  const std::size_t n = pts.size();
  std::vector<Pt2> ns;
  ns.reserve(n);
  const auto left = [](double dx, double dz, double len) {
    return len > 1e-9 ? Pt2{-dz / len, dx / len} : Pt2{0.0, 0.0};
  };
  for (std::size_t i = 0; i < n; ++i) {
    // A closed outline wraps round; adding n first keeps the unsigned index from going below zero
    // at i = 0. An open outline uses the end point as its own neighbour, which gives a zero length
    // there.
    const Pt2& a = closed ? pts[(i + n - 1) % n] : pts[i == 0 ? i : i - 1];
    const Pt2& b = pts[i];
    const Pt2& c = closed ? pts[(i + 1) % n] : pts[i == n - 1 ? i : i + 1];
    const double d1x = b[0] - a[0], d1z = b[1] - a[1], d2x = c[0] - b[0], d2z = c[1] - b[1];
    const double l1 = std::hypot(d1x, d1z), l2 = std::hypot(d2x, d2z);
    const Pt2 n1 = left(d1x, d1z, l1), n2 = left(d2x, d2z, l2);
    // With one side of zero length, as at the ends of an open outline, the other side's normal is
    // used alone, so the ends are cut square.
    if (l1 <= 1e-9 || l2 <= 1e-9) {
      ns.push_back(l1 <= 1e-9 ? n2 : n1);
      continue;
    }
    const double mx = n1[0] + n2[0], mz = n1[1] + n2[1];
    const double ml = std::hypot(mx, mz);
    if (ml < 1e-6) {
      ns.push_back(n1);  // the outline turns straight back
      continue;
    }
    // The sum of two unit normals shrinks as the corner sharpens, and 2 / ml is the length that
    // keeps both edges at full width. At a right angle (-1, 0) and (0, 1) have ml 1.414, so k is
    // 1.414 and the offset is (-1, 1). The cap of 3 stops long spikes at very sharp corners.
    const double k = py_min(2.0 / ml, 3.0);
    ns.push_back({mx / ml * k, mz / ml * k});
  }
  return ns;
}

Faces _band_along(const Outline& raw, double ft, double y0, double y1, bool closed) {
  // Repeated points go first, so each block has a real length and each offset a direction.
  const Outline pts = _dedup(raw, closed);
  const std::size_t n = pts.size();
  if (n < 2) return {};
  const std::vector<Pt2> ns = _vert_normals(pts, closed);
  Outline q;
  q.reserve(n);
  for (std::size_t i = 0; i < n; ++i) q.push_back({pts[i][0] + ns[i][0] * ft, pts[i][1] + ns[i][1] * ft});
  const std::size_t cnt = closed ? n : n - 1;
  Faces faces;
  faces.reserve(cnt * 6);
  for (std::size_t i = 0; i < cnt; ++i) {
    const std::size_t j = (i + 1) % n;
    // Neighbouring blocks share the edge from pts[j] to q[j], so the band has no gap or overlap at
    // a normal corner.
    extend(faces, prism_xz({pts[i], pts[j], q[j], q[i]}, y0, y1));
  }
  return faces;
}

// ---- Opening outlines and casings -------------------------------------------------------

Outline _open_rect_pts(double dw, double dh) {
  const double hw = dw / 2.0;
  // Going up the left jamb, over the head and down the right one puts the band outside the clear
  // opening. No segment runs along the floor, so the casing is open at the bottom.
  return {{-hw, 0.0}, {-hw, dh}, {hw, dh}, {hw, 0.0}};
}

Outline _open_arch_pts(double dw, double dh) {
  // The arch springs at zs: for 1000 by 2100 the radius is 500, zs is 1600 and the crown is at
  // 2100. The floor of 0 keeps the springing from going below the ground.
  const double hw = dw / 2.0, r = hw, zs = py_max(0.0, dh - r);
  Outline pts{{-hw, 0.0}, {-hw, zs}};
  for (const Pt2& p : _arc_pts(0.0, zs, r, 180.0, 0.0, 12.0)) pts.push_back(p);
  pts.push_back({hw, zs});
  pts.push_back({hw, 0.0});
  return pts;
}

Outline _open_round_pts(double dw, double dh) {
  const double cz = dh / 2.0, r = py_max(20.0, py_min(dw / 2.0, dh / 2.0));
  return _arc_pts(0.0, cz, r, 0.0, 360.0, 10.0);
}

Outline _open_point_pts(double dw, double dh) {
  // The shoulders sit at 52 percent of the height, but at least 60 under the point when the height
  // allows it. The second rule takes over below a height of 125: at 100 they are at 40, not 52.
  const double hw = dw / 2.0, zs = py_max(0.0, py_min(dh - 60.0, dh * 0.52));
  return {{-hw, 0.0}, {-hw, zs}, {0.0, dh}, {hw, zs}, {hw, 0.0}};
}

std::pair<Faces, Faces> _opening_frame(double, double, const Outline& pts, bool closed, double ft, double fd,
                                       bool trim2) {
  const double hf = fd / 2.0;
  Faces main = _band_along(pts, ft, -hf, hf, closed);
  Faces inner;
  // The bead follows the same outline, so it hugs the opening's edge, and it stands 8 proud of the
  // casing on both faces.
  if (trim2) inner = _band_along(pts, 14.0, -hf - 8.0, hf + 8.0, closed);
  return {std::move(main), std::move(inner)};
}

// ---- Wall openings ------------------------------------------------------------------------

Groups opening_square(double w, double, double h) {
  return trim_only(_opening_frame(w, h, _open_rect_pts(w, h)).first);
}

Groups opening_arch(double w, double, double h) {
  return trim_only(_opening_frame(w, h, _open_arch_pts(w, h)).first);
}

Groups opening_round(double w, double, double h) {
  // The circle runs counter-clockwise, so its ring lies inside it.
  return trim_only(_opening_frame(w, h, _open_round_pts(w, h), true).first);
}

Groups opening_point(double w, double, double h) {
  auto [main, inner] = _opening_frame(w, h, _open_point_pts(w, h), false, OPEN_FT, OPEN_FD, true);
  Groups g{group(C_OPEN_TRIM, std::move(main), MAT()["wood_light"]),
           group(C_OPEN_TRIM2, std::move(inner), MAT()["wood_light"])};
  return _finish(g);
}

Groups opening_garden(double w, double, double h) {
  const double hw = w / 2.0, hf = OPEN_FD / 2.0;
  const Outline pts = _open_arch_pts(w, h);
  Faces trim = _band_along(pts, OPEN_FT, -hf, hf);
  extend(trim, _band_along(pts, OPEN_FT * 0.45, -hf - 10.0, hf + 10.0));
  // The grille's circle never springs below 120, even where the outline does.
  const double zs = py_max(120.0, h - hw);
  Faces iron;
  for (int i = 1; i <= 3; ++i) {
    // Bars sit at the quarter points between the springing and 40 below the crown. For 1200 by
    // 2400, zs is 1800 and the bars are at 1940, 2080 and 2220.
    const double z = zs + (h - 40.0 - zs) * i / 4.0;
    // Half the chord of the arch circle at this height, less 60 at each end. The clamp keeps the
    // root's argument from going negative when the bar lies beyond the circle.
    const double half = std::sqrt(py_max(0.0, hw * hw - (z - zs) * (z - zs))) - 60.0;
    if (half > 20.0) extend(iron, box(-half, -8.0, z - 9.0, half, 8.0, z + 9.0));
  }
  for (const double k : {-1.0, 1.0}) {
    const double x = k * hw * 0.42;
    extend(iron, box(x - 9.0, -8.0, zs + 60.0, x + 9.0, 8.0, h - 50.0));
  }
  Groups g{group(C_OPEN_TRIM, std::move(trim), MAT()["wood_light"]),
           group(C_OPEN_IRON, std::move(iron), MAT()["metal_dark"])};
  return _finish(g);
}

}  // namespace orvu::furgen
