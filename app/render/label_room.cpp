// The per-paint record of the labels drawn: boxes mapped to device pixels,
// filed in a coarse grid so a plan of thousands of labels asks only its
// neighbours.

#include "render/label_room.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace orvu::render {

namespace {

// Clear pixels kept around each label: two labels end at least twice this
// apart, so two numbers on one line never read as one.
constexpr double CLEAR_PX = 2.0;
constexpr double CELL_PX = 64.0;

using Quad = std::array<QPointF, 4>;

std::pair<double, double> span(const Quad& q, QPointF n) {
  double lo = q[0].x() * n.x() + q[0].y() * n.y(), hi = lo;
  for (int i = 1; i < 4; ++i) {
    const double d = q[i].x() * n.x() + q[i].y() * n.y();
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {lo, hi};
}

// Separating axes of two parallelograms.
bool meet(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b})
    for (int i = 0; i < 2; ++i) {
      const QPointF e = (*q)[i + 1] - (*q)[i];
      const QPointF n(-e.y(), e.x());
      const auto [a0, a1] = span(a, n);
      const auto [b0, b1] = span(b, n);
      if (a1 <= b0 || b1 <= a0) return false;
    }
  return true;
}

}  // namespace

struct PlanLabels::Record {
  LabelBoxes kept;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;

  template <class F>
  void each_cell(const QRectF& r, F&& f) const {
    const auto lo_x = std::int64_t(std::floor(r.left() / CELL_PX)), hi_x = std::int64_t(std::floor(r.right() / CELL_PX));
    const auto lo_y = std::int64_t(std::floor(r.top() / CELL_PX)), hi_y = std::int64_t(std::floor(r.bottom() / CELL_PX));
    for (auto y = lo_y; y <= hi_y; ++y)
      for (auto x = lo_x; x <= hi_x; ++x) f((y << 32) ^ (x & 0xffffffff));
  }
  bool free(const Quad& q, const QRectF& bound) const {
    bool clear = true;
    each_cell(bound, [&](std::int64_t c) {
      if (!clear) return;
      if (const auto it = cells.find(c); it != cells.end())
        for (std::size_t i : it->second)
          if (meet(q, kept.quads[i])) {
            clear = false;
            return;
          }
    });
    return clear;
  }
  void keep(const Quad& q, const QRectF& bound) {
    kept.quads.push_back(q);
    kept.bounds.push_back(bound);
    each_cell(bound, [&](std::int64_t c) { cells[c].push_back(kept.quads.size() - 1); });
  }
};

namespace {

thread_local PlanLabels::Record* t_record = nullptr;

}  // namespace

PlanLabels::PlanLabels(const LabelBoxes* seed) : rec_(std::make_unique<Record>()), prev_(t_record) {
  if (seed)
    for (std::size_t i = 0; i < seed->quads.size() && i < seed->bounds.size(); ++i)
      rec_->keep(seed->quads[i], seed->bounds[i]);
  t_record = rec_.get();
}
PlanLabels::~PlanLabels() { t_record = prev_; }

const LabelBoxes& PlanLabels::boxes() const { return rec_->kept; }

bool PlanLabels::open() { return t_record != nullptr; }

std::optional<QPointF> place_label(const QPainter& painter, const QRectF& box,
                                   std::initializer_list<QPointF> shifts) {
  if (!t_record) return shifts.size() ? *shifts.begin() : QPointF();
  const QTransform t = painter.combinedTransform();
  // A box no transform maps to a box is drawn where it stands.
  if (t.type() == QTransform::TxProject || !t.isInvertible()) return shifts.size() ? *shifts.begin() : QPointF();
  for (const QPointF& s : shifts) {
    const QRectF b = box.translated(s);
    Quad q{t.map(b.topLeft()), t.map(b.topRight()), t.map(b.bottomRight()), t.map(b.bottomLeft())};
    // Grow by the clearance along the box's own sides.
    const auto unit = [](QPointF e) {
      const double len = std::hypot(e.x(), e.y());
      return len > 0.0 ? e / len : QPointF();
    };
    const QPointF ex = unit(q[1] - q[0]) * CLEAR_PX, ey = unit(q[3] - q[0]) * CLEAR_PX;
    q = {q[0] - ex - ey, q[1] + ex - ey, q[2] + ex + ey, q[3] - ex + ey};
    double x0 = q[0].x(), x1 = x0, y0 = q[0].y(), y1 = y0;
    for (const QPointF& p : q) {
      if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return s;  // nothing to file
      x0 = std::min(x0, p.x());
      x1 = std::max(x1, p.x());
      y0 = std::min(y0, p.y());
      y1 = std::max(y1, p.y());
    }
    const QRectF bound(QPointF(x0, y0), QPointF(x1, y1));
    // A box far off the raster or spanning thousands of cells is no label anything reads.
    if (bound.width() > 1e4 || bound.height() > 1e4 || std::fabs(x0) > 1e12 || std::fabs(y0) > 1e12) return s;
    if (!t_record->free(q, bound)) continue;
    t_record->keep(q, bound);
    return s;
  }
  return std::nullopt;
}

std::vector<QRectF> label_changes(const LabelBoxes& was, const LabelBoxes& now) {
  // Both paints map their boxes alike, so a label kept in place has bounds
  // equal to the bit: the difference of the two sorted lists.
  const auto before = [](const QRectF& a, const QRectF& b) {
    return std::tuple(a.x(), a.y(), a.width(), a.height()) < std::tuple(b.x(), b.y(), b.width(), b.height());
  };
  std::vector<QRectF> a = was.bounds, b = now.bounds, out;
  std::sort(a.begin(), a.end(), before);
  std::sort(b.begin(), b.end(), before);
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), before);
  return out;
}

}  // namespace orvu::render
