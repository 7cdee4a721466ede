// Walls in 3D: a wall is walked from its start to its end; solid pieces stand
// between the openings, and each opening gets the piece below it, the lintel
// above it and its contents (door, glazing or model) and trim. Arc walls are
// cut into straight chords of at most 300 mm.

#include "data/fences.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "models/room.h"
#include "view3d/scene_state.h"
#include "view3d/walk.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

// Glass of windows and the frame bars of windows on arc walls.
const QColor GLASS_COL(166, 205, 226, 96);
const QColor ARC_FRAME_COL(96, 108, 122);

// Pieces of length `len` at most `step` long: at least one, capped.
int chord_count(double len, double step, int least = 1) {
  // The negated test also turns a NaN count into `least`, and the cap is compared as a double
  // before the cast. A length of 950 at step 300 gives 4 pieces.
  double n = std::ceil(len / step);
  if (!(n >= least)) return least;
  return n > double(SCENE_PIECES_MAX) ? int(SCENE_PIECES_MAX) : int(n);
}

Vec3 at(const G::Point& p, double z) { return {p.x, p.y, z}; }

// The values one wall's pieces share.
struct Column {
  Scene& sc;
  std::vector<Face>& faces;
  const M::Wall& w;
  QColor wall_base;
  const Rooms* rooms;
  Sides sides;
  // L is the wall's length, H1 its height at the start, H its height overall (the higher end of a
  // ramp) and zoff the level its solid pieces start from by default.
  double L = 0.0, H1 = 0.0, H = 0.0, zoff = 0.0;
  bool ramp = false;
  Bands bands_top;
  // Both maps are keyed by side, 1 along the normal and -1 against it: the floor level on that
  // side, and the bottom bands already lifted to that level.
  std::map<int, double> base_sd;
  std::map<int, Bands> bots_sd;

  bool has_side(int sd) const { return std::find(sides.begin(), sides.end(), sd) != sides.end(); }
  // Only a ramp has a height that varies along the wall; otherwise the start height holds
  // everywhere.
  double top_at(double mm) const { return ramp ? w.top_h(mm) : H1; }
  G::Point pts_at(double mm) const { return w.point(mm); }
  G::Point norm_at(double mm) const { return w.normal(mm); }
  G::Point dir_at(double mm) const { return w.dir(mm); }

  // The room floor an opening stands on is read at the opening's middle, from the first probed
  // side that falls in a room. Unlike zoff, it is not the higher of the two sides. Without a room
  // it is 0.
  double base_of_op(double smid) const {
    const G::Point p = pts_at(smid), n = norm_at(smid);
    const double off = w.thick + 150.0;
    const Sides sds = sides.empty() ? Sides{1, -1} : sides;
    for (int sign : sds) {
      const G::Point pr{p.x + n.x * (sign * off), p.y + n.y * (sign * off)};
      if (!rooms) continue;
      for (const auto& r : *rooms)
        if (r && G::point_in_poly(pr, r->interior)) return std::max(0.0, r->base_h);
    }
    return 0.0;
  }

  // The stretch of wall from lo to top left bare on one side, and the bands that cover the rest of
  // it.
  struct Cover {
    double lo, top;
    Bands bands;
  };

  // Bands take their height away from the bare wall face so that the two do not overlap. For a
  // piece from 0 to 2800 with a bottom band 0 to 100 and a top band 2700 to 2800, lo becomes 100
  // and top 2700.
  Cover side_cover(int sd, double z0, double z1, bool floor_bands, double ztop) const {
    auto bit = base_sd.find(sd);
    const double base = bit != base_sd.end() ? bit->second : z0;
    Cover c{z0, z1, {}};
    static const Bands none;
    auto it = bots_sd.find(sd);
    const Bands& bots = it != bots_sd.end() ? it->second : none;
    auto consider = [&](const Band& bd, bool bottom) {
      // A band reaching above the piece's lowest top edge is left out, which keeps a top band off
      // the piece below a window.
      if (bd.z1 > ztop + 1.0) return;
      if (bottom) {
        // Pieces above an opening pass floor_bands as false and so carry no bottom bands.
        if (!floor_bands) return;
        if (bd.z0 >= base - 1.0) {
          c.bands.push_back(bd);
          c.lo = std::max(c.lo, bd.z1);
        }
      } else if (bd.z0 >= z0 - 1.0) {
        c.bands.push_back(bd);
        c.top = std::min(c.top, bd.z0);
      }
    };
    for (const Band& bd : bots) consider(bd, true);
    for (const Band& bd : bands_top) consider(bd, std::find(bots.begin(), bots.end(), bd) != bots.end());
    return c;
  }

