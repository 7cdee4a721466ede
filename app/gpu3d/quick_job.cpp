/*
 * Turns the project into the job a scene build works from. The project is first built once as a
 * software scene, which yields faces, item lifts and extra model placements. The job then gets one
 * row per placed model file, the extras and faces that the current view direction leaves visible,
 * wall materials and room lights. Lengths go from plan millimetres to metres and plan y becomes
 * -z. The job's number is drawn last and later decides which of two results is the newer.
 */
#include "gpu3d/quick_view.h"
#include "view3d/obj_base.h"
#include "view3d/cutaway.h"
#include "view3d/obj_lamp.h"
#include "view3d/obj_mesh.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/openings.h"
#include "data/structure.h"
#include "geom/polygon.h"
#include "gpu3d/gpu_cache.h"
#include "models/floor.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "view3d/road_fit.h"
#include "view3d/shade.h"

#include <QColor>

#include <cmath>
#include <map>
#include <numbers>

namespace orvu::gpu3d {

namespace D = orvu::data;
namespace V = orvu::view3d;

namespace {

// Gives an empty string when the record is no object, the key is absent or the value is not a
// string, so callers test only for empty.
std::string text_of(const Value& rec, const char* k) {
  if (!rec.is_object()) return {};
  auto it = rec.find(k);
  return it != rec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A record's number; `fallback` when absent, empty, zero or not a number.
double num_of(const Value& rec, const char* k, double fallback) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(k);
  if (it == rec.end()) return fallback;
  const auto v = num::to_float(*it);
  // NaN and infinity fall back too, which keeps them out of the placement arithmetic.
  return v && std::isfinite(*v) && *v != 0.0 ? *v : fallback;
}

// The item's extra lift in mm as the scene build recorded it; 0 for an item it has no finite entry
// for.
double dz_of(V::Scene& v, const std::shared_ptr<models::FurnitureItem>& f) {
  auto it = v._furn_dz.find(f);
  return it != v._furn_dz.end() && std::isfinite(it->second) ? it->second : 0.0;
}

}  // namespace

// The yaw is in degrees. At yaw 180 the direction handed to the cutaway is (0, 1): the camera
// stands on the plan's +y side, which matches _update_cam. In walk mode no cutaway is set up,
// since nothing is hidden there.
HiddenFilter::HiddenFilter(double yaw_deg, bool walk_, bool ceil_, bool roof_, const V::RoomSides& sides)
    : s(std::sin(yaw_deg * std::numbers::pi / 180.0)),
      c(std::cos(yaw_deg * std::numbers::pi / 180.0)),
      walk(walk_),
      show_ceil(ceil_),
      show_roof(roof_) {
  // (sin yaw, -cos yaw) points from the orbit target towards the camera.
  if (!walk) cut = V::CutAway(sides, s, -c);
}

// Walking shows all faces, whatever the ceiling and roof switches say. In orbit the switches come
// first and the cutaway decides the rest.
bool HiddenFilter::operator()(const V::Face& f) const {
  if (walk) return false;
  if (f.ceil && !show_ceil) return true;
  if (f.roof && !show_roof) return true;
  return cut.hides(f);
}

// The position is part of the id, rounded to whole numbers so that tiny differences keep the same
// row: wall w1, path p, x 1200.4, y -300.2 gives "x|w1|p|1200|-300". A non-finite coordinate
// counts as 0.
std::string extra_fid(const std::string& wall, const std::string& path, double x, double y) {
  const auto whole = [](double v) { return std::isfinite(v) ? num::round_int(v) : 0; };
  return "x|" + wall + "|" + path + "|" + std::to_string(whole(x)) + "|" + std::to_string(whole(y));
}

// The scene object is returned along with its faces because _make_job still reads the lifts, lamp
// poses and extra models from it. Its options must be set before _build, which does the work.
QuickView3D::Collected QuickView3D::_collect_faces() {
  Collected c;
  c.view = std::make_unique<V::Scene>(*project);
  V::Scene& v = *c.view;
  v.skip_mesh_models = true;
  v.curtain_open = curtain_open;
  v.door_open = door_open;
  // Built as lit whatever the view's own switch says: set_lights_on changes only the lightAmt
  // factor and causes no rebuild.
  v.lights_on = true;
  {
    // Plain material colours: the GPU scene does the lighting.
    V::ShadeGuard plain(&V::_shade_identity);
    v._build();
  }
  c.faces = std::move(v._faces);
  v._faces.clear();
  c.cx = v._cx;
  c.cy = v._cy;
  c.roof_top = v._roof_top;
  return c;
}

std::vector<std::shared_ptr<models::Wall>> QuickView3D::_all_walls() const {
  std::vector<std::shared_ptr<models::Wall>> out;
  for (const auto& [i, fl] : project->iter_floors())
    if (fl->visible) out.insert(out.end(), fl->walls.begin(), fl->walls.end());
  return out;
}

// Takes visible storeys only, in storey order. _make_job uses the position in this list as the id
// of an item without a uid.
std::vector<std::shared_ptr<models::FurnitureItem>> QuickView3D::_all_furnitures() const {
  std::vector<std::shared_ptr<models::FurnitureItem>> out;
  for (const auto& [i, fl] : project->iter_floors())
    if (fl->visible) out.insert(out.end(), fl->furnitures.begin(), fl->furnitures.end());
  return out;
}

// The item's base height in mm. A scene that already holds lifts is reused; otherwise a new one is
// made for this call. A failure puts the item at 0 instead of ending the whole job.
double QuickView3D::_furn_base_mm(const std::shared_ptr<models::FurnitureItem>& f, V::Scene* v) {
  try {
    if (v && !v->_furn_dz.empty()) return V::_furn_base_z(*v, f);
    V::Scene fresh(*project);
    return V::_furn_base_z(fresh, f);
  } catch (const std::exception&) {
    return 0.0;
  }
}

namespace {

// The extra placement's fields the job reads, whatever the record carries.
template <class P>
ExtraRow extra_of(const P& p) {
  // Which fields the placement type has is settled at compile time, so one function serves types
  // with or without a wall, a hint or an angle in radians. A plan hint becomes two numbers and
  // another hint three, so the length tells them apart. Without ang, rot is read as degrees: 90
  // becomes 1.5708.
  ExtraRow x;
  x.fi = p.fi;
  x.path = p.path;
  if constexpr (requires { p.wall; }) {
    if constexpr (requires { p.wall.value_or(""); }) x.wall = p.wall.value_or("");
    else x.wall = p.wall;
  }
  if constexpr (requires { p.hint; }) {
    if (p.hint) {
      if constexpr (requires { p.hint->plan; }) {
        if (p.hint->plan) x.hint = std::vector<double>{p.hint->v[0], p.hint->v[1]};
        else x.hint = std::vector<double>{p.hint->v[0], p.hint->v[1], p.hint->v[2]};
      }
    }
  }
  x.cx = p.cx;
  x.cy = p.cy;
  x.z0 = p.z0;
  if constexpr (requires { p.ang; }) x.ang = p.ang;
  else x.ang = p.rot * std::numbers::pi / 180.0;
  x.w = p.w;
  x.d = p.d;
  x.h = p.h;
  return x;
}

}  // namespace

std::shared_ptr<SceneJob> QuickView3D::_make_job(std::vector<V::Face> faces, V::Scene& v) {
  const HiddenFilter hidden(yaw, walk, show_ceil, show_roof, walk ? V::RoomSides() : V::room_sides(v));
  auto job = std::make_shared<SceneJob>();
  const auto items = _all_furnitures();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& f = items[i];
    D::RecordPtr rec = D::furniture(f->key);
    if (text_of(*rec, "kind") != "model") {
      // A structural part is not a model itself but may name a catalogue model to stand in for it.
      // Items with neither are skipped here.
      const std::string pk = D::is_struct(f->key) ? D::part_model_key(f->key) : std::string();
      if (pk.empty()) continue;
      const D::RecordPtr prec = D::furniture(pk);
      if (text_of(*prec, "kind") != "model" || text_of(*prec, "path").empty()) continue;
      // The fit is changed on a copy, so the catalogue's own record keeps its value.
      auto copy = std::make_shared<Value>(*prec);
      (*copy)["fit"] = "stretch";
      rec = copy;
    }
    const Value item = f->to_dict();
    const auto [w, d, h] = D::dims_of(item);
    const double dz = dz_of(v, f);
    ModelRow row;
    row.lamp = D::is_lamp(f->key);
    double ang = 0.0;
    if (row.lamp) {
      // A lamp takes position and angle from its computed pose, which may differ from the item's
      // own centre and rotation.
      const D::RecordPtr lrec = D::lamp(f->key);
      const V::LampPose pose = V::_lamp_pose(v, lrec ? *lrec : Value::object(), f, w, d, h);
      row.px = pose.cx / 1000.0;
      row.pz = -pose.cy / 1000.0;
      row.y0 = (pose.z + dz) / 1000.0;
      ang = pose.ang;
    } else {
      ang = double(f->rot) * std::numbers::pi / 180.0;
      row.px = double(f->cx) / 1000.0;
      row.pz = -double(f->cy) / 1000.0;
      // An explicit height gets the lift added: z 900 and dz 100 give 1.0 m. Without one,
      // _furn_base_mm works the height out.
      row.y0 = f->z ? double(*f->z) / 1000.0 + dz / 1000.0 : _furn_base_mm(f, &v) / 1000.0;
    }
    // The index counts skipped items as well, so the fallback id does not depend on which items
    // have a model.
    row.fid = !f->uid.empty() ? f->uid : "f" + std::to_string(i);
    // The record's model file first, else the item's own imported model.
    row.path = text_of(*rec, "path");
    if (row.path.empty()) row.path = f->model;
    // Without its file the scene already drew the item as the catalogue box.
    if (!V::model_file_present(row.path)) continue;
    row.rot = ang * 180.0 / std::numbers::pi + num_of(*rec, "yaw", 0.0);
    row.w = w;
    row.d = d;
    row.h = h;
    row.fit = D::item_fit(item, rec);
    row.row_h = V::road_row_h(*rec, row.fit).value_or(0.0);
    job->models.push_back(std::move(row));
  }
  // Extras pass the same filter as faces, so a model placed on a cut-away wall can go with it.
  for (const auto& p : v._extra_models) {
    if (hidden(p)) continue;
    ExtraRow x = extra_of(p);
    x.fid = extra_fid(x.wall, x.path, x.cx, x.cy);
    job->extras.push_back(std::move(x));
  }
  job->faces.reserve(faces.size());
  for (auto& f : faces)
    if (!hidden(f)) job->faces.push_back(std::move(f));
  job->wall_mat = project->wall_mat;
  // A wall without its own material takes the project's.
  for (const auto& w : _all_walls()) job->wmat[w->uid] = !w->mat.empty() ? w->mat : project->wall_mat;
  job->lamps = _lamp_lights(v);
  job->light_rows = _lamp_rows(v);
  job->env = _env_block();
  job->seq = _next_seq();
  return job;
}

