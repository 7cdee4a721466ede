/*
 * Builds the rounded and leafy shapes of the plants as bare face lists, and supplies the
 * repeatable random stream that places them. Spheres and tubes first compute rings of points, then
 * join neighbouring rings into faces, with the last column wrapped onto the first. Flower heads
 * set petals round a flattened sphere, and canopies scatter spheres into one list per colour
 * before making groups. The canopy makes its own stream from the seed it is given, so equal
 * arguments give equal shapes.
 */
#include "furgen/plants.h"

#include "furgen/catalogue.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

namespace {
constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180.0;
constexpr std::uint64_t MASK31 = 2147483647u;
}  // namespace

double Rng::operator()(double lo, double hi) {
  // Unsigned 64-bit: the product needs up to 62 bits and must not overflow a signed type.
  s_ = std::uint32_t((1103515245u * std::uint64_t(s_) + 12345u) & MASK31);
  // The state can be 0 or 2^31 - 1, so both ends of the range can come out. From state 1 the first
  // step gives 1103527590, a unit of about 0.514.
  return lo + (hi - lo) * (double(s_) / 2147483647.0);
}

Rng rng_f(double seed) {
  const std::uint64_t s = std::uint64_t(trunc_count(seed)) & MASK31;  // two's complement: -1 -> 2^31 - 1
  // Because 0 is replaced by 1, seeds 0 and 1 give the same stream.
  return Rng(s == 0 ? 1u : std::uint32_t(s));
}

Faces sphere(double cx, double cy, double cz, double r, int seg, int rings, double rz) {
  Faces out;
  // With fewer than two rings there would be no row between the poles, and rows.front() below
  // needs one.
  if (seg < 1 || rings < 2) return out;
  std::vector<std::vector<Pt3>> rows;
  // The poles are single points, not rows. Three rings give two rows, at 60 and 120 degrees from
  // the top; two rings give one row at the equator, which then serves as both first and last.
  for (int j = 1; j < rings; ++j) {
    const double phi = PI * j / rings;
    std::vector<Pt3> row;
    row.reserve(std::size_t(seg));
    for (int i = 0; i < seg; ++i) {
      const double a = 2.0 * PI * i / seg;
      row.push_back({cx + r * std::sin(phi) * std::cos(a), cy + r * std::sin(phi) * std::sin(a),
                     cz + r * rz * std::cos(phi)});
    }
    rows.push_back(std::move(row));
  }
  const Pt3 top{cx, cy, cz + r * rz}, bot{cx, cy, cz - r * rz};
  const auto& first = rows.front();
  const auto& last = rows.back();
  // Two fans of seg triangles and rings - 2 bands of seg quads make seg * rings faces: 21 for 7 by
  // 3.
  out.reserve(std::size_t(seg) * std::size_t(rings));
  for (int i = 0; i < seg; ++i) {
    const int k = (i + 1) % seg;
    out.push_back({top, first[i], first[k]});
    // The bottom fan runs the other way round so that its faces point down and out, as the top
    // ones point up and out.
    out.push_back({bot, last[k], last[i]});
  }
  for (std::size_t j = 0; j + 1 < rows.size(); ++j)
    for (int i = 0; i < seg; ++i) {
      const int k = (i + 1) % seg;
      out.push_back({rows[j][i], rows[j + 1][i], rows[j + 1][k], rows[j][k]});
    }
  return out;
}

Faces tube_faces(double cx, double cy, double z0, double z1, double r0, double r1, int seg, int steps,
                 Pt2 bend, bool cap_top, bool cap_bot) {
  Faces out;
  if (seg < 1 || steps < 1) return out;
  std::vector<std::vector<Pt3>> ring;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const double z = z0 + (z1 - z0) * t, r = r0 + (r1 - r0) * t;
    // The square leaves the bottom ring in place and moves the top one by the whole bend. With two
    // steps the middle ring moves a quarter of it, which bows the tube; with one step it just
    // leans.
    const double ox = bend[0] * t * t, oy = bend[1] * t * t;
    std::vector<Pt3> pts;
    pts.reserve(std::size_t(seg));
    for (int j = 0; j < seg; ++j) {
      const double a = 2.0 * PI * j / seg;
      pts.push_back({(cx + ox) + r * std::cos(a), (cy + oy) + r * std::sin(a), z});
    }
    ring.push_back(std::move(pts));
  }
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < seg; ++j) {
      const int k = (j + 1) % seg;
      const auto& lo = ring[std::size_t(i)];
      const auto& hi = ring[std::size_t(i) + 1];
      out.push_back({lo[j], lo[k], hi[k], hi[j]});
    }
  if (cap_top) out.push_back(ring.back());
  // The ring is reversed so that the bottom cap faces down.
  if (cap_bot) out.emplace_back(ring.front().rbegin(), ring.front().rend());
  return out;
}

