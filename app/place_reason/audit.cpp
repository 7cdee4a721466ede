/*
 * Checks a finished furniture placement and lists what is wrong with it, each issue carrying a
 * code and a patch of placement settings. audit walks the records in order and tests each against
 * windows, doors, its natural partner and other solid records. Roles choose the partner checks;
 * _nearest finds the partner, and the face directions decide whether two pieces look the same way
 * or toward a door. One record can collect several issues, and nothing is moved here.
 */
#include "place_reason/audit.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orvu::place_reason {

namespace A = orvu::autogen;

namespace {

// A role given in the spec's own _info wins over the one looked up by key. A key whose lookup
// throws becomes "misc", so an unknown piece does not stop the audit.
std::string role_of(const Value& sp) {
  const Value& r = get(get(sp, "_info"), "role");
  if (r.is_string()) return r.get<std::string>();
  try {
    return info(text_of(get(sp, "key")))->role;
  } catch (const std::exception&) {
    return "misc";
  }
}

geom::Point face_of(const A::Rect& r) { return r.face.value_or(geom::Point{0, 1}); }

bool in_roles(const std::vector<std::string_view>& roles, const std::string& r) {
  for (const auto x : roles)
    if (x == r) return true;
  return false;
}

}  // namespace

// Null when no record has a wanted role. skip is compared by address, so it must point into
// records itself; a copy would not be left out. On equal distances the earlier record stays.
const A::PlaceRec* _nearest(const std::vector<A::PlaceRec>& records, const A::Rect& r,
                            const std::vector<std::string_view>& roles, const A::PlaceRec* skip) {
  const A::PlaceRec* best = nullptr;
  double bd = 1e18;
  for (const auto& d : records) {
    if (&d == skip || !in_roles(roles, role_of(*d.sp))) continue;
    const double dd = _dist(r, *d.r);
    if (dd < bd) best = &d, bd = dd;
  }
  return best;
}

bool _same_side(const A::Rect& a, const A::Rect& b) {
  const auto fa = face_of(a), fb = face_of(b);
  // For unit faces, a dot product above 0.7 means directions within about 45 degrees of each
  // other; opposite faces give -1 and fail.
  return fa.x * fb.x + fa.y * fb.y > 0.7 && _dist(a, b) < 2600.0;
}

bool _faces_bath_door(const A::Rect& r, const std::vector<A::Rect>& doors, double cos_min, double far) {
  const auto f = face_of(r);
  for (const auto& z : doors) {
    if (z.tag != "卫生间") continue;
    const double vx = z.cx - r.cx, vy = z.cy - r.cy, dd = std::hypot(vx, vy);
    // Practically on the door's centre there is no direction to measure, and the division below
    // would break down, so it counts as facing.
    if (dd < 1.0) return true;
    if (dd < far && (vx * f.x + vy * f.y) / dd > cos_min) return true;
  }
  return false;
}

