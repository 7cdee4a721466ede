// Doors, windows and openings in straight walls (and doors in arc walls, on
// the chord of the opening), and the door leaf with its swing.

#include "render/openings.h"

#include "base/num.h"
#include "data/floors.h"
#include "data/openings.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "render/plan.h"
#include "render/walls_union.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

namespace {

// Cuts an opening out of a drawn wall and paints its symbol in the gap. `_paint_opening` gets an
// `OpeningFrame` from `_opening_frame`, fills the gap, draws the symbol for the kind and ends with
// the decor; windows and plain openings of arc walls branch off before the frame is made. Door
// geometry comes from `door_leaves`, which both the painter and `door_swing_reach` use, so the two
// agree on hinges and directions. Room probing through `_room_side` and `_room_at_side` settles
// the swing side and the floor colour.
constexpr double PI = std::numbers::pi;

bool finite(const G::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void line(QPainter& painter, const G::Point& a, const G::Point& b) { painter.drawLine(_qp(a), _qp(b)); }

QPen pen(const QColor& c, Qt::PenStyle style = Qt::SolidLine) {
  QPen p(c, 0);
  p.setStyle(style);
  return p;
}

// A kind that is neither window nor opening counts as a door, which matches the last branch of
// `_paint_opening`.
bool is_door(const M::Opening& op) { return op.kind != "window" && op.kind != "opening"; }

// Straight window symbol: the face line and three pane lines, plus louver slats or the sliding mark.
void paint_window(QPainter& painter, const M::Opening& op, const OpeningFrame& f) {
  const G::Point ab = f.B - f.A;
  painter.setPen(pen(QColor(255, 255, 255, 210)));
  line(painter, f.A, f.B);
  painter.setPen(pen(QColor(148, 185, 214)));
  for (int k = 1; k <= 3; ++k) {
    // The pane lines sit at quarters of the thickness, for t = 240 at 60, 120 and 180 mm from the
    // reference line.
    const G::Point F = f.A + f.o * (f.t / 4.0 * k);
    line(painter, F, F + ab);
  }
  if (op.variant == "window_louver") {
    painter.setPen(pen(QColor(120, 155, 185, 230)));
    for (int i = 1; i <= 4; ++i) {
      // The slats stand at fifths of the width, so none falls on a jamb.
      const G::Point C = f.Ac + (f.Bc - f.Ac) * (i / 5.0);
      line(painter, C - f.o * (f.t * 0.34), C + f.o * (f.t * 0.34));
    }
  } else if (op.variant == "window_slide") {
    painter.setPen(pen(QColor(110, 130, 150, 240)));
    line(painter, f.Mc - f.o * (f.t * 0.4), f.Mc + f.o * (f.t * 0.4));
  }
}

// One leaf of a hinged door: it turns about `hinge` from the closed direction
// `a0` (radians) by up to the swing, towards `sign`.
struct Leaf {
  G::Point hinge;
  // `rad` is the leaf width, which is also the radius of its swing arc.
  double a0 = 0.0, sign = 1.0, rad = 0.0;
};

// The leaves of a hinged door; none for a sliding door. A door opens into an
// adjoining room, the normal side first; the hinge decides only when no room
// touches it.
std::vector<Leaf> door_leaves(const Rooms& rooms, const M::Wall& w, const M::Opening& op, const OpeningFrame& f) {
  if (op.variant == "door_slide") return {};
  double sign = _room_side(rooms, f.M, f.n, f.probe_d).value_or(op.hinge);
  // Outswing reverses the side whether it came from a room or from the hinge.
  if (op.outswing) sign = -sign;
  const double a_wall = std::atan2(f.d.y, f.d.x);
  const double W = f.W;
  if (op.variant == "door_dbl") {
    const bool pc = D::part_is_parent_child(op.part);
    double big = pc ? W * 0.62 : W / 2.0;
    // `big` is the width of the leaf at A, so a negative hinge moves the wide leaf to B. With W =
    // 1200 the leaves are 744 and 456, or 456 and 744 when swapped.
    if (pc && op.hinge < 0) big = W - big;
    // The leaf at B starts out pointing back along the wall, so it needs the opposite sign to
    // swing to the same side as the leaf at A. The two widths add up to W, so the closed leaves
    // meet.
    return {{f.A, a_wall, sign, big}, {f.B, a_wall + PI, -sign, W - big}};
  }
  if (op.hinge < 0) return {{f.B, a_wall + PI, -sign, W}};
  return {{f.A, a_wall, sign, W}};
}

void paint_door(QPainter& painter, const Rooms& rooms, const M::Wall& w, const M::Opening& op,
                const OpeningFrame& f) {
  const double swing = op.swing_deg.value();
  if (op.variant == "door_dbl") {
    const auto leaves = door_leaves(rooms, w, op, f);
    // The joint where the closed leaves meet, measured from the near edge by the width of the
    // first leaf.
    const G::Point J = w.point(f.s0 + leaves[0].rad);
    painter.setPen(pen(QColor(170, 160, 150, 150)));
    line(painter, J, J + f.o * f.t);
  } else if (op.variant == "door_slide") {
    const double lt = f.t * 0.22;
    const bool glass = D::part_is_glass(op.part);
    if (glass) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(150, 190, 215, 110));
      const QPointF band[4] = {_qp(f.Ac - f.o * lt), _qp(f.Bc - f.o * lt), _qp(f.Bc + f.o * lt),
                               _qp(f.Ac + f.o * lt)};
      painter.drawPolygon(band, 4);
      painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(pen(glass ? QColor(90, 140, 175, 210) : QColor(170, 160, 150, 170)));
    line(painter, f.Ac - f.o * lt, f.Bc - f.o * lt);
    line(painter, f.Ac + f.o * lt, f.Bc + f.o * lt);
    painter.setPen(pen(QColor(120, 110, 100, 170), Qt::DashLine));
    line(painter, f.Mc - f.o * (f.t * 0.5), f.Mc + f.o * (f.t * 0.5));
  }
  // A sliding door has an empty list, so nothing is added to it here.
  for (const Leaf& l : door_leaves(rooms, w, op, f)) _draw_door_leaf(painter, l.hinge, l.a0, l.sign, l.rad, swing);
}

}  // namespace

