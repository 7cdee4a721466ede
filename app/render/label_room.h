#pragma once
// The labels one paint of the plan has drawn, as boxes in device pixels. A
// label asks before it draws: the first keeps its place, a later one that
// would lie over it (or run into it on one line) moves a little or is left
// out. Outside a PlanLabels scope every label draws where it stands.

#include <QPointF>
#include <QRectF>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace orvu::render {

// The boxes a record kept, in the order they were kept: each label's box
// grown by its clearance (device pixels), and the box's bounds.
struct LabelBoxes {
  std::vector<std::array<QPointF, 4>> quads;
  std::vector<QRectF> bounds;
};

// Opens a record for the paints of this thread until it ends, holding the
// boxes of `seed` to begin with: a paint in layers places the labels of a
// later layer against those of the layers below. The record open before it
// comes back then.
class PlanLabels {
 public:
  explicit PlanLabels(const LabelBoxes* seed = nullptr);
  ~PlanLabels();
  PlanLabels(const PlanLabels&) = delete;
  PlanLabels& operator=(const PlanLabels&) = delete;

  // The boxes kept so far.
  const LabelBoxes& boxes() const;
  // Whether a record is open on this thread.
  static bool open();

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

// The bounds of the labels one record kept and the other did not (a label
// that moved gives its box in both): where the two paints differ by their
// labels' places.
std::vector<QRectF> label_changes(const LabelBoxes& was, const LabelBoxes& now);

}  // namespace orvu::render
