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

namespace {

// Shows `full` wrapped to the button's width minus `take_off`, through the
// base class's setter so the full label stays; an unchanged result sets
// nothing, so rewrapping at the same width causes no further relayout.
void reflow(QAbstractButton& b, const QString& full, int take_off) {
  const int w = b.width() - take_off;
  if (w <= 8 || full.isEmpty()) return;
  const QString t = _wrap_text(b.fontMetrics(), full, w);
  if (t != b.text()) b.QAbstractButton::setText(t);
}

void init(QAbstractButton& b, const QString& full) {
  b.QAbstractButton::setText(full);
  b.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  b.setMinimumWidth(0);
}

}  // namespace

WrapButton::WrapButton(const QString& text, QWidget* parent) : QPushButton(parent), _full(text) { init(*this, _full); }

void WrapButton::setText(const QString& text) {
  _full = text;
  QPushButton::setText(_full);
  reflow(*this, _full, TAKE_OFF);
}

QSize WrapButton::minimumSizeHint() const { return {NARROW_MIN_W, QPushButton::minimumSizeHint().height()}; }

void WrapButton::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  reflow(*this, _full, TAKE_OFF);
}

WrapCheck::WrapCheck(const QString& text, QWidget* parent) : QCheckBox(parent), _full(text) { init(*this, _full); }

void WrapCheck::setText(const QString& text) {
  _full = text;
  QCheckBox::setText(_full);
  reflow(*this, _full, TAKE_OFF);
}

QSize WrapCheck::minimumSizeHint() const { return {NARROW_MIN_W, QCheckBox::minimumSizeHint().height()}; }

void WrapCheck::resizeEvent(QResizeEvent* e) {
  QCheckBox::resizeEvent(e);
  reflow(*this, _full, TAKE_OFF);
}

}  // namespace orvu::mainwin
