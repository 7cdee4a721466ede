// Software thumbnail of a model: parallel view from the front-left and above,
// hidden surfaces removed with a depth buffer, flat shading from one fixed
// light, thin darker outlines, antialiased by supersampling.

#include "mesh/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvu::mesh {

namespace {

// Above any thumbnail the program asks for; keeps a stray size from allocating gigabytes.
constexpr int MAX_THUMB = 4096;

// The eye looks from the model's front: the catalogue puts a model's back at
// -y (against the wall behind it), so the view stands toward +y and -x, above.
// Picture x runs along x + y, picture y (down) along y - x and against z.
constexpr double kCos = 0.8660254037844387, kSin = 0.5;  // cos 30°, sin 30°
std::array<double, 2> project(const Vec3& p) {
  return {(p[0] + p[1]) * kCos, (p[1] - p[0]) * kSin * kCos - p[2] * kSin};
}
// Distance from the eye along the viewing rays, which run along (1, -1, -sqrt 3).
double depth_of(const Vec3& p) { return p[0] - p[1] - std::sqrt(3.0) * p[2]; }
// Towards the eye, and towards the light (front-left, above), unit length.
constexpr Vec3 kEye{-1.0, 1.0, 1.7320508075688772};
constexpr Vec3 kLight{-0.4330127018922193, 0.75, 0.5};

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Shaded {
  std::uint8_t fill[3];
  std::uint8_t line[3];  // the outline colour already laid over the fill
};

Shaded shade(const Vec3& A, const Vec3& B, const Vec3& C, const Rgb& base) {
  const Vec3 e1{B[0] - A[0], B[1] - A[1], B[2] - A[2]}, e2{C[0] - A[0], C[1] - A[1], C[2] - A[2]};
  Vec3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double len = std::sqrt(dot(n, n));
  for (double& c : n) c = len > 0.0 ? c / len : 0.0;
  // Lit from the side the eye sees, whichever way the file winds the triangle.
  if (dot(n, kEye) < 0.0)
    for (double& c : n) c = -c;
  const double d = dot(n, kLight);
  const double shade = 0.45 + 0.55 * (std::isnan(d) ? 0.0 : std::clamp(d, 0.0, 1.0));
  constexpr int line_alpha = 180;
  Shaded s{};
  for (int c = 0; c < 3; ++c) {
    const int f = std::clamp(int(base[c] * shade), 0, 255);
    s.fill[c] = std::uint8_t(f);
    s.line[c] = std::uint8_t(((f / 2) * line_alpha + f * (255 - line_alpha) + 127) / 255);
  }
  return s;
}

}  // namespace

