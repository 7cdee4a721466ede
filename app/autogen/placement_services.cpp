// Footprints, door zones, anchor spots, catalogue tops and face runs shared
// by the fit-out and the editor's smart placement.

#include "autogen/placement_services.h"

#include "autogen/feature_walls.h"
#include "autogen/heights.h"
#include "autogen/kinds.h"
#include "base/num.h"
#include "data/furniture.h"
#include "data/mesh_hooks.h"
#include "geom/inset.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "data/model_library.h"
#include "models/room.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace M = orvu::models;

namespace {


// Box over two points and the same two moved by off.
Rect box_over(const G::Point& p0, const G::Point& p1, const G::Point& off) {
  const G::Point q0 = p0 + off, q1 = p1 + off;
  const double x0 = std::min({p0.x, p1.x, q0.x, q1.x}), x1 = std::max({p0.x, p1.x, q0.x, q1.x});
  const double y0 = std::min({p0.y, p1.y, q0.y, q1.y}), y1 = std::max({p0.y, p1.y, q0.y, q1.y});
  Rect r;
  // Window zones are built here too and carry the same key.
  r.key = "__door__";
  r.cx = (x0 + x1) / 2;
  r.cy = (y0 + y1) / 2;
  r.hx = (x1 - x0) / 2;
  r.hy = (y1 - y0) / 2;
  return r;
}

}  // namespace

// Unit vector towards the back of an item turned by rot degrees. The double modulo brings negative
// turns into 0 to 359, so -90 is read as 270 and gives (-1, 0). Turns off the quarter steps have
// no answer.
std::optional<G::Point> _back_dir(long long rot) {
  switch (((rot % 360) + 360) % 360) {
    case 0: return G::Point{0.0, -1.0};
    case 90: return G::Point{1.0, 0.0};
    case 180: return G::Point{0.0, 1.0};
    case 270: return G::Point{-1.0, 0.0};
    default: return std::nullopt;
  }
}

// Walls of the ring as start, unit direction, inward normal and length. The normal is found by
// probing, so the ring may run either way round.
std::vector<Edge> _edges(const G::Ring& poly) {
  std::vector<Edge> out;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point a = poly[i], b = poly[(i + 1) % n];
    const double len = G::dist(a, b);
    // Guards the division by len below. Written negated so that a NaN length is skipped as well.
    if (!(len >= 1.0)) continue;
    const G::Point u = (b - a) * (1.0 / len);
    const G::Point mid = (a + b) * 0.5;
    G::Point nrm{-u.y, u.x};
    // If a point 120 mm off the edge's middle is not in the room, the normal points outwards and
    // is reversed.
    if (!G::point_in_poly(mid + nrm * 120.0, poly)) nrm = {u.y, -u.x};
    out.push_back({a, u, nrm, len});
  }
  return out;
}

// Half size of the box measured along dir: with hx 1000 and hy 450, the direction (0, 1) gives
// 450.
double _ext(const Rect& r, const G::Point& dir) { return std::fabs(dir.x) * r.hx + std::fabs(dir.y) * r.hy; }

// Boxes closer than gap on both axes count as overlapping. The comparison is strict, so boxes that
// just touch do not overlap at gap 0, and a negative gap tolerates that much intrusion.
bool _overlap(const Rect& a, const Rect& b, double gap) {
  return std::fabs(a.cx - b.cx) < a.hx + b.hx + gap && std::fabs(a.cy - b.cy) < a.hy + b.hy + gap;
}

std::array<G::Point, 9> _samples(const Rect& r) {
  static constexpr int S[9][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}};
  std::array<G::Point, 9> out;
  for (int i = 0; i < 9; ++i) out[i] = {r.cx + S[i][0] * r.hx, r.cy + S[i][1] * r.hy};
  return out;
}

// Judged by the nine sample points, which must lie in the outline and, when there is one, in the
// shrunken outline too. A missing inset only drops the second test.
bool _inside(const G::Ring& poly, const std::optional<G::Ring>& inset, const Rect& r) {
  for (const auto& p : _samples(r)) {
    if (!G::point_in_poly(p, poly)) return false;
    if (inset && !G::point_in_poly(p, *inset)) return false;
  }
  return true;
}

