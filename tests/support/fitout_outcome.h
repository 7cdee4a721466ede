#pragma once
// Outcome rules for a furnished plan, as a user would state them, checked on
// the plan's own numbers with geometry of its own (nothing of the planner):
// pieces inside their room, no collisions, door swings clear, stairs and wells
// clear, every door joined to every other by a 600 mm path and the core
// pieces reachable, the sofa facing the TV, a real kitchen run, and no odd
// pieces in rooms that do not want them.

#include "base/value.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvu::test::outcome {

// The rules the planner keeps on every plan of the corpus.
inline constexpr const char* KEPT_RULES[] = {"inside", "overlap", "door", "stair", "kitchen",
                                             "odd",    "lamp",    "bench", "path",  "reach"};

struct P {
  double x = 0.0, y = 0.0;
};
using Ring = std::vector<P>;

// An axis-aligned box.
struct Box {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  double overlap(const Box& o) const {  // the smaller of the two overlap extents; <= 0 when apart
    return std::min(std::min(x1, o.x1) - std::max(x0, o.x0), std::min(y1, o.y1) - std::max(y0, o.y0));
  }
  Box grown(double d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

inline bool in_ring(const Ring& r, P p) {
  bool in = false;
  for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
    const P a = r[i], b = r[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

inline double seg_dist(P p, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

inline double edge_dist(const Ring& r, P p) {
  double d = 1e18;
  for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) d = std::min(d, seg_dist(p, r[j], r[i]));
  return d;
}

inline Ring ring_of(const geom::Ring& g) {
  Ring r;
  for (const auto& q : g) r.push_back({q.x, q.y});
  return r;
}

inline double ring_area(const Ring& r) {
  double a = 0.0;
  for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) a += r[j].x * r[i].y - r[i].x * r[j].y;
  return std::fabs(a) / 2e6;
}

// One placed piece as the plan lists it.
struct Piece {
  std::string key, cat, name, mode, grp;
  double cx = 0.0, cy = 0.0, rot = 0.0, w = 0.0, d = 0.0;
  double z = 0.0;
  Box box;
  P face;  // the way its front looks: (0, 1) at turn 0, the back towards -y
  bool on_floor() const { return z < 1.0 && !mode.starts_with("on:") && cat != "地毯" && cat != "窗帘"; }
  bool has(const char* s) const { return key.find(s) != std::string::npos; }
  bool named(const char* s) const { return name.find(s) != std::string::npos; }
};

inline Box box_of(double cx, double cy, double w, double d, double rot) {
  const double r = std::fmod(std::fmod(rot, 360.0) + 360.0, 360.0);
  const bool quarter = std::fabs(r - 90.0) < 1.0 || std::fabs(r - 270.0) < 1.0;
  const double hx = (quarter ? d : w) / 2, hy = (quarter ? w : d) / 2;
  return {cx - hx, cy - hy, cx + hx, cy + hy};
}

inline Piece piece_of(const Value& e) {
  Piece p;
  p.key = e.value("key", std::string());
  p.mode = e.contains("mode") && e["mode"].is_string() ? e["mode"].get<std::string>() : std::string();
  p.grp = e.contains("grp") && e["grp"].is_string() ? e["grp"].get<std::string>() : std::string();
  p.cx = e["cx"].get<double>();
  p.cy = e["cy"].get<double>();
  p.rot = e.contains("rot") && e["rot"].is_number() ? e["rot"].get<double>() : 0.0;
  const auto dims = data::default_dims(p.key);
  const auto rec = data::furniture(p.key);
  p.cat = rec && rec->contains("cat") && (*rec)["cat"].is_string() ? (*rec)["cat"].get<std::string>() : "";
  p.name = rec && rec->contains("name") && (*rec)["name"].is_string() ? (*rec)["name"].get<std::string>() : "";
  p.w = e.contains("w") && e["w"].is_number() && e["w"].get<double>() > 0 ? e["w"].get<double>() : dims[0];
  p.d = e.contains("d") && e["d"].is_number() && e["d"].get<double>() > 0 ? e["d"].get<double>() : dims[1];
  p.z = e.contains("z") && e["z"].is_number() ? e["z"].get<double>() : 0.0;
  p.box = box_of(p.cx, p.cy, p.w, p.d, p.rot);
  const double a = p.rot * std::numbers::pi / 180.0;
  p.face = {-std::sin(a), std::cos(a)};
  return p;
}

// A door of a room: its span on the room's face of the wall and the inward normal.
struct Door {
  P a, b;  // ends on the room-side face
  P n;     // into the room
  double width = 0.0;
  // The swing: the leaf's width into the room (at most 1 m).
  Box swing(double depth) const {
    const P c{a.x + n.x * depth, a.y + n.y * depth}, e{b.x + n.x * depth, b.y + n.y * depth};
    return {std::min({a.x, b.x, c.x, e.x}), std::min({a.y, b.y, c.y, e.y}), std::max({a.x, b.x, c.x, e.x}),
            std::max({a.y, b.y, c.y, e.y})};
  }
};

// The openings of the storey on the room's outline (its doors and door
// openings, or its windows), found from each opening's own position: a probe
// 300 mm in front of either face.
inline std::vector<Door> openings_of(const models::Project& p, const Ring& room, bool windows) {
  std::vector<Door> out;
  for (const auto& w : p.floor().walls) {
    if (!w || w->is_arc() || !w->fence.empty()) continue;
    const P p1{double(w->x1), double(w->y1)}, p2{double(w->x2), double(w->y2)};
    const double L = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (L < 1.0) continue;
    const P u{(p2.x - p1.x) / L, (p2.y - p1.y) / L}, n{-u.y, u.x};
    const double t = double(w->thick);
    for (const auto& o : w->openings) {
      if (!o || (o->kind.starts_with("window") != windows)) continue;
      if (!windows && !(o->kind.starts_with("door") || o->kind.starts_with("opening"))) continue;
      const double s0 = std::max(0.0, double(o->s)), s1 = std::min(L, double(o->s) + double(o->width));
      const double sm = (s0 + s1) / 2;
      const P c{p1.x + u.x * sm, p1.y + u.y * sm};
      for (const double side : {1.0, -1.0}) {
        const double face = side > 0 ? 0.0 : -t;
        const P probe{c.x + n.x * (face + side * 300.0), c.y + n.y * (face + side * 300.0)};
        if (!in_ring(room, probe)) continue;
        Door d;
        d.a = {p1.x + u.x * s0 + n.x * face, p1.y + u.y * s0 + n.y * face};
        d.b = {p1.x + u.x * s1 + n.x * face, p1.y + u.y * s1 + n.y * face};
        d.n = {n.x * side, n.y * side};
        d.width = s1 - s0;
        out.push_back(d);
        break;
      }
    }
  }
  return out;
}

inline std::vector<Door> doors_of(const models::Project& p, const Ring& room) { return openings_of(p, room, false); }

// Kept pieces of the storey (stairs, holes, pillars, the user's furniture) and
// the stairs of the storey below, as boxes.
inline std::vector<std::pair<std::string, Box>> fixed_boxes(const models::Project& p) {
  std::vector<std::pair<std::string, Box>> out;
  const auto add = [&](const models::FurnitureItem& f, const char* why) {
    const auto dims = data::default_dims(f.key);
    const double w = f.w ? double(*f.w) : dims[0], d = f.d ? double(*f.d) : dims[1];
    out.push_back({std::string(why) + f.key, box_of(double(f.cx), double(f.cy), w, d, double(f.rot))});
  };
  for (const auto& f : p.floor().furnitures)
    if (f && !(f->attrs.is_object() && f->attrs.contains("auto"))) add(*f, "");
  if (p.cur > 0)
    for (const auto& f : p.floor_at(p.cur - 1).furnitures)
      if (f && f->key.starts_with("stair")) add(*f, "下层楼梯 ");
  return out;
}

struct Fault {
  std::string rule, room, text;
};

struct Room {
  std::string key, type;
  Ring ring;
  double area = 0.0;
  std::vector<Piece> pieces;
  std::vector<Door> doors;
  std::vector<Door> windows;
  std::vector<Piece> wall_lamps;
  std::vector<std::string> skipped;
};

// A lamp of the plan hung on a wall, sized by its lamp record.
inline std::optional<Piece> wall_lamp_of(const Value& e) {
  if (e.value("mount", std::string()) != "wall") return std::nullopt;
  Piece p;
  p.key = e.value("key", std::string());
  const auto rec = data::lamp(p.key);
  if (!rec) return std::nullopt;
  const auto dim = [&](const char* k) {
    return rec->contains(k) && (*rec)[k].is_number() ? (*rec)[k].get<double>() : 200.0;
  };
  p.cx = e["cx"].get<double>();
  p.cy = e["cy"].get<double>();
  p.rot = e.contains("rot") && e["rot"].is_number() ? e["rot"].get<double>() : 0.0;
  p.w = dim("w");
  p.d = dim("d");
  p.box = box_of(p.cx, p.cy, p.w, p.d, p.rot);
  const double a = p.rot * std::numbers::pi / 180.0;
  p.face = {-std::sin(a), std::cos(a)};
  return p;
}

inline bool core_piece(const Piece& q) {
  return q.cat == "床" || q.cat == "沙发" || q.named("马桶") || q.named("洗漱") || q.named("台盆") ||
         q.has("counter");
}

inline bool is_sofa(const Piece& q) { return q.cat == "沙发" && !q.named("凳") && !q.named("单人"); }
inline bool is_tv(const Piece& q) { return q.named("电视") && !q.named("柜") && !q.named("墙"); }

// Rules that say where pieces go.
struct Checker {
  const models::Project& project;
  std::vector<Fault> faults;

  void fail(const char* rule, const Room& r, std::string text) { faults.push_back({rule, r.type, std::move(text)}); }

  void inside(const Room& r) {
    for (const Piece& q : r.pieces) {
      if (q.z > 1.0) continue;
      const Box b = q.box.grown(-5.0);
      for (const P c : {P{b.x0, b.y0}, P{b.x1, b.y0}, P{b.x1, b.y1}, P{b.x0, b.y1}, P{q.cx, q.cy}})
        if (!in_ring(r.ring, c)) {
          fail("inside", r, q.key + " 越出房间");
          break;
        }
    }
  }

  // Floor pieces do not overlap, but for the pieces of one set (chairs at their table).
  void collisions(const Room& r) {
    for (std::size_t i = 0; i < r.pieces.size(); ++i)
      for (std::size_t j = i + 1; j < r.pieces.size(); ++j) {
        const Piece &a = r.pieces[i], &b = r.pieces[j];
        if (!a.on_floor() || !b.on_floor()) continue;
        if (!a.grp.empty() && a.grp == b.grp) continue;
        if (a.box.overlap(b.box) > 10.0) fail("overlap", r, a.key + " 与 " + b.key + " 重叠");
      }
  }

  // The leaf's square in front of a door stays clear; a corner may reach 100 mm in
  // (the leaf sweeps a quarter circle, so the square's far corners stay free).
  void door_swings(const Room& r) {
    for (const Door& d : r.doors) {
      const Box s = d.swing(std::min(d.width, 1000.0));
      for (const Piece& q : r.pieces)
        if (q.on_floor() && q.box.overlap(s) > 100.0)
          fail("door", r, q.key + " 挡门 " + std::to_string(int(q.box.overlap(s))) + " mm");
    }
  }

  void fixed_clear(const Room& r, const std::vector<std::pair<std::string, Box>>& fixed) {
    for (const auto& [what, b] : fixed)
      for (const Piece& q : r.pieces)
        if (q.on_floor() && q.box.overlap(b) > 10.0) fail("stair", r, q.key + " 压在 " + what + " 上");
  }

  // A walker 600 mm wide: a cell is free when its centre keeps 300 mm from
  // every floor piece and 250 mm from the walls (skirting and a hand's slack).
  void paths(const Room& r) {
    if (r.doors.size() + 0 == 0) return;
    const double cell = 50.0, clear_items = 300.0, clear_walls = 250.0;
    Box bb{1e18, 1e18, -1e18, -1e18};
    for (const P& c : r.ring) bb = {std::min(bb.x0, c.x), std::min(bb.y0, c.y), std::max(bb.x1, c.x), std::max(bb.y1, c.y)};
    const int nx = int((bb.x1 - bb.x0) / cell) + 1, ny = int((bb.y1 - bb.y0) / cell) + 1;
    std::vector<Box> solid;
    for (const Piece& q : r.pieces)
      if (q.on_floor()) solid.push_back(q.box);
    const auto at = [&](int i, int j) { return P{bb.x0 + (i + 0.5) * cell, bb.y0 + (j + 0.5) * cell}; };
    std::vector<char> free(std::size_t(nx) * ny, 0);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const P c = at(i, j);
        if (!in_ring(r.ring, c) || edge_dist(r.ring, c) < clear_walls) continue;
        bool ok = true;
        for (const Box& b : solid)
          if (c.x > b.x0 - clear_items && c.x < b.x1 + clear_items && c.y > b.y0 - clear_items &&
              c.y < b.y1 + clear_items) {
            ok = false;
            break;
          }
        free[std::size_t(j) * nx + i] = ok;
      }
    // Components of free cells.
    std::vector<int> comp(free.size(), -1);
    int ncomp = 0;
    for (std::size_t s = 0; s < free.size(); ++s) {
      if (!free[s] || comp[s] >= 0) continue;
      std::deque<std::size_t> q{s};
      comp[s] = ncomp;
      while (!q.empty()) {
        const std::size_t k = q.front();
        q.pop_front();
        const int i = int(k % nx), j = int(k / nx);
        for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int a = i + di, b = j + dj;
          if (a < 0 || b < 0 || a >= nx || b >= ny) continue;
          const std::size_t m = std::size_t(b) * nx + a;
          if (free[m] && comp[m] < 0) comp[m] = ncomp, q.push_back(m);
        }
      }
      ++ncomp;
    }
    const auto comps_near = [&](const Box& zone) {
      std::set<int> out;
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          const P c = at(i, j);
          const std::size_t k = std::size_t(j) * nx + i;
          if (free[k] && c.x >= zone.x0 && c.x <= zone.x1 && c.y >= zone.y0 && c.y <= zone.y1) out.insert(comp[k]);
        }
      return out;
    };
    // Each door's threshold: the strip up to 700 mm in front of it.
    std::vector<std::set<int>> at_door;
    for (const Door& d : r.doors) at_door.push_back(comps_near(d.swing(700.0)));
    if (at_door.empty()) return;
    for (std::size_t i = 0; i < at_door.size(); ++i)
      if (at_door[i].empty()) fail("path", r, "门 " + std::to_string(i) + " 前无通道");
    // Every door reaches the first door that has a threshold.
    std::size_t first = 0;
    while (first < at_door.size() && at_door[first].empty()) ++first;
    if (first == at_door.size()) return;
    const auto joined = [&](const std::set<int>& a, const std::set<int>& b) {
      return std::any_of(a.begin(), a.end(), [&](int c) { return b.contains(c); });
    };
    for (std::size_t i = first + 1; i < at_door.size(); ++i)
      if (!at_door[i].empty() && !joined(at_door[i], at_door[first]))
        fail("path", r, "门 " + std::to_string(i) + " 与门 " + std::to_string(first) + " 不通");
    // Core pieces can be walked up to: a free cell of the doors' network within 150 mm of its outline.
    for (const Piece& q : r.pieces) {
      if (!q.on_floor() || !core_piece(q)) continue;
      const auto near = comps_near(q.box.grown(clear_items + 150.0));
      if (!joined(near, at_door[first])) fail("reach", r, q.key + " 走不到");
    }
  }

