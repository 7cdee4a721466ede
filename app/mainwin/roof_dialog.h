#pragma once
// The roof dialog: a gallery of roof styles, every roof parameter, the styles
// of the side wings, a live summary with the code check, build and reset.
// It keeps no copy of the parameters: each control writes its one value into
// the project at once through the main window, so closing keeps every change.

#include "base/value.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace orvu::mainwin {

class MainWindow;

class _RoofDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int THUMB_W = 148;
  static constexpr int THUMB_H = 104;

  // The dialog's opening size and the gallery's column count.
  struct Geometry {
    QSize size;
    int ncol = 3;
  };
  // From the main window's size (0 reads as 1280 x 800) and its screen's
  // available size when known.
  static Geometry _geometry(QSize window, std::optional<QSize> available);

  explicit _RoofDialog(MainWindow& win);

  MainWindow& win;
  bool _loading = true;

  QLabel* lb_head = nullptr;
  QWidget* style_box = nullptr;
  // Style key -> gallery button, in the order the buttons were made ("" = no style).
  std::vector<std::pair<std::string, QToolButton*>> _style_btns;
  std::deque<std::string> _warm_q;

  QComboBox* cb_floor = nullptr;
  QDoubleSpinBox* sp_pitch = nullptr;
  QSpinBox* sp_eave = nullptr;
  QSpinBox* sp_eave_e = nullptr;
  QSpinBox* sp_t = nullptr;
  QComboBox* cb_mat = nullptr;
  QDoubleSpinBox* sp_prof = nullptr;
  QSpinBox* sp_flare = nullptr;
  QSpinBox* sp_flare_l = nullptr;
  QDoubleSpinBox* sp_s = nullptr;
  QComboBox* cb_ridge = nullptr;
  QSpinBox* sp_para = nullptr;
  QSpinBox* sp_dormer = nullptr;
  QCheckBox* ck_line = nullptr;
  QCheckBox* ck_tile = nullptr;
  QComboBox* cb_grade = nullptr;
  QCheckBox* ck_struc = nullptr;
  QCheckBox* ck_auto = nullptr;
  QCheckBox* ck_avoid = nullptr;
  QCheckBox* ck_mem3d = nullptr;
  QCheckBox* ck_gable = nullptr;

  QVBoxLayout* part_box = nullptr;
  // (area to 0.1 m², style name) per volume of the rows now shown.
  std::optional<std::vector<std::pair<double, std::string>>> _parts_sig;

  // A member's switch and its section width, section height and spacing boxes.
  struct MemRow {
    QCheckBox* on = nullptr;
    std::array<QSpinBox*, 3> fields{};
  };
  std::map<std::string, MemRow> w_mem;

  QLabel* lb_plan = nullptr;
  QLabel* lb_chk = nullptr;
  QPushButton* btn_build = nullptr;
  QPushButton* btn_reset = nullptr;
  QPushButton* btn_close = nullptr;

  // ---- factories
  QDoubleSpinBox* _dbl(double lo, double hi, double step, double val, const QString& tip);
  QSpinBox* _int(double lo, double hi, double step, double val, const QString& tip);
  std::function<void(double)> _num(const std::string& key);
  QToolButton* _style_btn(const std::string& key, const QString& name);

  // ---- handlers (each returns at once while _loading)
  void _flag(const std::string& key, bool v);
  void _on_floor(int);
  void _on_mat(int);
  void _on_ridge(int);
  void _on_grade(int);
  void _mem(const std::string& key, const std::string& field, const Value& v);
  void _pick_style(const std::string& key);
  void _mark_style(const std::string& key);
  void _warm();

  // ---- per-volume rows. `k` is the stored per-volume entry of a row: the
  // plan entry's volume index `part_k`, else the row's position.
  void _fill_parts(const Value& pl);
  QString _cur_part_style(long long k) const;
  void _on_part(long long k, QComboBox* cb);

  // ---- synchronisation, summary, build and reset
  void _sync();
  void _refresh();
  void _build();
  void _reset();

 private:
  // Shows the normalised parameters `p` in every control (under _loading).
  void _show(const Value& p);
  // Runs a handler as a slot: an error is printed and what was stored stays.
  void _slot(const char* what, const std::function<void()>& f);
  // Stores one roof parameter through the main window.
  void _store(const std::string& key, Value v);
};

}  // namespace orvu::mainwin
