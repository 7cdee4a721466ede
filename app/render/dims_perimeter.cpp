// The outside (perimeter) dimensions of a storey: sides of outer wall faces,
// where other walls meet them, their stacked rows, painting, the margins a
// sheet reserves for them and their length labels.

#include "render/dims.h"
#include "render/dims_rooms.h"
#include "render/plan.h"

#include "base/num.h"
#include "models/project.h"
#include "models/records.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::render {

using G::Point;

namespace dims_detail {

namespace {

// An order that holds with NaN among the keys (NaN after every number).
bool key_less(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// The centre line of a side item's wall with its unit normal, how near to it a
// wall reaches it, and the box that holds every point that near (with a margin
// far above rounding), outside which no distance needs working out.
struct ItemLine {
  Point ma1, ma2, n;
  // tol is half the wall's thickness plus SIDE_TOL_MM; t0 to t1 is the item's extent along the
  // side, measured from the side's point a as _finish_side leaves it.
  double tol = 0.0, t0 = 0.0, t1 = 0.0;
  double bx0 = 0.0, by0 = 0.0, bx1 = 0.0, by1 = 0.0;

  // The distance of p from the centre line, or infinity where it is surely beyond tol.
  double dist(Point p) const {
    // A NaN coordinate fails all four comparisons, so such a point goes on to the exact distance.
    if (p.x < bx0 || p.x > bx1 || p.y < by0 || p.y > by1) return INFINITY;
    return G::dist_point_seg(p, ma1, ma2);
  }
};

// Worked out once per side, so that marks() can test many walls against the same lines.
std::vector<ItemLine> item_lines(const PerimeterSide& side) {
  std::vector<ItemLine> out;
  out.reserve(side.items.size());
  for (const SideItem& it : side.items) {
    const auto [ma1, ma2] = it.w->axis();
    const Point d = ma2 - ma1;
    double l = std::hypot(d.x, d.y);
    // A zero-length axis then gets a zero normal instead of a division by zero.
    if (l == 0.0) l = 1.0;
    ItemLine ln{ma1, ma2, {-d.y / l, d.x / l}, it.thick * 0.5 + SIDE_TOL_MM, it.t0, it.t1};
    // The padding grows with the coordinates, as rounding does: with a sum of 50000 in the
    // brackets it adds 0.00005 mm to tol.
    const double pad = std::fabs(ln.tol) + 1e-9 * (std::fabs(ma1.x) + std::fabs(ma1.y) + std::fabs(ma2.x) +
                                                   std::fabs(ma2.y) + std::fabs(ln.tol) + 1.0);
    ln.bx0 = std::min(ma1.x, ma2.x) - pad;
    ln.by0 = std::min(ma1.y, ma2.y) - pad;
    ln.bx1 = std::max(ma1.x, ma2.x) + pad;
    ln.by1 = std::max(ma1.y, ma2.y) + pad;
    out.push_back(ln);
  }
  return out;
}

// A wall reaches the side in one of two ways: it passes through an item's centre line, or one of
// its ends stops within tol of it. tm is the wall's middle along the side, on the same scale as t0
// and t1.
bool reaches(const std::vector<ItemLine>& lines, Point ga1, Point ga2, double tm) {
  for (const ItemLine& it : lines) {
    const double d1 = dot2(ga1 - it.ma1, it.n), d2 = dot2(ga2 - it.ma1, it.n);
    // Signed distances of opposite sign mean the ends lie on either side of the line: -3000 and
    // 2000 cross it although neither end is near. The line is endless here, so tm must also fall
    // within the item's extent.
    if (d1 * d2 <= 0.0 && it.t0 - it.tol <= tm && tm <= it.t1 + it.tol) return true;
    if (num::py_min(it.dist(ga1), it.dist(ga2)) <= it.tol) return true;
  }
  return false;
}

// Returns the sorted, distinct positions along the side where other straight walls, running
// roughly across it, meet it. The side's own walls are recognised by pointer, hence the sorted
// list for the binary search.
std::vector<double> marks(const PerimeterSide& side, const M::WallList& walls) {
  std::vector<const M::Wall*> own;
  own.reserve(side.walls.size());
  for (const auto& w : side.walls) own.push_back(w.get());
  std::sort(own.begin(), own.end());
  const std::vector<ItemLine> lines = item_lines(side);
  const Point u = side.u, a = side.a;
  std::vector<double> out;
  for (const auto& g : walls) {
    if (!g || std::binary_search(own.begin(), own.end(), g.get()) || g->is_arc()) continue;
    const QuickWall quick(*g);
    if (!quick.surely_long() && g->length() < 1.0) continue;
    // These quick tests only reject; a wall that passes them still faces the exact direction and
    // position tests below.
    if (quick.surely_not_across(u, SIDE_DIR_TOL) ||
        quick.surely_outside(a, u, side.t0 - SIDE_TOL_MM, side.t1 + SIDE_TOL_MM))
      continue;
    // The dot product nears zero as the wall turns square to the side.
    if (std::fabs(dot2(u, g->dir())) > SIDE_DIR_TOL) continue;
    const auto [ga1, ga2] = g->axis();
    const double tm = dot2(Point{(ga1.x + ga2.x) / 2.0, (ga1.y + ga2.y) / 2.0} - a, u);
    if (tm < side.t0 - SIDE_TOL_MM || tm > side.t1 + SIDE_TOL_MM) continue;
    if (reaches(lines, ga1, ga2, tm)) out.push_back(round2(tm));
  }
  // Positions are rounded before this, so walls that meet the side at the same rounded place give
  // one tick.
  sort_unique(out);
  return out;
}

// Steps of 1 mm or less get no segment, though their ticks stay in the row: ticks 0, 0.8 and 3000
// give the single segment 0.8 to 3000.
std::vector<DimSegment> segs_between(const std::vector<double>& ticks, const std::string& kind) {
  std::vector<DimSegment> out;
  for (std::size_t i = 1; i < ticks.size(); ++i)
    if (ticks[i] - ticks[i - 1] > 1.0) out.push_back({ticks[i - 1], ticks[i], ticks[i] - ticks[i - 1], kind});
  return out;
}

bool finite_side(const PerimeterSide& s) {
  return finite(s.a) && finite(s.u) && finite(s.v) && std::isfinite(s.base);
}

bool side_candidate(const std::shared_ptr<M::Wall>& w) { return w && !w->is_arc() && w->length() >= 1.0; }

}  // namespace

std::vector<PerimeterSide> sides(const M::WallList& walls, const DimRooms& rooms, double inv) {
  FrameProbes probes(walls.size());
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (side_candidate(walls[i])) probes[i] = frame_probe(*walls[i], rooms, inv);
  return sides(walls, probes);
}

// Groups the outer faces by the direction they look in, then cuts each group into runs wherever a
// gap along it is too wide; each run becomes a side. probes must match walls index for index.
std::vector<PerimeterSide> sides(const M::WallList& walls, const FrameProbes& probes) {
  std::vector<SideItem> items;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    // Checked here too, because _paint_wall_meta passes probes that it has also made for arcs.
    if (!side_candidate(walls[i])) continue;
    const auto& fp = probes[i];
    // An outer face: a room on exactly one side of the wall's middle.
    if (fp && fp->pa != fp->pb) items.push_back(_side_item(walls[i], fp->frame));
  }

