#include "autogen/search.h"

#include "autogen/feature_walls.h"
#include "autogen/trace.h"
#include "base/num.h"
#include "data/furniture.h"
#include "geom/polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

bool has(const Value& sp, std::string_view k) { return sp.is_object() && sp.contains(std::string(k)); }
bool flag(const Value& sp, std::string_view k) { return truthy(get(sp, k)); }

double flank_of(const Value& sp) {
  const Value& f = get(sp, "flank");
  return f.is_null() ? 1.0 : num::float_or(f, 1.0);
}

bool finite_ring(const G::Ring& poly) {
  for (const auto& p : poly)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Smallest distance from (x, y) to a zone centre, capped at 5000.
double near_zone(const std::vector<Rect>& zones, double x, double y) {
  double d = 5000.0;
  for (const Rect& z : zones) d = std::min(d, std::hypot(x - z.cx, y - z.cy));
  return d;
}

// The step of a grid over span with at most n points: step, or coarser.
double capped_step(double step, double span, int n) {
  return span > step * (n - 1) ? span / (n - 1) : step;
}

// A candidate centred inside a spot already tried, which a repair looks past.
bool tried(const std::vector<Rect>& avoid, double x, double y) {
  return std::any_of(avoid.begin(), avoid.end(),
                     [&](const Rect& a) { return std::fabs(x - a.cx) < a.hx && std::fabs(y - a.cy) < a.hy; });
}

// Near-anchor term of a candidate, when the placement spec names a placed anchor.
double near_term(const Value& sp, const Anchors& anchors, const Rect& r, double x, double y) {
  const std::string near = text_of(get(sp, "near"));
  if (near.empty()) return 0.0;
  const auto a = anchor_find(anchors, near);
  return a ? _near_score(*a, r, x, y, flag(sp, "side"), flank_of(sp)) : 0.0;
}

}  // namespace

double _near_score(const Rect& a, const Rect& r, double cx, double cy, bool side, double flank) {
  G::Point f = a.face.value_or(G::Point{0.0, 1.0});
  if (side) {
    f = {f.y, -f.x};
    if (flank < 0) f = {-f.x, -f.y};
  }
  const double want = _ext(a, f) + _ext(r, f) + (side ? 80.0 : 200.0);
  const double dx = cx - a.cx, dy = cy - a.cy;
  const double along = dx * f.x + dy * f.y;
  const double lateral = std::fabs(dx * f.y - dy * f.x);
  return 4.0 - 0.005 * std::fabs(along - want) - 0.004 * lateral;
}

double _prefer_score(const Value& sp, double cx, double cy, const std::vector<Rect>& doors,
                     const std::vector<Rect>& wins) {
  const std::string p = text_of(get(sp, "prefer"));
  if (p.empty()) return 0.0;
  double sc = 0.0;
  if (!doors.empty() && (p == "far_door" || p == "near_door")) {
    const double dd = near_zone(doors, cx, cy);
    sc += p == "far_door" ? 0.003 * dd : 6.0 - 0.0012 * dd;
  }
  if (!wins.empty() && (p == "window" || p == "near_window")) sc += 6.0 - 0.0012 * near_zone(wins, cx, cy);
  return sc;
}

