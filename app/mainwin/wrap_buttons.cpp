/*
 * Breaks a label into lines that fit a pixel width and puts the result on a button, leaving the
 * full label with the caller for the next resize.
 */
#include "mainwin/wrap_buttons.h"

#include "mainwin/text_chars.h"

#include <QStringList>

namespace orvu::mainwin {

QString _wrap_text(const QFontMetrics& fm, const QString& text, int width) {
  auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width; };
  QStringList out;
  for (const QString& para : text.split(QLatin1Char('\n'))) {
    QString cur;
    for (const QString& word : para.split(QLatin1Char(' '))) {
      if (!cur.isEmpty()) {
        const QString joined = cur + QLatin1Char(' ') + word;
        if (fits(joined)) {
          cur = joined;
          continue;
        }
        out << cur;
      }
      cur = word;
      // With room for three characters, an unspaced word of seven of equal width gives lines of 3
      // and 3; the last one stays in cur, where the next word may still join it.
      while (!fits(cur)) {
        const QStringList ch = text_chars(cur);
        if (ch.size() <= 1) break;
        // Longest head that fits, but at least one character, so even a
        // character wider than the line moves on.
        qsizetype k = 1;
        QString head = ch[0];
        while (k < ch.size() && fits(head + ch[k])) head += ch[k++];
        out << head;
        cur = cur.mid(head.size());
      }
    }
    out << cur;
  }
  return out.join(QLatin1Char('\n'));
}

void _reflow(QAbstractButton& b, const QString& full, int take_off) {
  const int w = b.width() - take_off;
  // At 8 pixels or less the shown text stays as it was.
  if (w <= 8 || full.isEmpty()) return;
  const QString t = _wrap_text(b.fontMetrics(), full, w);
  if (t != b.text()) b.QAbstractButton::setText(t);
}

}  // namespace orvu::mainwin
