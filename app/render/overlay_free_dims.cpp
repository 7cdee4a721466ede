// Free dimension notes: measured lines the user draws between two points,
// independent of the walls.

#include "render/overlays.h"

#include "base/num.h"
#include "geom/vec.h"
#include "models/project.h"
#include "models/records.h"
#include "render/dims.h"
#include "render/dims_table.h"
#include "render/overlay_px.h"

#include <QFont>
#include <QPainter>

namespace M = orvu::models;
namespace G = orvu::geom;

namespace orvu::render {

namespace {

// Draws dimension notes as lines in plan millimetres, with arrowheads and a length label sized in
// device pixels. paint_dims hands the ends of each note it does not skip to _paint_dim, which
// draws the line and heads first, then enters a pixel frame for the text from _dim_note_text.
const QColor DIM_INK(190, 70, 70);
const QColor DIM_TEXT_INK(30, 30, 30);
constexpr double MIN_ARROW_LEN = 1e-6;  // mm; only a longer line gets arrowheads
constexpr double TEXT_OFF_PX = 8.0;

}  // namespace

std::optional<std::string> _dim_note_text(const PlanPoint& p1, const PlanPoint& p2) {
  const double L = std::hypot(p2.first - p1.first, p2.second - p1.second);
  // Finite ends can still lie so far apart that the length overflows to infinity; such a note
  // keeps its line but gets no label.
  if (!ovl::finite(L)) return std::nullopt;
  return num::format(num::as_stored_mm(L) / 1000.0, 2) + " m";
}

void _paint_dim(QPainter& painter, const PlanPoint& p1, const PlanPoint& p2, double scale_px_mm, double dk) {
  if (!ovl::finite(p1.first, p1.second, p2.first, p2.second)) return;
  if (!ovl::finite(dk)) dk = 1.0;
  const double k = ovl::scale_k(scale_px_mm);
  const double dx = p2.first - p1.first, dy = p2.second - p1.second;
  const double L = std::hypot(dx, dy);
  const G::Point a{p1.first, p1.second}, b{p2.first, p2.second};

  painter.setPen(QPen(DIM_INK, 0));
  painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
  // Coincident ends give no direction: atan2(0, 0) is 0, so the heads would lie along x.
  if (L > MIN_ARROW_LEN) {
    const double ang = std::atan2(dy, dx);
    const G::Point u{std::cos(ang), std::sin(ang)}, v{-u.y, u.x};
    // 1 / k is the plan length of one pixel, 20 mm at k = 0.05.
    _arrow_at(painter, a, u, v, 0.0, 1.0 / k, dk, -1.0);
    _arrow_at(painter, b, u, v, 0.0, 1.0 / k, dk, 1.0);
  }

  const auto text = _dim_note_text(p1, p2);
  if (!text) return;
  painter.save();
  // Halves first: the middle of two far ends on one side must not overflow.
  ovl::px_frame(painter, a.x / 2 + b.x / 2, a.y / 2 + b.y / 2, k);
  QFont font;
  // font_px stops at 8, so a small dk still pulls the label towards the middle but shrinks the
  // text no further.
  font.setPixelSize(font_px(DIM_TEXT_PX * dk));
  painter.setFont(font);
  painter.setPen(DIM_TEXT_INK);
  painter.drawText(QPointF(TEXT_OFF_PX * dk, -TEXT_OFF_PX * dk), QString::fromStdString(*text));
  painter.restore();
}

void paint_dims(QPainter& painter, M::Project& project, double scale_px_mm, const UidSet* skip, double dk) {
  for (const auto& d : project.dims()) {
    if (!d || (skip && skip->count(d->uid))) continue;
    _paint_dim(painter, {d->x1.value(), d->y1.value()}, {d->x2.value(), d->y2.value()}, scale_px_mm, dk);
  }
}

}  // namespace orvu::render
