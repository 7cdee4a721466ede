// Storey layer assembly: one storey of the plan in its fixed order of steps
// (slab, pads and floors, walls and fences with their corners, objects, free
// parts, ceilings, roof), and the ring clean-up the slab, pad and ceiling
// builders share.

#include "base/num.h"
#include "data/floors.h"
#include "data/roofs.h"
#include "data/rooms_kinds.h"
#include "data/styles.h"
#include "data/wall_finishes.h"
#include "geom/polygon.h"
#include "geom/wall_corner.h"
#include "geom/wall_faces.h"
#include "models/project.h"
#include "models/room.h"
#include "render/fences.h"
#include "roof/assembly.h"
#include "roof/faces.h"
#include "roof/geometry.h"
#include "roof/params.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"
#include "view3d/walk.h"

#include <cmath>
#include <set>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;
namespace RF = orvu::roof;

// Reads a colour from a name or hex string, a packed number, an array of one packed number or an
// array of three channels. The mask keeps the low 24 bits, so 16711680 (0xFF0000) is red, the same
// as [255, 0, 0]. Null, a two-element array and a number that cannot be converted give black.
QColor _qcolor_args(const Value& v) {
  auto packed = [](const Value& x) {
    auto n = num::to_int(x);
    return n ? QColor(QRgb(static_cast<unsigned>(*n) & 0xFFFFFFu)) : QColor(0, 0, 0);
  };
  if (v.is_string()) return QColor(QString::fromStdString(v.get<std::string>()));
  if (v.is_number()) return packed(v);
  if (v.is_array() && v.size() >= 3)
    return QColor(int(num::int_or(v[0], 0)), int(num::int_or(v[1], 0)), int(num::int_or(v[2], 0)));
  if (v.is_array() && v.size() == 1) return packed(v[0]);
  return QColor(0, 0, 0);
}

// Returns the ring with positive signed area, without repeated points or points in the middle of a
// straight run. An empty result means fewer than three corners remained, so callers need to test
// only the size.
G::Ring _clean_poly(const G::Ring& poly) {
  if (poly.size() < 3) return {};
  G::Ring src = poly;
  if (G::polygon_area(src) < 0.0) std::reverse(src.begin(), src.end());
  // b lies on the straight run from a on to c (exactly).
  auto straight = [](const G::Point& a, const G::Point& b, const G::Point& c) {
    double cr = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    double dt = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
    // A zero cross product alone would also accept a spike. For (0,0), (10,0), (4,0) the cross
    // product is 0 but the dot product is -60, so the turning point stays.
    return std::abs(cr) < 1e-06 && dt > 0.0;
  };
  G::Ring out;
  // Each new point may show that the last kept one was only a midpoint: with (0,0) and (500,0)
  // kept, the arrival of (1000,0) removes (500,0). The loop after this one repeats the test across
  // the closing edge.
  for (const G::Point& p : src) {
    if (!out.empty() && G::dist(out.back(), p) < 1e-06) continue;
    while (out.size() >= 2 && straight(out[out.size() - 2], out.back(), p)) out.pop_back();
    out.push_back(p);
  }
  while (out.size() >= 3 && straight(out[out.size() - 2], out.back(), out.front())) out.pop_back();
  if (out.size() < 3) return {};
  return out;
}

std::vector<Face> roof_faces(M::Project& project, int idx) { return RF::faces(project, Value(idx)); }

namespace {

bool finite_all(std::initializer_list<double> vs) {
  for (double v : vs)
    if (!std::isfinite(v)) return false;
  return true;
}

// A wall whose numbers are not all finite (a broken file) is not built.
bool wall_finite(const M::Wall& w) {
  return finite_all({w.x1, w.y1, w.x2, w.y2, w.thick, w.arc, w.height, w.h2});
}

bool ring_finite(const G::Ring& r) {
  for (const auto& p : r)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// _build_layer drops rooms that fail this before any step runs, so the steps need not test room
// numbers themselves.
bool room_finite(const M::Room& r) {
  return ring_finite(r.interior) && ring_finite(r.outer) && ring_finite(r.polygon) &&
         finite_all({r.base_h, r.solid_h, r.ceil_h, r.ceil_top, r.slab_h});
}

}  // namespace

// What the steps of one storey's assembly share.
struct LayerCtx {
  std::vector<Face>& faces;
  // Above zero it makes step_slab build the storey's slab.
  double dz;
  _FloorView fv;
  Value style;
  QColor wall_base;
  // Holds only the rooms that passed room_finite. The scene's room index points at this list
  // during the build, so it must stay in place until the steps are done.
  Rooms rooms;
  // Uids of walls that step_walls leaves out because they belong to solid rooms.
  std::set<std::string> solid_walls;
  // Empty until step_corners fills it. Entries are keyed by the address of the storey's own wall,
  // so a lookup with a working copy would miss.
  G::CornerSolution corners;

