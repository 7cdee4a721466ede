// The walk model (free functions) and the view's walk mode: switching, the
// tick and one walk step.

#include "view3d/walk.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/rooms_kinds.h"
#include "geom/polygon.h"
#include "geom/wall_solid.h"
#include "models/project.h"
#include "models/room.h"
#include "view3d/scene_state.h"
#include "view3d/view3d.h"

#include <cmath>
#include <optional>
#include <string>
#include <iostream>
#include <numbers>

namespace orvu::view3d {

namespace G = orvu::geom;
namespace M = orvu::models;
namespace D = orvu::data;

// Floors are scanned in list order from the bottom up, null entries are skipped, and the first
// visible one wins. With every floor hidden, the project's current storey is the answer.
int walk_storey(const M::Project& project) {
  const auto& floors = project.floors();
  for (std::size_t i = 0; i < floors.size(); ++i)
    if (floors[i] && floors[i]->visible) return int(i);
  return project.cur;
}

namespace {

// An absent, negative or too large index falls back to the current storey. With 3 floors, 2 is
// kept while 3 and -1 both give project.cur.
_FloorView storey_of(M::Project& project, WalkStorey storey) {
  const int n = project.floor_count();
  const int i = storey && *storey >= 0 && *storey < n ? *storey : project.cur;
  return _FloorView(project, i);
}

// A storey whose rooms cannot be computed counts as having none, so eye height and start point
// fall through to their defaults instead of throwing.
Rooms rooms_of(const _FloorView& st) {
  try {
    return st.rooms();
  } catch (const std::exception&) {
    return {};
  }
}

// How far up a stair of kind `kind` and plan size w x d the point (lx, ly)
// of its own frame lies (0 at its foot, 1 at its head), or none off its
// treads. The flights lie as the 3D builders lay their steps: a straight one
// along +y; an L up its left side along +y to a corner landing, then along
// +x; a U up its left side along +y to a landing across the top, then down
// its right side; spiral and curved stairs round their centre from the
// builders' start angle.
std::optional<double> up_flight(const std::string& kind, double w, double d, double lx, double ly) {
  // The comparisons are negated so that a NaN size or coordinate also ends here rather than
  // passing as a point on the treads.
  if (!(w > 0.0) || !(d > 0.0) || !(std::abs(lx) <= w / 2.0 && std::abs(ly) <= d / 2.0)) return std::nullopt;
  auto along = [](double v, double from, double to) { return (v - from) / (to - from); };
  if (kind == "stair") return ly / d + 0.5;
  if (kind == "stair_l") {
    // The flight width L comes from the shorter side. For w = 1000 and d = 2400 it is 420, so x_in
    // = -80 and y_in = 780; the point (-300, -210) has done half of the first flight and yields
    // 0.25.
    const double L = std::min(w, d) * 0.42, x_in = -w / 2.0 + L, y_in = d / 2.0 - L;
    if (lx <= x_in && ly <= y_in) return 0.5 * along(ly, -d / 2.0, y_in);
    if (lx <= x_in) return 0.5;
    if (ly >= y_in) return 0.5 + 0.5 * along(lx, x_in, w / 2.0);
    return std::nullopt;
  }
  if (kind == "stair_u") {
    const double fw = std::max(500.0, w * 0.4), y_in = d / 2.0 - fw;
    if (ly >= y_in) return 0.5;
    if (lx <= -w / 2.0 + fw) return 0.5 * along(ly, -d / 2.0, y_in);
    // The second flight runs back towards -y, hence the swapped ends. With w = 2000 and d = 2800,
    // fw is 800 and y_in is 600, so ly = -400 on the right side is halfway down that flight and
    // gives 0.75.
    if (lx >= w / 2.0 - fw) return 0.5 + 0.5 * along(ly, y_in, -d / 2.0);
    return std::nullopt;
  }
  const bool spiral = kind == "stair_spiral";
  if (!spiral && kind != "stair_curve") return std::nullopt;
  const double R = std::min(w, d) / 2.0 * (spiral ? 1.0 : 0.98);
  const double r_in = spiral ? std::max(90.0, R * 0.16) : std::max(200.0, R * 0.4);
  const double a0 = spiral ? 90.0 : 205.0, sweep = spiral ? 360.0 : 180.0;
  const double r = std::hypot(lx, ly);
  if (r < r_in || r > R) return std::nullopt;
  // The angle is measured from the start angle and wrapped into one turn before it is compared
  // with the sweep. On a curved stair a point at -65 degrees gives -270, wrapped to 90, which is
  // half of the 180 degree sweep.
  const double turned = num::fmod_floor(std::atan2(ly, lx) * 180.0 / std::numbers::pi - a0, 360.0);
  if (turned > sweep) return std::nullopt;
  return turned / sweep;
}

// A flight under (x, y): the storey it climbs from and how far up it the
// point lies. One on the storey itself or, through the well, on the storey
// below.
struct OnFlight {
  int from;
  double up;
};

std::optional<OnFlight> flight_at(M::Project& project, double x, double y, int storey) {
  for (const int s : {storey, storey - 1}) {
    // A flight needs a storey above it to climb to, so stairs on the top floor are ignored, as is
    // the storey below the lowest one.
    if (s < 0 || s + 1 >= project.floor_count()) continue;
    for (const auto& f : project.floors()[std::size_t(s)]->furnitures) {
      if (!f) continue;
      const auto rec = D::furniture(f->key);
      if (!rec) continue;
      const std::string kind = text_of(get(*rec, "kind"));
      if (kind.rfind("stair", 0) != 0) continue;
      D::Dims dims;
      // A piece whose size cannot be worked out is skipped on its own; the remaining furniture is
      // still searched.
      try {
        dims = D::dims_of(f->to_dict());
      } catch (const std::exception&) {
        continue;
      }
      // The offset from the stair's centre is turned back by its rotation, because up_flight works
      // in the unrotated frame. At 90 degrees an offset of (0, 500) becomes (500, 0).
      const double a = G::radians(f->rot), dx = x - f->cx, dy = y - f->cy;
      const double lx = dx * std::cos(a) + dy * std::sin(a), ly = -dx * std::sin(a) + dy * std::cos(a);
      if (const auto up = up_flight(kind, dims[0], dims[1], lx, ly)) return OnFlight{s, *up};
    }
  }
  return std::nullopt;
}

}  // namespace

int walk_storey_at(M::Project& project, double x, double y, int storey) {
  try {
    // Exactly 0.5, which includes the landings of L and U stairs, still counts as the lower
    // storey; only a point beyond it moves to the upper one.
    if (const auto on = flight_at(project, x, y, storey)) return on->up > 0.5 ? on->from + 1 : on->from;
  } catch (const std::exception&) {
  }
  return storey;
}

double eye_z_at(M::Project& project, double x, double y, WalkStorey storey) {
  const _FloorView st = storey_of(project, storey);
  try {
    if (const auto on = flight_at(project, x, y, st.index)) {
      // Height is interpolated between the two floor levels. With floors at 0 and 3000 and the
      // point a quarter of the way up, the eye stands at 0 + 1700 + 750 = 2450.
      const double z0 = project.floor_z(on->from), z1 = project.floor_z(on->from + 1);
      return z0 + EYE_H + on->up * (z1 - z0);
    }
  } catch (const std::exception&) {
  }
  double fz = 0.0;
  try {
    fz = st.floor_z();
  } catch (const std::exception&) {
    fz = 0.0;
  }
  // Reached only off the stairs or when the flight lookup threw. A negative base_h is treated as
  // 0, so a sunken room does not lower the eye.
  for (const auto& room : rooms_of(st)) {
    if (room && !room->interior.empty() && G::point_in_poly({x, y}, room->interior))
      return fz + EYE_H + std::max(0.0, room->base_h);
  }
  return fz + EYE_H;
}

WalkPose walk_start(M::Project& project, const WalkPose& fallback, WalkStorey storey) {
  std::vector<std::shared_ptr<M::Room>> candidates;
  for (const auto& r : rooms_of(storey_of(project, storey)))
    if (r && D::is_indoor_room(*r)) candidates.push_back(r);
  const G::Ring* best_pts = nullptr;
  double best_area = 0.0;
  for (const auto& r : candidates) {
    // The interior ring is preferred and the outline stands in when it is empty. best_pts points
    // into the room itself, which `candidates` keeps alive until the function returns.
    const G::Ring& pts = r->interior.empty() ? r->polygon : r->interior;
    if (pts.size() < 3) continue;
    // The strict comparison leaves the earlier room in place when areas are equal, and the first
    // usable room is taken whatever its area.
    if (!best_pts || r->area > best_area) {
      best_pts = &pts;
      best_area = r->area;
    }
  }
  if (!best_pts) return fallback;
  const G::Ring& pts = *best_pts;
  // This is the mean of the ring's corner points, not its area centroid, so closely spaced corners
  // pull it towards them.
  double cx = 0.0, cy = 0.0;
  for (const auto& p : pts) {
    cx += p.x;
    cy += p.y;
  }
  cx /= static_cast<double>(pts.size());
  cy /= static_cast<double>(pts.size());
  const G::Point* far = &pts.front();
  double far_d = -1.0;
  for (const auto& p : pts) {
    double d = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
    if (d > far_d) {
      far_d = d;
      far = &p;
    }
  }
  // Inverse of walk_forward, whose forward vector is (-sin yaw, cos yaw). A farthest point 1000 to
  // the -x side gives atan2(1000, 0), a yaw of 90.
  double yaw = std::atan2(-(far->x - cx), far->y - cy) * 180.0 / std::numbers::pi;
  return {cx, cy, yaw};
}

bool wall_is_absent(const M::Wall& w) {
  // A fence keeps the wall present even when both heights are 0.
  if (!w.fence.empty()) return false;
  return w.height.value() <= 0 && w.h2.value() <= 0;
}

WalkData walk_solids(M::Project& project, WalkStorey storey) {
  // Absent walls are left out before the corners are solved, so they neither block the walker nor
  // shape the joints of their neighbours.
  std::vector<std::shared_ptr<M::Wall>> present;
  for (const auto& w : storey_of(project, storey).walls())
    if (w && !wall_is_absent(*w)) present.push_back(w);
  G::CornerSolution solve;
  try {
    solve = G::corner_solve(present);
  } catch (const std::exception&) {
    // With no corner solution the outlines are still requested, just from an empty one.
    solve.clear();
  }
  WalkData data;
  for (const auto& w : present) {
    try {
      G::Ring outline = G::wall_solid(w, solve);
      if (outline.size() >= 3) data.solids.push_back(std::move(outline));
    } catch (const std::exception&) {
      // A wall without an outline still lets its passages through.
    }
    // The passage must reach beyond both wall faces, or a sample at the face would still hit the
    // solid. For a 200 thick wall it runs from 40 on the normal side to 360 on the other.
    double t = w->thick.value() + 160.0;
    double len = w->length();
    G::Point n = w->normal();
    for (const auto& op : w->openings) {
      if (!op || op->kind == "window" || op->bottom.value() > 300.0) continue;
      // The opening is clipped to the wall and dropped when less than 100 mm remains, or when a
      // value is NaN. One at -50 with width 120 leaves only 0 to 70 and gives no passage.
      double s0 = std::max(0.0, op->s.value());
      double s1 = std::min(len, op->s.value() + op->width.value());
      if (!(s1 - s0 >= 100.0)) continue;
      G::Point a = w->point(s0), b = w->point(s1);
      data.passes.push_back({a + 40.0 * n, b + 40.0 * n, b - t * n, a - t * n});
    }
  }
  return data;
}

bool walk_blocked(const WalkData& data, double x, double y) {
  const double r = WALK_RADIUS;
  const G::Point samples[] = {{x, y}, {x + r, y}, {x - r, y}, {x, y + r}, {x, y - r}};
  // Each sample is judged alone and a passage overrides every solid, including one of a crossing
  // wall. The body passes a door only if all five samples are in passages or clear of walls.
  for (const G::Point& s : samples) {
    bool free = false;
    for (const auto& pass : data.passes)
      if (G::point_in_poly(s, pass)) {
        free = true;
        break;
      }
    if (free) continue;
    for (const auto& solid : data.solids)
      if (G::point_in_poly(s, solid)) return true;
  }
  return false;
}

namespace {

// Moves one coordinate by `delta` in sub-steps, keeping the last free position.
template <class Blocked>
double axis_move(double from, double delta, Blocked blocked) {
  constexpr int MAX_SUBSTEPS = 10000;
  double steps = std::ceil(std::abs(delta) / WALK_SUBSTEP);
  // The clamp comes before the cast so that a huge distance cannot overflow the int or loop
  // endlessly. A move of 130 takes 3 sub-steps of about 43.
  int n = static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(MAX_SUBSTEPS)));
  double pos = from;
  for (int i = 1; i <= n; ++i) {
    double next = from + delta * i / n;
    // Stopping at the first blocked position matters: testing later ones could find free space
    // behind the wall and jump through it.
    if (blocked(next)) break;
    pos = next;
  }
  return pos;
}

}  // namespace