std::vector<Issue> audit(const std::vector<A::PlaceRec>& records, const std::vector<WinBand>& wbands,
                         const std::vector<A::Rect>& doors) {
  std::vector<const A::PlaceRec*> solid;
  for (const auto& d : records)
    if (!d.r->flat) solid.push_back(&d);
  std::vector<Issue> out;
  const auto add = [&](const A::PlaceRec& d, const char* code, Value patch, A::RectP anchor = nullptr) {
    // The issue keeps a pointer to the record, so records must outlive the returned list and must
    // not be reallocated meanwhile.
    out.push_back({&d, code, std::move(anchor), std::move(patch)});
  };
  for (std::size_t idx = 0; idx < records.size(); ++idx) {
    const A::PlaceRec& d = records[idx];
    const A::Rect& r = *d.r;
    const Value& sp = *d.sp;
    // Pieces set on another piece get no checks of their own, yet they can still be found as
    // partners.
    if (text_of(get(sp, "mode")).rfind("on:", 0) == 0) continue;
    const std::string role = role_of(sp);
    InfoP inf;
    try {
      inf = info(text_of(get(sp, "key")));
    } catch (const std::exception&) {
      // Without catalogue info only the window check drops out; the others still run.
      inf = nullptr;
    }
    // A missing base height counts as standing on the floor, so raised pieces skip the door and
    // overlap checks.
    const bool floor = !r.z || *r.z <= 1.0;
    if (inf && window_conflict(*inf, r, wbands)) add(d, "block_win", Value{{"avoid_win", true}});
    if (!r.flat && floor)
      for (const auto& z : doors)
        if (_overlap(r, z, 0.0)) {
          add(d, "block_door", Value::object());
          // One blocked door is enough; further doors would repeat the same issue.
          break;
        }
    const auto partner_far = [&](const std::vector<std::string_view>& roles, double lim, const char* code,
                                 const std::function<Value(const A::PlaceRec&)>& patch, const A::PlaceRec* skip) {
      const A::PlaceRec* p = _nearest(records, r, roles, skip);
      // A missing partner is no issue: only one that exists and lies beyond the limit is reported,
      // with its rectangle as the anchor.
      if (p && _gap(r, *p->r) > lim) add(d, code, patch(*p), p->r);
    };
    if (role == "tv" || role == "tv_console")
      if (const A::PlaceRec* p = _nearest(records, r, {"sofa"}, &d); p && _same_side(r, *p->r))
        add(d, "tv_same_side", Value{{"opp", get(*p->sp, "key")}});
    if (role == "coffee_table")
      partner_far({"sofa"}, 1300.0, "coffee_far",
                  [](const A::PlaceRec& p) { return Value{{"mode", "center"}, {"near", get(*p.sp, "key")}}; }, &d);
    if (role == "nightstand")
      partner_far({"bed"}, 800.0, "nightstand_far",
                  [](const A::PlaceRec& p) {
                    return Value{{"mode", "wall"}, {"near", get(*p.sp, "key")}, {"side", true}, {"flank", 1}};
                  },
                  &d);
    if (role == "chair")
      partner_far({"dining_table", "table"}, 700.0, "chair_far",
                  [](const A::PlaceRec&) { return Value{{"mode", "around:#餐桌"}}; }, &d);
    if (r.flat)
      partner_far({_SEAT_ROLES.begin(), _SEAT_ROLES.end()}, 900.0, "rug_far",
                  [](const A::PlaceRec& p) { return Value{{"near", get(*p.sp, "key")}}; }, &d);
    if (!r.flat && floor) {
      // The window is the first idx solid records; flat records count in idx, so it may reach past d.
      for (std::size_t k = 0; k < std::min(idx, solid.size()); ++k) {
        const A::PlaceRec* o = solid[k];
        if (o == &d || o->r->z.value_or(0.0) > 1.0) continue;
        std::string orole;
        try {
          orole = info(text_of(get(*o->sp, "key")))->role;
        } catch (const std::exception&) {
          orole = "misc";
        }
        // Role pairs that _intimate accepts may overlap without an issue.
        if (_intimate(role, orole)) continue;
        if (_overlap(r, *o->r, -20.0)) {
          add(d, "overlap", Value::object());
          break;
        }
      }
    }
    if (role == "bed" && !r.flat && _faces_bath_door(r, doors)) add(d, "bed_face_bath", Value{{"_avoid_bath", true}});
    if (role == "sofa" && !r.flat)
      if (const A::PlaceRec* p = _nearest(records, r, {"tv_console", "tv"}, &d)) {
        const double vx = p->r->cx - r.cx, vy = p->r->cy - r.cy, dd = std::hypot(vx, vy);
        const auto f = face_of(r);
        // Cosine of the angle between the sofa's face and the line to the screen. Facing (0, 1)
        // with the screen at (2000, 1500), dd is 2500 and c is 0.6, which is reported; at (1500,
        // 2000) c is 0.8 and passes. Nearly coinciding centres take 1.0, which avoids the division
        // and raises nothing. A screen behind the sofa gives a negative c and is not reported
        // here.
        const double c = dd > 1.0 ? (vx * f.x + vy * f.y) / dd : 1.0;
        if (c > 0.0 && c < 0.64 && dd > 1500.0) add(d, "sofa_off_axis", Value{{"opp", get(*p->sp, "key")}});
      }
  }
  return out;
}

}  // namespace orvu::place_reason
