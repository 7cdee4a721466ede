/*
 * Turns a solved roof record into one flat list of coloured faces. The entry point fetches the
 * record and hands it, or each of its parts, to _part_faces, which appends group after group and
 * calls _dormer_faces for the dormers. Heights along eaves and under dormers are read from the
 * part's Field, so these pieces follow the same slope. The ridge loop has to run before the apex
 * cap, which depends on the ridge length summed there.
 */
#include "roof/assembly.h"

#include "base/num.h"
#include "data/roofs.h"
#include "geom/polygon.h"
#include "roof/geometry.h"
#include "roof/members.h"
#include "tilegen/tiles.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace D = orvu::data;
namespace TG = orvu::tilegen;

namespace orvu::roof {

namespace {

mesh::Vec3 v3(const P3& p) { return {p.x, p.y, p.z}; }

// A missing or null setting gives dflt; a value that is present counts by its truthiness, so an
// explicit 0 or false overrides a default of true.
bool on(const Value& p, const char* key, bool dflt) {
  const Value& v = get(p, key);
  return v.is_null() ? dflt : truthy(v);
}

// The modulo closes the ring: the last call joins the last point to the first. An empty ring makes
// no call.
template <class F>
void each_edge(const Ring& ring, F&& f) {
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) f(ring[i], ring[(i + 1) % n]);
}

void append(std::vector<Face>& out, std::vector<Face>&& more) {
  for (auto& f : more) out.push_back(std::move(f));
}

}  // namespace

