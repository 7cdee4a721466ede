// Fitting a model into an item's box, its plan outline and its natural size.

#include "mesh/mesh.h"
#include "mesh/model_files.h"
#include "mesh/units.h"

#include "base/num.h"
#include "data/mesh_hooks.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace orvu::mesh {

namespace num = orvu::num;

Fitted normalized(const Mesh& mesh, double w, double d, std::optional<double> h, const std::string& stretch) {
  Fitted out;
  if (mesh.verts.empty()) return out;
  const std::vector<Vec3> vs = to_zup(mesh.verts);
  const BBox b = _bbox(vs);
  const double x0 = b[0], y0 = b[1], z0 = b[2], x1 = b[3], y1 = b[4], z1 = b[5];
  const double sx = num::py_max(x1 - x0, 1e-06), sy = num::py_max(y1 - y0, 1e-06),
               sz = num::py_max(z1 - z0, 1e-06);
  const bool h_set = h && *h != 0.0;
  double kx, ky, kz;
  if (stretch == "stretch" && h_set) {
    kx = num::py_max(w, 1.0) / sx;
    ky = num::py_max(d, 1.0) / sy;
    kz = num::py_max(*h, 1.0) / sz;
  } else if (stretch == "curve" && h_set) {
    kx = ky = num::py_min(num::py_max(w, 1.0) / sx, num::py_max(d, 1.0) / sy);
    kz = num::py_max(*h, 1.0) / sz;
  } else {
    kx = ky = kz = num::py_min(num::py_max(w, 1.0) / sx, num::py_max(d, 1.0) / sy);
  }
  const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
  out.verts.reserve(vs.size());
  for (const Vec3& p : vs) out.verts.push_back({(p[0] - cx) * kx, (p[1] - cy) * ky, (p[2] - z0) * kz});
  out.scale = {kx, ky, kz};
  out.height = (z1 - z0) * kz;
  return out;
}

namespace {

// x to the nearest 0.001, ties to even on the exact binary value. Scaling by
// 1000 settles every value not within a hair of a tie; the rest takes the
// exact (slower) rounding.
double round3(double x) {
  const double s = x * 1000.0;
  if (std::fabs(s) < 0x1p52) {
    const double r = std::nearbyint(s);
    if (std::fabs(std::fabs(s - r) - 0.5) > 1e-9 * (1.0 + std::fabs(s))) return r / 1000.0;
  }
  return num::round_to(x, 3);
}

double cross(const Pt2& o, const Pt2& a, const Pt2& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

}  // namespace

std::vector<Pt2> hull_xy(const std::vector<Vec3>& verts) {
  std::vector<Pt2> pts;
  pts.reserve(verts.size());
  for (const Vec3& v : verts) {
    // A point without a place in the plan cannot bound anything (and would break the sort).
    if (!std::isfinite(v[0]) || !std::isfinite(v[1])) continue;
    pts.push_back({round3(v[0]), round3(v[1])});
  }
  std::sort(pts.begin(), pts.end());
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() <= 2) return pts;
  std::vector<Pt2> lower, upper;
  for (const Pt2& p : pts) {
    while (lower.size() >= 2 && cross(lower[lower.size() - 2], lower.back(), p) <= 0) lower.pop_back();
    lower.push_back(p);
  }
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
    while (upper.size() >= 2 && cross(upper[upper.size() - 2], upper.back(), *it) <= 0) upper.pop_back();
    upper.push_back(*it);
  }
  lower.pop_back();
  upper.pop_back();
  lower.insert(lower.end(), upper.begin(), upper.end());
  return lower;
}

double unit_mm(Unit u) {
  switch (u) {
    case Unit::cm: return 10.0;
    case Unit::m: return 1000.0;
    case Unit::inch: return 25.4;
    case Unit::mm: break;
  }
  return 1.0;
}

const char* unit_name(Unit u) {
  switch (u) {
    case Unit::cm: return "厘米";
    case Unit::m: return "米";
    case Unit::inch: return "英寸";
    case Unit::mm: break;
  }
  return "毫米";
}

Extents extents(const std::string& path) {
  const MeshPtr mesh = load_mesh(path);
  const BBox b = _bbox(to_zup(mesh->verts));
  const double sx = b[3] - b[0], sy = b[4] - b[1], sz = b[5] - b[2];
  const double longest = num::py_max(num::py_max(num::py_max(sx, sy), sz), 1e-06);
  const QString ext = extension_of(QString::fromStdString(path));
  Unit u;
  if (ext == u".glb" || ext == u".gltf") {
    u = Unit::m;  // glTF lengths are metres
  } else if (longest < 10.0) {
    u = Unit::m;  // an OBJ states no unit: small models were made in metres,
  } else if (longest < 350.0) {
    u = Unit::cm;  // mid-sized ones in centimetres,
  } else {
    u = Unit::mm;  // the rest in millimetres
  }
  return {{sx, sy, sz}, u};
}

Size3 in_mm(const Size3& raw, Unit unit) {
  const double k = unit_mm(unit);
  return {raw.w * k, raw.d * k, raw.h * k};
}

Size3 measure(const std::string& path) {
  const Extents e = extents(path);
  return in_mm(e.raw, e.unit);
}

void install_measure_hook() {
  data::set_measure_hook([](const std::string& path) -> std::optional<data::MeshSize> {
    const Extents e = extents(path);
    const Size3 s = in_mm(e.raw, e.unit);
    return data::MeshSize{s.w, s.d, s.h, unit_mm(e.unit)};
  });
}

}  // namespace orvu::mesh
