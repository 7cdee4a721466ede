#pragma once
// The catalogue and the roof engine mark emphasis with **...**: every label
// and tip of a form draws it bold, never as asterisks.

#include <QLabel>
#include <QString>
#include <QTextDocument>  // Qt::mightBeRichText
#include <QWidget>

namespace orvu::mainwin {

// `s` with each **...** pair as <b>...</b> (an unclosed mark runs to the
// end). Plain text is escaped first, its line breaks kept.
inline QString bold_marks(QString s, bool rich) {
  if (!rich) s = s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  bool open = false;
  for (qsizetype k = s.indexOf(QStringLiteral("**")); k >= 0; k = s.indexOf(QStringLiteral("**"), k)) {
    s.replace(k, 2, open ? QStringLiteral("</b>") : QStringLiteral("<b>"));
    open = !open;
  }
  return open ? s + QStringLiteral("</b>") : s;
}

// `root` and every label and tip under it with the marks drawn.
inline void draw_marks(QWidget* root) {
  if (!root) return;
  const QString mark = QStringLiteral("**");
  const auto draw = [&](QWidget* w) {
    if (w->toolTip().contains(mark)) w->setToolTip(bold_marks(w->toolTip(), Qt::mightBeRichText(w->toolTip())));
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || !l->text().contains(mark)) return;
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    l->setTextFormat(Qt::RichText);
    l->setText(bold_marks(l->text(), rich));
  };
  draw(root);
  for (QWidget* w : root->findChildren<QWidget*>()) draw(w);
}

}  // namespace orvu::mainwin
