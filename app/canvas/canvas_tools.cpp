// The wall, rectangle, arc and polygon tools: what each click commits, as
// one undo step that appends walls, re-joins the network and absorbs free
// markers, and the polygon tool's shape under the pointer with its preview.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "conn/slice.h"
#include "conn/tnodes.h"
#include "data/styles.h"
#include "geom/wall_arc.h"
#include "geom/wall_faces.h"
#include "models/project.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

QString fix0(double x) { return QString::fromStdString(num::fixed(x, 0)); }

// Builds a straight or arc wall with a fresh uid but leaves adding it to the project to the
// caller. Without `thick` the project's default applies; a zero bulge leaves `arc` unset.
std::shared_ptr<M::Wall> new_wall(M::Project& project, const G::Point& a, const G::Point& b, double bulge,
                                  std::optional<double> thick = std::nullopt) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = a.x;
  w->y1 = a.y;
  w->x2 = b.x;
  w->y2 = b.y;
  w->uid = project.new_uid("w");
  w->thick = thick ? M::Num(*thick) : project.def_wall_thick;
  w->height = project.def_wall_h;
  if (bulge != 0.0) w->arc = bulge;
  return w;
}

}  // namespace

// ---- wall, rectangle and arc ------------------------------------------------

double Canvas::_wall_t() const {
  // A default thickness of 1 or less gives WALL_T instead, so offsets and previews have a usable
  // width.
  const double t = project.def_wall_thick.value();
  return t > 1.0 ? t : WALL_T;  // NaN fails too
}

// Shifts a drawn line by half a thickness against its outward normal. The stored line is a wall's
// face and the centre line lies t/2 along that normal, so the shift puts the centre line on the
// drawn points: at 200 thick the stored line moves by 100. Points that coincide have no direction
// and come back as they are.
std::pair<G::Point, G::Point> Canvas::_axis_face_pts(const G::Point& p0, const G::Point& p1) const {
  if (G::dist(p0, p1) < 1e-6) return {p0, p1};
  const G::Point o = G::wall_out_normal(p0, p1) * (_wall_t() / 2);
  return {p0 - o, p1 - o};
}

void Canvas::_commit_wall(const G::Point& p0, const G::Point& p1) {
  _push();
  const auto [a, b] = _axis_face_pts(p0, p1);
  // A copy of the list: the new wall goes in first, so that ensure_t_nodes joins it along with the
  // others, and the result replaces the project's list in one assignment.
  auto walls = project.walls();
  if (G::dist(a, b) > 5) walls.push_back(new_wall(project, a, b, 0.0));
  project.walls() =
      conn::ensure_t_nodes(walls, [this](const std::string& tag) { return project.new_uid(tag); });
  // Markers are absorbed after the joining and the signal goes out last, so listeners see the
  // finished network.
  _absorb_free_parts();
  _regenerate();
  Q_EMIT changed();
}

void Canvas::_commit_rect(const G::Point& p0, const G::Point& p1) {
  const double width = std::fabs(p1.x - p0.x), depth = std::fabs(p1.y - p0.y);
  // Tested before _push, so a rectangle that is too small leaves no undo step.
  if (!(width > 5 && depth > 5)) return;
  _push();
  auto walls = project.walls();
  // Corners in walking order, each wall starting where the last one ended. From (0,0) to
  // (4000,3000) they run (0,0), (4000,0), (4000,3000), (0,3000); dragging towards negative x
  // instead reverses the winding. They are stored without the half-thickness shift of
  // _commit_wall.
  const std::array<G::Point, 4> c = {p0, G::Point{p1.x, p0.y}, p1, G::Point{p0.x, p1.y}};
  for (int i = 0; i < 4; ++i) walls.push_back(new_wall(project, c[i], c[(i + 1) % 4], 0.0));
  project.walls() =
      conn::ensure_t_nodes(walls, [this](const std::string& tag) { return project.new_uid(tag); });
  _absorb_free_parts();
  _regenerate();
  Q_EMIT changed();
  _status(QStringLiteral("已生成矩形房间 ") + fix0(width) + QStringLiteral(" × ") + fix0(depth) +
          QStringLiteral(" mm （可继续单击画下一个矩形；Esc / 右键退出）"));
}

