/*
 * Finds the wall, position and width for a feature panel in a room, and sets the TV that goes with
 * it. The first helpers relate a wall to the room outline: which side the room lies on, which
 * stretches it borders, and the face that looks into it. _feature_rect builds on them to rank the
 * room's walls against an anchor piece, then offers each wall a ladder of widths through
 * _feature_try, which slides the panel along the face until it fits. _tv_on_feature works from the
 * placed panel afterwards. Wall positions s count from the wall's start, while positions t on an
 * InnerFace count from its point a.
 */
#include "autogen/feature_walls.h"

#include "autogen/search.h"

#include "autogen/anchors.h"
#include "autogen/groups.h"
#include "autogen/kinds.h"
#include "autogen/placement_services.h"
#include "autogen/priority.h"
#include "autogen/trace.h"
#include "autogen/tv_tables.h"

#include "base/num.h"
#include "base/value.h"
#include "data/furniture.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numbers>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;

// Half extents along x and y. Any turn that is not a multiple of 180 swaps them, so 2000 by 300 at
// 90 gives (150, 1000).
std::pair<double, double> _half(double w, double d, double rot) {
  if (std::fmod(rot, 180.0) == 0.0) return {w / 2, d / 2};
  return {d / 2, w / 2};
}

// Matches outline edges to the two faces of a straight wall and returns them in ring order, as
// ranges from the wall's start. Arc walls and rings under three points give an empty list, which
// sends callers to their own fallbacks.
std::vector<WallStretch> _room_stretches(const models::Wall& wall, const models::Room& room) {
  std::vector<WallStretch> out;
  const double L = wall.length();
  const auto& ring = room.interior;
  if (!(L >= 1.0) || wall.is_arc() || ring.size() < 3) return out;
  // The clear outline runs on the reference face (the room on the normal's
  // side) or on the far face, thick away; a finish may hold it a little off.
  constexpr double SLACK = 30.0;
  const G::Point p1 = wall.point(0.0), u = wall.dir(), n = wall.normal();
  const double t = wall.thick.value();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const G::Point a = ring[i], b = ring[(i + 1) % ring.size()];
    const double len = G::dist(a, b);
    // Keeps edges parallel to the wall: the ends may differ across it by 0.002 of the length, 6 mm
    // on a 3000 edge.
    if (len < 1.0 || std::fabs(G::dot(b - a, n)) > 0.002 * len) continue;
    const double qa = G::dot(a - p1, n), qb = G::dot(b - p1, n);
    int side = 0;
    // The reference face lies at q = 0 and the far face at q = -t; both ends of the edge must be
    // near the same one. On a very thin wall that fits both, the reference face wins.
    if (std::fabs(qa) < SLACK && std::fabs(qb) < SLACK) side = 1;
    else if (std::fabs(qa + t) < SLACK && std::fabs(qb + t) < SLACK) side = -1;
    if (!side) continue;
    const double sa = G::dot(a - p1, u), sb = G::dot(b - p1, u);
    // Clipped to the wall's own length, so an outline edge that runs on past the wall counts only
    // as far as they share. Contacts of 1 mm or less are dropped.
    const double s0 = std::max(std::min(sa, sb), 0.0), s1 = std::min(std::max(sa, sb), L);
    if (s1 - s0 > 1.0) out.push_back({side, s0, s1});
  }
  return out;
}

// Tells the room's side at one position, or none where the room does not border the wall. This
// lets callers tell apart rooms that share one long wall.
std::optional<int> _room_side_at(const models::Wall& wall, const models::Room& room, double s) {
  // The 60 mm allowance still counts positions just past the end of a stretch, such as one inside
  // a corner.
  for (const WallStretch& st : _room_stretches(wall, room))
    if (st.s0 - 60.0 <= s && s <= st.s1 + 60.0) return st.side;
  if (!(wall.length() >= 1.0)) return std::nullopt;
  const G::Point at = wall.point(s), n = wall.normal(s);
  // Without a matching stretch, a point is probed on either side. With thickness 200 the reach is
  // 350: 350 in front of the reference face, or 150 beyond the far one.
  const double reach = wall.thick.value() + 150.0;
  for (int side : {1, -1})
    if (G::point_in_poly(at + n * (side * reach), room.interior)) return side;
  return std::nullopt;
}

