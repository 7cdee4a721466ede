/*
 * Turns a list of furniture specs into footprints inside a room outline. _layout_poly sorts
 * working copies of the specs by priority, lets the room strategy edit them, and hands them one by
 * one to _place_spec, which picks a placement routine from the spec's flags and mode. Placed
 * pieces go into the shared LayoutCtx, where later specs meet them as obstacles or anchors, so the
 * order of specs decides the result. Repair passes then adjust the whole, and what was written
 * into the working specs is copied back to the caller. Footprints are held by shared pointer, so
 * an in-place move shows in all lists holding them.
 */
#include "autogen/layout.h"

#include "autogen/dining.h"
#include "autogen/feature_walls.h"
#include "autogen/groups.h"
#include "autogen/heights.h"
#include "autogen/priority.h"
#include "autogen/search.h"
#include "autogen/strategies.h"
#include "autogen/trace.h"
#include "base/num.h"
#include "data/categories.h"
#include "data/furniture.h"
#include "geom/inset.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvu::autogen {

namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

constexpr std::string_view LAY_IX = "_lay_ix";  // caller's index of a working copy, while laying out

// Copies the footprints for the searches that take plain rectangles. The copy is a snapshot: a
// later move of a shared footprint does not reach it.
std::vector<Rect> vals(const std::vector<RectP>& v) {
  std::vector<Rect> out;
  out.reserve(v.size());
  for (const auto& p : v) out.push_back(*p);
  return out;
}

