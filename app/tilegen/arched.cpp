// The tile kinds made from a cross-section carried along the length.
#include "tilegen/tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::tilegen {

namespace {

void append(std::vector<TileFace>& out, std::vector<TileFace> more) {
  for (auto& f : more) out.push_back(std::move(f));
}

// The band and both end faces; the eave end lists its section reversed.
std::vector<TileFace> closed_run(const Section& sec, double L) {
  std::vector<TileFace> out = _strip_x(sec, L);
  append(out, _cap_x(sec, 0.0, true));
  append(out, _cap_x(sec, L));
  return out;
}

// A fan from the apex at x = ax around eight ring points in the plane x = rx,
// by increasing angle from +y; the ring is not closed back to its start.
TileFace ring_fan(double ax, double rx, double r, double cz, int shade) {
  std::vector<mesh::Vec3> pts{{ax, 0.0, cz}};
  for (int i = 0; i < 8; ++i) {
    const double a = 2.0 * std::numbers::pi * i / 8.0;
    pts.push_back({rx, r * std::cos(a), cz + r * std::sin(a)});
  }
  return {std::move(pts), shade};
}

// The eave disc of a barrel tile of width W (its own 110 mm cap, not RISE_MAX).
double disc_r(double W) { return std::min(0.5 * W, 110.0); }

}  // namespace

Section _arc_pts(double w, double rise, int n, bool up, double z0) {
  if (rise <= 1e-06 || n < 1) return {{-w / 2.0, z0}, {w / 2.0, z0}};
  const double R = (w * w / 4.0 + rise * rise) / (2.0 * rise);
  const double zc = z0 + (rise - R);
  Section sec;
  sec.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double y = -w / 2.0 + w * i / static_cast<double>(n);
    const double c = zc + std::sqrt(std::max(0.0, R * R - y * y));
    sec.emplace_back(y, up ? c : 2.0 * z0 + rise - c);
  }
  return sec;
}

std::vector<TileFace> _strip_x(const Section& sec, double L, double x0) {
  std::vector<TileFace> out;
  for (std::size_t i = 0; i + 1 < sec.size(); ++i) {
    const auto [ya, za] = sec[i];
    const auto [yb, zb] = sec[i + 1];
    out.emplace_back(std::vector<mesh::Vec3>{{x0, ya, za}, {x0 + L, ya, za}, {x0 + L, yb, zb}, {x0, yb, zb}},
                     SH_MAIN);
  }
  return out;
}

std::vector<TileFace> _cap_x(const Section& sec, double x, bool rev, int shade) {
  if (sec.size() < 3) return {};
  std::vector<mesh::Vec3> pts;
  pts.reserve(sec.size());
  for (const auto& [y, z] : sec) pts.push_back({x, y, z});
  if (rev) std::reverse(pts.begin(), pts.end());
  std::vector<TileFace> out;
  out.emplace_back(std::move(pts), shade);
  return out;
}

std::vector<TileFace> tongwa(double L, double W, double H, bool dang) {
  std::vector<TileFace> out = closed_run(_arc_pts(W, _rise("tongwa", W, H), 4), L);
  if (dang) out.push_back(ring_fan(-3.0, 1.5, disc_r(W), 0.0, SH_LIT));
  return out;
}

std::vector<TileFace> liuli(double L, double W, double H, bool dang) {
  std::vector<TileFace> out = tongwa(L, W, H, dang);
  if (dang) {
    const double r = disc_r(W), cz = 0.0;
    out.push_back(ring_fan(-2.0, 2.2, 0.3 * r, cz, SH_MAIN));
    const double zt = cz - r - std::min(0.35 * W, 80.0);
    out.emplace_back(std::vector<mesh::Vec3>{{1.0, -0.8 * r, cz - r}, {1.0, 0.8 * r, cz - r}, {1.0, 0.0, zt}},
                     SH_LIT);
  }
  return out;
}

std::vector<TileFace> banwa(double L, double W, double H) {
  return closed_run(_arc_pts(W, _rise("banwa", W, H), 3, false), L);
}

std::vector<TileFace> taowa(double L, double W, double H) {
  const double h = _rise("taowa", W, H);
  Section sec;
  for (int i = 0; i <= 4; ++i) {
    const double t = i / 4.0;
    sec.emplace_back(-W / 2.0 + W * t, h * (0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * (t + 0.25))));
  }
  return closed_run(sec, L);
}

std::vector<TileFace> resin(double L, double W, double H) {
  const double h = _rise("resin", W, H);
  Section sec;
  for (int i = 0; i <= 6; ++i) {
    const double t = i / 6.0;
    sec.emplace_back(-W / 2.0 + W * t, 0.5 * h * (1.0 - std::cos(6.0 * std::numbers::pi * t)));
  }
  return _strip_x(sec, L);
}

}  // namespace orvu::tilegen