std::optional<Rect> _best_wall(const std::vector<Edge>& edges, const std::optional<G::Ring>& inset,
                               const G::Ring& poly, const std::vector<Rect>& placed, const std::vector<Rect>& doors,
                               const std::string& key, double w, double d, const Value& sp, const Anchors& anchors,
                               const std::string& mode, const WallSearch& opt) {
  const bool corner = mode == "corner", ends = corner || mode == "shower";
  const bool avoid_win = flag(sp, "avoid_win"), avoid_win_wall = flag(sp, "avoid_win_wall");
  std::vector<double> gaps;
  if (avoid_win_wall)
    gaps = {corner ? 80.0 : GAP_WALL};
  else if (has(sp, "_tight_gap") && !get(sp, "_tight_gap").is_null())
    gaps = {num::float_or(get(sp, "_tight_gap"), GAP_WALL)};
  else
    gaps = {corner ? 80.0 : GAP_WALL, PASS_MIN};

  std::optional<Rect> best;
  double best_sc = -1e18;
  Value rej = Value::object();
  const bool dbg = _dbg_key(key);
  const bool rpen = !opt.routes.empty() && !_route_exempt(key, sp);

  std::optional<std::pair<double, double>> t_win;
  if (const Value& tw = get(sp, "_t_win"); tw.is_array() && tw.size() == 2)
    t_win = std::pair{num::float_or(tw[0], NAN), num::float_or(tw[1], NAN)};
  const Value& pos_v = get(sp, "pos_t");
  const std::optional<double> pos_t = pos_v.is_null() ? std::nullopt : num::to_float(pos_v);
  const bool pin = flag(sp, "_pos_pin"), avoid_bath = flag(sp, "_avoid_bath");
  const std::string opp = text_of(get(sp, "opp"));
  const auto opp_a = opp.empty() ? nullptr : anchor_find(anchors, opp);

  const bool sane = std::isfinite(w) && std::isfinite(d) && finite_ring(poly);
  for (std::size_t ei = 0; sane && ei < edges.size(); ++ei) {
    if (opt.only && *opt.only != (long long)ei) continue;
    if (opt.not_edge && *opt.not_edge == (long long)ei) continue;
    const Edge& e = edges[ei];
    if (!std::isfinite(e.len)) continue;
    const bool win_edge = !opt.wins.empty() && _edge_zone_hits(e, opt.wins);
    const int rot = _rot_for_back(-e.n.x, -e.n.y);
    const auto [hx, hy] = _half(w, d, rot);
    const double ext_n = std::fabs(e.n.x) * hx + std::fabs(e.n.y) * hy;
    const double ext_u = std::fabs(e.u.x) * hx + std::fabs(e.u.y) * hy;
    const double L = e.len;
    if (L < 2 * ext_u + 80) continue;
    const double t_end = L - ext_u - 40 + 1e-6;
    const double step = capped_step(STEP, t_end - (ext_u + 40), WALL_SLOTS_MAX);
    for (const double gap : gaps) {
      for (int k = 0;; ++k) {
        const double t = ext_u + 40 + k * step;
        if (!(t <= t_end)) break;
        if (opt.edge_min > 0 && std::min(t - ext_u, L - t - ext_u) < opt.edge_min) continue;
        if (t_win && !(t_win->first - 1 <= t && t <= t_win->second + 1)) continue;
        const double cx = e.a.x + e.u.x * t + e.n.x * (ext_n + gap);
        const double cy = e.a.y + e.u.y * t + e.n.y * (ext_n + gap);
        if (tried(opt.avoid, cx, cy)) continue;
        Rect r{key, cx, cy, hx, hy, double(rot), e.n};
        if (opt.z != 0.0) r.z = opt.z;
        const char* why = nullptr;
        if (!_inside(poly, inset, r))
          why = "压墙";
        else if (_door_blocked(r, placed, doors))
          why = "压门口/家具";
        else if (_wall_gap_blocked(r, edges))
          why = "废缝";
        if (why) {
          rej[why] = rej.value(why, 0) + 1;
          continue;
        }
        double sc = std::min(L, 4000.0) * 0.05 - gap * 0.5;
        if (!ends) sc += std::min(std::min(t - ext_u, L - t - ext_u), 260.0) * 0.03;
        if (rpen) sc += _route_penalty(r, opt.routes);
        if (avoid_win && !opt.wins.empty()) {
          const bool on_win =
              std::any_of(opt.wins.begin(), opt.wins.end(), [&](const Rect& wz) { return _overlap(r, wz, 0.0); });
          if (on_win) {
            if (avoid_win_wall) continue;
            sc -= 150;
          }
        }
        if (avoid_win && win_edge && avoid_win_wall) sc -= 500;
        if (!doors.empty() && !pin &&
            std::any_of(doors.begin(), doors.end(), [&](const Rect& dz) { return _overlap(r, dz, 0.0); }))
          sc -= 150;
        if (avoid_bath && !doors.empty() && std::any_of(doors.begin(), doors.end(), [&](const Rect& dz) {
              return dz.tag == "卫生间" && _faces_pt(cx, cy, e.n, dz);
            }))
          sc -= 300;
        if (pos_t)
          sc -= std::fabs(t / L - *pos_t) * (pin ? 600.0 : 60.0);
        else if (ends)
          sc -= std::min(t, L - t) * 0.01;
        else
          sc -= std::fabs(t - L / 2) * 0.002;
        if (opp_a) {
          const G::Point af = opp_a->face.value_or(G::Point{0.0, 1.0});
          const double face_dot = e.n.x * af.x + e.n.y * af.y;
          sc += 400 * std::max(0.0, -face_dot);
          if (face_dot > -0.2) sc -= 180;
          const double dd = std::hypot(cx - opp_a->cx, cy - opp_a->cy);
          sc -= std::fabs(dd - VIEW_IDEAL) * 0.02;
          if (dd < VIEW_MIN || dd > VIEW_MAX) sc -= 60;
          // Straight in front of the anchor: a TV off to the side is no TV the sofa faces,
          // whatever the wall's own middle or a walk route would rather have.
          const double ahead = (cx - opp_a->cx) * af.x + (cy - opp_a->cy) * af.y;
          const double aside = std::fabs((cx - opp_a->cx) * af.y - (cy - opp_a->cy) * af.x);
          sc -= 0.2 * aside;
          if (!(ahead > 0.0) || aside > ahead * VIEW_CONE_TAN) sc -= 1000;
        }
        sc += near_term(sp, anchors, r, cx, cy);
        sc += _prefer_score(sp, cx, cy, doors, opt.wins);
        if (sc > best_sc) {
          best = r;
          best_sc = sc;
        }
      }
    }
  }
  if (dbg) {
    const auto opt_int = [](const std::optional<long long>& v) { return v ? std::to_string(*v) : "None"; };
    std::string at = "None";
    if (best) at = "(" + std::to_string(num::round_int(best->cx)) + ", " + std::to_string(num::round_int(best->cy)) + ")";
    trace::line("[best_wall] " + key + " only=" + opt_int(opt.only) + " not_edge=" + opt_int(opt.not_edge) +
                "  选中=" + at + "  淘汰统计=" + (rej.empty() ? std::string("无候选") : trace::repr(rej)));
  }
  return best;
}