  const double c = std::cos(G::radians(SIDE_GROUP_DEG));
  struct Group {
    Point v;
    std::vector<SideItem> members;
  };
  std::vector<Group> groups;
  for (SideItem& it : items) {
    // A face is compared with the group's first member, not with the latest one, so a chain of
    // slightly turned walls cannot drift beyond SIDE_GROUP_DEG. The first matching group takes it.
    auto g =
        std::find_if(groups.begin(), groups.end(), [&](const Group& gr) { return dot2(it.v, gr.v) > c; });
    if (g == groups.end())
      groups.push_back({it.v, {std::move(it)}});
    else
      g->members.push_back(std::move(it));
  }

  std::vector<PerimeterSide> out;
  for (Group& g : groups) {
    const Point u = _canon_u(g.members.front().u);
    for (SideItem& m : g.members) {
      const double p = dot2(m.a1, u), q = dot2(m.a2, u);
      // The wall may run against u: from x = 4000 to x = 0 with u = (1, 0), p is 4000 and q is 0,
      // so t0 becomes 0 and t1 4000. These values are measured from the origin and serve for
      // sorting and splitting only; _finish_side replaces them.
      m.t0 = num::py_min(p, q);
      m.t1 = num::py_max(p, q);
      m.vproj = dot2(m.mid, g.v) + m.thick * 0.5;
    }
    std::stable_sort(g.members.begin(), g.members.end(),
                     [](const SideItem& x, const SideItem& y) { return key_less(x.t0, y.t0); });
    // A gap is measured from the face added last, not from the farthest reach of the run.
    std::vector<SideItem> run;
    for (SideItem& m : g.members) {
      // With faces 0 to 9000, 1000 to 2000 and 5000 to 8000, the gap before the third is 5000 -
      // 2000 = 3000. A NaN gap does not split the run.
      if (!run.empty() && m.t0 - run.back().t1 > SIDE_GAP_MM) {
        out.push_back(_finish_side(run));
        run.clear();
      }
      run.push_back(std::move(m));
    }
    // A group is created with a member, so the last run is never empty, as _finish_side requires.
    out.push_back(_finish_side(run));
  }
  return out;
}

// Rows come in the order detail, axis, total, and a row with nothing to show is left out. A row's
// index is its place in the stack, so the remaining rows close up.
std::vector<SideDimRow> side_rows(const PerimeterSide& side, const M::WallList& walls) {
  const double t0 = side.t0, t1 = side.t1;
  const auto along = [&](Point p) { return (p.x - side.a.x) * side.u.x + (p.y - side.a.y) * side.u.y; };
  std::vector<SideDimRow> rows;

  std::vector<double> det{round2(t0), round2(t1)};
  for (const SideItem& it : side.items)
    for (const auto& op : it.w->openings) {
      if (!op) continue;
      // Both edges of the opening go through the wall's own point() before projection, since the
      // wall may run against the side's direction.
      for (double e : {op->s.value(), op->s.value() + op->width.value()})
        det.push_back(round2(along(it.w->point(e))));
    }
  // The negated test also drops NaN, which a plain out-of-range test would keep.
  std::erase_if(det, [&](double t) { return !(t0 - 1.0 <= t && t <= t1 + 1.0); });
  sort_unique(det);
  auto det_segs = segs_between(det, {});
  // Two ticks would only repeat the total. A 6000 side with an opening from 1000 to 2200 has ticks
  // 0, 1000, 2200, 6000 and segments of 1000, 1200 and 3800.
  if (!det_segs.empty() && det.size() > 2) rows.push_back({det, std::move(det_segs), "detail"});

  std::vector<double> axis{round2(t0), round2(t1)};
  bool any = false;
  for (double m : marks(side, walls))
    if (t0 + SIDE_TOL_MM < m && m < t1 - SIDE_TOL_MM) {
      axis.push_back(m);
      any = true;
    }
  if (any) {
    sort_unique(axis);
    auto axis_segs = segs_between(axis, "axis");
    if (!axis_segs.empty()) rows.push_back({axis, std::move(axis_segs), "axis"});
  }

  // The total keeps the unrounded extent. It goes last because dim_side_len_labels looks for it at
  // the back.
  if (t1 - t0 > 1.0) rows.push_back({{t0, t1}, {{t0, t1, t1 - t0, {}}}, "total"});
  return rows;
}

void paint_sides(QPainter& painter, const M::WallList& walls, const std::vector<PerimeterSide>& sides,
                 double inv, double dk, const Reach& reach) {
  painter.setPen(dim_line_pen());
  for (const PerimeterSide& side : sides) {
    if (!finite_side(side)) continue;
    // Every row's ticks lie within a millimetre of the side's extent, and its
    // labels within their segments; at most the three rows below. A side that
    // cannot reach the painted area needs none of them worked out.
    if (!reach.stack(side.a, side.u, side.v, side.base, side.t0, side.t1, 3)) continue;
    const auto rows = side_rows(side, walls);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const SideDimRow& row = rows[i];
      const auto [off, lab] = _dim_stack_base(side.base, inv, int(i), dk);
      if (!std::isfinite(off) || !std::isfinite(lab) || !finite(row.ticks, row.segs)) continue;
      paint_row(painter, reach, side.a, side.u, side.v, side.base, row.ticks, row.segs, off, lab, inv,
                std::nullopt, dk, {}, true);
    }
  }
}

}  // namespace dims_detail

