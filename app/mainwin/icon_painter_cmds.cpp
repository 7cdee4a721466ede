// Icons of commands and switches: file, window, help, display, floating
// buttons and the wall form's height link switch.
#include "mainwin/icon_painter_parts.h"

namespace orvu::mainwin::icon_parts {

namespace {

// The soft uprights at 6.6 and 17.4 mirror about x = 12, and the middle one starts at 9.8, on the
// horizontal line.
void furniture(const IconCtx& c, const QString&) {
  c.set_pen(1.7);
  c.brush(c.fill);
  c.p.drawRoundedRect(QRectF(3.4, 6.2, 17.2, 11.6), 2.0, 2.0);
  c.no_brush();
  c.set_pen(1.4, c.soft);
  c.line(3.4, 9.8, 20.6, 9.8);
  c.line(6.6, 6.2, 6.6, 17.8);
  c.line(17.4, 6.2, 17.4, 17.8);
  c.set_pen(1.2, c.soft);
  c.line(12.0, 9.8, 12.0, 17.8);
}

void export_png(const IconCtx& c, const QString&) {
  c.set_pen(1.9);
  c.no_brush();
  c.line(5.0, 18.0, 19.0, 18.0);
  c.line(5.0, 18.0, 5.0, 20.2);
  c.line(19.0, 18.0, 19.0, 20.2);
  c.set_pen(1.9, c.accent);
  // The shaft stops at 14.0 and leaves the rest to the arrow head, placed at 17.4, just above the
  // tray line at 18.
  c.line(12.0, 3.6, 12.0, 14.0);
  c.arrow(12.0, 17.4, 90, 4.8);
}

void maximize(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.no_brush();
  c.rounded(7.4, 7.4, 9.2, 9.2, 1.4);
  c.set_pen(1.7, c.accent);
  // The signs point outward here, unlike those of the "fit" icon: the top left bracket goes from
  // 4.2 out to 0.4, the bottom right one from 19.8 to 23.6.
  const double corners[4][4] = {
      {4.2, 4.2, -1, -1}, {19.8, 4.2, 1, -1}, {4.2, 19.8, -1, 1}, {19.8, 19.8, 1, 1}};
  for (const auto& k : corners) {
    c.line(k[0], k[1], k[0] + 3.8 * k[2], k[1]);
    c.line(k[0], k[1], k[0], k[1] + 3.8 * k[3]);
  }
}

void auto_fit_out(const IconCtx& c, const QString&) {
  _icon_star(c.p, 8.2, 8.4, 5.4, c.accent);
  _icon_star(c.p, 17.0, 6.4, 2.8, c.soft);
  c.set_pen(2.4);
  c.line(19.9, 20.0, 12.6, 12.7);
}

void diag(const IconCtx& c, const QString&) {
  c.no_brush();
  c.set_pen(1.9);
  c.circle(10.6, 10.2, 6.4);
  c.set_pen(2.6);
  // The handle starts 6.6 units from the lens centre, just past its radius of 6.4.
  c.line(15.2, 14.9, 20.4, 20.2);
  c.set_pen(1.8, c.accent);
  c.p.drawPolyline(
      QPolygonF{QPointF(7.3, 11.6), QPointF(10.0, 7.4), QPointF(11.6, 12.4), QPointF(13.9, 8.6)});
  c.no_pen();
  c.brush(c.accent);
  c.circle(20.6, 7.2, 1.5);
}

void help(const IconCtx& c, const QString&) {
  c.no_brush();
  c.set_pen(1.8);
  c.circle(12.0, 12.0, 8.3);
  // The hook rises from the left to its top at (12, 6.6), comes round through (15.1, 9.3) and ends
  // in the stem at 13.8; the dot's upper edge at 15.3 leaves a gap of 1.5. The brush must stay
  // off, or drawPath would fill the hook.
  QPainterPath q(QPointF(8.9, 9.6));
  q.quadTo(QPointF(8.9, 6.6), QPointF(12.0, 6.6));
  q.quadTo(QPointF(15.1, 6.6), QPointF(15.1, 9.3));
  q.quadTo(QPointF(15.1, 11.4), QPointF(12.0, 12.2));
  q.lineTo(QPointF(12.0, 13.8));
  c.set_pen(2.0);
  c.p.drawPath(q);
  c.no_pen();
  c.brush(c.accent);
  c.circle(12.0, 16.6, 1.3);
}

void update(const IconCtx& c, const QString&) {
  c.no_brush();
  c.set_pen(2.2);
  // Starts at 960 / 16 = 60 degrees and runs 300 degrees counter-clockwise, so it ends at (19,
  // 12), where the arrow is placed.
  c.p.drawArc(QRectF(5.0, 5.0, 14.0, 14.0), 960, 4800);
  c.arrow(19.0, 12.0, 270, 4.4);
}

void license(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.brush(c.fill);
  c.rounded(5.2, 3.2, 13.4, 17.4, 2.0);
  c.no_brush();
  c.set_pen(1.5);
  for (const double y : {7.2, 10.0, 12.8}) c.line(8.2, y, 15.6, y);
  c.no_pen();
  c.brush(c.accent);
  c.circle(17.2, 17.2, 3.3);
  c.no_brush();
  // White in both palettes, since the tick lies on the accent disc, whose colour does not change
  // with the palette. Its far end is 2.2 units from the disc's centre, inside the radius of 3.3.
  c.set_pen(1.8, QColor(QLatin1String("#FFFFFF")));
  QPainterPath tick(QPointF(15.6, 17.2));
  tick.lineTo(QPointF(16.8, 18.4));
  tick.lineTo(QPointF(19.0, 15.9));
  c.p.drawPath(tick);
}

void about(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.brush(c.fill);
  c.rounded(4.4, 4.4, 15.2, 15.2, 4.2);
  c.no_pen();
  c.brush(c.accent);
  c.circle(12.0, 8.6, 1.35);
  c.set_pen(2.4);
  c.line(12.0, 11.6, 12.0, 16.2);
}

void exit_app(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.brush(c.fill);
  c.rounded(3.6, 4.0, 7.6, 16.0, 1.8);
  c.arrow(20.4, 12.0, 0, 4.6);
}

void labels(const IconCtx& c, const QString&) {
  c.set_pen(1.6, c.soft);
  c.no_brush();
  c.rounded(3.2, 4.4, 17.6, 15.2, 1.6);
  c.set_pen(1.7);
  c.brush(c.fill);
  c.rounded(6.8, 8.8, 10.4, 6.4, 1.4);
  c.set_pen(1.8, c.accent);
  c.line(9.2, 12.0, 14.8, 12.0);
}

void grid(const IconCtx& c, const QString&) {
  c.set_pen(1.7);
  c.no_brush();
  c.rounded(4.0, 4.0, 16.0, 16.0, 1.4);
  c.set_pen(1.4, c.soft);
  // The thirds of the frame: 4 + 16 / 3 = 9.33 and 4 + 32 / 3 = 14.67. The lines stop 0.6 short of
  // the frame's edges at 4 and 20.
  for (const double v : {9.33, 14.67}) {
    c.line(v, 4.6, v, 19.4);
    c.line(4.6, v, 19.4, v);
  }
}

// The name hides the C library's global floor within this namespace, so the table entry means this
// function.
void floor(const IconCtx& c, const QString&) {
  // Lowest diamond first: the middle one spans 9.6 to 15.6 and the top one 4.6 to 10.6, so the
  // filled top has to come last to lie over the shared unit.
  const double heights[3] = {17.6, 12.6, 7.6};
  for (int i = 0; i < 3; ++i) {
    const double cy = heights[i];
    if (i == 2) {
      c.set_pen(1.7, c.accent);
      c.brush(c.fill);
    } else {
      c.set_pen(1.5);
      c.no_brush();
    }
    c.polygon({{12.0, cy - 3.0}, {20.4, cy}, {12.0, cy + 3.0}, {3.6, cy}});
  }
}

void text(const IconCtx& c, const QString&) {
  c.set_pen(2.0);
  c.no_brush();
  c.line(6.6, 5.6, 17.4, 5.6);
  c.line(12.0, 5.6, 12.0, 14.6);
  c.set_pen(1.6, c.accent);
  c.line(5.2, 18.6, 18.8, 18.6);
}

void structure(const IconCtx& c, const QString&) {
  c.set_pen(1.5);
  c.no_brush();
  c.polygon({{8.8, 20.2}, {15.2, 20.2}, {15.2, 9.2}, {8.8, 9.2}});
  // The beam meets the column at y = 9.2; painted second, its accent outline covers that shared
  // edge.
  c.set_pen(1.7, c.accent);
  c.brush(c.fill);
  c.polygon({{3.6, 9.2}, {20.4, 9.2}, {20.4, 4.4}, {3.6, 4.4}});
}

void new_plan(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.brush(c.fill);
  c.rounded(3.4, 3.0, 12.0, 16.6, 1.4);
  c.set_pen(1.5, c.soft);
  c.no_brush();
  for (const double y : {7.6, 10.6, 13.6}) c.line(6.0, y, 12.8, y);
  c.set_pen(2.0, c.accent);
  // The plus is centred on (19.2, 17.8) with arms of 3 and begins to the right of the page's edge
  // at 15.4.
  c.line(16.2, 17.8, 22.2, 17.8);
  c.line(19.2, 14.8, 19.2, 20.8);
}

void open_plan(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.brush(c.fill);
  c.rounded(3.2, 5.2, 17.6, 13.4, 1.6);
  c.rounded(3.2, 3.2, 7.8, 4.4, 1.2);
  c.set_pen(1.4, c.soft);
  c.no_brush();
  c.line(3.2, 9.4, 20.8, 9.4);
}

void save(const IconCtx& c, const QString&) {
  c.set_pen(1.8);
  c.brush(c.fill);
  c.rounded(3.4, 3.4, 17.2, 17.2, 1.8);
  c.set_pen(1.5);
  c.no_brush();
  c.rect(7.8, 3.4, 8.4, 5.4);
  c.rect(6.6, 13.2, 10.8, 7.4);
  c.line(6.6, 13.2, 17.4, 13.2);
}

void save_as(const IconCtx& c, const QString&) {
  c.set_pen(1.7);
  c.brush(c.fill);
  c.rounded(2.6, 3.0, 13.2, 13.2, 1.6);
  c.set_pen(1.4);
  c.no_brush();
  c.rect(5.8, 3.0, 6.8, 4.2);
  c.line(5.8, 11.4, 12.6, 11.4);
  c.line(5.8, 14.4, 12.6, 14.4);
  c.set_pen(2.0, c.accent);
  c.line(13.4, 21.0, 20.6, 13.8);
  c.no_pen();
  c.brush(c.accent);
  c.polygon({{12.2, 22.2}, {13.0, 20.0}, {14.6, 21.6}});
}

void export_plan(const IconCtx& c, const QString&) {
  c.set_pen(1.7);
  c.brush(c.fill);
  c.rounded(5.0, 1.8, 14.0, 11.0, 1.4);
  c.set_pen(1.3, c.soft);
  c.no_brush();
  c.line(7.4, 5.0, 16.6, 5.0);
  c.line(7.4, 7.6, 12.4, 7.6);
  c.line(7.4, 10.2, 16.6, 10.2);
  c.set_pen(1.9, c.accent);
  c.line(12.0, 14.8, 12.0, 18.2);
  c.arrow(12.0, 22.2, 90, 4.8);
}

void export_3d(const IconCtx& c, const QString&) {
  const QRectF front(2.6, 9.0, 9.4, 9.4), back(7.4, 6.8, 9.4, 9.4);
  c.set_pen(1.4, c.soft);
  c.no_brush();
  c.p.drawRect(back);
  c.set_pen(1.7);
  c.brush(c.fill);
  c.p.drawRect(front);
  c.no_brush();
  c.set_pen(1.4);
  c.corner_lines(front, back);
  c.set_pen(1.9, c.accent);
  c.line(19.4, 16.6, 19.4, 9.4);
  c.arrow(19.4, 5.0, -90, 4.8);
}

// "link" draws two chain links; "unlink" draws them in soft and erases a band
// across their overlap, down to full transparency.
void link(const IconCtx& c, const QString& kind) {
  const bool linked = kind == QLatin1String("link");
  c.set_pen(1.9, linked ? c.ink : c.soft);
  c.no_brush();
  c.rounded(8.2, 10.8, 7.6, 11.7, 3.8);
  c.rounded(8.2, 1.5, 7.6, 11.7, 3.8);
  if (linked) return;
  // Clear mode ignores the pen's colour and makes what it covers transparent, including anything
  // painted there before the icon, so the target needs an alpha channel.
  c.p.setCompositionMode(QPainter::CompositionMode_Clear);
  // The links span 1.5 to 13.2 and 10.8 to 22.5, so they overlap by 2.4 around y = 12, exactly the
  // width of this pen. The flat cap ends the band at its end points.
  c.p.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::FlatCap));
  c.line(4.8, 12.0, 19.2, 12.0);
  c.p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void print(const IconCtx& c, const QString&) {
  c.set_pen(1.7);
  c.brush(c.fill);
  c.rounded(5.0, 9.0, 14.0, 10.0, 1.6);
  c.set_pen(1.4, c.soft);
  c.no_brush();
  // The sheet is an outline only and reaches one unit into the body: 3 + 7 = 10 against a body top
  // of 9.
  c.rect(8.0, 3.0, 8.0, 7.0);
  c.set_pen(1.7, c.soft);
  c.rect(7.0, 18.2, 10.0, 2.4);
  c.no_pen();
  c.brush(c.accent);
  c.circle(16.4, 11.6, 1.5);
}

}  // namespace

const IconTable& command_icons() {
  // "struct", "new" and "export" are C++ keywords, so their functions need other names than their
  // kinds. The order of entries does not matter, as icon_table copies them into a hash.
  static const IconTable table = {
      {"furniture", furniture}, {"export", export_png}, {"maximize", maximize}, {"auto", auto_fit_out},
      {"diag", diag},           {"help", help},         {"update", update},     {"license", license},
      {"about", about},         {"exit", exit_app},     {"labels", labels},     {"grid", grid},
      {"floor", floor},         {"text", text},         {"struct", structure},  {"new", new_plan},
      {"open", open_plan},      {"save", save},         {"save_as", save_as},   {"export_plan", export_plan},
      {"export_3d", export_3d}, {"link", link},         {"unlink", link},       {"print", print},
  };
  return table;
}

}  // namespace orvu::mainwin::icon_parts
