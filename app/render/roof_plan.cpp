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
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;
};

QString qs(const std::string& s) { return QString::fromStdString(s); }

QPen pen(const QColor& c, double w, Qt::PenStyle style = Qt::SolidLine) {
  QPen p(c);
  p.setWidthF(w);
  p.setStyle(style);
  return p;
}

QPointF qp(const geom::Point& q) { return {q.x, q.y}; }

void draw_arrows(QPainter& painter, const RF::Ring& ring) {
  if (ring.empty()) return;
  geom::Point c{0.0, 0.0};
  for (const auto& q : ring) c.x += q.x, c.y += q.y;
  c.x /= double(ring.size());
  c.y /= double(ring.size());
  const std::size_t nr = ring.size();
  for (std::size_t i = 0; i < nr; ++i) {
    const geom::Point& a = ring[i];
    const geom::Point& b = ring[(i + 1) % nr];
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    if (!(L >= 800.0) || !std::isfinite(L)) continue;
    const geom::Point n = RF::_edge_out_normal(ring, long(i), c);
    const int m = int(std::clamp(std::floor(L / 2500.0), 1.0, double(ARROW_MAX_N)));
    const geom::Point u{-n.y, n.x};
    for (int j = 0; j < m; ++j) {
      const double t = (j + 0.5) / m;
      const QPointF q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      const QPointF tip = q + QPointF(420 * n.x, 420 * n.y);
      painter.drawLine(q + QPointF(60 * n.x, 60 * n.y), tip);
      painter.drawLine(tip, tip - QPointF(120 * n.x, 120 * n.y) + QPointF(60 * u.x, 60 * u.y));
      painter.drawLine(tip, tip - QPointF(120 * n.x, 120 * n.y) - QPointF(60 * u.x, 60 * u.y));
    }
  }
}

std::string style_name(const Value& p) { return D::roof_name(text_of(get(p, "style"))); }

}  // namespace

void draw_plan(QPainter& painter, models::Project& project, double scale_px_mm, std::optional<int> idx) {
  const RF::RoofRecordPtr g = RF::geometry(project, idx ? std::optional<Value>(Value(*idx)) : std::nullopt);
  if (!g || !g->ok) return;
  if (project.cur >= 0 && project.cur != g->idx) return;
  const double k = (std::isfinite(scale_px_mm) && scale_px_mm != 0.0) ? scale_px_mm : 1.0;
  const std::vector<RF::RoofRecordPtr> parts = g->parts.empty() ? std::vector<RF::RoofRecordPtr>{g} : g->parts;
  const Value& p = g->p;

  Saved outer(painter);
  painter.setBrush(Qt::NoBrush);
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

  {
    std::vector<QString> texts;
    texts.push_back(parts.size() > 1 ? QStringLiteral("屋面 · 主屋 %1 + %2 个厢房").arg(qs(style_name(p))).arg(parts.size() - 1)
                                     : QStringLiteral("屋面 · %1").arg(qs(style_name(p))));
    const auto st = RF::reports::stats(g);
    const double slant = st ? num::float_or(get(*st, "slant"), 0.0) : 0.0;
    texts.push_back(QStringLiteral("%1\u3000%2\u3000%3 ㎡")
                        .arg(qs(D::roof_pitch_text(get(p, "pitch"))), qs(text_of(get(get(p, "matx"), "name"))),
                             qs(num::fixed(slant, 1))));
    if (!g->skipped.empty()) {
      QString names;
      for (const auto& kind : RF::reports::skipped_kinds(*g)) names += (names.isEmpty() ? "" : "、") + qs(kind);
      texts.push_back(names + QStringLiteral(" 不盖顶（按用途）"));
    }
    const geom::Point at = geom::polygon_centroid(g->ring);
    Saved label(painter);
    painter.translate(at.x, at.y);
    painter.scale(1.0 / k, 1.0 / k);
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics fm(font);
    // A line as tall as its ink where glyphs of a fallback font run past the font's height.
    int widest = 0, tall = fm.height();
    for (const QString& t : texts) {
      widest = std::max(widest, fm.horizontalAdvance(t));
      tall = std::max(tall, fm.boundingRect(t).height());
    }
    const int lh = tall + 2;
    // The lines go as one block, or not at all where an earlier label stands.
    const auto spot = place_label(painter, QRectF(-widest / 2.0 - 5, 5, widest + 10, double(texts.size()) * lh));
    for (std::size_t i = 0; spot && i < texts.size(); ++i) {
      const int w = fm.horizontalAdvance(texts[i]);
      const QRectF box(-w / 2.0 - 5, 5 + double(i) * lh, w + 10, lh);
      painter.fillRect(box, QColor(255, 255, 255, 205));
      painter.setPen(QColor(58, 52, 44, 235));
      painter.drawText(box, Qt::AlignCenter, texts[i]);
    }
  }

  if (parts.size() >= 2) {
    QFont font;
    font.setPixelSize(9);
    painter.setFont(font);
    const QFontMetrics fm(font);
    for (std::size_t j = 0; j < parts.size(); ++j) {
      const auto& part = parts[j];
      const QString name = truthy(get(part->meta, "main")) ? QStringLiteral("主屋") : QStringLiteral("厢房%1").arg(j);
      const QString text = name + " " + qs(style_name(part->p));
      const geom::Point at = geom::polygon_centroid(part->ring);
      Saved label(painter);
      painter.translate(at.x, at.y);
      painter.scale(1.0 / k, 1.0 / k);
      const int w = fm.horizontalAdvance(text);
      const double h = fm.height() + 2;
      // Below its centre, else just lower or above it, clear of the labels before it.
      const auto spot = place_label(painter, QRectF(-w / 2.0 - 4, 18, w + 8, h),
                                  {QPointF(), QPointF(0, h + 4), QPointF(0, -36 - h)});
      if (!spot) continue;
      const QRectF box = QRectF(-w / 2.0 - 4, 18, w + 8, h).translated(*spot);
      painter.fillRect(box, QColor(255, 255, 255, 200));
      painter.setPen(QColor(90, 84, 76, 235));
      painter.drawText(box, Qt::AlignCenter, text);
    }
  }
}

}  // namespace orvu::render::roof
