/*
 * Chooses one wall for the kitchen's counter and wall-cabinet kits and writes the choice into the
 * spec list. Door and window footprints are cut out of each wall as intervals, and the remaining
 * stretches, the clearance at the neighbouring corners and the depth of the room decide whether a
 * U, an L or a straight run fits there. The strategy scores every wall, keeps the best, then works
 * out width and centre again on that wall, with a slot for the fridge beside a straight run.
 * Distances along a wall run in mm from its start, while the stored position is a fraction of its
 * length.
 */
#include "autogen/kitchen_kit.h"

#include "autogen/feature_walls.h"
#include "autogen/groups.h"
#include "autogen/trace.h"
#include "base/num.h"
#include "data/furniture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;

std::optional<std::vector<RunBox>> _kit_world_boxes(const Rect& r) {
  double dr = 0.0;
  if (is_counter_kit(r.key))
    dr = _KIT_RUN_D_COUNTER;
  else if (is_wallcab_kit(r.key))
    dr = _KIT_RUN_D_WALLCAB;
  else
    return std::nullopt;
  // Floor modulo keeps the angle in 0..359, so -90 becomes 270; a rotation that is not finite
  // counts as 0.
  const double rr = std::isfinite(r.rot) ? num::fmod_floor(num::round_to(r.rot, 0), 360.0) : 0.0;
  const int rot = int(rr) % 360;
  const bool straight = rot % 180 == 0;
  // hx and hy describe the footprint as already turned, so a quarter turn swaps them back into the
  // kit's own width and depth: hx 300, hy 1200 at 90 degrees gives w 2400, l 600.
  const double w = straight ? 2 * r.hx : 2 * r.hy, l = straight ? 2 * r.hy : 2 * r.hx;
  const double a = rot * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);
  std::vector<RunBox> out;
  for (const RunBox& b : _kit_run_boxes(w, l, _kit_shape_of(r.key), dr)) {
    // Starts inside out so that the first corner sets all four sides. The result is the box around
    // the turned corners, exact at quarter turns and larger at other angles.
    RunBox o{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& [x, y] : {std::pair{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}) {
      const double px = r.cx + x * ca - y * sa, py = r.cy + x * sa + y * ca;
      o = {std::min(o.x0, px), std::min(o.y0, py), std::max(o.x1, px), std::max(o.y1, py)};
    }
    out.push_back(o);
  }
  return out;
}

std::optional<Seg> _kit_wall_zone_cut(const Edge& e, const Rect& z, double slack) {
  const double sgn = (z.cx - e.a.x) * e.n.x + (z.cy - e.a.y) * e.n.y;
  if (sgn < -slack) return std::nullopt;
  const double half_n = std::fabs(e.n.x) * z.hy + std::fabs(e.n.y) * z.hx;
  if (sgn - half_n > slack) return std::nullopt;
  const double t = (z.cx - e.a.x) * e.u.x + (z.cy - e.a.y) * e.u.y;
  if (t < -100 || t > e.len + 100) return std::nullopt;
  // Half the zone's size along the wall plus the margin: on a wall along x, a door with hx 450
  // centred at t 1000 blocks 430 to 1570. The cut may run past either wall end.
  const double half_u = std::fabs(e.u.x) * z.hx + std::fabs(e.u.y) * z.hy + 120;
  return Seg{t - half_u, t + half_u};
}

std::vector<Seg> _kit_free_segs(const Edge& e, const std::vector<Rect>& zones) {
  std::vector<Seg> segs{{0.0, e.len}};
  for (const Rect& z : zones) {
    const auto cut = _kit_wall_zone_cut(e, z);
    if (!cut) continue;
    const auto [c0, c1] = *cut;
    std::vector<Seg> next;
    for (const auto& [s0, s1] : segs) {
      if (c1 <= s0 || c0 >= s1) {
        next.emplace_back(s0, s1);
        continue;
      }
      // What is left on each side of the cut survives: 430 to 1570 out of 0 to 4000 leaves 0 to
      // 430 and 1570 to 4000. A cut over a whole stretch leaves nothing of it.
      if (c0 > s0) next.emplace_back(s0, c0);
      if (c1 < s1) next.emplace_back(c1, s1);
    }
    segs = std::move(next);
  }
  // Slivers of 1 mm or less go; written as a negation, the test also drops a stretch whose length
  // is NaN.
  std::erase_if(segs, [](const Seg& s) { return !(s.second - s.first > 1.0); });
  std::stable_sort(segs.begin(), segs.end(),
                   [](const Seg& a, const Seg& b) { return a.second - a.first > b.second - b.first; });
  return segs;
}

