// Text notes: free text the user places on a storey's plan.

#include "render/overlays.h"

#include "base/num.h"
#include "models/project.h"
#include "models/records.h"
#include "render/overlay_px.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace M = orvu::models;

namespace orvu::render {

namespace {

// Draws text notes whose letters scale with the plan, unlike labels of fixed pixel size.
// _paint_texts walks the storey's notes and passes each one not skipped to _paint_text_note, which
// takes the font size from _text_note_px and then works in a turned pixel frame centred on the
// anchor. All checks that can drop a note come before the painter's save, so save and restore stay
// paired.
constexpr double NOTE_SIZE_DEF = 300.0;  // mm, for a size of 0
const QColor NOTE_INK(40, 42, 48, 235);
constexpr double LINE_PAD_PX = 6.0;
constexpr double COLUMN_PAD_PX = 3.0;

}  // namespace

std::optional<int> _text_note_px(const M::TextNote& t, double scale_px_mm) {
  // The default 300 mm gives 15 px at 0.05 px per mm; at 0.02 it would be 6, which font_px raises
  // to 8.
  const double size = t.size == 0.0 ? NOTE_SIZE_DEF : t.size;
  if (!ovl::finite(size)) return std::nullopt;
  // A huge size times the scale may overflow to infinity: that is the largest font.
  return font_px(size * ovl::scale_k(scale_px_mm));
}

void _paint_text_note(QPainter& painter, const M::TextNote& t, double scale_px_mm) {
  if (t.text.empty()) return;
  const auto px = _text_note_px(t, scale_px_mm);
  const double cx = t.cx.value(), cy = t.cy.value();
  if (!px || !ovl::finite(cx, cy)) return;
  const double k = ovl::scale_k(scale_px_mm);
  const QString txt = QString::fromStdString(t.text);

  painter.save();
  // From here one unit is one pixel and the anchor is the origin, so the font metrics can place
  // the boxes directly.
  ovl::px_frame(painter, cx, cy, k, t.rot);
  QFont font;
  if (!t.font.empty()) font.setFamily(QString::fromStdString(t.font));
  font.setPixelSize(*px);
  font.setBold(t.bold);
  font.setItalic(t.italic);
  font.setUnderline(t.underline);
  painter.setFont(font);
  const QFontMetrics fm(font);
  const double lh = fm.height();
  painter.setPen(t.color.empty() ? NOTE_INK : QColor(QString::fromStdString(t.color)));

  if (t.vertical) {
    // One slot per code point, so a character outside the basic plane stays whole.
    const QList<uint> chars = txt.toUcs4();
    const double n = double(chars.size());
    const double cw = std::max(fm.horizontalAdvance(QStringLiteral("汉")), fm.horizontalAdvance(QStringLiteral("A")));
    for (qsizetype i = 0; i < chars.size(); ++i) {
      // Slots spread evenly about the anchor: three characters with lh = 20 sit at -20, 0 and 20,
      // two at -10 and 10.
      const double y = (double(i) - (n - 1) / 2.0) * lh;
      const char32_t c = chars[i];
      painter.drawText(QRectF(-cw / 2.0 - COLUMN_PAD_PX, y - lh / 2.0, cw + 2 * COLUMN_PAD_PX, lh),
                       Qt::AlignCenter, QString::fromUcs4(&c, 1));
    }
  } else {
    // The padding leaves room for ink that runs past the advance, as slanted letters can; drawText
    // clips at the box.
    const double tw = fm.horizontalAdvance(txt);
    painter.drawText(QRectF(-tw / 2.0 - LINE_PAD_PX, -lh / 2.0, tw + 2 * LINE_PAD_PX, lh), Qt::AlignCenter, txt);
  }
  painter.restore();
}

void _paint_texts(QPainter& painter, M::Project& project, double scale_px_mm, const UidSet* skip) {
  for (const auto& t : project.texts()) {
    if (!t || (skip && skip->count(t->uid))) continue;
    _paint_text_note(painter, *t, scale_px_mm);
  }
}

}  // namespace orvu::render
