// Storey commands: the storey menu, switching, adding, deleting, moving, the
// settings dialog, the status-bar label and the refresh after every change.

#include "mainwin/bg_panel.h"
#include "mainwin/floor_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"
#include "mainwin/property_panel.h"
#include "mainwin/view_dialog.h"
#include "prompts/prompts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace orvu::mainwin {

namespace {

QString floor_name(models::Project& p, std::optional<int> i = std::nullopt) {
  return QString::fromStdString(p.floor_name(i));
}

QString floor_elev(models::Project& p, std::optional<int> i = std::nullopt) { return _elev_text(Value(p.floor_z(i))); }

}  // namespace

QMenu* MainWindow::_build_floor_menu() {
  auto* m = new QMenu(QStringLiteral("楼层"), this);
  m->setProperty("iconKey", "floor");
  connect(m, &QMenu::aboutToShow, this, [this] { _refresh_floor_menu(); });
  menu_floors = m;
  _refresh_floor_menu();
  return m;
}

void MainWindow::_refresh_floor_menu() {
  QMenu* m = menu_floors;
  if (!m) return;
  // Runs inside an entry's triggered signal too: the entries go later, once
  // the delivery has ended, instead of at once through clear().
  for (QAction* a : m->actions()) {
    m->removeAction(a);
    if (a->parent() == m) a->deleteLater();
  }
  const int n = project.floor_count();
  const int cur = project.cur;
  auto entry = [&](const QString& text, auto fn, bool enabled = true) {
    auto* a = new QAction(text, m);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, fn);
    m->addAction(a);
  };
  auto sep = [&] {
    auto* a = new QAction(m);
    a->setSeparator(true);
    m->addAction(a);
  };
  // The commands come first, so that a new storey never moves one of them
  // under the pointer; the storeys follow.
  entry(QStringLiteral("新增楼层"), [this] { _add_floor(false); });
  entry(QStringLiteral("复制当前层"), [this] { _add_floor(true); });
  entry(QStringLiteral("删除当前层"), [this] { _del_floor(); }, n > 1);
  entry(QStringLiteral("当前层上移"), [this] { _move_floor(-1); }, cur > 0);
  entry(QStringLiteral("当前层下移"), [this] { _move_floor(+1); }, cur < n - 1);
  entry(QStringLiteral("楼层设置…"), [this] { _floor_settings(); });
  sep();
  const QChar ideo(0x3000);
  for (int i = 0; i < n; ++i) {
    const QString mark = i == cur ? QStringLiteral("●") : QString(ideo);
    auto* a = new QAction(mark + u' ' + floor_name(project, i) + ideo + floor_elev(project, i), m);
    a->setCheckable(true);
    a->setChecked(i == cur);
    connect(a, &QAction::triggered, this, [this, i] { _switch_floor(i); });
    m->addAction(a);
  }
}

void MainWindow::_switch_floor(long long i) {
  if (i < 0 || i >= project.floor_count() || i == project.cur) return;
  project.set_cur(static_cast<int>(i));
  _after_floor_change();
}

void MainWindow::_add_floor(bool copy_current) {
  project.add_floor(copy_current);
  _after_floor_change();
  statusBar()->showMessage(QStringLiteral("已新增 ") + floor_name(project) + QStringLiteral("（") + floor_elev(project) +
                               QStringLiteral("）") +
                               (copy_current ? QStringLiteral("——复制自上一层，所有构件已重新编号")
                                             : QStringLiteral("——空层，可从零画，也可「复制当前层」")),
                           4000);
}

void MainWindow::_del_floor() {
  auto& ask = prompts::prompts();
  if (project.floor_count() <= 1) {
    ask.inform(this, QStringLiteral("删除楼层"), QStringLiteral("方案至少要保留一层。"));
    return;
  }
  const QString text = QStringLiteral("删除「") + floor_name(project) +
                       QStringLiteral("」？\n该层的墙、门窗、家具、房间设置会一并删除。");
  if (!ask.ask_yes_no(this, QStringLiteral("删除楼层"), text)) return;
  project.del_floor();
  _after_floor_change();
}

void MainWindow::_move_floor(int d) {
  if (project.move_floor(project.cur, d)) _after_floor_change();
}

void MainWindow::_floor_settings() {
  {
    _FloorDialog dlg(*this);
    prompts::prompts().run_dialog(dlg);
  }
  _after_floor_change();
}

void MainWindow::_refresh_floor_label() {
  if (!lbl_floor) return;
  const int n = project.floor_count();
  const QString name = floor_name(project), elev = floor_elev(project);
  QString text = name + QStringLiteral("  ") + elev;
  if (n > 1) text += QStringLiteral("  · %1/%2 层").arg(project.cur + 1).arg(n);
  lbl_floor->setText(text);
  lbl_floor->setToolTip(QStringLiteral("当前楼层：%1（楼面标高 %2）\n共 %3 层；编辑区右上角「楼层」下拉可切换 / 增删")
                            .arg(name, elev)
                            .arg(n));
}

void MainWindow::_after_floor_change() {
  canvas::Canvas& cv = *_canvas;
  // Wall solids belong to one storey.
  cv._solid_cache.reset();
  cv.selection.reset();
  Q_EMIT cv.selection_changed(std::nullopt);
  cv.auto_fit();
  cv.update();
  panel_prop->refresh(std::nullopt);
  _refresh_rooms();
  _refresh_floor_label();
  _refresh_floor_menu();
  // The badge counts the current storey's findings: another storey, another count.
  _refresh_diag_badge();
  if (view3d_dlg) view3d_dlg->reload_view();
  _set_dirty(true);
  statusBar()->showMessage(QStringLiteral("当前：%1（%2）").arg(floor_name(project), floor_elev(project)), 3000);
}

}  // namespace orvu::mainwin
