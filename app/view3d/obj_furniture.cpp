// Furniture in the scene: the per-item route (lamp, open gate, mesh model,
// parametric builder or plain box) and the builders it finds by kind.

#include "base/num.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/holes.h"
#include "data/lamps.h"
#include "data/openings.h"
#include "data/structure.h"
#include "furmat/matcolor.h"
#include "geom/hole.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "view3d/builders.h"
#include "view3d/builders_parts.h"
#include "view3d/obj_base.h"
#include "view3d/obj_lamp.h"
#include "view3d/obj_mesh.h"
#include "view3d/obj_stairs.h"
#include "view3d/shade.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;
namespace F = orvu::furmat;

namespace {

using Builder = void (*)(Scene&, std::vector<Face>&, double, double, double, double, double, double,
                         const MatColor&, const MatColor&);

// Appends a face turned towards `want` (reversed when its own normal points away).
Face& put(std::vector<Face>& faces, std::vector<Vec3> pts, const Vec3& want, const QColor& col) {
  // Points without a usable normal keep their order. The returned reference is good only until the
  // next face is added, so callers must use it at once.
  if (auto n = _face_normal(pts); n && _dot(*n, want) < 0.0) std::reverse(pts.begin(), pts.end());
  Face f;
  f.pts = std::move(pts);
  f.col = col;
  f.hint = Hint::xyz(want);
  f.layer = 2;
  faces.push_back(std::move(f));
  return faces.back();
}

// A planting pit dug into the ground pad, with a kerb when the item rises above the ground.
void _mk_ground_hole(Scene& sc, std::vector<Face>& faces, double cx, double cy, double ang, double w,
                     double d, double h, const MatColor& main, const MatColor&) {
  // _add_furniture stores the item in _mk_furn just before calling the builder, because the
  // builder signature has no room for it. Without an item the pit is a circle with a border of 80.
  const auto& item = sc._mk_furn;
  const std::string shape = item ? D::hole_shape_of(item->key) : "circle";
  const double T = item ? D::hole_border(*item) : 80.0;
  const double rot = ang * 180.0 / M_PI;
  const G::Ring outer = G::hole_outline(shape, w, d, rot, cx, cy);
  // The border is taken off both sides: a width of 600 with a border of 80 leaves 440 inside.
  const G::Ring inner = G::hole_outline(shape, w - 2.0 * T, d - 2.0 * T, rot, cx, cy);
  const std::size_t n = outer.size();
  // The rim joins point i of one outline to point i of the other, so both need the same number of
  // points.
  if (n < 3 || inner.size() != n) return;
  const double zt = SOLID_PAD_TOP;
  const double zb = zt - std::max(20.0, pad_depth_at(sc._storey(), cx, cy));
  // The item's height counts from the pit's floor. A pit 300 deep with h = 450 gets a kerb 150
  // above the pad; with h = 200 the top stays below the pad and no kerb is made.
  const double ktop = zb + std::max(20.0, h);
  const QColor soil(60, 54, 46);
  const QColor wall_col = main.isValid() ? QColor(main).darker(108) : QColor(184, 181, 172);
  const QColor rim_col = main.isValid() ? QColor(main) : QColor(184, 181, 172);
  auto at = [](const G::Point& p, double z) { return Vec3{p.x, p.y, z}; };
  // The left-hand normal of an edge, which points inward on a counter-clockwise ring: an edge
  // along (1, 0) gives (0, 1). An edge of no length gives a zero vector.
  auto inward = [](const G::Ring& r, std::size_t i) {
    const G::Point a = r[i], b = r[(i + 1) % r.size()];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    const G::Point e = l > 0.0 ? G::Point{(b.x - a.x) / l, (b.y - a.y) / l} : G::Point{0.0, 0.0};
    return G::Point{-e.y, e.x};
  };
  std::vector<Vec3> floor;
  for (const auto& p : inner) floor.push_back(at(p, zb));
  put(faces, std::move(floor), {0.0, 0.0, 1.0}, soil);
  // A sign of 1 turns the sides towards the middle of the pit and -1 turns them outwards.
  auto ring_sides = [&](const G::Ring& r, double z0, double z1, double sign, const QColor& col,
                        bool cull_back) {
    for (std::size_t i = 0; i < n; ++i) {
      const G::Point a = r[i], b = r[(i + 1) % n], k = inward(r, i);
      put(faces, {at(a, z0), at(b, z0), at(b, z1), at(a, z1)}, {sign * k.x, sign * k.y, 0.0}, col).cull_back =
          cull_back;
    }
  };
  ring_sides(inner, zb, zt, 1.0, soil.darker(115), true);
  // The pit's floor and soil sides are already in place here, so a hole without a kerb is
  // complete. The negated test also stops on NaN.
  if (!(ktop - zt > 1.0)) return;
  ring_sides(outer, zt, ktop, -1.0, wall_col, false);
  ring_sides(inner, zt, ktop, 1.0, wall_col.darker(112), true);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    put(faces, {at(outer[i], ktop), at(outer[j], ktop), at(inner[j], ktop), at(inner[i], ktop)},
        {0.0, 0.0, 1.0}, rim_col);
  }
}

