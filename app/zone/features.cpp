// Room features, the entrance door and the door graph.

#include "zone/analysis.h"

#include "base/num.h"
#include "base/parallel.h"
#include "data/openings.h"
#include "geom/bits.h"
#include "geom/cell_index.h"
#include "models/project.h"
#include "models/room.h"
#include "rooms/flat_index.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <numbers>
#include <span>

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

namespace {

int place_in(const FeatMap& m, std::string_view key) {
  return m.index.find(orvu::rooms::detail::text_hash(key),
                      [&](int i) { return m.recs[std::size_t(i)]->key == key; });
}

}  // namespace

void FeatMap::put(const Feat& f) {
  if (const int i = place_in(*this, f->key); i >= 0) {
    recs[std::size_t(i)] = f;
    return;
  }
  index.insert(orvu::rooms::detail::text_hash(f->key), int(recs.size()));
  recs.push_back(f);
}

RoomFeatures* FeatMap::find(std::string_view key) const {
  const int i = place_in(*this, key);
  return i < 0 ? nullptr : recs[std::size_t(i)].get();
}

void FeatMap::replace(const Feat& from, const Feat& to) {
  if (const int i = place_in(*this, from->key); i >= 0 && recs[std::size_t(i)] == from)
    recs[std::size_t(i)] = to;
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

std::string _side_of(const G::Bbox& box, const G::Point& pt) {
  // The side of the room's box the point lies nearest (a door stands in the
  // wall of that side, however far along it).
  const std::pair<double, const char*> sides[] = {{std::fabs(pt.y - box.max_y), "南"},
                                                  {std::fabs(pt.x - box.min_x), "西"},
                                                  {std::fabs(pt.x - box.max_x), "东"},
                                                  {std::fabs(pt.y - box.min_y), "北"}};
  const auto* best = &sides[0];
  for (const auto& s : sides)
    if (s.first < best->first) best = &s;
  return best->second;
}

G::Ring _room_poly(const M::Room& room) { return _room_poly_ref(room); }

const G::Ring& _room_poly_ref(const M::Room& room) { return !room.interior.empty() ? room.interior : room.polygon; }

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

// Boxes filed by the square cells they touch, on one flat grid over the cells
// in use: a query answers the items filed in the cells it meets (a box filed
// everywhere in every answer; every item for such a query box), as
// geom::CellIndex does, without a hashed list per cell.
class BoxGrid {
 public:
  explicit BoxGrid(double cell) : _cell(cell) {}

  void build(const std::vector<std::pair<int, G::Bbox>>& boxes) {
    struct Span {
      int item;
      std::int64_t x0, y0, x1, y1;
    };
    std::vector<Span> spans;
    spans.reserve(boxes.size());
    for (const auto& [item, b] : boxes) {
      _n = std::max(_n, item + 1);
      Span sp{item, 0, 0, 0, 0};
      if (!cells(b, sp.x0, sp.y0, sp.x1, sp.y1)) {
        _wild.push_back(item);
        continue;
      }
      if (spans.empty()) _x0 = sp.x0, _y0 = sp.y0, _x1 = sp.x1, _y1 = sp.y1;
      _x0 = std::min(_x0, sp.x0), _y0 = std::min(_y0, sp.y0), _x1 = std::max(_x1, sp.x1), _y1 = std::max(_y1, sp.y1);
      spans.push_back(sp);
    }
    if (spans.empty()) return;
    _w = _x1 - _x0 + 1;
    const std::int64_t h = _y1 - _y0 + 1;
    // A grid far larger than what it files (boxes spread thinly over a huge plan) falls back to the hashed cells.
    std::int64_t filed = 0;
    for (const Span& sp : spans) filed += (sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1);
    if (_w > (1 << 20) || h > (1 << 20) || _w * h > 4 * filed + (1 << 16)) {
      _sparse.emplace(_cell);
      for (const auto& [item, b] : boxes) _sparse->add_box(item, b);
      return;
    }
    _start.assign(std::size_t(_w * h + 1), 0);
    for (const Span& sp : spans)
      for (std::int64_t cy = sp.y0; cy <= sp.y1; ++cy)
        for (std::int64_t cx = sp.x0; cx <= sp.x1; ++cx) ++_start[std::size_t(at(cx, cy)) + 1];
    for (std::size_t i = 1; i < _start.size(); ++i) _start[i] += _start[i - 1];
    _items.resize(std::size_t(_start.back()));
    std::vector<int> fill(_start.begin(), _start.end() - 1);
    for (const Span& sp : spans)
      for (std::int64_t cy = sp.y0; cy <= sp.y1; ++cy)
        for (std::int64_t cx = sp.x0; cx <= sp.x1; ++cx) _items[std::size_t(fill[std::size_t(at(cx, cy))]++)] = sp.item;
  }

  void query(const G::Bbox& b, std::vector<int>& out) const {
    if (_sparse) return _sparse->query(b, out);
    std::int64_t x0, y0, x1, y1;
    if (!cells(b, x0, y0, x1, y1)) {
      for (int i = 0; i < _n; ++i) out.push_back(i);
      return;
    }
    if (!_start.empty()) {
      x0 = std::max(x0, _x0), y0 = std::max(y0, _y0), x1 = std::min(x1, _x1), y1 = std::min(y1, _y1);
      for (std::int64_t cy = y0; cy <= y1; ++cy)
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
          const std::int64_t c = at(cx, cy);
          out.insert(out.end(), _items.begin() + _start[std::size_t(c)], _items.begin() + _start[std::size_t(c) + 1]);
        }
    }
    out.insert(out.end(), _wild.begin(), _wild.end());
  }

 private:
  std::int64_t at(std::int64_t cx, std::int64_t cy) const { return (cy - _y0) * _w + (cx - _x0); }
  bool cells(const G::Bbox& b, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1, std::int64_t& y1) const {
    return G::CellIndex::cell_range(b, _cell, x0, y0, x1, y1);
  }

  double _cell;
  int _n = 0;
  std::int64_t _x0 = 0, _y0 = 0, _x1 = -1, _y1 = -1, _w = 0;
  std::vector<int> _start, _items, _wild;
  std::optional<G::CellIndex> _sparse;
};

