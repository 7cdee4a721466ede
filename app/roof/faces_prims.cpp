/*
 * Holds the plain geometry under the roof faces: wall colour, triangle area, and the boxes used
 * for framing members and ridge beams. A box is made as a lower and an upper ring of four corners
 * in matching order, from which the side and top faces are drawn; the underside gets no face.
 * Members are first cut into pieces, and the piece count has a function of its own so it can be
 * asked for without building faces.
 */
#include "roof/faces.h"

#include "base/num.h"
#include "data/styles.h"
#include "data/wall_finishes.h"
#include "models/project.h"

#include <array>
#include <cmath>
#include <optional>

namespace D = orvu::data;

namespace orvu::roof {

namespace {

// A finish's `base`: (r, g, b) or one packed 0xRRGGBB number.
std::optional<QColor> finish_rgb(const Value& base) {
  // The range is tested before the cast, so a channel of 256 or -1 rejects the whole colour
  // instead of wrapping.
  const auto ch = [](const Value& v) -> std::optional<int> {
    const auto n = num::to_int(v);
    if (!n || *n < 0 || *n > 255) return std::nullopt;
    return static_cast<int>(*n);
  };
  if (base.is_number()) {
    const auto n = num::to_int(base);
    if (!n || *n < 0 || *n > 0xFFFFFF) return std::nullopt;
    // QColor takes the packed number as opaque: 0xCFCAC2 gives 207, 202, 194.
    return QColor(QRgb(static_cast<unsigned>(*n)));
  }
  if (base.is_array() && base.size() == 3) {
    const auto r = ch(base[0]), g = ch(base[1]), b = ch(base[2]);
    if (r && g && b) return QColor(*r, *g, *b);
  }
  return std::nullopt;
}

using Box = std::array<P3, 4>;

// The bottom and top rings of the box from P to Q.
std::pair<Box, Box> box(const P3& P, const P3& Q, double w, double h) {
  // The width is laid off level, square to the plan direction: P (0,0), Q (100,0) and w 20 give
  // corners at y 10 and -10. An upright member has plan length 0; the divisor 1 then avoids a
  // division by zero and the box collapses to no width.
  const double dx = Q.x - P.x, dy = Q.y - P.y;
  double Lh = std::hypot(dx, dy);
  if (Lh == 0.0) Lh = 1.0;
  const double px = -dy / Lh * w / 2.0, py = dx / Lh * w / 2.0;
  const Box lo{P3{P.x + px, P.y + py, P.z}, P3{P.x - px, P.y - py, P.z}, P3{Q.x - px, Q.y - py, Q.z},
               P3{Q.x + px, Q.y + py, Q.z}};
  Box hi = lo;
  for (P3& p : hi) p.z += h;
  return {lo, hi};
}

Face face_of(std::initializer_list<P3> pts, const QColor& col, int layer, const char* kind) {
  Face f;
  for (const P3& p : pts) f.pts.push_back({p.x, p.y, p.z});
  f.col = col;
  f.layer = layer;
  f.roof = true;
  f.kind = kind;
  return f;
}

void sides(const Box& lo, const Box& hi, const QColor& col, int layer, const char* kind, std::vector<Face>& out) {
  for (int m = 0; m < 4; ++m) {
    const int j = (m + 1) % 4;
    out.push_back(face_of({lo[m], lo[j], hi[j], hi[m]}, col, layer, kind));
  }
}

Face top(const Box& hi, const QColor& col, int layer, const char* kind) {
  return face_of({hi[0], hi[1], hi[2], hi[3]}, col, layer, kind);
}

}  // namespace

// A finish whose colour cannot be read falls through to the style's wall colour, and a style
// without a string there gives the fixed default.
QColor _wall_col(const models::Project& project) {
  const Value& style = D::style_of(project.style);
  if (!project.wall_mat.empty())
    if (auto c = finish_rgb(get(D::wallmat(project.wall_mat), "base"))) return *c;
  const Value& wall = get(style, "wall");
  return QColor(QString::fromStdString(wall.is_string() ? wall.get<std::string>() : std::string("#CFCAC2")));
}

// Half the length of the cross product of two edges; points on one line give 0.
double _tri_area3(const P3& a, const P3& b, const P3& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

int _member_pieces(const P3& a3, const P3& b3, double seg) {
  const double L3 = std::sqrt((b3.x - a3.x) * (b3.x - a3.x) + (b3.y - a3.y) * (b3.y - a3.y) +
                              (b3.z - a3.z) * (b3.z - a3.z));
  // Negated comparisons make NaN fail too. With seg 900 a member of 2000 gives ceil(2.22) = 3
  // pieces.
  if (!(L3 >= 20.0) || !std::isfinite(L3) || !(seg > 0.0)) return 0;
  // A member is at most a few hundred pieces (its length is capped by the
  // ring, which a file may make huge).
  const double pieces = std::max(1.0, std::ceil(L3 / seg));
  return static_cast<int>(std::min(pieces, 4096.0));
}

std::vector<Face> _member_faces(const P3& a3, const P3& b3, double w, double h, const QColor& col, double seg) {
  const int n = _member_pieces(a3, b3, seg);
  if (n == 0) return {};
  std::vector<Face> out;
  out.reserve(5 * static_cast<std::size_t>(n));
  const auto at = [&](double t) {
    return P3{a3.x + (b3.x - a3.x) * t, a3.y + (b3.y - a3.y) * t, a3.z + (b3.z - a3.z) * t};
  };
  // Neighbouring pieces use the same fraction k / n at their joint, so no gap opens between them.
  for (int k = 0; k < n; ++k) {
    const auto [lo, hi] = box(at(static_cast<double>(k) / n), at(static_cast<double>(k + 1) / n), w, h);
    sides(lo, hi, col, ROOF_LAYER_IN, "mem", out);
    out.push_back(top(hi, col, ROOF_LAYER_IN, "mem"));
  }
  return out;
}

std::vector<Face> _ridge_faces(const P3& a3, const P3& b3, double w, double h, const QColor& col) {
  const auto [lo, hi] = box(a3, b3, w, h);
  std::vector<Face> out{top(hi, col, ROOF_LAYER_OUT, "ridge")};
  sides(lo, hi, col, ROOF_LAYER_OUT, "ridge", out);
  return out;
}

}  // namespace orvu::roof
