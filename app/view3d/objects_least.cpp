// Openings' models and trims, furniture and free parts in the scene: they add
// nothing yet (no bands, no leaves, no placements); model files placed by the
// scene's own builders (fence copies) are meshed here.

#include "base/num.h"
#include "geom/vec.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;

void Scene::_add_free_parts(std::vector<Face>&) {}

std::pair<Bands, Bands> Scene::_wall_bands(double, const Value&) { return {}; }

void Scene::_band_slab(std::vector<Face>&, const M::Wall&, double, double, double, double, double, const QColor&, bool,
                       const std::string&, double, int, double) {}

void Scene::_add_door_leaf(std::vector<Face>&, const M::Wall&, const M::Opening&, double, double, double, double) {}

void Scene::_add_opening_trim(std::vector<Face>&, const M::Wall&, const M::Opening&, double, double, double,
                              const std::string&, double, double, const Rooms*, double) {}

std::optional<ModelPlacement> Scene::_window_model_pl(const M::Wall&, const M::Opening&, double, double, double,
                                                      double) {
  return std::nullopt;
}

std::optional<ModelPlacement> Scene::_opening_model_pl(const M::Wall&, const M::Opening&, double, double, double,
                                                       double) {
  return std::nullopt;
}

void Scene::_add_furniture(std::vector<Face>&, const std::shared_ptr<M::FurnitureItem>&) {}

void Scene::_mesh_model_at(std::vector<Face>& faces, const orvu::data::RecordPtr& fi, double w, double d, double h,
                           double ang, double cx, double cy, double z0, const std::string& path,
                           std::optional<Hint> hint, std::optional<std::string> wall, bool trim,
                           std::shared_ptr<const orvu::mesh::TextureSpec> tex, bool force) {
  if (skip_mesh_models && !force) return;
  const Value none;
  const Value& rec = fi ? *fi : none;
  const std::string file = !path.empty() ? path : (get(rec, "path").is_string() ? get(rec, "path").get<std::string>() : "");
  if (file.empty()) return;
  const Value& fit = get(rec, "fit");
  MeshVerts mv;
  try {
    mv = _mesh_verts(file, w, d, h, fit.is_string() ? fit.get<std::string>() : std::string());
  } catch (const std::exception&) {
    // A model file that cannot be read leaves its place empty, not the whole scene.
    return;
  }
  const double a = ang + G::radians(num::float_or(get(rec, "yaw"), 0.0));
  const double c = std::cos(a), s = std::sin(a);
  const auto& verts = *mv.verts;
  auto place = [&](const Vec3& v) -> Vec3 { return {cx + v[0] * c - v[1] * s, cy + v[0] * s + v[1] * c, z0 + v[2]}; };
  const auto& mesh = *mv.mesh;
  faces.reserve(faces.size() + mesh.tris.size());
  for (std::size_t k = 0; k < mesh.tris.size(); ++k) {
    const auto& t = mesh.tris[k];
    Face f;
    f.pts = {place(verts[std::size_t(t[0])]), place(verts[std::size_t(t[1])]), place(verts[std::size_t(t[2])])};
    const auto rgb = k < mesh.cols.size() ? mesh.cols[k] : orvu::mesh::_DEFAULT_COLOR;
    f.col = QColor(rgb[0], rgb[1], rgb[2]);
    f.layer = 2;
    f.cull = true;
    f.hint = hint;
    f.wall = wall;
    f.trim = trim;
    f.tex = tex;
    faces.push_back(std::move(f));
  }
}

}  // namespace orvu::view3d