  // Stamps the wall's uid on the face, which ties it to its wall; glass panes and arc frame bars
  // are built without it.
  Face wall_face(std::vector<Vec3> pts, const QColor& col, Hint hint) const {
    Face f;
    f.pts = std::move(pts);
    f.col = col;
    f.hint = hint;
    f.wall = w.uid;
    return f;
  }

  // Builds one straight piece from a_mm to b_mm: the two long faces, their band slabs, optional
  // end caps and the top. Pieces under 20 mm are dropped.
  void column_seg(double a_mm, double b_mm, double z0, double z1, const QColor& col, bool endcaps,
                  bool floor_bands) {
    if (b_mm - a_mm < 20.0) return;
    // Each end's top follows the wall's slope but stays within z0 and z1. For z1 = 2100 under a
    // ramp from 2000 to 3000, the start ends at 2000 and the far end is cut at 2100.
    const double za = std::max(z0, std::min(z1, top_at(a_mm)));
    const double zb = std::max(z0, std::min(z1, top_at(b_mm)));
    const double ztop = std::min(za, zb);
    const double t = w.thick;
    const G::Point a = pts_at(a_mm), b = pts_at(b_mm), na = norm_at(a_mm), nb = norm_at(b_mm);
    // The wall's line is the face on the normal side; the body extends by the thickness against
    // the normal. p is the start, q the end, and index 1 the far face.
    const G::Point p0 = a, q0 = b, p1 = a - na * t, q1 = b - nb * t;

    const Cover c1 = has_side(1) ? side_cover(1, z0, z1, floor_bands, ztop) : Cover{z0, z1, {}};
    {
      const double ta = std::min(c1.top, za), tb = std::min(c1.top, zb);
      // When the bands leave no more than 1 mm bare at the lower end, the face is omitted and the
      // slabs alone cover that side.
      if (std::min(ta, tb) > c1.lo + 1.0) {
        Face f = wall_face({at(p0, c1.lo), at(q0, c1.lo), at(q0, tb), at(p0, ta)}, col,
                           Hint::xy(na.x, na.y));
        // A side without a room is marked as exterior.
        f.exterior = !has_side(1);
        faces.push_back(std::move(f));
      }
    }
    const Cover cm = has_side(-1) ? side_cover(-1, z0, z1, floor_bands, ztop) : Cover{z0, z1, {}};
    {
      const double ta = std::min(cm.top, za), tb = std::min(cm.top, zb);
      if (std::min(ta, tb) > cm.lo + 1.0) {
        Face f = wall_face({at(q1, cm.lo), at(p1, cm.lo), at(p1, ta), at(q1, tb)}, col,
                           Hint::xy(-nb.x, -nb.y));
        f.exterior = !has_side(-1);
        faces.push_back(std::move(f));
      }
    }
    for (const auto& [sd, bands] : {std::pair<int, const Bands*>{1, &c1.bands}, {-1, &cm.bands}})
      for (const Band& bd : *bands)
        sc._band_slab(faces, w, a_mm, b_mm, bd.z0, bd.z1, bd.t, bd.col, endcaps, w.uid, H, sd, t);
    if (endcaps) {
      const G::Point da = dir_at(a_mm), db = dir_at(b_mm);
      faces.push_back(wall_face({at(p0, z0), at(p1, z0), at(p1, za), at(p0, za)}, col, Hint::xy(da.x, da.y)));
      faces.push_back(wall_face({at(q1, z0), at(q0, z0), at(q0, zb), at(q1, zb)}, col, Hint::xy(-db.x, -db.y)));
    }
    // The top joins the two end heights, so on a ramp it slopes with the wall.
    faces.push_back(wall_face({at(p0, za), at(q0, zb), at(q1, zb), at(p1, za)}, col, Hint::xyz({0.0, 0.0, 1.0})));
  }