std::optional<OpeningFrame> _opening_frame(const M::Wall& w, const M::Opening& op) {
  OpeningFrame f;
  f.L = w.length();
  // The negated comparison also turns away a NaN length.
  if (!(f.L >= 1.0) || !std::isfinite(f.L)) return std::nullopt;
  f.W = op.width.value();
  f.t = w.thick.value();
  const double s = op.s.value();
  if (!std::isfinite(f.W) || !std::isfinite(f.t) || !std::isfinite(s)) return std::nullopt;
  // The swing angle is checked for doors alone, so a bad angle does not hide a window.
  if (is_door(op) && !std::isfinite(op.swing_deg.value())) return std::nullopt;
  // The upper limit is applied last and so wins. With L = 3000, W = 900 and s = 2500 the opening
  // moves back to 2100; with L = 800 and W = 900 it starts at -100.
  f.s0 = num::py_min(num::py_max(s, 0.0), f.L - f.W);
  f.smid = f.s0 + f.W / 2.0;
  f.d = w.dir(f.smid);
  f.n = w.normal(f.smid);
  f.o = {-f.n.x, -f.n.y};
  f.A = w.point(f.s0);
  f.B = w.point(f.s0 + f.W);
  f.M = w.point(f.smid);
  const G::Point half = f.o * (f.t / 2.0);
  f.Ac = f.A + half;
  f.Bc = f.B + half;
  f.Mc = f.M + half;
  // The probe starts from the reference line, so it must cross the whole body to reach a room on
  // the far side. At t = 240 it goes 360 mm, ending 120 past the far face.
  f.probe_d = f.t + 120.0;
  // Finite inputs can still overflow in the sums above, so the results are checked too, including
  // a corner on the far face.
  for (const G::Point& p : {f.A, f.B, f.M, f.Ac, f.Bc, f.Mc, f.A + f.o * f.t})
    if (!finite(p)) return std::nullopt;
  return f;
}

std::optional<int> _room_side(const Rooms& rooms, const G::Point& mid, const G::Point& n, double probe_d) {
  // With rooms on both sides the normal side wins. When neither side has one the caller picks the
  // fallback: the hinge for a door, the normal side for decor.
  for (int off : {1, -1})
    if (_room_at_side(rooms, mid + n * (off * probe_d))) return off;
  return std::nullopt;
}

QColor _cut_colour(const Rooms& rooms, const G::Point& mid, const G::Point& n, double probe_d,
                   const Value& st, bool floors) {
  if (floors) {
    for (int off : {1, -1}) {
      const auto room = _room_at_side(rooms, mid + n * (off * probe_d));
      // No room on this side: try the other one, and after both fall through to the page colour.
      if (!room) continue;
      std::string key = room->mat;
      if (key.empty()) {
        const Value& df = get(st, "default_floor");
        key = df.is_string() ? df.get<std::string>() : std::string();
      }
      QColor c = _c(get(D::material(key), "base"));
      // The fill must be opaque, or the wall painted under it would show through the gap.
      c.setAlpha(255);
      return c;
    }
  }
  return _c(get(st, "page"));
}

