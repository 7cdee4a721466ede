#pragma once
// The right page "底图": the current storey's underlay (import, remove, show,
// snap, opacity, scale, calibration, rotation, position), the colour-pick wall
// detector and the thickness of walls drawn from now on. It keeps no values of
// its own: `refresh` copies them in, the handlers write them back.

#include "base/value.h"

#include <QWidget>

class QAbstractSlider;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace orvu::mainwin {

class MainWindow;

// Slider percent of a stored opacity: round(int(alpha) x 100 / 255); a value
// that is no finite number in range counts as BG_ALPHA.
int bg_alpha_percent(const Value& alpha);
// Stored opacity of a slider percent: round(v x 255 / 100), ties to even.
int bg_alpha_of(int percent);
// A stored number, or `def` when it is missing, no finite number or out of any
// sensible range (and, with `zero_is_default`, when it is 0).
double bg_number(const Value& v, double def, bool zero_is_default = false);

class _BgPanel : public QWidget {
  Q_OBJECT

 public:
  explicit _BgPanel(MainWindow& win);

  void refresh();
  void _fill(QDoubleSpinBox* w, double val);
  void _fill(QAbstractSlider* w, double val);
  void _fill(QSpinBox* w, double val);
  // The current storey's underlay record, or null when it is missing or empty.
  Value* _bg();
  void _set_pick_ui(bool on);
  void _sync_pick_ui();

  void _on_remove();
  void _on_clear();
  void _on_pick_bg(bool on);
  void _on_mode(const QString& m);
  void _on_show(bool on);
  void _on_snap(bool on);
  void _on_pick(const std::string& kind);
  void _on_tol(int v);
  void _on_minlen(int v);
  void _on_alpha(int v);
  void _on_alpha_done();
  void _on_plan_alpha(int v);
  void _on_mpp(double v);
  void _on_rot(double v);
  void _on_pos();
  void _on_cal();
  void _on_thick(int v);

  MainWindow& win;
  bool _lock = false;
  QLabel* lb_state = nullptr;
  QPushButton *btn_import = nullptr, *btn_remove = nullptr, *btn_pick = nullptr, *btn_pick_wall = nullptr;
  QCheckBox *chk_on = nullptr, *chk_snap = nullptr;
  QSpinBox *sp_tol = nullptr, *sp_minlen = nullptr, *sp_thick = nullptr;
  QPushButton *btn_clear = nullptr, *btn_cal = nullptr;
  QSlider *sld_alpha = nullptr, *sld_plan = nullptr;
  QDoubleSpinBox *sp_mpp = nullptr, *sp_rot = nullptr, *sp_x = nullptr, *sp_y = nullptr;
  QLabel* lb_tip = nullptr;
  int refreshes = 0;

 private:
  void _status(const QString& text);
};

}  // namespace orvu::mainwin
