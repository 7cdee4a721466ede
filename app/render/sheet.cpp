#include "render/sheet.h"

#include "appinfo/appinfo.h"
#include "base/num.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvu::render {

std::string APP_COPYRIGHT = appinfo::APP_COPYRIGHT;

// The exchange stores the old text in the same step that installs the new one. Nested guards must
// end in reverse order, as scoped objects do, or an outer text would be lost.
CopyrightOverride::CopyrightOverride(std::string text) : saved_(std::exchange(APP_COPYRIGHT, std::move(text))) {}

CopyrightOverride::~CopyrightOverride() { APP_COPYRIGHT = std::move(saved_); }

namespace {

const QColor FRAME_COL(40, 42, 48);
const QColor LINE_COL(40, 42, 48, 230);
const QColor LABEL_COL(120, 116, 112);
const QColor VALUE_COL(38, 36, 34);

// Passing the size keeps text after an embedded null character.
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Plain text of a title block field: unset-looking values give "", anything
// else its text form without surrounding white space (ideographic space included).
QString field_text(const Value& tb, const char* key) {
  const Value& v = get(tb, key);
  if (!truthy(v)) return {};
  std::string s;
  if (v.is_string())
    s = v.get<std::string>();
  else if (v.is_number_float())
    s = num::repr(v.get<double>());
  else if (v.is_boolean())
    s = "True";
  else
    s = v.dump();
  // Trimming happens after the conversion because QString knows Unicode spaces. A field of spaces
  // alone ends up empty, so callers use their fallback.
  return qs(s).trimmed();
}

QFont px_font(double size, bool bold) {
  QFont f;
  // Qt rejects pixel sizes of zero or less, hence the minimum of 1. Fractions are cut off: 12.9
  // becomes 12.
  f.setPixelSize(std::max(1, int(size)));
  f.setBold(bold);
  return f;
}

}  // namespace

std::string title_block_date(const Value& tb) {
  QString d = field_text(tb, "date");
  // A stored date is returned as written, without being parsed or reformatted.
  if (!d.isEmpty()) return d.toStdString();
  QDate today = QDate::currentDate();
  if (!today.isValid()) return {};
  return today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

void paint_title_block(QPainter& painter, double w, double h, const Value& tb, const Rect4& frame,
                       const Rect4& title_rect, const std::optional<std::string>& floor_tag) {
  // A record without the key counts as enabled.
  if (!truthy(get(tb, "enabled", Value(true)))) return;
  // Both arguments are Rect4, but c and d are the far corner here and a width and height in
  // title_rect. Swapping them would still compile.
  const double fx0 = frame.a, fy0 = frame.b, fx1 = frame.c, fy1 = frame.d;
  const double tx0 = title_rect.a, ty0 = title_rect.b, tw = title_rect.c, th = title_rect.d;
  // Pixels per paper millimetre: a block 900 px wide gives 900 / 180 = 5.
  const double s = tw / TB_W;

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  QPen frame_pen(FRAME_COL);
  // The line grows with the image: w = 3000 gives 4.8 px, and below 1250 px the minimum of 2
  // applies.
  frame_pen.setWidthF(std::max(2.0, 0.0016 * w));
  painter.setPen(frame_pen);
  painter.drawRect(QRectF(fx0, fy0, fx1 - fx0, fy1 - fy0));

  QPen ln(LINE_COL);
  ln.setWidthF(1.1);
  const double row_h = th / 2.0;
  // Sizes follow the paper scale but stay within the row height. With s = 5 and th = 135 the row
  // is 67.5 px, so labels get min(14, 25.65) = 14 and values min(20, 32.4) = 20.
  const double lab_sz = std::max(8.0, std::min(2.8 * s, 0.38 * row_h));
  const double val_sz = std::max(10.0, std::min(4.0 * s, 0.48 * row_h));
  const double pad = std::max(4.0, 2.0 * s);
  // The shares add up to the whole width; the first column spans both rows and the other three
  // form the grid of six cells.
  const double cols[4] = {0.4 * tw, 0.2 * tw, 0.2 * tw, 0.2 * tw};
  const double rows[2] = {th / 2.0, th / 2.0};
  const double cx0 = tx0, cx1 = cx0 + cols[0], cx2 = cx1 + cols[1], cx3 = cx2 + cols[2];
  const double cy0 = ty0, cy1 = cy0 + rows[0];
  const int left_mid = Qt::AlignLeft | Qt::AlignVCenter;

  painter.setPen(ln);
  painter.drawRect(QRectF(cx0, cy0, cols[0], th));
  QString company = field_text(tb, "company");
  painter.setFont(px_font(val_sz, true));
  painter.setPen(VALUE_COL);
  painter.drawText(QRectF(cx0 + pad, cy0 + 6.0, cols[0] - 2 * pad, val_sz + 8.0), left_mid,
                   company.isEmpty() ? QStringLiteral("设计单位") : company);
  QString contact = field_text(tb, "contact");
  if (!contact.isEmpty()) {
    painter.setFont(px_font(lab_sz, false));
    painter.setPen(LABEL_COL);
    painter.drawText(QRectF(cx0 + pad, cy0 + 6.0 + val_sz + 4.0, cols[0] - 2 * pad, lab_sz + 4.0), left_mid,
                     contact);
  }

  // Sets its own pen and brush each time, because the text of the previous cell leaves another pen
  // behind. An empty value still gets its border and label.
  auto cell = [&](double cx, double cy, double cw, double chh, const QString& label, const QString& value) {
    painter.setPen(ln);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(cx, cy, cw, chh));
    painter.setFont(px_font(lab_sz, false));
    painter.setPen(LABEL_COL);
    painter.drawText(QRectF(cx + pad, cy + 2.0, cw - 2 * pad, lab_sz + 4.0), left_mid, label);
    if (value.isEmpty()) return;
    painter.setFont(px_font(val_sz, true));
    painter.setPen(VALUE_COL);
    // The value box starts below the label and ends 4 px above the cell's bottom edge.
    painter.drawText(QRectF(cx + pad, cy + lab_sz + 4.0, cw - 2 * pad, chh - lab_sz - 8.0), left_mid, value);
  };
  cell(cx1, cy0, cols[1], rows[0], QStringLiteral("图名"), field_text(tb, "name"));
  cell(cx2, cy0, cols[2], rows[0], QStringLiteral("图号"), field_text(tb, "no"));
  cell(cx3, cy0, cols[3], rows[0], QStringLiteral("比例"), field_text(tb, "scale"));
  cell(cx1, cy1, cols[1], rows[1], QStringLiteral("日期"), qs(title_block_date(tb)));
  cell(cx2, cy1, cols[2], rows[1], QStringLiteral("设计"), field_text(tb, "designer"));
  cell(cx3, cy1, cols[3], rows[1], QStringLiteral("审核"), field_text(tb, "checker"));

  if (floor_tag && !floor_tag->empty()) {
    QFont f;
    f.setPixelSize(std::max(1, int(std::min(5.0 * s, 0.52 * th))));
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(VALUE_COL);
    // The tag is centred in the free strip between the frame's left edge and the title block.
    painter.drawText(QRectF(fx0 + pad, ty0, tx0 - fx0 - 2 * pad, th), Qt::AlignCenter, qs(*floor_tag));
  }
  painter.restore();
}

