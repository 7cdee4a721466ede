// Previews of what the next click makes: a straight wall, an arc wall and a
// rectangular room being drawn; a wall about to become a fence; the gap and
// leaves of a door or window about to be cut into a wall, dimensioned to the
// wall's ends.

#include "canvas/canvas.h"
#include "canvas/canvas_ovl_calc.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "data/openings.h"
#include "data/structure.h"
#include "data/styles.h"
#include "geom/wall_arc.h"
#include "geom/wall_faces.h"
#include "models/project.h"
#include "render/openings.h"
#include "render/overlay_px.h"
#include "render/symbols.h"
#include "render/walls_union.h"
#include "wallfence/wallfence.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace R = orvu::render;
namespace WF = orvu::wallfence;

namespace {

QPointF qp(const G::Point& p) { return {p.x, p.y}; }

// Guards the previews on entry: a point with a NaN or infinite coordinate makes them draw nothing,
// since a single such vertex would spoil a whole polygon.
bool ok(const G::Point& p) { return R::ovl::finite(p.x, p.y); }

QPolygonF poly_of(const G::Ring& pts) {
  QPolygonF out;
  for (const auto& q : pts) out << qp(q);
  return out;
}

// A colour text of the catalogue ("#C9B79B"); `fallback` when it does not parse.
QColor colour_of(const Value& v, const QColor& fallback) {
  // A record without the key, or with a number in its place, takes this path; text that is no
  // colour is caught by the isValid test below.
  if (!v.is_string()) return fallback;
  const QColor c(QString::fromStdString(v.get<std::string>()));
  return c.isValid() ? c : fallback;
}

// The colour of wall previews: the plan style's wall shadow.
QColor preview_colour(const M::Project& project) {
  return colour_of(get(D::style_of(project.style), "wall_shadow"), QColor(0xC9, 0xB7, 0x9B));
}

}  // namespace

void Canvas::_draw_wall_preview(QPainter& p, const G::Point& a, const G::Point& b) {
  if (!ok(a) || !ok(b)) return;
  const double t = ovlc::new_wall_t(project);
  // Only the strip is built from the points axis_face_pts returns; the angle and length hints
  // below get a and b as they came in.
  const auto [fa, fb] = ovlc::axis_face_pts(a, b, t);
  const QColor c = preview_colour(project);
  // Width 0 makes a cosmetic pen: the outline stays one device pixel wide at whatever zoom the
  // painter carries.
  p.setPen(QPen(c.darker(140), 0));
  p.setBrush(c);
  p.drawPolygon(poly_of(G::wall_strip(fa, fb, t)));
  _draw_wall_angle_hint(p, a, b);
  _draw_wall_len_hint(p, a, b);
}

std::vector<G::Point> Canvas::_arc_samples(const G::Point& p0, const G::Point& p1, double bulge, double L) const {
  // About one segment per 6 screen pixels, kept within 8 to 96. An arc of 3000 mm at k = 0.1
  // covers 300 pixels and gets 50 segments, so 51 points. The finite test comes before the
  // conversion because turning NaN or infinity into an int is undefined.
  const double per = std::floor(L * k / 6.0);
  const int n = std::isfinite(per) ? int(std::max(8.0, std::min(96.0, per))) : 8;
  std::vector<G::Point> out;
  out.reserve(std::size_t(n) + 1);
  // Runs to n inclusive so that both ends of the arc are in the list. L * i is computed first, in
  // double, so no integer division takes place.
  for (int i = 0; i <= n; ++i) out.push_back(G::arc_point(p0, p1, bulge, L * i / n));
  return out;
}

