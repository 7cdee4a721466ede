/*
 * Turns a room's outline, walls and furniture into placement records for its switch and sockets.
 * layout_elec reads the rows for the room kind, takes a seed point from the widest door or from an
 * anchor piece, and passes it to _elec_add. There the seed is snapped onto an outline edge, moved
 * along it away from taken points and tested against the openings of the room's walls before a
 * record is written. The `used` list carries taken points from one fitting to the next, so the
 * placing order decides which fitting keeps a contested spot.
 */
#include "autogen/elec_layout.h"

#include "autogen/feature_walls.h"
#include "autogen/lamp_layout.h"
#include "base/num.h"
#include "data/furniture.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>

namespace orvu::autogen {

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;

namespace {

bool has_id(const std::vector<std::string_view>& ids, std::string_view uid) {
  return std::find(ids.begin(), ids.end(), uid) != ids.end();
}

// Along the wall for a fitting turned by rot: the back direction turned a quarter.
G::Point along_wall(int rot) {
  // A rot for which _back_dir gives nothing counts as backing towards (0, -1), which makes the
  // along direction (1, 0).
  const G::Point b = _back_dir(rot).value_or(G::Point{0.0, -1.0});
  return {-b.y, b.x};
}

// Ten less than the step, so a plate moved one full step along a straight edge from a used point
// passes the strict test in crowded.
constexpr double SPACING = ELEC_STEP - 10.0;

bool crowded(const G::Point& p, const std::vector<G::Point>& used) {
  for (const G::Point& q : used)
    if (G::dist(p, q) < SPACING) return true;
  return false;
}

}  // namespace

// Measures along the wall from its start. A door replaces the best one only when it is strictly
// wider, so of two equal doors the first in wall and opening order stays.
std::optional<ElecPoint> _elec_door_point(M::Project& project, const M::Room& room) {
  const auto ids = _wall_ids(room.key);
  if (ids.empty()) return std::nullopt;
  std::optional<std::pair<double, ElecPoint>> best;
  for (const auto& w : project.walls()) {
    if (!w || !has_id(ids, w->uid) || w->openings.empty()) continue;
    const double L = w->length();
    if (L < 300.0) continue;
    const G::Point n = w->normal(L / 2);
    for (const auto& o : w->openings) {
      if (!o || !_is_door_kind(o->kind)) continue;
      const double W = double(o->width);
      if (W < 500.0 || (best && W <= best->first)) continue;
      const double s0 = std::max(0.0, double(o->s)), s1 = std::min(L, s0 + W);
      const auto side = _room_side_at(*w, room, (s0 + s1) / 2);
      if (!side) continue;  // a door of another room along the same wall
      const G::Point N = n * double(*side);
      std::optional<double> t;
      // The side past the door's end is tried first, then the side before its start, both 60 mm
      // clear of the wall ends. On a 3000 wall with a 900 door at s = 2000, 2900 + 180 = 3080 is
      // beyond 2940, so 1820 is taken.
      for (const double c : {s1 + 180.0, s0 - 180.0})
        if (60.0 <= c && c <= L - 60.0) {
          t = c;
          break;
        }
      // A door with no room on either side leaves `best` alone, so a narrower door can still
      // supply the point.
      if (!t) continue;
      // On the room's face of the wall, which is the far one for a room on the body's side.
      const G::Point face = *side < 0 ? n * -double(w->thick) : G::Point{0.0, 0.0};
      const G::Point p = w->point(*t) + face + N * ELEC_GAP;
      best = {W, ElecPoint{p.x, p.y, _rot_for_back(-N.x, -N.y)}};
    }
  }
  if (!best) return std::nullopt;
  return best->second;
}

std::optional<ElecPoint> _elec_snap(double x, double y, const std::vector<Edge>& edges, double w) {
  // Half the plate plus 30 mm is kept free at both ends of an edge. For w = 100 that is 80, so an
  // edge under 160 is passed over and t stays within 80 and len - 80.
  const double m = w / 2 + 30.0;
  std::optional<ElecPoint> best;
  double best_d = 0.0;
  for (const Edge& e : edges) {
    if (e.len < 2 * m) continue;
    const double t = std::min(std::max((x - e.a.x) * e.u.x + (y - e.a.y) * e.u.y, m), e.len - m);
    const G::Point c = e.a + e.u * t + e.n * ELEC_GAP;
    // Distance is measured to the finished plate point, after clamping and the offset into the
    // room. On a tie the earlier edge stays.
    const double d = std::hypot(c.x - x, c.y - y);
    if (!best || d < best_d) {
      best = ElecPoint{c.x, c.y, _rot_for_back(-e.n.x, -e.n.y)};
      best_d = d;
    }
  }
  return best;
}

std::optional<G::Point> _elec_shift(double px, double py, int rot, const std::vector<G::Point>& used) {
  const G::Point a = along_wall(rot);
  // Nearest offsets come first, so a free starting point is returned unmoved; none means all seven
  // spots are crowded.
  for (const double off : {0.0, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0}) {
    const G::Point c = G::Point{px, py} + a * (off * ELEC_STEP);
    if (!crowded(c, used)) return c;
  }
  return std::nullopt;
}

bool _elec_blocked(M::Project* project, const M::Room* room, double px, double py, double hc, double h) {
  if (!project || !room) return false;
  const auto ids = _wall_ids(room->key);
  if (ids.empty()) return false;
  const double z0 = hc - h / 2, z1 = hc + h / 2;
  const double m = ELEC_W / 2 + 40.0;
  for (const auto& w : project->walls()) {
    if (!w || !has_id(ids, w->uid) || w->openings.empty()) continue;
    const double L = w->length();
    if (L < 1.0) continue;
    const G::Point u = w->dir();
    const double dx = px - double(w->x1), dy = py - double(w->y1);
    // t runs along the wall from its start and q across it, so the opening positions, which are
    // also measured from the start, compare directly with t.
    const double t = dx * u.x + dy * u.y, q = -dx * u.y + dy * u.x;
    const double side = _room_side_at(*w, *room, t).value_or(_room_side(*w, *room)), thick = double(w->thick);
    // The plate may stand off the reference face or off the face a wall thickness away. More than
    // 60 mm from both means it stands before some other wall.
    if (std::fabs(q - side * ELEC_GAP) > 60.0 && std::fabs(q - side * (thick + ELEC_GAP)) > 60.0) continue;
    if (t < -thick || t > L + thick) continue;
    for (const auto& o : w->openings) {
      if (!o) continue;
      const double bottom = double(o->bottom), height = double(o->height);
      if (height < 60.0) continue;
      // Heights that overlap by 1 mm or less do not count. A plate 100 high centred at 300 spans
      // 250 to 350 and passes under a window with its bottom at 900.
      if (z1 <= bottom + 1.0 || z0 >= bottom + height - 1.0) continue;
      const double s = double(o->s), width = double(o->width);
      if (s - m < t && t < s + width + m) return true;
    }
  }
  return false;
}

bool _elec_add(std::vector<Value>& out, std::vector<G::Point>& used, const std::string& key, double x, double y,
               int rot, double hc, const std::vector<Edge>& edges, M::Project* project, const M::Room* room) {
  (void)rot;  // the wall the plate lands on turns it
  // Nothing is written to `out` or `used` before every test has passed, so a false return leaves
  // both as they were.
  if (!D::pickable(key)) return false;
  double h = ELEC_W;
  try {
    h = D::default_dims(key)[2];
    if (h == 0.0) h = ELEC_W;
  } catch (const std::exception&) {
    h = ELEC_W;
  }
  auto p = _elec_snap(x, y, edges);
  if (!p) return false;
  // A step along the wall can run past the end of an edge, so the shifted point is snapped again,
  // which may also change its rot.
  if (const auto s = _elec_shift(p->x, p->y, p->rot, used))
    if (const auto again = _elec_snap(s->x, s->y, edges)) p = again;
  if (_elec_blocked(project, room, p->x, p->y, hc, h)) {
    const G::Point a = along_wall(p->rot);
    std::optional<ElecPoint> found;
    // Searches outwards in both directions, one step at a time up to seven, so the nearest free
    // spot wins. Each try is snapped again and must be neither crowded nor blocked.
    for (int k = 1; k <= 7 && !found; ++k)
      for (const double sign : {1.0, -1.0}) {
        const G::Point c = G::Point{p->x, p->y} + a * (sign * k * ELEC_STEP);
        const auto q = _elec_snap(c.x, c.y, edges);
        if (!q || crowded({q->x, q->y}, used) || _elec_blocked(project, room, q->x, q->y, hc, h)) continue;
        found = q;
        break;
      }
    if (!found) return false;
    p = found;
  }
  used.push_back({p->x, p->y});
  Value rec = Value::object();
  rec["key"] = key;
  rec["cx"] = num::round_to(p->x, 1);
  rec["cy"] = num::round_to(p->y, 1);
  rec["rot"] = std::int64_t(p->rot);
  // z is the plate's lower edge, not its centre: hc = 1300 with h = 100 gives 1250.
  rec["z"] = num::round_to(hc - h / 2, 1);
  out.push_back(std::move(rec));
  return true;
}

std::vector<Value> layout_elec(M::Project& project, const M::Room& room, const G::Ring& poly,
                               const std::vector<Rect>& rects, std::string_view kind) {
  const ElecRows& rows = elec_rows(kind);
  // A kind whose rows have no switch gets no sockets either.
  if (rows.switches == 0 || poly.size() < 3) return {};
  const std::vector<Edge> edges = _edges(poly);
  if (edges.empty()) return {};
  std::vector<Value> out;
  std::vector<G::Point> used;
  // The switch goes first, so its point is already in `used` when the sockets look for theirs.
  if (const auto p = _elec_door_point(project, room))
    _elec_add(out, used, std::string(switch_model(rows.switches)), p->x, p->y, p->rot, ELEC_SW_H, edges, &project,
              &room);
  for (const SocketRow& row : rows.sockets) {
    const Rect* r = elec_anchor(rects, row.anchor);
    if (!r) continue;
    const std::string key(row.model);
    const int rot = int(std::trunc(r->rot));
    const auto pts = socket_points(row, *r);
    if (row.side == "right") {
      // A "right" row places one socket at the first of three tries that works, and needs two
      // points from socket_points. With a row height of 1100 the second try uses max(600, 500) =
      // 600.
      const std::pair<G::Point, double> tries[] = {
          {pts[0], row.height}, {pts[1], std::max(600.0, row.height - 600.0)}, {pts[1], row.height}};
      for (const auto& [pt, hc] : tries)
        if (_elec_add(out, used, key, pt.x, pt.y, rot, hc, edges, &project, &room)) break;
    } else {
      // Other rows try every point on its own; one that finds no place does not stop the next.
      for (const G::Point& pt : pts) _elec_add(out, used, key, pt.x, pt.y, rot, row.height, edges, &project, &room);
    }
  }
  return out;
}

}  // namespace orvu::autogen
