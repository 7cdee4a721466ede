/*
 * Divides a room's floor into rectangular board cells, either precast boards laid across the short
 * side or timber boards laid in staggered rows along the long side. The working box comes from the
 * given outline or, without one, from the room's own area, and its longer side decides the
 * direction for both layouts. Timber rows are also clipped to the outline, while precast rows use
 * only its box. An unusable box yields an empty list, and both layouts stop at MAX_CELLS.
 */
#include "slab/cells.h"

#include "base/num.h"
#include "geom/polygon.h"
#include "slab/slab.h"

#include <algorithm>
#include <cmath>

namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::slab {

BoardCell _cell(const std::array<double, 4>& rect, int rot, bool cut, bool infill) {
  const auto [x0, y0, x1, y1] = rect;
  return {x0, y0, x1, y1, (x0 + x1) / 2.0, (y0 + y1) / 2.0, rot, cut, infill};
}

// Returns the stretches of the line that lie inside the ring, by sorting its edge crossings and
// pairing them. Each edge counts its lower end but not its upper one, so a corner shared by two
// edges is not counted twice, and edges parallel to the line are skipped, which avoids dividing by
// zero. For a square from 0 to 10, a line at 0 gives 0 to 10 and a line at 10 gives nothing.
std::vector<std::pair<double, double>> _line_intervals(const G::Ring& poly, bool along_x, double at) {
  std::vector<double> xs;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point& a = poly[i];
    const G::Point& b = poly[(i + 1) % n];
    const double p1 = along_x ? a.x : a.y, p2 = along_x ? b.x : b.y;
    const double q1 = along_x ? a.y : a.x, q2 = along_x ? b.y : b.x;
    if ((q1 <= at && at < q2) || (q2 <= at && at < q1)) xs.push_back(p1 + (at - q1) / (q2 - q1) * (p2 - p1));
  }
  std::sort(xs.begin(), xs.end());
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) out.emplace_back(xs[i], xs[i + 1]);
  return out;
}

