#include "mainwin/status_bar.h"

#include "appinfo/appinfo.h"

#include <QMouseEvent>

namespace orvu::mainwin {

namespace {
constexpr int FOOTER_GAP = 16;
}  // namespace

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
  // Clicks over the footer belong to the bar.
  copyright->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  // A gap keeps a message that fills its area from reading on into the footer.
  copyright->setContentsMargins(FOOTER_GAP, 0, 0, 0);
  // Permanent widgets the window adds later stand to its right.
  addPermanentWidget(copyright);
}

}  // namespace orvu::mainwin
