// The dimensions of one wall: frame, junction chain, rows, length label, and
// painting them; collinear runs.

#include "render/dims.h"
#include "render/dims_rooms.h"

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

// An arc row follows its arc through at most this many sample points, so
// that a length from a file can neither overflow the count nor exhaust memory.
constexpr double MAX_ARC_SAMPLES = 4096.0;

// Rows of a straight wall from its openings and its chain (none: the overall row).
std::vector<DimRow> rows_from(const M::Wall& w, const WallDimFrame& f,
                              const std::optional<std::vector<DimSegment>>& chain) {
  const double L = f.L;
  // Openings are placed from the wall's stored start, ticks from the frame's start. If the frame
  // begins 50 mm before the stored start, t0off is -50 and an opening at 1000 gets its first tick
  // at 1050.
  const double t0off = (f.a.x - w.x1.value()) * f.ux + (f.a.y - w.y1.value()) * f.uy;
  std::vector<DimRow> rows;
  std::vector<double> ticks;
  for (const auto& op : w.openings) {
    if (!op) continue;
    // Clipped to 0..L, so an opening hanging over an end is measured to that end, and one with 1
    // mm or less left inside gives no ticks.
    const double oa = num::py_max(op->s.value() - t0off, 0.0);
    const double ob = num::py_min(op->s.value() + op->width.value() - t0off, L);
    if (ob - oa > 1.0) {
      ticks.push_back(round2(oa));
      ticks.push_back(round2(ob));
    }
  }
  if (!ticks.empty()) {
    // The wall's ends join only once an opening has given ticks; otherwise the row would repeat
    // the overall length. With L 4000 and an opening from 1000 to 1900, the segments measure 1000,
    // 900 and 2100.
    ticks.push_back(0.0);
    ticks.push_back(L);
    sort_unique(ticks);
    DimRow row{ticks, {}};
    for (std::size_t i = 1; i < ticks.size(); ++i)
      if (ticks[i] - ticks[i - 1] > 1.0)
        row.segs.push_back({ticks[i - 1], ticks[i], ticks[i] - ticks[i - 1], {}});
    if (!row.segs.empty()) rows.push_back(std::move(row));
  }
  if (chain && !chain->empty()) {
    DimRow row{{}, *chain};
    // Neighbouring segments share an end, so each inner position is pushed twice and sort_unique
    // leaves one tick for it.
    for (const auto& s : *chain) {
      row.ticks.push_back(round2(s.t0));
      row.ticks.push_back(round2(s.t1));
    }
    sort_unique(row.ticks);
    rows.push_back(std::move(row));
  } else {
    // Without a chain the overall row closes the list, so the result is never empty; len_row
    // relies on this when it takes the last row.
    rows.push_back({{0.0, L}, {{0.0, L, L, {}}}});
  }
  return rows;
}

// Whether a straight wall's rows (at most two: its openings, then its
// junction chain or overall length) can reach the painted area. The openings
// and overall rows lie within 0..L; a chain runs between the wall's ends and
// the middles of walls crossing its line, all within the middles' box.
bool rows_may_reach(const Reach& reach, const M::Wall& w, const M::WallList& walls, const WallDimFrame& f,
                    double hw) {
  const double x1 = w.x1.value(), y1 = w.y1.value();
  double t0 = (f.a.x - x1) * f.ux + (f.a.y - y1) * f.uy;
  double t1 = (f.b.x - x1) * f.ux + (f.b.y - y1) * f.uy;
  // Nothing can be ruled out with such numbers, so the wall goes on to the checks made row by row
  // in rows_paint.
  if (!finite(t0) || !finite(t1)) return true;
  if (t0 > t1) std::swap(t0, t1);
  double lo = std::min({0.0, f.L, t1 - t0}), hi = std::max({0.0, f.L, t1 - t0});
  // Along a line, a box reaches its least and greatest position at corners, so four projections
  // bound every middle inside it. Subtracting t0 gives the same origin as the segments of
  // wall_chain.
  if (const auto& m = reach.middles(walls))
    for (double x : {m->min_x, m->max_x})
      for (double y : {m->min_y, m->max_y}) {
        const double p = (x - x1) * f.ux + (y - y1) * f.uy - t0;
        if (!finite(p)) return true;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
      }
  // Two rows are assumed even if the wall turns out to have one: an estimate too large costs some
  // work, one too small would lose a visible row.
  return reach.stack(f.a, {f.ux, f.uy}, {f.vx, f.vy}, hw, lo, hi, 2);
}

}  // namespace

