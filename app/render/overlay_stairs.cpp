// Stair marks between storeys: a stair leads up to the storey above, so the
// plan shows "上" on its own storey and its box with "下" on the one above.

#include "render/overlays.h"

#include "base/num.h"
#include "data/structure.h"
#include "geom/vec.h"
#include "models/project.h"
#include "models/struct_support.h"
#include "render/label_room.h"
#include "render/overlay_px.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

namespace {

const QColor HALO(255, 255, 255, 210);
constexpr double ARROW_MIN = 300.0;  // mm, however small the stair
constexpr double BARB_SHARE = 0.3;   // barb length as a share of the arrow
constexpr double BARB_DEG = 30.0;
constexpr double LABEL_GAP_PX = 4.0;  // between a label and the foot of its arrow

// share × the smaller side, never below ARROW_MIN; sizes that are not finite
// numbers leave the shortest arrow.
double arrow_len(double share, double a, double b) {
  const double ln = num::py_max(ARROW_MIN, share * num::py_min(a, b));
  return std::isfinite(ln) ? ln : ARROW_MIN;
}

// The pens and the label font of one paint, shared by its arrows and labels.
struct StairInk {
  double k = 1.0;
  QColor ink{72, 74, 82, 225};
  QFont font;

  explicit StairInk(double k_) : k(k_) {
    font.setPixelSize(12);
    font.setBold(true);
  }
  double kw_px() const { return 1.6; }

  // An open arrow from (cx, cy) along the unit direction (dx, dy), `ln` mm long.
  void arrow(QPainter& painter, double cx, double cy, double dx, double dy, double ln) const {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ovl::px_pen(ink, kw_px(), k));
    const double ex = cx + dx * ln, ey = cy + dy * ln;
    painter.drawLine(QPointF(cx, cy), QPointF(ex, ey));
    for (double s : {-1.0, 1.0}) {
      const double a = G::radians(BARB_DEG * s), ca = std::cos(a), sa = std::sin(a);
      const double ux = dx * ca - dy * sa, uy = dx * sa + dy * ca;
      painter.drawLine(QPointF(ex, ey), QPointF(ex - ux * ln * BARB_SHARE, ey - uy * ln * BARB_SHARE));
    }
  }

  // Upright text fixed in pixels behind the foot of the arrow from the plan
  // point (cx, cy) along the unit direction (dx, dy), clear of its shaft; left
  // out where an earlier label holds the place.
  void label(QPainter& painter, double cx, double cy, double dx, double dy, const QString& text) const {
    painter.save();
    ovl::px_frame(painter, cx, cy, k);
    painter.setFont(font);
    const QFontMetrics fm(font);
    const double adv = fm.horizontalAdvance(text), hgt = fm.height();
    const double back = std::fabs(dx) * adv / 2 + std::fabs(dy) * hgt / 2 + LABEL_GAP_PX;
    const QRectF box = QRectF(-adv / 2, -hgt / 2, adv, hgt).translated(-dx * back, -dy * back);
    if (place_label(painter, box)) ovl::halo_text(painter, box, text, HALO, ink);
    painter.restore();
  }
};

}  // namespace

void _paint_stair_marks(QPainter& painter, M::Project& project, double scale_px_mm, bool furniture) {
  const int cur = project.cur;
  const int count = project.floor_count();
  const StairInk st(ovl::scale_k(scale_px_mm));

  // The storey directly below: the box each stair of it cuts through this floor.
  if (count > 1 && cur > 0) {
    const M::Floor& lower = project.floor_at(cur - 1);
    const QColor diag(st.ink.red(), st.ink.green(), st.ink.blue(), 150);
    for (const auto& f : lower.furnitures) {
      if (!f || !D::is_stair_up(f->key)) continue;
      M::Footprint fp;
      try {
        fp = M::Project::furn_footprint(*f);
      } catch (const std::exception&) {
        continue;
      }
      const auto [x0, y0, x1, y1] = fp;
      const double rot = f->rot.value();
      if (!ovl::finite(x0, y0, x1, y1, rot)) continue;
      painter.setBrush(Qt::NoBrush);
      painter.setPen(ovl::px_pen(st.ink, st.kw_px(), st.k));
      painter.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
      painter.setPen(ovl::px_pen(diag, 0.8 * st.kw_px(), st.k, Qt::DashLine));
      painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
      painter.drawLine(QPointF(x1, y0), QPointF(x0, y1));
      const double a = G::radians(rot);
      const double ccx = (x0 + x1) / 2, ccy = (y0 + y1) / 2;
      st.arrow(painter, ccx, ccy, std::sin(a), -std::cos(a), arrow_len(0.45, x1 - x0, y1 - y0));
      st.label(painter, ccx, ccy, std::sin(a), -std::cos(a), QStringLiteral("下"));
    }
  }
  if (!furniture) return;

  for (const auto& f : project.furnitures()) {
    if (!f || !D::is_stair_up(f->key)) continue;
    const double cx = f->cx.value(), cy = f->cy.value(), rot = f->rot.value();
    std::array<double, 3> dims;
    try {
      dims = M::structs::item_dims(*f);
    } catch (const std::exception&) {
      continue;
    }
    if (!ovl::finite(cx, cy, rot)) continue;
    const double a = G::radians(rot);
    st.arrow(painter, cx, cy, -std::sin(a), std::cos(a), arrow_len(0.5, dims[0], dims[1]));
    st.label(painter, cx, cy, -std::sin(a), std::cos(a), QStringLiteral("上"));
  }
}

}  // namespace orvu::render