namespace {

// The room's longest stretch of the wall; none without one.
std::optional<WallStretch> longest_stretch(const models::Wall& wall, const models::Room& room) {
  std::optional<WallStretch> best;
  // The strict comparison keeps the first of equally long stretches.
  for (const WallStretch& st : _room_stretches(wall, room))
    if (!best || st.s1 - st.s0 > best->s1 - best->s0) best = st;
  return best;
}

}  // namespace

// One side for the whole wall, taken from the longest stretch, then from a probe at the middle.
// Unlike _room_side_at it always answers: 1 when nothing matches.
int _room_side(const models::Wall& wall, const models::Room& room) {
  const double L = wall.length();
  if (!(L >= 1.0)) return 1;
  if (const auto st = longest_stretch(wall, room)) return st->side;
  const G::Point mid = wall.point(L / 2), n = wall.normal(L / 2);
  const double reach = wall.thick.value() + 150.0;
  for (int side : {1, -1})
    if (G::point_in_poly(mid + n * (side * reach), room.interior)) return side;
  return 1;
}

// The vector points from the piece towards what it backs onto: +x gives 90, -x 270, +y 180 and -y
// 0. Between axes the larger part decides, and a tie goes to x.
int _rot_for_back(double dx, double dy) {
  if (std::fabs(dx) >= std::fabs(dy)) return dx > 0 ? 90 : 270;
  return dy > 0 ? 180 : 0;
}

std::optional<InnerFace> _inner_face(const models::Project&, const models::Room& room, const models::Wall& wall) {
  const double L = wall.length();
  if (!(L >= 1.0)) return std::nullopt;
  const auto st = longest_stretch(wall, room);
  const int side = _room_side(wall, room);
  // Opposite the wall's middle where the room lies there, else opposite its own stretch.
  double s = L / 2;
  // On a wall that runs on past the room, the middle may lie opposite another room; the face point
  // then moves to the middle of the room's own longest stretch.
  if (st && !_room_side_at(wall, room, s)) s = (st->s0 + st->s1) / 2;
  const G::Point normal = wall.normal(s);
  G::Point a = wall.point(s);
  // The wall's points lie on its reference face, so a room on the other side needs the point moved
  // a full thickness across.
  if (side == -1) a = a - normal * wall.thick.value();
  const G::Point u = (wall.point(L) - wall.point(0.0)) * (1.0 / L);
  // The normal is turned to point into the room, so callers add n times a depth to move away from
  // the wall whichever side the room is on.
  return InnerFace{a, normal * double(side), u, L};
}

// Splits on commas and drops empty pieces, so "a,,b" gives a and b. The views point into `key`,
// which must outlive them.
std::vector<std::string_view> _wall_ids(std::string_view key) {
  std::vector<std::string_view> ids;
  for (std::size_t at = 0; at <= key.size();) {
    const auto comma = std::min(key.find(',', at), key.size());
    if (comma > at) ids.push_back(key.substr(at, comma - at));
    at = comma + 1;
  }
  return ids;
}

std::vector<std::shared_ptr<models::Wall>> _walls_of(models::Project& project, const models::Room& room) {
  const auto ids = _wall_ids(room.key);
  std::vector<std::shared_ptr<models::Wall>> out;
  if (ids.empty()) return out;
  // Keeps the project's wall order, which later settles ties between equally ranked walls, and
  // leaves out walls of 300 or less.
  for (const auto& w : project.walls())
    if (w && std::find(ids.begin(), ids.end(), w->uid) != ids.end() && w->length() > 300.0) out.push_back(w);
  return out;
}

std::optional<double> _face_run(const G::Ring& poly, const G::Point& ip, const G::Point& n_in, const G::Point& u,
                                double L) {
  const auto sp = _face_run_span(poly, ip, n_in, u, L);
  if (!sp) return std::nullopt;
  return sp->second - sp->first;
}

bool _is_stretch(std::string_view key) {
  const Value& fit = get(*D::furniture(key), "fit");
  return fit.is_string() && fit.get_ref<const std::string&>() == "stretch";
}

// None marks a piece of fixed size, for which the caller uses the catalogue width. The minimum can
// be larger than a short span, so the caller must still cap the result to the run.
std::optional<double> _feature_width(std::string_view key, double span) {
  if (!_is_stretch(key)) return std::nullopt;
  if (std::find(_FEATURE_PART_KEYS.begin(), _FEATURE_PART_KEYS.end(), key) != _FEATURE_PART_KEYS.end())
    return std::max(_FEATURE_MIN_W, span * _FEATURE_PART_RATIO);
  return std::max(_FEATURE_MIN_W, span - 2 * _FEATURE_EDGE);
}