// True when dz's centre is nearer than far and within the cone around n; n must be a unit vector
// for the cosine to hold. A cos_min of 0.5 means 60 degrees to either side. Under 1 mm there is no
// direction to measure, so it counts as faced.
bool _faces_pt(double cx, double cy, const G::Point& n, const Rect& dz, double cos_min, double far) {
  const G::Point v{dz.cx - cx, dz.cy - cy};
  const double dd = std::hypot(v.x, v.y);
  if (dd < 1.0) return true;
  return dd < far && G::dot(v, n) / dd > cos_min;
}

// Shrinks the outline by d, giving none when the shrink throws, collapses or leaves under a
// quarter of the area. A 4 m² room whose inset keeps 0.9 m² gets none, and _inside then tests the
// outline alone.
std::optional<G::Ring> _inset(const G::Ring& poly, double d) {
  std::optional<G::Ring> r;
  try {
    r = G::inset_polygon(poly, d);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!r || r->size() < 3) return std::nullopt;
  const double a0 = std::fabs(G::polygon_area(poly)), a1 = G::polygon_area(*r);
  // The ring turned inside out has a negative area and counts as too small.
  if (a0 < 1.0 || a1 < 0.25 * a0) return std::nullopt;
  return r;
}

bool _is_door_kind(std::string_view kind) { return kind.starts_with("door") || kind.starts_with("opening"); }

bool _is_win_kind(std::string_view kind) { return kind.starts_with("window"); }

// Tells whether a zone lies at this edge, working in the edge's own frame: sgn is the zone
// centre's distance along the inward normal, t its position along the edge. The centre may
// overshoot either end by 100 mm.
bool _edge_zone_hits(const Edge& e, const std::vector<Rect>& zones, double slack) {
  for (const Rect& z : zones) {
    const G::Point c{z.cx - e.a.x, z.cy - e.a.y};
    const double sgn = G::dot(c, e.n);
    if (sgn < -slack) continue;
    // Subtracting the half depth gives the zone's near side. A zone 900 deep centred 450 in front
    // starts at 0 and is at the wall; centred at 1000 it starts at 550 and belongs elsewhere once
    // slack is smaller.
    if (sgn - (std::fabs(e.n.x) * z.hx + std::fabs(e.n.y) * z.hy) > slack) continue;
    const double t = G::dot(c, e.u);
    if (t >= -100.0 && t <= e.len + 100.0) return true;
  }
  return false;
}

namespace {

// The room's openings that pass `test`, each with its clearance zone: walls in
// storey order, openings in wall order.
std::vector<std::pair<Rect, const M::Opening*>> _opening_items(M::Project& project, const M::Room& room,
                                                                bool (*test)(std::string_view),
                                                                std::optional<double> max_depth = std::nullopt,
                                                                double side_pad = 0.0) {
  // The room key is a comma-separated list of wall uids; empty pieces are skipped, so "a,,b" gives
  // a and b.
  std::vector<std::string> ids;
  for (std::size_t at = 0; at <= room.key.size();) {
    const auto comma = std::min(room.key.find(',', at), room.key.size());
    if (comma > at) ids.push_back(room.key.substr(at, comma - at));
    at = comma + 1;
  }
  std::vector<std::pair<Rect, const M::Opening*>> out;
  if (ids.empty()) return out;
  for (const auto& wall : project.walls()) {
    if (!wall || wall->openings.empty() || std::find(ids.begin(), ids.end(), wall->uid) == ids.end()) continue;
    const double L = wall->length();
    for (const auto& op : wall->openings) {
      if (!op || !test(op->kind)) continue;
      const double s = double(op->s), width = double(op->width);
      // Only the part of the opening that is on the wall counts; with less than 60 mm left it gets
      // no zone.
      const double s0 = std::max(0.0, s), s1 = std::min(L, s + width);
      if (!(s1 - s0 >= 60.0)) continue;
      // The side at the opening itself: a wall running on past a T-junction
      // carries openings of other rooms, which give this room no zone.
      const auto at = _room_side_at(*wall, room, (s0 + s1) / 2);
      if (!at) continue;
      const double side = *at;
      const G::Point n = wall->normal((s0 + s1) / 2);
      // The zone starts at the room's face of the wall: the reference face, or the far one thick away.
      const G::Point face = side < 0 ? n * -wall->thick.value() : G::Point{0.0, 0.0};
      G::Point p0 = wall->point(s0) + face, p1 = wall->point(s1) + face;
      // The depth follows the opening's width, at least 600 and at most DOOR_DEPTH. A max_depth
      // can cut it below 600, as for windows, while a max_depth of 0 means no limit.
      double depth = std::min(std::max(width, 600.0), DOOR_DEPTH);
      if (max_depth && *max_depth != 0.0) depth = std::min(depth, *max_depth);
      const G::Point off = n * (side * depth);
      // Kept before the side padding, so that _door_core can return the bare opening's zone while
      // the zone itself is widened along the wall.
      auto core = std::make_shared<const Rect>(box_over(p0, p1, off));
      if (side_pad != 0.0) {
        const G::Point d = wall->dir();
        p0 = p0 - d * side_pad;
        p1 = p1 + d * side_pad;
      }
      Rect zone = box_over(p0, p1, off);
      zone.core = std::move(core);
      if (_is_door_kind(op->kind)) zone.tag = _other_room_kind(project, room, *wall, (s0 + s1) / 2);
      // The opening is borrowed from its wall, so the pair must not outlive it.
      out.emplace_back(std::move(zone), op.get());
    }
  }
  return out;
}

std::vector<Rect> _opening_zones(M::Project& project, const M::Room& room, bool (*test)(std::string_view),
                                 std::optional<double> max_depth = std::nullopt, double side_pad = 0.0) {
  std::vector<Rect> out;
  for (auto& [zone, op] : _opening_items(project, room, test, max_depth, side_pad)) out.push_back(std::move(zone));
  return out;
}

constexpr double WIN_DEPTH = 300.0;

}  // namespace