// Signed distance of `p` from the line p0-p1, as cross product over chord length. For a chord
// (0,0)-(4000,0), both (2000,500) and (1000,500) give 500, and (2000,-500) gives -500: only the
// offset across the chord counts. A missing end or a chord under 1 mm gives 0, meaning no arc.
double Canvas::_bulge_of(const std::optional<G::Point>& p0, const std::optional<G::Point>& p1,
                         const G::Point& p) {
  if (!p0 || !p1) return 0.0;
  const double dx = p1->x - p0->x, dy = p1->y - p0->y;
  const double L = std::hypot(dx, dy);
  if (!(L >= 1.0)) return 0.0;
  return (dx * (p.y - p0->y) - dy * (p.x - p0->x)) / L;
}

// Here `arc_mid` serves as the second end of the chord, not as a point on the curve.
double Canvas::_arc_bulge(const G::Point& p) const { return _bulge_of(building, arc_mid, p); }

void Canvas::_commit_arc(const G::Point& p0, const G::Point& p1, double bulge) {
  _push();
  auto walls = project.walls();
  // The bulge may have either sign but must exceed 1 mm in size; a flatter arc adds no wall rather
  // than turning into a straight one.
  if (G::dist(p0, p1) > 5 && std::fabs(bulge) > 1.0) walls.push_back(new_wall(project, p0, p1, bulge));
  project.walls() =
      conn::ensure_t_nodes(walls, [this](const std::string& tag) { return project.new_uid(tag); });
  _absorb_free_parts();
  _regenerate();
  Q_EMIT changed();
}

// ---- polygon and circle -----------------------------------------------------

QString Canvas::_poly_name() const {
  if (poly_n == 0) return QStringLiteral("圆");
  return QStringLiteral("正 %1 边形").arg(poly_n);
}

void Canvas::set_poly_n(int n) {
  // 0 stands for the circle; other counts outside 3 to 12 are ignored and the current shape stays.
  if (n != 0 && (n < 3 || n > 12)) return;
  poly_n = n;
  Q_EMIT shape_changed(n);
  update();
}

QString Canvas::_poly_hint() const {
  return _poly_name() + QStringLiteral("：再点一下定") +
         (poly_n != 0 ? QStringLiteral("外接圆半径") : QStringLiteral("半径")) +
         QStringLiteral(
             "（鼠标到圆心的距离）｜R 换形状（3/4/5/6/8/12/圆）· 数字键直接选边数 · Esc / 右键 退出");
}

// Regular n-gon built on the edge v0-v1, on the side of the normal (-d.y, d.x); swapping the two
// points flips it across the edge. With n = 4, (0,0) and (1000,0), the apothem is 500, the centre
// (500,500) and R about 707, giving (1000,1000) and (0,1000) as the other corners. The given edge
// comes first, which _poly_geom relies on for `skip`.
std::vector<G::Point> Canvas::_poly_ring(int n, const G::Point& v0, const G::Point& v1) {
  std::vector<G::Point> out;
  if (n < 3) return out;
  const double s = G::dist(v0, v1);
  const double ap = s / (2.0 * std::tan(M_PI / n));
  const G::Point d = G::norm(v1 - v0), m{-d.y, d.x};
  const G::Point c = (v0 + v1) * 0.5 + m * ap;
  const double R = s / (2.0 * std::sin(M_PI / n));
  const double a0 = std::atan2(v0.y - c.y, v0.x - c.x), step = 2.0 * M_PI / n;
  for (int i = 0; i < n; ++i)
    out.push_back(c + G::Point{std::cos(a0 + step * i), std::sin(a0 + step * i)} * R);
  return out;
}

