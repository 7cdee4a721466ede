/*
 * Builds a toggle out of a real QToolButton and hand-painted strokes above and below it. The
 * button holds the state and the outer widget forwards to it, so a click and setChecked end in the
 * same toggled signal and the same callback. Painting uses the constants that also place the
 * button and size the widget.
 */
#include "mainwin/link_switch.h"

#include "mainwin/wrap_buttons.h"

#include <QPainter>

#include <cstdio>
#include <exception>

namespace orvu::mainwin {

namespace {

// The light palette's soft stroke colour of the icons.
constexpr char HOOK_COLOR[] = "#96A0AC";

}  // namespace

HeightLinkSwitch::HeightLinkSwitch(bool checked, std::function<void(bool)> on_toggle, QWidget* parent)
    : QWidget(parent) {
  btn = new QToolButton(this);
  btn->setObjectName(QStringLiteral("linkToggle"));
  btn->setStyleSheet(QString::fromLatin1(LINK_QSS));
  btn->setCheckable(true);
  btn->setAutoRaise(true);
  btn->setFocusPolicy(Qt::NoFocus);
  btn->setCursor(Qt::PointingHandCursor);
  btn->setIconSize(QSize(LINK_ICON_PX, LINK_ICON_PX));
  btn->setFixedSize(btn_px, btn_px);
  btn->move(0, stub);
  btn->setChecked(checked);
  // Connected after the initial state so the callback never hears it.
  if (on_toggle) {
    // An empty function is left unconnected, since calling it would throw on each toggle. A
    // std::exception stops here, because Qt does not support throwing through its signal delivery.
    connect(btn, &QToolButton::toggled, this, [cb = std::move(on_toggle)](bool on) {
      try {
        cb(on);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
      }
    });
  }
  // 20 + 2 * 5 = 30 px leaves the 5 px strips above and below the button that the hooks are drawn
  // in.
  setFixedHeight(btn_px + 2 * stub);
  setMinimumWidth(btn_px + arm);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

bool HeightLinkSwitch::isChecked() const { return btn->isChecked(); }

// Reaches the callback as well, but only if the state really changes.
void HeightLinkSwitch::setChecked(bool on) { btn->setChecked(on); }

void HeightLinkSwitch::setIcon(const QIcon& icon) { btn->setIcon(icon); }

void HeightLinkSwitch::setToolTip(const QString& text) {
  btn->setToolTip(text);
  QWidget::setToolTip(text);
}

void HeightLinkSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(QString::fromLatin1(HOOK_COLOR)), 1.0));
  p.setBrush(Qt::NoBrush);
  const double x = 5.0;
  // The half pixel centres the 1 px horizontal strokes on the first and last pixel rows.
  const double top = 0.5;
  const double bottom = height() - 0.5;
  const double y0 = btn->y();
  const double y1 = y0 + btn_px;
  // Above, the path runs (5, 5), (5, 0.5), (20, 0.5); below, (5, 25), (5, 29.5), (20, 29.5).
  for (auto [from, to] : {std::pair{y0, top}, std::pair{y1, bottom}}) {
    p.drawLine(QPointF(x, from), QPointF(x, to));
    p.drawLine(QPointF(x, to), QPointF(x + arm, to));
  }
}

ChipButton::ChipButton(QWidget* parent) : QPushButton(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// Ignored drops the size hint, yet layouts still honour this minimum, so the label's width must
// not set it.
QSize ChipButton::minimumSizeHint() const { return {NARROW_MIN_W, QPushButton::minimumSizeHint().height()}; }

}  // namespace orvu::mainwin
