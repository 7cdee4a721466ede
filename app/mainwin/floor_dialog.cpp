/*
 * Edits the project's storeys directly and redraws the dialog from the project after each change,
 * so the widgets hold no state of their own. User signals run their handler through the canvas's
 * command call, under one shared name. Handlers change the project first, then let the window
 * catch up, then rebuild the list and the fields. Refilling widgets emits the same signals as a
 * user's edit, so `_loading` is held meanwhile and the handlers return early on it.
 */
#include "mainwin/floor_dialog.h"

#include "base/num.h"
#include "canvas/canvas.h"
#include "mainwin/lib_grid.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"
#include "mainwin/view_dialog.h"
#include "prompts/prompts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace orvu::mainwin {

// The range test comes before the cast because converting a double outside int's range is
// undefined; 1e9 still fits. For example 2850.4 gives 2850, while NaN or 1e12 gives 0.
int storey_h_mm(double h) {
  if (!std::isfinite(h) || std::fabs(h) > 1e9) return 0;
  return static_cast<int>(num::round_int(h));
}

_FloorDialog::_FloorDialog(MainWindow& w) : QDialog(&w), win(w), p(w.project) {
  setWindowTitle(QStringLiteral("楼层设置"));
  setMinimumWidth(560);
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top);

  auto* left = new QVBoxLayout;
  lst = new QListWidget(this);
  lst->setMinimumWidth(250);
  lst->setMinimumHeight(230);
  connect(lst, &QListWidget::currentRowChanged, this, [this](int i) { win.canvas().command(QStringLiteral("楼层管理"), [&] { _pick(i); }); });
  left->addWidget(lst);
  auto* btns = new QHBoxLayout;
  auto button = [&](const QString& text, const std::function<void()>& f) {
    auto* b = new QPushButton(text, this);
    b->setMinimumWidth(52);
    // `f` is captured by copy, since the reference parameter is gone by the time of a click.
    connect(b, &QPushButton::clicked, this, [this, f] { win.canvas().command(QStringLiteral("楼层管理"), f); });
    btns->addWidget(b);
  };
  button(QStringLiteral("新增"), [this] { _add(false); });
  button(QStringLiteral("复制"), [this] { _add(true); });
  button(QStringLiteral("删除"), [this] { _del(); });
  button(QStringLiteral("上移"), [this] { _move(-1); });
  button(QStringLiteral("下移"), [this] { _move(1); });
  left->addLayout(btns);
  top->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  ed_name = new QLineEdit(this);
  ed_name->setPlaceholderText(QStringLiteral("留空 = 按层号叫「一层 / 二层」"));
  connect(ed_name, &QLineEdit::editingFinished, this, [this] { win.canvas().command(QStringLiteral("楼层管理"), [this] { _apply_name(); }); });
  form->addRow(QStringLiteral("层名"), ed_name);
  sp_h = new QSpinBox(this);
  sp_h->setRange(0, 10000);
  sp_h->setSingleStep(100);
  sp_h->setSuffix(QStringLiteral(" mm"));
  // The special text replaces the number at the minimum of the range, so it appears exactly when
  // the value is 0.
  sp_h->setSpecialValueText(QStringLiteral("跟随全屋层高"));
  connect(sp_h, &QSpinBox::valueChanged, this, [this](int v) { win.canvas().command(QStringLiteral("楼层管理"), [&] { _apply_h(v); }); });
  form->addRow(QStringLiteral("层高"), sp_h);
  lbl_z = new QLabel(this);
  form->addRow(QStringLiteral("楼面标高"), lbl_z);
  chk_vis = new QCheckBox(QStringLiteral("在 3D 预览中显示本层"), this);
  connect(chk_vis, &QCheckBox::toggled, this, [this](bool on) { win.canvas().command(QStringLiteral("楼层管理"), [&] { _apply_vis(on); }); });
  form->addRow(QString(), chk_vis);
  right->addLayout(form);
  auto* help = new QLabel(QStringLiteral("层高 = 本层楼面到上层楼面的高度（0 = 跟随全屋默认层高）。\n"
                                         "楼面标高 = 下方各层层高累加，一层为 ±0.000。\n"
                                         "⚠ 层序决定标高：要改标高就用「上移 / 下移」或改层高。"),
                          this);
  right->addWidget(help);
  right->addStretch(1);
  top->addLayout(right);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close accepts the dialog; there is nothing to cancel, as edits are already in the project.
  connect(box->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::accept);
  root->addWidget(box);
  // Must come last: it fills the widgets created above.
  _reload();
}

