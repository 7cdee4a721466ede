// Room features, the entrance door and the door graph.

#include "zone/analysis.h"

#include "base/num.h"
#include "data/openings.h"
#include "geom/cell_index.h"
#include "models/project.h"
#include "models/room.h"

#include <cmath>
#include <deque>
#include <numbers>

namespace orvu::zone {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

bool KeySet::add(const std::string& k) {
  if (has(k)) return false;
  keys.push_back(k);
  return true;
}

bool KeySet::has(const std::string& k) const { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

void FeatMap::put(const Feat& f) {
  if (!map.count(f->key)) order.push_back(f->key);
  map[f->key] = f;
}

RoomFeatures* FeatMap::find(const std::string& key) const {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second.get();
}

std::string f1(double x) { return num::fixed(x, 1); }
std::string f0(double x) { return num::fixed(x, 0); }

std::string join_dirs(const std::vector<std::string>& dirs) {
  if (dirs.empty()) return "?";
  std::string out;
  for (std::size_t i = 0; i < dirs.size(); ++i) out += (i ? "／" : "") + dirs[i];
  return out;
}

std::string trunc_text(double x) {
  // No integer conversion: a width from a file may be huge or not finite.
  return num::fixed(std::trunc(x) + 0.0, 0);
}

std::string _dir_name(double dx, double dy) {
  const double a = std::atan2(dy, dx) * (180.0 / std::numbers::pi);
  if (a >= -45.0 && a < 45.0) return "东";
  if (a >= 45.0 && a < 135.0) return "南";
  if (a >= 135.0 || a < -135.0) return "西";
  return "北";
}

G::Ring _room_poly(const M::Room& room) {
  if (!room.interior.empty()) return room.interior;
  return room.polygon;
}

std::vector<std::string> _uids_of(const M::Room& room) {
  std::vector<std::string> out;
  std::size_t start = 0;
  const std::string& k = room.key;
  while (start <= k.size()) {
    const std::size_t end = std::min(k.find(',', start), k.size());
    if (end > start) out.push_back(k.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::pair<G::Point, G::Point> _pt_normal(const M::Wall& w, double s) {
  const G::Point d = w.dir(s);
  return {w.point(s), {d.y, -d.x}};
}

namespace {

// The outlines of the analysed rooms, each taken once, and a cell index of
// their boxes: a probe or marker only tests the rooms whose box lies near.
struct RoomGeo {
  const Rooms& rooms;
  std::vector<G::Ring> polys;
  G::CellIndex index{2000.0};
  explicit RoomGeo(const Rooms& rs) : rooms(rs) {
    for (std::size_t i = 0; i < rs.size(); ++i) {
      polys.push_back(_room_poly(*rs[i]));
      if (!polys.back().empty()) index.add_box(int(i), G::polygon_bbox(polys.back()));
    }
  }
  // Indices of the rooms whose box may meet the box around p, ascending.
  std::vector<int> near(const G::Point& p, double pad) const {
    std::vector<int> out;
    index.query(G::Bbox{p.x - pad, p.y - pad, p.x + pad, p.y + pad}, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

const M::Room* room_near(const RoomGeo& geo, const G::Point& pt) {
  for (int i : geo.near(pt, 0.0))
    if (G::point_in_poly(pt, geo.polys[std::size_t(i)])) return geo.rooms[std::size_t(i)].get();
  const M::Room* best = nullptr;
  double best_d = FREE_PART_NEAR;
  for (int i : geo.near(pt, FREE_PART_NEAR)) {
    const G::Ring& poly = geo.polys[std::size_t(i)];
    const std::size_t n = poly.size();
    if (n < 3) continue;
    for (std::size_t k = 0; k < n; ++k) {
      const double d = G::dist_point_seg(pt, poly[k], poly[(k + 1) % n]);
      if (d < best_d) {
        best_d = d;
        best = geo.rooms[std::size_t(i)].get();
      }
    }
  }
  return best;
}

std::vector<const M::Room*> sides(const RoomGeo& geo, const M::Wall& w, double s) {
  const auto [p, n] = _pt_normal(w, s);
  const double o = w.thick.value() * 0.5 + PROBE_PAD;
  std::vector<const M::Room*> out;
  for (double sign : {-1.0, 1.0}) {
    const G::Point probe{p.x + n.x * o * sign, p.y + n.y * o * sign};
    for (int i : geo.near(probe, 0.0)) {
      const M::Room* r = geo.rooms[std::size_t(i)].get();
      if (std::any_of(out.begin(), out.end(), [&](const M::Room* q) { return q->key == r->key; })) continue;
      if (G::point_in_poly(probe, geo.polys[std::size_t(i)])) {
        out.push_back(r);
        break;
      }
    }
  }
  return out;
}

}  // namespace

const M::Room* _room_near(const Rooms& rooms, const G::Point& pt) { return room_near(RoomGeo(rooms), pt); }

std::vector<const M::Room*> _sides(const M::Wall& w, double s, const Rooms& rooms) {
  return sides(RoomGeo(rooms), w, s);
}

std::pair<Feats, FeatMap> _features(M::Project& project, const Rooms& rooms) {
  std::unordered_map<std::string, const M::Wall*> wall_index;
  for (const auto& w : project.walls())
    if (w) wall_index[w->uid] = w.get();

  std::vector<std::vector<const M::Wall*>> room_walls;
  for (const auto& r : rooms) {
    std::vector<const M::Wall*> ws;
    for (const std::string& u : _uids_of(*r))
      if (auto it = wall_index.find(u); it != wall_index.end()) ws.push_back(it->second);
    room_walls.push_back(std::move(ws));
  }

  std::vector<std::string> wr_order;
  std::unordered_map<std::string, std::vector<const M::Room*>> wall_rooms;
  for (std::size_t i = 0; i < rooms.size(); ++i)
    for (const M::Wall* w : room_walls[i]) {
      auto [it, fresh] = wall_rooms.try_emplace(w->uid);
      if (fresh) wr_order.push_back(w->uid);
      it->second.push_back(rooms[i].get());
    }

  const RoomGeo geo(rooms);
  Feats feats;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const M::Room& r = *rooms[i];
    auto f = std::make_shared<RoomFeatures>();
    f->key = r.key;
    f->uid = r.uid;
    f->name = r.name;
    f->area = r.area;
    f->poly = geo.polys[i];
    f->bbox = G::polygon_bbox(f->poly);
    f->w = num::py_max(f->bbox.max_x - f->bbox.min_x, 1.0);
    f->h = num::py_max(f->bbox.max_y - f->bbox.min_y, 1.0);
    f->short_side = num::py_max(num::py_min(f->w, f->h), 1.0);
    f->aspect = num::py_max(f->w, f->h) / f->short_side;
    f->center = G::polygon_centroid(f->poly);
    for (const M::Wall* w : room_walls[i]) {
      f->walls.push_back(w->uid);
      if (wall_rooms[w->uid].size() <= 1) ++f->n_ext_walls;
    }
    f->facts.push_back("净面积 " + f1(f->area) + "㎡");
    if (f->aspect >= 2.4) f->facts.push_back("狭长（" + f1(f->aspect) + " : 1）");
    feats.push_back(f);
  }
  FeatMap fb;
  for (const Feat& f : feats) fb.put(f);

  for (const std::string& uid : wr_order) {
    const auto& rs = wall_rooms[uid];
    for (std::size_t i = 0; i < rs.size(); ++i)
      for (std::size_t j = i + 1; j < rs.size(); ++j) {
        if (rs[i]->key == rs[j]->key) continue;
        fb.find(rs[i]->key)->adj.add(rs[j]->key);
        fb.find(rs[j]->key)->adj.add(rs[i]->key);
      }
  }

  for (const std::string& uid : wr_order) {
    const auto& rs = wall_rooms[uid];
    const M::Wall& w = *wall_index[uid];
    for (const auto& o : w.openings) {
      if (!o) continue;
      const double L = num::py_max(w.length(), 1.0);
      const double s = num::py_max(0.0, num::py_min(o->s.value() + o->width.value() * 0.5, L));
      const G::Point pt = w.point(s);
      std::vector<const M::Room*> sides = zone::sides(geo, w, s);
      if (sides.empty()) {
        const M::Room* best = nullptr;
        double best_d = 0.0;
        for (const M::Room* r : rs) {
          const double d = G::dist(G::polygon_centroid(_room_poly(*r)), pt);
          if (!best || d < best_d) {
            best = r;
            best_d = d;
          }
        }
        if (best) sides.push_back(best);
      }
      OpEntry base{.wall = w.uid,
                   .uid = o->uid,
                   .kind = o->kind,
                   .width = o->width.value(),
                   .bottom = o->bottom.value(),
                   .part = o->part,
                   .pt = pt,
                   .slide = D::part_variant(o->part) == "door_slide"};
      const bool ext = sides.size() == 1;
      const bool is_win = o->kind == "window";
      for (const M::Room* r : sides) {
        OpEntry e = base;
        e.ext = ext;
        RoomFeatures* f = fb.find(r->key);
        (is_win ? f->windows : f->doors).push_back(std::move(e));
      }
      if (sides.size() == 2 && !is_win) {
        fb.find(sides[0]->key)->links.add(sides[1]->key);
        fb.find(sides[1]->key)->links.add(sides[0]->key);
      }
      if (ext) {
        RoomFeatures* f = fb.find(sides[0]->key);
        if (is_win) {
          ++f->ext_win;
          f->win_max = num::py_max(f->win_max, base.width);
        } else {
          f->ext_doors.push_back(base);
        }
      }
    }
  }

  for (const auto& fp : project.free_parts()) {
    if (!fp) continue;
    const G::Point pt{fp->cx.value(), fp->cy.value()};
    const M::Room* r = room_near(geo, pt);
    if (!r) continue;
    RoomFeatures* f = fb.find(r->key);
    if (!f) continue;
    bool is_win = false;
    try {
      is_win = D::part_is_window(fp->part);
    } catch (...) {
      is_win = false;
    }
    OpEntry e{.wall = "",
              .uid = fp->uid,
              .kind = is_win ? "window" : "door",
              .width = fp->width(),
              .bottom = 0.0,
              .part = fp->part,
              .pt = pt,
              .slide = false,
              .ext = true,
              .free = true};
    if (is_win) {
      if (f->n_ext_walls != 0) {
        ++f->ext_win;
        f->win_max = num::py_max(f->win_max, e.width);
      }
      f->windows.push_back(std::move(e));
    } else {
      f->doors.push_back(std::move(e));
    }
  }

  for (const Feat& fp : feats) {
    RoomFeatures& f = *fp;
    f.deg = static_cast<int>(f.adj.size());
    f.door_deg = static_cast<int>(f.doors.size());
    f.door_max = 0.0;
    for (const OpEntry& d : f.doors) f.door_max = num::py_max(f.door_max, d.width);
    for (const auto* list : {&f.windows, &f.doors})
      for (const OpEntry& e : *list)
        if (e.width >= WIDE_OPEN) f.wide_open = true;
    for (OpEntry& e : f.windows) {
      const double dx = e.pt.x - f.center.x, dy = e.pt.y - f.center.y;
      double ln = std::hypot(dx, dy);
      if (ln == 0.0) ln = 1.0;
      e.dir = _dir_name(dx, dy);
      if (e.ext != true) continue;
      if (dy / ln > 0.45) f.south_win = true;
      else if (dy / ln < -0.45) f.north_win = true;
      if (std::find(f.win_dirs.begin(), f.win_dirs.end(), e.dir) == f.win_dirs.end()) f.win_dirs.push_back(e.dir);
    }
    if (f.ext_win != 0) {
      f.facts.push_back("有外窗（" + join_dirs(f.win_dirs) + "向）");
      if (f.south_win) f.facts.push_back("南向采光");
    } else {
      f.facts.push_back("无外窗");
    }
    if (f.deg != 0) f.facts.push_back("与 " + std::to_string(f.deg) + " 个房间相邻");
  }
  return {std::move(feats), std::move(fb)};
}

std::optional<EntranceRecord> _find_entry(const Feats& feats) {
  const RoomFeatures* best_f = nullptr;
  const OpEntry* best_d = nullptr;
  double best_s = 0.0;
  for (const Feat& fp : feats) {
    const RoomFeatures& f = *fp;
    for (const OpEntry& d : f.ext_doors) {
      const double w = d.width;
      double s = 0.0;
      if (w >= 850.0 && w <= 1350.0) s += 1.2;
      if (d.kind == "door") s += 1.5;
      if (f.short_side >= 1900.0 && f.aspect <= 2.0) s += 0.8;
      if (f.area <= 6.5) s -= 1.0;
      if (f.deg >= 2) s += 0.4;
      if (d.slide) s -= 0.8;
      s += num::py_min(w, 1500.0) / 10000.0;
      if (!best_d || s > best_s) {
        best_s = s;
        best_f = &f;
        best_d = &d;
      }
    }
  }
  if (!best_d) return std::nullopt;
  return EntranceRecord{.key = best_f->key,
                        .name = best_f->name,
                        .wall = best_d->wall,
                        .uid = best_d->uid,
                        .width = best_d->width,
                        .pt = best_d->pt,
                        .dir = _dir_name(best_d->pt.x - best_f->center.x, best_d->pt.y - best_f->center.y),
                        .score = num::round_to(best_s, 2)};
}

std::map<std::string, int> _bfs(const FeatMap& fb, const std::string& src) {
  std::map<std::string, int> dist;
  if (src.empty() || !fb.find(src)) return dist;
  dist[src] = 0;
  std::deque<std::string> queue{src};
  while (!queue.empty()) {
    const std::string u = queue.front();
    queue.pop_front();
    const RoomFeatures* f = fb.find(u);
    const KeySet& nb = !f->links.empty() ? f->links : f->adj;
    for (const std::string& v : nb.keys) {
      if (!fb.find(v) || dist.count(v)) continue;
      dist[v] = dist[u] + 1;
      queue.push_back(v);
    }
  }
  return dist;
}

}  // namespace orvu::zone
