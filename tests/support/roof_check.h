#pragma once
// What a user expects of a planar hip or gable roof over an outline, checked
// on the built roof record with geometry of its own: the surface covers the
// outline grown by the eave once, faces up, with an area of plan / cos(pitch);
// the eave stands the set overhang off every wall; courts stay open with their
// own eave; nothing rises above the ridge the outline allows; gable walls end
// at the roof line; ridge, hip and height figures match the hand values when
// the case gives them.

#include "roof/record.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace orvu::test::roofcheck {

using Pt = geom::Point;
using Poly = geom::Ring;

inline double turn(const Pt& o, const Pt& a, const Pt& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

inline double signed_area(const Poly& r) {
  double s = 0.0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const Pt& a = r[i];
    const Pt& b = r[(i + 1) % r.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2.0;
}

inline double seg_dist(const Pt& p, const Pt& a, const Pt& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
  const double t = L2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / L2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

inline double boundary_dist(const Pt& p, const Poly& r) {
  double d = INFINITY;
  for (std::size_t i = 0; i < r.size(); ++i) d = std::min(d, seg_dist(p, r[i], r[(i + 1) % r.size()]));
  return d;
}

inline bool inside(const Pt& p, const Poly& r) {
  bool in = false;
  for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
    const Pt &a = r[i], &b = r[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The lesser distance from q to the ring along +dir and -dir.
inline double half_width(const Pt& q, const Poly& r, const Pt& dir) {
  double lo = INFINITY, hi = INFINITY;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const Pt a = r[i], b = r[(i + 1) % r.size()];
    const double den = dir.x * (b.y - a.y) - dir.y * (b.x - a.x);
    if (std::abs(den) < 1e-12) continue;
    const double t = ((a.x - q.x) * (b.y - a.y) - (a.y - q.y) * (b.x - a.x)) / den;
    const double u = ((a.x - q.x) * dir.y - (a.y - q.y) * dir.x) / den;
    if (u < 0.0 || u > 1.0) continue;
    if (t >= 0.0) hi = std::min(hi, t);
    else lo = std::min(lo, -t);
  }
  return std::min(lo, hi);
}

inline double area3(const roof::P3& a, const roof::P3& b, const roof::P3& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  return 0.5 * std::hypot(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
}

// The surface height over p (the highest triangle over it); none off the roof.
inline std::optional<double> surface_z(const roof::RoofRecord& part, const Pt& p) {
  std::optional<double> best;
  for (const auto& t : part.tris3) {
    const Pt a{t[0].x, t[0].y}, b{t[1].x, t[1].y}, c{t[2].x, t[2].y};
    const double A = turn(a, b, c);
    if (std::abs(A) < 1e-6) continue;
    const double wa = turn(p, b, c) / A, wb = turn(a, p, c) / A, wc = turn(a, b, p) / A;
    if (wa < -1e-6 || wb < -1e-6 || wc < -1e-6) continue;
    const double z = wa * t[0].z + wb * t[1].z + wc * t[2].z;
    if (!best || z > *best) best = z;
  }
  return best;
}

struct Case {
  std::string name;
  Poly outline;             // the outer faces of the outer walls
  std::vector<Poly> courts;  // the inner faces round each court
  std::string kind;          // "hip" or "gable"
  double pitch = 30.0, eave = 600.0;
  std::optional<double> rise;        // hand ridge height over the eave
  std::optional<double> ridge_len;   // hand plan length of ridge and hip lines (mm)
  std::optional<double> valley_len;  // hand plan length of the valley lines (mm)
  bool members = true;               // purlins, battens and rafters are laid
  bool lines = true;                 // ridge, hip and valley lines are judged
};

// The faults found, one line each; empty when the roof is right.
inline std::vector<std::string> check(const roof::RoofRecord& g, const Case& c) {
  std::vector<std::string> bad;
  const auto say = [&](auto&&... parts) {
    std::ostringstream s;
    s << c.name << " " << c.kind << " " << c.pitch << "°: ";
    (s << ... << parts);
    bad.push_back(s.str());
  };
  if (!g.ok) {
    say("no roof: ", g.why);
    return bad;
  }
  const double tn = std::tan(c.pitch * std::numbers::pi / 180.0);
  const double cs = std::cos(c.pitch * std::numbers::pi / 180.0);
  const std::vector<roof::RoofRecordPtr> parts =
      g.parts.empty() ? std::vector<roof::RoofRecordPtr>{} : g.parts;
  std::vector<const roof::RoofRecord*> ps;
  for (const auto& p : parts) ps.push_back(p.get());
  if (ps.empty()) ps.push_back(&g);

  // Court openings: each court shrunk by the eave (rectangular courts here).
  const auto under_court = [&](const Pt& q) {
    for (const Poly& ct : c.courts)
      if (inside(q, ct) && boundary_dist(q, ct) > c.eave + 2.0) return true;
    return false;
  };

  // The rise of the highest part over its own eave (a wing may sit lower).
  double rise = -INFINITY;
  for (const auto* p : ps) {
    double zmax = -INFINITY;
    double slope = 0.0, plan = 0.0;
    int down = 0, over_court = 0;
    for (const auto& t : p->tris3) {
      const Pt a{t[0].x, t[0].y}, b{t[1].x, t[1].y}, cc{t[2].x, t[2].y};
      const double pa = turn(a, b, cc) / 2.0;
      slope += area3(t[0], t[1], t[2]);
      plan += pa;
      // Upward faces turn the way of the eave ring's positive area, the
      // winding the views cull by.
      if (std::abs(pa) > 1.0 && pa < 0.0) ++down;
      const Pt m{(a.x + b.x + cc.x) / 3.0, (a.y + b.y + cc.y) / 3.0};
      if (std::abs(pa) > 1.0 && under_court(m)) ++over_court;
      for (const auto& v : t) zmax = std::max(zmax, v.z);
    }
    rise = std::max(rise, zmax - p->z_wall);
    plan = std::abs(plan);
    double ring_a = std::abs(signed_area(p->ring));
    for (const Poly& h : p->holes) ring_a -= std::abs(signed_area(h));
    if (std::abs(plan - ring_a) > 0.005 * ring_a) say("surface covers ", plan / 1e6, " m² of a ", ring_a / 1e6, " m² eave ring");
    if (down) say(down, " surface triangles face down");
    if (over_court) say(over_court, " surface triangles over a court");
    if (std::abs(slope - plan / cs) > 0.01 * plan / cs)
      say("slope area ", slope / 1e6, " m², plan / cos ", plan / cs / 1e6, " m²");
    // Gable walls end at the roof line and start at the wall top.
    int needles = 0;
    for (const auto& w : p->walls)
      for (int k : {2, 3}) {
        const std::optional<double> zs = surface_z(*p, {w[k].x, w[k].y});
        if (!zs || w[k].z > *zs + 5.0) ++needles;
      }
    if (needles) say(needles, " gable wall corners above the roof line");
    // Members lie over the whole roof at their spacing: rows along the eaves
    // (purlins, battens) add up to the plan area over the spacing, rafters
    // up the slopes to the slope area over theirs.
    if (c.members)
      for (const char* kind : {"purlin", "batten", "rafter"}) {
        const auto it = p->members.find(kind);
        const auto& spec = p->p.is_object() && p->p.contains(kind) ? p->p.at(kind) : Value();
        if (!spec.is_object() || !spec.contains("pitch") || !spec.at("pitch").is_number()) continue;
        const double spacing = spec.at("pitch").get<double>();
        double L = 0.0;
        if (it != p->members.end())
          for (const auto& m : it->second) L += std::hypot(m.b.x - m.a.x, m.b.y - m.a.y, m.b.z - m.a.z);
        const double want = (kind == std::string("rafter") ? slope : plan) / spacing;
        if (L < 0.8 * want || L > 1.25 * want) say(kind, "s ", L / 1000.0, " m, the roof takes ", want / 1000.0, " m");
      }
  }
  // The eave stands the overhang off the walls: no point of the eave line
  // comes nearer the outline than the eave, and every point of the outline
  // has the outer eave line (the rings' edges out of the other parts) at
  // exactly the eave.
  int off = 0;
  double worst = 0.0;
  Pt worst_at{NAN, NAN};
  std::vector<Pt> eave_line;
  for (const auto* p : ps) {
    const Poly& r = p->ring;
    for (std::size_t i = 0; i < r.size(); ++i) {
      const Pt a = r[i], b = r[(i + 1) % r.size()];
      const int n = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y) / 50.0));
      for (int k = 0; k < n; ++k) {
        const Pt m{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
        bool inner = false;
        for (const auto* o : ps) inner = inner || (o != p && inside(m, o->ring) && boundary_dist(m, o->ring) > 1.0);
        if (inner) continue;
        if (inside(m, c.outline) || boundary_dist(m, c.outline) < c.eave - 2.0) {
          ++off;
          if (c.eave - boundary_dist(m, c.outline) > worst) worst_at = m;
          worst = std::max(worst, c.eave - boundary_dist(m, c.outline));
          continue;
        }
        eave_line.push_back(m);
      }
    }
  }
  const double outline_sgn = signed_area(c.outline) > 0.0 ? 1.0 : -1.0;
  for (std::size_t i = 0; i < c.outline.size(); ++i) {
    const Pt a = c.outline[i], b = c.outline[(i + 1) % c.outline.size()];
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    if (!(L > 0.0)) continue;
    // Out of the house: right of a counter-clockwise outline's edges.
    const Pt out{(b.y - a.y) / L * outline_sgn, -(b.x - a.x) / L * outline_sgn};
    for (double s : {1.0 / 3.0, 2.0 / 3.0}) {
      const Pt q{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
      // Where the eave off this edge would come nearer another wall (in a
      // notch, by an inner corner) that wall's eave stands in for it.
      if (boundary_dist(q + out * c.eave, c.outline) < c.eave - 2.0) continue;
      double d = INFINITY;
      for (const Pt& e : eave_line) d = std::min(d, std::hypot(e.x - q.x, e.y - q.y));
      if (std::abs(d - c.eave) > 2.0) {
        ++off;
        if (std::abs(d - c.eave) > worst) worst_at = q;
        worst = std::max(worst, std::abs(d - c.eave));
      }
    }
  }
  if (off) say(off, " eave points off the set overhang (worst by ", worst, " mm at ", worst_at.x, ", ", worst_at.y, ")");
  for (const Poly& ct : c.courts) {
    // The court's own eave: the opening is the court less the overhang.
    Pt m{0, 0};
    for (const Pt& q : ct) m = m + q;
    m = m * (1.0 / double(ct.size()));
    bool open = true;
    for (const auto* p : ps) open = open && !surface_z(*p, m);
    if (!open) say("the court is roofed over");
    for (std::size_t i = 0; i < ct.size(); ++i) {
      const Pt a = ct[i], b = ct[(i + 1) % ct.size()];
      const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      Pt in{m.x - mid.x, m.y - mid.y};
      const double L = std::hypot(in.x, in.y);
      in = in * (1.0 / L);
      bool roofed_near = false, roofed_far = false;
      for (const auto* p : ps) {
        roofed_near = roofed_near || surface_z(*p, mid + in * (c.eave - 20.0)).has_value();
        roofed_far = roofed_far || surface_z(*p, mid + in * (c.eave + 20.0)).has_value();
      }
      if (!roofed_near || roofed_far) say("court edge ", i, " has no eave of ", c.eave, " mm");
    }
  }
  if (c.rise && std::abs(rise - *c.rise) > 0.005 * *c.rise) say("rise ", rise, " mm, hand ", *c.rise);
  double maxd = 0.0;
  if (!c.rise) {
    // No hand figure: nothing may stand above the pitch times the widest
    // inscribed distance of the eave outline.
    for (const auto* p : ps) {
      double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
      for (const Pt& q : p->ring) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
      for (int i = 0; i <= 60; ++i)
        for (int j = 0; j <= 60; ++j) {
          const Pt q{x0 + (x1 - x0) * i / 60.0, y0 + (y1 - y0) * j / 60.0};
          if (!inside(q, p->ring)) continue;
          maxd = std::max(maxd, boundary_dist(q, p->ring));
          // A gable rises over its widest cross-section, whichever way its
          // ridge runs: half the width of the ring through q, across or along.
          if (c.kind == "gable") maxd = std::max(maxd, std::max(half_width(q, p->ring, {1, 0}), half_width(q, p->ring, {0, 1})));
        }
    }
    if (rise > tn * maxd * 1.03 + 20.0) say("rise ", rise, " mm above ", tn * maxd, " the outline allows");
  }
  // Ridge, hip and valley lines lie on the roof where two slopes meet: over
  // the ring, at the surface's height, the surface falling away from a ridge
  // or hip on both sides and rising from a valley.
  double ridge_L = 0.0, valley_L = 0.0;
  int astray = 0;
  std::string first_astray;
  const auto stray = [&](const Pt& a, const Pt& b, const char* why) {
    if (!astray++) {
      std::ostringstream w;
      w << " (first " << why << ", (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << "))";
      first_astray = w.str();
    }
  };
  for (const auto* p : ps)
    for (const auto& [line, valley] : p->valleys)
      for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Pt a{line[i].x, line[i].y}, b{line[i + 1].x, line[i + 1].y};
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        (valley ? valley_L : ridge_L) += L;
        if (L < 1.0 || !c.lines) continue;
        const Pt m = (a + b) * 0.5, n{-(b.y - a.y) / L, (b.x - a.x) / L};
        const double zl = (line[i].z + line[i + 1].z) / 2.0;
        const std::optional<double> zs = surface_z(*p, m);
        const std::optional<double> z1 = surface_z(*p, m + n * 60.0), z2 = surface_z(*p, m - n * 60.0);
        if (!zs || std::abs(*zs - zl) > 5.0) {
          stray(a, b, "off the surface");
          continue;
        }
        if (!z1 || !z2) continue;  // along the eave
        if (valley ? (*z1 < zl - 1.0 || *z2 < zl - 1.0) : (*z1 > zl + 1.0 || *z2 > zl + 1.0))
          stray(a, b, valley ? "not in a trough" : "not on a crest");
      }
  if (astray) say(astray, " ridge, hip or valley segments off the line where two slopes meet", first_astray);
  if (c.ridge_len && std::abs(ridge_L - *c.ridge_len) > 0.005 * *c.ridge_len)
    say("ridge and hip lines ", ridge_L, " mm, hand ", *c.ridge_len);
  if (c.valley_len && std::abs(valley_L - *c.valley_len) > 0.005 * *c.valley_len)
    say("valley lines ", valley_L, " mm, hand ", *c.valley_len);
  return bad;
}

}  // namespace orvu::test::roofcheck