namespace {

template <typename List>
bool same_use_in(const List& keys, std::string_view key) {
  for (const auto& k : keys)
    if (same_use(k, key)) return true;
  return false;
}

// printf-style trace text.
std::string cfmt(const char* f, ...) {
  va_list ap, ap2;
  va_start(ap, f);
  // The measuring pass uses up the first argument list, so the writing pass needs a copy taken
  // beforehand. If measuring fails, n is negative and the text comes out empty.
  va_copy(ap2, ap);
  const int n = std::vsnprintf(nullptr, 0, f, ap);
  std::string out(std::size_t(std::max(n, 0)), '\0');
  std::vsnprintf(out.data(), out.size() + 1, f, ap2);
  va_end(ap2);
  va_end(ap);
  return out;
}

const char* flag(bool b) { return b ? "True" : "False"; }

std::string rot_text(double r) { return num::repr(r); }

std::string pair_text(const G::Point& p) { return "(" + num::repr(p.x) + ", " + num::repr(p.y) + ")"; }

Rect footprint(const std::string& key, const G::Point& c, double hx, double hy, double rot, const G::Point& face) {
  Rect r;
  r.key = key;
  r.cx = c.x;
  r.cy = c.y;
  r.hx = hx;
  r.hy = hy;
  r.rot = rot;
  r.face = face;
  return r;
}

// Signed distance of p from the face point a along the wall; zero is opposite a, and negative
// values lie towards the wall's start.
double along(const G::Point& p, const InnerFace& f) { return (p.x - f.a.x) * f.u.x + (p.y - f.a.y) * f.u.y; }

}  // namespace

bool _on_feature_wall_ok(std::string_view key) {
  if (key.empty()) return false;
  return same_use_in(_FEATURE_KEYS(), key) || same_use_in(_TV_KEYS, key) || same_use_in(_TV_CONSOLE_KEYS, key);
}

double _feature_zone_depth() {
  double d = 0.0;
  try {
    for (const auto& k : _FEATURE_KEYS()) d = std::max(d, D::default_dims(k)[1]);
  } catch (const std::exception&) {
    // One failed lookup replaces the depth gathered so far with a flat 400.
    d = 400.0;
  }
  return d + _FEATURE_GAP + 260.0;
}

std::optional<Rect> _tv_on_feature(const Rect* fr, const std::optional<InnerFace>& ctx, std::string_view style,
                                   std::string_view tv_key, std::optional<double> fr_d) {
  if (!fr || !ctx) return std::nullopt;
  const std::string key(tv_key.empty() ? tvwall_tv(style) : tv_key);
  const double td = D::default_dims(key)[1];
  const auto [w0, fd, h0] = D::default_dims(fr->key);
  // A panel drawn at another size than its catalogue's scales its niche with it.
  const auto scale = [](const std::optional<double>& over, double cat) {
    // A missing or zero size, drawn or in the catalogue, means no scaling. A panel drawn 3000 wide
    // against 2400 gives 1.25, and the TV's frame widens by the same factor.
    return over && *over != 0.0 && cat != 0.0 ? *over / cat : 1.0;
  };
  const double sx = scale(fr->w, w0), sz = scale(fr->h, h0), sd = scale(fr_d, fd);
  const auto [fw, fh, fz] = tv_frame_size(w0, h0);
  // The back thickness is looked up by the name without its "lib_" prefix.
  const std::string_view k0 = std::string_view(fr->key).starts_with("lib_") ? std::string_view(fr->key).substr(4)
                                                                            : std::string_view(fr->key);
  const auto bt = tvwall_back_t(k0);
  // With a known back thickness the TV is set by the niche, its depth scaled with the panel.
  // Otherwise it stands 15 in front of the whole panel: for fd = 100, sd = 1 and td = 60 its
  // centre is at the gap plus 145.
  const double off = bt ? _FEATURE_GAP + (*bt + TV_NICHE_Y) * sd + TV_MOUNT_GAP + td / 2
                        : _FEATURE_GAP + fd * sd + td / 2 + 15.0;
  const InnerFace& f = *ctx;
  // Takes just the panel's position along the wall and sets the depth anew from the face, so the
  // TV stays centred on the panel.
  const G::Point c = f.a + f.u * along({fr->cx, fr->cy}, f) + f.n * off;
  const double tw = fw * sx;
  const auto [hx, hy] = _half(tw, td, fr->rot);
  Rect r = footprint(key, c, hx, hy, fr->rot, f.n);
  r.w = tw;
  r.h = fh * sz;
  r.z = fz * sz;
  r.fit = "stretch";
  return r;
}