// Spaces the part's dormer count evenly along each long edge, so the setting is a number per edge,
// not per roof. Roof kinds other than the four tested give an empty list.
std::vector<Face> _dormer_faces(const RoofRecord& gm, const QColor& col_top, const QColor& col_acc) {
  std::vector<Face> out;
  const std::string kind = text_of(get(gm.p, "kind"));
  if (kind != "gable" && kind != "mansard" && kind != "half_hip" && kind != "hip") return out;
  const Value& dd = D::ROOF_DORMER_DEF();
  const double w = num::float_or(get(dd, "w"), 0.0), h = num::float_or(get(dd, "h"), 0.0),
               d = num::float_or(get(dd, "depth"), 0.0);
  const auto n = num::int_or(get(gm.p, "dormer"), 0);
  const Field& fld = *gm.fld;
  for (std::size_t e = 0; e < fld.long_ix.size() && e < fld.long_e.size(); ++e) {
    const auto& [a, b] = fld.long_e[e];
    const double dx = b.x - a.x, dy = b.y - a.y, L = std::hypot(dx, dy);
    // Written as a negated >= so that a NaN length is skipped as well as an edge too short for the
    // box.
    if (!(L >= 1.5 * w)) continue;
    const double ux = dx / L, uy = dy / L;
    const Point nrm = _inward(gm.ring, a, b, fld);
    // v is the inward normal reversed: it points to the eave, and both the box's front and the
    // window's offset are measured along it.
    const double vx = -nrm.x, vy = -nrm.y;
    for (std::int64_t k = 0; k < n; ++k) {
      // Two dormers on a 9000 mm edge stand at 3000 and 6000, leaving equal gaps at the ends.
      const double s = L * double(k + 1) / double(n + 1);
      const Point c{a.x + ux * s + nrm.x * fld.dmax * 0.45, a.y + uy * s + nrm.y * fld.dmax * 0.45};
      // Moving inward by 0.45 of dmax can leave the outline where the part is narrow or bent; such
      // a dormer is dropped.
      if (!geom::point_in_poly(c, gm.ring)) continue;
      const double zc = fld.z(c), hw = w / 2.0, hd = d / 2.0;
      // Corners 0 and 1 lie on the uphill side, 2 and 3 on the eave side. The window code below
      // relies on 2 and 3 being the front.
      const Point q[4] = {{c.x - ux * hw - vx * hd, c.y - uy * hw - vy * hd},
                          {c.x + ux * hw - vx * hd, c.y + uy * hw - vy * hd},
                          {c.x + ux * hw + vx * hd, c.y + uy * hw + vy * hd},
                          {c.x - ux * hw + vx * hd, c.y - uy * hw + vy * hd}};
      // Bottoms reach the slope where it falls away under the box: no gap on the eave side.
      double zb[4];
      for (int i = 0; i < 4; ++i) zb[i] = std::min(zc, fld.z(q[i]));
      for (int i = 0; i < 4; ++i) {
        const int i2 = (i + 1) % 4;
        out.push_back(_roof_face({{q[i].x, q[i].y, zb[i]}, {q[i2].x, q[i2].y, zb[i2]}, {q[i2].x, q[i2].y, zc + h},
                                 {q[i].x, q[i].y, zc + h}},
                                col_top, ROOF_LAYER_TILE, "dormer"));
      }
      // The window in the front wall (the side facing the eave): a pale
      // frame and the glass just proud of it.
      const double z0 = std::max(zb[2], zb[3]) + 0.18 * h, z1 = zc + 0.86 * h;
      // The sill is taken from the higher of the two front bottoms, so on uneven ground the window
      // stays above the slope; a front with 50 mm or less left for it gets none.
      if (z1 > z0 + 50.0)
        for (const auto& [inset_, proud_, col] : {std::tuple{0.14, 6.0, QColor(242, 240, 234)},
                                                   std::tuple{0.24, 12.0, QColor(70, 92, 112)}}) {
          // Plain copies: a lambda may not capture a structured binding (clang before 16).
          const double inset = inset_, proud = proud_;
          // The frame spans z0 to z1 in full; the glass is drawn in by 0.1 h at top and bottom,
          // 100 mm for h = 1000.
          const double zi0 = z0 + (inset - 0.14) * h, zi1 = z1 - (inset - 0.14) * h;
          // Goes the fraction inset from one corner towards the other, then proud outward;
          // swapping the two corners gives the opposite side of the window.
          const auto at = [&](const Point& from, const Point& to, double zz) {
            const Point m = from + (to - from) * inset;
            return mesh::Vec3{m.x + vx * proud, m.y + vy * proud, zz};
          };
          // Facing the eave and seen from there only, drawn after the tiles
          // and the dormer's own walls, the glass after its frame: the window
          // shows on its wall.
          Face f = _roof_face({at(q[2], q[3], zi0), at(q[3], q[2], zi0), at(q[3], q[2], zi1), at(q[2], q[3], zi1)},
                              col, ROOF_LAYER_TILE + (proud > 6.0 ? 2 : 1), "dormer");
          const auto d = [&](int k) {
            return mesh::Vec3{f.pts[k][0] - f.pts[0][0], f.pts[k][1] - f.pts[0][1], f.pts[k][2] - f.pts[0][2]};
          };
          const mesh::Vec3 e1 = d(1), e2 = d(3);
          // The sum is the horizontal part of the cross product e1 x e2 along v. Negative means
          // the corners wind to face the roof, and with back faces culled the window would vanish
          // from the eave side, so the order is turned.
          if ((e1[1] * e2[2] - e1[2] * e2[1]) * vx + (e1[2] * e2[0] - e1[0] * e2[2]) * vy < 0.0)
            std::reverse(f.pts.begin(), f.pts.end());
          f.cull_back = true;
          out.push_back(std::move(f));
        }
      const mesh::Vec3 apex{c.x, c.y, zc + h + 0.55 * h};
      // Corners 0 and 2 each pair with both neighbours, which covers all four sides of the pyramid
      // once.
      for (int i : {0, 2}) {
        const int i1 = (i + 1) % 4, i3 = (i + 3) % 4;
        out.push_back(_roof_face({{q[i].x, q[i].y, zc + h}, {q[i1].x, q[i1].y, zc + h}, apex}, col_acc, ROOF_LAYER_TILE, "dormer"));
        out.push_back(_roof_face({{q[i].x, q[i].y, zc + h}, {q[i3].x, q[i3].y, zc + h}, apex}, col_acc, ROOF_LAYER_TILE, "dormer"));
      }
    }
  }
  return out;
}

