// The paint handler: one frame composed from scratch in a fixed order.
// Bottom to top: grid image or background colour; the plan (cached image, or
// during drags that change walls, openings, sizes, the underlay or the view
// the drag's own image, or live on a frame that cannot keep one); dragged
// items; the dimension being drawn; tool overlays; diagnostic marks; the
// corner hint. The plan opacity dims only the plan, the dragged items and
// the dimension being drawn.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "data/styles.h"
#include "models/project.h"
#include "render/openings.h"
#include "render/overlays.h"
#include "render/plan.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <exception>

namespace orvu::canvas {

namespace R = orvu::render;
namespace D = orvu::data;

namespace {

R::PlanPoint plan_point(const geom::Point& p) { return {p.x, p.y}; }

// The world section: the plan layer, dragged items, the dimension being drawn
// and the overlays, on a painter carrying the view transform.
void paint_world(Canvas& c, QPainter& p, bool cached, bool detail) {
  const PainterSave world(p);
  c._apply_view(p);
  if (!cached) {
    c._paint_bg(p);
    const Faded fade(p, plan_fade(c.plan_opacity));
    R::PlanPaintOptions opt;
    if (c.dim_from) opt.dim_from = plan_point(*c.dim_from);
    if (c.dim_to) opt.dim_to = plan_point(*c.dim_to);
    opt.detail = detail;
    opt.furniture = !c.hide_furn;
    R::paint_plan(p, c.project, c.k, opt);
    R::paint_free_parts(p, c.project);
  } else {
    c._paint_dragged(p);
    if (c.dim_from && c.dim_to) {
      const Faded fade(p, plan_fade(c.plan_opacity));
      R::_paint_dim(p, plan_point(*c.dim_from), plan_point(*c.dim_to), c.k);
    }
  }
  c._paint_overlay(p);
}

}  // namespace

bool Canvas::_covers_opaque(const Value& st) const {
  // Whole device pixels only: the grid image is as large as the widget, and
  // the background fill ends on pixel edges.
  const double r = _paint_ratio();
  if (r != std::floor(r) || !(width() * r <= 16384.0 && height() * r <= 16384.0)) return false;
  const QColor bg(style_bg_text(st));
  return bg.isValid() && bg.alpha() == 255;
}

void Canvas::paintEvent(QPaintEvent* e) {
  (void)e;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Qt skips the background of a canvas marked opaque, set after a frame
  // whose first layer covered every pixel. Should this frame's not (a style
  // without an opaque colour, a fractional pixel ratio, a failure before it),
  // it falls back to the window colour and repaints at once without the mark.
  bool covered = false, filled = false;
  const auto fallback = [&] {
    if (!filled && testAttribute(Qt::WA_OpaquePaintEvent)) p.fillRect(rect(), palette().window());
    filled = true;
  };
  // No exception may leave the paint event: a failing layer is reported and
  // the layers after it still paint on a painter in its screen state.
  try {
    _live_diag();
    const Value& st = D::style_of(project.style);
    const bool covers = _covers_opaque(st);
    if (!covers) fallback();
    if (_grid_on) {
      // An opaque grid image over the whole canvas is copied, not blended.
      if (covers) p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawPixmap(QPointF(0, 0), _grid_pixmap(st));
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else
      p.fillRect(rect(), QColor(style_bg_text(st)));
    covered = covers;
    const DragSkip ds = _drag_skip();
    const bool detail = !_drag || _drag->kind.empty();
    bool cached = ds.cached;
    if (cached) {
      p.drawPixmap(QPointF(0, 0), _plan_pixmap(ds.skip, detail));
    } else if (const QPixmap live = _live_plan_pixmap(detail); !live.isNull()) {
      p.drawPixmap(QPointF(0, 0), live);
      cached = true;
    }
    paint_world(*this, p, cached, detail);
  } catch (const std::exception& ex) {
    qWarning("[canvas] 绘制失败：%s", ex.what());
    if (!covered) fallback();
  }
  try {
    _paint_finding(p);
    _paint_corner_hint(p);
  } catch (const std::exception& ex) {
    qWarning("[canvas] 绘制失败：%s", ex.what());
  }
  p.end();
  if (testAttribute(Qt::WA_OpaquePaintEvent) != covered) {
    setAttribute(Qt::WA_OpaquePaintEvent, covered);
    if (!covered) update();
  }
}

}  // namespace orvu::canvas