int arc_samples(double L) {
  // An arc of 10,000 mm gets 27 points, one of 1,000 mm gets 8. The cap is tested before the cast,
  // because converting a NaN or a value beyond int's range is undefined.
  const double want = std::trunc(L / 400.0) + 2.0;
  if (!(want < MAX_ARC_SAMPLES)) return int(MAX_ARC_SAMPLES);  // huge, or not a number
  return want < 8.0 ? 8 : int(want);
}

std::optional<FrameProbe> frame_probe(const M::Wall& w, const DimRooms& rooms, double inv) {
  const double L = w.length();
  // Written as a negation so that a NaN length is turned away as well.
  if (!(L >= 1.0)) return std::nullopt;
  FrameProbe fp;
  WallDimFrame& f = fp.frame;
  f.L = L;
  Point u, m;
  if (w.is_arc()) {
    f.a = w.p1();
    f.b = w.p2();
    m = w.point(L / 2.0);
    u = w.dir(L / 2.0);
  } else {
    u = w.dir();
    const auto ax = w.axis();
    f.a = ax[0];
    f.b = ax[1];
    m = {(f.a.x + f.b.x) / 2.0, (f.a.y + f.b.y) / 2.0};
  }
  f.mx = m.x;
  f.my = m.y;
  f.ux = u.x;
  f.uy = u.y;
  // The answers are taken along n and against it. For a wall running along +x, n is (0, 1): a room
  // there gives v = (0, -1), otherwise v is (0, 1).
  std::tie(fp.pa, fp.pb) = rooms.at(w, inv, m.x, m.y, -u.y, u.x);
  // Toward a side without a room; with rooms on both sides, against n.
  f.vx = fp.pa ? u.y : -u.y;
  f.vy = fp.pa ? -u.x : u.x;
  if (!finite(f)) return std::nullopt;
  return fp;
}