void _paint_opening(QPainter& painter, M::Project& project, const Rooms& rooms, const M::Wall& w,
                    const M::Opening& op, const Value& st, bool floors) {
  if (!(w.length() >= 1.0)) return;
  // Doors of arc walls go on below, drawn with the straight frame taken at the opening.
  if (w.is_arc() && (op.kind == "window" || op.kind == "opening")) {
    _paint_opening_arc(painter, w, op, st, rooms, floors);
    return;
  }
  const auto frame = _opening_frame(w, op);
  if (!frame) return;
  const OpeningFrame& f = *frame;

  // The corners run around the gap, near edge first and then back along the far face, so the
  // outline does not cross itself.
  const G::Ring gap = {f.A, f.B, f.B + f.o * f.t, f.A + f.o * f.t};
  // The fill comes before the symbol because it would cover anything already drawn in the gap.
  painter.fillPath(_path_of(gap), _cut_colour(rooms, f.M, f.n, f.probe_d, st, floors));

  if (op.kind == "window") {
    paint_window(painter, op, f);
  } else if (op.kind == "opening") {
    painter.setPen(pen(QColor(60, 60, 60, 200)));
    painter.setBrush(Qt::NoBrush);
    QPointF pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = _qp(gap[i]);
    painter.drawPolygon(pts, 4);
  } else {
    paint_door(painter, rooms, w, op, f);
  }

  _paint_opening_decor(painter, project, rooms, w, op, f);
}

std::vector<G::Point> door_swing_reach(const M::Wall& w, const M::Opening& op, const Rooms& rooms) {
  if (!is_door(op)) return {};
  const auto f = _opening_frame(w, op);
  if (!f) return {};
  // The same limits as in `_draw_door_leaf`, so the points are taken at the angle that is drawn.
  const double deg = num::py_max(num::py_min(op.swing_deg.value(), 180.0), 0.0);
  std::vector<G::Point> out;
  for (const Leaf& l : door_leaves(rooms, w, op, *f)) {
    auto at = [&](double a) { return G::Point{l.hinge.x + l.rad * std::cos(a), l.hinge.y + l.rad * std::sin(a)}; };
    const double span = G::radians(deg * l.sign);
    out.push_back(at(l.a0));
    out.push_back(at(l.a0 + span));
    // The arc bulges past its ends where it passes a quarter direction.
    const double lo = std::min(l.a0, l.a0 + span), hi = std::max(l.a0, l.a0 + span);
    // Starts at the first multiple of 90 degrees not below `lo`. An arc from 45 to 165 degrees
    // adds one point, at 90.
    for (double q = std::ceil(lo / (PI / 2)) * (PI / 2); q <= hi; q += PI / 2) out.push_back(at(q));
  }
  return out;
}

int _door_leaf_steps(double deg) {
  if (!std::isfinite(deg)) return 2;
  // 90 degrees gives 10 segments and 180 gives 20; 9 degrees would give 1 and is raised to 2.
  return static_cast<int>(std::max<std::int64_t>(2, num::round_int(deg / 9.0)));
}

void _draw_door_leaf(QPainter& painter, const G::Point& hinge, double a0, double sweep_sign, double rad,
                     double open_deg) {
  const double deg = num::py_max(num::py_min(open_deg, 180.0), 0.0);
  if (!finite(hinge) || !std::isfinite(a0) || !std::isfinite(sweep_sign) || !std::isfinite(rad) ||
      !std::isfinite(deg))
    return;
  const double hx = hinge.x, hy = hinge.y;
  // The sign goes into the span, so the arc and the board below turn the same way without a
  // separate case.
  const double span = G::radians(deg * sweep_sign);
  const int steps = _door_leaf_steps(deg);

  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(pen(QColor(145, 134, 124, 180)));
  QPainterPath arc(QPointF(hx + rad * std::cos(a0), hy + rad * std::sin(a0)));
  for (int i = 1; i <= steps; ++i) {
    // The path starts at the closed position, and its last step reaches the free end of the open
    // board.
    const double a = a0 + span * i / steps;
    arc.lineTo(hx + rad * std::cos(a), hy + rad * std::sin(a));
  }
  painter.drawPath(arc);

  const double a_board = a0 + span;
  const double bx = hx + rad * std::cos(a_board), by = hy + rad * std::sin(a_board);
  // Unit vector square to the open board; the edges are offset along it by `hb` to each side,
  // which makes the board 40 mm thick.
  const double nax = -std::sin(a_board), nay = std::cos(a_board);
  const double hb = 20.0;
  painter.setPen(pen(QColor(90, 80, 70)));
  for (double s : {-1.0, 1.0})
    painter.drawLine(QPointF(hx + s * hb * nax, hy + s * hb * nay),
                     QPointF(bx + s * hb * nax, by + s * hb * nay));
  painter.drawLine(QPointF(bx - hb * nax, by - hb * nay), QPointF(bx + hb * nax, by + hb * nay));
  painter.restore();
}

}  // namespace orvu::render
