/*
 * Settles which wall the main pieces of a room go to, by writing fields into the specs in place.
 * The room kind picks one strategy, which weighs the wall edges against the door and window zones
 * and records its choice as a wall index plus a position along that wall, 0 at its start and 1 at
 * its end. The bedroom and living room strategies keep a wall a spec already names, while the
 * bathroom one overwrites the shower's. The living room also yields its TV wall, chosen before any
 * sofa is placed because sofas, side pieces and the remaining specs are set relative to it.
 * Lengths are in millimetres and edge normals point into the room.
 */
#include "autogen/strategies.h"

#include "autogen/feature_walls.h"
#include "autogen/groups.h"
#include "autogen/kitchen_kit.h"
#include "autogen/search.h"
#include "base/num.h"
#include "data/furniture.h"
#include "geom/polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

// A field that is present but null counts as held, so callers that care about null have to test
// the value too.
bool has(const Value& sp, std::string_view k) { return sp.is_object() && sp.contains(std::string(k)); }

// A wall index held by a spec field: an integer within the edge list.
std::optional<long long> wall_index(const Value& v, std::size_t n) {
  // A number not stored as an integer is refused rather than rounded, so the result can index the
  // edge list directly.
  if (!v.is_number_integer()) return std::nullopt;
  const long long i = v.get<long long>();
  if (i < 0 || i >= (long long)n) return std::nullopt;
  return i;
}

using G::dot;

// What of wall j lies straight across from wall i: the stretch of i (from its
// start) that j covers, and how far in front of i the middle of that stretch
// meets j. Nothing across when j does not face i within 60 degrees.
struct Across {
  // Both ends are measured along wall i from its start; all zero means nothing lies across.
  double from = 0.0, to = 0.0, dist = 0.0;
  double len() const { return to - from; }
};

// Projects both ends of j onto i and clips them to i's length. Example: i runs from (0,0) to
// (4000,0) facing up, j from (5000,3000) to (1000,3000) facing down. The ends project to 5000 and
// 1000, the shared stretch is 1000 to 4000 and its middle 2500. That is 0.625 of the way along j,
// at (2500,3000), so dist is 3000.
Across across(const Edge& i, const Edge& j) {
  Across a;
  if (!(dot(i.n, j.n) <= -0.5)) return a;
  const double t0 = dot(j.a - i.a, i.u), t1 = dot(j.a + j.u * j.len - i.a, i.u);
  a.from = std::max(0.0, std::min(t0, t1));
  a.to = std::min(i.len, std::max(t0, t1));
  // A fresh value is returned because from and to are already filled and could give a negative
  // length. The 1 mm test also keeps the division below away from zero.
  if (!(a.to > a.from) || !(std::fabs(t1 - t0) > 1.0)) return Across{};
  const double tm = (a.from + a.to) / 2;
  const G::Point q = j.a + j.u * ((tm - t0) / (t1 - t0) * j.len);
  a.dist = dot(q - i.a, i.n);
  return a;
}

// A sofa backing on j sees a TV on i: a stretch of at least 1.2 m straight
// across, the sofa's and the TV's middles (about 700 mm in front of the two
// walls together) 2 to 6 m apart.
bool sees(const Edge& i, const Edge& j) {
  // Walls 3000 apart give 2300 between the middles and pass; walls 6800 apart give 6100 and fail.
  const Across a = across(i, j);
  return a.len() >= 1200.0 && a.dist - 700.0 >= VIEW_MIN && a.dist - 700.0 <= 6000.0;
}


}  // namespace

// Only the living room returns a wall index, that of the TV; for the other kinds the outcome is in
// the specs alone.
std::optional<long long> _room_strategy(std::string_view kind, Specs& specs, const std::vector<Edge>& edges,
                                        const std::vector<Rect>& doors, const std::vector<Rect>& wins,
                                        const std::optional<G::Ring>& poly, const std::optional<G::Ring>& inset) {
  if (kind == "主卧" || kind == "次卧" || kind == "儿童房") {
    _strategy_bedroom(specs, edges, doors, wins);
  } else if (kind == "客厅") {
    return _strategy_living(specs, edges, doors, wins, poly, inset);
  } else if (kind == "厨房") {
    _strategy_kitchen(specs, edges, doors, wins, poly, inset);
  } else if (kind == "卫生间") {
    _strategy_bathroom(specs, edges, doors, wins, poly, inset);
  }
  return std::nullopt;
}