// A builder that needs nothing of the scene.
template <void (*Fn)(std::vector<Face>&, double, double, double, double, double, double, const MatColor&,
                     const MatColor&)>
void pure(Scene&, std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
          const MatColor& main, const MatColor& acc) {
  Fn(faces, cx, cy, ang, w, d, h, main, acc);
}

// Builders by catalogue kind; every other kind is drawn as the plain box.
constexpr std::pair<std::string_view, Builder> _BUILDERS[] = {
    {"hole_circle", _mk_ground_hole},
    {"stair", pure<_mk_stair>},
    {"stair_l", pure<_mk_stair_l>},
    {"stair_u", pure<_mk_stair_u>},
    {"steps", pure<_mk_steps>},
    {"stair_spiral", pure<_mk_stair_spiral>},
    {"stair_curve", pure<_mk_stair_curve>},
    {"pillar", pure<_mk_pillar>},
    {"pillar_round", pure<_mk_pillar_round>},
    {"pillar_oct", pure<_mk_pillar_oct>},
    {"pillar_deco", pure<_mk_pillar_deco>},
    {"slab_pc", pure<_mk_slab_pc>},
    {"slab_wood", pure<_mk_slab_wood>},
    {"woodfloor_sq", pure<_mk_woodfloor_sq>},
    {"woodfloor_log", pure<_mk_woodfloor_log>},
    {"woodfloor_deck", pure<_mk_woodfloor_deck>},
};

// The hole test uses the key and goes before the table, so every hole is dug whatever its kind. A
// null result tells _add_furniture to draw the plain box.
Builder builder_of(const std::string& key, const std::string& kind) {
  if (D::is_hole(key)) return _mk_ground_hole;
  for (const auto& [k, b] : _BUILDERS)
    if (k == kind) return b;
  return nullptr;
}