// The outlines of the analysed rooms and a grid of their boxes: a probe or
// marker only tests the rooms whose box lies near.
struct RoomGeo {
  const Rooms& rooms;
  std::vector<const G::Ring*> polys;
  BoxGrid index{2000.0};
  mutable std::vector<int> found;  // the answer of the last query
  explicit RoomGeo(const Rooms& rs) : rooms(rs) {
    polys.reserve(rs.size());
    std::vector<std::pair<int, G::Bbox>> boxes;
    boxes.reserve(rs.size());
    for (std::size_t i = 0; i < rs.size(); ++i) {
      polys.push_back(&_room_poly_ref(*rs[i]));
      if (!polys.back()->empty()) boxes.emplace_back(int(i), G::polygon_bbox(*polys.back()));
    }
    index.build(boxes);
  }
  // Indices of the rooms whose box may meet the box around p, ascending.
  const std::vector<int>& near(const G::Point& p, double pad) const {
    found.clear();
    index.query(G::Bbox{p.x - pad, p.y - pad, p.x + pad, p.y + pad}, found);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }
  const G::Ring& poly(int i) const { return *polys[std::size_t(i)]; }
  const std::string& key(int i) const { return rooms[std::size_t(i)]->key; }
};

// The room holding pt, else the one with the nearest edge closer than
// FREE_PART_NEAR; -1 for none.
int room_near(const RoomGeo& geo, const G::Point& pt) {
  for (int i : geo.near(pt, 0.0))
    if (G::point_in_poly(pt, geo.poly(i))) return i;
  int best = -1;
  double best_d = FREE_PART_NEAR;
  for (int i : geo.near(pt, FREE_PART_NEAR)) {
    const G::Ring& poly = geo.poly(i);
    const std::size_t n = poly.size();
    if (n < 3) continue;
    for (std::size_t k = 0; k < n; ++k) {
      const double d = G::dist_point_seg(pt, poly[k], poly[(k + 1) % n]);
      if (d < best_d) {
        best_d = d;
        best = i;
      }
    }
  }
  return best;
}