bool starts(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

std::string strip(std::string s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The first anchor that one of the comma-separated names finds.
RectP find_named(const Anchors& anchors, const std::string& names) {
  // For "#电视, #沙发" the first part is looked up, then the second with its leading blank stripped.
  // The order of names is therefore the order of preference.
  std::size_t at = 0;
  while (at <= names.size()) {
    const auto c = names.find(',', at);
    const std::string part = strip(names.substr(at, c == std::string::npos ? std::string::npos : c - at));
    if (auto a = anchor_find(anchors, part)) return a;
    if (c == std::string::npos) break;
    at = c + 1;
  }
  return nullptr;
}

// A lenient number: a number, or a text that reads wholly as one.
std::optional<double> as_num(const Value& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    char* end = nullptr;
    const double x = std::strtod(s.c_str(), &end);
    if (!s.empty() && end && *end == '\0' && std::isfinite(x)) return x;
  }
  return std::nullopt;
}

// Accepts a whole number from 0 to n - 1. With four edges, 2.0 gives 2, while 2.5, -1 and 4 give
// none; the result can index the edges directly.
std::optional<long long> wall_index(const Value& v, std::size_t n) {
  if (!v.is_number()) return std::nullopt;
  const double x = v.get<double>();
  if (x != std::floor(x) || x < 0 || x >= double(n)) return std::nullopt;
  return (long long)x;
}

bool is_sofa(std::string_view key) {
  for (const auto& [k, r] : _SOFA_RANK)
    if (k == key) return true;
  return false;
}

bool in_list(const std::vector<std::string>& l, const std::string& k) {
  return std::find(l.begin(), l.end(), k) != l.end();
}

// Rounding comes before the modulus, so 359.6 becomes 360 and then 0; the other way round it would
// stay 360 and fail comparisons with 0. A rotation that is not finite counts as 0.
long long rot_whole(double rot) {
  return (long long)num::fmod_floor(num::round_to(std::isfinite(rot) ? rot : 0.0, 0), 360.0);
}

std::string pair_text(const std::optional<G::Point>& p) {
  if (!p) return "None";
  return "(" + trace::repr(Value(p->x)) + ", " + trace::repr(Value(p->y)) + ")";
}

// Adds to placed and to the anchors together, so later specs can both avoid the piece and refer to
// it. It leaves ctx.out alone; _layout_poly fills that from the returned list.
void commit(LayoutCtx& ctx, const RectP& r, const std::string& key, double h) {
  ctx.placed.push_back(r);
  _anchor_put(ctx.anchors, key, r, h);
}

// Working state of one spec on its way through the routines. sp is a reference, so what a routine
// writes reaches the spec itself. wlib keeps the catalogue width while w may be overridden, wo
// marks such an override, and host is set by place_onwall for place_search to pass on.
struct Entry {
  Value& sp;
  LayoutCtx& ctx;
  std::string key, mode;
  std::vector<RectP> solid;
  double w = 0, d = 0, h = 0, wlib = 0;
  bool wo = false;
  RectP host;
  bool dbg = false;
};

std::vector<RectP> one(LayoutCtx& ctx, const RectP& r, const std::string& key, double h) {
  commit(ctx, r, key, h);
  return {r};
}

// None means no anchor or no room at its side, and _place_spec then goes on to the spec's ordinary
// mode. Without "near" the bed is the anchor, and an unreadable "flank" counts as +1.
std::optional<std::vector<RectP>> place_flank(Entry& e) {
  const std::string near = text_of(get(e.sp, "near"));
  const RectP a = anchor_find(e.ctx.anchors, near.empty() ? "#床" : near);
  if (!a) return std::nullopt;
  const double sign = as_num(get(e.sp, "flank")).value_or(1.0);
  auto r = _flank_rect(*a, e.key, e.w, e.d, e.ctx.poly, e.ctx.inset, vals(e.solid), e.ctx.doors, sign);
  if (!r) return std::nullopt;
  return one(e.ctx, std::make_shared<Rect>(*r), e.key, e.h);
}

// At the anchor's front (a bench at the bed's foot), narrower on the size
// ladder when needed; nothing when it fits nowhere there, since elsewhere it
// would stand beside the bed, not at its foot.
std::vector<RectP> place_front(Entry& e) {
  const std::string near = text_of(get(e.sp, "near"));
  const RectP a = anchor_find(e.ctx.anchors, near.empty() ? "#床" : near);
  if (!a) return {};
  const auto solid = vals(e.solid);
  for (const auto& [w2, d2] : _size_ladder(e.key, e.w, e.d))
    if (auto r = _front_rect(*a, e.key, w2, d2, e.ctx.poly, e.ctx.inset, solid, e.ctx.doors, 150.0)) {
      // The width is recorded when it differs from the catalogue's, which covers both a narrower
      // rung and a width set through "_w".
      if (std::fabs(w2 - e.wlib) > 0.5) r->w = num::round_to(w2, 1);
      return one(e.ctx, std::make_shared<Rect>(*r), e.key, e.h);
    }
  return {};
}

// "onwall:": none when the placement spec is refused; otherwise it is rewritten (or left) for the wall search.
bool place_onwall(Entry& e) {
  const RectP a = find_named(e.ctx.anchors, e.mode.substr(e.mode.find(':') + 1));
  if (!a) return false;
  const auto [wi, t] = _wall_of_rect(e.ctx.edges, *a);
  // With no wall behind the anchor the mode stays "onwall:", and place_search treats it as a wall
  // search without these pins.
  if (!wi) return true;
  e.sp["wall"] = *wi;
  e.mode = "wall";
  // Without this pin place_search would go on to other walls, and the item could end up away from
  // its anchor.
  e.sp["_pin_only"] = true;
  e.sp["_pos_pin"] = true;
  e.host = a;
  const Edge& ed = e.ctx.edges[std::size_t(*wi)];
  const double L = std::max(ed.len, 1.0);
  const auto [hx0, hy0] = _half(e.w, e.d, a->rot);
  // Half extents projected on the wall's direction give the half length that item and anchor each
  // take up along it, also on slanted walls.
  const double hw = std::fabs(ed.u.x) * hx0 + std::fabs(ed.u.y) * hy0;
  const double ah = std::fabs(ed.u.x) * a->hx + std::fabs(ed.u.y) * a->hy;
  const double lo = hw + GAP_WALL, hi = L - hw - GAP_WALL;
  // The item does not fit between the wall's ends. The test has to come before the clamp below,
  // which needs lo <= hi.
  if (hi < lo) return false;
  Value alt = Value::array();
  // Tries the anchor's middle first, then points ever further to both sides. On a 4000 mm wall
  // with t = 2000 and ah = 500 they are 2000, 1725, 2275, 1550 and 2450, stored as fractions: 0.5,
  // 0.43125 and so on, provided none is clamped.
  for (const double c : {t, t - 0.55 * ah, t + 0.55 * ah, t - 0.9 * ah, t + 0.9 * ah})
    alt.push_back(std::clamp(c, lo, hi) / L);
  e.sp["pos_t"] = alt[0];
  e.sp["_pos_alt"] = alt;
  // The anchor must not count as an obstacle, since the item is meant to share its stretch of
  // wall. It is recognised by pointer, so an equal footprint elsewhere still blocks.
  std::erase_if(e.solid, [&](const RectP& p) { return p.get() == a.get(); });
  return true;
}

std::vector<RectP> place_above(Entry& e) {
  const RectP a = find_named(e.ctx.anchors, e.mode.substr(e.mode.find(':') + 1));
  if (!a) return {};
  std::vector<RectP> others;
  for (const auto& p : e.ctx.placed)
    if (p.get() != a.get()) others.push_back(p);
  const auto ov = vals(others);
  const auto z = as_num(get(e.sp, "z"));
  // Up to four widths in 100 mm steps, none below 600: 850 tries 850, 750 and 650, then stops. An
  // item that starts below 600 gets no place here.
  for (int i = 0; i < 4; ++i) {
    const double w2 = e.w - 100.0 * i;
    if (w2 < 600.0) break;
    const auto [hx, hy] = _half(w2, e.d, a->rot);
    auto r = std::make_shared<Rect>(Rect{e.key, a->cx, a->cy, hx, hy, a->rot, a->face});
    if (z && *z != 0.0) r->z = *z;
    if (!_inside(e.ctx.poly, std::nullopt, *r) || _pass_blocked(*r, ov)) continue;
    if (std::fabs(w2 - e.w) > 0.5) r->w = num::round_to(w2, 1);
    return one(e.ctx, r, e.key, e.h);
  }
  return {};
}

// The item takes over the anchor's whole footprint, rotation and face, and its own width and depth
// play no part. It is checked against the outline alone, not against other pieces.
std::vector<RectP> place_attach(Entry& e) {
  const RectP a = find_named(e.ctx.anchors, e.mode.substr(e.mode.find(':') + 1));
  if (!a) return {};
  auto r = std::make_shared<Rect>(Rect{e.key, a->cx, a->cy, a->hx, a->hy, a->rot, a->face});
  if (!_inside(e.ctx.poly, std::nullopt, *r)) return {};
  try {
    const double top = _anchor_top_z(a->key);
    if (top > 1.0) r->z = num::round_to(top, 1);
  } catch (const std::exception&) {
    // no readable top: the item keeps the catalogue height
  }
  return one(e.ctx, r, e.key, 0.0);
}

std::vector<RectP> place_on(Entry& e) {
  const RectP a = find_named(e.ctx.anchors, e.mode.substr(e.mode.find(':') + 1));
  if (!a) return {};
  const auto [hx, hy] = _half(e.w, e.d, a->rot);
  const double rad = (std::isfinite(a->rot) ? a->rot : 0.0) * M_PI / 180.0;
  const double ca = std::cos(rad), sa = std::sin(rad);
  double ah = 0.0;
  try {
    ah = _anchor_top_z(a->key);
  } catch (const std::exception&) {
    ah = 0.0;
  }
  // Siblings are pieces already standing on this host: z within 1 mm of its top and the centre
  // within its footprint plus 80 mm. They are found by position, so a missing host link does not
  // matter.
  std::vector<RectP> sibs;
  for (const auto& p : e.ctx.placed)
    if (p.get() != a.get() && p->z && std::fabs(*p->z - ah) <= 1.0 && std::fabs(p->cx - a->cx) <= a->hx + 80.0 &&
        std::fabs(p->cy - a->cy) <= a->hy + 80.0)
      sibs.push_back(p);
  const double span = rot_whole(a->rot) % 180 == 0 ? a->hx : a->hy;
  std::vector<double> allw;
  for (const auto& s : sibs) allw.push_back(2 * s->hx);
  allw.push_back(e.w);
  double need = 60.0 * double(allw.size() - 1);
  for (const double x : allw) need += x;
  // Tested before anything moves, so when the row does not fit the siblings keep their places.
  if (need > 2 * span + 80.0) return {};
  // Lays the row out around the host's middle with 60 mm gaps. Widths 300 and 400 need 760, so the
  // row starts at -380 and the centres fall at -230 and 180 along the host's rotation.
  double pos = -need / 2;
  auto r = std::make_shared<Rect>(Rect{e.key, 0, 0, hx, hy, a->rot, a->face});
  for (std::size_t i = 0; i < allw.size(); ++i) {
    const double c = pos + allw[i] / 2;
    // Siblings are moved through their shared pointers, so placed and the earlier records see the
    // new positions without an update.
    Rect& t = i < sibs.size() ? *sibs[i] : *r;
    t.cx = a->cx + c * ca;
    t.cy = a->cy + c * sa;
    pos += allw[i] + 60.0;
  }
  if (ah > 1.0) r->z = num::round_to(ah, 1);
  r->host = a;
  // Flat keeps the piece out of _solid_of, and the host link keeps it from using up the room's
  // single flat place.
  r->flat = true;
  return one(e.ctx, r, e.key, e.h);
}

// "around:": the chairs; none without the table (chairs without their table would stand alone).
std::optional<std::vector<RectP>> place_around(Entry& e) {
  const RectP a = anchor_find(e.ctx.anchors, e.mode.substr(e.mode.find(':') + 1));
  if (!a) return std::vector<RectP>{};
  // Table and chairs share a group name. The table may have one from place_search already;
  // otherwise the counter supplies a new one, written to the table itself.
  if (a->grp.empty()) a->grp = "g" + std::to_string(++e.ctx.grp);
  std::vector<RectP> out;
  for (auto& c : chairs_around(a, e.key, e.w, e.d, e.ctx.poly, e.ctx.inset, e.solid, e.ctx.doors, _CHAIR_MAX,
                               e.ctx.reserve)) {
    c.grp = a->grp;
    out.push_back(std::make_shared<Rect>(std::move(c)));
    e.ctx.placed.push_back(out.back());
  }
  return out;
}

// Searches from the strictest wish to the loosest: clearance pass outermost, then size, then wall
// and position. The first hit ends all loops, so the order of the candidates is the order of
// preference. Along the way it rewrites "wall", "pos_t" and "_t_win" in the spec, because
// _best_wall is handed the spec itself.
std::vector<RectP> place_search(Entry& e) {
  Value& sp = e.sp;
  LayoutCtx& ctx = e.ctx;
  const std::size_t ne = ctx.edges.size();
  std::optional<double> zd;
  if (sp.contains("z") && !sp["z"].is_null()) {
    // A "z" that is present but unreadable counts as 0; the catalogue's default applies when it is
    // absent or null.
    zd = as_num(sp["z"]).value_or(0.0);
  } else {
    const double dz = D::default_z(e.key);
    if (dz != 0.0) zd = dz;
  }
  const double zv = zd.value_or(0.0);
  const std::string cat = _meta_of(e.key).first;
  const double edge = in_keys(_SIZE_EDGE_CAT, cat) && e.w >= _SIZE_EDGE_FROM ? _SIZE_EDGE_MM : 0.0;
  auto ladder = _size_ladder(e.key, e.w, e.d);
  if (e.wo) {
    // Starts at the overriding width and keeps the rungs at least half a millimetre narrower, so
    // the same width is not tried twice.
    std::vector<std::pair<double, double>> l{{e.w, e.d}};
    for (const auto& p : ladder)
      if (p.first < e.w - 0.5) l.push_back(p);
    ladder = std::move(l);
  }
  if (in_list(_KITCHEN_WALLCABS(), e.key)) {
    const RectP cnt = anchor_find(ctx.anchors, "#厨房");
    if (cnt && in_list(_KITCHEN_COUNTERS(), cnt->key)) {
      // A wall cabinet first tries to cover the counter's full run, with the counter itself left
      // out of the obstacles. If that is blocked or leaves the inset outline, the ordinary search
      // below takes over.
      auto run = std::make_shared<Rect>(_run_over_counter(e.key, e.w, e.d, *cnt, zd ? Value(*zd) : Value()));
      std::vector<Rect> blk;
      for (const auto& p : e.solid)
        if (p.get() != cnt.get()) blk.push_back(*p);
      if (_inside(ctx.poly, ctx.inset, *run) && !_pass_blocked(*run, blk)) return one(ctx, run, e.key, e.h);
    }
  }
  // In centre mode a dining table tries all its sizes with room for chairs before giving that room
  // up, so a smaller table with chair space wins over a full-size one without.
  const std::vector<double> passes =
      is_dining_table(e.key) ? std::vector<double>{CHAIR_CLEAR, 0.0} : std::vector<double>{0.0};
  const auto solid = vals(e.solid);
  std::optional<Rect> r;
  const auto wall = [&](double w2, double d2, std::optional<long long> only, std::optional<long long> not_edge) {
    WallSearch o;
    o.wins = ctx.wins;
    o.only = only;
    o.edge_min = edge;
    o.z = zv;
    o.not_edge = not_edge;
    o.routes = ctx.routes;
    o.avoid = ctx.avoid;
    return _best_wall(ctx.edges, ctx.inset, ctx.poly, solid, ctx.doors, e.key, w2, d2, sp, ctx.anchors, e.mode, o);
  };
  for (const double clr : passes) {
    for (const auto& [w2, d2] : ladder) {
      if (e.mode == "center") {
        CenterSearch o;
        o.wins = ctx.wins;
        o.z = zv;
        o.clear = clr;
        o.routes = ctx.routes;
        o.avoid = ctx.avoid;
        r = _best_center(ctx.poly, ctx.inset, truthy(get(sp, "flat")) ? std::vector<Rect>{} : solid, ctx.doors,
                         e.key, w2, d2, sp, ctx.anchors, o);
      } else {
        Value eid = get(sp, "wall");
        // Candidates are triples of wall, position and window. "_corners" supplies a list of them;
        // otherwise the spec's own three values make up the one candidate.
        Value cands = Value::array();
        if (truthy(get(sp, "_corners")) && get(sp, "_corners").is_array())
          cands = get(sp, "_corners");
        else
          cands.push_back(Value::array({eid, get(sp, "pos_t"), get(sp, "_t_win")}));
        for (const auto& tri : cands) {
          if (!tri.is_array() || tri.size() < 3) continue;
          const Value cw = tri[0], cpt = tri[1], cwin = tri[2];
          eid = cw;
          const auto wi = wall_index(cw, ne);
          if (!wi) continue;
          std::vector<Value> wins_try;
          if (!cwin.is_null()) wins_try.push_back(cwin);
          // The empty value comes last: if the window's condition cannot be met, the same wall is
          // tried again without it.
          wins_try.push_back(Value());
          for (const auto& tw : wins_try) {
            if (tw.is_null())
              sp.erase("_t_win");
            else
              sp["_t_win"] = tw;
            Value pts = truthy(get(sp, "_pos_alt")) && get(sp, "_pos_alt").is_array() ? get(sp, "_pos_alt")
                                                                                       : Value::array({cpt});
            for (const auto& pt : pts) {
              sp["wall"] = cw;
              sp["pos_t"] = pt;
              r = wall(w2, d2, *wi, std::nullopt);
              if (r) break;
            }
            if (r) break;
          }
          // Puts the window back after the attempt without it. The next size builds its candidate
          // from the spec again and would otherwise have lost the preference.
          if (!cwin.is_null()) sp["_t_win"] = cwin;
          if (r) break;
        }
        const bool pin = truthy(get(sp, "_pin_only"));
        if (!r && !pin && get(sp, "_face_walls").is_array()) {
          for (const auto& fw : get(sp, "_face_walls")) {
            const auto fi = wall_index(fw, ne);
            // eid holds the last candidate's wall, which has just been tried at this size.
            if (!fi || fw == eid) continue;
            r = wall(w2, d2, *fi, std::nullopt);
            if (r) break;
          }
        }
        if (!r && !pin) {
          const Value nw = get(sp, "_not_wall");
          // Last resort: any wall except "_not_wall". A pinned spec does not get here and fails
          // instead.
          r = wall(w2, d2, std::nullopt,
                   nw.is_number() ? std::optional<long long>((long long)nw.get<double>()) : std::nullopt);
        }
      }
      if (r) {
        if (std::fabs(w2 - e.wlib) > 0.5) r->w = num::round_to(w2, 1);
        if (std::fabs(d2 - e.d) > 0.5) r->d = num::round_to(d2, 1);
        break;
      }
    }
    if (r) break;
  }
  if (!r) {
    if (e.dbg)
      trace::line("[place] " + e.key + " 落位失败（mode=" + e.mode + " wall=" + trace::repr(get(sp, "wall")) +
                  " not_wall=" + trace::repr(get(sp, "_not_wall")) + "）");
    return {};
  }
  if (e.dbg) {
    char buf[96];
    std::snprintf(buf, sizeof buf, " OK cx=%.0f cy=%.0f rot=", r->cx, r->cy);
    trace::line("[place] " + e.key + buf + trace::repr(Value(r->rot)) + " wall=" + trace::repr(get(sp, "wall")) +
                " back=" + pair_text(_back_dir(rot_whole(r->rot))) + " face=" + pair_text(r->face));
  }
  if (zd) r->z = *zd;
  if (e.host) r->host = e.host;
  r->flat = truthy(get(sp, "flat"));
  // Each dining table placed here opens a new group, which place_around then hands to its chairs.
  if (is_dining_table(e.key)) r->grp = "g" + std::to_string(++ctx.grp);
  return one(ctx, std::make_shared<Rect>(std::move(*r)), e.key, e.h);
}

}  // namespace

