#include "mainwin/status_bar.h"

#include "appinfo/appinfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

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
  connect(this, &QStatusBar::messageChanged, this, [this] { _sync_tip(); });
}

QRect StatusBar::message_rect() const {
  // The margins Qt's own bar keeps around its message.
  const int left = 6;
  const int right = copyright && copyright->isVisible() ? copyright->x() - 2 : width() - 12;
  return QRect(left, 0, std::max(0, right - left), height());
}

void StatusBar::paintEvent(QPaintEvent* e) {
  const QString msg = currentMessage();
  if (msg.isEmpty()) {
    QStatusBar::paintEvent(e);
    return;
  }
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelStatusBar, &opt, &p, this);
  const QRect r = message_rect();
  p.setPen(palette().windowText().color());
  p.drawText(r, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
             fontMetrics().elidedText(msg, Qt::ElideRight, r.width()));
}

void StatusBar::resizeEvent(QResizeEvent* e) {
  QStatusBar::resizeEvent(e);
  _sync_tip();
}

void StatusBar::_sync_tip() {
  const QString msg = currentMessage();
  const bool cut = !msg.isEmpty() && fontMetrics().horizontalAdvance(msg) > message_rect().width();
  setToolTip(cut ? msg : QString());
}

}  // namespace orvu::mainwin