// Splits an outer wall at the middles of the room-dividing walls that cross its line. Positions
// are first measured from the stored start, then shifted by t0 so that the segments count from the
// frame's start, as the ticks do. No result means the caller falls back to the overall length.
std::optional<std::vector<DimSegment>> wall_chain(const M::Wall& w, const M::WallList& walls,
                                                  const DimRooms& rooms, double inv,
                                                  const std::optional<WallDimFrame>& info) {
  if (!info || w.is_arc()) return std::nullopt;
  const WallDimFrame& f = *info;
  const double x1 = w.x1.value(), y1 = w.y1.value();
  double t0 = (f.a.x - x1) * f.ux + (f.a.y - y1) * f.uy;
  double t1 = (f.b.x - x1) * f.ux + (f.b.y - y1) * f.uy;
  if (t0 > t1) std::swap(t0, t1);

  // A partition has no chain of its own.
  const double probe = probe_dist(w, inv);
  const double nx = -f.uy, ny = f.ux;
  if (rooms.contains({f.mx + nx * probe, f.my + ny * probe}) &&
      rooms.contains({f.mx - nx * probe, f.my - ny * probe}))
    return std::nullopt;

  struct Mark {
    double t, th;
  };
  std::vector<Mark> marks;
  for (const auto& gp : walls) {
    if (!gp || gp.get() == &w || gp->is_arc()) continue;
    const M::Wall& g = *gp;
    const QuickWall quick(g);
    // Cheap rejection before the direction and axis are worked out. Its tolerance and normal must
    // match the exact tests below; a looser exact test would lose walls already skipped here.
    if (quick.surely_not_across({f.ux, f.uy}, 0.12) || quick.surely_one_side(f.a, {f.uy, -f.ux})) continue;
    const Point gd = g.dir();
    // The wall must stand within about 7 degrees of square to this one. The negated form also
    // skips a direction that is not a number.
    if (!(std::fabs(f.ux * gd.x + f.uy * gd.y) <= 0.12)) continue;
    const auto [ga1, ga2] = g.axis();
    const double th = g.thick.value();
    // Signed distances of the other wall's axis ends from this wall's line. Equal signs mean that
    // it stays on one side; an end exactly on the line gives a product of 0 and counts as meeting
    // it.
    const double d1 = (ga1.x - f.a.x) * f.uy - (ga1.y - f.a.y) * f.ux;
    const double d2 = (ga2.x - f.a.x) * f.uy - (ga2.y - f.a.y) * f.ux;
    if (d1 * d2 > 0.0) continue;
    const Point gm{(ga1.x + ga2.x) / 2.0, (ga1.y + ga2.y) / 2.0};
    const Point gn{-gd.y, gd.x};  // a straight wall's normal is the same all along it
    // Both sides are asked 60 mm beyond the faces, at the middle of the wall's length. A wall with
    // a room on one side only divides nothing and sets no mark.
    const double off = th / 2.0 + 60.0;
    if (!rooms.contains(gm + gn * off) || !rooms.contains(gm - gn * off)) continue;
    // The mark is the projection of the wall's middle, not the point where the lines cross, so it
    // may lie beyond this wall's ends; such marks are sorted out further down.
    marks.push_back({(gm.x - x1) * f.ux + (gm.y - y1) * f.uy, th});
  }
  if (marks.empty()) return std::nullopt;

  double lo = t0, hi = t1;
  // An end lying within a crossing wall moves to that wall's axis. With a thickness of 200, an end
  // at 0 and a mark at 100, the distance 100 is within 102 and lo becomes 100. Later marks are
  // compared with the moved end.
  for (const Mark& mk : marks) {
    if (std::fabs(lo - mk.t) <= mk.th / 2.0 + 2.0) lo = mk.t;
    if (std::fabs(hi - mk.t) <= mk.th / 2.0 + 2.0) hi = mk.t;
  }
  std::vector<double> pos{round2(lo), round2(hi)};
  // Must follow the snapping, since lo and hi decide which marks count. Rounding first lets a mark
  // and the end it replaced fall together in sort_unique.
  for (const Mark& mk : marks)
    if (lo - 1.0 <= mk.t && mk.t <= hi + 1.0) pos.push_back(round2(mk.t));
  sort_unique(pos);
  std::vector<DimSegment> out;
  for (std::size_t i = 1; i < pos.size(); ++i) {
    const double p = pos[i - 1], q = pos[i];
    // With ends at 0 and 6000 and a mark at 2500, the segments measure 2500 and 3500. Gaps of 1 mm
    // or less are left out.
    if (q - p > 1.0) out.push_back({p - t0, q - t0, q - p, "axis"});
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<std::vector<DimRow>> wall_rows(const M::Wall& w, const M::WallList& walls,
                                             const DimRooms& rooms, double inv,
                                             const std::optional<WallDimFrame>& info) {
  if (!info || w.is_arc()) return std::nullopt;
  // The order is the stacking order: a row's index is later passed to dim_stack, so the openings
  // row, if there is one, lies innermost.
  return rows_from(w, *info, wall_chain(w, walls, rooms, inv, info));
}

// frame_probe turns v away from a room that stands on one side only, so such a frame is flipped
// here. With rooms on both sides or on neither, v stays.
WallDimFrame toward_room(const M::Wall& w, const WallDimFrame& f, const DimRooms& rooms, double inv) {
  const auto [here, other] = rooms.at(w, inv, f.mx, f.my, f.vx, f.vy);
  if (here || !other) return f;
  WallDimFrame t = f;
  t.vx = -t.vx;
  t.vy = -t.vy;
  return t;
}

std::optional<DimLenRow> len_row(const M::Wall& w, const M::WallList& walls, const DimRooms& rooms,
                                 double inv, const std::optional<WallDimFrame>& info) {
  if (!info) return std::nullopt;
  const double L = info->L;
  if (w.is_arc()) return DimLenRow{0, {0.0, L}, {{0.0, L, L, {}}}};
  const auto chain = wall_chain(w, walls, rooms, inv, info);
  // A chain replaces the overall length, so there is no length label to report.
  if (chain && !chain->empty()) return std::nullopt;
  std::vector<DimRow> rows = rows_from(w, *info, chain);
  DimRow& last = rows.back();
  if (last.segs.size() != 1 || !(std::fabs(last.segs[0].L - L) <= 0.5)) return std::nullopt;
  // The index is the row's place in the stack: 1 when an openings row lies inside it, otherwise 0.
  // Labels placed with it match the painted row.
  return DimLenRow{int(rows.size()) - 1, std::move(last.ticks), std::move(last.segs)};
}

void rows_paint(QPainter& painter, const M::Wall& w, const M::WallList& walls, const DimRooms& rooms,
                double inv, const WallDimFrame& info, double dk, const Reach& reach) {
  const WallDimFrame& f = info;
  const Point a = f.a, u{f.ux, f.uy}, v{f.vx, f.vy};
  const double hw = dim_clear(w);
  // Set before any early return, so the painter is left with the same pen whether or not something
  // is drawn.
  painter.setPen(dim_line_pen());
  // Rows of a wall whose numbers are not finite have no place on the plan.
  if (!finite(f) || !std::isfinite(hw) || !std::isfinite(inv) || !std::isfinite(dk)) return;
  if (w.is_arc()) {
    const auto [off, lab] = dim_stack(w, inv, 0, dk);
    if (!std::isfinite(off) || !std::isfinite(lab)) return;
    const double L = f.L;
    const std::vector<Point> path = w.sample(arc_samples(L));
    if (!std::all_of(path.begin(), path.end(), [](Point p) { return finite(p); })) return;
    if (!reach.arc(path, {w.point(0.0), w.point(L)}, {f.mx, f.my}, v, hw, off, lab, L)) return;
    for (const auto& [s, out] : {std::pair{0.0, -1.0}, std::pair{L, 1.0}}) {
      const Point e = w.point(s), d = w.dir(s);
      _arrow_at(painter, e, d, v, off, inv, dk, out);
      // Both extension lines stand along the frame's one side vector, not the arc's radius.
      const Point p0 = e + v * (hw + DIM_EXT_GAP_PX * dk * inv),
                  p1 = e + v * (off + DIM_EXT_OVER_PX * dk * inv);
      painter.drawLine(QPointF(p0.x, p0.y), QPointF(p1.x, p1.y));
    }
    // The end marks are already drawn above, so the marks argument is false. The label is anchored
    // at the arc's middle, while the line follows the sampled path.
    paint_row(painter, reach, a, u, v, hw, {0.0, L}, {{0.0, L, L, {}}}, off, lab, inv, Point{f.mx, f.my}, dk,
              path, false);
    return;
  }
  // Asked before wall_rows, because building the chain goes through the whole wall list and probes
  // rooms.
  if (!rows_may_reach(reach, w, walls, f, hw)) return;
  const auto rows = wall_rows(w, walls, rooms, inv, info);
  if (!rows) return;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const DimRow& row = (*rows)[i];
    const auto [off, lab] = dim_stack(w, inv, int(i), dk);
    // Only this row is skipped; i still counts it, so the next row keeps its own offset.
    if (!std::isfinite(off) || !std::isfinite(lab) || !finite(row.ticks, row.segs)) continue;
    paint_row(painter, reach, a, u, v, hw, row.ticks, row.segs, off, lab, inv, std::nullopt, dk, {}, true);
  }
}

}  // namespace dims_detail

