#include "mainwin/status_bar.h"

#include "appinfo/appinfo.h"

#include <QMouseEvent>

#include <algorithm>

namespace orvu::mainwin {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
  // Qt sends the release to the widget that took the press, so a left press
  // here that ends outside still counts as a click.
  if (e->button() == Qt::LeftButton) Q_EMIT clicked();
  QLabel::mouseReleaseEvent(e);
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  copyright = new QLabel(QString::fromUtf8(appinfo::APP_COPYRIGHT), this);
  // Clicks over the footer belong to whatever lies beneath it.
  copyright->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  _center();
}

void StatusBar::_center() {
  copyright->adjustSize();
  const int x = std::max(0, (width() - copyright->width()) / 2);
  const int y = std::max(0, (height() - copyright->height()) / 2);
  copyright->move(x, y);
  copyright->show();
  // Widgets added to the bar since the last call would otherwise cover it.
  copyright->raise();
}

void StatusBar::resizeEvent(QResizeEvent* e) {
  QStatusBar::resizeEvent(e);
  _center();
}

void StatusBar::showEvent(QShowEvent* e) {
  QStatusBar::showEvent(e);
  _center();
}

}  // namespace orvu::mainwin