std::vector<int> _wall_rank(const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                            const std::vector<Rect>& wins) {
  const auto mindist = [](const Edge& e, const std::vector<Rect>& zones) {
    double d = 1e18;
    for (const Rect& z : zones) {
      const double t = std::min(std::max((z.cx - e.a.x) * e.u.x + (z.cy - e.a.y) * e.u.y, 0.0), e.len);
      d = std::min(d, std::hypot(z.cx - (e.a.x + e.u.x * t), z.cy - (e.a.y + e.u.y * t)));
    }
    return d;
  };
  std::vector<std::pair<double, int>> out;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    double sc = std::min(edges[i].len, 6000.0);
    if (mindist(edges[i], doors) < 900) sc -= 4000;
    if (mindist(edges[i], wins) < 900) sc -= 2500;
    out.emplace_back(sc, int(i));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> idx;
  for (const auto& [sc, i] : out) idx.push_back(i);
  return idx;
}

std::optional<Rect> _best_center(const G::Ring& poly, const std::optional<G::Ring>& inset,
                                 const std::vector<Rect>& placed, const std::vector<Rect>& doors,
                                 const std::string& key, double w, double d, const Value& sp, const Anchors& anchors,
                                 const CenterSearch& opt) {
  if (poly.empty() || !finite_ring(poly) || !std::isfinite(w) || !std::isfinite(d) || !std::isfinite(opt.clear))
    return std::nullopt;
  const G::Bbox bb = G::polygon_bbox(poly);
  G::Point pc;
  try {
    pc = G::polygon_centroid(poly);
  } catch (const std::exception&) {
    pc = {(bb.min_x + bb.max_x) / 2, (bb.min_y + bb.max_y) / 2};
  }
  std::optional<Rect> best;
  double best_sc = -1e18;
  const double step0 = std::max(180.0, 0.45 * std::min(w, d));
  const double sx = capped_step(step0, bb.max_x - bb.min_x, CENTER_AXIS_MAX);
  const double sy = capped_step(step0, bb.max_y - bb.min_y, CENTER_AXIS_MAX);
  const bool rpen = !opt.routes.empty() && !_route_exempt(key, sp);
  const Value& near_pt = get(sp, "near_pt");
  const Value& avoid_pt = get(sp, "avoid_pt");
  const auto pt_of = [](const Value& v) -> std::optional<G::Point> {
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    return G::Point{num::float_or(v[0], NAN), num::float_or(v[1], NAN)};
  };
  const auto npt = truthy(near_pt) ? pt_of(near_pt) : std::nullopt;
  const auto apt = truthy(avoid_pt) ? pt_of(avoid_pt) : std::nullopt;
  const double near_w = truthy(get(sp, "near_w")) ? num::float_or(get(sp, "near_w"), _DINING_NEAR_W) : _DINING_NEAR_W;
  const double avoid_w =
      truthy(get(sp, "avoid_w")) ? num::float_or(get(sp, "avoid_w"), _DINING_AVOID_W) : _DINING_AVOID_W;

  for (int j = 0;; ++j) {
    const double y = bb.min_y + j * sy;
    if (!(y <= bb.max_y + 1e-6)) break;
    for (int i = 0;; ++i) {
      const double x = bb.min_x + i * sx;
      if (!(x <= bb.max_x + 1e-6)) break;
      if (tried(opt.avoid, x, y)) continue;
      for (const int rot : {0, 90}) {
        const auto [hx, hy] = _half(w, d, rot);
        // The facing of the turn, so later items see where this one looks.
        const auto back = _back_dir(rot);
        Rect r{key, x, y, hx, hy, double(rot), G::Point{-back->x, -back->y}};
        if (opt.z != 0.0) r.z = opt.z;
        if (!_inside(poly, inset, r) || _door_blocked(r, placed, doors)) continue;
        if (opt.clear > 0) {
          const Rect g{key, x, y, hx + opt.clear, hy + opt.clear, double(rot)};
          if (!_inside(poly, std::nullopt, g)) continue;
          if (std::any_of(placed.begin(), placed.end(), [&](const Rect& o) { return !o.flat && _overlap(g, o, 0.0); }))
            continue;
          if (std::any_of(doors.begin(), doors.end(), [&](const Rect& dz) { return _overlap(g, _door_core(dz), 0.0); }))
            continue;
        }
        double sc = -0.012 * std::hypot(x - pc.x, y - pc.y);
        if (rpen) sc += _route_penalty(r, opt.routes);
        if (npt) sc -= std::hypot(x - npt->x, y - npt->y) * near_w;
        if (apt) sc += std::min(std::hypot(x - apt->x, y - apt->y), 8000.0) * avoid_w;
        sc += near_term(sp, anchors, r, x, y);
        sc += _prefer_score(sp, x, y, doors, opt.wins);
        if (sc > best_sc) {
          best = r;
          best_sc = sc;
        }
      }
    }
  }
  return best;
}

