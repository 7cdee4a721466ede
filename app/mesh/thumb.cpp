// Software thumbnail of a model: oblique parallel view from above, triangles
// far to near, flat shading from one fixed light, thin darker outlines.

#include "mesh/mesh.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::mesh {

namespace {

// Above any thumbnail the program asks for; keeps a stray size from allocating gigabytes.
constexpr int MAX_THUMB = 4096;

struct Record {
  double depth;
  std::size_t tri;
  Vec3 n;
};

}  // namespace

QImage render_thumb(const Mesh* mesh, int size) {
  if (!mesh || mesh->tris.empty()) return {};
  const std::vector<Vec3> vs = to_zup(mesh->verts);
  if (vs.empty()) return {};
  size = std::clamp(size, 0, MAX_THUMB);
  if (size == 0) return {};

  const double a = -30.0 * std::numbers::pi / 180.0, b = 30.0 * std::numbers::pi / 180.0;
  const double cosA = std::cos(a), sinA = std::sin(a), cosB = std::cos(b), sinB = std::sin(b);
  auto proj = [&](const Vec3& p) {
    return std::array<double, 2>{p[0] * cosA - p[1] * cosA, (p[0] * sinA + p[1] * sinA) * cosB - p[2] * sinB};
  };
  std::vector<std::array<double, 2>> pp(vs.size());
  double pxmin = INFINITY, pxmax = -INFINITY, pymin = INFINITY, pymax = -INFINITY;
  for (std::size_t i = 0; i < vs.size(); ++i) {
    pp[i] = proj(vs[i]);
    if (!std::isfinite(pp[i][0]) || !std::isfinite(pp[i][1])) continue;  // cannot be placed
    pxmin = std::min(pxmin, pp[i][0]);
    pxmax = std::max(pxmax, pp[i][0]);
    pymin = std::min(pymin, pp[i][1]);
    pymax = std::max(pymax, pp[i][1]);
  }
  if (!(pxmin <= pxmax)) return {};
  const double s = (size - 16) / std::max({pxmax - pxmin, pymax - pymin, 0.000001});
  const double cx = size / 2.0 - (pxmin + pxmax) / 2.0 * s;
  const double cy = size / 2.0 - (pymin + pymax) / 2.0 * s;

  const auto nv = std::int64_t(vs.size());
  std::vector<Record> recs;
  recs.reserve(mesh->tris.size());
  for (std::size_t k = 0; k < mesh->tris.size(); ++k) {
    const Tri& t = mesh->tris[k];
    // A broken triangle (index outside the vertices) or one off the picture is skipped.
    if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= nv || t[1] >= nv || t[2] >= nv) continue;
    const double depth = (pp[t[0]][1] + pp[t[1]][1] + pp[t[2]][1]) / 3;
    if (!std::isfinite(depth) || !std::isfinite(pp[t[0]][0] + pp[t[1]][0] + pp[t[2]][0])) continue;
    const Vec3 &A = vs[t[0]], &B = vs[t[1]], &C = vs[t[2]];
    const Vec3 e1{B[0] - A[0], B[1] - A[1], B[2] - A[2]}, e2{C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    Vec3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len == 0.0) len = 1.0;
    recs.push_back({depth, k, {n[0] / len, n[1] / len, n[2] / len}});
  }
  std::stable_sort(recs.begin(), recs.end(), [](const Record& l, const Record& r) { return l.depth > r.depth; });

  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const Vec3 L{-sinA * cosB, cosA * cosB, -sinB};
  QPolygonF poly(3);
  for (const Record& r : recs) {
    // A normal that overflowed (coordinates near the double range) is NaN: unlit.
    const double dot = r.n[0] * L[0] + r.n[1] * L[1] + r.n[2] * L[2];
    const double lam = std::isnan(dot) ? 0.0 : std::clamp(dot, 0.0, 1.0);
    const double shade = 0.45 + 0.55 * lam;
    const Rgb base = r.tri < mesh->cols.size() ? mesh->cols[r.tri] : _DEFAULT_COLOR;
    int ch[3];
    for (int c = 0; c < 3; ++c) ch[c] = std::clamp(int(base[c] * shade), 0, 255);
    p.setBrush(QColor(ch[0], ch[1], ch[2]));
    QPen pen(QColor(ch[0] / 2, ch[1] / 2, ch[2] / 2, 180));
    pen.setWidth(0);
    pen.setCosmetic(true);
    p.setPen(pen);
    const Tri& t = mesh->tris[r.tri];
    for (int c = 0; c < 3; ++c) poly[c] = QPointF(pp[t[c]][0] * s + cx, pp[t[c]][1] * s + cy);
    p.drawPolygon(poly);
  }
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace orvu::mesh