// The rooms on the two sides of the wall at s (one per side, of different keys) into `out`.
void sides(const RoomGeo& geo, const M::Wall& w, double s, std::vector<int>& out) {
  const auto [p, n] = _pt_normal(w, s);
  const double o = w.thick.value() * 0.5 + PROBE_PAD;
  out.clear();
  for (double sign : {-1.0, 1.0}) {
    const G::Point probe{p.x + n.x * o * sign, p.y + n.y * o * sign};
    for (int i : geo.near(probe, 0.0)) {
      if (std::any_of(out.begin(), out.end(), [&](int q) { return geo.key(q) == geo.key(i); })) continue;
      if (G::point_in_poly(probe, geo.poly(i))) {
        out.push_back(i);
        break;
      }
    }
  }
}

}  // namespace

const M::Room* _room_near(const Rooms& rooms, const G::Point& pt) {
  const int i = room_near(RoomGeo(rooms), pt);
  return i < 0 ? nullptr : rooms[std::size_t(i)].get();
}

std::vector<const M::Room*> _sides(const M::Wall& w, double s, const Rooms& rooms) {
  std::vector<int> at;
  sides(RoomGeo(rooms), w, s, at);
  std::vector<const M::Room*> out;
  for (int i : at) out.push_back(rooms[std::size_t(i)].get());
  return out;
}

namespace {

// Lists by item, one array: item i holds at[start[i]] .. at[start[i + 1]].
template <class T>
struct Grouped {
  std::vector<int> start{0};
  std::vector<T> at;
  void close() { start.push_back(int(at.size())); }
  std::span<const T> of(std::size_t i) const {
    return {at.data() + start[i], std::size_t(start[i + 1] - start[i])};
  }
  // (item, value) pairs grouped by item 0 .. n - 1, each item's values in the order given.
  static Grouped of_adds(std::size_t n, const std::vector<std::pair<int, T>>& adds) {
    Grouped g;
    g.start.assign(n + 1, 0);
    for (const auto& a : adds) ++g.start[std::size_t(a.first) + 1];
    for (std::size_t i = 0; i < n; ++i) g.start[i + 1] += g.start[i];
    g.at.resize(adds.size());
    std::vector<int> fill(g.start.begin(), g.start.end() - 1);
    for (const auto& [i, v] : adds) g.at[std::size_t(fill[std::size_t(i)]++)] = v;
    return g;
  }
};
using Runs = Grouped<int>;

// Rooms added to items, grouped by item, each item keeping the first room of
// each key (as KeySet::add keeps keys).
template <class Key>
Runs keys_once(std::size_t n, const std::vector<std::pair<int, int>>& adds, const Key& key) {
  const Runs all = Runs::of_adds(n, adds);
  Runs out;
  out.at.reserve(all.at.size());
  out.start.reserve(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t first = out.at.size();
    for (int k : all.of(i)) {
      bool have = false;
      for (std::size_t q = first; q < out.at.size() && !have; ++q) have = key(out.at[q]) == key(k);
      if (!have) out.at.push_back(k);
    }
    out.close();
  }
  return out;
}

// A door, window or opening as the walk meets it, before it becomes an entry:
// the records it comes from and what the walk worked out.
struct Seen {
  const M::Wall* wall = nullptr;  // null for a free marker
  const M::Opening* op = nullptr;
  const M::FreePart* fp = nullptr;
  G::Point pt;
  double width = 0.0;
  bool slide = false;
  std::optional<bool> ext;
  bool is_win = false;
};

// What the walk gathers for one room's record before the record is made.
struct Gathered {
  std::span<const int> walls;  // by place in the wall list
  int n_ext_walls = 0;
  std::span<const int> adj;  // by room
  std::span<const int> links;  // by room, keys once each
  std::span<const Seen> windows, doors, ext_doors;
  int ext_win = 0;
  double win_max = 0.0;
};

using G::same_bits;

const std::string kNoText;
const std::string kWindow = "window", kDoor = "door";

const std::string& seen_wall(const Seen& e) { return e.wall ? e.wall->uid : kNoText; }
const std::string& seen_uid(const Seen& e) { return e.op ? e.op->uid : e.fp->uid; }
const std::string& seen_kind(const Seen& e) { return e.op ? e.op->kind : e.is_win ? kWindow : kDoor; }
const std::string& seen_part(const Seen& e) { return e.op ? e.op->part : e.fp->part; }
double seen_bottom(const Seen& e) { return e.op ? e.op->bottom.value() : 0.0; }

OpEntry entry_of(const Seen& e) {
  return OpEntry{.wall = seen_wall(e),
                 .uid = seen_uid(e),
                 .kind = seen_kind(e),
                 .width = e.width,
                 .bottom = seen_bottom(e),
                 .part = seen_part(e),
                 .pt = e.pt,
                 .slide = e.slide,
                 .ext = e.ext,
                 .free = e.fp != nullptr};
}

// Everything an entry is made of, bit for bit (its compass word follows from
// its point and the room centre).
bool same_entries(const std::vector<OpEntry>& have, std::span<const Seen> seen) {
  if (have.size() != seen.size()) return false;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const OpEntry& a = have[i];
    const Seen& b = seen[i];
    if (a.free != (b.fp != nullptr) || a.slide != b.slide || a.ext != b.ext || !same_bits(a.width, b.width) ||
        !same_bits(a.bottom, seen_bottom(b)) || !same_bits(a.pt.x, b.pt.x) || !same_bits(a.pt.y, b.pt.y) ||
        a.wall != seen_wall(b) || a.uid != seen_uid(b) || a.kind != seen_kind(b) || a.part != seen_part(b))
      return false;
  }
  return true;
}