using namespace dims_detail;

std::optional<WallDimFrame> _wall_dim_info(const M::Wall& w, const DimRooms& rooms, double inv,
                                           const G::CornerSolution*, const M::WallList*) {
  const auto fp = frame_probe(w, rooms, inv);
  if (!fp) return std::nullopt;
  return fp->frame;
}

std::pair<bool, bool> _rooms_at(const M::Wall& w, const DimRooms& rooms, double inv, double mx, double my,
                                double nwx, double nwy) {
  return rooms.at(w, inv, mx, my, nwx, nwy);
}

bool wall_dim_is_inner(const M::Wall& w, const WallDimFrame& info, const DimRooms& rooms, double inv) {
  // Probes along n rather than v, so a frame already flipped by toward_room gets the same answer.
  const auto [pa, pb] = _rooms_at(w, rooms, inv, info.mx, info.my, -info.uy, info.ux);
  return pa && pb;
}

std::optional<WallDimFrame> dim_info_toward_room(const M::Wall& w, const std::optional<WallDimFrame>& info,
                                                 const DimRooms& rooms, double inv) {
  if (!info) return std::nullopt;
  return toward_room(w, *info, rooms, inv);
}

std::optional<std::vector<DimSegment>> _wall_dim_chain(const M::Wall& w, M::Project& project,
                                                       const DimRooms& rooms, double inv,
                                                       const std::optional<WallDimFrame>& info) {
  return wall_chain(w, project.walls(), rooms, inv, info);
}

