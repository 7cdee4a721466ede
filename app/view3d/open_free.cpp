// Doors, windows and openings placed free of walls: each a thin upright slab
// in its kind's colour, standing on the floor base under its centre.

#include "base/num.h"
#include "data/openings.h"
#include "models/records.h"
#include "view3d/obj_base.h"
#include "view3d/scene_state.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

struct FreeKind {
  const char* kind;
  double height;  // when the record gives none
  QColor col;
  bool sill;      // stands on the record's `bottom`
};
const FreeKind FREE_KINDS[] = {
    {"door", 2000.0, QColor(210, 200, 186), false},
    {"window", 1500.0, QColor(166, 205, 226, 110), true},
};
const FreeKind FREE_OTHER{"", 2100.0, QColor(180, 172, 160), false};
constexpr double FREE_LEAST_H = 300.0;
constexpr double FREE_HALF_T = 20.0;

const FreeKind& free_kind(const std::string& kind) {
  for (const FreeKind& k : FREE_KINDS)
    if (kind == k.kind) return k;
  return FREE_OTHER;
}

}  // namespace

void Scene::_add_free_parts(std::vector<Face>& faces) {
  const _FloorView fv = _storey();
  const auto& parts = fv.free_parts();
  if (parts.empty()) return;
  for (const auto& fp : parts) {
    if (!fp) continue;
    const Value& rec = D::buildpart(fp->part);
    const FreeKind& k = free_kind(D::buildpart_opening_kind(fp->part));
    const double w = fp->width();
    const double a = G::radians(fp->rot);
    const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    const double cx = fp->cx, cy = fp->cy;
    const double bz = _furn_base_dz(fv, BaseItem{"", cx, cy, std::nullopt, nullptr});
    const double hv = num::float_or(get(rec, "d"), 0.0);
    const double H = hv != 0.0 ? hv : k.height;
    const double S = num::float_or(get(rec, "bottom"), 0.0);
    const double z0 = k.sill ? bz + std::max(0.0, S) : bz;
    const double z1 = z0 + std::max(FREE_LEAST_H, H);
    // A part with a number that is no finite one (a broken file) is not drawn.
    if (!std::isfinite(w) || !std::isfinite(a) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(z0) ||
        !std::isfinite(z1))
      continue;
    const double hw = w / 2.0, hh = FREE_HALF_T;
    const G::Point c0{cx + ux * hw + nx * hh, cy + uy * hw + ny * hh};
    const G::Point c1{cx - ux * hw + nx * hh, cy - uy * hw + ny * hh};
    const G::Point c2{cx - ux * hw - nx * hh, cy - uy * hw - ny * hh};
    const G::Point c3{cx + ux * hw - nx * hh, cy + uy * hw - ny * hh};
    auto add = [&](std::vector<Vec3> pts, Hint hint) {
      Face f;
      f.pts = std::move(pts);
      f.col = k.col;
      f.hint = hint;
      faces.push_back(std::move(f));
    };
    add({{c0.x, c0.y, z0}, {c1.x, c1.y, z0}, {c1.x, c1.y, z1}, {c0.x, c0.y, z1}}, Hint::xy(nx, ny));
    add({{c2.x, c2.y, z0}, {c3.x, c3.y, z0}, {c3.x, c3.y, z1}, {c2.x, c2.y, z1}}, Hint::xy(-nx, -ny));
    add({{c0.x, c0.y, z1}, {c1.x, c1.y, z1}, {c2.x, c2.y, z1}, {c3.x, c3.y, z1}}, Hint::xyz({0.0, 0.0, 1.0}));
  }
}

}  // namespace orvu::view3d