// The lists one walk reads.
struct Lists {
  const Rooms& rooms;
  const M::WallList& walls;
};

// True when `f` was made from exactly these inputs: the record can serve again.
bool made_from(const RoomFeatures& f, const M::Room& r, const G::Ring& poly, const Gathered& g, const Lists& in) {
  if (f.key != r.key || f.uid != r.uid || f.name != r.name || !same_bits(f.area, r.area) || !same_bits(f.poly, poly))
    return false;
  // The face moves with a wall's thickness while the clear outline may not.
  if (f.outline.has_value() == r.polygon.empty()) return false;
  if (f.outline) {
    const G::Bbox b = G::polygon_bbox(r.polygon);
    if (!same_bits(b.min_x, f.outline->min_x) || !same_bits(b.min_y, f.outline->min_y) ||
        !same_bits(b.max_x, f.outline->max_x) || !same_bits(b.max_y, f.outline->max_y))
      return false;
  }
  if (f.walls.size() != g.walls.size() || f.adj.size() != g.adj.size() || f.n_ext_walls != g.n_ext_walls ||
      f.ext_win != g.ext_win || !same_bits(f.win_max, g.win_max))
    return false;
  for (std::size_t i = 0; i < g.walls.size(); ++i)
    if (f.walls[i] != in.walls[std::size_t(g.walls[i])]->uid) return false;
  for (std::size_t i = 0; i < g.adj.size(); ++i)
    if (f.adj.keys[i] != in.rooms[std::size_t(g.adj[i])]->key) return false;
  if (f.links.size() != g.links.size()) return false;
  for (std::size_t i = 0; i < g.links.size(); ++i)
    if (f.links.keys[i] != in.rooms[std::size_t(g.links[i])]->key) return false;
  return same_entries(f.windows, g.windows) && same_entries(f.doors, g.doors) && same_entries(f.ext_doors, g.ext_doors);
}