std::optional<std::vector<DimRow>> dim_rows(const M::Wall& w, M::Project& project, const DimRooms& rooms,
                                            double inv, const std::optional<WallDimFrame>& info,
                                            const G::CornerSolution*) {
  return wall_rows(w, project.walls(), rooms, inv, info);
}

std::optional<DimLenRow> _dim_len_rows(const M::Wall& w, M::Project& project, const DimRooms& rooms,
                                       double inv, const std::optional<WallDimFrame>& info,
                                       const G::CornerSolution*) {
  return len_row(w, project.walls(), rooms, inv, info);
}

std::vector<DimLabelBox> dim_len_labels(const M::Wall& w, M::Project& project, const DimRooms& rooms,
                                        double inv, const std::optional<WallDimFrame>& info,
                                        const G::CornerSolution*, double dk) {
  return dim_len_labels(w, project.walls(), rooms, inv, info, dk);
}

std::vector<DimLabelBox> dim_len_labels(const M::Wall& w, const M::WallList& walls, const DimRooms& rooms,
                                        double inv, const std::optional<WallDimFrame>& info, double dk) {
  std::vector<DimLabelBox> out;
  const auto lr = len_row(w, walls, rooms, inv, info);
  if (!lr) return out;
  // len_row gives a row only when info is set, so info can be read from here on.
  const double lab = dim_stack(w, inv, lr->i, dk).label;
  const WallDimFrame& f = *info;
  const QFontMetrics fm(_dim_font(dk));
  for (const auto& s : lr->segs) {
    const int tw = label_text(fm, s).tw;
    const int th = fm.height();
    Point c;
    if (w.is_arc()) {
      c = {f.mx + f.vx * lab, f.my + f.vy * lab};
    } else {
      // Labels that do not fit get no box. With inv 10 and a text 30 px wide, that means segments
      // shorter than 360 mm. Arc labels are not put to this test.
      if (too_short(s, inv, tw)) continue;
      const double tm = (s.t0 + s.t1) / 2.0;
      c = {f.a.x + f.ux * tm + f.vx * lab, f.a.y + f.uy * tm + f.vy * lab};
    }
    if (!finite(c)) continue;  // a box nothing can hit
    // The centre is in plan millimetres, but the width and height are in pixels; a hit test needs
    // inv to bring them together.
    out.push_back({c, {f.ux, f.uy}, s.L, double(tw), double(th)});
  }
  return out;
}