  // Fills the wall between two positions, by default from its base to its full height. Callers
  // narrow z0 and z1 for the pieces below and above openings.
  void column(double a_mm, double b_mm, std::optional<double> z0 = std::nullopt, std::optional<double> z1 = {},
              bool floor_bands = true) {
    if (b_mm - a_mm < 20.0) return;
    const double lo = z0.value_or(zoff), hi = z1.value_or(H);
    if (!(hi > lo)) return;  // a window down to the floor has no sill, one up to the top no lintel
    if (w.is_arc()) {
      // A 1000 mm stretch of an arc becomes 4 chords of 250. Both chord ends come from the same
      // formula, so neighbouring pieces meet without a gap.
      const int n = chord_count(b_mm - a_mm, 300.0);
      for (int i = 0; i < n; ++i)
        column_seg(a_mm + (b_mm - a_mm) * i / n, a_mm + (b_mm - a_mm) * (i + 1) / n, lo, hi, wall_base,
                   i == 0 || i == n - 1, floor_bands);
    } else {
      column_seg(a_mm, b_mm, lo, hi, wall_base, true, floor_bands);
    }
  }

  // A model placement recorded for the GPU view and meshed here.
  void place(const ModelPlacement& pl) {
    sc._extra_models.push_back(pl);
    sc._mesh_model_at(faces, pl.fi, pl.w, pl.d, pl.h, pl.ang, pl.cx, pl.cy, pl.z0, pl.path);
  }

  void pane(const G::Point& a, const G::Point& b, double bot, double top, Hint hint) {
    Face f;
    f.pts = {at(a, bot), at(b, bot), at(b, top), at(a, top)};
    f.col = GLASS_COL;
    f.hint = hint;
    faces.push_back(std::move(f));
  }
};

// One opening's extent along the wall, its middle and the normal there. It holds a reference, so
// the opening must outlive it.
struct Span {
  const M::Opening& op;
  double a_mm, b_mm, smid;
  G::Point nm;
};

// A height of 0 or less means "not set" and takes the fallback.
double height_or(const M::Opening& op, double fallback) { return op.height > 0.0 ? op.height.value() : fallback; }

void build_door(Column& c, const Span& s) {
  const double oh = height_or(s.op, DOOR_H);
  const double Hloc = c.top_at(s.smid), obase = c.base_of_op(s.smid);
  // The bottom is limited so that 200 mm remain below the wall's top, and the next line keeps the
  // door at least 200 high. With a 2800 wall on floor 0, a bottom of 2700 becomes 2600 and the top
  // 2800.
  const double dbot = obase + std::max(0.0, std::min(s.op.bottom.value(), Hloc - obase - 200.0));
  const double top = std::max(dbot + 200.0, std::min(dbot + oh, Hloc));
  if (dbot - obase > 1.0) c.column(s.a_mm, s.b_mm, std::nullopt, dbot);
  // When the door reaches the wall's full height this range is empty and column draws nothing.
  c.column(s.a_mm, s.b_mm, top, std::nullopt, false);
  c.sc._add_door_leaf(c.faces, c.w, s.op, s.a_mm, s.b_mm, top, dbot);
  c.sc._add_opening_trim(c.faces, c.w, s.op, s.a_mm, s.b_mm, top, "door", Hloc, 0.0, c.rooms, dbot);
}