std::pair<double, double> walk_move(const WalkData& data, double x, double y, double vx, double vy,
                                    double dist) {
  double l = std::hypot(vx, vy);
  // A zero or non-finite direction, or a non-finite distance, leaves the position unchanged;
  // axis_move relies on this for its step count.
  if (!(l >= 1e-9) || !std::isfinite(l) || !std::isfinite(dist)) return {x, y};
  double ux = vx / l, uy = vy / l;
  if (ux != 0.0) x = axis_move(x, ux * dist, [&](double nx) { return walk_blocked(data, nx, y); });
  // This test uses the x already moved above, so the pair of coordinates finally returned is one
  // that was tested.
  if (uy != 0.0) y = axis_move(y, uy * dist, [&](double ny) { return walk_blocked(data, x, ny); });
  return {x, y};
}

// At yaw 0 forward is (0, 1) and right is (-1, 0): with y pointing down the plan, the walker's
// right hand is towards -x.
std::pair<G::Point, G::Point> walk_forward(double yaw_deg) {
  double a = G::radians(yaw_deg);
  return {{-std::sin(a), std::cos(a)}, {-std::cos(a), -std::sin(a)}};
}

}  // namespace orvu::view3d

// ---- walk mode of the software view ---------------------------------------

#include <QTimer>