// Flat pieces, such as floor-lying items and decor on a host, do not block others, so they are
// left out of the obstacles.
std::vector<RectP> _solid_of(const std::vector<RectP>& placed) {
  std::vector<RectP> out;
  for (const auto& p : placed)
    if (!p->flat) out.push_back(p);
  return out;
}

// Needed after footprints have been replaced by new objects, since the anchors would still hold
// the old ones. A piece whose size cannot be read is registered with height 0.
void _rebuild_anchors(LayoutCtx& ctx) {
  ctx.anchors.clear();
  for (const auto& p : ctx.placed) {
    double h = 0.0;
    try {
      h = D::default_dims(p->key)[2];
    } catch (const std::exception&) {
      h = 0.0;
    }
    _anchor_put(ctx.anchors, p->key, p, h);
  }
}

// Checks the spec, gathers its obstacles and size, then hands it to one routine. An empty result
// means the spec was refused or found no place; the layout goes on without it.
std::vector<RectP> _place_spec(Value& sp, LayoutCtx& ctx) {
  Entry e{sp, ctx, text_of(get(sp, "key")), text_of(get(sp, "mode")), {}, 0, 0, 0, 0, false, nullptr, false};
  if (e.mode.empty()) e.mode = "wall";
  e.dbg = _dbg_key(e.key);
  if (!D::pickable(e.key)) return {};
  try {
    place_reason::info(e.key);
  } catch (const std::exception&) {
    return {};  // a user model whose size is no number
  }
  e.solid = _solid_of(ctx.placed);
  // The outer test matters: with a null rehost the comparison would match all pieces without a
  // host and empty the obstacle list.
  if (ctx.rehost)
    std::erase_if(e.solid, [&](const RectP& p) { return p->host.get() == ctx.rehost.get(); });
  // Only the feature-wall pieces may stand in the zone in front of the feature wall.
  if (!ctx.reserve.empty() && !_on_feature_wall_ok(e.key))
    for (const Rect& z : ctx.reserve)
      if (z.key.empty() || z.key != e.key) e.solid.push_back(std::make_shared<Rect>(z));
  if (is_sofa(e.key))
    for (const auto& p : ctx.placed)
      if (is_sofa(p->key)) return {};
  // Only an item lying on the floor takes the room's one flat place; decor standing on a host does not.
  if (truthy(get(sp, "flat")))
    for (const auto& p : ctx.placed)
      if (p->flat && !p->host) return {};
  try {
    const auto dd = D::default_dims(e.key);
    e.w = dd[0], e.d = dd[1], e.h = dd[2];
  } catch (const std::exception&) {
    return {};
  }
  if (!std::isfinite(e.w) || !std::isfinite(e.d) || e.w <= 0 || e.d <= 0) return {};
  // Kept before "_w" can replace the width, so the routines can tell whether the final width
  // differs from the catalogue's.
  e.wlib = e.w;
  if (truthy(get(sp, "_w"))) {
    const auto wv = as_num(get(sp, "_w"));
    if (!wv || *wv <= 0) return {};  // a width that is no number: nothing can be placed
    e.w = *wv;
    e.wo = true;
  }
  // The flank try comes first but is not final: if it finds nothing the spec falls through to its
  // mode. "attach:" and "around:" skip it, as they take their place from their anchor.
  if (truthy(get(sp, "flank")) && !starts(e.mode, "attach:") && !starts(e.mode, "around:"))
    if (auto r = place_flank(e)) return *r;
  if (truthy(get(sp, "_front"))) return place_front(e);
  // On success the mode usually becomes "wall", so the tests below do not match and the spec
  // reaches place_search.
  if (starts(e.mode, "onwall:") && !place_onwall(e)) return {};
  if (starts(e.mode, "above:")) return place_above(e);
  if (starts(e.mode, "attach:")) return place_attach(e);
  if (starts(e.mode, "on:")) return place_on(e);
  if (starts(e.mode, "around:"))
    if (auto r = place_around(e)) return *r;
  return place_search(e);
}

