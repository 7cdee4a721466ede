#pragma once
// The structure check "结构体检": the current storey's findings in a table,
// to locate on the plan, repair in one undo step, keep or bring back. It
// re-runs the check after every plan change while it is shown.

#include "diag/diag.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orvu::mainwin {

class MainWindow;

// What the dialog asks of the plan diagnostics; tests put a fake in place.
struct DiagService {
  std::function<std::vector<diag::Finding>(models::Project&, bool keep_ignored)> inspect;
  // (changes made, message); `topology` re-runs the wall repair and answers its changes.
  std::function<std::pair<int, std::string>(models::Project&, const diag::Finding&, const diag::Topology& topology)>
      fix;
  std::function<std::string(const std::vector<diag::Finding>&, const std::string& title, int n_kept)> report;
};
// The service in use (the diagnostics module's, until replaced).
DiagService& diag_service();
// The wall repair of the current storey with the project's uids, the room
// data carried over: the number of walls added, removed or moved.
int repair_walls(MainWindow& win);

class _DiagDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QStringList COLS = {"等级", "位置", "问题", "原因 / 处理"};

  explicit _DiagDialog(MainWindow& win);

  void reload();
  void _on_canvas_changed();
  void _add_row(const diag::Finding& f);
  std::optional<QString> _sel_uid() const;
  void _restore_uid(const std::optional<QString>& uid);
  const diag::Finding* _row_finding(std::optional<int> row = std::nullopt) const;
  std::vector<const diag::Finding*> _selected_findings() const;
  void _sync_buttons();
  void _on_row();
  void _locate();
  void _fix();
  void _keep();
  void _restore_all();

  MainWindow& win;
  std::vector<diag::Finding> _findings;
  QLabel* lbl_head = nullptr;
  QCheckBox* chk_kept = nullptr;
  QTableWidget* tab = nullptr;
  QPlainTextEdit* txt = nullptr;
  QPushButton *b_locate = nullptr, *b_fix = nullptr, *b_keep = nullptr, *b_restore = nullptr, *b_close = nullptr;
  int reloads = 0;

 private:
  int _kept_count() const;
};

}  // namespace orvu::mainwin