QImage render_thumb(const Mesh* mesh, int size) {
  if (!mesh || mesh->tris.empty()) return {};
  const std::vector<Vec3> vs = to_zup(mesh->verts);
  if (vs.empty()) return {};
  size = std::clamp(size, 0, MAX_THUMB);
  if (size == 0) return {};

  std::vector<std::array<double, 2>> pp(vs.size());
  std::vector<double> dp(vs.size());
  double pxmin = INFINITY, pxmax = -INFINITY, pymin = INFINITY, pymax = -INFINITY;
  for (std::size_t i = 0; i < vs.size(); ++i) {
    pp[i] = project(vs[i]);
    dp[i] = depth_of(vs[i]);
    if (!std::isfinite(pp[i][0]) || !std::isfinite(pp[i][1])) continue;  // cannot be placed
    pxmin = std::min(pxmin, pp[i][0]);
    pxmax = std::max(pxmax, pp[i][0]);
    pymin = std::min(pymin, pp[i][1]);
    pymax = std::max(pymax, pp[i][1]);
  }
  if (!(pxmin <= pxmax)) return {};
  // The projected box is centred and its longer side spans the picture less 8 pixels a side.
  const double s = (size - 16) / std::max({pxmax - pxmin, pymax - pymin, 0.000001});
  const double cx = size / 2.0 - (pxmin + pxmax) / 2.0 * s;
  const double cy = size / 2.0 - (pymin + pymax) / 2.0 * s;

  // Samples per pixel edge: 4 x 4 for library sizes, fewer for huge pictures.
  const int ss = std::clamp(1024 / size, 1, 4);
  const int W = size * ss;
  std::vector<float> zbuf(std::size_t(W) * W, std::numeric_limits<float>::infinity());
  std::vector<std::int32_t> ids(std::size_t(W) * W, -1);
  std::vector<Shaded> looks;
  looks.reserve(mesh->tris.size());

  const auto nv = std::int64_t(vs.size());
  for (std::size_t k = 0; k < mesh->tris.size(); ++k) {
    const Tri& t = mesh->tris[k];
    // A broken triangle (index outside the vertices) or one off the picture is skipped.
    if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= nv || t[1] >= nv || t[2] >= nv) continue;
    double X[3], Y[3], Z[3];
    bool finite = true;
    for (int c = 0; c < 3; ++c) {
      X[c] = (pp[t[c]][0] * s + cx) * ss;
      Y[c] = (pp[t[c]][1] * s + cy) * ss;
      Z[c] = dp[t[c]];
      finite = finite && std::isfinite(X[c]) && std::isfinite(Y[c]) && std::isfinite(Z[c]);
    }
    if (!finite) continue;
    const double area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0.0) continue;  // seen edge-on: covers no sample
    const auto id = std::int32_t(looks.size());
    looks.push_back(shade(vs[t[0]], vs[t[1]], vs[t[2]], k < mesh->cols.size() ? mesh->cols[k] : _DEFAULT_COLOR));
    const int x0 = std::max(0, int(std::floor(std::min({X[0], X[1], X[2]}))));
    const int x1 = std::min(W - 1, int(std::ceil(std::max({X[0], X[1], X[2]}))));
    const int y0 = std::max(0, int(std::floor(std::min({Y[0], Y[1], Y[2]}))));
    const int y1 = std::min(W - 1, int(std::ceil(std::max({Y[0], Y[1], Y[2]}))));
    const double inv = 1.0 / area;
    for (int y = y0; y <= y1; ++y) {
      const double py = y + 0.5;
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5;
        // Barycentric weights; a sample on an edge belongs to both triangles there.
        const double w0 = ((X[1] - px) * (Y[2] - py) - (X[2] - px) * (Y[1] - py)) * inv;
        const double w1 = ((X[2] - px) * (Y[0] - py) - (X[0] - px) * (Y[2] - py)) * inv;
        const double w2 = 1.0 - w0 - w1;
        if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) continue;
        const auto z = float(w0 * Z[0] + w1 * Z[1] + w2 * Z[2]);
        const std::size_t at = std::size_t(y) * W + x;
        // Nearer wins; of coplanar faces the later one, as a painter would lay it.
        if (z <= zbuf[at]) {
          zbuf[at] = z;
          ids[at] = id;
        }
      }
    }
  }

  // A sample within half a pixel of another triangle's sample, or of the
  // background, lies on its triangle's outline.
  const int reach = std::max(1, ss / 2);
  auto on_outline = [&](int x, int y, std::int32_t id) {
    for (int k = 1; k <= reach; ++k) {
      for (const auto [dx, dy] : {std::pair{k, 0}, std::pair{-k, 0}, std::pair{0, k}, std::pair{0, -k}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= W || ny >= W) continue;
        if (ids[std::size_t(ny) * W + nx] != id) return true;
      }
    }
    return false;
  };

  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  const int n = ss * ss;
  for (int Y = 0; Y < size; ++Y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(Y));
    for (int X = 0; X < size; ++X) {
      int sum[3] = {0, 0, 0}, covered = 0;
      for (int j = 0; j < ss; ++j) {
        for (int i = 0; i < ss; ++i) {
          const int x = X * ss + i, y = Y * ss + j;
          const std::int32_t id = ids[std::size_t(y) * W + x];
          if (id < 0) continue;
          const Shaded& sh = looks[std::size_t(id)];
          const std::uint8_t* c = on_outline(x, y, id) ? sh.line : sh.fill;
          for (int ch = 0; ch < 3; ++ch) sum[ch] += c[ch];
          ++covered;
        }
      }
      row[X] = qRgba((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n, (covered * 255 + n / 2) / n);
    }
  }
  return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace orvu::mesh
