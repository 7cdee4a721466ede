#pragma once
// The start-up card: logo, title, an indeterminate bar, a status line and the
// version, drawn by hand while the main window builds itself.

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

class QTimer;

namespace orvu::splash {

inline constexpr int CARD_W = 360;
inline constexpr int CARD_H = 360;
inline constexpr int LOGO_R = 56;
inline constexpr double BAR_W = 180.0;
inline constexpr double BAR_H = 6.0;
inline constexpr double BAR_Y = 206.0;
inline constexpr char BRAND[] = "#E8612F";
inline constexpr char INK[] = "#2F3540";
inline constexpr char GRAY[] = "#9A968C";
inline constexpr char TRACK[] = "#ECE8E0";

class Splash : public QWidget {
  Q_OBJECT

 public:
  Splash(const QString& icon_path, const QString& title, const QString& version);

  void set_status(const QString& text);
  // Shows `text` and lets pending events run, so the card repaints and animates.
  void progress(const QString& text);
  // Stops the animation and fades the card out; later calls do nothing.
  void fade_out();

  // What the card shows and how far it is (for observers and tests).
  const QString& status() const { return _status; }
  double phase() const { return _phase; }
  bool has_logo() const { return !_pixmap.isNull(); }
  QTimer* anim_timer() const { return _timer; }
  QTimer* fade_timer() const { return _fade_t; }
  void _set_phase(double phase) { _phase = phase; }

  // The geometry of one frame at `phase` on the fixed card.
  static double breathe(double phase);
  static QRectF logo_box(double phase);                          // at the origin
  static QRectF logo_target(const QSizeF& picture, double phase);  // fitted, centred on the logo centre
  static QRectF disc_rect(double phase);                         // fallback disc
  static QRectF segment_rect(double phase);                      // moving bar segment, before clipping

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private Q_SLOTS:
  void _tick();
  void _fade_step();

 private:
  QString _title;
  QString _ver;
  QString _status;
  double _phase = 0.0;
  QPixmap _pixmap;
  QTimer* _timer = nullptr;
  QTimer* _fade_t = nullptr;
};

}  // namespace orvu::splash
