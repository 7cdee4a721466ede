// Frame of the vector icon painter, and the icons of the drawing tools,
// editing, the underlay and the view controls.
#include "mainwin/icon_painter.h"

#include "base/num.h"
#include "mainwin/icon_painter_parts.h"

#include <QHash>

#include <cmath>
#include <numbers>

namespace orvu::mainwin {

namespace {

using icon_parts::IconCtx;
using icon_parts::IconFn;
using icon_parts::IconTable;

// Regular polygons past this many vertices are outside the painter's range
// (no caller asks for them); drawing nothing keeps a stray kind harmless.
constexpr std::int64_t POLY_MAX_N = 1024;

// Coordinates here and in the functions below are grid units with y pointing down; _draw_icon has
// already scaled the painter. The body spans 4.6 to 19.4 and the end ticks stand at 2.7 and 21.3,
// mirrored about x = 12.
void wall(const IconCtx& c, const QString&) {
  c.set_pen(1.9);
  c.brush(c.fill);
  c.rounded(4.6, 8.6, 14.8, 6.8, 1.4);
  c.set_pen(1.9, c.soft);
  c.no_brush();
  c.line(2.7, 9.6, 2.7, 14.4);
  c.line(21.3, 9.6, 21.3, 14.4);
}

void roof(const IconCtx& c, const QString&) {
  c.set_pen(1.9);
  c.brush(c.fill);
  c.polygon({{2.6, 12.8}, {12.0, 5.0}, {21.4, 12.8}});
  c.set_pen(1.6, c.accent);
  c.line(12.0, 5.0, 12.0, 12.8);
  c.set_pen(1.7, c.soft);
  c.no_brush();
  c.line(1.6, 15.6, 22.4, 15.6);
}

void pick_wall(const IconCtx& c, const QString&) {
  c.set_pen(1.9);
  c.brush(c.fill);
  c.rounded(4.6, 4.6, 14.8, 6.0, 1.4);
  c.set_pen(1.6, c.soft);
  // The ellipse below would be filled if the brush stayed set.
  c.no_brush();
  c.line(3.4, 5.6, 3.4, 9.0);
  c.line(20.6, 5.6, 20.6, 9.0);
  c.set_pen(1.7, c.accent);
  c.no_brush();
  c.p.drawEllipse(QPointF(12.0, 16.4), 3.2, 2.8);
  c.line(11.0, 14.2, 13.8, 10.4);
  c.set_pen(1.4, c.accent);
  c.line(12.6, 11.4, 15.2, 7.8);
}

void rect(const IconCtx& c, const QString&) {
  c.set_pen(1.9);
  c.brush(c.fill);
  c.rounded(4.6, 6.6, 14.8, 10.8, 1.6);
  c.set_pen(1.6, c.soft);
  c.no_brush();
  c.line(12.0, 5.2, 12.0, 6.6);
  c.line(12.0, 17.4, 12.0, 18.8);
  c.line(3.6, 12.0, 4.6, 12.0);
  c.line(19.4, 12.0, 20.4, 12.0);
}

void arc(const IconCtx& c, const QString&) {
  QPainterPath path(QPointF(6.2, 16.4));
  // The control point pulls the curve up without lying on it: the top is at y = 0.5 * 16.4 + 0.5 *
  // 4.2 = 10.3.
  path.quadTo(QPointF(12.0, 4.2), QPointF(17.8, 16.4));
  c.set_pen(2.0);
  // drawPath fills even an open path, so the brush has to be off.
  c.no_brush();
  c.p.drawPath(path);
  c.set_pen(1.9, c.soft);
  c.line(6.2, 14.0, 6.2, 18.6);
  c.line(17.8, 14.0, 17.8, 18.6);
}

// "poly", "polyc", "polycircle" draw the circle; "poly" + n a regular n-gon
// with one edge marked. Other suffixes draw nothing.
void poly(const IconCtx& c, const QString& kind) {
  // What follows "poly"; n stays 0 for the circle forms, and a parsed 0 ends up there too.
  const QString s = kind.mid(4);
  std::int64_t n = 0;
  if (!(s.isEmpty() || s == QLatin1String("c") || s == QLatin1String("circle"))) {
    const auto parsed = num::parse_int(s.toStdString());
    // One vertex has no edge to mark. From 2 up, pts[0] and pts[1] below exist.
    if (!parsed || *parsed == 1 || *parsed < 0 || *parsed > POLY_MAX_N) return;
    n = *parsed;
  }
  if (n == 0) {
    c.set_pen(1.8);
    c.brush(c.fill);
    c.p.drawEllipse(QPointF(12.0, 12.0), 7.4, 7.4);
    c.set_pen(2.8, c.accent);
    c.line(4.6, 12.0, 19.4, 12.0);
    return;
  }
  const double r = 7.6;
  // With y down, 90 degrees puts an odd polygon's first vertex at the bottom, (12, 19.6). Even
  // ones start at 240 degrees, which for n = 6 makes the marked edge the flat top one, from (8.2,
  // 5.4) to (15.8, 5.4).
  const double a0 = (n % 2 == 0 ? 240.0 : 90.0) * std::numbers::pi / 180.0;
  QPolygonF pts;
  for (std::int64_t i = 0; i < n; ++i) {
    const double a = a0 + 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
    pts << QPointF(12.0 + r * std::cos(a), 12.0 + r * std::sin(a));
  }
  c.set_pen(1.8);
  c.brush(c.fill);
  c.p.drawPolygon(pts);
  c.set_pen(2.8, c.accent);
  c.p.drawLine(pts[0], pts[1]);
}

void measure(const IconCtx& c, const QString&) {
  c.set_pen(1.5, c.soft);
  c.no_brush();
  c.line(4.2, 5.0, 4.2, 19.0);
  c.line(19.8, 5.0, 19.8, 19.0);
  c.set_pen(1.7);
  c.line(4.2, 12.0, 19.8, 12.0);
  c.arrow(4.4, 12.0, 180, 4.8);
  c.arrow(19.6, 12.0, 0, 4.8);
}

void dim(const IconCtx& c, const QString&) {
  c.set_pen(1.5, c.soft);
  c.no_brush();
  c.line(5.6, 4.4, 5.6, 19.6);
  c.line(18.4, 4.4, 18.4, 19.6);
  c.set_pen(1.8);
  c.line(5.6, 12.0, 18.4, 12.0);
  c.set_pen(1.6, c.accent);
  // tx is the tip on an extension line and sx the direction inward: the left pair runs from (5.6,
  // 12) to (8.2, 14.6) and (8.2, 9.4).
  for (const auto& [tx, sx] : {std::pair{5.6, 1.0}, std::pair{18.4, -1.0}}) {
    for (const double sy : {1.0, -1.0}) c.line(tx, 12.0, tx + 2.6 * sx, 12.0 + 2.6 * sy);
  }
  c.set_pen(1.3, c.soft);
  c.line(9.2, 8.4, 14.8, 8.4);
}

void undo_redo(const IconCtx& c, const QString& kind) {
  c.set_pen(2.0);
  c.no_brush();
  // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock: 2880 is 180
  // degrees, the upper half. Both ends lie at y = 12, level with the arrow.
  c.p.drawArc(QRectF(6.6, 6.6, 10.8, 10.8), 0, 2880);
  if (kind == QLatin1String("undo"))
    c.arrow(2.2, 12.0, 180, 5.0);
  else
    c.arrow(21.8, 12.0, 0, 5.0);
}

void fit(const IconCtx& c, const QString&) {
  c.set_pen(2.0);
  c.no_brush();
  const double m = 3.6, l = 6.2;
  // Corner x, corner y and the signs of the two arms, which point into the icon: the top right
  // bracket runs from (20.4, 3.6) to (14.2, 3.6) and to (20.4, 9.8).
  const double corners[4][4] = {
      {m, m, 1, 1}, {24 - m, m, -1, 1}, {m, 24 - m, 1, -1}, {24 - m, 24 - m, -1, -1}};
  for (const auto& k : corners) {
    c.line(k[0], k[1], k[0] + k[2] * l, k[1]);
    c.line(k[0], k[1], k[0], k[1] + k[3] * l);
  }
}

void bg(const IconCtx& c, const QString&) {
  c.set_pen(1.7);
  c.brush(c.fill);
  c.rounded(4.6, 6.8, 14.8, 14.8, 1.4);
  c.set_pen(1.4, c.soft);
  c.no_brush();
  c.line(7.6, 11.4, 16.4, 11.4);
  c.line(12.0, 11.4, 12.0, 17.8);
  c.line(7.6, 14.6, 12.0, 14.6);
  c.set_pen(2.0, c.accent);
  c.line(12.0, 1.5, 12.0, 6.4);
  c.arrow(12.0, 9.9, 90, 4.6);
}

void view3d(const IconCtx& c, const QString&) {
  const QRectF front(3.4, 8.4, 11.2, 11.2), back(9.4, 3.6, 11.2, 11.2);
  c.set_pen(1.6, c.soft);
  c.no_brush();
  // The back square goes first, so that the front one's fill lies over the part they share.
  c.p.drawRect(back);
  c.set_pen(1.9);
  c.brush(c.fill);
  c.p.drawRect(front);
  c.no_brush();
  c.set_pen(1.6);
  c.corner_lines(front, back);
}

void reset(const IconCtx& c, const QString&) {
  c.set_pen(1.9);
  c.brush(c.fill);
  c.polygon({{4.0, 12.2}, {12.0, 4.0}, {20.0, 12.2}});
  c.rect(6.2, 11.8, 11.6, 8.4);
  c.no_brush();
  c.rect(10.2, 15.0, 3.6, 5.2);
}

void spin(const IconCtx& c, const QString&) {
  c.set_pen(2.0);
  c.no_brush();
  // From 640 / 16 = 40 degrees over 280 degrees to 320, which leaves a gap of 80 degrees on the
  // right.
  c.p.drawArc(QRectF(5.2, 5.2, 13.6, 13.6), 640, 4480);
  c.arrow(12.0, 4.2, 0, 5.0);
}

void walk(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.no_brush();
  c.p.drawEllipse(QRectF(9.4, 3.2, 5.2, 5.2));
  c.line(12.0, 8.4, 12.0, 14.8);
  c.line(12.0, 10.2, 7.4, 12.8);
  c.line(12.0, 10.2, 16.6, 12.8);
  c.line(12.0, 14.8, 8.0, 20.4);
  c.line(12.0, 14.8, 16.0, 20.4);
}

// Inside this namespace the name hides the C library's global ceil, so the table below picks up
// this function.
void ceil(const IconCtx& c, const QString&) {
  c.set_pen(1.7, c.soft);
  c.no_brush();
  c.line(3.0, 9.0, 21.0, 9.0);
  c.line(4.6, 9.0, 4.6, 20.0);
  c.line(19.4, 9.0, 19.4, 20.0);
  c.set_pen(1.9, c.accent);
  c.line(7.2, 13.8, 16.8, 13.8);
}

void light(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.brush(c.fill);
  c.p.drawEllipse(QRectF(7.4, 3.2, 9.2, 9.2));
  c.no_brush();
  c.rect(9.8, 12.2, 4.4, 3.0);
  c.line(10.4, 17.0, 13.6, 17.0);
  c.line(10.8, 19.0, 13.2, 19.0);
  c.set_pen(1.6, c.accent);
  c.line(12.0, 2.6, 12.0, 1.2);
  c.line(6.2, 4.4, 4.6, 2.8);
  c.line(17.8, 4.4, 19.4, 2.8);
}

void curtain(const IconCtx& c, const QString&) {
  c.set_pen(1.7, c.soft);
  c.no_brush();
  c.line(3.0, 6.0, 21.0, 6.0);
  c.set_pen(1.7);
  c.brush(c.fill);
  c.rect(4.2, 7.4, 5.6, 13.0);
  c.rect(14.2, 7.4, 5.6, 13.0);
  c.set_pen(1.3, c.soft);
  c.no_brush();
  // Two fold lines per panel, held one unit short of its top and bottom.
  for (const double x : {6.0, 8.0, 16.0, 18.0}) c.line(x, 8.4, x, 19.4);
}

void door(const IconCtx& c, const QString&) {
  c.set_pen(1.7, c.soft);
  c.no_brush();
  c.line(2.6, 19.8, 7.2, 19.8);
  c.line(15.4, 19.8, 21.4, 19.8);
  // A quarter circle about the hinge at (7.2, 19.8); its radius of 8.2 equals the opening from 7.2
  // to 15.4. The leaf below ends at (13, 14), 5.8 * 1.414 = 8.2 away, and so touches the arc.
  c.p.drawArc(QRectF(-1.0, 11.6, 16.4, 16.4), 0, 1440);
  c.set_pen(2.0, c.accent);
  c.line(7.2, 19.8, 13.0, 14.0);
  c.brush(c.accent);
  c.no_pen();
  c.circle(12.1, 14.9, 1.5);
}

// Exact kinds of both halves, looked up by name. No exact kind starts with
// "poly", so looking exact kinds up first keeps the first-match order.
const QHash<QString, IconFn>& icon_table() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const QHash<QString, IconFn> table = [] {
    const IconTable own = {
        {"wall", wall},       {"roof", roof},   {"pick_wall", pick_wall}, {"rect", rect},      {"arc", arc},
        {"measure", measure}, {"dim", dim},     {"undo", undo_redo},      {"redo", undo_redo}, {"fit", fit},
        {"bg", bg},           {"3d", view3d},   {"reset", reset},         {"spin", spin},      {"walk", walk},
        {"ceil", ceil},       {"light", light}, {"curtain", curtain},     {"door", door},
    };
    QHash<QString, IconFn> t;
    for (const auto& [k, fn] : own) t.insert(QLatin1String(k), fn);
    // insert replaces the value of a key already present, so a command icon would win over one of
    // the same name above.
    for (const auto& [k, fn] : icon_parts::command_icons()) t.insert(QLatin1String(k), fn);
    return t;
  }();
  return table;
}

}  // namespace

void _draw_icon(QPainter& pnt, const QString& kind, int w, int h, bool dark) {
  // Set before save(), so that restore() does not undo it.
  pnt.setRenderHint(QPainter::Antialiasing);
  pnt.save();
  // The size of one grid unit: a 48 x 30 area gives 30 / 24 = 1.25, and the icon stays at the left
  // edge instead of being centred.
  const double s = std::min(w, h) / 24.0;
  pnt.scale(s, s);
  const IconCtx ctx{pnt, QColor(QLatin1String(dark ? ICON_INK_D : ICON_INK)),
                    QColor(QLatin1String(dark ? ICON_SOFT_D : ICON_SOFT)),
                    QColor(QLatin1String(dark ? ICON_FILL_D : ICON_FILL)),
                    QColor(QLatin1String(ICON_ACCENT))};
  const auto& table = icon_table();
  if (const auto it = table.constFind(kind); it != table.constEnd())
    (*it)(ctx, kind);
  else if (kind.startsWith(QLatin1String("poly")))
    poly(ctx, kind);
  // Drops the scale and whatever pen and brush the icon function left set.
  pnt.restore();
}

}  // namespace orvu::mainwin