// Tests the storey's own height but prints the one from floor_h. An own height of 0 or a
// non-finite one reads as following the whole house, as does a result that rounds to 0.
QString _FloorDialog::_row_text(int i) {
  const double own = p.floor_at(i).h;
  const QString height = std::isfinite(own) && own != 0.0 && storey_h_mm(p.floor_h(i)) != 0
                             ? QStringLiteral("%1 mm").arg(storey_h_mm(p.floor_h(i)))
                             : QStringLiteral("跟随全屋");
  return QString::fromStdString(p.floor_name(i)) + QStringLiteral("　") + _elev_text(Value(p.floor_z(i))) +
         QStringLiteral("　层高 ") + height;
}

void _FloorDialog::_reload() {
  {
    // Clearing and reselecting emit currentRowChanged; without the hold, _pick would switch the
    // project's current storey halfway through the rebuild.
    FlagHold hold(_loading);
    const int cur = p.cur;
    lst->clear();
    for (int i = 0; i < p.floor_count(); ++i) lst->addItem(_row_text(i));
    // Clamps a stale index: with three rows, a `cur` of 3 selects row 2.
    lst->setCurrentRow(std::max(0, std::min(cur, lst->count() - 1)));
  }
  _fill();
}

void _FloorDialog::_fill() {
  const int i = lst->currentRow();
  if (i < 0) return;
  // Without the hold the displayed value would be written back: a stored height of 2850.4 would
  // become 2850, and one of 12000 would be cut to the spin box's 10000.
  FlagHold hold(_loading);
  const models::Floor& f = p.floor_at(i);
  ed_name->setText(QString::fromStdString(f.name));
  sp_h->setValue(storey_h_mm(f.h));
  chk_vis->setChecked(f.visible);
  lbl_z->setText(QStringLiteral("%1（第 %2 层，共 %3 层）")
                     .arg(_elev_text(Value(p.floor_z(i))))
                     .arg(i + 1)
                     .arg(p.floor_count()));
}

void _FloorDialog::_pick(int i) {
  // The list reports -1 when no row is current.
  if (i < 0 || _loading) return;
  p.set_cur(i);
  win._after_floor_change();
  _fill();
}

void _FloorDialog::_apply_name() {
  if (_loading) return;
  const int i = lst->currentRow();
  if (i < 0) return;
  p.set_floor_prop(i, ed_name->text().toStdString());
  _after_edit();
}

void _FloorDialog::_apply_h(int v) {
  if (_loading) return;
  const int i = lst->currentRow();
  if (i < 0) return;
  // The name is passed as nullopt so that only the height carries a value; 0 is what the list
  // shows as following the whole house.
  p.set_floor_prop(i, std::nullopt, Value(static_cast<double>(v)));
  _after_edit();
}

void _FloorDialog::_apply_vis(bool on) {
  if (_loading) return;
  const int i = lst->currentRow();
  if (i < 0) return;
  p.set_floor_prop(i, std::nullopt, std::nullopt, on);
  _after_edit();
}

void _FloorDialog::_after_edit() {
  win._refresh_floor_label();
  if (win.view3d_dlg) win.view3d_dlg->reload_view();
  win._set_dirty(true);
  // The row is read before _reload, which selects the project's current storey instead. The whole
  // list is rebuilt because one height shifts the elevation of the storeys above: raising the
  // first from 2800 to 3000 lifts the second by 200.
  const int row = lst->currentRow();
  _reload();
  lst->setCurrentRow(row);
  win.canvas().update();
}

void _FloorDialog::_add(bool copy_current) {
  p.add_floor(copy_current);
  win._after_floor_change();
  // Read only after the project and the window have settled, so the selection follows whatever
  // storey is current then.
  const int cur = p.cur;
  _reload();
  lst->setCurrentRow(cur);
}

void _FloorDialog::_del() {
  // Stops before the window is asked, so the last storey stays.
  if (p.floor_count() <= 1) {
    prompts::prompts().inform(this, QStringLiteral("删除楼层"), QStringLiteral("方案至少要保留一层。"));
    return;
  }
  win._del_floor();
  _reload();
}

void _FloorDialog::_move(int d) {
  // A refused move leaves everything as it is, without a refresh.
  if (!p.move_floor(p.cur, d)) return;
  win._after_floor_change();
  const int cur = p.cur;
  _reload();
  lst->setCurrentRow(cur);
}

}  // namespace orvu::mainwin