using namespace dims_detail;

// Gives opposite directions one common form: (-1, 0) becomes (1, 0) and (0, -1) becomes (0, 1).
// The 1e-9 band keeps an upright direction such as (-1e-12, 1) from flipping on rounding noise.
Point _canon_u(Point u) {
  if (u.x < -1e-9 || (std::fabs(u.x) <= 1e-9 && u.y < 0)) return {-u.x, -u.y};
  return u;
}

// Leaves t0, t1 and vproj unset; sides() fills them in once the group's direction is known.
SideItem _side_item(const std::shared_ptr<M::Wall>& w, const WallDimFrame& info) {
  SideItem it;
  it.w = w;
  it.u = {info.ux, info.uy};
  it.v = {info.vx, info.vy};
  it.a1 = info.a;
  it.a2 = info.b;
  it.mid = {info.mx, info.my};
  it.thick = w->thick.value();
  it.arc = w->is_arc();
  return it;
}

// Needs at least one item, with vproj already set. It rewrites t0 and t1 in the caller's vector
// and re-sorts it before copying it into the side.
PerimeterSide _finish_side(std::vector<SideItem>& items) {
  PerimeterSide s;
  s.u = _canon_u(items.front().u);
  s.v = items.front().v;
  // The face farthest out is the reference; the first of equals.
  std::size_t ref = 0;
  for (std::size_t i = 1; i < items.size(); ++i)
    if (items[i].vproj > items[ref].vproj) ref = i;
  // This point is the zero of the side's t scale, so t0 can be negative: with the reference
  // starting at x = 3000 and another face at 0, t0 is -3000 for u = (1, 0).
  s.a = items[ref].a1;
  s.base = items[ref].thick * 0.5;
  for (SideItem& it : items) {
    const double p = dot2(it.a1 - s.a, s.u), q = dot2(it.a2 - s.a, s.u);
    it.t0 = num::py_min(p, q);
    it.t1 = num::py_max(p, q);
  }
  // Sorted again because u now comes from the run's first face, which may differ slightly from the
  // group's.
  std::stable_sort(items.begin(), items.end(),
                   [](const SideItem& x, const SideItem& y) { return key_less(x.t0, y.t0); });
  s.t0 = items.front().t0;
  s.t1 = items.front().t1;
  s.thick = items.front().thick;
  for (const SideItem& it : items) {
    s.walls.push_back(it.w);
    s.t0 = num::py_min(s.t0, it.t0);
    s.t1 = num::py_max(s.t1, it.t1);
    s.thick = num::py_max(s.thick, it.thick);
  }
  s.items = items;
  return s;
}

