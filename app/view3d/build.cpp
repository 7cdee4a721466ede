// The scene build driver: chooses the storeys, measures the scene, lays the
// ground and builds every storey at its elevation.

#include "data/furniture.h"
#include "geom/polygon.h"
#include "geom/vec.h"
#include "models/project.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

// The part of a plan polygon on the inner side of the line a.x * x + a.y * y <= c.
G::Ring clip_half(const G::Ring& poly, double ax, double ay, double c) {
  G::Ring out;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point p = poly[i], q = poly[(i + 1) % n];
    const double dp = ax * p.x + ay * p.y - c, dq = ax * q.x + ay * q.y - c;
    if (dp <= 0.0) out.push_back(p);
    if ((dp < 0.0 && dq > 0.0) || (dp > 0.0 && dq < 0.0)) {
      const double t = dp / (dp - dq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
  return out;
}

// A level face less an axis-aligned rectangle, as up to four pieces without
// holes: left of it, right of it, and before and after it between its sides.
std::vector<G::Ring> less_rect(const G::Ring& poly, const M::Footprint& r) {
  const G::Bbox bb = G::polygon_bbox(poly);
  if (!(bb.max_x > r[0] && bb.min_x < r[2] && bb.max_y > r[1] && bb.min_y < r[3])) return {poly};
  const G::Ring mid = clip_half(clip_half(poly, -1.0, 0.0, -r[0]), 1.0, 0.0, r[2]);
  std::vector<G::Ring> out{clip_half(poly, 1.0, 0.0, r[0]), clip_half(poly, -1.0, 0.0, -r[2]),
                           clip_half(mid, 0.0, 1.0, r[1]), clip_half(mid, 0.0, -1.0, -r[3])};
  std::erase_if(out, [](const G::Ring& p) { return p.size() < 3 || std::abs(G::polygon_area(p)) < 1.0; });
  return out;
}

// Cuts the stairwells out of the level faces from `n0` on that `cut` picks:
// each becomes the pieces of it around the holes, with its own colour and marks.
template <class Pick>
void cut_wells(std::vector<Face>& faces, std::size_t n0, const std::vector<M::Footprint>& holes, Pick cut) {
  if (holes.empty()) return;
  std::vector<Face> pieces;
  std::size_t out = n0;
  for (std::size_t k = n0; k < faces.size(); ++k) {
    Face& f = faces[k];
    const bool level = f.pts.size() >= 3 && std::all_of(f.pts.begin(), f.pts.end(), [&](const Vec3& q) {
                         return std::abs(q[2] - f.pts[0][2]) < 1e-6;
                       });
    if (!level || !cut(f)) {
      if (out != k) faces[out] = std::move(f);
      ++out;
      continue;
    }
    std::vector<G::Ring> parts{G::Ring{}};
    for (const Vec3& q : f.pts) parts[0].push_back({q[0], q[1]});
    for (const M::Footprint& h : holes) {
      if (!std::all_of(h.begin(), h.end(), [](double v) { return std::isfinite(v); })) continue;
      std::vector<G::Ring> next;
      for (const G::Ring& p : parts)
        for (G::Ring& q : less_rect(p, h)) next.push_back(std::move(q));
      parts = std::move(next);
    }
    const double z = f.pts[0][2];
    for (const G::Ring& p : parts) {
      Face piece = f;
      piece.pts.clear();
      for (const G::Point& q : p) piece.pts.push_back({q.x, q.y, z});
      pieces.push_back(std::move(piece));
    }
  }
  faces.resize(out);
  for (Face& f : pieces) faces.push_back(std::move(f));
}

}  // namespace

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
    // A stair climbs through its own storey's ceilings and the floors of the
    // storey above (the slab is cut where it is laid).
    cut_wells(faces, n0, _slab_holes, [](const Face& f) { return f.draw_layer() == 1 && !f.slab; });
    if (auto up = holes_by.find(i + 1); up != holes_by.end())
      cut_wells(faces, n0, up->second, [](const Face& f) { return f.ceil; });
    for (std::size_t k = n0; k < faces.size(); ++k) faces[k].floor_ix = i;
    if (std::abs(dz) > 1e-06) {
      _lift_layer(faces, n0, dz);
      _lift_extra_models(m0, dz);
    }
  }
  // A roof stands above the storeys' walls: the orbit frames it as it frames them.
  _roof_top = 0.0;
  for (const Face& f : faces)
    if (f.roof)
      for (const Vec3& q : f.pts)
        if (std::isfinite(q[2])) _roof_top = std::max(_roof_top, q[2]);
  _ex = std::max(_ex, _roof_top * 1.2);
  _faces = std::move(faces);
  _built = std::move(idxs);
  _dirty = false;
  _build_failed = false;
}

}  // namespace orvu::view3d