  // A living room's sofa and TV face each other within 30 degrees, 2 to 6 m apart.
  void tv_sofa(const Room& r) {
    if (r.type != "客厅") return;
    const Piece *sofa = nullptr, *tv = nullptr;
    for (const Piece& q : r.pieces) {
      if (!sofa && is_sofa(q)) sofa = &q;
      if (!tv && is_tv(q)) tv = &q;
    }
    if (!sofa || !tv) return;
    const double dx = tv->cx - sofa->cx, dy = tv->cy - sofa->cy, dd = std::hypot(dx, dy);
    const double c = (dx * sofa->face.x + dy * sofa->face.y) / std::max(dd, 1.0);
    if (c < std::cos(std::numbers::pi / 6) || dd < 2000.0 || dd > 6000.0)
      fail("tv", r, "沙发与电视 cos " + std::to_string(c) + " 距离 " + std::to_string(int(dd)));
  }

  // Rooms under 3 m² are no living rooms; bedrooms and halls hold no lone dining chair.
  void odd_pieces(const Room& r) {
    const auto dining_table = [](const Piece& q) {
      return (q.has("dining_") && !q.has("chair")) || q.has("tea_table") || q.named("餐桌");
    };
    const bool table = std::any_of(r.pieces.begin(), r.pieces.end(), dining_table);
    for (const Piece& q : r.pieces) {
      if (r.area < 3.0 && (is_tv(q) || q.named("电视柜") || q.cat == "电视墙"))
        fail("odd", r, q.key + " 放在不足 3 ㎡ 的房间");
      if (!table && (q.has("dining_chair") || q.named("餐椅"))) fail("odd", r, q.key + " 没有餐桌的餐椅");
    }
  }