// Slides a panel of one fixed width along the face and returns the first spot that is inside the
// outline and clear of doors and other pieces, or none. Windows rank the spots but never rule one
// out.
std::optional<Rect> _feature_try(const std::string& key, const G::Ring* poly, const InnerFace& face, double d0,
                                 double rot, double w, const Rect* anc, const std::vector<Rect>& doors,
                                 const std::vector<Rect>& wins, const std::vector<Rect>& others,
                                 const std::optional<std::pair<double, double>>& run) {
  const auto [hx, hy] = _half(w, d0, rot);
  const G::Point& u = face.u;
  // The panel's half length along the wall, whichever axis that is: hx for u = (1, 0), hy for u =
  // (0, 1).
  const double ext_u = std::fabs(u.x) * hx + std::fabs(u.y) * hy;
  const double t0 = run ? run->first : -face.L / 2, t1 = run ? run->second : face.L / 2;
  const double t_lo = t0 + ext_u + _FEATURE_EDGE, t_hi = t1 - ext_u - _FEATURE_EDGE;
  // A panel up to 1 mm too long for the limits is still accepted.
  if (t_lo > t_hi + 1.0) return std::nullopt;
  // Written as min over max because t_lo may exceed t_hi by that 1 mm; std::clamp requires ordered
  // bounds, while this form then gives t_hi.
  const auto clamp = [&](double t) { return std::min(std::max(t, t_lo), t_hi); };
  const double t_c = (t_lo + t_hi) / 2;
  const double tgt = clamp(anc ? along({anc->cx, anc->cy}, face) : t_c);
  const auto rect_at = [&](double t) {
    return footprint(key, face.a + u * t + face.n * (d0 / 2 + _FEATURE_GAP), hx, hy, rot, face.n);
  };
  std::vector<double> cands{tgt, t_c};
  // Besides the target and the centre, the useful spots are those just beside an obstacle, 5 mm
  // clear. With ext_u = 1000 and a door of half width 450 at 0, they are -1455 and 1455.
  for (const auto* list : {&doors, &wins, &others})
    for (const Rect& o : *list) {
      const double td = along({o.cx, o.cy}, face);
      const double push = ext_u + std::fabs(u.x) * o.hx + std::fabs(u.y) * o.hy + 5.0;
      cands.push_back(td - push);
      cands.push_back(td + push);
    }
  std::vector<std::pair<std::pair<int, double>, double>> keyed;
  keyed.reserve(cands.size());
  for (const double t : cands) {
    const double tc = clamp(t);
    const Rect rc = rect_at(tc);
    int win = 0;
    for (const Rect& wz : wins)
      if (_overlap(rc, wz, 0.0)) {
        win = 1;
        break;
      }
    // Spots off the windows sort first, then those nearest the target. The stable sort keeps the
    // target ahead of the centre when they tie.
    keyed.push_back({{win, std::fabs(tc - tgt)}, t});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const bool detail = _DBG_FEATURE_DETAIL();
  for (const auto& [k, t_raw] : keyed) {
    const double t = clamp(t_raw);
    Rect r = rect_at(t);
    if (poly && !_inside(*poly, std::nullopt, r)) {
      if (detail) trace::line(cfmt("      [t] w=%.0f t=%.0f **越出房间内轮廓**", w, t));
      continue;
    }
    const Rect* hit = nullptr;
    for (const auto* list : {&doors, &others}) {
      for (const Rect& o : *list)
        if (_overlap(r, o, 0.0)) {
          hit = &o;
          break;
        }
      if (hit) break;
    }
    if (!hit) return r;
    if (detail) {
      // A rect without a key is a keep-out band, so there is no furniture record to read a
      // category from.
      const std::string name = hit->key.empty() ? "(禁摆带)" : hit->key;
      const std::string cat = hit->key.empty() ? "带" : text_of(get(*D::furniture(hit->key), "cat"));
      trace::line(cfmt("      [t] w=%.0f t=%.0f **压到 %s**(%.0f,%.0f) 类别=%s", w, t, name.c_str(), hit->cx, hit->cy,
                       cat.c_str()));
    }
  }
  return std::nullopt;
}

namespace {

bool any_kind(const models::Wall& w, bool (*test)(std::string_view)) {
  for (const auto& op : w.openings)
    if (op && test(op->kind)) return true;
  return false;
}

// Matches by prefix, so any longer kind that begins with one of these words counts too.
bool door_or_opening(std::string_view k) { return k.starts_with("door") || k.starts_with("opening"); }
bool window_kind(std::string_view k) { return k.starts_with("window"); }

std::string ladder_text(const std::vector<double>& widths) {
  std::string out = "[";
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (i) out += ", ";
    out += std::to_string(num::round_int(widths[i]));
  }
  return out + "]";
}

// One wall in the ranking: the lower tier wins, and the score decides within a tier, lower being
// better.
struct Candidate {
  int tier;
  double score;
  InnerFace face;
  std::string uid;
};

}  // namespace