Feat make_features(const M::Room& r, const G::Ring& poly, const Gathered& g, const Lists& in) {
  auto fp = std::make_shared<RoomFeatures>();
  RoomFeatures& f = *fp;
  f.key = r.key;
  f.uid = r.uid;
  f.name = r.name;
  f.area = r.area;
  f.poly = poly;
  f.bbox = G::polygon_bbox(f.poly);
  f.w = num::py_max(f.bbox.max_x - f.bbox.min_x, 1.0);
  f.h = num::py_max(f.bbox.max_y - f.bbox.min_y, 1.0);
  f.short_side = num::py_max(num::py_min(f.w, f.h), 1.0);
  f.aspect = num::py_max(f.w, f.h) / f.short_side;
  f.center = G::polygon_centroid(f.poly);
  if (!r.polygon.empty()) f.outline = G::polygon_bbox(r.polygon);
  f.walls.reserve(g.walls.size());
  for (int at : g.walls) f.walls.push_back(in.walls[std::size_t(at)]->uid);
  f.n_ext_walls = g.n_ext_walls;
  f.facts.push_back("净面积 " + f1(f.area) + "㎡");
  if (f.aspect >= 2.4) f.facts.push_back("狭长（" + f1(f.aspect) + " : 1）");
  f.adj.keys.reserve(g.adj.size());
  for (int k : g.adj) f.adj.keys.push_back(in.rooms[std::size_t(k)]->key);
  for (int k : g.links) f.links.keys.push_back(in.rooms[std::size_t(k)]->key);
  for (auto [from, to] : {std::pair{&g.windows, &f.windows}, std::pair{&g.doors, &f.doors},
                          std::pair{&g.ext_doors, &f.ext_doors}}) {
    to->reserve(from->size());
    for (const Seen& e : *from) to->push_back(entry_of(e));
  }
  f.ext_win = g.ext_win;
  f.win_max = g.win_max;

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
  return fp;
}


}  // namespace

// Rooms per chunk of the records made side by side.
constexpr std::size_t FEATURE_GRAIN = 8;

std::pair<Feats, FeatMap> _features(M::Project& project, const Rooms& rooms) {
  return _features(project, rooms, nullptr);
}

// Walls a step of the wall index's making takes at a time.
constexpr std::size_t INDEX_GRAIN = 256;

// The walls by uid (the later of a repeated uid), kept in the memo and taken
// again while the wall list's uids read the same.
struct WallIndex {
  std::vector<std::string> uids;
  std::vector<char> present;  // not a null record
  orvu::rooms::detail::FlatIndex index;

  explicit WallIndex(const M::WallList& ws) : index(ws.size()) {
    const std::size_t n = ws.size();
    uids.resize(n);
    present.resize(n);
    std::vector<std::uint64_t> hashes(n);
    // The copies and their hashes side by side; the table in order.
    orvu::parallel::for_each_index(n, INDEX_GRAIN, [&](std::size_t i) {
      present[i] = ws[i] != nullptr;
      if (!ws[i]) return;
      uids[i] = ws[i]->uid;
      hashes[i] = orvu::rooms::detail::text_hash(uids[i]);
    });
    // From the back, each uid once: a lookup finds the later wall.
    for (std::size_t i = n; i-- > 0;)
      if (present[i] && at(uids[i], hashes[i]) < 0) index.insert(hashes[i], int(i));
  }
  // The place of the later wall of `uid`; -1 when none has it.
  int at(std::string_view uid) const { return at(uid, orvu::rooms::detail::text_hash(uid)); }
  int at(std::string_view uid, std::uint64_t hash) const {
    return index.find(hash, [&](int i) { return uids[std::size_t(i)] == uid; });
  }
  bool made_for(const M::WallList& ws) const {
    if (ws.size() != uids.size()) return false;
    for (std::size_t i = 0; i < ws.size(); ++i)
      if ((ws[i] != nullptr) != bool(present[i]) || (ws[i] && ws[i]->uid != uids[i])) return false;
    return true;
  }
};

