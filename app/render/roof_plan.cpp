/*
 * Draws the current storey's roof on the plan and describes the same drawing as a list of pieces.
 * Both jobs start from the record that shown() accepts, split it with parts_of and take their
 * texts and pixel boxes from labels_of and label_boxes. Outlines, ridges, valleys and arrows are
 * set in plan millimetres, while labels are laid out in device pixels about a plan point.
 * plan_pieces gives each piece a byte key of what it depends on and a plan box around its ink, so
 * a change to sizes, offsets or inputs in draw_plan has to be repeated there.
 */
#include "render/roof_plan.h"

#include "base/num.h"
#include "data/roofs.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"
#include "render/label_room.h"
#include "roof/geometry.h"
#include "roof/outline.h"
#include "roof/report.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace D = orvu::data;
namespace RF = orvu::roof;

namespace orvu::render::roof {

namespace {

// save/restore that holds when drawing stops part-way: the plan painter goes
// on with the same painter.
struct Saved {
  QPainter& p;
  explicit Saved(QPainter& painter) : p(painter) { p.save(); }
  ~Saved() { p.restore(); }
  // A copy would call restore() a second time for a single save().
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;
};

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The width is in the painter's units, here plan millimetres, so callers divide a pixel width by
// k.
QPen pen(const QColor& c, double w, Qt::PenStyle style = Qt::SolidLine) {
  QPen p(c);
  p.setWidthF(w);
  p.setStyle(style);
  return p;
}

QPointF qp(const geom::Point& q) { return {q.x, q.y}; }

void draw_arrows(QPainter& painter, const RF::Ring& ring) {
  if (ring.empty()) return;
  // This is the mean of the corners, not the area centroid. plan_pieces keys its edges on the same
  // sum and corner count.
  geom::Point c{0.0, 0.0};
  for (const auto& q : ring) c.x += q.x, c.y += q.y;
  c.x /= double(ring.size());
  c.y /= double(ring.size());
  const std::size_t nr = ring.size();
  for (std::size_t i = 0; i < nr; ++i) {
    const geom::Point& a = ring[i];
    const geom::Point& b = ring[(i + 1) % nr];
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    // Edges under 800 mm get no arrow. The negated test also drops a NaN length, and the second
    // one an infinite length.
    if (!(L >= 800.0) || !std::isfinite(L)) continue;
    const geom::Point n = RF::_edge_out_normal(ring, long(i), c);
    // One arrow for each full 2500 mm, at least one and at most ARROW_MAX_N. A 6000 mm edge asks
    // for two, set at t = 0.25 and 0.75, which is 1500 and 4500 mm along it.
    const int m = int(std::clamp(std::floor(L / 2500.0), 1.0, double(ARROW_MAX_N)));
    const geom::Point u{-n.y, n.x};
    for (int j = 0; j < m; ++j) {
      const double t = (j + 0.5) / m;
      const QPointF q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      // The shaft runs from 60 to 420 mm out from the edge, and the barbs reach 120 mm back and 60
      // mm aside. arrow_mm in plan_pieces is built on these lengths.
      const QPointF tip = q + QPointF(420 * n.x, 420 * n.y);
      painter.drawLine(q + QPointF(60 * n.x, 60 * n.y), tip);
      painter.drawLine(tip, tip - QPointF(120 * n.x, 120 * n.y) + QPointF(60 * u.x, 60 * u.y));
      painter.drawLine(tip, tip - QPointF(120 * n.x, 120 * n.y) - QPointF(60 * u.x, 60 * u.y));
    }
  }
}

std::string style_name(const Value& p) { return D::roof_name(text_of(get(p, "style"))); }

// The roof of the current storey as the plan shows it; none otherwise.
RF::RoofRecordPtr shown(models::Project& project, std::optional<int> idx) {
  const RF::RoofRecordPtr g = RF::geometry(project, idx ? std::optional<Value>(Value(*idx)) : std::nullopt);
  if (!g || !g->ok) return nullptr;
  // A roof that belongs to another storey is not shown; a negative project.cur skips this test.
  if (project.cur >= 0 && project.cur != g->idx) return nullptr;
  return g;
}

std::vector<RF::RoofRecordPtr> parts_of(const RF::RoofRecordPtr& g) {
  // A roof without parts counts as its own single part, so the list is never empty and labels_of
  // can take one off its size.
  return g->parts.empty() ? std::vector<RF::RoofRecordPtr>{g} : g->parts;
}

double scale_of(double scale_px_mm) {
  // Zero, NaN or infinity becomes 1, so callers never divide by zero.
  return (std::isfinite(scale_px_mm) && scale_px_mm != 0.0) ? scale_px_mm : 1.0;
}

// One label: lines of text centred under a plan point, `top` px below it.
struct Label {
  // labels_of fills this struct by position for the wings, so the order of the fields matters.
  geom::Point at;
  std::vector<QString> texts;
  int px = 11;
  // Also tells the main label from a part's name: draw_plan picks the colours and the allowed
  // places by it.
  bool bold = true;
  double top = 5, pad = 5;
};

std::vector<Label> labels_of(const RF::RoofRecordPtr& gp, const std::vector<RF::RoofRecordPtr>& parts) {
  const RF::RoofRecord& g = *gp;
  const Value& p = g.p;
  std::vector<Label> out;
  Label main;
  main.at = geom::polygon_centroid(g.ring);
  // The main part is not counted as a wing, so three parts read as the main roof plus 2.
  main.texts.push_back(parts.size() > 1
                           ? QStringLiteral("屋面 · 主屋 %1 + %2 个厢房").arg(qs(style_name(p))).arg(parts.size() - 1)
                           : QStringLiteral("屋面 · %1").arg(qs(style_name(p))));
  const auto st = RF::reports::stats(gp);
  // Without statistics the area is shown as 0.0.
  const double slant = st ? num::float_or(get(*st, "slant"), 0.0) : 0.0;
  main.texts.push_back(QStringLiteral("%1\u3000%2\u3000%3 ㎡")
                           .arg(qs(D::roof_pitch_text(get(p, "pitch"))), qs(text_of(get(get(p, "matx"), "name"))),
                                qs(num::fixed(slant, 1))));
  if (!g.skipped.empty()) {
    QString names;
    for (const auto& kind : RF::reports::skipped_kinds(g)) names += (names.isEmpty() ? "" : "、") + qs(kind);
    main.texts.push_back(names + QStringLiteral(" 不盖顶（按用途）"));
  }
  // The main label goes first because labels are placed in list order and later ones have to give
  // way.
  out.push_back(std::move(main));
  if (parts.size() >= 2)
    for (std::size_t j = 0; j < parts.size(); ++j) {
      const auto& part = parts[j];
      // The number is the part's index in the list, so with the main part at index 0 the wings
      // count from 1.
      const QString name = truthy(get(part->meta, "main")) ? QStringLiteral("主屋") : QStringLiteral("厢房%1").arg(j);
      out.push_back({geom::polygon_centroid(part->ring), {name + " " + qs(style_name(part->p))}, 9, false, 18, 4});
    }
  return out;
}

QFont label_font(const Label& l) {
  QFont font;
  font.setPixelSize(l.px);
  font.setBold(l.bold);
  return font;
}

// The label's boxes in pixels about its point, one a line.
std::vector<QRectF> label_boxes(const Label& l) {
  const QFontMetrics fm(label_font(l));
  // A line as tall as its ink where glyphs of a fallback font run past the font's height.
  int tall = fm.height();
  for (const QString& t : l.texts) tall = std::max(tall, fm.boundingRect(t).height());
  // Boxes are stacked without gaps: with tall = 14 and top = 5 the lines start at 5, 21 and 37 px.
  const int lh = tall + 2;
  std::vector<QRectF> out;
  for (std::size_t i = 0; i < l.texts.size(); ++i) {
    const int w = fm.horizontalAdvance(l.texts[i]);
    out.emplace_back(-w / 2.0 - l.pad, l.top + double(i) * lh, w + 2 * l.pad, lh);
  }
  return out;
}

void add_bits(std::string& s, double v) {
  // Minus zero equals zero but has other bytes, so it is made plain zero to keep equal values on
  // equal keys.
  if (v == 0.0) v = 0.0;
  // The raw bytes may include zeros, so a key has to be handled by its full length and not as a C
  // string.
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Corners are sorted so that width and height are not negative. A level or upright segment gives a
// flat box, which callers widen before use.
QRectF seg_box(const geom::Point& a, const geom::Point& b) {
  return QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)), QPointF(std::max(a.x, b.x), std::max(a.y, b.y)));
}

}  // namespace