// With `structure` set, the surface, underside and tiles are left out and the framing is always
// added; the other groups do not depend on it.
std::vector<Face> _part_faces(const RoofRecord& gm, const models::Project& project) {
  std::vector<Face> out;
  const Value& p = gm.p;
  const Field& fld = *gm.fld;
  const Ring& ring = gm.ring;
  const Value& matx = get(p, "matx");
  // A thickness of zero counts as unset and takes the default, as in _build, so the underside here
  // matches the top of the gable strips.
  const double t = truthy(get(p, "t")) ? num::float_or(get(p, "t"), D::ROOF_T_DEF) : D::ROOF_T_DEF;
  const bool structure = truthy(get(p, "structure"));
  const std::string kind = text_of(get(p, "kind"));

  const QColor col(QString::fromStdString(text_of(get(matx, "color"))));
  const QColor accent(QString::fromStdString(text_of(get(matx, "accent"))));
  const QColor under(238, 236, 231);
  const std::vector<QColor> ridge_cols = {col, col.lighter(118), col.darker(112)};
  const QColor wall = _wall_col(project);
  const QColor line_col(250, 248, 244), gutter(120, 126, 130);
  const QColor purlin(198, 160, 112), rafter = QColor(198, 160, 112).darker(108), batten(180, 148, 100),
      truss(170, 132, 86);

  const std::string mat_key = text_of(get(p, "mat_key"));
  const Value& ti = TG::tile_of(mat_key);
  const std::string tkey = text_of(get(TG::MAT_TILE(), mat_key));

  if (!structure) {
    for (const auto& tr : gm.tris3) {
      Face f;
      for (const auto& c : tr) f.pts.push_back(v3(c));
      f.col = col;
      f.layer = ROOF_LAYER_OUT;
      f.hint = mesh::Hint::xyz({0.0, 0.0, 1.0});
      f.cull_back = f.roof = f.no_edge = true;
      f.kind = "roof";
      out.push_back(std::move(f));
    }
    for (const auto& tr : gm.tris3) {
      Face f;
      // The corners run backwards so that the underside winds the opposite way to the surface, t
      // lower.
      for (int k = 2; k >= 0; --k) f.pts.push_back({tr[k].x, tr[k].y, tr[k].z - t});
      f.col = under;
      f.layer = ROOF_LAYER_IN;
      f.hint = mesh::Hint::xyz({0.0, 0.0, -1.0});
      f.cull_back = f.roof = f.no_edge = true;
      f.kind = "under";
      out.push_back(std::move(f));
    }
  }
  for (const auto& w : gm.walls) {
    Face f;
    // A strip cut where the underside meets the wall top repeats a corner.
    for (int k = 0; k < 4; ++k) {
      // A corner equal to the one before it is skipped, and the last also when it equals the
      // first. A strip with z0 at the wall top has corner 3 on corner 0 and comes out as a
      // triangle.
      const mesh::Vec3 q = v3(w[k]);
      if (f.pts.empty() || (f.pts.back() != q && (k < 3 || f.pts.front() != q))) f.pts.push_back(q);
    }
    if (f.pts.size() < 3) continue;
    f.col = wall;
    f.layer = ROOF_LAYER_IN;
    // The fifth entry of a strip is its outward normal, not a corner.
    f.hint = mesh::Hint::xy(w[4].x, w[4].y);
    f.roof = true;
    f.kind = "gable";
    out.push_back(std::move(f));
  }
  // Only a flat roof with `gable` switched off goes without a fascia.
  if (on(p, "gable", true) || kind != "flat") {
    const double drop = t + 140.0;
    each_edge(ring, [&](const Point& a, const Point& b) {
      const double L = std::hypot(b.x - a.x, b.y - a.y);
      if (!(L >= 1.0) || !std::isfinite(L)) return;
      // An edge of 3200 mm gets 6 pieces of about 533 mm. Each piece reads the height at its own
      // ends, so the board follows an eave that rises and falls.
      const int n = static_cast<int>(std::clamp(std::floor(L / 500.0), 1.0, double(FASCIA_MAX_N)));
      for (int k = 0; k < n; ++k) {
        const double s0 = double(k) / n, s1 = double(k + 1) / n;
        const Point q0{a.x + (b.x - a.x) * s0, a.y + (b.y - a.y) * s0};
        const Point q1{a.x + (b.x - a.x) * s1, a.y + (b.y - a.y) * s1};
        append(out, _fascia_faces(q0, q1, fld.z(q0), fld.z(q1), drop, 40.0, accent, false));
      }
    });
  }
  if (truthy(get(p, "line")))
    each_edge(ring, [&](const Point& a, const Point& b) {
      // The band is level, so it hangs from the lower end of the edge.
      const double z0 = std::min(fld.z(a), fld.z(b)) - t;
      append(out, _band_faces(a, b, z0 - 120.0, z0 - 30.0, 90.0, line_col, false));
    });
  const double parapet = num::float_or(get(p, "parapet"), 0.0);
  if (kind == "flat" && parapet > 10.0)
    each_edge(ring, [&](const Point& a, const Point& b) {
      const double z0 = std::min(fld.z(a), fld.z(b));
      append(out, _band_faces(a, b, z0, z0 + parapet, 240.0, wall, true));
    });

  // One tile allowance shared by all ridge lines of the part: each line takes off what it used, so
  // earlier lines are served first.
  int rbudget = ROOF_TILE_TRIS;
  double ridge_len = 0.0;
  // Steepest rise per length still given a ridge or gutter: for a slope of 0.5 it is 0.675, so a
  // 1000 mm piece rising 700 mm is passed over.
  const double dep = fld.slope * 1.15 + 0.1;
  for (const auto& [line, valley] : gm.valleys) {
    if (line.size() < 2) continue;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const P3& a = line[i];
      const P3& b = line[i + 1];
      const double L = std::hypot(b.x - a.x, b.y - a.y);
      // Summed before the length and steepness test, so pieces that get no faces still count
      // towards the apex cap decision.
      if (!valley) ridge_len += L;
      if (L < 400.0 || std::abs(b.z - a.z) > dep * L) continue;
      if (valley) {
        append(out, _gutter_faces(a, b, gutter));
        continue;
      }
      const bool stack = tkey == "tongwa" || tkey == "liuli";
      auto [fs, used] = stack ? _ridge_stack(a, b, ti, tkey, ridge_cols, rbudget, 2)
                              : _ridge_tiles(a, b, ti, tkey, ridge_cols, rbudget);
      // When no tiles come back, the line still gets a plain ridge in the accent colour with a
      // narrower bed.
      if (!fs.empty()) {
        append(out, std::move(fs));
        rbudget = std::max(0, rbudget - used);
        // A tile row stands lifted over the line, a stack on its base beam.
        append(out, stack ? _ridge_bed(a, b, RIDGE_W() * 1.2, 0.0, fld, ridge_cols[2])
                          : _ridge_bed(a, b, RIDGE_W() * 0.99, 0.9 * (RIB_H + 14.0), fld, ridge_cols[2]));
      } else {
        append(out, _ridge_faces(a, b, RIDGE_W(), RIDGE_H, accent));
        append(out, _ridge_bed(a, b, RIDGE_W() * 0.5, 0.0, fld, accent));
      }
    }
  }
  // A roof that climbs over 1200 mm with hardly any ridge or hip line comes to a point; the cap
  // sits over the mean of the ring's corners.
  if (ridge_len < 900.0 && gm.ridge_z - gm.z_wall > 1200.0 && !ring.empty()) {
    double cx = 0.0, cy = 0.0;
    for (const auto& q : ring) cx += q.x, cy += q.y;
    cx /= double(ring.size());
    cy /= double(ring.size());
    append(out, _apex_cap(cx, cy, gm.ridge_z - RIDGE_H * 0.6, RIDGE_W() * 2.0, RIDGE_W() * 1.9, ridge_cols));
  }
  if (num::int_or(get(p, "dormer"), 0) > 0) append(out, _dormer_faces(gm, col, accent));
  if (on(p, "tile", true) && !structure) append(out, _tile_faces(p, fld, matx));
  if (on(p, "show_mem", false) || structure) {
    const std::pair<const char*, QColor> kinds[] = {{"purlin", purlin}, {"rafter", rafter}, {"batten", batten},
                                                    {"truss", truss}};
    // Members as long as a huge outline would be thousands of pieces each:
    // past the part's budget every piece is lengthened alike (again while
    // the pieces a member may take at most hid part of the excess).
    double seg = SEG_MAX;
    for (int round = 0; round < 8; ++round) {
      double pieces = 0.0;
      for (const auto& [k, list] : gm.members)
        for (const Member& m : list) pieces += _member_pieces(m.a, m.b, seg);
      if (pieces <= MEM_PIECES_MAX) break;
      // With 60000 pieces against a limit of 30000 the piece length doubles, then the count is
      // taken again, for eight rounds at most.
      seg *= pieces / MEM_PIECES_MAX;
    }
    // Follows the fixed order of `kinds`; a kind the part has no members for is skipped.
    for (const auto& [k, c] : kinds) {
      const auto it = gm.members.find(k);
      if (it == gm.members.end()) continue;
      for (const Member& m : it->second) append(out, _member_faces(m.a, m.b, m.w, m.h, c, seg));
    }
  }
  return out;
}

// A record with parts gives only its parts' faces, none of its own; one without parts is itself
// the single part.
std::vector<Face> faces(models::Project& project, const std::optional<Value>& idx) {
  const RoofRecordPtr g = geometry(project, idx);
  std::vector<Face> out;
  if (!g || !g->ok) return out;
  if (g->parts.empty()) return _part_faces(*g, project);
  for (const auto& part : g->parts) append(out, _part_faces(*part, project));
  return out;
}

}  // namespace orvu::roof