  // The wall's own material comes first, then the project's, then the base colour worked out in
  // _build_layer.
  QColor wall_col(const M::Wall& w) const {
    std::string key = !w.mat.empty() ? w.mat : fv.project().wall_mat;
    if (!key.empty()) return _qcolor_args(get(D::wallmat(key), "base"));
    return wall_base;
  }
};

namespace {

void step_slab(Scene& sc, LayerCtx& c) {
  // The negated test also skips the slab when dz is NaN. A storey at height 0 gets no slab.
  if (!(c.dz > 1e-06)) return;
  for (const auto& [th, outlines] : sc._slab_groups(c.rooms))
    for (const auto& poly : outlines) sc._add_slab(c.faces, poly, th);
}

void step_rooms(Scene& sc, LayerCtx& c) {
  for (const auto& rp : c.rooms) {
    const M::Room& room = *rp;
    // A solid room is its pad alone: it gets no floor face, base pad or pattern.
    if (D::is_solid_room(rp)) {
      sc._add_solid_pad(c.faces, room);
      continue;
    }
    const double fh = std::max(0.0, room.base_h);
    if (fh > 1.0) sc._add_base_pad(c.faces, room, fh, c.wall_base.darker(118));
    const std::string key = !room.mat.empty() ? room.mat : get(c.style, "default_floor").get<std::string>();
    const Value& mat = D::material(key);
    if (room.interior.size() >= 3) {
      Face floor;
      floor.pts.reserve(room.interior.size());
      for (const auto& p : room.interior) floor.pts.push_back({p.x, p.y, fh});
      floor.layer = 1;
      floor.col = _shade(_qcolor_args(get(mat, "base")), {0.0, 0.0, 1.0}, _norm3({0.0, 0.0, 1.0}));
      c.faces.push_back(std::move(floor));
    }
    // Pattern pieces lie 1.5 mm above the floor face: on a base of 150 the floor is at 150 and the
    // seams at 151.5. In the same plane the two would compete for the same depth.
    for (const auto& [outline, col] : _floor_pattern_faces(room.interior, mat)) {
      Face f;
      f.pts.reserve(outline.size());
      for (const auto& p : outline) f.pts.push_back({p.x, p.y, fh + 1.5});
      f.layer = 1;
      f.col = _shade(col, {0.0, 0.0, 1.0}, _norm3({0.0, 0.0, 1.0}));
      c.faces.push_back(std::move(f));
    }
  }
}

void step_corners(Scene&, LayerCtx& c) {
  std::vector<const M::Wall*> solved;
  // This filter must let through at least every straight wall that step_walls will look up, so a
  // new condition here has to be matched there.
  for (const auto& w : c.fv.walls())
    if (w && wall_finite(*w) && !wall_is_absent(*w)) solved.push_back(w.get());
  c.corners = G::corner_solve(solved);
}

// The working copy of a straight wall: lengthened by the solver's extensions
// (plus the joint overlap), ramp slope and opening places kept.
M::Wall working_wall(const M::Wall& w, double e0, double e1) {
  // The storey's wall stays untouched: only this copy is lengthened, and it lives for one pass of
  // step_walls.
  M::Wall ww = w;
  G::Point d = w.dir();
  ww.x1 = w.x1 - d.x * e0;
  ww.y1 = w.y1 - d.y * e0;
  ww.x2 = w.x2 + d.x * e1;
  ww.y2 = w.y2 + d.y * e1;
  if (w.is_ramp()) {
    double L = w.length();
    // The slope is carried on past both ends. A wall 4000 long rising from 2000 to 3000 has k =
    // 0.25, so with 100 added at each end it runs from 1975 to 3025. Up to a length of 1 the slope
    // is taken as 0.
    double k = L > 1.0 ? (w.h2 - w.height) / L : 0.0;
    ww.height = w.height - k * e0;
    ww.h2 = w.height + k * (L + e1);
  }
  // An opening's s is measured from the wall's start, which has moved back by e0: s = 1000 with e0
  // = 100 becomes 1100, the same place in the room. The openings are cloned because the copied
  // wall still points at the project's own ones.
  if (e0 != 0.0) {
    ww.openings.clear();
    for (const auto& op : w.openings) {
      if (!op) continue;
      auto cp = std::make_shared<M::Opening>(*op);
      cp->s = op->s + e0;
      ww.openings.push_back(std::move(cp));
    }
  }
  return ww;
}

// Everything a wall's column adds (openings, glass, leaves, trims, corner
// patches and placed models) belongs to the wall, so the orbit views' cut-away
// takes the wall away whole; what is not the wall's own surface is trim.
struct OwnedByWall {
  Scene& sc;
  std::vector<Face>& faces;
  const std::string& uid;
  // Sizes of both lists when the wall begins. What lies before them belongs to earlier steps or
  // walls and is left alone.
  std::size_t n0, m0;
  OwnedByWall(Scene& s, std::vector<Face>& fs, const std::string& id)
      : sc(s), faces(fs), uid(id), n0(fs.size()), m0(s._extra_models.size()) {}
  // Tagging in the destructor covers every way out of the wall's pass, including the early
  // continue for arcs. Faces that already name a wall keep their tag and are not marked as trim.
  ~OwnedByWall() {
    for (std::size_t k = n0; k < faces.size(); ++k) {
      if (faces[k].wall) continue;
      faces[k].wall = uid;
      faces[k].trim = true;
    }
    for (std::size_t k = m0; k < sc._extra_models.size(); ++k)
      if (!sc._extra_models[k].wall) sc._extra_models[k].wall = uid;
  }
};

void step_walls(Scene& sc, LayerCtx& c) {
  for (const auto& wp : c.fv.walls()) {
    if (!wp || !wall_finite(*wp)) continue;
    const M::Wall& w = *wp;
    // Fences are handled before the absent test, so a wall that carries a fence still shows it.
    // They also come before the owner scope and get no wall tag from it.
    if (!w.fence.empty()) {
      for (const auto& piece : orvu::render::gate_split_wall(wp, c.fv.project()))
        if (piece) sc._add_fence_on_wall(c.faces, *piece);
      continue;
    }
    if (wall_is_absent(w)) continue;
    if (c.solid_walls.count(w.uid)) continue;
    const Value dec = sc._decor(&w);
    const Sides sides = sc._wall_sides(w, c.rooms);
    const QColor col = c.wall_col(w);
    const OwnedByWall owned(sc, c.faces, w.uid);
    if (w.is_arc()) {
      sc._add_wall_column(c.faces, w, col, &dec, &c.rooms, sides);
      continue;
    }
    // The lookup uses the original wall, since that is the address the corner solver was given.
    const G::CornerEntry& ce = c.corners.at(&w);
    const double e0 = ce.ext[0] + WALL_JOINT_MM, e1 = ce.ext[1] + WALL_JOINT_MM;
    std::optional<M::Wall> copy;
    // The copy is made only when an end really moves; otherwise ww refers to the storey's wall
    // itself.
    if (e0 != 0.0 || e1 != 0.0) copy = working_wall(w, e0, e1);
    const M::Wall& ww = copy ? *copy : w;
    sc._add_wall_column(c.faces, ww, col, &dec, &c.rooms, sides);
    const G::Ring body = G::wall_strip(ww.p1(), ww.p2(), ww.thick);
    for (const auto& tri : ce.patch) {
      if (!tri || tri->size() < 3) continue;
      // A patch whose third point already lies inside the lengthened wall's strip would add
      // nothing to the corner.
      if (G::pt_in_convex(body, (*tri)[2])) continue;
      sc._add_corner_patch(c.faces, *tri, w.dir(), col, w.height, w.uid, &w, sc._wall_base_z(w, &c.rooms, &sides));
    }
  }
}

void step_furniture(Scene& sc, LayerCtx& c) {
  for (const auto& f : c.fv.furnitures())
    if (f) sc._add_furniture(c.faces, f);
}

void step_free_parts(Scene& sc, LayerCtx& c) { sc._add_free_parts(c.faces); }

void step_ceilings(Scene& sc, LayerCtx& c) {
  for (const auto& r : c.rooms)
    if (D::is_indoor_room(r)) sc._add_ceiling(c.faces, *r);
}

void step_roof(Scene& sc, LayerCtx& c) { sc._add_roof(c.faces); }

// The steps in their binding order: the renderer's stable sort keeps ties in list order.
using LayerStep = void (*)(Scene&, LayerCtx&);
// step_corners must come before step_walls, which reads the solved corners.
constexpr LayerStep LAYER_STEPS[] = {step_slab,      step_rooms,      step_corners,  step_walls,
                                     step_furniture, step_free_parts, step_ceilings, step_roof};

}  // namespace

void Scene::_build_layer(std::vector<Face>& faces, double dz) {
  LayerCtx c{faces, dz, _storey(), Value(), QColor(), {}, {}, {}};
  M::Project& p = c.fv.project();
  c.style = D::style_of(p.style);
  c.wall_base = _qcolor_args(get(c.style, "wall"));
  // A project-wide wall material replaces the style's wall colour. A wall's own material still
  // goes first in wall_col.
  if (!p.wall_mat.empty()) c.wall_base = _qcolor_args(get(D::wallmat(p.wall_mat), "base"));
  for (const auto& r : c.fv.rooms())
    if (r && room_finite(*r)) c.rooms.push_back(r);
  c.solid_walls = D::solid_wall_uids(c.rooms);
  // The room index points into c, a local. This guard is declared after c and so is destroyed
  // before it, which clears the pointer even when a step throws.
  struct FinderScope {
    Scene& sc;
    ~FinderScope() { sc._index_rooms(nullptr); }
  } scope{*this};
  _index_rooms(&c.rooms);
  for (LayerStep step : LAYER_STEPS) step(*this, c);
}

// The roof is built only with the storey that roof_floor names; other storeys add nothing. The
// faces are gathered in a local list first, so an exception leaves the layer as it was and returns
// 0.
int Scene::_add_roof(std::vector<Face>& faces) {
  const int idx = _fv ? _fv->index : 0;
  std::vector<Face> rf;
  try {
    if (RF::roof_floor(*project) != idx) return 0;
    rf = roof_faces(*project, idx);
  } catch (const std::exception&) {
    return 0;
  }
  for (auto& f : rf) faces.push_back(std::move(f));
  return static_cast<int>(rf.size());
}

}  // namespace orvu::view3d