// The first bed takes the front wall of the ranking, large cabinets take the following walls one
// each, and pieces placed near the bed are split between its two sides.
void _strategy_bedroom(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                       const std::vector<Rect>& wins) {
  const auto rank = _wall_rank(edges, doors, wins);
  if (rank.empty()) return;
  std::optional<std::size_t> bed;
  for (std::size_t i = 0; i < specs.size() && !bed; ++i)
    if (_cat_of(text_of(get(specs[i], "key"))) == "床") bed = i;
  if (!bed) return;
  Value& b = specs[*bed];
  // A bed that already names its wall is left as it is, and no position is added for it.
  if (!has(b, "wall")) {
    b["wall"] = rank.front();
    if (!has(b, "pos_t")) b["pos_t"] = 0.5;
  }
  const std::string bedkey = text_of(get(b, "key"));
  const Value bed_wall = get(b, "wall");
  // Ranked walls from the second on, without the one the bed stands on, still in ranking order.
  std::vector<int> free;
  for (std::size_t k = 1; k < rank.size(); ++k)
    if (!(bed_wall.is_number() && num::equal(bed_wall, Value(rank[k])))) free.push_back(rank[k]);
  std::size_t wi = 0;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    Value& sp = specs[i];
    if (i == *bed || has(sp, "wall")) continue;
    const std::string key = text_of(get(sp, "key"));
    if (_cat_of(key) != "柜类") continue;
    D::Dims dims;
    try {
      dims = D::default_dims(key);
    } catch (const std::exception&) {
      continue;
    }
    // Only footprints of at least 0.35 m² claim a wall: 600 x 600 is 360000 and does, 500 x 600 is
    // 300000 and does not.
    if (!(dims[0] * dims[1] >= 350000.0)) continue;
    // Once the free walls run out, the remaining cabinets keep no wall.
    if (wi < free.size()) {
      sp["wall"] = free[wi++];
      if (!has(sp, "pos_t")) sp["pos_t"] = 0.5;
    }
  }
  // Matching pieces alternate +1, -1, +1 in spec order; skipped specs do not use up a turn.
  int sign = 1;
  for (Value& sp : specs) {
    if (text_of(get(sp, "mode")) == "center") continue;
    const Value& near = get(sp, "near");
    if (!near.is_string() || (text_of(near) != "#床" && text_of(near) != bedkey)) continue;
    // The category tag is replaced by the actual bed key, so the link names one model.
    sp["near"] = bedkey;
    sp["side"] = true;
    sp["flank"] = sign;
    sign = -sign;
  }
}

// Finds the edge whose normal agrees with the rect's face and whose line runs closest to the
// rect's centre, and returns the centre's distance along that edge. For an edge from (0,0) along x
// facing up, a centre at (1200,80) is 80 off the line and gives t = 1200. Without a face the zero
// vector matches no edge and the index is empty. The distance is not clamped to the edge's length.
std::pair<std::optional<long long>, double> _wall_of_rect(const std::vector<Edge>& edges, const Rect& r) {
  if (edges.empty()) return {std::nullopt, 0.0};
  const G::Point f = r.face.value_or(G::Point{0.0, 0.0});
  std::optional<long long> best;
  double t = 0.0, best_off = 1e18;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    if (!(dot(e.n, f) >= 0.99)) continue;
    const double off = (r.cx - e.a.x) * e.n.x + (r.cy - e.a.y) * e.n.y;
    // The centre may lie up to 60 mm behind the wall line. On equal distance the earlier edge
    // stays.
    if (!(off >= -60) || !(std::fabs(off) < best_off)) continue;
    best = (long long)i;
    best_off = std::fabs(off);
    t = (r.cx - e.a.x) * e.u.x + (r.cy - e.a.y) * e.u.y;
  }
  return {best, t};
}