Faces blade(double cx, double cy, double cz, double ang, double length, double width, double tilt) {
  const double a = ang * DEG, t = tilt * DEG;
  // (ux, uy) points along the leaf in plan and (nx, ny) across it.
  const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
  const Pt3 p0{cx - nx * width / 2.0, cy - ny * width / 2.0, cz};
  const Pt3 p1{cx + nx * width / 2.0, cy + ny * width / 2.0, cz};
  // The leaf's shoulder is 55 percent of the way along the same straight slope, where the width is
  // still 68 percent of the foot's. From there it narrows to the tip.
  const Pt3 mid{cx + ux * length * 0.55 * std::cos(t), cy + uy * length * 0.55 * std::cos(t),
                cz + length * 0.55 * std::sin(t)};
  const Pt3 q0{mid[0] - nx * width * 0.34, mid[1] - ny * width * 0.34, mid[2]};
  const Pt3 q1{mid[0] + nx * width * 0.34, mid[1] + ny * width * 0.34, mid[2]};
  const Pt3 tip{cx + ux * length * std::cos(t), cy + uy * length * std::cos(t), cz + length * std::sin(t)};
  // A quad and a triangle, then both again in reverse order so that the leaf shows from either
  // side.
  return {{p0, p1, q1, q0}, {q0, q1, tip}, {q0, q1, p1, p0}, {tip, q1, q0}};
}

Faces floret(double cx, double cy, double cz, double r, int petals, double ang) {
  Faces out = sphere(cx, cy, cz, r * 0.55, 6, 2, 0.7);
  for (int k = 0; k < petals; ++k) {
    const double a = (ang + 360.0 * k / petals) * DEG;
    const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux, hw = r * 0.5;
    // A petal is r wide at its inner edge and 0.45 r at its outer one, which lies 1.9 r from the
    // centre and is raised by half of r.
    const Pt3 p0{cx + ux * r * 0.5 - nx * hw, cy + uy * r * 0.5 - ny * hw, cz};
    const Pt3 p1{cx + ux * r * 0.5 + nx * hw, cy + uy * r * 0.5 + ny * hw, cz};
    const Pt3 p2{cx + ux * r * 1.9 + nx * hw * 0.45, cy + uy * r * 1.9 + ny * hw * 0.45, cz + r * 0.5};
    const Pt3 p3{cx + ux * r * 1.9 - nx * hw * 0.45, cy + uy * r * 1.9 - ny * hw * 0.45, cz + r * 0.5};
    out.push_back({p0, p1, p2, p3});
    out.push_back({p3, p2, p1, p0});
  }
  return out;
}

Groups _canopy_groups(double cx, double cy, double cz, double rx, double ry, double rz, int n, double r, double seed,
                      const std::vector<Rgb>& cols, double squash) {
  Groups out;
  if (n <= 0 || cols.empty()) return out;
  Rng rnd = rng_f(seed);
  std::vector<Faces> buckets(cols.size());
  for (int i = 0; i < n; ++i) {
    const double a = rnd(0.0, 2.0 * PI);
    // The root spreads clusters evenly over the ring's area instead of crowding the middle. The
    // lower bound 0.12 keeps them at least about 0.35 of the way out.
    const double rr = std::sqrt(rnd(0.12, 1.0));
    const double oz = rz * rnd(-0.5, 0.55);
    const double br = r * rnd(0.55, 1.0);
    const double ox = rx * rr * std::cos(a), oy = ry * rr * std::sin(a);
    // Seven clusters over three colours are dealt 3, 2 and 2. With fewer clusters than colours
    // some lists stay empty and make no group.
    extend(buckets[std::size_t(i) % cols.size()], sphere(cx + ox, cy + oy, cz + oz, br, 7, 3, squash));
  }
  for (std::size_t k = 0; k < cols.size(); ++k)
    if (!buckets[k].empty()) out.push_back(group(cols[k], std::move(buckets[k]), MAT()["leaf"]));
  return out;
}

}  // namespace orvu::furgen