// The sill is measured from the room floor, not from 0. With floor 150, sill 900 and height 1500
// the glass runs from 1050 to 2550, or to the wall's top if that is lower.
void build_window(Column& c, const Span& s) {
  const double Hloc = c.top_at(s.smid), obase = c.base_of_op(s.smid);
  const double sill = std::max(0.0, std::min(s.op.bottom.value(), Hloc - obase - 100.0));
  const double bot = obase + sill;
  const double otop = bot + height_or(s.op, 1500.0);
  const double top = std::max(bot + 100.0, std::min(otop, Hloc));
  c.column(s.a_mm, s.b_mm, std::nullopt, bot);
  c.column(s.a_mm, s.b_mm, top, std::nullopt, false);
  const double t = c.w.thick;
  if (c.w.is_arc()) {
    const double width = s.op.width;
    // At least two chords are used, so even a narrow window follows the arc.
    const int segs = chord_count(width, 300.0, 2);
    for (int i = 0; i < segs; ++i) {
      const double sa = s.a_mm + width * i / segs, sb = s.a_mm + width * (i + 1) / segs;
      const G::Point pa = c.pts_at(sa), pb = c.pts_at(sb), na = c.norm_at(sa), nb = c.norm_at(sb);
      const G::Point nmid = c.norm_at((sa + sb) / 2.0);
      // One pane lies on each face of the wall, at offset 0 and at minus the thickness, each
      // hinted away from the wall.
      for (auto [off, d_off] : {std::pair{1, 0.0}, std::pair{-1, -t}})
        c.pane(pa + na * d_off, pb + nb * d_off, bot, top, Hint::xy(off * nmid.x, off * nmid.y));
      // Flat bars at the bottom and top of the glass span the middle 60 percent of the thickness:
      // 40 to 160 in a 200 wall.
      for (auto [zf, hz] : {std::pair{bot, 1.0}, std::pair{top, -1.0}}) {
        Face f;
        f.pts = {at(pa - na * (t * 0.2), zf), at(pb - nb * (t * 0.2), zf), at(pb - nb * (t * 0.8), zf),
                 at(pa - na * (t * 0.8), zf)};
        f.col = ARC_FRAME_COL;
        f.hint = Hint::xyz({0.0, 0.0, hz});
        c.faces.push_back(std::move(f));
      }
    }
  } else if (auto pl = c.sc._window_model_pl(c.w, s.op, s.a_mm, s.b_mm, bot, top)) {
    c.place(*pl);
  } else {
    const G::Point na = c.norm_at(s.a_mm), nb = c.norm_at(s.b_mm);
    const G::Point a = c.pts_at(s.a_mm), b = c.pts_at(s.b_mm);
    for (int off : {1, -1}) {
      const double d_off = off > 0 ? 0.0 : -t;
      c.pane(a + na * d_off, b + nb * d_off, bot, top, Hint::xy(off * s.nm.x, off * s.nm.y));
    }
  }
  c.sc._add_opening_trim(c.faces, c.w, s.op, s.a_mm, s.b_mm, top, s.op.kind, Hloc, bot, c.rooms);
}

// Works like a window without glass: the bottom is limited to leave 100 mm, an unset height counts
// as 2100, and a model is placed only when one is returned.
void build_opening(Column& c, const Span& s) {
  const double Hloc = c.top_at(s.smid), obase = c.base_of_op(s.smid);
  const double bot = obase + std::max(0.0, std::min(s.op.bottom.value(), Hloc - obase - 100.0));
  const double otop = bot + height_or(s.op, 2100.0);
  const double top = std::max(bot + 100.0, std::min(otop, Hloc));
  c.column(s.a_mm, s.b_mm, std::nullopt, bot);
  c.column(s.a_mm, s.b_mm, top, std::nullopt, false);
  if (auto pl = c.sc._opening_model_pl(c.w, s.op, s.a_mm, s.b_mm, bot, top)) c.place(*pl);
  c.sc._add_opening_trim(c.faces, c.w, s.op, s.a_mm, s.b_mm, top, "opening", Hloc, bot, c.rooms);
}