std::vector<Rect> door_zones(M::Project& project, const M::Room& room) {
  return _opening_zones(project, room, _is_door_kind, std::nullopt, DOOR_SIDE);
}

std::vector<Rect> win_zones(M::Project& project, const M::Room& room) {
  return _opening_zones(project, room, _is_win_kind, WIN_DEPTH);
}

// Window zones with the heights they span: a bottom of 900 and a height of 1500 give the band 900
// to 2400. Windows lower than 60 mm are left out.
std::vector<SillBand> win_bands(M::Project& project, const M::Room& room) {
  std::vector<SillBand> out;
  for (auto& [zone, op] : _opening_items(project, room, _is_win_kind, WIN_DEPTH)) {
    const double bottom = double(op->bottom), height = double(op->height);
    if (!(height >= 60.0)) continue;
    out.push_back({std::move(zone), bottom, bottom + height});
  }
  return out;
}

// Kind of the room across the wall at s, found by probing a point on both sides and skipping the
// asking room. Empty text when no other room contains a probe or the wall cannot be evaluated
// there.
std::string _other_room_kind(M::Project& project, const M::Room& room, const M::Wall& w, double s) {
  G::Point n, c;
  try {
    n = w.normal(s);
    c = w.point(s);
  } catch (const std::exception&) {
    return {};
  }
  // The point at s is on the reference face and the wall's body lies to one side of it, so the
  // thickness is added to get past the body. With a 200 mm wall the probe stands 800 mm from the
  // reference face, which is 600 mm beyond the far one.
  const double off = double(w.thick) + 600.0;
  const auto rooms = project.rooms();
  for (const double g : {1.0, -1.0}) {
    const G::Point p = c + n * (g * off);
    for (const auto& r : rooms) {
      if (!r || r->key == room.key || r->interior.empty()) continue;
      try {
        if (G::point_in_poly(p, r->interior)) return kind_of(*r);
      } catch (const std::exception&) {
        // a room that cannot be tested is passed over
      }
    }
  }
  return {};
}

// Expects the inward normal, so the wall is on the side the normal points away from: (1, 0) is the
// left wall, and (0, 1) the upper one because y grows downwards. An exact diagonal is named left
// or right.
std::string _edge_side_name(const G::Point& n) {
  if (std::fabs(n.x) >= std::fabs(n.y)) return n.x > 0 ? "左" : "右";
  return n.y > 0 ? "上" : "下";
}

// The result refers into zone or to the core it holds, so it must not outlive the zone.
const Rect& _door_core(const Rect& zone) { return zone.core ? *zone.core : zone; }