std::vector<PerimeterSide> dim_sides(M::Project& project, const DimRooms& rooms, double inv) {
  return sides(project.walls(), rooms, inv);
}

bool _side_reaches(const PerimeterSide& side, const M::Wall&, Point ga1, Point ga2, double tm) {
  return reaches(item_lines(side), ga1, ga2, tm);
}

std::vector<double> _side_marks(const PerimeterSide& side, M::Project& project, const DimRooms&, double) {
  return marks(side, project.walls());
}

std::vector<SideDimRow> dim_side_rows(const PerimeterSide& side, M::Project& project, const DimRooms&,
                                      double) {
  return side_rows(side, project.walls());
}

void paint_perimeter_dims(QPainter& painter, M::Project& project, const DimRooms& rooms, double inv,
                          double dk) {
  const M::WallList& walls = project.walls();
  paint_sides(painter, walls, sides(walls, rooms, inv), inv, dk, Reach(painter, inv, dk));
}

// The margin has two portions: mm follows the drawing's scale, while px is the depth of the row
// stack and follows dk.
MarginParts dim_out_parts(M::Project& project, const Rooms& rooms, double inv, double dk) {
  MarginParts parts;
  const M::WallList& walls = project.walls();
  for (const PerimeterSide& side : sides(walls, rooms, inv)) {
    const std::size_t n = side_rows(side, walls).size();
    if (n == 0) continue;
    const double q = (DIM_LINE_PX + DIM_LABEL_GAP_PX + double(n - 1) * DIM_STEP_PX + 0.6 * DIM_TEXT_PX) * dk;
    const double m = 2.0 * side.base;
    // A unit normal has at least one component beyond 0.7 in size, so the last case is left for
    // those facing down. A diagonal (0.707, 0.707) counts as right because x is tested first.
    MarginPart& p = side.v.x > 0.7 ? parts.r : side.v.x < -0.7 ? parts.l : side.v.y > 0.7 ? parts.t : parts.b;
    // The two maxima are taken separately, so they may come from different sides.
    p.mm = num::py_max(p.mm, m);
    p.px = num::py_max(p.px, q);
  }
  return parts;
}