// Builders by opening kind; any other kind is a plain opening.
using OpeningBuilder = void (*)(Column&, const Span&);
const std::map<std::string, OpeningBuilder, std::less<>> OPENING_BUILDERS{
    {"door", build_door},
    {"window", build_window},
};

// Checked before sorting and clamping, because a NaN position would break the ordering stable_sort
// requires.
bool opening_finite(const M::Opening& op) {
  return std::isfinite(op.s.value()) && std::isfinite(op.width.value()) && std::isfinite(op.height.value()) &&
         std::isfinite(op.bottom.value());
}

}  // namespace

// Settles heights, bands and side levels in that order, since each uses the one before, then walks
// the openings by position, alternating solid pieces with opening builders.
void Scene::_add_wall_column(std::vector<Face>& faces, const M::Wall& w, const QColor& wall_base,
                             const Value* dec, const Rooms* rooms, const Sides& sides) {
  Column c{*this, faces, w, wall_base, rooms, sides};
  c.L = w.length();
  if (!(c.L >= 1.0)) return;
  c.H1 = w.height;
  if (c.H1 <= 0.0) {
    if (wall_is_absent(w)) return;
    // Only a fence or a ramp gets this far with no start height. A fence takes its height from its
    // kind, while a ramp really does start from 0.
    if (!w.is_ramp()) c.H1 = D::fence_height_for(w.fence, Value(0.0));
  }
  c.ramp = w.is_ramp();
  // H first holds the end height, to decide whether the slope is real: a difference of 1 mm or
  // less counts as level. Afterwards it becomes the higher end, so 2000 rising to 3000 gives 3000.
  c.H = c.ramp ? w.top_h(c.L) : c.H1;
  c.ramp = c.ramp && std::abs(c.H - c.H1) > 1.0;
  if (c.ramp) c.H = std::max(c.H1, c.H);

  // Declared outside the branch because `dec` may point at it until the bands are computed.
  Value own;
  if (!dec || !truthy(*dec)) {
    own = _decor(&w);
    dec = &own;
  }
  auto [bands_bot, bands_top] = _wall_bands(c.H, *dec);
  // A ramp gets no top bands, as they are level and its top edge is not.
  c.bands_top = c.ramp ? Bands{} : bands_top;

  c.zoff = _wall_base_z(w, rooms, &c.sides);
  for (int sd : c.sides) c.base_sd[sd] = _side_base_z(w, rooms, sd);
  // Bottom bands are defined from 0 and are moved up by each side's own floor: on a floor raised
  // by 150, a band from 0 to 100 runs from 150 to 250.
  for (int sd : c.sides) {
    const double dz = c.base_sd.count(sd) ? c.base_sd[sd] : 0.0;
    Bands moved = bands_bot;
    if (dz > 1.0)
      for (Band& b : moved) b.z0 += dz, b.z1 += dz;
    c.bots_sd[sd] = std::move(moved);
  }

  std::vector<const M::Opening*> ops;
  for (const auto& op : w.openings)
    if (op && opening_finite(*op)) ops.push_back(op.get());
  std::stable_sort(ops.begin(), ops.end(), [](const M::Opening* a, const M::Opening* b) { return a->s < b->s; });

  double cur = 0.0;
  for (const M::Opening* op : ops) {
    // The solid piece ends at the opening's start. In a 4000 wall with a 900 door at 1000, pieces
    // run from 0 to 1000 and from 1900 to 4000.
    const double end = std::max(cur, std::min(op->s.value(), c.L - 1.0));
    if (end > cur) c.column(cur, end);
    const double a_mm = op->s, b_mm = op->s + op->width;
    const double smid = op->s + op->width / 2.0;
    Span span{*op, a_mm, b_mm, smid, c.norm_at(smid)};
    auto it = OPENING_BUILDERS.find(op->kind);
    (it != OPENING_BUILDERS.end() ? it->second : build_opening)(c, span);
    cur = b_mm;
  }
  if (cur < c.L - 1.0) c.column(cur, c.L);
}

}  // namespace orvu::view3d
