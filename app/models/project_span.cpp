// Items that span two supports (walls or pillars): their pose, the span
// record that remembers the supports, and the automatic beam height.

#include "base/num.h"
#include "data/depth_rules.h"
#include "data/furniture.h"
#include "data/structure.h"
#include "geom/vec.h"
#include "models/project.h"

#include <cmath>
#include <numbers>

namespace orvu::models {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace S = orvu::models::structs;

namespace {

constexpr int NEAREST_PASSES = 3;
// Tolerances for `_sync_span`: a difference must be greater than the tolerance to count, so an
// item exactly 1 mm off its pose stays linked.
constexpr double MOVED_TOL = 1.0;   // mm per coordinate, degrees for the rotation
constexpr double LENGTH_TOL = 2.0;  // mm of `w` against the span length
constexpr double HAND_H_TOL = 1.0;  // a height this far from the last automatic one was set by hand

G::Point centre_of(const FurnitureItem& f) { return {f.cx.value(), f.cy.value()}; }

// An inset of a span record: a missing value gives `def`, a bad one 0.0.
double inset_of(const Value& sp, std::string_view key, double def) {
  const Value& v = get(sp, key);
  if (v.is_null()) return def;
  return S::num_or(v, 0.0);
}

// The kind code of one end: the stored code, else "w" when the old wall key is set, else "p".
std::string kind_of(const Value& sp, std::string_view k, std::string_view w) {
  std::string kind = truthy(get(sp, k)) ? S::lower(S::text_of(get(sp, k))) : std::string();
  if (!kind.empty()) return kind;
  return std::string(truthy(get(sp, w)) ? "w" : "p");
}

// The uid of one end, with the same fallback as `kind_of`: a record holding only the old wall key
// gives kind "w" and that key's value as uid. The result is a reference, so `sp` must outlive it.
const Value& uid_of(const Value& sp, std::string_view u, std::string_view w) {
  const Value& v = get(sp, u);
  return truthy(v) ? v : get(sp, w);
}

}  // namespace

bool Project::_sup_is_pillar(const Support& sup) { return sup.kind == 'p' && sup.item && D::is_pillar(sup.item->key); }

// The point of a support nearest to `pt`. An item answers with its centre whatever `pt` is; a
// straight wall answers on its centre line, an arc wall with one of its sampled points.
G::Point Project::_sup_near(const Support& sup, const G::Point& pt) {
  if (sup.kind == 'p') return centre_of(*sup.item);
  return _nearest_on_wall(*sup.wall, pt, true);
}

// Only the starting guess for `_sup_nearest_pair`, so it may lie on the wall's reference line
// rather than on its centre line.
G::Point Project::_sup_mid(const Support& sup) {
  if (sup.kind == 'p') return centre_of(*sup.item);
  return sup.wall->point(num::py_max(1e-06, sup.wall->length()) / 2.0);
}

// Projects back and forth: p is the point of s1 nearest to q, then q the point of s2 nearest to p.
// With centre lines y = 0 for x 0 to 4000 and y = 3000 for x 1000 to 2000, the start at x = 1500
// gives (1500, 0) and (1500, 3000) in the first pass. Slanting walls may need the further passes,
// and the fixed count makes the result an approximation there.
std::pair<G::Point, G::Point> Project::_sup_nearest_pair(const Support& s1, const Support& s2) {
  G::Point q = _sup_mid(s2), p;
  for (int i = 0; i < NEAREST_PASSES; ++i) {
    p = _sup_near(s1, q);
    q = _sup_near(s2, p);
  }
  return {p, q};
}

double Project::_sup_inset(const Support&) { return 0.0; }

// Insets are added to the length, so a positive one carries the member past its support point and
// a negative one stops it short. The centre shifts by half their difference: points 3000 apart
// along x from 0 with insets 100 and 200 give length 3300, reaching from -100 to 3200, and centre
// 1550.
std::optional<SpanPose> Project::_span_pose(const Support& s1, const Support& s2, double inset1, double inset2) {
  const auto [p, q] = _sup_nearest_pair(s1, s2);
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double L = std::sqrt(dx * dx + dy * dy);
  // Points less than 1 mm apart give no usable direction, and the division below needs L above
  // zero.
  if (L < 1.0) return std::nullopt;
  const double ux = dx / L, uy = dy / L;
  const double a = inset1, b = inset2;
  const double length = L + a + b;
  // Insets that swallow the whole span would give a member of no length.
  if (!(length > 0.0)) return std::nullopt;
  SpanPose out;
  out.cx = (p.x + q.x) / 2.0 + ux * (b - a) / 2.0;
  out.cy = (p.y + q.y) / 2.0 + uy * (b - a) / 2.0;
  out.rot = num::fmod_floor(std::atan2(dy, dx) * (180.0 / std::numbers::pi), 360.0);
  out.length = length;
  return out;
}

// The numbers whose change makes `_sync_span` pose the item again. They are rounded to one
// decimal, so smaller drifts can go unnoticed. For walls only the ends, arc and thickness count; a
// new wall height does not move the item.
Sig Project::_sup_sig(const Support& sup) {
  if (sup.kind != 'p') return _wall_sig(*sup.wall);
  const FurnitureItem& f = *sup.item;
  const auto dims = S::item_dims(f);
  Sig out;
  for (double v : {f.cx.value(), f.cy.value(), dims[0], dims[1], f.rot.value()}) out.push_back(num::round_to(v, 1));
  return out;
}

// A null kind means a wall, and so does any code other than "p" in either case. An empty uid finds
// nothing, or it would match the first record that has no uid itself.
std::optional<Support> Project::_sup_lookup(const Value& kind, const Value& uid, const Floor* storey) const {
  const std::string u = S::text_of(uid);
  if (u.empty()) return std::nullopt;
  const Floor& fl = storey ? *storey : floor();
  const std::string k = kind.is_null() ? std::string("w") : S::lower(S::text_of(kind));
  if (k == "p") {
    for (const auto& f : fl.furnitures)
      if (f && f->uid == u) return Support::of(f);
  } else {
    for (const auto& w : fl.walls)
      if (w && w->uid == u) return Support::of(w);
  }
  return std::nullopt;
}

// Sets a beam's height unless the user has chosen one. With a last automatic height of 400, a
// current 400.5 is still replaced, while 401 is kept. Returns the height set, or nothing when the
// item is left alone.
std::optional<double> Project::auto_beam_h(FurnitureItem& f, double span, bool cantilever) {
  if (S::text_of(get(*D::furniture(f.key), "kind")) != "beam") return std::nullopt;
  if (f.h) {
    // A last value that cannot be read counts as missing: the height is the user's.
    const auto last = num::to_float(get(S::attrs_of(f), "auto_h"));
    if (!last || std::fabs(f.h->value() - *last) >= HAND_H_TOL) return std::nullopt;
  }
  const double h = D::beam_h_for_span(Value(span), cantilever);
  Value at = S::attrs_of(f);
  // Stored next to `h` so that the next call can tell this height from one set by hand.
  at["auto_h"] = h;
  f.attrs = std::move(at);
  f.h = Num(h);
  return h;
}

// Every refusal comes before the first write to `f`, so a false result leaves the item as it was.
bool Project::attach_furn_span(const std::shared_ptr<FurnitureItem>& f, const std::optional<Support>& s1,
                               const std::optional<Support>& s2, std::optional<double> inset) {
  if (!f || !s1 || !s2 || !s1->valid() || !s2->valid() || s1->same(*s2)) return false;
  auto given = [&](const Support& s) {
    if (!inset) return _sup_inset(s);
    return std::isfinite(*inset) ? *inset : 0.0;
  };
  const double i1 = given(*s1), i2 = given(*s2);
  const auto pose = _span_pose(*s1, *s2, i1, i2);
  if (!pose) return false;
  auto code = [](const Support& s) { return s.kind == 'p' ? "p" : "w"; };
  // `sync_attached` looks at "span" before "host", so a host left here would be ignored until the
  // span link went, and then take over the item.
  Value at = S::attrs_without(*f, "host");
  Value sp = Value::object();
  sp["k1"] = code(*s1);
  sp["u1"] = s1->uid();
  sp["k2"] = code(*s2);
  sp["u2"] = s2->uid();
  sp["inset1"] = num::round_to(i1, 1);
  sp["inset2"] = num::round_to(i2, 1);
  // Current signatures make the next sync take the supports as unmoved and test only whether the
  // item itself was moved.
  sp["sig1"] = S::sig_value(_sup_sig(*s1));
  sp["sig2"] = S::sig_value(_sup_sig(*s2));
  at["span"] = std::move(sp);
  f->attrs = std::move(at);
  f->cx = pose->cx;
  f->cy = pose->cy;
  f->rot = pose->rot;
  f->w = Num(num::round_to(pose->length, 1));
  // Taking the insets off again gives the distance between the supports: 3300 - 100 - 200 = 3000.
  // This must follow the write of `attrs`, which would otherwise wipe the new "auto_h".
  auto_beam_h(*f, pose->length - i1 - i2);
  return true;
}

// Returns 1 when the item was posed again, which `sync_attached` adds to its count, else 0. `sp`
// lies inside `at`, which must be a copy and not `f.attrs` itself, because `f.attrs` is replaced
// here.
int Project::_sync_span(FurnitureItem& f, const Floor& storey, const Value& sp, const Value& at) {
  const std::string k1 = kind_of(sp, "k1", "w1"), k2 = kind_of(sp, "k2", "w2");
  const auto s1 = _sup_lookup(Value(k1), uid_of(sp, "u1", "w1"), &storey);
  const auto s2 = _sup_lookup(Value(k2), uid_of(sp, "u2", "w2"), &storey);
  // The older single "inset" serves both ends, but only where an end has no value of its own; a
  // stored "inset1" of 0 stays 0.
  const double dflt = truthy(get(sp, "inset")) ? S::num_or(get(sp, "inset"), 0.0) : 0.0;
  const double i1 = inset_of(sp, "inset1", dflt), i2 = inset_of(sp, "inset2", dflt);
  std::optional<SpanPose> pose;
  if (s1 && s2) pose = _span_pose(*s1, *s2, i1, i2);
  auto unlink = [&] {
    Value nat = at;
    nat.erase("span");
    f.attrs = std::move(nat);
  };
  // With a support gone, or no pose possible, the item stays where it is and only loses its link.
  if (!pose) {
    unlink();
    return 0;
  }
  const Sig g1 = _sup_sig(*s1), g2 = _sup_sig(*s2);
  // Tested before `moved`: once a support has shifted, the item is off the new pose anyway and
  // would wrongly be taken as moved by hand.
  if (!S::sig_equal(get(sp, "sig1"), g1) || !S::sig_equal(get(sp, "sig2"), g2)) {
    f.cx = pose->cx;
    f.cy = pose->cy;
    f.rot = pose->rot;
    f.w = Num(num::round_to(pose->length, 1));
    Value nsp = sp;
    nsp["sig1"] = S::sig_value(g1);
    nsp["sig2"] = S::sig_value(g2);
    Value nat = at;
    nat["span"] = std::move(nsp);
    f.attrs = std::move(nat);
    auto_beam_h(f, pose->length - i1 - i2);
    return 1;
  }
  // The supports are unchanged here, so a difference comes from the item. With a span length of
  // 3000, a `w` of 2998.5 keeps the link and 2997 ends it; a missing `w` ends it too.
  const bool moved = std::fabs(f.cx.value() - pose->cx) > MOVED_TOL || std::fabs(f.cy.value() - pose->cy) > MOVED_TOL ||
                     std::fabs(S::angle_diff(f.rot.value(), pose->rot)) > MOVED_TOL || !f.w ||
                     std::fabs(f.w->value() - pose->length) > LENGTH_TOL;
  if (moved) unlink();
  return 0;
}

}  // namespace orvu::models