// Collects the straight walls that continue w along its line and returns the joint extent with its
// members, w first. All positions are measured along w's direction from its stored start.
DimRun dim_run(const std::shared_ptr<M::Wall>& w, const M::WallList& walls,
               const std::optional<DimExtent>& ext,
               const std::function<std::optional<DimExtent>(const M::Wall&)>& ext_of) {
  const Point d = w->dir();
  // An arc, a wall without length or one whose numbers are not finite runs alone.
  if (w->is_arc() || (d.x == 0.0 && d.y == 0.0) || !finite(d) || !finite(w->p1()))
    return {w->p1(), w->p2(), {w}};
  const double ux = d.x, uy = d.y, x1 = w->x1.value(), y1 = w->y1.value();
  const auto proj = [&](double x, double y) { return (x - x1) * ux + (y - y1) * uy; };
  const auto perp = [&](double x, double y) { return -(x - x1) * uy + (y - y1) * ux; };

  double t0 = 0.0, t1 = w->length();
  // The extent holds two points as x, y, x, y; they may come in either order along the wall.
  if (ext) {
    t0 = proj((*ext)[0], (*ext)[1]);
    t1 = proj((*ext)[2], (*ext)[3]);
    if (t1 < t0) std::swap(t0, t1);
  }
  M::WallList members{w};
  const auto is_member = [&](const M::Wall* g) {
    return std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.get() == g; });
  };
  // Each wall that joins can bring another within range, so the list is walked until a pass adds
  // none. If w covers 0..1000 and the list holds 2000..3000 before 1000..2000, the nearer wall
  // joins in the first pass and the farther in the second. Every further pass needs a new member,
  // which bounds the loop.
  for (std::size_t pass = 0; pass <= walls.size(); ++pass) {
    bool grew = false;
    for (const auto& g : walls) {
      if (!g || g == w || g->is_arc() || is_member(g.get())) continue;
      // The cross product of two unit directions is the sine of their angle: 0.02 allows about 1.1
      // degrees, and walls drawn in the opposite direction also pass.
      const Point gd = g->dir();
      // Written as what must hold, so that a wall with a number that is not finite never joins.
      if (!(std::fabs(ux * gd.y - uy * gd.x) <= 0.02)) continue;
      const double gx1 = g->x1.value(), gy1 = g->y1.value(), gx2 = g->x2.value(), gy2 = g->y2.value();
      if (!(std::fabs(perp(gx1, gy1)) <= 2.0) || !(std::fabs(perp(gx2, gy2)) <= 2.0)) continue;
      const double pa = proj(gx1, gy1), pb = proj(gx2, gy2);
      const double lo = num::py_min(pa, pb), hi = num::py_max(pa, pb);
      // The wall must overlap the run or leave a gap of at most 2 mm.
      if (!(lo <= t1 + 2.0) || !(hi >= t0 - 2.0)) continue;
      t0 = num::py_min(t0, lo);
      t1 = num::py_max(t1, hi);
      members.push_back(g);
      grew = true;
    }
    if (!grew) break;
  }
  // Asked after membership is settled, so extents can lengthen the run but cannot draw further
  // walls into it.
  if (ext_of) {
    for (const auto& m : members) {
      const auto e = ext_of(*m);
      if (!e) continue;
      const double pa = proj((*e)[0], (*e)[1]), pb = proj((*e)[2], (*e)[3]);
      t0 = num::py_min(num::py_min(t0, pa), pb);
      t1 = num::py_max(num::py_max(t1, pa), pb);
    }
  }
  // Both ends are put on w's own line, even where members lie up to 2 mm beside it.
  return {{x1 + ux * t0, y1 + uy * t0}, {x1 + ux * t1, y1 + uy * t1}, std::move(members)};
}

void _dim_rows_paint(QPainter& painter, const M::Wall& w, M::Project& project, const DimRooms& rooms,
                     double inv, const WallDimFrame& info, double dk) {
  rows_paint(painter, w, project.walls(), rooms, inv, info, dk, Reach(painter, inv, dk));
}

void paint_wall_dims(QPainter& painter, M::Project& project, const M::Wall* w, double scale_px_mm, double dk,
                     const Rooms* rooms) {
  if (!w) return;
  // Kept in a named local because rs may refer into it, and the probe uses those rooms until
  // painting ends.
  const M::RoomList cached = rooms ? M::RoomList() : project.rooms();
  const Rooms& rs = rooms ? *rooms : cached.vec();
  const double inv = 1.0 / scale_px_mm;
  if (!(inv > 0.0) || !std::isfinite(inv)) return;  // no scale to draw at
  const DimRooms probe(rs);
  const auto fp = frame_probe(*w, probe, inv);
  if (!fp) return;
  // The frame is turned toward the room here, whereas _dim_rows_paint takes its frame as given.
  // Reach must get the same inv and dk as the rows it judges.
  rows_paint(painter, *w, project.walls(), probe, inv, toward_room(*w, fp->frame, probe, inv), dk,
             Reach(painter, inv, dk));
}

}  // namespace orvu::render