  // A kitchen's counter runs along its longest wall stretch without a door,
  // at least 1800 mm long where that stretch allows it.
  void kitchen(const Room& r) {
    if (r.type != "厨房") return;
    double run = 0.0;
    for (const Piece& q : r.pieces)
      if (q.cat == "厨房" && q.has("counter")) run = std::max(run, q.w);
    double best = 0.0;
    for (std::size_t i = 0, j = r.ring.size() - 1; i < r.ring.size(); j = i++) {
      const P a = r.ring[j], b = r.ring[i];
      const double L = std::hypot(b.x - a.x, b.y - a.y);
      if (L < 1.0) continue;
      // Door spans along this edge cut it.
      std::vector<std::pair<double, double>> cuts;
      for (const Door& d : r.doors) {
        if (seg_dist(d.a, a, b) > 5.0 || seg_dist(d.b, a, b) > 5.0) continue;
        const double ta = ((d.a.x - a.x) * (b.x - a.x) + (d.a.y - a.y) * (b.y - a.y)) / L;
        const double tb = ((d.b.x - a.x) * (b.x - a.x) + (d.b.y - a.y) * (b.y - a.y)) / L;
        cuts.push_back({std::min(ta, tb) - 100.0, std::max(ta, tb) + 100.0});
      }
      std::sort(cuts.begin(), cuts.end());
      double t = 0.0;
      for (const auto& [c0, c1] : cuts) {
        best = std::max(best, c0 - t);
        t = std::max(t, c1);
      }
      best = std::max(best, L - t);
    }
    const double want = std::min(1800.0, best - 600.0);  // the fridge's slot may take the rest
    if (run + 1.0 < want) fail("kitchen", r, "台面 " + std::to_string(int(run)) + " mm，可用墙段 " + std::to_string(int(best)));
    for (const std::string& k : r.skipped)
      if (k.find("fridge") != std::string::npos) fail("kitchen", r, "冰箱未放");
  }