std::optional<Rect> _flank_rect(const Rect& a, const std::string& key, double w, double d, const G::Ring& poly,
                                const std::optional<G::Ring>& inset, const std::vector<Rect>& placed,
                                const std::vector<Rect>& doors, double sign) {
  const G::Point f = a.face.value_or(G::Point{0.0, 1.0});
  const G::Point s{f.y, -f.x};
  const auto [hx, hy] = _half(w, d, a.rot);
  const double a_f = _ext(a, f), a_s = _ext(a, s);
  const double n_f = std::fabs(f.x) * hx + std::fabs(f.y) * hy;
  const double n_s = std::fabs(s.x) * hx + std::fabs(s.y) * hy;
  for (const double t : {sign, -sign})
    for (const double gap : {40.0, 260.0}) {
      const Rect r{key, a.cx + f.x * (n_f - a_f) + s.x * t * (a_s + n_s + gap),
                   a.cy + f.y * (n_f - a_f) + s.y * t * (a_s + n_s + gap), hx, hy, a.rot, f};
      if (_inside(poly, inset, r) && !_door_blocked(r, placed, doors)) return r;
    }
  return std::nullopt;
}

std::vector<Rect> chairs_around(const std::shared_ptr<Rect>& a, const std::string& key, double w, double d,
                                const G::Ring& poly, const std::optional<G::Ring>& inset,
                                const std::vector<std::shared_ptr<Rect>>& placed, const std::vector<Rect>& doors,
                                int limit, const std::vector<Rect>& avoid) {
  std::vector<Rect> out;
  if (!a || limit <= 0 || !std::isfinite(a->cx) || !std::isfinite(a->cy) || !std::isfinite(w) || !std::isfinite(d))
    return out;
  const auto ok = [&](const Rect& r) {
    if (!_inside(poly, inset, r)) return false;
    for (const auto& p : placed)
      if (p && p != a && _overlap(r, *p, GAP_ITEM)) return false;
    for (const Rect& o : avoid)
      if (_overlap(r, o, GAP_ITEM)) return false;
    for (const Rect& dz : doors)
      if (_overlap(r, _door_core(dz), 0.0)) return false;
    for (const Rect& c : out)
      if (_overlap(r, c, 12.0)) return false;
    return true;
  };
  const auto chair = [&](double cx, double cy, double rot, G::Point face) {
    const auto [hx, hy] = _aabb_half(w, d, rot);
    return Rect{key, cx, cy, hx, hy, rot, face};
  };
  const double tw = 2 * a->hx, td = 2 * a->hy;
  if (std::fabs(tw - td) <= 0.12 * std::max(tw, td)) {
    const double R = tw / 2 + d / 2 + _CHAIR_GAP;
    const int nmax = std::min(limit, std::max(tw, td) <= 1500 ? 6 : 8);
    const auto ring = [&](int n) {
      std::vector<Rect> rs;
      for (int i = 0; i < n; ++i) {
        const double th = 2 * std::numbers::pi * i / n;
        const double rot = num::fmod_floor(std::atan2(std::cos(th), -std::sin(th)) * 180.0 / std::numbers::pi, 360.0);
        rs.push_back(chair(a->cx + R * std::cos(th), a->cy + R * std::sin(th), rot, {-std::cos(th), -std::sin(th)}));
      }
      return rs;
    };
    for (int n = nmax; n >= 3; --n) {
      auto rs = ring(n);
      if (std::all_of(rs.begin(), rs.end(), ok)) return rs;
    }
    for (const Rect& r : ring(nmax))
      if (ok(r)) out.push_back(r);
    return out;
  }
  struct Side {
    double dx, dy, span;
  };
  for (const Side& sd : {Side{0, -1, tw}, Side{0, 1, tw}, Side{-1, 0, td}, Side{1, 0, td}}) {
    if (int(out.size()) >= limit) break;
    const G::Point u{-sd.dy, sd.dx};
    const int rot = _rot_for_back(sd.dx, sd.dy);
    const double off = _ext(*a, {sd.dx, sd.dy}) + d / 2 + _CHAIR_GAP;
    const int n = std::min(int(std::floor(sd.span / (w + _CHAIR_HALO))), limit - int(out.size()));
    for (int i = 0; i < n; ++i) {
      const double t = -sd.span / 2 + (i + 0.5) * sd.span / n;
      Rect r = chair(a->cx + u.x * t + sd.dx * off, a->cy + u.y * t + sd.dy * off, rot, {-sd.dx, -sd.dy});
      if (ok(r)) out.push_back(r);
    }
  }
  return out;
}

