// Layers painted live over the plan: the items a drag moves, the outline of
// the wall-length label a click would edit, the underlay image with its edit
// marks, and the corner hint.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "models/project.h"
#include "plan_bg/plan_bg.h"
#include "render/openings.h"
#include "render/overlay_px.h"
#include "render/overlays.h"
#include "render/symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <limits>

namespace orvu::canvas {

namespace M = orvu::models;
namespace R = orvu::render;
namespace G = orvu::geom;
namespace B = orvu::plan_bg;

// paint_world calls this only when the plan came from an image; when it paints the plan live, this
// is skipped. The drag state supplies just the uids: the items are read from the project, so they
// appear where the project has them now. A uid that is no longer found is passed over.
void Canvas::_paint_dragged(QPainter& p) {
  if (!_drag || _drag->kind.empty()) return;
  const DragState& dr = *_drag;
  // Faded like the plan image; set back to 1.0 also when a painter throws.
  const Faded fade(p, plan_fade(plan_opacity));
  if (dr.kind == "move_furn") {
    for (const auto& uid : drag_moved_uids(dr))
      if (const auto f = _furn_by_uid(uid)) R::_paint_furniture(p, *f);
  } else if (dr.kind == "move_free") {
    const auto fp = find_by_uid(project.free_parts(), dr.uid);
    // A part that is gone, or whose place or angle is not finite, is left out before the painter's
    // transform is touched.
    if (!fp || !R::ovl::finite(fp->cx.value(), fp->cy.value(), fp->rot.value())) return;
    const PainterSave keep(p);
    p.translate(fp->cx, fp->cy);
    p.rotate(fp->rot);
    R::draw_part_symbol(p, fp->part, fp->width());
  } else if (dr.kind == "move_text") {
    if (const auto t = find_by_uid(project.texts(), dr.uid)) R::_paint_text_note(p, *t, k);
  }
}

void Canvas::_paint_dim_lab_hl(QPainter& p) {
  // The label being edited takes precedence over the one under the pointer.
  const std::optional<std::string>& target =
      (_dim_edit_uid && !_dim_edit_uid->empty()) ? _dim_edit_uid : _dim_hover;
  if (!target || target->empty()) return;
  // Size of one screen pixel in plan units. A zoom of 0 makes it infinite and ends the method
  // here.
  const double px = 1.0 / k;
  if (!std::isfinite(px)) return;
  const DimLab* pick = nullptr;
  double best = std::numeric_limits<double>::infinity();
  const std::vector<DimLab>& labs = _dim_lab_hits();
  int found = 0;
  for (const auto& lab : labs) {
    if (lab.wall_uid != *target) continue;
    ++found;
    // A wall can have several labels. The first match stands in until a nearer one is found, and
    // is final when no pointer position is known; otherwise the smallest |dx| + |dy| in screen
    // pixels wins.
    if (!pick) pick = &lab;
    if (!_last_pos) break;
    const QPointF s = w2s(lab.c);
    const double d = std::fabs(s.x() - _last_pos->x()) + std::fabs(s.y() - _last_pos->y());
    if (d < best) {  // ties keep the earlier label
      best = d;
      pick = &lab;
    }
  }
  // pick is null exactly when nothing was found, so found must be tested before it is read. A wall
  // whose length cannot be set gets no outline, since a click would edit nothing.
  const auto wall = found ? _find_wall(pick->wall_uid) : nullptr;
  if (!wall || !can_set_wall_length(*wall).ok) return;
  // Label sizes are in screen pixels, halved and converted here: 40 pixels wide at k = 0.1 gives
  // 200 mm to each side, plus the pad.
  const double hw = (pick->size.width() / 2) * px + DIM_HIT_PAD_PX * px;
  const double hh = (pick->size.height() / 2) * px + DIM_HIT_PAD_PX * px;
  const G::Point c = pick->c, u = pick->u;
  QPolygonF poly;
  // Each corner (a, b) is turned into the label's direction u, with (-u.y, u.x) as the cross axis.
  // For u = (0, 1) the corner (hw, hh) lands at (c.x - hh, c.y + hw).
  for (const auto& [a, b] : {std::pair{-hw, -hh}, std::pair{hw, -hh}, std::pair{hw, hh}, std::pair{-hw, hh}})
    poly << QPointF(c.x + u.x * a - u.y * b, c.y + u.y * a + u.x * b);
  const PainterSave keep(p);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(DIM_LAB_HL_COL, DIM_LAB_HL_PX * px));
  p.drawPolygon(poly);
}

namespace {

// The underlay's opacity 0-255: BG_ALPHA when the record has none, and also
// when the stored value is no integer (a text, NaN, a number past 64 bits).
std::int64_t bg_alpha(const Value& bg) {
  if (!bg.is_object() || !bg.contains("alpha")) return B::BG_ALPHA;
  return num::int_or(bg["alpha"], B::BG_ALPHA);
}

// A missing or empty value counts as 0. The result can still be a number that is not finite, which
// _paint_bg checks before using it.
double bg_coord(const Value& bg, std::string_view key) {
  const Value& v = get(bg, key);
  return truthy(v) ? num::float_or(v, 0.0) : 0.0;
}

}  // namespace