std::vector<std::pair<double, double>> _size_ladder(const std::string& key, double w, double d) {
  const std::string cat = _meta_of(key).first;
  const bool kit = in_list(_KITCHEN_COUNTERS(), key) || in_list(_KITCHEN_WALLCABS(), key);
  std::vector<std::pair<double, double>> out{{w, d}};
  if (in_keys(_SIZE_FIXED_CAT, cat) && !kit) return out;
  // Sides within 12 percent of the larger count as round or square and shrink together: 900 by 800
  // does (100 <= 108), 1000 by 850 does not (150 > 120) and keeps its depth.
  const bool roundish = !kit && std::fabs(w - d) <= 0.12 * std::max(w, d);
  const double lo = kit ? _KIT_MIN_W : std::max(_SIZE_MIN_MM, w * _SIZE_MIN_RATIO);
  // Steps are taken from the unrounded width, so rounding to the grid does not add up from rung to
  // rung.
  double cur = w;
  while (cur - _SIZE_STEP >= lo) {
    cur -= _SIZE_STEP;
    // half-even on the 50 mm grid: a tie goes to the multiple of 100
    const double side = num::round_to(cur / 50.0, 0) * 50.0;
    out.push_back({side, roundish ? side : d});
  }
  return out;
}

// Takes the counter's centre, rotation and length but the cabinet's own depth. For a counter at
// rotation 0 with hx = 1200, a 350 deep cabinet gets hx = 1200, hy = 175 and a recorded width of
// 2400.
Rect _run_over_counter(const std::string& key, double w, double d, const Rect& cnt, const Value& z) {
  const long long rot = rot_whole(cnt.rot);
  auto [hx, hy] = _half(w, d, double(rot));
  const bool along_x = rot % 180 == 0;
  if (along_x)
    hx = cnt.hx;
  else
    hy = cnt.hy;
  Rect r{key, cnt.cx, cnt.cy, hx, hy, cnt.rot, cnt.face};
  r.w = num::round_to(2 * (along_x ? hx : hy), 1);
  if (!z.is_null()) {
    const double zz = as_num(z).value_or(0.0);
    if (zz > 1.0) r.z = zz;
  }
  return r;
}