void draw_plan(QPainter& painter, models::Project& project, double scale_px_mm, std::optional<int> idx) {
  const RF::RoofRecordPtr g = shown(project, idx);
  if (!g) return;
  const double k = scale_of(scale_px_mm);
  const std::vector<RF::RoofRecordPtr> parts = parts_of(g);

  Saved outer(painter);
  painter.setBrush(Qt::NoBrush);
  // Pens keep a pixel width until it falls below a floor in millimetres: 1.4 px is 14 mm at k =
  // 0.1, and the 0.6 mm floor takes over above about k = 2.3.
  const QPen valley = pen(QColor(120, 150, 190, 220), std::max(0.6, 1.4 / k), Qt::DashLine);
  const QPen ridge = pen(QColor(70, 62, 54, 230), std::max(0.6, 1.6 / k));
  const QPen arrow = pen(QColor(90, 120, 170, 200), std::max(0.6, 1.2 / k));
  for (const auto& part : parts) {
    const QColor accent(qs(text_of(get(get(part->p, "matx"), "accent"))));
    painter.setPen(pen(accent, std::max(0.8, 2.2 / k)));
    QPolygonF poly;
    for (const auto& q : part->ring) poly << qp(q);
    painter.drawPolygon(poly);
    for (const auto& [line, is_valley] : part->valleys) {
      if (line.size() < 2) continue;
      painter.setPen(is_valley ? valley : ridge);
      for (std::size_t i = 0; i + 1 < line.size(); ++i)
        painter.drawLine(QPointF(line[i].x, line[i].y), QPointF(line[i + 1].x, line[i + 1].y));
    }
    painter.setPen(arrow);
    draw_arrows(painter, part->ring);
  }

  for (const Label& l : labels_of(g, parts)) {
    Saved label(painter);
    // After these two steps the painter works in pixels about the label's point, the units of
    // label_boxes and of the offsets given to place_label.
    painter.translate(l.at.x, l.at.y);
    painter.scale(1.0 / k, 1.0 / k);
    painter.setFont(label_font(l));
    const std::vector<QRectF> boxes = label_boxes(l);
    QRectF block;
    for (const QRectF& box : boxes) block |= box;
    // The lines go as one block, or not at all where an earlier label stands;
    // a wing's name may also go just lower or above.
    const double h = boxes.empty() ? 0.0 : boxes.front().height();
    // A part's name has one line from 18 px down, so moving it by -36 - h mirrors it above the
    // point: with h = 16 it goes from 18..34 to -34..-18.
    const auto spot = l.bold ? place_label(painter, block)
                             : place_label(painter, block, {QPointF(), QPointF(0, h + 4), QPointF(0, -36 - h)});
    for (std::size_t i = 0; spot && i < l.texts.size(); ++i) {
      const QRectF box = boxes[i].translated(*spot);
      painter.fillRect(box, l.bold ? QColor(255, 255, 255, 205) : QColor(255, 255, 255, 200));
      painter.setPen(l.bold ? QColor(58, 52, 44, 235) : QColor(90, 84, 76, 235));
      painter.drawText(box, Qt::AlignCenter, l.texts[i]);
    }
  }
}