std::vector<PolySeg> Canvas::_arc_ring(const G::Point& c, double r, double a0, int segs) {
  std::vector<PolySeg> out;
  if (segs < 1) return out;
  // Height of each arc over its chord; for r = 1000 and 4 segments about -293. The points run by
  // growing angle, which puts the outer side at negative bulge by the sign rule of _bulge_of.
  const double b = -r * (1.0 - std::cos(M_PI / segs));
  std::vector<G::Point> pts;
  for (int i = 0; i < segs; ++i) {
    const double a = a0 + 2.0 * M_PI * i / segs;
    pts.push_back(c + G::Point{std::cos(a), std::sin(a)} * r);
  }
  for (int i = 0; i < segs; ++i) out.push_back({pts[i], pts[(i + 1) % segs], b});
  return out;
}

// Half circle over the diameter v0-v1, swept from v1 round to v0, on the same side as _poly_ring
// would build. The diameter itself gets no segment, since an existing wall closes the shape.
std::vector<PolySeg> Canvas::_arc_half(const G::Point& v0, const G::Point& v1, std::optional<int> segs_in) {
  const int segs = segs_in.value_or(CIRCLE_ARCS / 2);
  std::vector<PolySeg> out;
  if (segs < 1) return out;
  const G::Point c = (v0 + v1) * 0.5;
  const double r = G::dist(v0, v1) / 2.0;
  const double a0 = std::atan2(v1.y - c.y, v1.x - c.x);
  // Each arc spans π / segs, so the half angle in the height formula is π / (2 · segs).
  const double b = -r * (1.0 - std::cos(M_PI / (2.0 * segs)));
  std::vector<G::Point> pts;
  // One point more than there are segments: the half circle is open and does not wrap round.
  for (int i = 0; i <= segs; ++i) {
    const double a = a0 + M_PI * i / segs;
    pts.push_back(c + G::Point{std::cos(a), std::sin(a)} * r);
  }
  for (int i = 0; i < segs; ++i) out.push_back({pts[i], pts[i + 1], b});
  return out;
}

// Shape for the pointer position, used for the commit. A wall reference takes precedence over a
// centre; no result means nothing is anchored, the size is too small or the reference wall cannot
// be used.
std::optional<PolyGeom> Canvas::_poly_geom(const G::Point& pt) {
  const int n = poly_n;
  if (!poly_ref) {
    if (!poly_c) return std::nullopt;
    const G::Point c = *poly_c;
    const double R = G::dist(c, pt);
    if (!(R >= 100.0)) return std::nullopt;
    // The pointer sets both size and rotation: the first vertex lies exactly under it.
    const double a0 = std::atan2(pt.y - c.y, pt.x - c.x);
    PolyGeom g;
    g.radius = R;
    g.center = c;
    if (n != 0) {
      for (int i = 0; i < n; ++i) {
        const double a = a0 + 2.0 * M_PI * i / n;
        g.verts.push_back(c + G::Point{std::cos(a), std::sin(a)} * R);
      }
      for (int i = 0; i < n; ++i) g.segs.push_back({g.verts[i], g.verts[(i + 1) % n], 0.0});
      g.edge = 2 * R * std::sin(M_PI / n);
      g.kind = "poly";
    } else {
      g.segs = _arc_ring(c, R, a0, CIRCLE_ARCS);
      g.kind = "circle";
    }
    return g;
  }
  // Looked up by uid on each call, so a wall that no longer exists ends in no shape.
  const auto w = _find_wall(poly_ref->wall_uid);
  if (!w || w->is_arc()) return std::nullopt;
  const auto [a, b] = w->axis();
  const double L = G::dist(a, b);
  if (!(L >= 1.0)) return std::nullopt;
  const G::Point d = G::norm(b - a);
  const double t0 = std::max(0.0, std::min(L, poly_ref->pos));
  const G::Point p0 = a + d * t0;
  const G::Point r = pt - p0;
  // Movement along the wall sets half the edge length, and the sign of `side` tells which side of
  // the wall the pointer is on.
  const double along = r.x * d.x + r.y * d.y, side = d.x * r.y - d.y * r.x;
  const double s = std::fabs(along);
  if (!(s >= 50.0)) return std::nullopt;
  const double sg = side >= 0 ? 1.0 : -1.0;
  // The ends swap when the pointer is on the negative side, so the ring and the half circle grow
  // towards it. For a wall along +x, p0 = (2000,0) and pointer (2600,-300), s is 600, va =
  // (2600,0) and vb = (1400,0), and the shape grows to negative y.
  const G::Point va = p0 - d * (sg * s), vb = p0 + d * (sg * s);
  PolyGeom g;
  g.ref = std::pair{va, vb};
  g.edge = 2 * s;
  if (n == 0) {
    g.segs = _arc_half(va, vb);
    g.verts = {va, vb};
    g.center = p0;
    g.radius = s;
    g.kind = "half";
    return g;
  }
  g.verts = _poly_ring(n, va, vb);
  for (int i = 0; i < n; ++i) g.segs.push_back({g.verts[i], g.verts[(i + 1) % n], 0.0});
  // Segment 0 is va-vb, which the existing wall already covers, so commit and preview leave it
  // out.
  g.skip = 0;
  g.radius = s / std::sin(M_PI / n);
  // Same centre as in _poly_ring: the edge is 2s, so its apothem is s / tan(π / n).
  g.center = p0 + G::Point{-d.y, d.x} * (sg * s / std::tan(M_PI / n));
  g.kind = "poly";
  return g;
}