double _kit_free_span(const Edge& e, const std::vector<Rect>& zones) {
  const auto segs = _kit_free_segs(e, zones);
  return segs.empty() ? 0.0 : segs.front().second - segs.front().first;
}

double _kit_depth(const Edge& e, const G::Ring& poly) {
  double best = -INFINITY;
  for (const auto& p : poly) best = std::max(best, (p.x - e.a.x) * e.n.x + (p.y - e.a.y) * e.n.y);
  return best;
}

namespace {

// Shared by both leg functions, which differ only in what they pass for "straight". The second
// catalogue dimension is the leg, read from the white kit whatever palette the room uses.
double leg_reading(const std::string& shape, double straight) {
  if (shape == "straight") return straight;
  try {
    const double d = D::default_dims(_kit_key("counter", shape, "white"))[1];
    return std::isfinite(d) ? d : _KIT_RUN_D_COUNTER;
  } catch (const std::exception&) {
    return _KIT_RUN_D_COUNTER;
  }
}

// "(a, b)" with the elements in the trace form.
std::string tuple_text(const std::vector<Value>& items) {
  std::string out = "(";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + trace::repr(items[i]);
  return out + ")";
}

std::string seg_text(const std::optional<Seg>& s) {
  return s ? tuple_text({Value(s->first), Value(s->second)}) : "None";
}

}  // namespace

double _kit_leg_len(const std::string& shape) { return leg_reading(shape, 0.0); }

double _kit_leg_d(const std::string& shape) { return leg_reading(shape, _KIT_RUN_D_COUNTER); }

// Solves for the crossing of e's line with each side of the inset: t is the distance along e, w
// the fraction along that side. The smallest t counts, even a negative one. On a 3000 mm wall, t
// 40 gives a gap of 40 at the start and t 2900 a gap of 100 at the end; without a crossing the gap
// is 0.
InsetGap _inset_gap(const Edge& e, const std::optional<G::Ring>& inset) {
  if (!inset || inset->size() < 3) return {};
  const double L = std::max(e.len, 1.0);
  std::optional<double> tmin;
  const std::size_t N = inset->size();
  for (std::size_t i = 0; i < N; ++i) {
    const G::Point p = (*inset)[i], q = (*inset)[(i + 1) % N];
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double den = e.u.x * dy - e.u.y * dx;
    if (!(std::fabs(den) >= 1e-9)) continue;
    const double t = ((p.x - e.a.x) * dy - (p.y - e.a.y) * dx) / den;
    const double w = ((p.x - e.a.x) * e.u.y - (p.y - e.a.y) * e.u.x) / den;
    if (!(w >= -1e-6 && w <= 1.000001) || !std::isfinite(t)) continue;
    if (!tmin || t < *tmin) tmin = t;
  }
  if (!tmin) return {};
  // Only the corner next to the crossing loses clearance, by the crossing's distance from it.
  const double to_start = std::fabs(*tmin), to_end = std::fabs(*tmin - L);
  return to_end < to_start ? InsetGap{to_end, true} : InsetGap{to_start, false};
}

std::vector<Seg> _kit_corner_clear(const std::vector<Edge>& edges, const std::vector<Rect>& zones,
                                   const std::optional<G::Ring>& inset) {
  std::vector<Seg> out;
  for (const Edge& e : edges) {
    const auto segs = _kit_free_segs(e, zones);
    const double L = std::max(e.len, 1.0);
    // A stretch counts for a corner only when it reaches within 1 mm of it, so a wall free in full
    // counts its whole length at both ends. The output keeps the order of edges, because the
    // strategy looks it up by wall index.
    double lo = 0.0, hi = 0.0;
    for (const auto& [a, b] : segs) {
      if (a <= 1.0) lo = std::max(lo, b - a);
      if (b >= L - 1.0) hi = std::max(hi, b - a);
    }
    const InsetGap g = _inset_gap(e, inset);
    if (g.at_end)
      hi -= g.gap;
    else
      lo -= g.gap;
    out.emplace_back(std::max(0.0, lo), std::max(0.0, hi));
  }
  return out;
}

