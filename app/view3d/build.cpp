// The scene build driver: chooses the storeys, measures the scene, lays the
// ground and builds every storey at its elevation.

#include "data/furniture.h"
#include "geom/vec.h"
#include "models/project.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;

std::vector<int> Scene::_floor_indices() {
  int n = 0;
  try {
    n = project->floor_count();
  } catch (const std::exception&) {
    return {0};
  }
  if (n <= 1) return {0};
  // A filtered view shows its one storey only.
  if (floor_filter) return {std::clamp(*floor_filter, 0, n - 1)};
  std::vector<int> idxs;
  for (const auto& [i, storey] : project->iter_floors())
    if (storey && storey->visible) idxs.push_back(i);
  if (idxs.empty()) idxs.push_back(0);
  return idxs;
}

std::optional<Box> _scene_bounds(const _FloorView& storey) {
  std::optional<Box> box;
  // Points that are not finite (a broken file) cannot be drawn and would poison the box.
  auto add = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!box) {
      box = Box{x, y, x, y};
      return;
    }
    auto& b = *box;
    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
  };
  for (const auto& w : storey.walls()) {
    if (!w) continue;
    add(w->x1, w->y1);
    add(w->x2, w->y2);
  }
  auto opt = [](const std::optional<M::Num>& v) { return v ? v->to_value() : Value(); };
  for (const auto& f : storey.furnitures()) {
    if (!f) continue;
    D::Dims dims = D::dims_of(f->key, opt(f->w), opt(f->d), opt(f->h));
    double a = orvu::geom::radians(f->rot.value());
    double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    double hw = (dims[0] * c + dims[1] * s) / 2.0, hd = (dims[0] * s + dims[1] * c) / 2.0;
    add(f->cx - hw, f->cy - hd);
    add(f->cx + hw, f->cy + hd);
  }
  return box;
}

std::optional<Box> Scene::_scene_bounds_multi(M::Project& root, const std::vector<int>& idxs) {
  std::optional<Box> out;
  for (int i : idxs) {
    auto b = _scene_bounds(_FloorView(root, i));
    if (!b) continue;
    if (!out)
      out = b;
    else
      *out = {std::min((*out)[0], (*b)[0]), std::min((*out)[1], (*b)[1]), std::max((*out)[2], (*b)[2]),
              std::max((*out)[3], (*b)[3])};
  }
  return out;
}

void Scene::_lift_layer(std::vector<Face>& faces, std::size_t n0, double dz) {
  for (std::size_t k = n0; k < faces.size(); ++k) {
    Face& face = faces[k];
    if (face.pts.empty()) continue;
    // A new list: point lists shared by several faces are lifted once each.
    std::vector<Vec3> lifted;
    lifted.reserve(face.pts.size());
    for (const Vec3& p : face.pts) lifted.push_back({p[0], p[1], p[2] + dz});
    face.pts = std::move(lifted);
    if (face.zh && *face.zh != 0.0) *face.zh += dz;
  }
}

void Scene::_lift_extra_models(std::size_t m0, double dz) {
  for (std::size_t k = m0; k < _extra_models.size(); ++k) _extra_models[k].z0 += dz;
}

_FloorView Scene::_storey() const {
  if (_fv) return *_fv;
  return _FloorView(*project, project->cur);
}

void Scene::_build() {
  M::Project& root = *project;
  std::vector<Face> faces;
  // The last build's size is a good guess: growing a list of large records
  // page by page costs more than the faces themselves.
  faces.reserve(_faces.size() + 64);
  _extra_models.clear();
  _furn_dz.clear();
  _furn_floor.clear();
  try {
    root.sync_attached();
  } catch (const std::exception&) {
    // Items that cannot be re-posed stay where they are.
  }
  std::vector<int> idxs = _floor_indices();

  std::optional<Box> bounds = _scene_bounds_multi(root, idxs);
  double cx = 0.0, cy = 0.0, ex = 0.0;
  if (bounds) {
    auto [bx0, by0, bx1, by1] = *bounds;
    cx = (bx0 + bx1) / 2.0;
    cy = (by0 + by1) / 2.0;
    ex = std::max(bx1 - bx0, by1 - by0) / 2.0;
  }
  _ex = ex > 400.0 ? ex : 4000.0;
  try {
    if (!idxs.empty()) {
      double top = root.floor_z(idxs[0]) + root.floor_h(idxs[0]);
      for (int i : idxs) top = std::max(top, root.floor_z(i) + root.floor_h(i));
      if (std::isfinite(top)) _ex = std::max(_ex, top * 0.95);
    }
  } catch (const std::exception&) {
  }
  _cx = cx;
  _cy = cy;
  _ground_pts.clear();
  if (bounds) {
    auto [bx0, by0, bx1, by1] = *bounds;
    _ground_pts = {{bx0 - 400.0, by0 - 400.0, -60.0},
                   {bx1 + 400.0, by0 - 400.0, -60.0},
                   {bx1 + 400.0, by1 + 400.0, -60.0},
                   {bx0 - 400.0, by1 + 400.0, -60.0}};
  }
  if (!_ground_pts.empty()) {
    Face ground;
    ground.pts = _ground_pts;
    ground.layer = 0;
    ground.col = _shade(QColor(128, 132, 124), {0.0, 0.0, 1.0}, _norm3({0.0, 0.0, 1.0}));
    faces.push_back(std::move(ground));
  }

  _bld_active = true;
  struct EndOfStoreys {
    Scene& s;
    ~EndOfStoreys() {
      s._bld_active = false;
      s._fv.reset();
    }
  } end_guard{*this};

  try {
    _floor_zs.clear();
    for (int k = 0; k < root.floor_count(); ++k) _floor_zs.push_back(root.floor_z(k));
  } catch (const std::exception&) {
    _floor_zs.clear();
  }
  std::map<int, std::vector<M::Footprint>> holes_by;
  try {
    for (int k = 0; k < root.floor_count(); ++k) {
      auto h = root.stair_holes_of(k + 1);
      if (!h.empty()) holes_by[k + 1] = std::move(h);
    }
  } catch (const std::exception&) {
    holes_by.clear();
  }
  for (int i : idxs) {
    double dz = root.floor_z(i);
    auto hit = holes_by.find(i);
    _slab_holes = hit != holes_by.end() ? hit->second : std::vector<M::Footprint>{};
    _FloorView fv(root, i);
    for (const auto& f : fv.furnitures()) {
      if (f) {
        _furn_dz[f] = dz;
        _furn_floor[f] = i;
      }
    }
    std::size_t n0 = faces.size(), m0 = _extra_models.size();
    _fv = fv;
    _build_layer(faces, dz);
    for (std::size_t k = n0; k < faces.size(); ++k) faces[k].floor_ix = i;
    if (std::abs(dz) > 1e-06) {
      _lift_layer(faces, n0, dz);
      _lift_extra_models(m0, dz);
    }
  }
  _faces = std::move(faces);
  _built = std::move(idxs);
  _dirty = false;
  _build_failed = false;
}

}  // namespace orvu::view3d