std::set<std::string> dim_side_walls(const std::vector<PerimeterSide>& sides) {
  std::set<std::string> out;
  for (const PerimeterSide& side : sides)
    for (const auto& w : side.walls) out.insert(w->uid);
  return out;
}

std::set<std::string> dim_side_walls(M::Project& project, const DimRooms& rooms, double inv) {
  return dim_side_walls(dim_sides(project, rooms, inv));
}

std::vector<SideLengthLabel> dim_side_len_labels(M::Project& project, const DimRooms& rooms, double inv,
                                                 double dk) {
  return dim_side_len_labels(sides(project.walls(), rooms, inv), project.walls(), inv, dk);
}

std::vector<SideLengthLabel> dim_side_len_labels(const std::vector<PerimeterSide>& sides, const M::WallList& walls,
                                                 double inv, double dk) {
  const QFontMetrics fm(_dim_font(dk));
  std::vector<SideLengthLabel> out;
  for (const PerimeterSide& side : sides) {
    // Only on a side made of one wall does the total stand for that wall's length.
    if (side.walls.size() != 1) continue;
    const auto rows = side_rows(side, walls);
    if (rows.empty() || rows.back().kind != "total" || rows.back().segs.size() != 1) continue;
    const int i = int(rows.size()) - 1;
    const DimSegment& s = rows.back().segs.front();
    const int tw = label_text(fm, s).tw;
    const int th = fm.height();
    if (too_short(s, inv, tw)) continue;
    // Uses the same stack index and formula as paint_sides, so the box is centred on the total
    // row's label offset.
    const double lab = _dim_stack_base(side.base, inv, i, dk).label;
    const double tm = (s.t0 + s.t1) / 2.0;
    const Point c = side.a + side.u * tm + side.v * lab;
    if (!finite(c)) continue;  // a box nothing can hit
    out.push_back({side.walls.front(), c, side.u, s.L, double(tw), double(th)});
  }
  return out;
}

}  // namespace orvu::render