// Returns how many cabinets were replaced. The first counter in placement order is the reference;
// without one nothing changes.
int _align_kitchen_runs(LayoutCtx& ctx, std::vector<PlaceRec>& recs) {
  RectP cnt;
  for (const auto& p : ctx.placed)
    if (in_list(_KITCHEN_COUNTERS(), p->key)) {
      cnt = p;
      break;
    }
  if (!cnt) return 0;
  int n = 0;
  // The loop needs a copy: it swaps pointers inside ctx.placed, and a reference into that vector
  // would change before ctx.out and the records are searched for the old pointer.
  const auto snapshot = ctx.placed;
  for (const auto& p : snapshot) {
    if (!in_list(_KITCHEN_WALLCABS(), p->key)) continue;
    if (std::fabs(p->cx - cnt->cx) < 1.0 && std::fabs(p->cy - cnt->cy) < 1.0 && rot_whole(p->rot) == rot_whole(cnt->rot))
      continue;
    const bool ax = rot_whole(p->rot) % 180 == 0;
    // Turns half extents back into width and depth: at rotation 90, hx = 175 and hy = 600 mean
    // 1200 wide and 350 deep.
    const double w = ax ? 2 * p->hx : 2 * p->hy, d = ax ? 2 * p->hy : 2 * p->hx;
    auto rr = std::make_shared<Rect>(_run_over_counter(p->key, w, d, *cnt, p->z ? Value(*p->z) : Value()));
    std::vector<Rect> others;
    for (const auto& q : _solid_of(ctx.placed))
      if (q.get() != p.get() && q.get() != cnt.get()) others.push_back(*q);
    if (!_inside(ctx.poly, ctx.inset, *rr) || _pass_blocked(*rr, others)) continue;
    // A new object replaces the old one, so placed, out and the records all have to be switched,
    // or they would disagree about where the cabinet is.
    for (auto& q : ctx.placed)
      if (q.get() == p.get()) q = rr;
    for (auto& q : ctx.out)
      if (q.get() == p.get()) q = rr;
    for (auto& rec : recs)
      if (rec.r.get() == p.get()) rec.r = rr;
    ++n;
  }
  if (n > 0) _rebuild_anchors(ctx);
  return n;
}

