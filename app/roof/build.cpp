#include "roof/build_part.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/roofs.h"
#include "roof/consts.h"
#include "roof/lines.h"
#include "roof/members.h"
#include "roof/params.h"
#include "roof/surface.h"

#include <algorithm>
#include <cmath>

namespace D = orvu::data;

namespace orvu::roof {

namespace {

// The eave ring: the base grown by the overhang, cut back at the end edges
// where the end overhang is shorter.
Ring eave_ring(const Value& p, const Ring& base, double eave) {
  Ring ring = _offset_out(base, eave);
  const Value& ee = get(p, "eave_end");
  if (ee.is_null()) return ring;
  const double eave_end = num::float_or(ee, 0.0);
  if (!(eave_end + 1.0 < eave)) return ring;
  const Field ends(base, p, 0.0, {}, false);
  Point c0;
  for (const Point& q : base) c0 = c0 + q;
  c0 = c0 * (1.0 / static_cast<double>(base.size()));
  for (int k : ends.end_ix) {
    const Point n = _edge_out_normal(base, k, c0);
    ring = _clip_keep(ring, base[k] + n * eave_end, n * -1.0);
  }
  return ring;
}

// Gable strips of one base edge, from a towards b: the wall between the wall
// top and the slab's underside wherever that lies 30 mm or more above it.
// `out` is the side away from the roof's walls (out of the house, or into a court).
void edge_strips(const Field& fld, const Point& a, const Point& b, const Point& out, double t, double z_wall,
                 std::vector<std::array<P3, 5>>& walls) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double L = std::hypot(dx, dy);
  if (!std::isfinite(L) || L < 1.0) return;
  const int m = 2 * static_cast<int>(std::max(3.0, std::min(20.0, std::trunc(L / 500.0))));
  const auto q = [&](double s) { return Point{a.x + dx * s / L, a.y + dy * s / L}; };
  std::vector<Point> prof;
  prof.reserve(m + 1);
  for (int j = 0; j <= m; ++j) {
    const double s = L * j / m;
    prof.push_back({s, fld.z(q(s)) - t});
  }
  std::vector<Point> keep = _simplify(prof, 25.0);
  if (keep.size() < 2) keep = prof;
  const P3 nrm{out.x, out.y, 0.0};
  for (std::size_t i = 0; i + 1 < keep.size(); ++i) {
    double s0 = keep[i].x, z0 = keep[i].y, s1 = keep[i + 1].x, z1 = keep[i + 1].y;
    if (z0 - z_wall < 30.0 && z1 - z_wall < 30.0) continue;
    // Where the underside dips below the wall top, only the part above it is
    // wall: the strip is cut at the crossing and becomes a triangle.
    if (z0 < z_wall) s0 = s0 + (s1 - s0) * (z_wall - z0) / (z1 - z0), z0 = z_wall;
    if (z1 < z_wall) s1 = s0 + (s1 - s0) * (z0 - z_wall) / (z0 - z1), z1 = z_wall;
    const Point q0 = q(s0), q1 = q(s1);
    walls.push_back({P3{q0.x, q0.y, z_wall}, P3{q1.x, q1.y, z_wall}, P3{q1.x, q1.y, z1}, P3{q0.x, q0.y, z0}, nrm});
  }
}

}  // namespace

RoofRecordPtr _build(int i, const Value& p, const Ring& base, double z_wall, const std::vector<Ring>& courts) {
  std::string kind = text_or_empty(get(p, "kind"));
  if (kind.empty()) kind = "hip";
  const double eave = num::float_or(get(p, "eave"), 0.0);
  Ring ring = eave_ring(p, base, eave);
  if (ring.size() < 3) return roof_failure("出挑后的檐口线算不出来（试试减小出挑）");
  // A court keeps its sky: the opening is the court less the eave over it.
  std::vector<Ring> openings;
  for (const Ring& c : courts) {
    Ring o = _offset_in(c, eave);
    if (o.size() >= 3) openings.push_back(std::move(o));
  }
  Field field(ring, p, z_wall, openings, false);
  const bool flat = kind == "flat";
  Surface surf = _surface(field, flat ? 2600.0 : 1400.0, flat ? 1 : SUB_DEPTH);
  if (surf.tris.empty()) return roof_failure("檐口线三角化失败（轮廓可能有自交）");
  // The highest point of the planes is a corner of their pieces: the ridge
  // height comes from it, not from a sampling grid.
  double dtop = 0.0;
  for (const Point& q : surf.pts) dtop = std::max(dtop, field._d(q));
  field.dmax = dtop > 1.0 && std::isfinite(dtop) ? dtop : field._dmax_grid();
  auto fld = std::make_shared<const Field>(std::move(field));

  auto r = std::make_shared<RoofRecord>();
  r->ok = true;
  r->idx = i;
  r->p = p;
  r->kind = kind;
  r->base = base;
  r->z_wall = z_wall;
  r->holes = openings;
  r->zs.reserve(surf.pts.size());
  for (const Point& q : surf.pts) r->zs.push_back(fld->z(q));
  r->tris3.reserve(surf.tris.size());
  for (const Tri& t : surf.tris) {
    std::array<P3, 3> t3;
    for (int c = 0; c < 3; ++c) t3[c] = {surf.pts[t[c]].x, surf.pts[t[c]].y, r->zs[t[c]]};
    r->tris3.push_back(t3);
  }
  const Value& tv = get(p, "t");
  const double t = truthy(tv) ? num::float_or(tv, D::ROOF_T_DEF) : D::ROOF_T_DEF;
  // Out of the house is right of a positive ring's edges; into a court, left.
  const auto strips = [&](const Ring& loop, double side) {
    const Ring c = _clean(loop);
    for (std::size_t k = 0; k < c.size(); ++k) {
      const Point a = c[k], b = c[(k + 1) % c.size()];
      const double L = std::hypot(b.x - a.x, b.y - a.y);
      if (!(L > 0.0)) continue;
      const Point out{(b.y - a.y) / L * side, -(b.x - a.x) / L * side};
      edge_strips(*fld, a, b, out, t, z_wall, r->walls);
    }
  };
  strips(base, 1.0);
  for (const Ring& c : courts) strips(c, -1.0);
  // Ridge, hip and valley lines are the seams of the planes.
  for (const Surface::Crease& c : surf.creases)
    r->valleys.push_back({{P3{c.a.x, c.a.y, fld->z(c.a)}, P3{c.b.x, c.b.y, fld->z(c.b)}}, c.valley});
  r->members = _members(ring, *fld, p);
  r->ring = std::move(ring);
  r->pts = std::move(surf.pts);
  r->tris = std::move(surf.tris);
  r->ridge_z = fld->ridge_z();
  r->fld = std::move(fld);
  return r;
}

RoofRecordPtr roof_failure(std::string why) {
  auto r = std::make_shared<RoofRecord>();
  r->why = std::move(why);
  return r;
}

}  // namespace orvu::roof
