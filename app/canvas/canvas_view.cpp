#include "canvas/canvas.h"

#include "base/value.h"
#include "models/project.h"
#include "plan_bg/plan_bg.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace G = orvu::geom;

QPointF Canvas::w2s(const G::Point& p) const {
  const double x = p.x * k + ox;
  const double y = p.y * k + oy;
  if (view_rot == 0.0) return {x, y};
  const double cx = width() / 2.0, cy = height() / 2.0;
  const double a = G::radians(view_rot);
  const double dx = x - cx, dy = y - cy;
  return {cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)};
}

G::Point Canvas::s2w(const QPointF& pt) const {
  double x = pt.x(), y = pt.y();
  if (view_rot != 0.0) {
    const double cx = width() / 2.0, cy = height() / 2.0;
    const double a = G::radians(-view_rot);
    const double dx = x - cx, dy = y - cy;
    x = cx + dx * std::cos(a) - dy * std::sin(a);
    y = cy + dx * std::sin(a) + dy * std::cos(a);
  }
  return {(x - ox) / k, (y - oy) / k};
}

void Canvas::_apply_view(QPainter& p) const {
  const double W = width(), H = height();
  p.translate(W / 2.0, H / 2.0);
  p.rotate(view_rot);
  p.translate(-W / 2.0 + ox, -H / 2.0 + oy);
  p.scale(k, k);
}

void Canvas::auto_fit(double pad_mm) {
  _user_view = false;
  view_rot = 0.0;
  std::vector<G::Point> pts;
  for (const auto& w : project.walls()) {
    if (!w) continue;
    pts.push_back(w->p1());
    pts.push_back(w->p2());
  }
  const Value& bg = project.bg();
  if (bg.is_object() && !bg.empty() && truthy(get(bg, "on", Value(true)))) {
    const auto img = bg_image();
    for (const auto& c : plan_bg::corners(bg, img)) pts.push_back(c);
  }
  // Points a file made non-finite cannot be framed; they would turn the view into NaN.
  std::erase_if(pts, [](const G::Point& q) { return !std::isfinite(q.x) || !std::isfinite(q.y); });
  if (pts.empty()) {
    k = 0.12;
    ox = 60.0;
    oy = 60.0;
    update();
    return;
  }
  double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const auto& q : pts) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  const double W = width(), H = height();
  const double w = (x1 - x0) + 2 * pad_mm;
  const double h = (y1 - y0) + 2 * pad_mm;
  double kk = std::min(W / w, H / h) * 0.98;
  kk = std::max(0.008, std::min(kk, 6.0));
  // A span beyond the double range gives an infinite extent and a zoom of 0,
  // which the clamp has turned into 0.008; centre on the halves so the sum
  // of two huge coordinates cannot overflow.
  k = std::isfinite(kk) ? kk : 0.008;
  const double mx = x0 / 2 + x1 / 2, my = y0 / 2 + y1 / 2;
  ox = W / 2 - mx * k;
  oy = H / 2 - my * k;
  update();
}

void Canvas::center_on(const std::optional<G::Point>& p, double zoom_min) {
  // A point that is not finite would make the whole view NaN.
  if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) return;
  if (zoom_min != 0.0 && k < zoom_min) k = zoom_min;
  ox = width() / 2.0 - p->x * k;
  oy = height() / 2.0 - p->y * k;
  _user_view = true;
  update();
}

void Canvas::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!_user_view && width() > 80 && height() > 80) auto_fit();
}

}  // namespace orvu::canvas