std::pair<double, double> _kit_shape_fit(double span_in, const std::optional<Seg>& leg_room) {
  const double span = std::max(0.0, span_in);
  const double leg_max = _kit_leg_len("l");
  if (!(leg_max > 0) || !(span > 0)) return {0.0, 0.0};
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double room[2] = {leg_room ? std::max(0.0, leg_room->first) : inf,
                          leg_room ? std::max(0.0, leg_room->second) : inf};
  // An L needs one good corner and takes the roomier side; a U needs both, so it takes the tighter
  // side and pays for that leg twice. With a 626 mm leg, a long span and 400 and 2000 mm free, the
  // L reckons with 626 and the U with 2 x 400.
  const double leg_lo = std::min({leg_max, span, room[0]}), leg_hi = std::min({leg_max, span, room[1]});
  double run_l = 0.0, run_u = 0.0;
  const double best = std::max(leg_lo, leg_hi), worst = std::min(leg_lo, leg_hi);
  if (best >= _KIT_LEG_MIN && span - best - _KIT_AISLE >= _KIT_MIN_RUN) run_l = span - best - _KIT_AISLE;
  if (worst >= _KIT_LEG_MIN && span - 2 * worst - _KIT_AISLE >= _KIT_MIN_RUN) run_u = span - 2 * worst - _KIT_AISLE;
  return {run_l, run_u};
}

namespace {

// What one wall offers: grade 2 is a U, 1 an L, 0 a straight run. at_hi tells that the leg stands
// at the wall's end rather than its start.
struct Pick {
  int grade = 0;
  double run = 0.0;
  Seg seg{};
  bool at_hi = false;
  std::string shape;
};

// (free stretch in 300 mm steps, grade, door term, window term, run and depth, length): larger is better.
struct Score {
  int stretch, grade, door, win;
  double run_depth, len;
  // Compares the fields in the order they are declared, so moving one changes which wall wins.
  auto operator<=>(const Score&) const = default;
  std::string text() const {
    return tuple_text({Value(stretch), Value(grade), Value(door), Value(win), Value(run_depth), Value(len)});
  }
};

}  // namespace