// ---- room lights

std::vector<LampRow> QuickView3D::_lamp_rows(V::Scene& v) {
  // Running sums for one light: lamp count, positions, and colours weighted by watt.
  struct Acc {
    int n = 0;
    double x = 0, y = 0, z = 0, r = 0, g = 0, b = 0, watt = 0;
  };
  std::vector<std::pair<std::string, Acc>> groups;
  // Maps a group key to its place in groups, which keeps the order in which rooms were first met.
  // That order decides which lights survive the cap below.
  std::map<std::string, std::size_t> at;
  for (const auto& f : _all_furnitures()) {
    const D::RecordPtr lamp = D::lamp(f->key);
    if (!lamp || !f->on) continue;
    const auto [w, d, h] = D::dims_of(f->to_dict());
    const V::LampPose pose = V::_lamp_pose(v, *lamp, f, w, d, h);
    const double lift = dz_of(v, f);
    const double z = pose.z + lift;
    // The light sits 100 mm below a ceiling lamp's height, halfway up a wall lamp, and at 72 % of
    // the height of others: a 1500 mm lamp standing at 0 shines from 1080 mm.
    const double lz = pose.mount == "ceil" ? z - 100.0 : pose.mount == "wall" ? z + h * 0.5 : z + h * 0.72;
    const auto at_room = V::_room_at(V::_item_storey(v, f), pose.cx, pose.cy);
    const std::string room = at_room ? at_room->uid : std::string();
    QColor col(QString::fromStdString(text_of(*lamp, "glow")));
    if (!col.isValid()) col = QColor(QStringLiteral("#FFE9C4"));
    const double watt = std::max(1.0, num_of(*lamp, "watt", 12.0));
    // Lamps share a light when they are in the same room at the same lift to the millimetre; lamps
    // outside a room gather under "all".
    const std::string key = (room.empty() ? std::string("all") : room) + "@" +
                            std::to_string(std::isfinite(lift) ? num::round_int(lift) : 0);
    auto [it, fresh] = at.try_emplace(key, groups.size());
    if (fresh) groups.emplace_back(key, Acc{});
    Acc& a = groups[it->second].second;
    a.n += 1;
    a.x += pose.cx;
    a.y += pose.cy;
    a.z += lz;
    a.r += col.redF() * watt;
    a.g += col.greenF() * watt;
    a.b += col.blueF() * watt;
    a.watt += watt;
  }
  if (groups.size() > std::size_t(MAX_ROOM_LIGHTS)) groups.resize(MAX_ROOM_LIGHTS);
  double total = 0.0;
  std::vector<double> bs;
  for (const auto& [k, a] : groups) {
    // Brightness grows with the root of the lamp count, so four lamps give twice the light of one
    // until the cap. Wattage affects only the colour mix.
    bs.push_back(std::min(MAX_LAMP_BRIGHTNESS, LAMP_BRIGHTNESS * std::sqrt(double(a.n))));
    total += bs.back();
  }
  // If the lights together exceed LAMP_TOTAL, they are scaled down by one common factor, which
  // keeps their proportions.
  const double norm = total > LAMP_TOTAL ? LAMP_TOTAL / total : 1.0;
  std::vector<LampRow> rows;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& [k, a] = groups[i];
    const double W = std::max(a.watt, 0.000001);
    // Position is the plain mean of the lamps, colour the mean by watt: 10 W of pure red and 30 W
    // of pure blue give (0.25, 0, 0.75).
    rows.push_back({"L|" + k, a.x / a.n / 1000.0, a.z / a.n / 1000.0, -a.y / a.n / 1000.0, a.r / W, a.g / W, a.b / W,
                    bs[i] * norm});
  }
  return rows;
}

// The same light as QML text. It keeps the lightAmt factor, so the switch works on it as it does
// on the repeater's lamps.
std::string lamp_snippet(const LampRow& r) {
  return "    // 室内灯光聚合\n    PointLight {\n        position: Qt.vector3d(" + num::fixed(r.px, 4) + ", " +
         num::fixed(r.py, 4) + ", " + num::fixed(r.pz, 4) + ")\n        color: Qt.rgba(" + num::fixed(r.lr, 3) + ", " +
         num::fixed(r.lg, 3) + ", " + num::fixed(r.lb, 3) + ", 1)\n        brightness: " + num::fixed(r.bri, 3) +
         " * lightAmt\n        constantFade: 1.0\n        linearFade: 0.0\n        quadraticFade: 1.0\n    }\n";
}

std::vector<std::string> QuickView3D::_lamp_lights(V::Scene& v) {
  std::vector<std::string> out;
  for (const auto& r : _lamp_rows(v)) out.push_back(lamp_snippet(r));
  return out;
}

}  // namespace orvu::gpu3d
