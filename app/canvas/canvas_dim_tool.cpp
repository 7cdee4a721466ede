// Point picking of the dimension tool: wall corners, opening edges, ends of
// earlier notes and wall midpoints, all on wall centre lines; else the point
// snap, with the second point levelled to the first when nearly so. Shift
// turns picking off.

#include "canvas/canvas.h"

#include "base/num.h"
#include "geom/wall_faces.h"
#include "models/project.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;

Qt::KeyboardModifiers Canvas::_key_mods() const {
  return key_mods ? key_mods() : QGuiApplication::keyboardModifiers();
}

// The two closing numbers of each target set the order in which _dim_pick weighs the kinds:
// corners, opening edges, note ends, wall midpoints.
std::vector<DimSnapTarget> Canvas::_dim_snap_targets() const {
  std::vector<DimSnapTarget> out;
  const QString corner = QStringLiteral("墙角"), edge = QStringLiteral("洞口边");
  const QString note = QStringLiteral("标注点"), mid = QStringLiteral("墙中点");
  for (const auto& w : project.floor().walls) {
    // Negated so that a NaN length is skipped as well.
    if (!w || !(w->length() >= 1.0)) continue;
    const double t = w->thick.value();
    G::Point a = w->p1(), b = w->p2(), off{0.0, 0.0};
    if (!w->is_arc()) {
      const auto ax = w->axis();
      a = ax[0];
      b = ax[1];
      // Moves opening edges off the p1-p2 line by half the thickness, 90 for a 180 wall; arcs keep
      // a zero shift.
      off = G::wall_out_normal(w->p1(), w->p2()) * (t / 2);
    }
    out.push_back({a, corner, w->uid, 0, 0});
    out.push_back({b, corner, w->uid, 0, 0});
    for (const auto& o : w->openings) {
      if (!o) continue;
      for (const double s : {o->s.value(), o->s.value() + o->width.value()})
        out.push_back({w->point(s) + off, edge, w->uid, 1, 1});
    }
    out.push_back({w->is_arc() ? w->point(w->length() / 2) : (a + b) * 0.5, mid, w->uid, 1, 3});
  }
  for (const auto& d : project.floor().dims) {
    if (!d) continue;
    out.push_back({{d->x1.value(), d->y1.value()}, note, {}, 1, 2});
    out.push_back({{d->x2.value(), d->y2.value()}, note, {}, 1, 2});
  }
  return out;
}

// Tries wall and note targets first, then _snap, then levelling to from_pt. Both snap fields are
// cleared on entry, so they describe this pick alone.
std::pair<G::Point, QString> Canvas::_dim_pick(const G::Point& p, const std::optional<G::Point>& from_pt) {
  _snap_hit.reset();
  _snap_wall.reset();
  if (_key_mods() & Qt::ShiftModifier) return {p, QString()};
  // The reach is 14 px but at least 100 mm: k = 0.1 gives 140, k = 1 gives 100.
  const double r = std::max(DIM_SNAP_PX / std::max(k, 1e-9), DIM_POINT_SNAP);
  auto targets = _dim_snap_targets();
  std::stable_sort(targets.begin(), targets.end(), [](const DimSnapTarget& a, const DimSnapTarget& b) {
    return std::pair(a.tier, a.rank) < std::pair(b.tier, b.rank);
  });
  const DimSnapTarget* choice = nullptr;
  double choice_d = 0.0;
  for (size_t i = 0; i < targets.size();) {
    // One kind at a time: its nearest target within reach.
    size_t j = i;
    const DimSnapTarget* win = nullptr;
    double win_d = 0.0;
    for (; j < targets.size() && targets[j].tier == targets[i].tier && targets[j].rank == targets[i].rank;
         ++j) {
      const double d = G::dist(targets[j].pt, p);
      if (d <= r && (!win || d < win_d)) {
        win = &targets[j];
        win_d = d;
      }
    }
    // A kind further down the order wins only by being more than 10 mm nearer: with a corner at
    // 50, an opening edge at 45 loses and one at 35 wins.
    if (win && (!choice || win_d < choice_d - DIM_SNAP_STEAL_MM)) {
      choice = win;
      choice_d = win_d;
    }
    i = j;
  }
  if (choice) {
    _snap_hit = choice->pt;
    if (!choice->wall_uid.empty()) _snap_wall = choice->wall_uid;
    return {choice->pt, choice->label};
  }
  G::Point sp = _snap(p, false);
  // _snap_hit was cleared above, so a value here was set by _snap.
  if (_snap_hit) return {sp, QStringLiteral("图纸")};
  if (from_pt && G::dist(*from_pt, sp) > 1.0) {
    // Traced for a heading of 358: the nearest quarter turn is 360, folded to 0; the wrapped
    // difference is -2, within 3 degrees, so the point takes from_pt's y.
    const double a = num::fmod_floor(std::atan2(sp.y - from_pt->y, sp.x - from_pt->x) * 180.0 / M_PI, 360.0);
    const double m = num::fmod_floor(num::round_to(a / 90.0, 0) * 90.0, 360.0);
    if (std::fabs(num::fmod_floor(a - m + 180.0, 360.0) - 180.0) <= DIM_ORTHO_DEG) {
      sp = std::fmod(m, 180.0) == 0.0 ? G::Point{sp.x, from_pt->y} : G::Point{from_pt->x, sp.y};
      _snap_hit = sp;
      return {sp, QStringLiteral("正交")};
    }
  }
  return {sp, QStringLiteral("网格")};
}

// No start point is passed, so levelling never applies here.
G::Point Canvas::_dim_point_snap(const G::Point& ref, const G::Point& sp) {
  (void)sp;
  return _dim_pick(ref, std::nullopt).first;
}

}  // namespace orvu::canvas
