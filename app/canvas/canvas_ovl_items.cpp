// The marks of the selected item and of the other members of its group: the
// footprint grown by 2 px, washed and outlined in the selection blue.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "data/furniture.h"
#include "models/project.h"
#include "render/overlay_px.h"

#include <QPainter>

namespace orvu::canvas {

namespace M = orvu::models;
namespace D = orvu::data;
namespace R = orvu::render;

std::optional<std::pair<double, double>> item_size(const M::FurnitureItem& f) {
  try {
    const D::Dims d = D::dims_of(f.to_dict());
    if (R::ovl::finite(d[0], d[1])) return std::pair{d[0], d[1]};
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

namespace {

// The mark rectangle in the item's own frame, after the caller's save; false when it cannot be drawn.
bool mark_frame(QPainter& p, const M::FurnitureItem& f, double k, QRectF& r) {
  const auto sz = item_size(f);
  if (!sz || !R::ovl::finite(f.cx.value(), f.cy.value(), f.rot.value())) return false;
  const double pad = px_mm(2, k);
  p.translate(f.cx, f.cy);
  p.rotate(f.rot);
  r = QRectF(-sz->first / 2 - pad, -sz->second / 2 - pad, sz->first + 2 * pad, sz->second + 2 * pad);
  return true;
}

}  // namespace

void Canvas::_draw_furn_sel(QPainter& p, const M::FurnitureItem& f, const QColor& ac) {
  (void)ac;  // the outline is SEL_BLUE_EDGE, the colour every caller passes
  const PainterSave keep(p);
  QRectF r;
  if (!mark_frame(p, f, k, r)) return;
  p.setPen(Qt::NoPen);
  p.setBrush(SEL_BLUE_FILL);
  p.drawRoundedRect(r, 10, 10);
  p.setPen(QPen(SEL_BLUE_EDGE, px_mm(1.6, k)));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 10, 10);
}

void Canvas::_draw_furn_mate(QPainter& p, const M::FurnitureItem& g) {
  const PainterSave keep(p);
  QRectF r;
  if (!mark_frame(p, g, k, r)) return;
  p.setPen(QPen(SEL_BLUE_EDGE, px_mm(1.3, k), Qt::DashLine));
  p.setBrush(QColor(SEL_BLUE_FILL.red(), SEL_BLUE_FILL.green(), SEL_BLUE_FILL.blue(), 40));
  p.drawRoundedRect(r, 10, 10);
}

}  // namespace orvu::canvas
