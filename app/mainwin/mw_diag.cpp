// Live diagnosis switch, the diagnosis badge, the findings list, and the
// room-function analysis on request.

#include "diag/diag.h"
#include "mainwin/diag_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/status_bar.h"
#include "mainwin/zone_dialog.h"
#include "zone/zone.h"
#include "prompts/prompts.h"

#include <QAction>
#include <QStatusBar>

namespace orvu::mainwin {

namespace DG = orvu::diag;
namespace ZR = orvu::zone;

namespace {

const QString BADGE_GREY = QStringLiteral("color:rgba(47,53,64,0.62);padding:0 8px;");

}  // namespace

void MainWindow::_toggle_diag(std::optional<bool> on) {
  if (on) _canvas->show_diag = *on;
  if (act_diag) act_diag->setChecked(_canvas->show_diag);
  if (_canvas->show_diag) _canvas->_diag_stamp.reset();
  else _canvas->clear_finding();
  _canvas->update();
  _refresh_diag_badge();
}

void MainWindow::_refresh_diag_badge() {
  if (!lbl_diag) return;
  if (_canvas && !_canvas->show_diag) {
    lbl_diag->setText(QStringLiteral("结构体检：已关"));
    lbl_diag->setToolTip(QStringLiteral("红线提示已关（点一下打开）"));
    lbl_diag->setStyleSheet(BADGE_GREY);
    return;
  }
  std::pair<int, int> n;
  try {
    n = DG::count(project);
  } catch (const std::exception&) {
    lbl_diag->setText(QString());
    return;
  }
  _set_diag_badge(n.first, n.second);
}

void MainWindow::_set_diag_badge(int errors, int warns) {
  if (errors > 0 || warns > 0) {
    lbl_diag->setText(QStringLiteral("结构体检：%1 处错误 / %2 处可疑（图上红线）").arg(errors).arg(warns));
    lbl_diag->setToolTip(QStringLiteral("有问题的墙已经在图上标成红线；点这里看清单逐条定位/修复/保留"));
    lbl_diag->setStyleSheet(QStringLiteral("color:#C0392B;padding:0 8px;"));
  } else {
    lbl_diag->setText(QStringLiteral("结构体检：通过"));
    lbl_diag->setToolTip(QStringLiteral("没有发现结构问题（画图时会随时自动体检）"));
    lbl_diag->setStyleSheet(BADGE_GREY);
  }
}

void MainWindow::_open_diag() {
  if (_diag_dlg && _diag_dlg->isVisible()) {
    _diag_dlg->raise();
    _diag_dlg->activateWindow();
    _diag_dlg->reload();
    return;
  }
  // A closed list is hidden, not gone: it is replaced by a fresh one.
  if (_diag_dlg) _diag_dlg->deleteLater();
  _diag_dlg = new _DiagDialog(*this);
  _diag_dlg->setModal(false);
  connect(_diag_dlg, &QDialog::finished, this, [this](int) { _refresh_diag_badge(); });
  _diag_dlg->show();
}

void MainWindow::_zone_analyze() {
  const QString title = QStringLiteral("户型功能区分析");
  auto& ask = prompts::prompts();
  Value res;
  try {
    // Names and uses the user set stand; the rest is judged afresh.
    res = ZR::analyze(project, ZR::user_rooms(project), true);
  } catch (const std::exception& e) {
    ask.warn(this, title, QStringLiteral("分析失败：%1").arg(QString::fromUtf8(e.what())));
    return;
  }
  const Value& rooms = get(res, "rooms");
  if (!rooms.is_array() || rooms.empty()) {
    ask.inform(this, title,
               QStringLiteral("没有识别到闭合的房间：先把墙画出来（或「吸色墙」识别）——墙要围成闭合环，才能划分功能区。"));
    return;
  }
  {
    _ZoneDialog dlg(this, res);
    if (ask.run_dialog(dlg) != QDialog::Accepted) return;
  }
  // One undo step brings every name and use back as it was.
  _canvas->_push();
  int n = 0;
  try {
    n = ZR::apply(project, res);
  } catch (const std::exception& e) {
    _canvas->undo();  // takes back what was written before the failure
    _canvas->_redo.clear();
    ask.warn(this, title, QStringLiteral("划分失败：%1").arg(QString::fromUtf8(e.what())));
    return;
  }
  _canvas->update();
  _on_changed();
  _refresh_rooms();
  statusBar()->showMessage(QStringLiteral("已按整张户型图重新划分功能区（%1 个房间）").arg(n));
}

}  // namespace orvu::mainwin