// Two piers flanking the gate's span and two leaves swung `deg` towards the
// side opposite the wall's normal. False when the host wall or its span is
// missing (a storey copy with stale links), so the caller draws the gate closed.
bool _add_gate_open(Scene& sc, std::vector<Face>& faces, const std::shared_ptr<M::FurnitureItem>& f,
                    double deg) {
  const std::string want = text_of(get(f->attrs, "gate_wall"));
  if (want.empty()) return false;
  const _FloorView st = sc._storey();
  std::shared_ptr<M::Wall> host;
  for (const auto& w : st.walls())
    if (w && w->uid == want) {
      host = w;
      break;
    }
  if (!host) return false;
  const auto [s0, s1] = D::gate_span_at(*host, *f);
  // A span shorter than 1 mm, or one that is NaN, counts as no span, and the caller goes on to
  // draw the gate closed.
  if (!(s1 - s0 >= 1.0)) return false;
  const double h = D::dims_of(f->key, Value(), Value(), f->h ? f->h->to_value() : Value())[2];
  const double pier = D::gate_pier_w(f->key);
  const double mid = (s0 + s1) / 2.0;
  // The direction is taken at the middle of the span, so on a curved wall both piers and both
  // leaves share that one direction.
  const G::Point dv = host->dir(mid);
  const double turn = std::atan2(dv.y, dv.x);
  const double depth = std::isfinite(double(host->thick)) ? double(host->thick) : 0.0;
  const double z0 = _furn_base_z(sc, f);
  // Returning true with nothing added stops the caller from drawing a closed gate at a height that
  // is no number.
  if (!std::isfinite(z0) || !std::isfinite(h)) return true;
  const G::Point n{dv.y, -dv.x};
  const QColor pier_col(200, 198, 192), leaf_col(70, 72, 78);
  // Each pier is centred half its width outside the span, which leaves the opening clear: a span
  // of 1000 to 4000 with piers of 300 puts them at 850 and 4150.
  for (double s : {s0 - pier / 2.0, s1 + pier / 2.0}) {
    const G::Point P = host->point(s);
    _box(faces, P.x, P.y, turn, pier, depth, h, pier_col, {0.0, 0.0}, z0);
  }
  // An angle that is not finite counts as 0, and the swing is held between 0 and 180 degrees.
  const double th = G::radians(std::clamp(std::isfinite(deg) ? deg : 0.0, 0.0, 180.0));
  // The leaves stop 20 short of the base and of the full height: h = 1500 gives 20 to 1480 above
  // z0. A low gate still gets leaves 100 tall.
  const double b = z0 + 20.0, t = z0 + std::max(120.0, h - 20.0);
  auto quad = [&](std::vector<Vec3> pts, Hint hint) {
    Face q;
    q.pts = std::move(pts);
    q.col = leaf_col;
    q.hint = hint;
    faces.push_back(std::move(q));
  };
  auto leaf = [&](double s, G::Point e, double L) {
    const G::Point H = host->point(s);
    // Turns e, the direction along the wall from the hinge, towards n: at 0 degrees the leaf lies
    // in the wall line, at 90 it points along n.
    G::Point v{e.x * std::cos(th) + n.x * std::sin(th), e.y * std::cos(th) + n.y * std::sin(th)};
    const double vl = std::hypot(v.x, v.y);
    if (vl > 0.0) v = {v.x / vl, v.y / vl};
    const G::Point p{-v.y, v.x};
    // Maps a distance along the leaf, an offset across it and a height to a scene point. Offsets
    // of 20 and -20 make the leaf 40 thick.
    auto pt = [&](double along, double side, double z) {
      return Vec3{H.x + along * v.x + side * p.x, H.y + along * v.y + side * p.y, z};
    };
    // A leaf is two broad sides, a top and the free end; the underside and the hinge end get no
    // face.
    quad({pt(0, 20, b), pt(L, 20, b), pt(L, 20, t), pt(0, 20, t)}, Hint::xy(p.x, p.y));
    quad({pt(L, -20, b), pt(0, -20, b), pt(0, -20, t), pt(L, -20, t)}, Hint::xy(-p.x, -p.y));
    quad({pt(0, 20, t), pt(L, 20, t), pt(L, -20, t), pt(0, -20, t)}, Hint::xyz({0.0, 0.0, 1.0}));
    quad({pt(L, 20, b), pt(L, -20, b), pt(L, -20, t), pt(L, 20, t)}, Hint::xy(v.x, v.y));
  };
  // Each leaf takes half the span and they start from opposite ends with opposite directions, so
  // at 0 degrees they meet in the middle.
  leaf(s0, dv, (s1 - s0) / 2.0);
  leaf(s1, {-dv.x, -dv.y}, (s1 - s0) / 2.0);
  return true;
}

}  // namespace