namespace {

// A nominal length that is set: present, non-zero and finite.
bool given(std::optional<double> v) { return v && *v != 0.0 && std::isfinite(*v); }

struct Frame {
  double x0, y0, x1, y1, span, icx, icy;
  bool along_x;
};

// Empty when the outline has fewer than three points, a non-finite coordinate, or a box side under
// 100. The sides are tested for finiteness as well, because subtracting huge finite coordinates
// can overflow. A 5000 by 3000 box gives along_x with span 3000; a square also counts as along_x.
std::optional<Frame> frame_of(const M::Room& room, const G::Ring* poly) {
  if (!poly) {
    const auto a = area_of(room);
    if (!a) return std::nullopt;
    return Frame{a->x0, a->y0, a->x1, a->y1, a->span, a->icx, a->icy, a->along_x};
  }
  if (poly->size() < 3) return std::nullopt;
  for (const auto& p : *poly)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  const G::Bbox b = G::polygon_bbox(*poly);
  const double W = b.max_x - b.min_x, D = b.max_y - b.min_y;
  if (W < 100.0 || D < 100.0 || !std::isfinite(W) || !std::isfinite(D)) return std::nullopt;
  const bool along_x = W >= D;
  return Frame{b.min_x, b.min_y, b.max_x, b.max_y, along_x ? D : W,
               (b.min_x + b.max_x) / 2.0, (b.min_y + b.max_y) / 2.0, along_x};
}

// One board per row, centred across the span. A missing, zero or negative nominal length means the
// full span. A nominal 4000 in a span of 3000 is shortened to 3000 and marked cut, while 2500
// stays whole and leaves 250 free at each side.
void lay_precast(const Frame& f, double bw, double gp, std::optional<double> board_l, std::vector<BoardCell>& out) {
  const double nom = given(board_l) ? *board_l : 0.0;
  const int rot = f.along_x ? 90 : 0;
  const double cl = nom <= 0.0 ? f.span : num::py_min(nom, f.span);
  const double c0 = (f.along_x ? f.icy : f.icx) - cl / 2.0;
  const double lo0 = f.along_x ? f.x0 : f.y0, hi1 = f.along_x ? f.x1 : f.y1;
  const double pitch = bw + gp;
  double last = NAN;
  for (std::size_t i = 0; out.size() < MAX_CELLS; ++i) {
    // Multiplying by the index avoids the rounding drift of a running sum. With width 600, gap 10
    // and 2000 to fill, rows start at 0, 610, 1220 and 1830.
    const double pos = lo0 + double(i) * pitch;
    if (pos == last) break;  // the step no longer moves the row
    last = pos;
    const double wrow = num::py_min(bw, hi1 - pos);
    // A remainder under 50 is left uncovered. In the example above the last row is 170 wide, so it
    // is kept and marked as infill.
    if (wrow < 50.0) break;
    const std::array<double, 4> rect = f.along_x ? std::array{pos, c0, pos + wrow, c0 + cl}
                                                 : std::array{c0, pos, c0 + cl, pos + wrow};
    out.push_back(_cell(rect, rot, nom > 0.0 && std::abs(cl - nom) > 1.0, wrow < bw - 1.0));
  }
}

void lay_timber(const Frame& f, double bw, double gp, std::optional<double> board_l, const G::Ring* poly,
                std::vector<BoardCell>& out) {
  const int rot = f.along_x ? 0 : 90;
  const double bl = num::py_max(200.0, given(board_l) ? *board_l : 2440.0);
  const double run0 = f.along_x ? f.x0 : f.y0, run1 = f.along_x ? f.x1 : f.y1;
  const double wlo0 = f.along_x ? f.y0 : f.x0, whi1 = f.along_x ? f.y1 : f.x1;
  const double pitch = bw + gp, sheet = bl + gp;
  // A negative gap can cancel the board length even when the row pitch is positive; boards along
  // the row would then never advance.
  if (!(sheet > 0.0)) return;
  double last_lo = NAN;
  for (std::size_t i = 0; out.size() < MAX_CELLS; ++i) {
    const double lo = wlo0 + double(i) * pitch;
    const double wrow = num::py_min(bw, whi1 - lo);
    if (lo >= whi1 - 1.0 || wrow < 50.0 || lo == last_lo) break;
    last_lo = lo;
    // Odd rows start earlier by a share of the board length, so the joints of neighbouring rows do
    // not line up.
    const double off = double(i % 2) * bl * WOOD_STAGGER;
    // A row crossing a corner of the outline (the step of an L) is laid in
    // strips between the corners, each cut to the outline across it: read at
    // the row's middle alone, the part past the step was lost or overhung.
    std::vector<double> cuts{lo, lo + wrow};
    if (poly)
      for (const G::Point& q : *poly) {
        const double w = f.along_x ? q.y : q.x;
        // Corners within 1 of a row edge are ignored, which avoids sliver strips. A row from 0 to
        // 200 with a corner at 150 becomes strips 0 to 150 and 150 to 200, read at 75 and 175.
        if (w > lo + 1.0 && w < lo + wrow - 1.0) cuts.push_back(w);
      }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t b = 0; b + 1 < cuts.size(); ++b) {
      const double b0 = cuts[b], b1 = cuts[b + 1];
      const auto stretches = poly ? _line_intervals(*poly, f.along_x, (b0 + b1) / 2.0)
                                  : std::vector<std::pair<double, double>>{{run0, run1}};
      for (auto [s0, s1] : stretches) {
        s0 = num::py_max(s0, run0);
        s1 = num::py_min(s1, run1);
        double last_a0 = NAN;
        for (std::size_t k = 0; out.size() < MAX_CELLS; ++k) {
          // Boards are counted from the start of the stretch, not of the room. With length 2440,
          // gap 10 and a stretch from 0 to 5000, an even row gives 0 to 2440, 2450 to 4890 and a
          // cut piece 4900 to 5000.
          const double a0 = s0 - off + double(k) * sheet;
          const double a1 = a0 + bl;
          if (a0 >= s1 - 1.0 || a0 == last_a0) break;
          last_a0 = a0;
          const double c0 = num::py_max(a0, s0), c1 = num::py_min(a1, s1);
          // Skips rather than stops, since a staggered first board may fall almost wholly before
          // the stretch while later ones still land in it.
          if (c1 - c0 < 1.0) continue;
          const std::array<double, 4> rect = f.along_x ? std::array{c0, b0, c1, b1} : std::array{b0, c0, b1, c1};
          out.push_back(_cell(rect, rot, a0 < s0 - 1.0 || a1 > s1 + 1.0 || b1 - b0 < bw - 1.0));
        }
      }
    }
  }
}

}  // namespace

// A kind other than "wood" is laid as precast. A gap of zero is honoured as given, unlike a zero
// board length, which counts as unset. Board widths below 50 are raised to 50.
std::vector<BoardCell> board_cells(const M::Room& room, double board_w, std::string_view kind,
                                   std::optional<double> board_l, std::optional<double> gap, const G::Ring* poly) {
  std::vector<BoardCell> out;
  const auto f = frame_of(room, poly);
  if (!f) return out;
  const bool is_wood = kind == "wood";
  const double gp = gap ? *gap : (is_wood ? WOOD_GAP_DEF : BOARD_GAP_DEF);
  const double bw = num::py_max(50.0, board_w);
  if (!(bw + gp > 0.0) || !std::isfinite(bw + gp)) return out;  // rows that never advance
  if (is_wood)
    lay_timber(*f, bw, gp, board_l, poly, out);
  else
    lay_precast(*f, bw, gp, board_l, out);
  return out;
}

}  // namespace orvu::slab