void Canvas::_poly_press(const G::Point& p) {
  if (!poly_c && !poly_ref) {
    // The reach is at least 150 and grows as `k` shrinks, so a wall stays easy to hit when zoomed
    // out.
    const auto w = _nearest_wall(p, std::max(SNAP_PX / k, 150.0));
    if (w && !w->is_arc()) {
      const auto [a, b] = w->axis();
      const G::Point d = G::norm(b - a);
      // The position is not limited to the wall here; _poly_geom clamps it.
      poly_ref = WallPos{w->uid, G::dot(p - a, d)};
      _status(QStringLiteral("靠边：以这面墙当") + _poly_name() + QStringLiteral("的一条边（") +
              (poly_n != 0 ? QStringLiteral("两个顶点在这道墙上") : QStringLiteral("直径 ⇒ 生成半圆")) +
              QStringLiteral("）—— 再点一下沿墙定边长，鼠标在墙的哪一侧就往哪一侧长"));
    } else {
      poly_c = _snap(p, false);
      _status(_poly_hint());
    }
    update();
    return;
  }
  const auto g = _poly_geom(p);
  // The anchor from the first click is kept, so the user can simply click again further away.
  if (!g) {
    _status(QStringLiteral("太小了 —— 边长/半径要 > 100mm，请挪远一点再点"));
    return;
  }
  _commit_poly(*g);
}