// Derives inset, edges and routes from the outline as given, so the ring has to be normalised
// beforehand. The placed and anchor lists start empty.
LayoutCtx _make_ctx(const geom::Ring& poly, const std::vector<Rect>& doors, const std::vector<Rect>& wins) {
  LayoutCtx ctx;
  ctx.poly = poly;
  ctx.inset = _inset(poly, MARGIN);
  ctx.edges = _edges(poly);
  ctx.doors = doors;
  ctx.wins = wins;
  ctx.routes = room_routes(poly, doors);
  return ctx;
}

std::vector<RectP> _layout_poly(const geom::Ring& corners, Specs& specs, const std::vector<Rect>& doors,
                                const std::vector<Rect>& wins, const std::string& kind,
                                const std::vector<WinBand>& wbands, std::vector<PlaceRec>* recs_out,
                                const std::vector<Rect>& kept) {
  // Too few corners or a coordinate that is not finite ends the layout before the caller's specs
  // are touched.
  if (corners.size() < 3) return {};
  for (const auto& p : corners)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
  const G::Ring poly = G::normalize_polygon_ccw(corners);
  refine(specs);
  for (auto& sp : specs) {
    if (wbands.empty() || !truthy(get(sp, "_info")) || truthy(get(sp, "avoid_win"))) continue;
    std::pair<double, double> band;
    const Value& b = get(get(sp, "_info"), "band");
    // A height band stored with the spec goes before the catalogue's. One window band that
    // overlaps it is enough to mark the spec.
    if (b.is_array() && b.size() >= 2 && b[0].is_number() && b[1].is_number()) {
      band = {b[0].get<double>(), b[1].get<double>()};
    } else {
      try {
        band = place_reason::info(text_of(get(sp, "key")))->band;
      } catch (const std::exception&) {
        continue;  // no readable size: nothing to mark
      }
    }
    for (const auto& wb : wbands)
      if (place_reason::band_hits(band, wb.bottom, wb.top)) {
        sp["avoid_win"] = true;
        break;
      }
  }
  // Priority order on working copies tagged with their caller's index, so the
  // strategy may insert and drop specs and the caller's maps still get what was written.
  std::vector<std::size_t> order(specs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<int> pr(specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) pr[i] = furn_prio(text_of(get(specs[i], "key")), &specs[i], &specs);
  // Priorities were worked out beforehand on the unsorted list. The stable sort keeps the caller's
  // order on ties: priorities 2, 1, 2, 1 give the order 1, 3, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pr[a] < pr[b]; });
  Specs work;
  for (const auto i : order) {
    work.push_back(specs[i]);
    work.back()[std::string(LAY_IX)] = (long long)i;
  }
  LayoutCtx ctx = _make_ctx(poly, doors, wins);
  // What already stands in the room is placed first, so every search, re-think
  // and walkway repair sees it; it belongs to no record and is never moved.
  for (const Rect& k : kept) {
    ctx.kept.push_back(std::make_shared<Rect>(k));
    ctx.placed.push_back(ctx.kept.back());
  }
  const auto rsv = _room_strategy(kind, work, ctx.edges, doors, wins, ctx.poly, ctx.inset);
  // The zone in front of the living room's feature wall, kept for the feature-wall pieces.
  if (rsv && *rsv >= 0 && std::size_t(*rsv) < ctx.edges.size()) {
    const Edge& fe = ctx.edges[std::size_t(*rsv)];
    const double dep = _feature_zone_depth();
    Rect z;
    z.rot = _rot_for_back(-fe.n.x, -fe.n.y);
    std::tie(z.hx, z.hy) = _half(fe.len, dep, z.rot);
    // The zone spans the whole wall and reaches into the room. For an edge from (0, 0) to (4000,
    // 0) with normal (0, 1) and a depth of 600, its centre is (2000, 300).
    const G::Point mid{fe.a.x + fe.u.x * fe.len / 2.0, fe.a.y + fe.u.y * fe.len / 2.0};
    z.cx = mid.x + fe.n.x * dep / 2.0;
    z.cy = mid.y + fe.n.y * dep / 2.0;
    z.face = fe.n;
    ctx.reserve.push_back(std::move(z));
  }
  // Slots a strategy keeps for a piece (the fridge beside the counter run) stay clear of the others.
  for (const Value& sp : work) {
    const Value& s = get(sp, "_slot");
    if (!s.is_array() || s.size() != 4) continue;
    Rect z;
    // A slot is stored as centre and half extents. Its key lets _place_spec exempt the piece it is
    // kept for.
    z.key = text_of(get(sp, "key"));
    z.cx = s[0].get<double>(), z.cy = s[1].get<double>(), z.hx = s[2].get<double>(), z.hy = s[3].get<double>();
    ctx.reserve.push_back(std::move(z));
  }
  std::vector<SpecP> list;
  // Specs move into shared pointers so the records and this list refer to the same object, and
  // later writes through either reach the copy-back. After this, work holds moved-from values.
  for (auto& sp : work) list.push_back(std::make_shared<Value>(std::move(sp)));
  std::vector<PlaceRec> recs;
  for (const auto& sp : list)
    for (const auto& r : _place_spec(*sp, ctx)) {
      // Filled from what _place_spec returns, so pieces that already stood in the room stay out of
      // the result.
      ctx.out.push_back(r);
      recs.push_back({sp, r});
    }
  _rethink(ctx, recs, wbands);
  _walk_fix(ctx, recs, kind);
  // Runs last, so the cabinets are lined up with the counter where the two passes before have left
  // it.
  _align_kitchen_runs(ctx, recs);
  for (const auto& sp : list) {
    // The index is copied before it is erased from the spec, so the tag does not leak to the
    // caller. Specs without a valid index are not written back.
    const Value ix = get(*sp, LAY_IX);
    if (sp->is_object()) sp->erase(std::string(LAY_IX));
    if (ix.is_number_integer() && ix.get<long long>() >= 0 && std::size_t(ix.get<long long>()) < specs.size())
      specs[std::size_t(ix.get<long long>())] = *sp;
  }
  if (recs_out) *recs_out = recs;
  return ctx.out;
}

std::vector<RectP> layout_room(const models::Room& room, Specs& specs, const std::vector<Rect>& doors,
                               const std::vector<Rect>& wins, const std::string& kind,
                               const std::vector<WinBand>& wbands, const std::vector<Rect>& kept) {
  return _layout_poly(room.interior, specs, doors, wins, kind, wbands, nullptr, kept);
}

}  // namespace orvu::autogen