void _strategy_kitchen(Specs& specs, const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                       const std::vector<Rect>& wins, const std::optional<G::Ring>& poly,
                       const std::optional<G::Ring>& inset) {
  if (specs.empty() || edges.empty() || !poly || poly->empty()) return;
  std::vector<std::size_t> counters, wallcabs;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const std::string k = text_of(get(specs[i], "key"));
    if (is_counter_kit(k)) counters.push_back(i);
    if (is_wallcab_kit(k)) wallcabs.push_back(i);
  }
  if (counters.empty() && wallcabs.empty()) return;
  std::vector<std::size_t> kits = counters;
  kits.insert(kits.end(), wallcabs.begin(), wallcabs.end());
  std::string pal = "white";
  // Counters come first in kits, so a counter's palette beats a wall cabinet's, and all kits end
  // up in the one colour.
  for (const std::size_t i : kits)
    if (const std::string p = text_of(get(specs[i], "_palette")); !p.empty()) {
      pal = p;
      break;
    }
  const long long n_wall = (long long)edges.size();
  // Windows join the doors only for the corner clearances: they shorten a leg, while the main run
  // is measured against the doors alone and may stand below a window.
  std::vector<Rect> zones = doors;
  zones.insert(zones.end(), wins.begin(), wins.end());
  const auto corner = _kit_corner_clear(edges, zones, inset);
  // The fridge stands at the end of the counter run: its slot is kept.
  std::optional<std::size_t> fridge;
  for (std::size_t i = 0; i < specs.size(); ++i)
    if (is_fridge(text_of(get(specs[i], "key")))) {
      fridge = i;
      break;
    }
  const double slot = fridge ? _FRIDGE_SLOT_W : 0.0;
  const G::Ring& deep_ring = inset && !inset->empty() ? *inset : *poly;

  const auto eval = [&](long long i, const Edge& e) -> std::optional<Pick> {
    // A wall its doors cover whole is no kit wall.
    const auto segs = _kit_free_segs(e, doors);
    const double span = segs.empty() ? 0.0 : segs.front().second - segs.front().first;
    const double Li = std::max(e.len, 1.0);
    if (!(span >= 900.0)) return std::nullopt;
    const int rot = _rot_for_back(-e.n.x, -e.n.y);
    const double ra = rot * std::numbers::pi / 180.0;
    const G::Point legv{-std::cos(ra), -std::sin(ra)};
    const bool at_hi = legv.x * e.u.x + legv.y * e.u.y > 0;
    // The leg runs along the next wall or the previous one; floor modulo wraps the index, so the
    // wall before number 0 is the last.
    const long long li = (long long)num::fmod_floor(double(i + (at_hi ? 1 : -1)), double(n_wall));
    Seg clear = corner[std::size_t(li)];
    if (at_hi) clear = {clear.second, clear.first};
    auto [run_l, run_u] = _kit_shape_fit(span, clear);
    const double cap = std::max(0.0, _kit_depth(e, deep_ring) - _KIT_AISLE);
    // Capping comes after the fit, so a run cut down by a shallow room can drop under _KIT_MIN_RUN
    // and fail the tests below.
    run_l = std::min(run_l, cap);
    run_u = std::min(run_u, cap);
    // An L also needs a free stretch that reaches within 80 mm of the leg's corner; without one
    // the wall falls back to the straight run even if the length would do.
    std::optional<Seg> l_seg;
    if (run_l >= _KIT_MIN_RUN)
      for (const Seg& s : segs)
        if (at_hi ? s.second >= Li - 80 : s.first <= 80) {
          l_seg = s;
          break;
        }
    if (_KIT_TRACE())
      trace::line("[kit] e" + std::to_string(i) + " span=" + num::fixed(span, 0) + " clear=" +
                  tuple_text({Value(num::round_int(clear.first)), Value(num::round_int(clear.second))}) +
                  " run_l=" + num::fixed(run_l, 0) + " run_u=" + num::fixed(run_u, 0) + " cap=" + num::fixed(cap, 0) +
                  " l_seg=" + seg_text(l_seg) + " at_hi=" + (at_hi ? "True" : "False"));
    // A leg is worth its corner only while the main run keeps a cook's length
    // (the straight run's, at most _KIT_MIN_W): else the straight run wins.
    const double keep = std::max(_KIT_MIN_RUN, std::min(_KIT_MIN_W, span - 120.0 - slot));
    if (run_u >= keep) return Pick{2, run_u, segs.front(), at_hi, "u"};
    if (l_seg && run_l >= keep) return Pick{1, run_l, *l_seg, at_hi, "l"};
    return Pick{0, span, segs.front(), at_hi, "straight"};
  };

  std::optional<long long> best;
  std::optional<Pick> best_pick;
  std::optional<Score> best_sc;
  for (long long i = 0; i < n_wall; ++i) {
    const Edge& e = edges[std::size_t(i)];
    const auto pick = eval(i, e);
    if (!pick) continue;
    const bool door_hit = !doors.empty() && _edge_zone_hits(e, doors);
    const bool win_hit = !wins.empty() && _edge_zone_hits(e, wins);
    // The run goes on the longest stretch no door cuts.
    const auto segs = _kit_free_segs(e, doors);
    // Length beyond the widest kit and the fridge's slot earns nothing. In the score, 2450 and
    // 2650 mm both make step 8, so the shape decides between them before the exact length does.
    const double free = segs.empty() ? 0.0 : std::min(segs.front().second - segs.front().first, _KIT_MAX_W + slot);
    const Score sc{int(free / 300.0), pick->grade, door_hit ? -1 : 0, win_hit ? -1 : 0,
                   std::min(pick->run, _KIT_MAX_W) + 0.2 * std::min(_kit_depth(e, *poly), 3000.0), e.len};
    // Strictly greater, so among equal scores the earlier wall stays.
    if (!best_sc || sc > *best_sc) {
      best = i;
      best_pick = pick;
      best_sc = sc;
    }
  }
  // No wall had 900 mm free. The longest one is taken, eval turns it down again, and the empty
  // pick reads as a straight run below.
  if (!best) {
    long long li = 0;
    for (long long i = 1; i < n_wall; ++i)
      if (edges[std::size_t(i)].len > edges[std::size_t(li)].len) li = i;
    best = li;
    best_pick = eval(li, edges[std::size_t(li)]);
  }
  const Edge& e = edges[std::size_t(*best)];
  const double L = std::max(e.len, 1.0);
  const std::string shape = best_pick ? best_pick->shape : "straight";
  const double run_use = best_pick ? best_pick->run : 0.0;
  const std::optional<Seg> seg = shape == "l" ? std::optional<Seg>(best_pick->seg) : std::nullopt;
  const bool at_hi = best_pick && best_pick->at_hi;
  auto segs = _kit_free_segs(e, doors);
  if (segs.empty()) segs = {{0.0, L}};
  const double span = segs.front().second - segs.front().first;
  if (_KIT_TRACE())
    trace::line("[kit] 主墙 #" + std::to_string(*best) + " L=" + num::fixed(L, 0) + " span=" + num::fixed(span, 0) +
                " 净深=" + num::fixed(_kit_depth(e, *poly), 0) + " 形状=" + shape + " run=" + num::fixed(run_use, 0) +
                " seg=" + seg_text(seg) + " at_hi=" + (at_hi ? "True" : "False") +
                " 评分=" + (best_sc ? best_sc->text() : std::string("None")));

  double avail = 0.0, t_c = 0.5;
  if (shape == "u") {
    avail = run_use;
  } else if (shape == "l") {
    // The L is pushed against its leg's corner with 45 mm to spare: on a stretch from 0 with the
    // leg at the start, a 2400 mm run is centred at 1245.
    avail = std::min(run_use, (seg->second - seg->first) - 180);
    const double w_run = kit_run_width(avail);
    t_c = (at_hi ? seg->second - w_run / 2 - 45 : seg->first + w_run / 2 + 45) / L;
  } else {
    avail = span - 120;
    t_c = (segs.front().first + segs.front().second) / 2 / L;
  }
  // A straight run that keeps its cook's length leaves the fridge's slot at its far end.
  std::optional<double> slot_at;
  if (shape == "straight" && fridge && avail - slot >= 900.0) {
    avail -= slot;
    const double w0 = kit_run_width(avail);
    t_c = (segs.front().first + 60.0 + w0 / 2) / L;
    // The run starts 60 mm into the stretch and the slot follows 20 mm after it: from 0 with a
    // 2400 mm run, the run is centred at 1260 and the slot begins at 2480.
    slot_at = segs.front().first + 60.0 + w0 + 20.0 + slot / 2;
  }
  t_c = std::clamp(t_c, 0.0, 1.0);
  // Less than the narrowest kit: the kits keep their shape and palette but are tied to no wall.
  const bool fits = avail >= 900.0;
  const double w_run = kit_run_width(avail);
  // Counter and wall cabinets get the same wall, width and position, so that they line up one
  // above the other.
  for (const std::size_t i : kits) {
    Value& sp = specs[i];
    const std::string base = is_counter_kit(text_of(get(sp, "key"))) ? "counter" : "wallcab";
    sp["key"] = _kit_key(base, shape, pal);
    if (!fits) continue;
    sp["_w"] = w_run;
    sp["_pos_pin"] = 1;
    sp["wall"] = *best;
    sp["pos_t"] = t_c;
  }
  if (fits && fridge && slot_at) {
    Value& fs = specs[*fridge];
    fs["_pos_pin"] = 1;
    fs["wall"] = *best;
    fs["pos_t"] = std::clamp(*slot_at / L, 0.0, 1.0);
    // Kept free even when the library holds no fridge model.
    const double d = _KIT_RUN_D_COUNTER + 30.0;
    const G::Point c = e.a + e.u * *slot_at + e.n * (d / 2);
    // The slot is stored as centre and half sizes along x and y, so its width goes on the axis the
    // wall mostly follows.
    const bool along_x = std::fabs(e.u.x) >= std::fabs(e.u.y);
    fs["_slot"] = Value::array({c.x, c.y, along_x ? slot / 2 : d / 2, along_x ? d / 2 : slot / 2});
  }
  // Erasing shifts the elements, so this must come after the last use of the indexes in kits and
  // fridge.
  if (!wallcabs.empty())
    std::erase_if(specs, [](const Value& sp) { return text_of(get(sp, "key")) == _RANGE_HOOD; });
}

}  // namespace orvu::autogen
