#pragma once
// The labels one paint of the plan has drawn, as boxes in device pixels. A
// label asks before it draws: the first keeps its place, a later one that
// would lie over it (or run into it on one line) moves a little or is left
// out. Outside a PlanLabels scope every label draws where it stands.

#include <QPointF>
#include <QRectF>

#include <initializer_list>
#include <memory>
#include <optional>

class QPainter;

namespace orvu::render {

// Opens an empty record for the paints of this thread until it ends; the
// record open before it comes back then.
class PlanLabels {
 public:
  PlanLabels();
  ~PlanLabels();
  PlanLabels(const PlanLabels&) = delete;
  PlanLabels& operator=(const PlanLabels&) = delete;

  struct Record;

 private:
  std::unique_ptr<Record> rec_;
  Record* prev_;
};

// The first of `shifts` (offsets in the painter's current units) at which
// `box` (in the same units) keeps clear of every label kept so far: the box
// is kept there and the shift returned; none when every place is taken.
// Without an open record the first shift.
std::optional<QPointF> place_label(const QPainter& painter, const QRectF& box,
                                   std::initializer_list<QPointF> shifts = {QPointF()});

}  // namespace orvu::render
