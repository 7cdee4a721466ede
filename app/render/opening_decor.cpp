// Decor of an opening on the room side of its wall: casing at both jambs, and
// for a window the sill, the curtain box and two curtain panels as waves.

#include "render/openings.h"

#include "base/num.h"
#include "data/tables_parts.h"
#include "data/wall_decor.h"
#include "models/project.h"
#include "models/records.h"

#include <QPainter>
#include <QPen>

#include <array>
#include <cmath>
#include <numbers>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

// Paints the trim and curtains of one opening from settings resolved once per call, with numbers
// read through `_decor_num`, which turns a bad value into a default. `_paint_opening_decor` first
// picks the room side, then works in two coordinates, distance along the wall and distance out
// from that face, which its local helpers turn into plan points. It relies on a frame already
// checked by `_opening_frame`. Later shapes cover earlier ones, and openings that are not windows
// stop after the casing.
double _decor_num(const Value& dec, std::string_view key) {
  // One bad value in a project file must not stop the whole plan paint.
  const auto v = num::to_float(get(dec, key));
  if (v && std::isfinite(*v)) return *v;
  const auto d = num::to_float(get(D::DECOR_DEFAULTS(), key));
  return d && std::isfinite(*d) ? *d : 0.0;
}

void _paint_opening_decor(QPainter& painter, M::Project& project, const Rooms& rooms, const M::Wall& w,
                          const M::Opening& op, const OpeningFrame& f) {
  const Value dec = D::decor_for(project, w, op);
  if (!truthy(get(dec, "enabled", Value(true)))) return;

  const int rside = _room_side(rooms, f.M, f.n, f.probe_d).value_or(1);
  const G::Point m = f.n * rside;
  // On the normal side the face is the reference line itself; on the other side it lies one wall
  // thickness across the body.
  const double b = rside == 1 ? 0.0 : f.t;
  const double L = f.L, s0 = f.s0, W = f.W;
  // Along the wall held to its length, then out from the room-side face.
  auto wp = [&](double s, double o) {
    return _qp(w.point(num::py_min(num::py_max(s, 0.0), L)) + m * (b + o));
  };
  auto quad = [&](double q0, double q1, double depth) {
    const std::array<QPointF, 4> pts = {wp(q0, 0.0), wp(q1, 0.0), wp(q1, depth), wp(q0, depth)};
    painter.drawPolygon(pts.data(), 4);
  };

  if (truthy(get(dec, "casing"))) {
    const double cw = _decor_num(dec, "casing_w");
    // The cap of a third of the width keeps the two linings from meeting: at W = 900 each covers
    // at most 300.
    const double lt = num::py_min(_decor_num(dec, "lining_t"), W / 3.0);
    const double ct = num::py_max(_decor_num(dec, "casing_t"), 12.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_c(get(dec, "casing_c")));
    quad(s0 - cw, s0 + lt, ct);
    quad(s0 + W - lt, s0 + W + cw, ct);
  }
  if (op.kind != "window") return;

  if (truthy(get(dec, "sill"))) {
    const double ov = _decor_num(dec, "sill_over");
    const double so = num::py_max(_decor_num(dec, "sill_out"), 30.0);
    const QColor sc = _c(get(dec, "sill_c"));
    painter.setPen(QPen(sc.darker(125), 0));
    painter.setBrush(sc);
    quad(s0 - ov, s0 + W + ov, so);
  }
  if (!truthy(get(dec, "curtain"))) return;

  const double side = _decor_num(dec, "curtain_side");
  const double out = num::py_max(_decor_num(dec, "curtain_out"), 60.0);
  const QColor cc = _c(get(dec, "curtain_c"));
  if (truthy(get(dec, "curtain_box"))) {
    QPen dash(cc.darker(135), 0);
    dash.setStyle(Qt::DashLine);
    painter.setPen(dash);
    painter.setBrush(Qt::NoBrush);
    quad(s0 - side, s0 + W + side, 150.0);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(cc.darker(118), 0));

  const Value& open_v = get(dec, "curtain_open");
  // Null or an empty string means closed here; `_decor_num` would put the catalogue default in its
  // place.
  const double open_pct = open_v.is_null() || open_v == "" ? 0.0 : _decor_num(dec, "curtain_open");
  const double opn = num::py_max(0.0, num::py_min(100.0, open_pct)) / 100.0;
  const double la = s0 - side, lb = s0 + W + side;
  const double half = (lb - la) / 2.0;
  // Width of one panel, at least 240 mm or the whole half if that is less. With half = 1100 and 90
  // percent open, 110 becomes 240.
  const double pw = num::py_max(half * (1.0 - opn), num::py_min(240.0, half));
  // With half at least 20, pw is above zero, so the division by pw below holds.
  if (!(half >= 20.0) || !std::isfinite(half) || !std::isfinite(pw)) return;
  for (double sa : {la, lb - pw}) {
    std::array<QPointF, 37> wave;
    for (int i = 0; i <= 36; ++i) {
      const double u = i / 36.0;
      // The depth swings between 0.10 and 1.00 of `out`, so the wave stays on the room side of the
      // face.
      const double o = out * (0.55 + 0.45 * std::sin(u * std::numbers::pi * 2 * 5 * half / pw));
      wave[i] = wp(sa + pw * u, o);
    }
    painter.drawPolyline(wave.data(), 37);
  }
}

}  // namespace orvu::render