// Refuses a gap too wide to be tucked together and too narrow to walk through. Flat pieces and
// pairs that _v_sep accepts do not count.
bool _pass_blocked(const Rect& r, const std::vector<Rect>& placed) {
  if (r.flat) return false;
  for (const Rect& o : placed) {
    if (o.flat || _v_sep(r, o)) continue;
    if (_overlap(r, o, 0.0)) return true;
    // When either piece is light for passage, only a real overlap blocks; the gap between them
    // does not matter.
    if (_pass_light(r.key) || _pass_light(o.key)) continue;
    // A gap under PASS_MIN blocks unless it is also under TUCK_MAX. At exactly 600 mm the strict
    // comparison lets the piece through.
    if (_overlap(r, o, PASS_MIN) && !_overlap(r, o, TUCK_MAX)) return true;
  }
  return false;
}

// The same rule against the wall: the strip behind or beside r must be at most TUCK_WALL or at
// least PASS_MIN. Only the edge nearest to r's centre is judged.
bool _wall_gap_blocked(const Rect& r, const std::vector<Edge>& edges) {
  if (edges.size() < 2 || _pass_light(r.key)) return false;
  const G::Point c{r.cx, r.cy};
  const Edge* near = nullptr;
  double best = 0.0;
  for (const Edge& e : edges) {
    const double d = G::dist_point_seg(c, e.a, e.a + e.u * e.len);
    if (!near || d < best) {
      near = &e;
      best = d;
    }
  }
  const G::Point b = near->a + near->u * near->len;
  // Distance from the corner nearest to that edge, since the centre's distance would include the
  // piece's own size.
  double d = std::numeric_limits<double>::infinity();
  for (const G::Point& q : {G::Point{r.cx - r.hx, r.cy - r.hy}, G::Point{r.cx + r.hx, r.cy - r.hy},
                            G::Point{r.cx + r.hx, r.cy + r.hy}, G::Point{r.cx - r.hx, r.cy + r.hy}})
    d = std::min(d, G::dist_point_seg(q, near->a, b));
  return TUCK_WALL < d && d < PASS_MIN;
}

bool _door_blocked(const Rect& r, const std::vector<Rect>& placed, const std::vector<Rect>& doors) {
  if (_pass_blocked(r, placed)) return true;
  for (const auto& z : doors)
    if (_overlap(r, _door_core(z), -DOOR_GRAZE)) return true;
  return false;
}

// Places an item of w by d centred in front of a, with a's turn and face, at the first distance
// that fits the room and blocks neither passage nor door. None when all four distances fail.
// Without a face, a is taken to look along +y.
std::optional<Rect> _front_rect(const Rect& a, const std::string& key, double w, double d, const G::Ring& poly,
                                const std::optional<G::Ring>& inset, const std::vector<Rect>& placed,
                                const std::vector<Rect>& doors, double gap, double tuck) {
  const G::Point f = a.face.value_or(G::Point{0.0, 1.0});
  const auto [hx, hy] = _half(w, d, a.rot);
  const double n_f = std::fabs(f.x) * hx + std::fabs(f.y) * hy;
  const double a_f = _ext(a, f);
  // Flat pieces skip the passage test in _pass_blocked but still have to clear the doors.
  const bool flat = text_of(get(*D::furniture(key), "cat")) == "地毯";
  // Order is preference: the wished gap, then closer, then farther, then 120 mm. With half depths
  // 450 and 300, gap 400 and no tuck, the centre is tried at 1150, 950, 1450 and 870.
  for (const double g : {gap, gap - 200.0, gap + 300.0, 120.0}) {
    const double off = a_f + n_f + g - tuck;
    // A large tuck could bring the centre onto a's centre or behind it.
    if (off <= 0.0) continue;
    Rect c;
    c.key = key;
    c.cx = a.cx + f.x * off;
    c.cy = a.cy + f.y * off;
    c.hx = hx;
    c.hy = hy;
    c.rot = a.rot;
    c.face = f;
    c.flat = flat;
    if (_inside(poly, inset, c) && !_door_blocked(c, placed, doors)) return c;
  }
  return std::nullopt;
}

