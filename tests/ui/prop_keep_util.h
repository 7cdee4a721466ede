#pragma once
// Whether a form the panel kept over a refresh is the form a fresh panel
// builds for the same selection: every control described and compared.

#include "prop_test_util.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace prop_keep {

inline QString icon_sig(const QIcon& icon) {
  if (icon.isNull()) return QStringLiteral("-");
  const QImage img = icon.pixmap(24).toImage();
  return QString::number(qHashBits(img.constBits(), std::size_t(img.sizeInBytes())));
}

// Every control of a form in order: its kind, texts, values, ranges,
// choices, checks, icon, style, tip, size rules and whether it shows.
inline QStringList describe(QWidget* body) {
  QStringList out;
  for (QWidget* c : body->findChildren<QWidget*>()) {
    QString d = QString::fromLatin1(c->metaObject()->className()) + '|' + c->toolTip() + '|' + c->styleSheet() + '|' +
                (c->isVisibleTo(body) ? 'v' : 'h') + (c->isEnabled() ? 'e' : 'd') + '|' +
                QString::number(c->minimumWidth());
    if (auto* l = qobject_cast<QLabel*>(c)) d += '|' + l->text() + (l->wordWrap() ? 'w' : '-');
    if (auto* b = dynamic_cast<MW::WrapButton*>(c)) d += '|' + b->fullText();
    else if (auto* b = qobject_cast<QAbstractButton*>(c)) d += '|' + b->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c))
      d += QStringLiteral("|%1%2|").arg(b->isCheckable()).arg(b->isChecked()) + icon_sig(b->icon());
    if (auto* s = qobject_cast<QSpinBox*>(c))
      d += QStringLiteral("|%1..%2/%3 [%4] %5 %6 %7 ")
               .arg(s->minimum())
               .arg(s->maximum())
               .arg(s->singleStep())
               .arg(s->specialValueText())
               .arg(s->keyboardTracking())
               .arg(s->value())
               .arg(int(s->alignment())) +
           s->text();
    if (auto* cb = qobject_cast<QComboBox*>(c)) {
      for (int i = 0; i < cb->count(); ++i) d += '|' + cb->itemText(i) + '=' + cb->itemData(i).toString();
      d += QStringLiteral("|@%1").arg(cb->currentIndex());
    }
    if (auto* e = qobject_cast<QLineEdit*>(c)) d += '|' + e->text();
    out << d;
  }
  return out;
}

}  // namespace prop_keep

class PropKeepTest : public PropTest {
 protected:
  // The panel's form against one a fresh panel builds for the same selection.
  ::testing::AssertionResult as_fresh() {
    MW::_PropertyPanel fresh(*win);
    fresh._wall_h_link = panel()._wall_h_link;
    fresh.refresh(cv().selection);
    QApplication::sendPostedEvents();
    const QStringList want = prop_keep::describe(fresh.body), got = prop_keep::describe(panel().body);
    if (want == got) return ::testing::AssertionSuccess();
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
      if (i >= want.size() || i >= got.size() || want[i] != got[i])
        return ::testing::AssertionFailure() << "control " << i << ": "
                                             << (i < got.size() ? got[i].toStdString() : "-") << "\n  instead of "
                                             << (i < want.size() ? want[i].toStdString() : "-");
    return ::testing::AssertionFailure();
  }
  // The window's change handler after an edit: counts whether the form
  // stayed, then holds it against a fresh one.
  ::testing::AssertionResult after_change(int& kept, int& rebuilt) {
    proj().invalidate_rooms();
    QWidget* body = panel().body;
    win->_on_changed();
    (panel().body == body ? kept : rebuilt)++;
    return as_fresh();
  }
};

