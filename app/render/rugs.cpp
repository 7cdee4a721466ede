/*
 * Draws translucent carpet marks over a box. _paint_rug checks the box, saves the painter and
 * picks either loop rows or nap strokes; carpet tiles get the nap first and their seams on top.
 * The helpers do not restore the pen they set, so a direct caller has to. All repetition goes
 * through step_along, which bounds the number of marks.
 */
#include "render/rugs.h"

#include "render/floor_patterns.h"
#include "render/steps.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::render {

namespace {

const QColor CLEAR(0, 0, 0, 0);

// Alpha peaks halfway from a to b and fades to nothing at both ends, so a filled strip looks like
// a blurred line.
QLinearGradient soft_line(QPointF a, QPointF b, int alpha) {
  QLinearGradient g(a, b);
  g.setColorAt(0.0, CLEAR);
  g.setColorAt(0.5, QColor(0, 0, 0, alpha));
  g.setColorAt(1.0, CLEAR);
  return g;
}

}  // namespace

void _paint_rug(QPainter& painter, std::uint32_t seed, double x0, double y0, double x1, double y1, double k,
                std::string_view kind, double step) {
  if (x1 <= x0 || y1 <= y0) return;
  painter.save();
  if (kind == "loop")
    _paint_rug_loop(painter, x0, y0, x1, y1);
  else
    _paint_rug_nap(painter, seed, x0, y0, x1, y1, k, kind == "shag");
  // A step of 0 means the default spacing; the seam code divides by it.
  if (kind == "tile") _paint_rug_tile_seams(painter, x0, y0, x1, y1, k, step != 0.0 ? step : RUG_TILE_STEP);
  painter.restore();
}

void _paint_rug_nap(QPainter& painter, std::uint32_t seed, double x0, double y0, double x1, double y1,
                    double k, bool long_pile) {
  double sp = std::max(RUG_NAP_SP_MIN, RUG_NAP_PX / std::max(k, 1e-09));
  double longest = std::max(x1 - x0, y1 - y0);
  if (sp > longest) sp = longest;
  if (sp == 0.0 || !(sp > 0.0)) sp = RUG_NAP_SP_MIN;  // a degenerate box keeps a usable step
  const double nx = std::floor((x1 - x0) / sp) + 1, ny = std::floor((y1 - y0) / sp) + 1;
  // Widening both directions by the square root keeps the count near the cap: 4000 x 3000 at k = 1
  // gives 251 x 188 = 47188 strokes, so 16 grows to about 24.6.
  if (nx * ny > RUG_NAP_MAX) sp *= std::sqrt(nx * ny / RUG_NAP_MAX);
  const double ln0 = long_pile ? 10.0 : 5.0, ln1 = long_pile ? 24.0 : 13.0;

  QPainterPath dark, light;
  std::int64_t r = 0;
  step_along(y0, y1, sp, [&](double yy) {
    std::int64_t c = 0;
    step_along(x0, x1, sp, [&](double xx) {
      // The hash takes grid indices, not coordinates, and each later draw continues the chain.
      // Reordering the draws would change every existing rug.
      std::uint32_t h = _hash24({std::int64_t(seed), r, c++});
      h = _next24(h);
      const double px = xx + sp * (h / 16777215.0 - 0.5) * 0.9;
      h = _next24(h);
      const double py = yy + sp * (h / 16777215.0 - 0.5) * 0.9;
      h = _next24(h);
      const double length = ln0 + (ln1 - ln0) * (h / 16777215.0);
      h = _next24(h);
      const double a = (45.0 + (h / 16777215.0 - 0.5) * 24.0) * (std::numbers::pi / 180.0);
      QPainterPath& p = (h & 1U) ? light : dark;
      p.moveTo(px, py);
      p.lineTo(px + std::cos(a) * length, py + std::sin(a) * length);
    });
    ++r;
  });
  painter.setPen(QPen(QColor(0, 0, 0, RUG_NAP_A_DARK), 0));
  painter.drawPath(dark);
  painter.setPen(QPen(QColor(255, 255, 255, RUG_NAP_A_LIGHT), 0));
  painter.drawPath(light);
}

void _paint_rug_loop(QPainter& painter, double x0, double y0, double x1, double y1) {
  const double hw = RUG_LOOP_STEP * 0.26;
  // Rows sit on multiples of the step, not on the box edge, so neighbouring boxes line up: y0 =
  // 100 starts at 96.
  step_along(std::floor(y0 / RUG_LOOP_STEP) * RUG_LOOP_STEP, y1, RUG_LOOP_STEP, [&](double v) {
    painter.fillRect(QRectF(x0, v - hw, x1 - x0, 2 * hw),
                     QBrush(soft_line(QPointF(x0, v - hw), QPointF(x0, v + hw), RUG_LOOP_A)));
  });
}

void _paint_rug_tile_seams(QPainter& painter, double x0, double y0, double x1, double y1, double k,
                           double step) {
  // The half width stays constant on screen until 0.3 of a tile limits it: with step 500, k = 0.1
  // gives 12 and k = 0.001 gives 150.
  const double hw = std::min(RUG_TILE_HALF_PX / std::max(k, 1e-09), step * 0.3);
  // The first seam lies strictly past x0: 1200 and 1000 both start at 1500 for step 500.
  step_along(std::floor(x0 / step) * step + step, x1, step, [&](double v) {
    painter.fillRect(QRectF(v - hw, y0, 2 * hw, y1 - y0),
                     QBrush(soft_line(QPointF(v - hw, y0), QPointF(v + hw, y0), RUG_TILE_A)));
  });
  step_along(std::floor(y0 / step) * step + step, y1, step, [&](double v) {
    painter.fillRect(QRectF(x0, v - hw, x1 - x0, 2 * hw),
                     QBrush(soft_line(QPointF(x0, v - hw), QPointF(x0, v + hw), RUG_TILE_A)));
  });
}

}  // namespace orvu::render
