// The wall network repair as it stood before its speed work: the reference of
// repair_diff_test. Do not change it.
#include "cuts.h"

#include "ends_onto_faces.h"
#include "grid.h"
#include "slice.h"
#include "geom/intersect.h"
#include "models/records.h"

#include <algorithm>
#include <cmath>

namespace orvu::conn_ref {

namespace G = orvu::geom;
namespace M = orvu::models;
using detail::Box;

// Keeps cut positions on one wall more than 1.5 mm apart, and the first one recorded wins. After
// 100, a cut at 101.2 is dropped and one at 102 is kept, so the order of calls affects where the
// wall is split. Once the wall has a cut, a NaN position is dropped as well, because the
// comparison is negated.
void _add_cut(CutMap& cuts, std::size_t i, double mm) {
  auto it = cuts.find(i);
  if (it == cuts.end()) {
    cuts[i].push_back(mm);
    return;
  }
  for (double p : it->second)
    if (!(std::fabs(p - mm) > 1.5)) return;
  it->second.push_back(mm);
}

namespace {

// Walls that cut or are cut: straight and at least 1 mm long.
bool takes_part(const M::Wall& w) { return !w.is_arc() && !(w.length() < 1.0); }

// For a horizontal or vertical wall this box has no height or no width, which the inclusive
// overlap tests still accept.
Box line_box(const std::array<G::Point, 2>& m) {
  return {std::min(m[0].x, m[1].x), std::min(m[0].y, m[1].y), std::max(m[0].x, m[1].x), std::max(m[0].y, m[1].y)};
}

}  // namespace

void _cross_cuts(const M::WallList& arr, CutMap& cuts) {
  const int n = int(arr.size());
  std::vector<char> part(n);
  std::vector<std::array<G::Point, 2>> mid(n);
  std::vector<Box> boxes(n);
  std::vector<double> lens(n);
  // Holds the boxes of the taking-part walls alone, so that the empty boxes of skipped walls do
  // not pull down the mean size behind the cell width.
  std::vector<Box> sized;
  for (int i = 0; i < n; ++i) {
    part[i] = takes_part(*arr[i]);
    if (!part[i]) continue;
    mid[i] = _midline(*arr[i]);
    boxes[i] = line_box(mid[i]);
    lens[i] = arr[i]->length();
    sized.push_back(boxes[i]);
  }
  detail::BoxGrid grid(detail::cell_size_for(sized, 100.0), sized.size());
  for (int i = 0; i < n; ++i)
    if (part[i]) grid.insert(i, boxes[i]);

  for (int i = 0; i < n; ++i) {
    if (!part[i]) continue;
    const Box& ba = boxes[i];
    // Sorted ids give the pairs in the order of a plain double loop over i and j, which matters
    // because _add_cut prefers earlier cuts. Skipping j <= i handles each pair once.
    for (int j : grid.query_sorted(ba)) {
      if (j <= i) continue;
      const Box& bb = boxes[j];
      // Sharing a grid cell does not mean that the boxes overlap, so this is tested exactly; boxes
      // that just touch pass.
      if (bb.x1 < ba.x0 || bb.x0 > ba.x1 || bb.y1 < ba.y0 || bb.y0 > ba.y1) continue;
      const auto x = G::segs_intersect(mid[i][0], mid[i][1], mid[j][0], mid[j][1]);
      if (!x) continue;
      const auto pa = _proj_mm(*arr[i], *x);
      const auto pb = _proj_mm(*arr[j], *x);
      if (!pa || !pb) continue;
      const InnerSpan si = _inner_span(lens[i]), sj = _inner_span(lens[j]);
      // The span's limits are fractions of the length, and the crossing must lie strictly inside
      // on both walls before either is cut.
      if (!(si.lo * lens[i] < *pa && *pa < si.hi * lens[i])) continue;
      if (!(sj.lo * lens[j] < *pb && *pb < sj.hi * lens[j])) continue;
      _add_cut(cuts, std::size_t(i), *pa);
      _add_cut(cuts, std::size_t(j), *pb);
    }
  }
}

void _contact_cuts(const M::WallList& arr, CutMap& cuts, double touch) {
  const int n = int(arr.size());
  std::vector<char> part(n);
  std::vector<std::array<G::Point, 2>> mid(n);
  std::vector<Box> boxes;
  for (int i = 0; i < n; ++i) {
    part[i] = takes_part(*arr[i]);
    if (!part[i]) continue;
    mid[i] = _midline(*arr[i]);
    boxes.push_back(line_box(mid[i]));
  }
  // Centre-line ends of the touching walls, id 2 * index + end.
  detail::BoxGrid ends(detail::cell_size_for(boxes, 100.0), boxes.size() * 2);
  for (int j = 0; j < n; ++j)
    if (part[j])
      for (int k = 0; k < 2; ++k) ends.insert(2 * j + k, {mid[j][k].x, mid[j][k].y, mid[j][k].x, mid[j][k].y});

  for (int i = 0; i < n; ++i) {
    if (!part[i]) continue;
    // A hit lies within `touch` of a foot on the centre line, so inside its box grown by touch.
    const Box area = line_box(mid[i]);
    // The margin grows with the size of the coordinates, because rounding errors do: at 1,000,000
    // mm it adds 0.001 mm. Without it, an end right at the touch distance could be missed.
    const double scale = std::max({std::fabs(area.x0), std::fabs(area.y0), std::fabs(area.x1), std::fabs(area.y1)});
    for (int id : ends.query_sorted(detail::grown(area, touch + 1e-6 + 1e-9 * scale))) {
      // Undoes the numbering from above: id 15 is end 1 of wall 7.
      const int j = id / 2;
      if (j == i) continue;
      if (const auto s = _point_param(*arr[i], mid[j][id % 2], touch)) _add_cut(cuts, std::size_t(i), *s);
    }
  }
}

// Contacts go in before crossings, so where both fall within 1.5 mm of each other the position of
// the touching end is kept.
CutMap _find_cuts(const M::WallList& arr, double touch) {
  CutMap cuts;
  _contact_cuts(arr, cuts, touch);
  _cross_cuts(arr, cuts);
  return cuts;
}

// Slices the walls in list order and puts the pieces where their wall stood; uncut walls are
// passed on as the same objects. Each entry of `from` gives the index in arr of the wall at the
// same place in `walls`. With no cuts the input list is returned and `from` is not filled.
CutResult _cut_contacts(const M::WallList& arr, const M::UidFn& uid_fn, double touch) {
  const int n = int(arr.size());
  const CutMap cuts = _find_cuts(arr, touch);
  if (cuts.empty()) return {arr, false};

  CutResult res{.changed = true};
  res.walls.reserve(arr.size() + cuts.size());
  res.from.reserve(arr.size() + cuts.size());
  for (int i = 0; i < n; ++i) {
    auto it = cuts.find(std::size_t(i));
    if (it == cuts.end()) {
      res.walls.push_back(arr[i]);
      res.from.push_back(std::size_t(i));
      continue;
    }
    for (auto& piece : _slice(arr[i], it->second, uid_fn)) {
      res.walls.push_back(std::move(piece));
      res.from.push_back(std::size_t(i));
    }
  }
  return res;
}

}  // namespace orvu::conn_ref