// Height of the item's top. The catalogue height stands unless the item is a model with an
// existing file and a fit other than "stretch" or "curve"; then the mesh is measured, and a failed
// measurement falls back to the catalogue height.
double _anchor_top_z(const std::string& key) {
  const D::RecordPtr rec = D::furniture(key);
  const auto dims = D::default_dims(key);
  const double h = dims[2];
  const std::string path = text_of(get(*rec, "path")), fit = text_of(get(*rec, "fit"));
  if (text_of(get(*rec, "kind")) != "model" || fit == "stretch" || fit == "curve") return h;
  const QFileInfo file(QString::fromStdString(path));
  if (path.empty() || !file.exists()) return h;
  // Reading a mesh costs a parse: remember the top per (key, file, file time)
  // and forget all when a model is registered or replaced.
  using Slot = std::tuple<std::string, std::string, qint64>;
  static QMutex mu;
  static std::map<Slot, double> cache;
  static std::uint64_t seen = 0;
  // Read before measuring, so the check at the end can notice a model registered in the meantime.
  const std::uint64_t now = D::model_registry_changes();
  const Slot slot{key, path, file.lastModified().toMSecsSinceEpoch()};
  {
    // Held only for the lookup, not during the slow parse. Two threads may therefore measure the
    // same file and fill the same slot.
    QMutexLocker lock(&mu);
    if (now != seen) {
      cache.clear();
      seen = now;
    }
    if (const auto it = cache.find(slot); it != cache.end()) return it->second;
  }
  double top = h;
  try {
    if (const auto m = D::measure(path); m && m->w > 0.0 && m->d > 0.0) {
      // Fitted uniformly into the catalogue footprint.
      const double z = m->h * std::min(dims[0] / m->w, dims[1] / m->d);
      if (std::isfinite(z) && z > 1.0) top = z;
    }
  } catch (const std::exception&) {
    top = h;
  }
  QMutexLocker lock(&mu);
  // Stored only if the registry count is still the one read at the start; otherwise the cache has
  // been renewed and this result may be stale. The caller gets it either way.
  if (now == seen) cache[slot] = top;
  return top;
}

// Decided by category and catalogue size, not by name: a "软装" item 60 to 520 mm high and at most
// 700 mm in both plan directions. One 450 by 450 and 500 high passes; at 530 high it does not.
bool is_table_small(const std::string& key) {
  static constexpr std::array<std::string_view, 11> no = {"地毯", "窗帘", "灯具", "门", "窗", "电视墙",
                                                          "造型", "开关插座", "庭院绿植", "卫浴", "厨房"};
  const std::string cat = text_of(get(*D::furniture(key), "cat"));
  if (in_keys(no, cat) || cat != "软装") return false;
  const auto [w, d, h] = D::default_dims(key);
  return h >= 60.0 && h <= 520.0 && w <= 700.0 && d <= 700.0;
}

// Finds the stretch of the room's outline lying along a wall face, as a range of distances from ip
// along u, cut to L/2 on both sides. An edge from -500 to 3000 with L 2000 gives -500 to 1000. u
// and n_in must be unit vectors.
std::optional<std::pair<double, double>> _face_run_span(const G::Ring& poly, const G::Point& ip,
                                                        const G::Point& n_in, const G::Point& u, double L) {
  std::optional<std::pair<double, double>> best;
  for (const Edge& e : _edges(poly)) {
    const double c = G::dot(e.u, u);
    // Keeps edges parallel to u within about 2.6 degrees, in either running direction.
    if (std::fabs(c) < 0.999) continue;
    // The edge's middle must be within 5 mm of the face line, which leaves out parallel walls
    // elsewhere in the room.
    if (std::fabs(G::dot(e.a + e.u * (e.len / 2) - ip, n_in)) > 5.0) continue;
    // An edge running against u ends at a smaller value than it starts, hence the sign and the
    // sorting into lo and hi.
    const double ta = G::dot(e.a - ip, u), tb = ta + e.len * (c > 0 ? 1.0 : -1.0);
    const double lo = std::min(ta, tb), hi = std::max(ta, tb);
    // The stretch must contain ip, give or take 1 mm; among several the longest is kept.
    if (lo - 1.0 <= 0.0 && 0.0 <= hi + 1.0 && (!best || hi - lo > best->second - best->first)) best = std::pair{lo, hi};
  }
  if (!best) return std::nullopt;
  const double lo = std::max(best->first, -L / 2), hi = std::min(best->second, L / 2);
  if (!(hi - lo > 1.0)) return std::nullopt;
  return std::pair{lo, hi};
}

}  // namespace orvu::autogen