namespace {

// What the walk takes from the rooms' keys and the walls' uids: which walls
// each key names, which rooms name each wall, the neighbours.
struct Net {
  std::vector<int> owner;  // per room: the room whose record its key fills (the last of the key)
  bool repeated = false;   // some key is shared by two rooms
  Runs walls;              // per room: the walls its key names, by place in the wall list
  std::vector<int> order;  // the named walls, each once, in the order first named
  Runs wall_rooms;         // per named wall: the rooms naming it
  std::vector<int> n_ext;  // per room: named walls no other room names
  Runs adj;                // per record: neighbours by room, keys once each
};

// Rooms a step of the key lookups takes at a time.
constexpr std::size_t NAMES_GRAIN = 64;

Net net_of(const Rooms& rooms, const M::WallList& ws, const WallIndex& index, const FeatureMemo* prev,
           std::vector<const Feat*>& kept) {
  const std::size_t n = rooms.size();
  Net net;
  auto key = [&](int i) -> const std::string& { return rooms[std::size_t(i)]->key; };

  // Owners: every key once unless two rooms share one. The last analysis's
  // records find most keys; only the keys it lacks are compared among themselves.
  kept.assign(n, nullptr);
  bool checked = false;
  if (prev && !prev->feats.empty()) {
    std::vector<char> seen(prev->feats.size(), 0);
    std::vector<std::string_view> fresh;
    std::ptrdiff_t shift = 0;
    for (std::size_t i = 0; i < n && !net.repeated; ++i) {
      const std::ptrdiff_t hint = std::ptrdiff_t(i) + shift;
      const Feat* f = prev->find(key(int(i)), hint < 0 ? prev->feats.size() : std::size_t(hint));
      if (!f) {
        fresh.push_back(key(int(i)));
        continue;
      }
      const std::size_t j = std::size_t(f - prev->feats.data());
      shift = std::ptrdiff_t(j) - std::ptrdiff_t(i);
      if (seen[j]) net.repeated = true;
      seen[j] = 1;
      kept[i] = f;
    }
    std::sort(fresh.begin(), fresh.end());
    if (std::adjacent_find(fresh.begin(), fresh.end()) != fresh.end()) net.repeated = true;
    checked = !net.repeated;
  }
  net.owner.resize(n);
  if (checked) {
    for (std::size_t i = 0; i < n; ++i) net.owner[i] = int(i);
  } else {
    std::unordered_map<std::string_view, int> owner_of;
    owner_of.reserve(n);
    for (std::size_t i = 0; i < n; ++i) owner_of.insert_or_assign(std::string_view(key(int(i))), int(i));
    for (std::size_t i = 0; i < n; ++i) net.owner[i] = owner_of.at(key(int(i)));
    net.repeated = owner_of.size() != n;
  }

  // The walls each key names (looked up side by side), and the slot of each named wall.
  std::vector<std::vector<int>> names(n);
  orvu::parallel::for_each_index(n, NAMES_GRAIN, [&](std::size_t i) {
    const std::string_view k = key(int(i));
    std::size_t start = 0;
    while (start <= k.size()) {
      const std::size_t end = std::min(k.find(',', start), k.size());
      if (end > start)
        if (const int at = index.at(k.substr(start, end - start)); at >= 0) names[i].push_back(at);
      start = end + 1;
    }
  });
  std::vector<int> slot_of(ws.size(), -1), named;  // named: rooms naming the slot
  net.walls.at.reserve(n * 4);
  net.walls.start.reserve(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    for (const int at : names[i]) {
      net.walls.at.push_back(at);
      if (slot_of[std::size_t(at)] < 0) {
        slot_of[std::size_t(at)] = int(net.order.size());
        net.order.push_back(at);
        named.push_back(0);
      }
      ++named[std::size_t(slot_of[std::size_t(at)])];
    }
    net.walls.close();
  }
  // The rooms naming each wall, in the rooms' order.
  net.wall_rooms.start.resize(net.order.size() + 1);
  for (std::size_t s = 0; s < net.order.size(); ++s) net.wall_rooms.start[s + 1] = net.wall_rooms.start[s] + named[s];
  net.wall_rooms.at.resize(net.walls.at.size());
  std::vector<int> fill(net.wall_rooms.start.begin(), net.wall_rooms.start.end() - 1);
  net.n_ext.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (int at : net.walls.of(i)) {
      const std::size_t s = std::size_t(slot_of[std::size_t(at)]);
      net.wall_rooms.at[std::size_t(fill[s]++)] = int(i);
      if (named[s] <= 1) ++net.n_ext[i];
    }

  // Neighbours: each pair of rooms naming a wall, wall by wall, gives each
  // record the other's key once; the additions are grouped by record in order.
  std::vector<std::pair<int, int>> adds;
  for (std::size_t s = 0; s < net.order.size(); ++s) {
    const auto rs = net.wall_rooms.of(s);
    for (std::size_t i = 0; i < rs.size(); ++i)
      for (std::size_t j = i + 1; j < rs.size(); ++j) {
        if (key(rs[i]) == key(rs[j])) continue;
        adds.emplace_back(net.owner[std::size_t(rs[i])], rs[j]);
        adds.emplace_back(net.owner[std::size_t(rs[j])], rs[i]);
      }
  }
  net.adj = keys_once(n, adds, key);
  return net;
}

}  // namespace

