#include "view3d/scene_state.h"

#include "data/furniture.h"
#include "data/wall_decor.h"
#include "geom/vec.h"
#include "models/project.h"
#include "view3d/shade.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;

Scene::Scene(M::Project& p) : project(&p) {}

void Scene::mark_dirty() {
  _dirty = true;
  _build_failed = false;
}

void Scene::set_lights_on(bool on) {
  lights_on = on;
  mark_dirty();
}

void Scene::set_curtain_open(std::optional<double> v) {
  curtain_open = v;
  mark_dirty();
}

void Scene::set_door_open(std::optional<double> v) {
  door_open = v;
  mark_dirty();
}

Value Scene::_decor(const M::Wall* w, const M::Opening* op) const {
  Value dec = D::decor_for(*project, w, op);
  if (curtain_open && truthy(get(dec, "curtain"))) dec["curtain_open"] = static_cast<double>(*curtain_open);
  return dec;
}

bool Scene::_lights_on(const M::FurnitureItem& f) const { return f.on && lights_on; }

std::vector<int> Scene::_floor_indices() {
  int n = project->floor_count();
  if (n <= 1) return {0};
  if (floor_filter) return {std::clamp(*floor_filter, 0, n - 1)};
  std::vector<int> idxs;
  for (const auto& [i, storey] : project->iter_floors())
    if (storey && storey->visible) idxs.push_back(i);
  if (idxs.empty()) idxs.push_back(0);
  return idxs;
}

std::optional<std::array<double, 4>> _scene_bounds(const M::Floor& storey) {
  std::optional<std::array<double, 4>> box;
  // Points that are not finite (a broken file) cannot be drawn and would poison the box.
  auto add = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!box) {
      box = std::array<double, 4>{x, y, x, y};
      return;
    }
    auto& b = *box;
    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
  };
  for (const auto& w : storey.walls) {
    if (!w) continue;
    add(w->x1, w->y1);
    add(w->x2, w->y2);
  }
  auto opt = [](const std::optional<M::Num>& v) { return v ? v->to_value() : Value(); };
  for (const auto& f : storey.furnitures) {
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

void Scene::_build_layer(std::vector<Face>&, double) {
  // The storey's walls, floors, openings and objects join here with the scene assembly.
}

void Scene::_build() {
  M::Project& root = *project;
  std::vector<Face> faces;
  _extra_models.clear();
  _furn_dz.clear();
  try {
    root.sync_attached();
  } catch (const std::exception&) {
    // Items that cannot be re-posed stay where they are.
  }
  std::vector<int> idxs = _floor_indices();

  std::optional<std::array<double, 4>> bounds;
  for (int i : idxs) {
    auto b = _scene_bounds(root.floor_at(i));
    if (!b) continue;
    if (!bounds)
      bounds = b;
    else
      *bounds = {std::min((*bounds)[0], (*b)[0]), std::min((*bounds)[1], (*b)[1]),
                 std::max((*bounds)[2], (*b)[2]), std::max((*bounds)[3], (*b)[3])};
  }
  double cx = 0.0, cy = 0.0, ex = 0.0;
  if (bounds) {
    auto [bx0, by0, bx1, by1] = *bounds;
    cx = (bx0 + bx1) / 2.0;
    cy = (by0 + by1) / 2.0;
    ex = std::max(bx1 - bx0, by1 - by0) / 2.0;
  }
  double new_ex = ex > 400.0 ? ex : 4000.0;
  try {
    double top = 0.0;
    for (int i : idxs) top = std::max(top, root.floor_z(i) + root.floor_h(i));
    if (std::isfinite(top)) new_ex = std::max(new_ex, top * 0.95);
  } catch (const std::exception&) {
  }
  _ex = new_ex;
  _cx = cx;
  _cy = cy;
  if (bounds) {
    auto [bx0, by0, bx1, by1] = *bounds;
    Face ground;
    ground.pts = {{bx0 - 400.0, by0 - 400.0, -60.0},
                  {bx1 + 400.0, by0 - 400.0, -60.0},
                  {bx1 + 400.0, by1 + 400.0, -60.0},
                  {bx0 - 400.0, by1 + 400.0, -60.0}};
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
  for (int i : idxs) {
    double dz = root.floor_z(i);
    _slab_holes = root.stair_holes_of(i);
    _FloorView fv{i, root.floors().at(static_cast<std::size_t>(i))};
    for (const auto& f : fv.floor->furnitures)
      if (f) _furn_dz[f] = dz;
    std::size_t n0 = faces.size(), m0 = _extra_models.size();
    _fv = fv;
    _build_layer(faces, dz);
    for (std::size_t k = n0; k < faces.size(); ++k) {
      Face& face = faces[k];
      face.floor_ix = i;
      if (std::abs(dz) > 1e-06) {
        for (Vec3& p : face.pts) p[2] += dz;
        if (face.zh && *face.zh != 0.0) *face.zh += dz;
      }
    }
    if (std::abs(dz) > 1e-06)
      for (std::size_t k = m0; k < _extra_models.size(); ++k) _extra_models[k].z0 += dz;
  }
  _faces = std::move(faces);
  _built = std::move(idxs);
  _dirty = false;
  _build_failed = false;
}

}  // namespace orvu::view3d