void Canvas::_draw_arc_preview(QPainter& p, const G::Point& p0, const G::Point& p1, const G::Point& g) {
  if (!ok(p0) || !ok(p1) || !ok(g)) return;
  // The bulge is worked out once from the two ends and the third point g; the strip, the samples
  // and the label positions below all use this one value and so agree with each other.
  const double bulge = ovlc::bulge_of(p0, p1, g);
  const auto geo = G::arc_geometry(p0, p1, bulge);
  // Without arc geometry there is no centre or radius to draw from, so the preview falls back to a
  // guide line and the straight length between the ends.
  if (!geo) {
    _draw_guide_line(p, p0, p1, QColor(233, 96, 59), true);
    _draw_wall_len_hint(p, p0, p1);
    return;
  }
  const G::Point c{geo->cx, geo->cy};
  // The sign of the sweep only tells the direction, hence fabs. With r = 2000 and a sweep of -1.5
  // radians, L is 3000 mm.
  const double r = geo->r, L = r * std::fabs(geo->sweep);
  const double t = ovlc::new_wall_t(project);
  QColor fill = preview_colour(project);
  fill.setAlpha(150);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPolygon(poly_of(G::arc_strip_poly(p0, p1, bulge, t)));
  p.setBrush(Qt::NoBrush);
  // The painter works in plan millimetres, so a pen of 1.0 / k is one screen pixel wide. This one
  // draws the chord, the next the two radii, and the 2.0 / k pen the axis of the arc.
  p.setPen(QPen(QColor(150, 150, 150, 170), 1.0 / k, Qt::DashLine));
  p.drawLine(qp(p0), qp(p1));
  p.setPen(QPen(QColor(233, 96, 59, 120), 1.0 / k, Qt::DashLine));
  p.drawLine(qp(c), qp(p0));
  p.drawLine(qp(c), qp(p1));
  p.setPen(QPen(QColor(233, 96, 59), 2.0 / k, Qt::DashLine));
  p.drawPolyline(poly_of(_arc_samples(p0, p1, bulge, L)));
  for (const G::Point& q : {p0, p1}) _draw_handle(p, q, QColor(233, 96, 59), 4.5 / k);
  const G::Point mid = G::arc_point(p0, p1, bulge, L / 2.0), tan = G::arc_dir(p0, p1, bulge, L / 2.0);
  const double len = G::dist(mid, c);
  // Unit vector from the centre through the middle of the arc. When the two coincide the divisor
  // becomes 1, which gives a zero vector instead of a division by zero.
  const G::Point n = (mid - c) * (1.0 / (len == 0.0 ? 1.0 : len));
  // Half the wall plus 14 screen pixels, so the labels clear the strip at any zoom: t = 240 at k =
  // 0.1 gives 120 + 140 = 260 mm.
  const double off = t / 2.0 + 14.0 / k;
  // Subtracting n puts the arc length on the centre's side of the wall; the radius goes on the
  // outer side. Both labels run along the tangent at the middle.
  _draw_len_label(p, mid.x - n.x * off, mid.y - n.y * off, tan.x, tan.y, ovlc::int_text(L));
  _draw_len_label(p, mid.x + n.x * off, mid.y + n.y * off, tan.x, tan.y, QStringLiteral("R") + ovlc::int_text(r));
}