// Tries the first shower in each roughly square corner, scores the positions that fit and writes
// the best one, with the full ranked list beside it. Without a shower, with fewer than four edges
// or with no corner that fits, no wall is written.
void _strategy_bathroom(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                        const std::vector<Rect>& wins, const std::optional<G::Ring>& poly,
                        const std::optional<G::Ring>& inset) {
  Value* sp = nullptr;
  for (Value& s : specs)
    if (in_keys(_SHOWER_KEYS, text_of(get(s, "key")))) {
      sp = &s;
      break;
    }
  if (!sp || edges.size() < 4) return;
  D::Dims dims;
  try {
    dims = D::default_dims(text_of(get(*sp, "key")));
  } catch (const std::exception&) {
    return;
  }
  double bw = dims[0], bd = dims[1];
  if (poly && !poly->empty()) {
    const G::Bbox bb = G::polygon_bbox(*poly);
    // When the room's bounding box is under 1050 on its short side, the shower is exchanged for
    // its smaller model, if the table has one. The size has to be read again, as all the fitting
    // below uses it.
    if (std::min(bb.max_x - bb.min_x, bb.max_y - bb.min_y) < 1050.0) {
      const std::string key = text_of(get(*sp, "key"));
      for (const auto& [from, to] : _SHOWER_SMALL)
        if (from == key) {
          (*sp)["key"] = std::string(to);
          try {
            const auto d2 = D::default_dims(to);
            bw = d2[0];
            bd = d2[1];
          } catch (const std::exception&) {
            return;
          }
          break;
        }
    }
  }
  // Read again because the exchange above may have changed it.
  const std::string key = text_of(get(*sp, "key"));
  struct Cand {
    double score;
    long long idx;
    double pos_t;
    Seg win;
  };
  std::vector<Cand> cands;
  const std::size_t n = edges.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Corner k is the start of edge k, where the previous edge ends; the added n wraps corner 0
    // round to the last edge.
    const std::size_t ia = (k + n - 1) % n;
    const Edge &A = edges[ia], &B = edges[k];
    // Lets through normals within about 11.5 degrees of a right angle.
    if (!(std::fabs(dot(A.n, B.n)) <= 0.2)) continue;
    const G::Point v = B.a;
    struct Try {
      const Edge &back, &side;
      long long idx;
      double pos_t;
    };
    // Either wall can carry the back: the first has the corner at its end (pos_t 1), the second at
    // its start (pos_t 0).
    for (const Try& c : {Try{A, B, (long long)ia, 1.0}, Try{B, A, (long long)k, 0.0}}) {
      const int rot = _rot_for_back(-c.back.n.x, -c.back.n.y);
      const double ra = rot * std::numbers::pi / 180.0;
      // The model's x axis, once turned, must point away from the side wall to within about 8
      // degrees.
      if (!(std::cos(ra) * c.side.n.x + std::sin(ra) * c.side.n.y >= 0.99)) continue;
      if (c.back.len < bw + 2 * _SHOWER_EDGE || c.side.len < bd + 2 * _SHOWER_EDGE) continue;
      // Half the depth off the back wall and half the width off the side wall, plus the gap on
      // both.
      const G::Point cc = v + c.back.n * (bd / 2 + _SHOWER_GAP) + c.side.n * (bw / 2 + _SHOWER_GAP);
      const auto [hx, hy] = _half(bw, bd, rot);
      const Rect r{key, cc.x, cc.y, hx, hy, double(rot), c.back.n};
      if (poly && !poly->empty() && !_inside(*poly, inset, r)) continue;
      double dmin = 4000.0;
      if (!doors.empty()) {
        dmin = 1e18;
        for (const Rect& dz : doors) dmin = std::min(dmin, std::hypot(cc.x - dz.cx, cc.y - dz.cy));
      }
      // Door distance dominates: it gives up to 2000 points, wall length at most 60. A centre 2500
      // from the nearest door between walls of 1800 and 2400 scores 1250 + 36 = 1286. Each window
      // or door zone overlapped takes off 600, as much as 1200 mm of door distance.
      double score = 0.5 * std::min(dmin, 4000.0) + 0.02 * std::min({c.back.len, c.side.len, 3000.0});
      for (const Rect& z : wins)
        if (_overlap(r, z, 0.0)) score -= 600;
      for (const Rect& z : doors)
        if (_overlap(r, z, 0.0)) score -= 600;
      // Half extent of the turned shower along the back wall. The window is measured from that
      // wall's start and reaches from the corner past the shower's half extent, so it stays at the
      // corner's end of the wall.
      const double ext = std::fabs(c.back.u.x) * hx + std::fabs(c.back.u.y) * hy, L = c.back.len;
      const Seg win = c.pos_t == 1.0 ? Seg{L - ext - _SHOWER_EDGE - 260, L} : Seg{0.0, ext + _SHOWER_EDGE + 260};
      cands.push_back({score, c.idx, c.pos_t, win});
    }
  }
  if (cands.empty()) return;
  // Stable, so equal scores keep the order of the corners round the room.
  std::stable_sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.score > b.score; });
  const auto win_of = [](const Seg& s) { return Value::array({s.first, s.second}); };
  (*sp)["wall"] = cands.front().idx;
  (*sp)["pos_t"] = cands.front().pos_t;
  (*sp)["_t_win"] = win_of(cands.front().win);
  // Holds every fitting corner, the chosen one first, as [wall, pos_t, [from, to]].
  Value corners = Value::array();
  for (const Cand& c : cands) corners.push_back(Value::array({c.idx, c.pos_t, win_of(c.win)}));
  (*sp)["_corners"] = std::move(corners);
}