  // A wall lamp sits on the wall face: its back on the room's outline, its
  // whole body inside the room (not into the side wall at a corner), and
  // clear of the doors and windows of that wall.
  void wall_lamps(const Room& r) {
    for (const Piece& l : r.wall_lamps) {
      const Box b = l.box.grown(-2.0);
      for (const P c : {P{b.x0, b.y0}, P{b.x1, b.y0}, P{b.x1, b.y1}, P{b.x0, b.y1}})
        if (!in_ring(r.ring, c)) {
          fail("lamp", r, l.key + " 伸进墙里 " + std::to_string(int(std::ceil(edge_dist(r.ring, c)))) + " mm");
          break;
        }
      const P back{l.cx - l.face.x * l.d / 2, l.cy - l.face.y * l.d / 2};
      if (edge_dist(r.ring, back) > 15.0)
        fail("lamp", r, l.key + " 背面离墙 " + std::to_string(int(edge_dist(r.ring, back))) + " mm");
      for (const auto* list : {&r.doors, &r.windows})
        for (const Door& o : *list)
          if (l.box.overlap(o.swing(60.0)) > 0.0) fail("lamp", r, l.key + " 挂在门窗洞口上");
    }
  }

  // A bed bench stands at the bed's foot: in front of it, turned with it, within its width.
  void bed_bench(const Room& r) {
    const Piece* bed = nullptr;
    for (const Piece& q : r.pieces)
      if (q.cat == "床" && (!bed || q.w * q.d > bed->w * bed->d)) bed = &q;
    for (const Piece& q : r.pieces) {
      if (!q.has("bed_bench")) continue;
      if (!bed) {
        fail("bench", r, q.key + " 没有床");
        continue;
      }
      const double dx = q.cx - bed->cx, dy = q.cy - bed->cy;
      const double along = dx * bed->face.x + dy * bed->face.y, lateral = std::fabs(dx * bed->face.y - dy * bed->face.x);
      const double gap = along - bed->d / 2 - q.d / 2;
      const bool turned = std::fabs(q.face.x * bed->face.x + q.face.y * bed->face.y) > 0.9;
      if (gap < -10.0 || gap > 500.0 || lateral > std::max(bed->w - q.w, 0.0) / 2 + 50.0 || !turned)
        fail("bench", r, q.key + " 不在床尾（离床尾 " + std::to_string(int(gap)) + " mm，偏 " + std::to_string(int(lateral)) + " mm）");
    }
  }
};

