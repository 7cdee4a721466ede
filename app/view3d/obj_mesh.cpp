#include "view3d/obj_mesh.h"

#include "base/num.h"
#include "geom/vec.h"
#include "mesh/mesh.h"
#include "models/records.h"
#include "pattern/pattern.h"
#include "view3d/builders.h"
#include "view3d/road_fit.h"
#include "view3d/scene_utils.h"
#include "view3d/shade.h"

#include <cmath>
#include <filesystem>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;

bool model_file_present(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(st)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size <= std::uintmax_t(orvu::mesh::MAX_MODEL_BYTES);
}

void Scene::_mesh_model_at(std::vector<Face>& faces, const orvu::data::RecordPtr& fi, double w, double d,
                           double h, double ang, double cx, double cy, double z0, const std::string& path,
                           std::optional<Hint> hint, std::optional<std::string> wall, bool trim,
                           std::shared_ptr<const orvu::mesh::TextureSpec> tex, bool force) {
  for (double v : {w, d, h, ang, cx, cy, z0})
    if (!std::isfinite(v)) return;  // a broken size or place from a file draws nothing
  const Value none;
  const Value& rec = fi ? *fi : none;
  const QColor rec_col = _qcolor_args(get(rec, "color"));
  const std::string file = !path.empty() ? path : text_of(get(rec, "path"));
  auto fallback = [&] { _box(faces, cx, cy, ang, w * 0.99, d * 0.99, h, rec_col, {0.0, 0.0}, z0); };
  // The GPU view shows model files itself; for one that is missing it has
  // nothing to show, so the scene draws the same plain box as here.
  if (skip_mesh_models && !force) return model_file_present(file) ? void() : fallback();
  if (file.empty()) return fallback();
  MeshVerts mv;
  try {
    const std::string fit = text_of(get(rec, "fit"));
    double fit_h = h;
    if (const auto row_h = road_row_h(rec, fit)) fit_h = h * orvu::mesh::measure(file).h / *row_h;
    mv = _mesh_verts(file, w, d, fit_h, fit);
  } catch (const std::exception&) {
    // A model file that cannot be read leaves its plain box, not a gap or a failed scene.
    return fallback();
  }
  if (!mv.mesh || !mv.verts || mv.mesh->tris.empty()) return fallback();
  const double a = ang + G::radians(num::float_or(get(rec, "yaw"), 0.0));
  const double c = std::cos(a), s = std::sin(a);
  std::vector<Vec3> placed;
  placed.reserve(mv.verts->size());
  for (const auto& v : *mv.verts)
    placed.push_back({cx + v[0] * c - v[1] * s, cy + v[0] * s + v[1] * c, z0 + v[2]});
  const auto& mesh = *mv.mesh;
  auto lum_of = [](const auto& rgb) { return _lum({double(rgb[0]), double(rgb[1]), double(rgb[2])}); };
  std::optional<QColor> acol;
  double mlum = 0.0;
  if (tex) acol = orvu::pattern::avg_color(Value(tex->png));
  if (acol && !mesh.cols.empty()) {
    for (const auto& rgb : mesh.cols) mlum += lum_of(rgb);
    mlum /= double(mesh.cols.size());
  }
  for (std::size_t k = 0; k < mesh.tris.size(); ++k) {
    const auto& t = mesh.tris[k];
    bool in_range = true;
    for (auto ix : t) in_range = in_range && ix >= 0 && std::size_t(ix) < placed.size();
    if (!in_range) continue;  // a triangle naming no vertex has nothing to draw
    Face f;
    f.pts = {placed[std::size_t(t[0])], placed[std::size_t(t[1])], placed[std::size_t(t[2])]};
    // Triangles beyond the colour list take the record's colour (and its brightness for the tint).
    const bool has = k < mesh.cols.size();
    f.col = has ? QColor(mesh.cols[k][0], mesh.cols[k][1], mesh.cols[k][2]) : rec_col;
    if (acol)
      f.col = _tint_lum(*acol,
                        has ? lum_of(mesh.cols[k])
                            : _lum({double(rec_col.red()), double(rec_col.green()), double(rec_col.blue())}),
                        mlum);
    f.layer = 2;
    f.cull = true;
    f.hint = hint;
    f.wall = wall;
    f.trim = trim;
    f.tex = tex;
    faces.push_back(std::move(f));
  }
}

void _add_mesh_model(Scene& sc, std::vector<Face>& faces, const M::FurnitureItem& f,
                     const orvu::data::RecordPtr& fi, double w, double d, double h, double ang,
                     std::optional<double> cx, std::optional<double> cy, double z0) {
  std::string path = fi ? text_of(get(*fi, "path")) : std::string();
  if (path.empty()) path = f.model;
  sc._mesh_model_at(faces, fi, w, d, h, ang, cx ? *cx : double(f.cx), cy ? *cy : double(f.cy), z0, path);
}

}  // namespace orvu::view3d