void paint_plan_title(QPainter& painter, double w, double h, const std::string& title, const std::string& sub,
                      double band, double x0, std::optional<double> x1, double y0) {
  // The default band of 0 therefore paints nothing; callers must pass a height.
  if (title.empty() || band <= 0) return;
  const double right = x1 ? *x1 : w;
  const double bw = right - x0;
  const double pad = std::max(14.0, 0.24 * band);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 234));
  painter.drawRect(QRectF(x0, y0, bw, band));
  painter.setPen(QPen(QColor(47, 53, 64, 46), 1));
  painter.drawLine(QPointF(x0, y0 + band - 1), QPointF(right, y0 + band - 1));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(233, 96, 59));
  painter.drawRect(QRectF(x0, y0, std::max(3.0, 0.05 * band), band));

  // Limited by height and width alike: band 60 and width 1000 give min(26.4, 30) = 26.4, which
  // px_font cuts to 26.
  const double size = std::max(13.0, std::min(0.44 * band, 0.03 * bw));
  QFont tf = px_font(size, true);
  painter.setFont(tf);
  painter.setPen(VALUE_COL);
  QFontMetricsF tm(tf);
  // drawText takes a baseline here, so half of ascent minus descent centres the text: 24 and 6 put
  // it 9 px below the middle.
  painter.drawText(QPointF(x0 + pad, y0 + band / 2 + (tm.ascent() - tm.descent()) / 2), qs(title));
  if (!sub.empty()) {
    QFont sf = px_font(std::max(11.0, 0.62 * size), false);
    painter.setFont(sf);
    painter.setPen(QColor(47, 53, 64, 190));
    QFontMetricsF sm(sf);
    QString text = qs(sub);
    // The subtitle is right-aligned by subtracting its measured width, so the metrics must come
    // from the same font that draws it.
    painter.drawText(
        QPointF(right - sm.horizontalAdvance(text) - pad, y0 + band / 2 + (sm.ascent() - sm.descent()) / 2),
        text);
  }
  painter.restore();
}

void paint_copyright(QPainter& painter, double w, double h, double size, int alpha) {
  QFont f;
  f.setPixelSize(std::max(8, int(size)));
  painter.save();
  painter.setFont(f);
  const QString text = qs(APP_COPYRIGHT);
  QFontMetricsF fm(f);
  const double x = w - fm.horizontalAdvance(text) - 14;
  const double y = h - 10;
  // The white copy, shifted by 1 px, has to come first; the dark text over it then stays readable
  // on light and dark images.
  painter.setPen(QColor(255, 255, 255, alpha));
  painter.drawText(QPointF(x + 1, y + 1), text);
  painter.setPen(QColor(38, 36, 34, alpha));
  painter.drawText(QPointF(x, y), text);
  painter.restore();
}

}  // namespace orvu::render