// The rooms of the plan with their pieces and doors, read from the project's current storey.
inline std::vector<Room> rooms_of(models::Project& p, const Value& plan) {
  std::map<std::string, const models::Room*> by_key;
  const auto rooms = p.rooms();
  for (const auto& r : rooms) by_key[r->key] = r.get();
  std::vector<Room> out;
  for (const Value& rp : plan["rooms"]) {
    const auto it = by_key.find(rp["key"].get<std::string>());
    if (it == by_key.end()) continue;
    Room r;
    r.key = it->first;
    r.type = rp["type"].get<std::string>();
    r.ring = ring_of(it->second->interior);
    r.area = ring_area(r.ring);
    for (const Value& e : rp["furniture"]) r.pieces.push_back(piece_of(e));
    for (const Value& e : rp["lamps"])
      if (auto l = wall_lamp_of(e)) r.wall_lamps.push_back(*l);
    for (const Value& k : rp["skipped"])
      if (k.is_string()) r.skipped.push_back(k.get<std::string>());
    r.doors = doors_of(p, r.ring);
    r.windows = openings_of(p, r.ring, true);
    out.push_back(std::move(r));
  }
  return out;
}

// Every rule over every planned room; the faults found.
inline std::vector<Fault> check(models::Project& p, const Value& plan) {
  Checker c{p, {}};
  const auto fixed = fixed_boxes(p);
  for (const Room& r : rooms_of(p, plan)) {
    c.inside(r);
    c.collisions(r);
    c.door_swings(r);
    c.fixed_clear(r, fixed);
    c.paths(r);
    c.tv_sofa(r);
    c.odd_pieces(r);
    c.kitchen(r);
    c.wall_lamps(r);
    c.bed_bench(r);
  }
  return c.faults;
}

}  // namespace orvu::test::outcome