std::vector<PlanPiece> plan_pieces(models::Project& project, double scale_px_mm) {
  std::vector<PlanPiece> out;
  const RF::RoofRecordPtr g = shown(project, std::nullopt);
  if (!g) return out;
  const double k = scale_of(scale_px_mm);
  // Pens at most 2.2 px wide, the fall arrows 420 mm out and 60 mm aside.
  const double pen_mm = std::max(0.8, 2.2 / k);
  // The 420 mm reach and 60 mm sideways spread are added, so the margin holds the arrow whichever
  // way the edge runs.
  const double arrow_mm = 480.0 + pen_mm;
  for (const auto& part : parts_of(g)) {
    // The arrows of an edge are placed by the ring's centre and its length.
    const std::string accent = "e" + text_of(get(get(part->p, "matx"), "accent"));
    geom::Point c{0.0, 0.0};
    // The sum is enough for the key because the corner count is added too, and both fix the centre
    // draw_arrows uses. Moving one corner therefore also changes the keys of edges it does not
    // touch.
    for (const auto& q : part->ring) c = c + q;
    const std::size_t nr = part->ring.size();
    for (std::size_t i = 0; i < nr; ++i) {
      const geom::Point a = part->ring[i], b = part->ring[(i + 1) % nr];
      PlanPiece e{accent, seg_box(a, b).adjusted(-arrow_mm, -arrow_mm, arrow_mm, arrow_mm)};
      for (double v : {a.x, a.y, b.x, b.y, c.x, c.y, double(nr)}) add_bits(e.what, v);
      out.push_back(std::move(e));
    }
    // Each segment is its own piece, and a line of fewer than two points gives none, as in
    // draw_plan.
    for (const auto& [line, is_valley] : part->valleys)
      for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const geom::Point a{line[i].x, line[i].y}, b{line[i + 1].x, line[i + 1].y};
        // A dashed line's dashes start at its first point.
        PlanPiece e{is_valley ? "v" : "r", seg_box(a, b).adjusted(-pen_mm, -pen_mm, pen_mm, pen_mm)};
        for (double v : {a.x, a.y, b.x, b.y}) add_bits(e.what, v);
        out.push_back(std::move(e));
      }
  }
  for (const Label& l : labels_of(g, parts_of(g))) {
    PlanPiece e{"t", QRectF()};
    for (double v : {l.at.x, l.at.y, double(l.px), l.top, l.pad, double(l.bold)}) add_bits(e.what, v);
    // The separator keeps the line breaks in the key: "ab", "c" and "a", "bc" would otherwise read
    // the same.
    for (const QString& t : l.texts) e.what += t.toStdString() + '\x1f';
    QRectF px;
    for (const QRectF& b : label_boxes(l)) px |= b;
    // Every place the label may take when earlier labels stand in its way.
    if (!l.bold) px = px.adjusted(0, -36 - px.height(), 0, px.height() + 4);
    // Pixels about the label's point become plan millimetres: at k = 0.1 a box from -50 px, 100 px
    // wide, starts 500 mm left of the point and is 1000 mm wide.
    e.box = QRectF(l.at.x + px.left() / k, l.at.y + px.top() / k, px.width() / k, px.height() / k);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace orvu::render::roof