// Routes are tried from the most special to the plainest, and the first that succeeds ends the
// work. A lamp or open gate whose own function returns false goes on through the later routes.
void Scene::_add_furniture(std::vector<Face>& faces, const std::shared_ptr<M::FurnitureItem>& f) {
  if (!f) return;
  if (!std::isfinite(double(f->cx)) || !std::isfinite(double(f->cy))) return;
  auto [w, d, h] = D::dims_of(f->key, f->w ? f->w->to_value() : Value(), f->d ? f->d->to_value() : Value(),
                              f->h ? f->h->to_value() : Value());
  // Before any builder: no kind makes a body from a size that is no number.
  for (double v : {w, d, h, double(f->rot)})
    if (!std::isfinite(v)) return;
  if (D::is_lamp(f->key) && _add_lamp(*this, faces, f)) return;
  if (D::is_gate(f->key)) {
    // An angle of up to 1 degree counts as closed and takes the ordinary route.
    const double deg = _gate_deg(f.get());
    if (deg > 1.0 && _add_gate_open(*this, faces, f, deg)) return;
  }
  const D::RecordPtr fi = D::furniture(f->key);
  if (D::is_stair_up(f->key))
    h = _stair_height(*this, *f, h);
  else if (D::is_pillar(f->key))
    h = _pillar_height(*this, *f, h);
  // The height may just have been replaced by one derived from the storey, so it is tested again.
  if (!std::isfinite(h)) return;
  const double ang = G::radians(f->rot);
  const std::string kind = text_of(get(*fi, "kind"));
  const _FloorView st = _storey();
  const BaseItem bi = _base_item(*f);
  if (kind == "model") {
    // The record is copied before fit is set, because the catalogue's record is shared by other
    // items of the same key.
    auto rec = std::make_shared<Value>(*fi);
    (*rec)["fit"] = D::item_fit(f->to_dict(), fi);
    _add_mesh_model(*this, faces, *f, rec, w, d, h, ang, std::nullopt, std::nullopt,
                    (bi.z ? *bi.z : 0.0) + _furn_base_z(*this, f));
    return;
  }
  if (D::is_struct(f->key)) {
    const std::string mk = D::part_model_key(f->key);
    if (!mk.empty()) {
      const D::RecordPtr mr = D::furniture(mk);
      // The model route needs a path in the record or a model on the item itself. Without either,
      // the part goes on to its parametric builder.
      if (mr && text_of(get(*mr, "kind")) == "model" &&
          (!text_of(get(*mr, "path")).empty() || !f->model.empty())) {
        auto rec = std::make_shared<Value>(*mr);
        (*rec)["fit"] = "stretch";
        _add_mesh_model(*this, faces, *f, rec, w, d, h, ang, std::nullopt, std::nullopt, _base_z(st, bi));
        return;
      }
    }
  }
  auto [mat_main, mat_acc] = F::pair(*fi);
  // An item's own material replaces both the main and the accent material; the colours still come
  // from the catalogue.
  if (const std::string own = text_of(get(f->attrs, "mat")); !own.empty()) mat_main = mat_acc = own;
  const MatColor main(_qcolor_args(get(*fi, "color")), mat_main);
  const MatColor acc(_qcolor_args(get(*fi, "accent")), mat_acc);
  // Marks where this item's faces begin, so the lift and surface steps below leave earlier items
  // alone.
  const std::size_t n0 = faces.size();
  _mk_furn = f;
  // The fallback box is drawn at 99 percent, 990 for a width of 1000, so the sides of two items
  // placed edge to edge do not share a plane.
  if (Builder b = builder_of(f->key, kind))
    b(*this, faces, f->cx, f->cy, ang, w, d, h, main, acc);
  else
    _box(faces, f->cx, f->cy, ang, 0.99 * w, 0.99 * d, h, main);
  // Works only for items with an explicit z, and the room-base lift below only for those without
  // one. Together they raise each item at most once.
  _furn_lift_z(st, faces, n0, bi);
  _furn_surface(faces, n0, f->attrs, main);
  const double bz = _furn_base_dz(st, bi);
  if (bz > 1.0 && !bi.z) _lift_faces(faces, n0, bz);
  if (D::is_beam(f->key)) {
    // Added after the pattern step, so the axis line never carries the pattern.
    const std::size_t a0 = faces.size();
    _beam_axis(faces, f->cx, f->cy, ang, w, h, acc);
    // The axis faces came after both lifts, so they repeat the beam's own: the full base height
    // with an explicit z, otherwise the room's base when it is above 1.
    const double lift = bi.z ? _base_z(st, bi) : (bz > 1.0 ? bz : 0.0);
    if (std::isfinite(lift) && lift > 1e-06) _lift_faces(faces, a0, lift);
  }
}

}  // namespace orvu::view3d
