// Floor slabs: the outer outlines of a storey's indoor rooms, united per slab
// thickness and pierced by the stair holes, built as blocks hanging 1 mm under
// the storey floor.
//
// A slab outline is one point list made of closed rings: an outer ring wound
// positively, then each hole inside it as a closed ring wound the other way.
// Filled as one polygon (either fill rule) the holes stay open, and the sides
// follow every ring.

#include "base/num.h"
#include "data/floors.h"
#include "data/rooms_kinds.h"
#include "data/tables_structure.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

// The closed rings of a slab outline; an unclosed tail of 3 or more points is a ring too.
std::vector<G::Ring> split_rings(const G::Ring& pts) {
  std::vector<G::Ring> rings;
  std::size_t i0 = 0;
  for (std::size_t k = 1; k < pts.size(); ++k) {
    if (k - i0 >= 3 && pts[k] == pts[i0]) {
      rings.emplace_back(pts.begin() + static_cast<std::ptrdiff_t>(i0), pts.begin() + static_cast<std::ptrdiff_t>(k));
      i0 = k + 1;
      k = i0;
    }
  }
  if (i0 < pts.size() && pts.size() - i0 >= 3)
    rings.emplace_back(pts.begin() + static_cast<std::ptrdiff_t>(i0), pts.end());
  return rings;
}

G::Point edge_mid(const G::Ring& r) { return {(r[0].x + r[1].x) / 2.0, (r[0].y + r[1].y) / 2.0}; }

// Rings of one or more regions (as toFillPolygons gives them) regrouped into
// outlines: each outer ring closed and positive, followed by its holes closed
// and wound the other way.
std::vector<G::Ring> outlines_of(const std::vector<G::Ring>& rings) {
  const std::size_t n = rings.size();
  std::vector<int> depth(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && G::point_in_poly(edge_mid(rings[i]), rings[j])) ++depth[i];
  std::vector<G::Ring> out;
  for (std::size_t i = 0; i < n; ++i) {
    if (depth[i] % 2) continue;
    G::Ring outer = rings[i];
    if (G::polygon_area(outer) < 0.0) std::reverse(outer.begin(), outer.end());
    G::Ring list = outer;
    list.push_back(outer.front());
    for (std::size_t j = 0; j < n; ++j) {
      if (depth[j] != depth[i] + 1 || !G::point_in_poly(edge_mid(rings[j]), outer)) continue;
      G::Ring hole = rings[j];
      if (G::polygon_area(hole) > 0.0) std::reverse(hole.begin(), hole.end());
      list.insert(list.end(), hole.begin(), hole.end());
      list.push_back(hole.front());
    }
    out.push_back(std::move(list));
  }
  return out;
}

std::vector<G::Ring> fill_rings(const QPainterPath& path) {
  std::vector<G::Ring> rings;
  for (const QPolygonF& poly : path.toFillPolygons()) {
    G::Ring pts;
    pts.reserve(static_cast<std::size_t>(poly.size()));
    for (const QPointF& q : poly) pts.push_back({q.x(), q.y()});
    for (auto& r : split_rings(pts)) rings.push_back(std::move(r));
  }
  return rings;
}

}  // namespace

std::vector<G::Ring> Scene::_slab_polys(const Rooms& rooms) {
  std::vector<G::Ring> outlines;
  for (const auto& r : rooms) {
    if (!r || !D::is_indoor_room(r)) continue;
    const G::Ring& src = !r->outer.empty() ? r->outer : r->interior;
    G::Ring c = _clean_poly(src);
    if (c.size() >= 3) outlines.push_back(std::move(c));
  }
  const auto& holes = _slab_holes;
  if (outlines.size() <= 1 && holes.empty()) return outlines;

  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const auto& o : outlines) {
    QPolygonF q;
    for (const auto& p : o) q << QPointF(p.x, p.y);
    path.addPolygon(q);
  }
  path = path.simplified();
  // A union that gives nothing has failed: the outlines serve uncut.
  if (path.isEmpty()) return outlines;
  for (const auto& h : holes) {
    if (!std::isfinite(h[0]) || !std::isfinite(h[1]) || !std::isfinite(h[2]) || !std::isfinite(h[3]))
      return outlines;
    QPainterPath cut;
    cut.addPolygon(QPolygonF({QPointF(h[0], h[1]), QPointF(h[2], h[1]), QPointF(h[2], h[3]), QPointF(h[0], h[3])}));
    path = path.subtracted(cut);
  }
  // A cut that leaves nothing leaves no slab.
  return outlines_of(fill_rings(path));
}

std::vector<std::pair<double, std::vector<G::Ring>>> Scene::_slab_groups(const Rooms& rooms) {
  std::vector<std::pair<double, Rooms>> groups;
  for (const auto& r : rooms) {
    if (!r || !D::is_indoor_room(r)) continue;
    const double key = num::round_to(project->slab_h_for(r.get()), 1);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    if (it == groups.end()) {
      groups.push_back({key, {}});
      it = std::prev(groups.end());
    }
    it->second.push_back(r);
  }
  std::vector<std::pair<double, std::vector<G::Ring>>> out;
  for (const auto& [key, rs] : groups) out.push_back({key, _slab_polys(rs)});
  return out;
}

void Scene::_add_slab(std::vector<Face>& faces, const G::Ring& poly, std::optional<double> h) {
  const double th = h && *h != 0.0 ? *h : D::SLAB_H_DEFAULT;
  const QColor side = _qcolor_args(get(D::material(D::SOLID_MAT), "base")).darker(126);
  _slab(faces, poly, th, side, QColor(242, 240, 235));
}

void _slab(std::vector<Face>& faces, const G::Ring& poly2d, double th, const QColor& col_side,
           const QColor& col_bot) {
  if (poly2d.size() < 3 || !(th >= 1.0)) return;
  G::Ring ring = poly2d;
  if (G::polygon_area(ring) < 0.0) std::reverse(ring.begin(), ring.end());
  const double z_top = -1.0, z_bot = z_top - th;
  auto put = [&](std::vector<Vec3> pts3, const Vec3& want, const QColor& col, int layer) {
    if (pts3.size() < 3) return;
    auto n = _face_normal(pts3);
    if (n && _dot(*n, want) < 0.0) std::reverse(pts3.begin(), pts3.end());
    Face f;
    f.pts = std::move(pts3);
    f.col = col;
    f.hint = Hint::xyz(want);
    f.layer = layer;
    f.cull_back = true;
    f.slab = true;
    faces.push_back(std::move(f));
  };
  auto at = [&](double z) {
    std::vector<Vec3> out;
    out.reserve(ring.size());
    for (const auto& p : ring) out.push_back({p.x, p.y, z});
    return out;
  };
  put(at(z_top), {0.0, 0.0, 1.0}, col_side, 0);
  put(at(z_bot), {0.0, 0.0, -1.0}, col_bot, 2);
  for (const G::Ring& r : split_rings(ring)) {
    const std::size_t n = r.size();
    for (std::size_t i = 0; i < n; ++i) {
      const G::Point a = r[i], b = r[(i + 1) % n];
      const G::Point e = G::norm(b - a), pp = G::perp(e);
      put({{a.x, a.y, z_bot}, {b.x, b.y, z_bot}, {b.x, b.y, z_top}, {a.x, a.y, z_top}}, {-pp.x, -pp.y, 0.0},
          col_side, 1);
    }
  }
}

}  // namespace orvu::view3d