// Unit vector from the first untagged door to the room's centroid, the direction one looks on
// entering. Empty when there is no such door.
std::optional<G::Point> _entrance_dir(const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                                      const G::Ring& poly, const std::optional<G::Ring>& inset) {
  (void)inset;
  const Rect* ent = nullptr;
  for (const Rect& d : doors)
    if (d.tag.empty()) {
      ent = &d;
      break;
    }
  if (!ent) return std::nullopt;
  G::Point c;
  try {
    c = G::polygon_centroid(poly);
  } catch (const std::exception&) {
    // When no centroid can be computed, the mean of the edges' start points replaces it.
    if (edges.empty()) return std::nullopt;
    c = {0.0, 0.0};
    for (const Edge& e : edges) c = c + e.a;
    c = c * (1.0 / double(edges.size()));
  }
  const G::Point v{c.x - ent->cx, c.y - ent->cy};
  const double L = std::hypot(v.x, v.y);
  // A door within 1 mm of the centre gives no usable direction, and dividing by L could blow up.
  if (!(L >= 1.0)) return std::nullopt;
  return G::Point{v.x / L, v.y / L};
}

// Picks the TV wall from the entrance direction, or from the sofa's wall when that gives none,
// then sets the main sofas opposite, the side pieces on other walls and the remaining specs around
// the TV. Empty when no main sofa or no usable pair of walls is found.
std::optional<long long> _strategy_living(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                                          const std::vector<Rect>& wins, const std::optional<G::Ring>& poly,
                                          const std::optional<G::Ring>& inset) {
  const auto rank = _wall_rank(edges, doors, wins);
  if (rank.empty()) return std::nullopt;
  const std::size_t n = edges.size();
  const auto is_sofa = [](const Value& sp) { return _cat_of(text_of(get(sp, "key"))) == "沙发"; };
  const auto is_side = [](const Value& sp) { return in_keys(_SOFA_SIDE_KEYS, text_of(get(sp, "key"))); };
  if (std::none_of(specs.begin(), specs.end(), is_sofa)) return std::nullopt;
  // A room whose sofas are all side pieces has no main sofa to face the TV: nothing to decide.
  if (std::none_of(specs.begin(), specs.end(), [&](const Value& sp) { return is_sofa(sp) && !is_side(sp); }))
    return std::nullopt;

  // A wall is clean when neither a window nor a door zone touches it.
  const auto clean = [&](std::size_t i) {
    return !_edge_zone_hits(edges[i], wins) && !_edge_zone_hits(edges[i], doors);
  };
  // The wall j != i across from i: one that sees it first (an L room has walls
  // facing i that lie beside it, not across), then the smallest (n_i . n_j, not
  // clean); the lowest index on ties.
  const auto opposite = [&](std::size_t i, bool prefer_clean) -> std::optional<std::size_t> {
    std::optional<std::size_t> best;
    std::tuple<int, double, int> best_key{};
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      // Compared left to right, smallest first, so cleanness only settles equal angles: a wall
      // with a window at dot -1 beats a clean one at -0.7.
      const std::tuple<int, double, int> key{sees(edges[i], edges[j]) ? 0 : 1, dot(edges[i].n, edges[j].n),
                                             prefer_clean && !clean(j) ? 1 : 0};
      if (!best || key < best_key) {
        best = j;
        best_key = key;
      }
    }
    return best;
  };

  std::optional<G::Point> d_in;
  if (poly && !poly->empty()) d_in = _entrance_dir(edges, doors, *poly, inset);
  std::optional<std::size_t> tv;
  if (d_in) {
    using Key = std::tuple<int, int, double, double, double>;
    const auto pick = [&](const std::vector<std::size_t>& pool) {
      std::optional<std::pair<std::size_t, Key>> best;
      for (const std::size_t i : pool) {
        const auto o = opposite(i, true);
        if (!o) continue;
        // What of the opposite wall lies across counts, not its whole length.
        const Across ac = across(edges[i], edges[*o]);
        const double facing = ac.len() > 0.0 ? ac.len() : edges[*o].len;
        // Compared left to right, largest first: a good viewing distance, a clean sofa wall, the
        // shared width up to 6 m, then how squarely the wall meets someone entering. Entering
        // along (0,1), a far wall with normal (0,-1) scores 1 and the door's own wall -1. Own
        // length comes last, and a full tie keeps the lower index.
        const Key key{sees(edges[i], edges[*o]) ? 1 : 0, clean(*o) ? 1 : 0, std::min(facing, 6000.0),
                      -dot(edges[i].n, *d_in), edges[i].len};
        if (!best || key > best->second) best = {i, key};
      }
      return best;
    };
    std::vector<std::size_t> pool, all;
    for (std::size_t i = 0; i < n; ++i) {
      all.push_back(i);
      if (clean(i)) pool.push_back(i);
    }
    auto best = pick(pool.empty() ? all : pool);
    // No clean wall has a sofa wall 2-6 m across (a room too wide one way, too
    // narrow the other): a wall with an opening that has one serves better.
    if (!pool.empty() && (!best || std::get<0>(best->second) == 0))
      if (auto any = pick(all); any && std::get<0>(any->second) == 1) best = any;
    if (best) tv = best->first;
  }
  // No entrance direction or no candidate: start from the sofa's wall and put the TV across from
  // it.
  if (!tv) {
    const auto first = std::find_if(specs.begin(), specs.end(), is_sofa);
    // The best backing wall that has a TV wall 2-6 m across, when one has.
    if (!has(*first, "wall")) {
      int wall = rank.front();
      for (const int r : rank)
        if (const auto o = opposite(std::size_t(r), false); o && sees(edges[std::size_t(r)], edges[*o])) {
          wall = r;
          break;
        }
      (*first)["wall"] = wall;
    }
    const auto sw = wall_index(get(*first, "wall"), n);
    if (!sw) return std::nullopt;
    tv = opposite(std::size_t(*sw), false);
    if (!tv) return std::nullopt;
  }
  const std::size_t tv_i = *tv;
  const auto sw0 = opposite(tv_i, true);
  // Looked up afresh from the TV side with clean walls preferred, so it may differ from the wall
  // the TV was derived from.
  if (!sw0) return std::nullopt;
  const G::Point n_tv = edges[tv_i].n;
  // Walls within 60 degrees of facing the TV; each main sofa carries this list.
  Value face = Value::array();
  for (std::size_t i = 0; i < n; ++i)
    if (i != tv_i && dot(n_tv, edges[i].n) <= -0.5) face.push_back((long long)i);

  // Fallback sofas right behind the first main sofa, ranked below the best main sofa.
  std::set<std::string> have;
  for (const Value& sp : specs) have.insert(text_of(get(sp, "key")));
  int best_rank = 99;
  std::optional<std::size_t> first_main;
  for (std::size_t i = 0; i < specs.size(); ++i)
    if (is_sofa(specs[i]) && !is_side(specs[i])) {
      if (!first_main) first_main = i;
      best_rank = std::min(best_rank, sofa_rank(text_of(get(specs[i], "key"))));
    }
  // Insertion starts behind the first main sofa, so that index stays valid while later ones shift.
  // This is why the lists of main and side sofas are built only afterwards.
  std::size_t at = *first_main + 1;
  for (const auto k : _SOFA_LADDER) {
    // A lower rank is better: with a best rank of 2, ladder entries of rank 3 and 4 are added and
    // those of 1 and 2 are not.
    if (have.count(std::string(k)) || !(sofa_rank(k) > best_rank)) continue;
    const std::string p = _present(k);
    // Checked again after the lookup, since the key that comes back may differ from the ladder's
    // and already be among the specs.
    if (!D::pickable(p) || have.count(p)) continue;
    specs.insert(specs.begin() + std::ptrdiff_t(at++), _spec(p, "wall"));
    have.insert(p);
  }
  // Main sofas: the first main sofa and those inserted behind it, then the later main sofas.
  std::vector<std::size_t> mains, sides;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const bool inserted = i > *first_main && i < at;
    if (inserted || (is_sofa(specs[i]) && !is_side(specs[i]))) mains.push_back(i);
    else if (is_sofa(specs[i])) sides.push_back(i);
  }
  const std::size_t sofa = mains.front();
  if (!has(specs[sofa], "wall")) specs[sofa]["wall"] = (long long)*sw0;
  const auto sw = wall_index(get(specs[sofa], "wall"), n);
  if (!sw) return std::nullopt;
  const Edge& se = edges[std::size_t(*sw)];
  // Across from the middle of what the two walls share, so the sofa looks at the TV
  // (in a plain room the TV wall's middle).
  const Edge& te = edges[tv_i];
  const Across ac = across(te, se);
  const G::Point tv_mid =
      ac.len() > 0.0 ? te.a + te.u * ((ac.from + ac.to) / 2) : te.a + te.u * (te.len / 2);
  // The shared middle is projected onto the sofa wall and turned into a fraction of its length.
  // With a 4000 mm sofa wall running the opposite way from x = 5000, a TV middle at x = 2500 gives
  // 2500 / 4000 = 0.625.
  const double tt = dot(tv_mid - se.a, se.u);
  const double pos_t = std::clamp(tt / std::max(se.len, 1.0), 0.0, 1.0);
  for (const std::size_t i : mains) {
    Value& sp = specs[i];
    // Fallback sofas inherit the first sofa's wall and position, while a later main sofa with its
    // own wall keeps it.
    if (!has(sp, "wall")) sp["wall"] = *sw;
    if (!has(sp, "pos_t")) sp["pos_t"] = pos_t;
    sp["_face_walls"] = face;
    sp["_not_wall"] = (long long)tv_i;
  }
  // Side pieces avoid the sofa and TV walls and each other's; when every ranked wall is used, a
  // piece stays without one.
  std::set<long long> used{*sw, (long long)tv_i};
  for (const std::size_t i : sides) {
    Value& sp = specs[i];
    sp["_not_wall"] = (long long)tv_i;
    // A null or empty wall counts as unset here, so the piece still gets one from the ranking.
    if (const Value& w = get(sp, "wall"); has(sp, "wall") && !w.is_null() && !(w.is_string() && w.empty())) {
      if (const auto wi = num::to_int(w)) used.insert(*wi);
      continue;
    }
    for (const int r : rank)
      if (!used.count(r)) {
        sp["wall"] = r;
        used.insert(r);
        break;
      }
  }
  for (std::size_t i = 0; i < specs.size(); ++i) {
    Value& sp = specs[i];
    if (i == sofa || has(sp, "wall")) continue;
    // Specs that name an opposite piece and have no wall yet go on the TV wall.
    if (!text_of(get(sp, "opp")).empty()) sp["wall"] = (long long)tv_i;
  }
  // Runs last so that a ban already set on a sofa is kept; other keys not accepted on a feature
  // wall are barred from the TV wall.
  for (Value& sp : specs)
    if (!_on_feature_wall_ok(get(sp, "key").is_string() ? get(sp, "key").get<std::string>() : std::string()) && !has(sp, "_not_wall")) sp["_not_wall"] = (long long)tv_i;
  return (long long)tv_i;
}

}  // namespace orvu::autogen
