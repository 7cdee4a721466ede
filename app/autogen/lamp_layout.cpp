/*
 * Turns a loose list of lamp roles into placed lamp records for one room. _norm_lamp_roles first
 * brings every accepted entry to a tag with a lamp or a count; layout_lamps then takes the rows in
 * order and finds points for each tag from the room's middle, its walls, the bed or another placed
 * piece. All points go through Layout::add, which drops a lamp that overlaps an earlier one, so
 * the order of the roles decides which of two rivals stays. Roles that find no place are left out
 * without an error.
 */
#include "autogen/lamp_layout.h"

#include "autogen/anchors.h"
#include "autogen/feature_walls.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/furniture.h"
#include "autogen/search.h"
#include "data/lamps.h"
#include "geom/polygon.h"

#include <algorithm>
#include <cmath>

namespace orvu::autogen {

namespace D = orvu::data;
namespace G = orvu::geom;

std::string _lamp_of_cat(const std::vector<std::string_view>& cats) {
  const auto& order = D::LAMP_ORDER();
  const Value& table = D::LAMPS();
  // The order of cats is the preference: a later category is tried only when no lamp at all has
  // the earlier one. Within a category the first in LAMP_ORDER wins.
  for (const std::string_view cat : cats)
    for (const std::string& k : order)
      if (text_of(get(get(table, k.c_str()), "cat")) == cat) return k;
  return {};
}

namespace {

bool is_tag(std::string_view t) { return in_keys(_ROLE_TAGS, t); }

bool known_lamp(const Value& v) { return v.is_string() && D::lamp(v.get_ref<const std::string&>()) != nullptr; }

// A down-light count from a role's arg: 2 when unset or unreadable, else 1..8.
int down_count(const Value& arg) {
  if (arg.is_null() || (arg.is_string() && arg.get_ref<const std::string&>().empty())) return 2;
  std::optional<std::int64_t> n;
  if (arg.is_number() || arg.is_boolean())
    n = num::to_int(arg);
  else if (arg.is_string())
    n = num::parse_int(arg.get_ref<const std::string&>());
  if (!n) return 2;
  if (*n == 0) return 2;
  // A count of 12 becomes 8 and -3 becomes 1, while 0 was already read as unset and gave 2.
  return int(std::clamp<std::int64_t>(*n, 1, 8));
}

const Value& first_set(const Value& m, const char* a, const char* b) {
  const Value& x = get(m, a);
  return text_or_empty(x).empty() ? get(m, b) : x;
}

}  // namespace

// An entry may be a string (a tag or a lamp key), an array of tag and argument, or an object with
// role or tag and key or lamp.
std::vector<LampRow> _norm_lamp_roles(const Value& roles) {
  std::vector<LampRow> out;
  if (!roles.is_array()) return out;
  for (const Value& e : roles) {
    // The limit counts accepted rows, so entries that are skipped do not use it up.
    if (out.size() >= _LAMP_ROLES_MAX) break;
    std::string tag;
    Value arg = "";
    if (e.is_string()) {
      const std::string& s = e.get_ref<const std::string&>();
      if (is_tag(s)) {
        tag = s;
      } else if (const auto lamp = D::lamp(s)) {
        // A bare lamp key takes its role from the lamp's category. For "down" the key is dropped,
        // since that role's argument is a count.
        tag = std::string(lamp_tag_by_cat(text_of(get(*lamp, "cat"))));
        if (tag != "down") arg = s;
      }
    } else if (e.is_array() && !e.empty()) {
      tag = text_form(e[0]);
      if (e.size() > 1) arg = e[1];
    } else if (e.is_object()) {
      tag = text_or_empty(first_set(e, "role", "tag"));
      const Value& a = first_set(e, "key", "lamp");
      if (!text_or_empty(a).empty()) arg = a;
    }
    if (!is_tag(tag)) continue;
    if (tag == "down") {
      out.push_back({"down", "", down_count(arg)});
      continue;
    }
    // An argument that names no known lamp is replaced by the first lamp of the role's category;
    // if there is none, the role is dropped.
    std::string lamp = known_lamp(arg) ? arg.get<std::string>() : _lamp_of_cat(role_def_cat(tag));
    if (!lamp.empty()) out.push_back({tag, std::move(lamp), 0});
  }
  return out;
}

const Rect* _find_cat_rect(const std::vector<Rect>& rects, std::string_view cat) {
  for (const Rect& r : rects)
    if (text_of(get(*D::furniture(r.key), "cat")) == cat) return &r;
  return nullptr;
}

bool _edge_windowed(const Edge& e, const std::vector<Rect>& wins, double tol) {
  for (const Rect& w : wins) {
    const G::Point c{w.cx, w.cy};
    // Clamping to the wall's ends measures a window beyond a corner from that corner, not from the
    // endless line. Only the window's centre counts, not its width.
    const double t = std::min(std::max(G::dot(c - e.a, e.u), 0.0), e.len);
    if (G::dist(c, e.a + e.u * t) < tol) return true;
  }
  return false;
}

const Edge* _bed_head_edge(const std::vector<Edge>& edges, const Rect& bed) {
  const G::Point f = bed.face.value_or(G::Point{0.0, 1.0});
  const Edge* best = nullptr;
  double best_d = 1e18;
  for (const Edge& e : edges) {
    // The head wall's inward normal points the way the bed faces, within about 45 degrees. Among
    // such walls the one whose line is nearest wins; the result points into edges, or is null when
    // no wall qualifies.
    if (G::dot(e.n, f) < 0.7) continue;
    const double d = std::fabs(G::dot(G::Point{bed.cx, bed.cy} - e.a, e.n));
    if (d < best_d) {
      best = &e;
      best_d = d;
    }
  }
  return best;
}

namespace {

// The box of a lamp lamp_w wide at p whose back is out behind p on edge e (at least 90 mm square).
Rect lamp_probe(G::Point p, const Edge& e, double lamp_w, double out) {
  Rect probe;
  probe.key = "__lamp__";
  probe.cx = p.x;
  probe.cy = p.y;
  // On a wall along x, a lamp 300 wide with out 120 gives hx 150 and hy 120.
  probe.hx = std::max(45.0, std::fabs(e.u.x) * lamp_w / 2.0 + std::fabs(e.n.x) * out);
  probe.hy = std::max(45.0, std::fabs(e.u.y) * lamp_w / 2.0 + std::fabs(e.n.y) * out);
  return probe;
}

}  // namespace

std::optional<std::vector<G::Point>> _bed_lamp_ps(const Edge& e, const Rect& bed, const G::Ring& poly,
                                                  const std::vector<Rect>& wins, double lamp_w, double lamp_d) {
  const double t0 = G::dot(G::Point{bed.cx, bed.cy} - e.a, e.u), h = _ext(bed, e.u);
  // The lamp's body stays off the side walls and its back on this wall's face.
  const double end = std::max(80.0, lamp_w / 2.0), out = lamp_d / 2.0;
  // Offsets from the bed's centre in order of preference; with h 900 they are 1160, 1020, 585 and
  // 1620, the third being within the bed's width.
  for (const double o : {h + 260.0, h + 120.0, h * 0.65, h + 720.0}) {
    std::vector<G::Point> pair;
    for (const double t : {t0 - o, t0 + o}) {
      // One failed side breaks off the pair, so an offset is used only when both lamps fit and
      // they stay symmetrical about the bed.
      if (t < end || t > e.len - end) break;
      const G::Point p = e.a + e.u * t + e.n * out;
      if (!G::point_in_poly(p, poly)) break;
      if (_door_blocked(lamp_probe(p, e, lamp_w, out), {}, wins)) break;
      pair.push_back(p);
    }
    if (pair.size() == 2) return pair;
  }
  return std::nullopt;
}

G::Point _room_middle(const G::Ring& poly, const std::vector<Edge>& edges) {
  G::Point c;
  // An outline without a usable centroid falls back to the centre of its bounding box.
  try {
    c = G::polygon_centroid(poly);
  } catch (const std::exception&) {
    const auto b = G::polygon_bbox(poly);
    c = {(b.min_x + b.max_x) / 2, (b.min_y + b.max_y) / 2};
  }
  if (G::point_in_poly(c, poly) || edges.empty()) return c;
  // Outside (an L-shaped room): the nearest point of the outline, moved in by
  // a lamp's half size so the lamp hangs in the room.
  const Edge* near = nullptr;
  G::Point foot;
  double best = 0.0;
  for (const Edge& e : edges) {
    const double t = std::min(std::max(G::dot(c - e.a, e.u), 0.0), e.len);
    const G::Point p = e.a + e.u * t;
    const double d = G::dist(c, p);
    if (!near || d < best) {
      near = &e;
      foot = p;
      best = d;
    }
  }
  // In a corner too tight for 90 mm, 1 mm may still lie inside; failing both, the lamp goes on the
  // outline itself.
  for (const double in : {90.0, 1.0})
    if (const G::Point p = foot + near->n * in; G::point_in_poly(p, poly)) return p;
  return foot;
}

// An unplaced host and a failed catalogue lookup both give nothing, so the caller simply moves on
// to its next host.
std::optional<double> _lamp_top(std::string_view host, const std::vector<Rect>& rects) {
  const Rect* r = _find_rect(rects, host);
  if (!r) return std::nullopt;
  try {
    return D::default_dims(r->key)[2];
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

constexpr double LAMP_HALF = 90.0;

// A size of the lamp's record; fallback when it has none.
double lamp_dim(const std::string& key, const char* k, double fallback) {
  const auto row = D::lamp(key);
  const auto v = row ? num::to_float(get(*row, k)) : std::nullopt;
  // A stored size of 0 counts as missing.
  return v && *v != 0.0 ? *v : fallback;
}
// Order is preference here and in TABLE_HOSTS: the first usable match gets the lamp.
constexpr std::array<std::string_view, 3> MIRROR_CABINETS = {"lib_iuz9jxhde1", "lib_w5zdgnsuiq", "lib_gfhqaesmwf"};
constexpr std::array<std::string_view, 8> TABLE_HOSTS = {
    "lib_classicnightstand_01", "lib_small_wooden_table_01", "lib_metal_office_desk", "lib_classicconsole_01",
    "lib_vintage_wooden_drawer_01", "lib_coffeetable_01",    "lib_gen_dining_square", "lib_side_table_01"};

// Sides longest first, equal lengths in outline order.
std::vector<const Edge*> by_length(const std::vector<Edge>& edges) {
  std::vector<const Edge*> out;
  for (const Edge& e : edges) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(), [](const Edge* a, const Edge* b) { return a->len > b->len; });
  return out;
}

// Collects the records of one layout_lamps call. It holds references to the caller's lists, so it
// must not outlive them, and it is filled by position: wins stands before doors, and swapping the
// two would still compile.
struct Layout {
  const std::vector<Edge>& edges;
  const Edge& long_e;
  const std::vector<Rect>& wins;
  const std::vector<Rect>& doors;
  std::vector<Value> out;
  std::vector<Rect> taken;

  void add(const std::string& key, double x, double y, double rot = 0.0, std::optional<double> z = std::nullopt) {
    const auto lamp = D::lamp(key);
    if (!lamp) return;
    std::string mount = text_or_empty(get(*lamp, "mount"));
    if (mount.empty()) mount = "ceil";
    // A height passed in wins. Otherwise wall lamps use their own z and ceiling lamps their hang,
    // 0 when absent; for other mounts z stays null.
    if (!z) {
      if (mount == "wall") {
        const auto v = num::to_float(get(*lamp, "z"));
        if (v && *v != 0.0) z = *v;
      } else if (mount == "ceil") {
        z = num::to_float(get(*lamp, "hang")).value_or(0.0);
      }
    }
    Rect r;
    r.key = key;
    r.cx = x;
    r.cy = y;
    r.hx = r.hy = LAMP_HALF;
    r.rot = rot;
    // taken holds lamps only, not furniture, and each counts as a 180 mm square whatever its real
    // size.
    for (const Rect& o : taken)
      if (_overlap(r, o, 0.0)) return;
    taken.push_back(r);
    Value rec = Value::object();
    rec["key"] = key;
    rec["cx"] = num::round_to(x, 1);
    rec["cy"] = num::round_to(y, 1);
    // Whole degrees in 0..359: -90 is stored as 270.
    rec["rot"] = std::int64_t(num::fmod_floor(std::trunc(rot), 360.0));
    rec["mount"] = mount;
    rec["z"] = z ? Value(*z) : Value();
    rec["on"] = true;
    out.push_back(std::move(rec));
  }

  void wall_spot(const std::string& key, int n = 1) {
    // A lamp hung on the wall has its back on it, off the doors and windows;
    // ceiling spots keep 160 mm off the wall.
    const auto row = D::lamp(key);
    const bool on_wall = row && text_or_empty(get(*row, "mount")) == "wall";
    const double lw = lamp_dim(key, "w", 140.0), out = on_wall ? lamp_dim(key, "d", 140.0) / 2.0 : 160.0;
    const auto points = [&](const Edge& e) {
      std::vector<G::Point> ps;
      // Even spacing without the ends: three lamps on a 4000 mm wall stand at 1000, 2000 and 3000,
      // a single one in the middle.
      for (int i = 0; i < n; ++i) ps.push_back(e.a + e.u * (e.len * (i + 1) / (n + 1)) + e.n * out);
      return ps;
    };
    const auto clear = [&](const Edge& e) {
      if (!on_wall) return true;
      for (const G::Point& p : points(e)) {
        const Rect probe = lamp_probe(p, e, lw, out);
        if (_door_blocked(probe, {}, wins) || _door_blocked(probe, {}, doors)) return false;
      }
      return true;
    };
    const Edge* side = nullptr;
    // The first round wants the longest wall with no window near it. The second accepts a windowed
    // wall as long as the lamps themselves miss the openings.
    for (const Edge* e : by_length(edges))
      if (!_edge_windowed(*e, wins) && clear(*e)) {
        side = e;
        break;
      }
    if (!side)
      for (const Edge* e : by_length(edges))
        if (clear(*e)) {
          side = e;
          break;
        }
    if (!side) {
      if (on_wall) return;  // no free stretch of wall for it
      side = &long_e;
    }
    const double rot = _rot_for_back(-side->n.x, -side->n.y);
    for (const G::Point& p : points(*side)) add(key, p.x, p.y, rot);
  }
};

}  // namespace

std::vector<Value> layout_lamps(const G::Ring& poly, const std::vector<LampRow>& roles, const std::vector<Rect>& rects,
                                const std::vector<Rect>& doors, const std::vector<Rect>& wins, const Routes& routes) {
  if (roles.empty() || poly.size() < 3) return {};
  const std::vector<Edge> edges = _edges(poly);
  if (edges.empty()) return {};
  const auto box = G::polygon_bbox(poly);
  const double short_side = std::min(std::max(box.max_x - box.min_x, 1.0), std::max(box.max_y - box.min_y, 1.0));
  const Edge* long_e = &edges.front();
  for (const Edge& e : edges)
    if (e.len > long_e->len) long_e = &e;
  const G::Point middle = _room_middle(poly, edges);
  Layout lay{edges, *long_e, wins, doors, {}, {}};

  for (const LampRow& role : roles) {
    const std::string& tag = role.role;
    if (tag == "main" || tag == "pend") {
      // Without a dining table a pendant goes to the room's middle, where it is dropped if a main
      // lamp already hangs there.
      const Rect* over = tag == "pend" ? _find_dining_rect(rects) : nullptr;
      lay.add(role.lamp, over ? over->cx : middle.x, over ? over->cy : middle.y);
    } else if (tag == "down") {
      const std::string key = _lamp_of_cat({"筒射灯", "吸顶灯"});
      const double s = std::min(short_side * 0.2, 900.0);
      const int n = std::max(role.count, 0);
      for (int i = 0; i < n; ++i) {
        // Lamps go round the walls, then round again further along: six lamps on four walls take
        // 35% of each, then 65% of the first two.
        const Edge& e = edges[std::size_t(i) % edges.size()];
        const double t = e.len * (std::size_t(i) < edges.size() ? 0.35 : 0.65);
        const G::Point p = e.a + e.u * t + e.n * s;
        lay.add(key, p.x, p.y);
      }
    } else if (tag == "wall2") {
      const double lw = lamp_dim(role.lamp, "w", 90.0), ld = lamp_dim(role.lamp, "d", 240.0);
      const Edge* side = long_e;
      std::optional<std::vector<G::Point>> pair;
      if (const Rect* bed = _find_cat_rect(rects, "床")) {
        const Edge* head = _bed_head_edge(edges, *bed);
        std::vector<const Edge*> cands;
        // The head wall is tried first even if it has a window; the others must be free of windows
        // and follow longest first.
        if (head) cands.push_back(head);
        for (const Edge* e : by_length(edges))
          if (e != head && !_edge_windowed(*e, wins)) cands.push_back(e);
        for (const Edge* e : cands)
          if ((pair = _bed_lamp_ps(*e, *bed, poly, wins, lw, ld))) {
            side = e;
            break;
          }
      }
      // No bed, or no wall that takes both lamps: they go either side of the longest wall's
      // middle, 680 mm from it on a 4000 mm wall and at most 750.
      if (!pair) {
        const double mid = side->len / 2.0, o = std::min(750.0, side->len * 0.17);
        pair = std::vector<G::Point>{};
        for (const double k : {-1.0, 1.0}) pair->push_back(side->a + side->u * (mid + k * o) + side->n * (ld / 2.0));
      }
      const double rot = _rot_for_back(-side->n.x, -side->n.y);
      for (const G::Point& p : *pair) lay.add(role.lamp, p.x, p.y, rot);
    } else if (tag == "spot") {
      lay.wall_spot(role.lamp, 3);
    } else if (tag == "mirror") {
      const Rect* cab = nullptr;
      for (const auto k : MIRROR_CABINETS)
        if ((cab = _find_rect(rects, k))) break;
      if (cab) {
        const G::Point f = cab->face.value_or(G::Point{0.0, 1.0});
        // Moves the lamp 60 mm from the cabinet's centre towards its back and turns it the way the
        // cabinet faces.
        lay.add(role.lamp, cab->cx - f.x * 60.0, cab->cy - f.y * 60.0, _rot_for_back(-f.x, -f.y));
      } else {
        lay.wall_spot(role.lamp, 1);
      }
    } else if (tag == "table") {
      for (const auto host : TABLE_HOSTS) {
        // The host's catalogue height becomes the lamp's z, so a host without one is passed over.
        // The search ends at the first that has it.
        const auto top = _lamp_top(host, rects);
        if (!top) continue;
        const Rect* r = _find_rect(rects, host);
        lay.add(role.lamp, r->cx, r->cy, r->rot, top);
        break;
      }
    } else if (tag == "floor") {
      // A corner place from the wall search, clear of the placed pieces, the doors and the walking routes.
      WallSearch opt;
      opt.routes = routes;
      const auto at = _best_wall(edges, _inset(poly, 30.0), poly, rects, doors, role.lamp,
                                 lamp_dim(role.lamp, "w", 420.0), lamp_dim(role.lamp, "d", 420.0),
                                 Value{{"mode", "corner"}}, Anchors{}, "corner", opt);
      if (at) lay.add(role.lamp, at->cx, at->cy, at->rot);
    }
  }
  // A member is not moved implicitly on return; without std::move the records would be copied.
  return std::move(lay.out);
}

}  // namespace orvu::autogen