double _dist_to_edge(double px, double py, const Edge& e) {
  const double t = std::min(std::max((px - e.a.x) * e.u.x + (py - e.a.y) * e.u.y, 0.0), e.len);
  return std::hypot(px - (e.a.x + e.u.x * t), py - (e.a.y + e.u.y * t));
}

std::string _cat_of(const std::string& key) { return text_of(get(*D::furniture(key), "cat")); }

int _anchor_align_tier(const G::Point& ip, const G::Point& n_in, const Rect& anc) {
  // A turn that is no right angle has no back direction and aligns with nothing.
  const double rr = std::nearbyint(anc.rot);
  const auto bk = rr == anc.rot && std::fabs(rr) < 1e15 ? _back_dir((long long)rr) : std::nullopt;
  const G::Point b = bk.value_or(G::Point{0.0, 0.0});
  const double dot = n_in.x * b.x + n_in.y * b.y;
  const double dist = std::hypot(ip.x - anc.cx, ip.y - anc.cy);
  if (_DBG_FEATURE_DETAIL()) {
    const std::string rot = rr == anc.rot ? std::to_string((long long)rr) : num::repr(anc.rot);
    trace::line("      [tier] " + (anc.key.empty() ? std::string("?") : anc.key) + " anc.rot=" + rot +
                " anc.back=(" + num::fixed(b.x, 2) + "," + num::fixed(b.y, 2) + ") n_in=(" + num::fixed(n_in.x, 2) +
                "," + num::fixed(n_in.y, 2) + ") dot=" + num::fixed(dot, 2) + " 距离=" + num::fixed(dist, 0));
  }
  if (!bk || dot > -_FEATURE_ALIGN_EPS) return 1;
  if (dist > std::max(anc.hx, anc.hy) + _FEATURE_SAME_WALL_PAD) return 1;
  return 0;
}

}  // namespace orvu::autogen