FeatureMemo::FeatureMemo(Feats records, std::shared_ptr<const WallIndex> index, const FeatureMemo* like)
    : feats(std::move(records)), walls(std::move(index)) {
  const auto by_key = [&](int a, int b) { return feats[std::size_t(a)]->key < feats[std::size_t(b)]->key; };
  if (!like || like->feats.empty()) {
    sorted.resize(feats.size());
    for (std::size_t i = 0; i < feats.size(); ++i) sorted[i] = int(i);
    std::sort(sorted.begin(), sorted.end(), by_key);
    return;
  }
  // The keys the last memo holds come in its key order; the few new ones are
  // sorted alone and merged in.
  std::vector<int> now(like->feats.size(), -1), fresh;
  std::ptrdiff_t shift = 0;
  for (std::size_t i = 0; i < feats.size(); ++i) {
    const std::ptrdiff_t hint = std::ptrdiff_t(i) + shift;
    const Feat* f = like->find(feats[i]->key, hint < 0 ? like->feats.size() : std::size_t(hint));
    if (!f) {
      fresh.push_back(int(i));
      continue;
    }
    const std::size_t j = std::size_t(f - like->feats.data());
    shift = std::ptrdiff_t(j) - std::ptrdiff_t(i);
    now[j] = int(i);
  }
  std::vector<int> known;
  known.reserve(feats.size() - fresh.size());
  for (int j : like->sorted)
    if (now[std::size_t(j)] >= 0) known.push_back(now[std::size_t(j)]);
  std::sort(fresh.begin(), fresh.end(), by_key);
  sorted.resize(feats.size());
  std::merge(known.begin(), known.end(), fresh.begin(), fresh.end(), sorted.begin(), by_key);
}

const Feat* FeatureMemo::find(const std::string& key, std::size_t hint) const {
  if (hint < feats.size() && feats[hint]->key == key) return &feats[hint];
  auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                             [&](int i, const std::string& k) { return feats[std::size_t(i)]->key < k; });
  return it != sorted.end() && feats[std::size_t(*it)]->key == key ? &feats[std::size_t(*it)] : nullptr;
}