namespace orvu::view3d {

void View3D::set_walk(bool on) {
  if (on == walk) return;
  walk = on;
  // Held keys are forgotten on every switch, so a key pressed in one mode cannot drive movement in
  // the next.
  _keys.clear();
  _shift = false;
  if (on) {
    _spin = false;
    _walk_data.reset();
    _guarded("漫游起点计算失败", [this] {
      // The storey has to be chosen first, because walk_start searches its rooms. The eye fields
      // are written only after walk_start has returned.
      walk_floor = walk_storey(project());
      auto [x, y, heading] = walk_start(project(), {scene_._cx, scene_._cy, yaw}, walk_floor);
      eye_x = x;
      eye_y = y;
      eye_yaw = heading;
    });
    eye_pitch = 0.0;
    setFocus();
  }
  Q_EMIT walk_changed(on);
  update();
}

void View3D::_on_tick() {
  if (walk) {
    // The timer's interval is in milliseconds, the step wants seconds. The nominal interval is
    // used, not the measured time between ticks.
    _walk_step(_timer->interval() / 1000.0);
  } else if (_spin) {
    yaw += 0.7;
    update();
  }
}

void View3D::_walk_step(double dt) {
  auto [fwd, right] = walk_forward(eye_yaw);
  double vx = 0.0, vy = 0.0;
  auto held = [this](const char* k) { return _keys.count(k) > 0; };
  if (held("w") || held("up")) vx += fwd.x, vy += fwd.y;
  if (held("s") || held("down")) vx -= fwd.x, vy -= fwd.y;
  if (held("d")) vx += right.x, vy += right.y;
  if (held("a")) vx -= right.x, vy -= right.y;
  // Opposite keys cancel to exactly zero and end the step. Diagonals are no faster, since
  // walk_move normalises the direction.
  if (vx == 0.0 && vy == 0.0) return;
  // Collision data is built on the first step that needs it and kept until walk mode is entered or
  // the storey changes.
  if (!_walk_data) _walk_data = walk_solids(project(), walk_floor);
  double dist = WALK_SPEED * (_shift ? WALK_RUN_MUL : 1.0) * dt;
  std::tie(eye_x, eye_y) = walk_move(*_walk_data, eye_x, eye_y, vx, vy, dist);
  // The climb is checked after the move, at the new position. The old storey's walls are then
  // dropped and the new ones are built by the next moving step.
  if (walk_climb(project(), eye_x, eye_y, walk_floor)) _walk_data.reset();
  update();
}

}  // namespace orvu::view3d