// Widths to try in order, up to three from wmax downwards, each step cutting 28 % or 400,
// whichever is more. From 3000 come 2160 and about 1555, as long as they reach the minimum. A wmax
// below the minimum gives an empty list.
std::vector<double> _width_ladder(const std::string& key, double wmax, double run) {
  std::vector<double> widths;
  for (double wt = wmax; wt >= _FEATURE_MIN_W && widths.size() < 3; wt = std::min(wt * 0.72, wt - 400.0))
    widths.push_back(wt);
  if (_is_stretch(key) && !widths.empty()) {
    const double part = std::max(_FEATURE_MIN_W, run * _FEATURE_PART_RATIO);
    // A stretch piece also gets its partial width as the second try, unless a width within 1 mm is
    // already listed. The list is therefore not bound to run from wide to narrow.
    if (std::all_of(widths.begin(), widths.end(), [&](double w) { return std::fabs(w - part) > 1.0; }))
      widths.insert(widths.begin() + 1, part);
  }
  return widths;
}

std::optional<FeaturePick> _feature_rect(models::Project& project, const models::Room& room, const G::Ring& poly,
                                         const std::vector<Rect>& rects, const std::vector<Rect>& doors,
                                         const std::string& key, const std::vector<Rect>& wins,
                                         std::vector<std::size_t>* clear_out) {
  const auto walls = _walls_of(project, room);
  if (walls.empty()) return std::nullopt;
  const auto [w0, d0, h0] = D::default_dims(key);
  (void)h0;
  const Rect* anchor = nullptr;
  for (const auto& piece : feature_anchors(kind_of(room)))
    if ((anchor = _find_rect(rects, piece))) break;
  // False looks for the wall behind the anchor, true for the wall it faces. An anchor found
  // through the sofa fallback below sets it to true.
  bool front = false;
  // A TV wall in a living room goes where the sofa looks, never behind it.
  const bool tv_panel = in_keys(_TVWALL_KEYS, key) && kind_of(room) == "客厅";
  if (anchor && tv_panel && sofa_rank(anchor->key) < 99) front = true;
  if (!anchor) {
    // Any "lib_sofa…" first, then the model standing in for a sofa the library lacks.
    anchor = _find_rect(rects, "lib_sofa");
    if (const std::string stand_in = _present("lib_sofa"); !anchor && stand_in != "lib_sofa")
      anchor = _find_rect(rects, stand_in);
    // A corner sofa is a sofa too: the panel goes where it looks.
    if (!anchor && tv_panel)
      for (const Rect& r : rects)
        if (sofa_rank(r.key) < 99) {
          anchor = &r;
          break;
        }
    front = anchor != nullptr;
  }
  std::optional<G::Point> back;
  // Both the direction and the later rotation depend on the anchor, so a missing back clears
  // anchor and front together, and walls are then ranked by length and openings alone.
  if (anchor) back = _back_dir(num::round_int(anchor->rot));
  // A turn off the quarter turns gives no back: such an anchor is passed over.
  if (anchor && !back) anchor = nullptr, front = false;
  const bool dbg = _DBG_FEATURE();
  if (dbg) {
    const std::string back_txt = anchor ? pair_text(*back) : "None";
    trace::line(cfmt("[feature] %s anc=%s front=%s 锚点=(%.0f,%.0f) rot=%s 背向=%s", key.c_str(),
                     anchor ? anchor->key.c_str() : "None", flag(front), anchor ? anchor->cx : -1.0,
                     anchor ? anchor->cy : -1.0, anchor ? rot_text(anchor->rot).c_str() : "None", back_txt.c_str()));
  }
  const auto& drops = feature_drop_of(key);
  // Pieces of the same use as a dropped key do not block the panel. Indexes are kept instead of
  // copies because clear_out reports positions in `rects`.
  std::vector<std::size_t> others_at;
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (!same_use_in(drops, rects[i].key)) others_at.push_back(i);

  std::vector<Candidate> cands;
  for (const auto& wall : walls) {
    const auto face = _inner_face(project, room, *wall);
    if (!face) {
      if (dbg) trace::line(cfmt("   wall %s -> _inner_face None", wall->uid.c_str()));
      continue;
    }
    const double L = face->L;
    if (L < _FEATURE_MIN_W + 2 * _FEATURE_GAP) {
      if (dbg) trace::line(cfmt("   wall %s L=%.0f 太短(<%.0f)", wall->uid.c_str(), L, _FEATURE_MIN_W + 2 * _FEATURE_GAP));
      continue;
    }
    // Length is a slight bonus beside the penalties for openings. A 4000 wall with a window scores
    // -4 + 900 = 896 and loses to a plain 2000 wall at -2 in the same tier.
    double score = -0.001 * L;
    const bool win = any_kind(*wall, window_kind), door = any_kind(*wall, door_or_opening);
    if (win) score += 900.0;
    if (door) score += 700.0;
    int tier = 0;
    if (anchor) {
      G::Point d = *back;
      if (front) d = d * -1.0;
      const G::Point v{face->a.x - anchor->cx, face->a.y - anchor->cy};
      const double al = v.x * d.x + v.y * d.y, lateral = std::fabs(v.x * d.y - v.y * d.x);
      // A negative al means the wall lies on the wrong side of the anchor. The lateral offset adds
      // little, 4 points per 1000, and so mostly separates walls that are otherwise alike.
      if (al < -_FEATURE_BACK_EPS) score += 500.0;
      score += 0.004 * lateral;
      // A sofa sees the panel only on a wall straight ahead of it, 2 to 6 m off:
      // a wall aside, however clean, holds a TV it does not face.
      if (front && tv_panel) {
        // The spot on the wall nearest the sofa's line, held within the wall's half length, so a
        // long wall is judged by the part the sofa could see and not by its middle.
        const double t = std::clamp((anchor->cx - face->a.x) * face->u.x + (anchor->cy - face->a.y) * face->u.y,
                                    -face->L / 2, face->L / 2);
        const G::Point q = face->a + face->u * t;
        const double ahead = (q.x - anchor->cx) * d.x + (q.y - anchor->cy) * d.y;
        const double aside = std::fabs((q.x - anchor->cx) * d.y - (q.y - anchor->cy) * d.x);
        // 2000 outweighs a window and a door together (1600), so a wall outside the view cone
        // ranks below one in view that merely has openings. A wrong distance costs 300 more.
        if (!(ahead > 0.0) || aside > ahead * VIEW_CONE_TAN) score += 2000.0;
        if (ahead < VIEW_MIN || ahead > 6000.0) score += 300.0;
      }
      Rect a = *anchor;
      // Turning the copy half round makes the wall ahead count as the one behind it, so the same
      // tier test serves both cases. A rot of 270 becomes 90.
      if (front) a.rot = num::fmod_floor(anchor->rot + 180.0, 360.0);
      tier = _anchor_align_tier(face->a, face->n, a);
    }
    cands.push_back({tier, score, *face, wall->uid});
    if (_DBG_FEATURE_DETAIL())
      trace::line(cfmt("   wall %s L=%.0f ip=(%.0f,%.0f) n_in=(%.2f,%.2f) 窗=%s 门=%s tier=%d sc=%.2f",
                       wall->uid.c_str(), L, face->a.x, face->a.y, face->n.x, face->n.y, flag(win), flag(door), tier,
                       score));
  }
  // Tier comes before score, so no score, however low, lifts a wall over one of a better tier.
  // Equal walls stay in project order.
  std::stable_sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) {
    return std::pair{a.tier, a.score} < std::pair{b.tier, b.score};
  });
  if (dbg)
    trace::line(cfmt("[feature] %s anc=%s front=%s anc位置=(%.0f,%.0f) 首选墙=%s", key.c_str(),
                     anchor ? anchor->key.c_str() : "None", flag(front), anchor ? anchor->cx : -1.0,
                     anchor ? anchor->cy : -1.0, cands.empty() ? "-" : cands.front().uid.c_str()));

  std::vector<Rect> others;
  for (const std::size_t i : others_at) others.push_back(rects[i]);
  // A room without an outline is not tested for containment.
  const G::Ring* inside = poly.empty() ? nullptr : &poly;
  for (const Candidate& c : cands) {
    const InnerFace& f = c.face;
    // The panel backs onto the wall, so its back direction is the reverse of the inward normal.
    const int rot = _rot_for_back(-f.n.x, -f.n.y);
    // The usable run comes from the outline, which can be shorter than the wall; without one the
    // full wall length stands in. The span gives the same run as limits for _feature_try.
    double run = _face_run(poly, f.a, f.n, f.u, f.L).value_or(0.0);
    if (run == 0.0) run = f.L;
    const auto span = _face_run_span(poly, f.a, f.n, f.u, f.L);
    double w_use = _feature_width(key, run).value_or(0.0);
    if (w_use == 0.0) w_use = w0;
    const double wmax = std::min(w_use, run);
    if (wmax < _FEATURE_MIN_W) {
      if (_DBG_FEATURE_DETAIL()) trace::line(cfmt("   -> %s 墙长不够 wmax=%.0f", c.uid.c_str(), wmax));
      continue;
    }
    auto widths = _width_ladder(key, wmax, run);
    // The wall the anchor asks for takes a narrower panel between its doors before
    // the panel goes to a wall the room does not look at.
    if (tv_panel && anchor && &c == &cands.front() && !widths.empty())
      for (const double w : {2400.0, 1800.0, _FEATURE_MIN_W})
        if (w < widths.back() - 1.0) widths.push_back(w);
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const double w = widths[i];
      auto r = _feature_try(key, inside, f, d0, rot, w, anchor, doors, wins, others, span);
      std::vector<std::size_t> cleared;
      // Only a wall's first width may displace furniture, and only when the caller can receive the
      // list. Narrower widths have to fit around everything.
      if (!r && i == 0 && clear_out) {
        // Movable pieces give way to the panel's first width.
        std::vector<Rect> hard;
        std::vector<std::size_t> soft;
        for (const std::size_t at : others_at) {
          const Rect& o = rects[at];
          // Flat pieces and those with furn_prio of 2 or less stay as obstacles; the rest are left
          // out of the second attempt.
          if (!o.flat && furn_prio(o.key) > 2)
            soft.push_back(at);
          else
            hard.push_back(o);
        }
        if (!soft.empty()) {
          r = _feature_try(key, inside, f, d0, rot, w, anchor, doors, wins, hard, span);
          if (r)
            for (const std::size_t at : soft)
              if (_overlap(*r, rects[at], 0.0)) cleared.push_back(at);
        }
      }
      if (r) {
        // _tv_on_feature compares this width with the catalogue's to scale the TV's frame.
        r->w = w;
        // Appends to the caller's list without emptying it. The returned rect overlaps these
        // pieces, so they have to leave the layout for it to stand free.
        if (clear_out) clear_out->insert(clear_out->end(), cleared.begin(), cleared.end());
        _dbg_feature(cfmt("   -> 选中 %s w=%.0f rot=%s", c.uid.c_str(), w, std::to_string(rot).c_str()));
        return FeaturePick{*r, c.uid, anchor ? anchor->key : std::string(), f};
      }
      if (_DBG_FEATURE_DETAIL()) trace::line(cfmt("   -- %s L=%.0f w=%.0f 放不下", c.uid.c_str(), f.L, w));
    }
    if (_DBG_FEATURE_DETAIL()) trace::line(cfmt("   -> %s 放不下（宽度档 %s）", c.uid.c_str(), ladder_text(widths).c_str()));
  }
  // Reached when no wall takes the panel at any width; clear_out is then unchanged, as it is
  // written only on success.
  return std::nullopt;
}

}  // namespace orvu::autogen