std::pair<Feats, FeatMap> _features(M::Project& project, const Rooms& rooms, const FeatureMemo* prev,
                                    std::vector<bool>* reused, std::shared_ptr<const WallIndex>* index_out,
                                    Neighbours* neighbours) {
  const std::size_t n = rooms.size();
  const M::WallList& ws = project.walls();
  std::shared_ptr<const WallIndex> index = prev && prev->walls && prev->walls->made_for(ws)
                                               ? prev->walls
                                               : std::make_shared<const WallIndex>(ws);
  if (index_out) *index_out = index;
  std::vector<const Feat*> found;
  const Net net = net_of(rooms, ws, *index, prev, found);
  // A key shared by two rooms gives their records parts of each other: no record is taken again then.
  if (net.repeated) prev = nullptr;
  if (neighbours && !net.repeated) *neighbours = Neighbours{net.adj.start, net.adj.at};

  std::vector<Gathered> gath(n);
  for (std::size_t i = 0; i < n; ++i) {
    gath[i].walls = net.walls.of(i);
    gath[i].n_ext_walls = net.n_ext[i];
    gath[i].adj = net.adj.of(i);
  }
  const Lists in{rooms, ws};

  const RoomGeo geo(rooms);
  auto key = [&](int i) -> const std::string& { return rooms[std::size_t(i)]->key; };
  auto owner = [&](int i) { return net.owner[std::size_t(i)]; };
  auto of = [&](int i) -> Gathered& { return gath[std::size_t(owner(i))]; };
  // Entries and door links by record, in the order the walk finds them.
  std::vector<std::pair<int, Seen>> win_adds, door_adds, ext_adds;
  std::vector<std::pair<int, int>> link_adds;

  TextAnswers sliding{[](const std::string& part) { return D::part_variant(part) == "door_slide"; }};
  std::vector<int> side_at;
  for (std::size_t slot = 0; slot < net.order.size(); ++slot) {
    const M::Wall& w = *ws[std::size_t(net.order[slot])];
    const auto rs = net.wall_rooms.of(slot);
    for (const auto& o : w.openings) {
      if (!o) continue;
      const double L = num::py_max(w.length(), 1.0);
      const double s = num::py_max(0.0, num::py_min(o->s.value() + o->width.value() * 0.5, L));
      const G::Point pt = w.point(s);
      sides(geo, w, s, side_at);
      if (side_at.empty()) {
        int best = -1;
        double best_d = 0.0;
        for (int r : rs) {
          const double d = G::dist(G::polygon_centroid(_room_poly_ref(*rooms[std::size_t(r)])), pt);
          if (best < 0 || d < best_d) {
            best = r;
            best_d = d;
          }
        }
        if (best >= 0) side_at.push_back(best);
      }
      const bool is_win = o->kind == "window";
      Seen base{.wall = &w, .op = o.get(), .pt = pt, .width = o->width.value(), .slide = sliding(o->part),
                .is_win = is_win};
      const bool ext = side_at.size() == 1;
      for (int r : side_at) {
        Seen e = base;
        e.ext = ext;
        (is_win ? win_adds : door_adds).emplace_back(owner(r), e);
      }
      if (side_at.size() == 2 && !is_win) {
        link_adds.emplace_back(owner(side_at[0]), side_at[1]);
        link_adds.emplace_back(owner(side_at[1]), side_at[0]);
      }
      if (ext) {
        Gathered& g = of(side_at[0]);
        if (is_win) {
          ++g.ext_win;
          g.win_max = num::py_max(g.win_max, base.width);
        } else {
          ext_adds.emplace_back(owner(side_at[0]), base);
        }
      }
    }
  }

  TextAnswers windowish{[](const std::string& part) {
    try {
      return D::part_is_window(part);
    } catch (...) {
      return false;
    }
  }};
  for (const auto& fp : project.free_parts()) {
    if (!fp) continue;
    const G::Point pt{fp->cx.value(), fp->cy.value()};
    const int r = room_near(geo, pt);
    if (r < 0) continue;
    Gathered& g = of(r);
    const bool is_win = windowish(fp->part);
    const Seen e{.fp = fp.get(), .pt = pt, .width = fp->width(), .ext = true, .is_win = is_win};
    if (is_win) {
      if (g.n_ext_walls != 0) {
        ++g.ext_win;
        g.win_max = num::py_max(g.win_max, e.width);
      }
      win_adds.emplace_back(owner(r), e);
    } else {
      door_adds.emplace_back(owner(r), e);
    }
  }
  const auto windows = Grouped<Seen>::of_adds(n, win_adds), doors = Grouped<Seen>::of_adds(n, door_adds),
             ext_doors = Grouped<Seen>::of_adds(n, ext_adds);
  const Runs links = keys_once(n, link_adds, key);
  for (std::size_t i = 0; i < n; ++i) {
    gath[i].windows = windows.of(i);
    gath[i].doors = doors.of(i);
    gath[i].ext_doors = ext_doors.of(i);
    gath[i].links = links.of(i);
  }

  Feats feats(n);
  if (reused) reused->assign(n, false);
  std::vector<std::size_t> fresh;
  for (std::size_t i = 0; i < n; ++i) {
    if (prev)
      if (const Feat* f = found[i]; f && made_from(**f, *rooms[i], geo.poly(int(i)), gath[i], in)) {
        feats[i] = *f;
        if (reused) (*reused)[i] = true;
        continue;
      }
    fresh.push_back(i);
  }
  // The new records each on its own (what they read is gathered), side by side.
  orvu::parallel::for_each_index(fresh.size(), FEATURE_GRAIN, [&](std::size_t k) {
    const std::size_t i = fresh[k];
    feats[i] = make_features(*rooms[i], geo.poly(int(i)), gath[i], in);
  });
  FeatMap fb;
  fb.index = orvu::rooms::detail::FlatIndex(n);
  fb.recs.reserve(n);
  for (const Feat& f : feats) fb.put(f);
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
                        .dir = _side_of(best_f->bbox, best_d->pt),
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