void Canvas::_commit_poly(const PolyGeom& geom) {
  std::vector<PolySeg> segs = geom.segs;
  if (geom.skip && *geom.skip >= 0 && *geom.skip < int(segs.size())) segs.erase(segs.begin() + *geom.skip);
  if (segs.empty()) return;
  const auto w_ref = (poly_ref && geom.ref) ? _find_wall(poly_ref->wall_uid) : nullptr;
  _push();
  const double t = _wall_t();
  auto walls = project.walls();
  for (const auto& sg : segs) {
    // Arcs keep their ends as given, like _commit_arc; straight edges are shifted so that their
    // centre lines lie on the outline.
    if (std::fabs(sg.bulge) > 0.5) {
      walls.push_back(new_wall(project, sg.a, sg.b, sg.bulge, t));
      continue;
    }
    const auto [fa, fb] = _axis_face_pts(sg.a, sg.b);
    if (!(G::dist(fa, fb) > 5.0)) continue;
    walls.push_back(new_wall(project, fa, fb, 0.0, t));
  }
  const auto uid_fn = [this](const std::string& tag) { return project.new_uid(tag); };
  if (w_ref) {
    std::vector<double> cuts;
    // The reference wall is cut at the shape's two corners on it; a corner that gets no position
    // on the wall makes no cut.
    for (const G::Point& q : {geom.ref->first, geom.ref->second})
      if (const auto pos = conn::_point_param(*w_ref, q, 2.0)) cuts.push_back(*pos);
    if (!cuts.empty()) {
      // With the pointer on the negative side the corners come in descending order along the wall.
      std::sort(cuts.begin(), cuts.end());
      // The pieces take the place of the whole wall; keeping both would double it.
      std::erase(walls, w_ref);
      for (auto& piece : conn::_slice(w_ref, cuts, uid_fn)) walls.push_back(piece);
    }
  }
  project.walls() = conn::ensure_t_nodes(walls, uid_fn);
  _absorb_free_parts();
  // Clearing both anchors makes the next click start a new shape.
  poly_c.reset();
  poly_ref.reset();
  _regenerate();
  Q_EMIT changed();
  QString what;
  if (geom.kind == "half")
    what = QStringLiteral("靠边半圆：直径 %1mm（半径 %2）—— 已接在这道墙上")
               .arg(fix0(geom.edge), fix0(geom.radius));
  else if (geom.kind == "circle")
    what =
        QStringLiteral("圆墙：半径 %1mm（%2 段弧墙，几何上是正圆）").arg(fix0(geom.radius)).arg(CIRCLE_ARCS);
  else
    what = _poly_name() +
           QStringLiteral("：边长 %1mm · 外接圆半径 %2").arg(fix0(geom.edge), fix0(geom.radius)) +
           (geom.ref ? QStringLiteral("（靠边：有一条边用的是已有的那道墙）") : QString());
  _status(QStringLiteral("已生成 ") + what + QStringLiteral("（可 Ctrl+Z 退回；Esc / 右键 退出工具）"));
  update();
}

void Canvas::_draw_poly_preview(QPainter& p, const std::optional<PolyGeom>& geom) {
  if (!geom) return;
  const double t = _wall_t();
  const Value& shadow = get(D::style_of(project.style), "wall_shadow");
  const QColor col(shadow.is_string() ? QString::fromStdString(shadow.get<std::string>())
                                      : QStringLiteral("#B9B6AF"));
  const PainterSave keep(p);
  p.setPen(QPen(col.darker(140), 0));
  p.setBrush(col);
  for (int i = 0; i < int(geom->segs.size()); ++i) {
    // An empty `skip` equals no index, so circles, half circles and free polygons are drawn whole.
    if (geom->skip == i) continue;
    const PolySeg& sg = geom->segs[i];
    // The same 0.5 limit as in _commit_poly, so an edge previewed as an arc is also committed as
    // one.
    const G::Ring band =
        std::fabs(sg.bulge) > 0.5 ? G::arc_strip_poly(sg.a, sg.b, sg.bulge, t) : G::wall_strip(sg.a, sg.b, t);
    QPolygonF poly;
    for (const auto& q : band) poly << QPointF(q.x, q.y);
    p.drawPolygon(poly);
  }
  if (geom->ref) {
    const QColor lean(233, 96, 59);
    p.setPen(QPen(lean, 0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    const auto& [va, vb] = *geom->ref;
    p.drawLine(QPointF(va.x, va.y), QPointF(vb.x, vb.y));
    // Dividing by `k` keeps the handles the same size on screen at any zoom.
    _draw_handle(p, va, lean, 4.0 / k);
    _draw_handle(p, vb, lean, 4.0 / k);
  }
  QString text;
  if (geom->kind == "half")
    text = QStringLiteral("⌀ ") + fix0(2 * geom->radius);
  else if (geom->kind == "circle")
    text = QStringLiteral("R ") + fix0(geom->radius);
  else
    text = _poly_name() + QStringLiteral(" 边长 ") + fix0(geom->edge) + QStringLiteral(" · R ") +
           fix0(geom->radius);
  if (geom->center) _draw_len_label(p, geom->center->x, geom->center->y, 0.0, 1.0, text);
}

}  // namespace orvu::canvas
