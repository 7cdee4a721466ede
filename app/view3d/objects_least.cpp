// Furniture in the scene: it adds nothing yet; model files placed by the
// scene's builders (fence copies, openings' and curtains' models) are meshed here.

#include "base/num.h"
#include "geom/vec.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;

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
