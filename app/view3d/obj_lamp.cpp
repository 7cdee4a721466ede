/*
 * Turns a lamp item into faces. The record and the item's own sizes give the dimensions, from
 * which a pose is worked out against the item's storey: below the ceiling, on the nearest wall
 * face or on the floor. That pose then goes to the mesh loader for records of kind "model", and
 * otherwise to the lamp builder with a copy of the record.
 */
#include "view3d/obj_lamp.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "lamp3d/lamp3d.h"
#include "models/project.h"
#include "models/room.h"
#include "view3d/builders.h"
#include "view3d/obj_base.h"
#include "view3d/obj_mesh.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

std::optional<WallPose> _wall_pose(const _FloorView& st, double x, double y) {
  struct Best {
    double d;
    G::Point p, n;
    double t;
  };
  std::optional<Best> best;
  for (const auto& w : st.walls()) {
    if (!w) continue;
    const double L = w->length();
    // Written as a negation so that a NaN length is skipped too.
    if (!(L >= 1.0)) continue;
    double d = 0.0;
    G::Point p, n;
    if (w->is_arc()) {
      double bd = 0.0, bs = 0.0;
      // An arc is measured at 25 evenly spaced points, so a 2400 mm arc is only resolved to 100 mm
      // steps.
      for (int i = 0; i <= 24; ++i) {
        const double s = L * i / 24.0;
        const G::Point q = w->point(s);
        const double dd = (q.x - x) * (q.x - x) + (q.y - y) * (q.y - y);
        if (i == 0 || dd < bd) bd = dd, bs = s, p = q;
      }
      d = std::sqrt(bd);
      n = w->normal(bs);
    } else {
      d = G::dist_point_seg({x, y}, w->p1(), w->p2());
      p = G::project_point_seg({x, y}, w->p1(), w->p2());
      n = w->normal(L / 2.0);
    }
    if (!best || d < best->d) best = Best{d, p, n, double(w->thick)};
  }
  if (!best) return std::nullopt;
  const auto& [d, p, n, t] = *best;
  // The reference line lies on the +n face and the wall's thickness extends along -n. With n = (0,
  // 1), p = (0, 0) and thickness 100, a query at y = 300 gives y = 20, and one at y = -300 gives y
  // = -120.
  const double sg = (x - p.x) * n.x + (y - p.y) * n.y >= 0.0 ? 1.0 : -1.0;
  const G::Point nn{n.x * sg, n.y * sg};
  const double off = sg < 0 ? (std::isfinite(t) ? t : 0.0) : 0.0;
  return WallPose{p.x - n.x * off + nn.x * 20.0, p.y - n.y * off + nn.y * 20.0, nn};
}

LampPose _lamp_pose(const Scene& sc, const Value& sp, const std::shared_ptr<M::FurnitureItem>& f, double,
                    double, double h) {
  const _FloorView st = _item_storey(sc, f);
  LampPose out;
  out.mount = !f->mount.empty() ? f->mount : text_of(get(sp, "mount"));
  if (out.mount.empty()) out.mount = "floor";
  out.cx = f->cx;
  out.cy = f->cy;
  out.ang = G::radians(f->rot);
  const double base = _base_z_of(st, out.cx, out.cy);
  // The item's z replaces whichever key is asked for: the drop below the ceiling for "hang", a
  // height for "z".
  const auto own_or = [&](const char* key) {
    return f->z ? double(*f->z) : num::float_or(get(sp, key), 0.0);
  };
  out.h_vis = h;
  if (out.mount == "ceil") {
    const double hang = own_or("hang");
    if (get(sp, "lip").is_number()) out.h_vis = std::max(1.0, std::min(num::float_or(get(sp, "lip"), h), h));
    out.z = _ceil_z_of(_room_at(st, out.cx, out.cy).get()) - hang - out.h_vis;
  } else if (out.mount == "wall") {
    const auto pose = _wall_pose(st, out.cx, out.cy);
    if (!pose) {
      out.mount = "floor";
      out.z = own_or("z") + base;
    } else {
      out.cx = pose->x;
      out.cy = pose->y;
      // Turns the lamp's local +y axis along the face normal, replacing the item's own rotation; n
      // = (1, 0) gives -90 degrees.
      out.ang = std::atan2(-pose->n.x, pose->n.y);
      // On a wall the height names the body's centre: 1600 with h = 300 puts the bottom 1450 above
      // the base.
      out.z = own_or("z") - h / 2.0 + base;
    }
  } else {
    out.z = own_or("z") + base;
  }
  return out;
}

bool _add_lamp(Scene& sc, std::vector<Face>& faces, const std::shared_ptr<M::FurnitureItem>& f) {
  const D::RecordPtr sp = D::lamp(f->key);
  if (!sp) return false;
  const auto [w, d, h] = D::dims_of(f->key, f->w ? f->w->to_value() : Value(),
                                    f->d ? f->d->to_value() : Value(), f->h ? f->h->to_value() : Value());
  const LampPose p = _lamp_pose(sc, *sp, f, w, d, h);
  // Still true, because the key is a lamp even when its place cannot be drawn.
  if (!std::isfinite(p.cx) || !std::isfinite(p.cy) || !std::isfinite(p.z)) return true;
  if (text_of(get(*sp, "kind")) == "model") {
    auto rec = std::make_shared<Value>(*sp);
    if (text_of(get(*sp, "path")).empty()) (*rec)["path"] = f->model;
    _add_mesh_model(sc, faces, *f, rec, w, d, h, p.ang, p.cx, p.cy, p.z);
    return true;
  }
  Value rec = *sp;
  rec["w"] = w;
  rec["d"] = d;
  rec["h"] = h;
  // An item's own hang moves the lamp down; its cord and canopy must still reach the ceiling.
  if (p.mount == "ceil" && f->z) rec["hang"] = double(*f->z);
  lamp3d::build(faces, rec, p.cx, p.cy, p.ang, p.z, sc._lights_on(*f));
  return true;
}

}  // namespace orvu::view3d
