// Beam marks: beams are placed items that the furniture layer passes over;
// the plan shows each as an outline, a centre line and a size label.

#include "render/overlays.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/furniture.h"
#include "geom/vec.h"
#include "models/project.h"
#include "models/struct_support.h"
#include "render/overlay_px.h"
#include "render/walls_union.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

namespace {

// Marks beams on the plan in two passes: `_paint_beam_marks` collects the beam items, then draws
// each one's outline, axis and label. Shapes are placed in plan millimetres, while labels are
// drawn in a pixel frame so that their size does not follow the zoom. A beam whose support is a
// wall gets no outline but keeps its axis and label. Unreadable values drop the one beam or label
// they belong to, and the rest are still drawn.
const QColor AXIS_INK(64, 66, 74, 205);
const QColor LABEL_HALO(255, 255, 255, 205);
const QColor LABEL_INK(92, 94, 102, 235);
constexpr double AXIS_OVER = 120.0;  // mm the centre line runs past each end
constexpr double LABEL_GAP_PX = 12.0;

// A whole number of millimetres as "%d" prints it: no "-0".
std::string whole_mm(double x) {
  std::string s = num::format_mm(x, 0);
  return s == "-0" ? "0" : s;
}

}  // namespace

// The comparison is strict, so a beam exactly at the cut height is drawn solid.
bool beam_plan_dashed(double z_abs, double /*h*/) { return z_abs > PLAN_CUT_Z; }

bool beam_plan_visible(const M::Project& project, const M::FurnitureItem& f) {
  try {
    return project.beam_below(f) != "wall";
  } catch (const std::exception&) {
    return true;  // unknown support: drawn like a free beam
  }
}

std::optional<std::string> _beam_label(double d, double h, bool ride) {
  // The caller takes an absent label as a reason to skip the text alone; the axis is already
  // drawn.
  if (!ovl::finite(d, h)) return std::nullopt;
  return whole_mm(d) + "×" + whole_mm(h) + (ride ? "（骑墙）" : "");
}

void _paint_beam_marks(QPainter& painter, M::Project& project, double scale_px_mm) {
  std::vector<std::pair<std::shared_ptr<M::FurnitureItem>, D::RecordPtr>> beams;
  for (const auto& f : project.furnitures()) {
    if (!f) continue;
    auto rec = D::furniture(f->key);
    if (D::text_is(get(*rec, "kind"), "beam")) beams.emplace_back(f, std::move(rec));
  }
  if (beams.empty()) return;

  const double k = ovl::scale_k(scale_px_mm);
  double floor_z = 0.0;
  try {
    floor_z = project.floor_z();
  } catch (const std::exception&) {
    // Without a readable floor height, beam heights count from zero.
    floor_z = 0.0;
  }
  QFont font;
  font.setPixelSize(11);
  const QFontMetrics fm(font);

  for (const auto& [f, rec] : beams) {
    const QColor main = _c(get(*rec, "color")), acc = _c(get(*rec, "accent"));
    std::array<double, 3> dims;
    try {
      dims = M::structs::item_dims(*f);
    } catch (const ValueError&) {
      continue;  // sizes that cannot be read leave nothing to place
    }
    const auto [w, d, h] = dims;
    const double cx = f->cx.value(), cy = f->cy.value(), rot = f->rot.value();
    // `h` is not tested here because the outline does not need it; `_beam_label` tests it for the
    // text.
    if (!ovl::finite(cx, cy, rot, w, d)) continue;
    const double a = G::radians(rot), ca = std::cos(a), sa = std::sin(a);

    G::Ring corners;
    // The corners are taken around the centre, turned by the rotation and then moved to (cx, cy).
    for (const auto& [x, y] : {std::pair{-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, d / 2}, {-w / 2, d / 2}})
      corners.push_back({cx + x * ca - y * sa, cy + x * sa + y * ca});
    QPainterPath path = _path_of(corners);
    path.closeSubpath();

    // A beam with no height of its own counts as lying at floor level.
    const double z_abs = floor_z + (f->z ? f->z->value() : 0.0);
    const bool ride = !beam_plan_visible(project, *f);
    if (!ride) {
      if (beam_plan_dashed(z_abs, h)) {
        painter.setPen(ovl::px_pen(acc.darker(115), 1.5, k, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
      } else {
        const QPen pen = ovl::px_pen(acc.darker(120), 1.5, k);
        painter.setPen(pen);
        painter.fillPath(path, main);
        painter.strokePath(path, pen);
      }
    }

    painter.setPen(ovl::px_pen(AXIS_INK, 1.2, k, Qt::DashDotLine));
    painter.setBrush(Qt::NoBrush);
    // Measured from the centre: a beam 3000 long gets 1620 to each side.
    const double he = w / 2 + AXIS_OVER;
    painter.drawLine(QPointF(cx - ca * he, cy - sa * he), QPointF(cx + ca * he, cy + sa * he));

    const auto label = _beam_label(d, h, ride);
    if (!label) continue;
    // Brings the angle into one turn, negative ones included, so -30 becomes 330 and the test
    // below needs one range.
    double ang = num::fmod_floor(rot, 360.0);
    // 135 becomes 315, the same slope read from the other side; exactly 90 and 270 are left as
    // they are.
    if (90.0 < ang && ang < 270.0) ang += 180.0;  // never upside down
    const QString text = QString::fromStdString(*label);
    // The pixel frame must be undone before the next beam, whose outline is again in millimetres.
    painter.save();
    ovl::px_frame(painter, cx, cy, k, ang);
    painter.setFont(font);
    // Half the text width centres it; `k` turns half the beam depth into pixels, so the gap to the
    // edge stays 12 pixels. For d = 200 and k = 0.1 the offset is 10 + 12 = 22.
    const QPointF pos(-fm.horizontalAdvance(text) / 2.0, -(d / 2 * k + LABEL_GAP_PX));
    ovl::halo_text(painter, pos, text, LABEL_HALO, LABEL_INK);
    painter.restore();
  }
}

}  // namespace orvu::render