void Canvas::_draw_rect_preview(QPainter& p, const G::Point& a, const G::Point& b) {
  if (!ok(a) || !ok(b)) return;
  // A room less than 1 mm wide or deep draws nothing at all, not even its label.
  if (!(std::fabs(b.x - a.x) >= 1.0) || !(std::fabs(b.y - a.y) >= 1.0)) return;
  const double t = ovlc::new_wall_t(project);
  const QColor c = preview_colour(project);
  p.setPen(QPen(c.darker(140), 0));
  p.setBrush(c);
  // Corners in ring order, with a and b opposite each other. The modulo below joins the last
  // corner to the first. The winding turns round when exactly one of the two extents is negative,
  // as in a drag to the right and up.
  const std::array<G::Point, 4> cs = {{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}};
  for (int i = 0; i < 4; ++i) p.drawPolygon(poly_of(G::wall_strip(cs[i], cs[(i + 1) % 4], t)));
  const QString text = ovlc::rect_label(b.x - a.x, b.y - a.y);
  const PainterSave keep(p);
  // Moves the origin to the middle of the room and cancels the zoom, so the 12 pixel font and the
  // text box centred on the origin are in screen pixels. The saved state puts the transform and
  // font back.
  p.translate((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  p.scale(1.0 / k, 1.0 / k);
  QFont f = p.font();
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(60, 60, 60));
  const QFontMetricsF fm(f);
  const double w = fm.horizontalAdvance(text), h = fm.height();
  p.drawText(QRectF(-w / 2, -h / 2, w, h), Qt::AlignCenter, text);
}

// ---- fences and openings

void Canvas::_draw_fence_preview(QPainter& p, const M::Wall& w) {
  const std::string key = pending_fence.value_or("");
  const Value& rec = D::structpart(key);
  const QColor main = colour_of(get(rec, "color"), QColor(160, 160, 160));
  const QColor acc = colour_of(get(rec, "accent"), QColor(90, 90, 90));
  const Value& kind = get(rec, "kind");
  // The render functions take a list of shared pointers, so they get a copy of the wall; the
  // project's own wall is not touched by the preview.
  const auto one = std::make_shared<M::Wall>(w);
  const R::WallPtrs walls{one};
  const PainterSave keep(p);
  p.setBrush(main);
  p.setPen(QPen(acc.darker(120), 0));
  p.drawPath(R::_wall_union_path(walls).simplified());
  R::_fence_marks(p, w, main, acc, kind.is_string() ? kind.get<std::string>() : std::string(),
                  WF::seg_len_for(w, key));
  // The dashed outline goes on last so that the fence's fill and marks do not cover it; px_mm
  // keeps it 2 pixels wide.
  p.setPen(QPen(QColor(233, 96, 59, 210), px_mm(2, k), Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawPath(R::_wall_union_stroke(walls));
}

void Canvas::_draw_opening_preview(QPainter& p, const M::Wall& w, double s, double width, const std::string& kind) {
  const double smid = s + width / 2;
  // The gap runs from s to s + width along the wall, and its depth is laid off from those points
  // against the normal, by the full wall thickness.
  const G::Point n = w.normal(smid), o{-n.x, -n.y};
  const G::Point a = w.point(s), b = w.point(s + width);
  const double thick = w.thick.value();
  const std::array<G::Point, 4> band = {a, b, b + o * thick, a + o * thick};
  for (const auto& q : band)
    if (!ok(q)) return;
  p.setPen(QPen(QColor(233, 96, 59, 200), px_mm(2, k)));
  p.setBrush(QColor(233, 96, 59, 60));
  p.drawPolygon(poly_of(G::Ring(band.begin(), band.end())));
  // Other kinds show the gap only, and so does a sliding door below; leaves are drawn for the
  // remaining doors.
  if (kind != "door") return;
  const std::string key = pending_part.value_or("");
  const std::string variant = D::part_variant(key);
  if (variant == "door_slide") return;
  const auto rooms = project.rooms();
  const G::Point mid = w.point(smid);
  // The distance handed to the room test grows with the door: 900 wide in a 240 wall gives 720 +
  // 240 = 960 mm. If the test finds no side, the leaves open towards the normal's side, sign 1.
  const double probe = 0.8 * width + thick;
  const double sign = R::_room_side(rooms, mid, n, probe).value_or(1);
  const G::Point d = w.dir();
  const double a_wall = std::atan2(d.y, d.x);
  p.setOpacity(0.85);
  for (const auto& leaf :
       ovlc::door_leaves(s, width, w.length(), a, b, a_wall, sign, variant, D::part_is_parent_child(key)))
    R::_draw_door_leaf(p, leaf.hinge, leaf.a0, leaf.sign, leaf.len);
  p.setOpacity(1.0);
}

void Canvas::_draw_opening_dims(QPainter& p, const M::Wall& w, double s, double width) {
  const double L = w.length();
  const auto spans = ovlc::opening_dim_spans(s, width, L);
  if (spans.empty()) return;
  // One normal, taken at mid-length, shifts every span, so on a straight wall the dimensions line
  // up in one row.
  const G::Point n = w.normal(L * 0.5);
  // Half the wall plus 24 screen pixels: 240 thick at k = 0.1 gives 120 + 240 = 360 mm.
  const double off = w.thick.value() / 2 + px_mm(24, k);
  for (const auto& [t0, t1] : spans) {
    const G::Point A = w.point(t0) + n * off, B = w.point(t1) + n * off;
    // The value passed for the dimension is the distance along the wall, t1 - t0, not one measured
    // between the shifted ends.
    _dim_one(p, A.x, A.y, B.x, B.y, n.x, n.y, t1 - t0);
  }
}

}  // namespace orvu::canvas
