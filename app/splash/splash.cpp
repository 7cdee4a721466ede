#include "splash/splash.h"

#include "base/num.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <numbers>

namespace orvu::splash {

namespace {
constexpr double LOGO_CY = 118.0;
constexpr double CX = CARD_W / 2.0;
const char* const FONT_FAMILY = "Microsoft YaHei UI";
}  // namespace

Splash::Splash(const QString& icon_path, const QString& title, const QString& version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(CARD_W, CARD_H);
  setAttribute(Qt::WA_TranslucentBackground, true);
  _title = title;
  _ver = version;
  _status = QStringLiteral("正在启动…");
  _phase = 0.0;
  _pixmap = QPixmap(icon_path);
  _fade_t = nullptr;
  _timer = new QTimer(this);
  connect(_timer, &QTimer::timeout, this, &Splash::_tick);
  _timer->start(33);
}

void Splash::set_status(const QString& text) {
  if (text == _status) return;
  _status = text;
  update();
}

void Splash::progress(const QString& text) {
  set_status(text);
  QApplication::processEvents();
}

void Splash::fade_out() {
  if (_fade_t) return;
  _timer->stop();
  _fade_t = new QTimer(this);
  connect(_fade_t, &QTimer::timeout, this, &Splash::_fade_step);
  _fade_t->start(16);
}

void Splash::_tick() {
  _phase = num::fmod_floor(_phase + 0.033, 1.0);
  update();
}

void Splash::_fade_step() {
  double op = windowOpacity() - 0.08;
  if (op <= 0.0) {
    _fade_t->stop();
    close();
    return;
  }
  setWindowOpacity(op);
}

void Splash::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  QScreen* scr = QApplication::primaryScreen();
  if (!scr) return;
  QRect g = scr->availableGeometry();
  move(g.center().x() - width() / 2, g.center().y() - height() / 2);
}

double Splash::breathe(double phase) { return 1.0 + 0.025 * std::sin(phase * 2 * std::numbers::pi); }

QRectF Splash::logo_box(double phase) {
  double side = LOGO_R * 2 * breathe(phase);
  return QRectF(0, 0, side, side);
}

QRectF Splash::logo_target(const QSizeF& picture, double phase) {
  QRectF box = logo_box(phase);
  double k = std::min(box.width() / picture.width(), box.height() / picture.height());
  double tw = picture.width() * k;
  double th = picture.height() * k;
  return QRectF(CX - tw / 2, LOGO_CY - th / 2, tw, th);
}

QRectF Splash::disc_rect(double phase) {
  QRectF box = logo_box(phase);
  // Horizontally centred on the scaled box, vertically anchored at the resting top edge.
  return box.translated(CX - box.width() / 2, LOGO_CY - LOGO_R);
}

QRectF Splash::segment_rect(double phase) {
  double bar_x = CX - BAR_W / 2;
  double seg_w = BAR_W * 0.38;
  double x = bar_x - seg_w + phase * (BAR_W + 2 * seg_w);
  return QRectF(x, BAR_Y, seg_w, BAR_H);
}

void Splash::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const int w = width();
  const int h = height();

  // Card face; the margin around it stays transparent.
  p.setPen(QPen(QColor("#E3DFD6"), 1));
  p.setBrush(QColor("#FBFAF8"));
  p.drawRoundedRect(QRectF(8, 8, w - 16, h - 16), 14, 14);

  if (!_pixmap.isNull()) {
    const QPixmap& pm = _pixmap;
    p.drawPixmap(logo_target(QSizeF(pm.width(), pm.height()), _phase), pm,
                 QRectF(0, 0, pm.width(), pm.height()));
  } else {
    p.setPen(QPen(QColor(INK), 2));
    p.setBrush(QColor("#F3F0EA"));
    p.drawEllipse(disc_rect(_phase));
    QString first;
    if (!_title.isEmpty()) first = _title.left(_title.at(0).isHighSurrogate() ? 2 : 1);
    p.drawText(QRectF(0, LOGO_CY - LOGO_R, w, LOGO_R * 2), Qt::AlignCenter, first);
  }

  // Track, then the moving segment clipped to a plain strip around it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(TRACK));
  const double bar_x = CX - BAR_W / 2;
  p.drawRoundedRect(QRectF(bar_x, BAR_Y, BAR_W, BAR_H), BAR_H / 2, BAR_H / 2);
  p.save();
  p.setClipRect(QRectF(bar_x, BAR_Y - 1, BAR_W, BAR_H + 2));
  p.setBrush(QColor(BRAND));
  p.drawRoundedRect(segment_rect(_phase), BAR_H / 2, BAR_H / 2);
  p.restore();

  p.setPen(QColor(INK));
  p.setFont(QFont(FONT_FAMILY, 15, QFont::Bold));
  p.drawText(QRectF(16, BAR_Y + 30, w - 32, 34), Qt::AlignHCenter | Qt::AlignVCenter, _title);

  p.setPen(QColor(GRAY));
  p.setFont(QFont(FONT_FAMILY, 9, QFont::Normal));
  p.drawText(QRectF(16, h - 66, w - 32, 22), Qt::AlignHCenter | Qt::AlignVCenter, _status);
  p.drawText(QRectF(16, h - 42, w - 32, 20), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("v") + _ver);
  p.end();
}

}  // namespace orvu::splash