void Canvas::_paint_bg(QPainter& p) {
  const Value& bg = project.bg();
  // A record without `on` counts as switched on.
  if (!bg.is_object() || bg.empty() || !truthy(get(bg, "on", Value(true)))) return;
  const auto img = bg_image();
  if (!img || img->isNull()) return;
  const double alpha = static_cast<double>(bg_alpha(bg));
  const double mpp = B::mpp_of(bg);
  const double x = bg_coord(bg, "x"), y = bg_coord(bg, "y"), rot = bg_coord(bg, "rot");
  // An image placed at a position that is not a number cannot be drawn.
  if (!R::ovl::finite(x, y, rot, mpp)) return;
  const PainterSave keep(p);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The stored alpha may lie outside 0-255: 300 paints at 1.0 and -5 at 0.0. paint_world calls
  // this method before it applies the plan's fade, so the underlay has its own opacity only.
  p.setOpacity(std::clamp(alpha / 255.0, 0.0, 1.0));
  // The order matters: the image's top-left corner goes to (x, y), the rotation turns about that
  // corner, and the scale makes one image pixel mpp millimetres. Unrotated, with x = 1000 and mpp
  // = 5, pixel column 100 lands at 1500.
  p.translate(x, y);
  if (rot != 0.0) p.rotate(rot);
  p.scale(mpp, mpp);
  p.drawImage(QPointF(0.0, 0.0), *img);
}

void Canvas::_paint_bg_overlay(QPainter& p) {
  const Value& bg = project.bg();
  if (!bg.is_object() || bg.empty()) return;
  const bool in_bg = mode == BG;
  const auto img = bg_image();
  const auto corners = B::corners(bg, img);
  if (in_bg || bg_cal_on || !bg_cal.empty()) {
    const PainterSave keep(p);
    p.setBrush(Qt::NoBrush);
    // In plan units with a floor of 1.0: 16 at k = 0.1, but 1.0 at k = 4, where 1.6 / k would be
    // 0.4.
    p.setPen(QPen(BG_EDGE_COL, std::max(1.0, 1.6 / k), Qt::DashLine));
    QPolygonF poly;
    for (const auto& c : corners) poly << QPointF(c.x, c.y);
    p.drawPolygon(poly);
  }
  if (bg_cal.empty() && !(bg_cal_on && ghost)) return;
  const std::optional<G::Point> a = bg_cal.empty() ? std::nullopt : std::optional(bg_cal[0]);
  // The ghost stands in for the second point until that is set. Before the first point there is
  // only the ghost, which then gets a dot but no line or length.
  const std::optional<G::Point> b = bg_cal.size() > 1 ? std::optional(bg_cal[1]) : ghost;
  const PainterSave keep(p);
  p.setPen(QPen(BG_CAL_COL, std::max(1.2, 2.0 / k)));
  p.setBrush(Qt::NoBrush);
  if (a && b) p.drawLine(QPointF(a->x, a->y), QPointF(b->x, b->y));
  const double r = std::max(2.0, 4.5 / k);
  p.setBrush(BG_CAL_COL);
  for (const auto& q : {a, b})
    if (q) p.drawEllipse(QPointF(q->x, q->y), r, r);
  if (_last_pos && b) {
    const G::Point cur = s2w(*_last_pos);
    // The dotted cross marks the actual pointer position, and only when b lies more than 1.5
    // screen pixels away from it.
    if (G::dist(cur, *b) * k > 1.5) {
      p.setPen(QPen(BG_CAL_COL, std::max(0.8, 1.2 / k), Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      const double s = std::max(2.5, 6.0 / k);
      p.drawLine(QPointF(cur.x - s, cur.y), QPointF(cur.x + s, cur.y));
      p.drawLine(QPointF(cur.x, cur.y - s), QPointF(cur.x, cur.y + s));
    }
  }
  if (a && b) {
    const double d = G::dist(*a, *b);
    if (!std::isfinite(d)) return;
    QFont font = p.font();
    // World units: 12 screen pixels, never below 9; a zoom that is not a
    // usable number keeps the floor.
    const double q = 12.0 / k;
    font.setPixelSize(std::isfinite(q) ? static_cast<int>(std::clamp(q, 9.0, 1e6)) : 9);
    p.setFont(font);
    p.setPen(BG_CAL_COL);
    // The length sits 6 screen pixels above the middle of the line. Points (0, 0) and (3000, 4000)
    // read 5000 mm.
    p.drawText(QPointF((a->x + b->x) / 2, (a->y + b->y) / 2 - 6.0 / k),
               QStringLiteral("图上 ") + QString::fromStdString(num::fixed(d, 0)) + QStringLiteral(" mm"));
  }
}

void Canvas::_paint_corner_hint(QPainter& p) {
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  const QFontMetrics fm(font);
  const double tw = fm.horizontalAdvance(CORNER_HINT), th = fm.height();
  // Placed in widget pixels, so the painter must no longer carry the view transform. In a canvas
  // too small for the text and its margins the hint is dropped: 300 pixels of text in a width of
  // 310 gives x = -4.
  const double x = width() - tw - 14.0, y = height() - th - 8.0;
  if (x < 4 || y < 4) return;
  p.setPen(CORNER_HINT_COL);
  // drawText takes the baseline, not the top of the text, hence the added ascent.
  p.drawText(QPointF(x, y + fm.ascent()), CORNER_HINT);
}

}  // namespace orvu::canvas
