/*
 * Shows the findings of a structure inspection as table rows and lets the user locate, repair,
 * keep or restore them. reload is the centre: it runs the inspection, replaces _findings, rebuilds
 * the table and puts the selection back. Rows carry a finding's uid and no pointer, so each action
 * looks its finding up again in the current list. Pointers from _row_finding and
 * _selected_findings last until the next reload, which a canvas change can trigger; actions that
 * change the project therefore copy what they need first.
 */
#include "mainwin/diag_dialog.h"

#include "canvas/canvas.h"
#include "conn/tnodes.h"
#include "mainwin/lib_grid.h"
#include "mainwin/main_window.h"
#include "models/project.h"
#include "models/records.h"
#include "prompts/prompts.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <set>

namespace orvu::mainwin {

namespace DG = orvu::diag;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Rebuilds the wall list through ensure_t_nodes and returns how many walls were added, moved or
// removed. If a wall keeps its uid on a shortened part and the other part gets a new uid, that
// counts as 2. Only uid and end points are compared, so a change in another property is not
// counted.
int repair_walls(MainWindow& win) {
  models::Project& pr = win.project;
  // By uid and ends: a wall the repair cuts and joins back the same is no change.
  using Ends = std::array<double, 4>;
  auto ends = [](const models::Wall& w) { return Ends{w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value()}; };
  std::unordered_map<std::string, Ends> before;
  for (const auto& w : pr.walls())
    if (w) before.try_emplace(w->uid, ends(*w));
  pr.walls() = conn::ensure_t_nodes(pr.walls(), [&pr](const std::string& tag) { return pr.new_uid(tag); });
  int changes = 0;
  std::unordered_set<std::string> after;
  for (const auto& w : pr.walls()) {
    // Null entries are passed over, and a uid that occurs twice is counted once.
    if (!w || !after.insert(w->uid).second) continue;
    auto it = before.find(w->uid);
    if (it == before.end() || it->second != ends(*w)) ++changes;
  }
  for (const auto& [uid, e] : before)
    if (!after.count(uid)) ++changes;
  // Runs after the new walls are in place, and even when the count is 0.
  win._migrate_room_keys();
  return changes;
}

// One shared instance, created on first use. Callers receive a changeable reference, and the
// dialog reaches inspection, repair and report solely through it, so replacing a function there
// affects all of its actions.
DiagService& diag_service() {
  static DiagService service{
      [](models::Project& p, bool keep) { return DG::inspect(p, keep); },
      [](models::Project& p, const DG::Finding& f, const DG::Topology& topology) { return DG::fix(p, f, topology); },
      [](const std::vector<DG::Finding>& found, const std::string& title, int n_kept) {
        return DG::report(found, title, n_kept);
      },
  };
  return service;
}

_DiagDialog::_DiagDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QStringLiteral("结构体检"));
  resize(940, 600);
  auto* lay = new QVBoxLayout(this);
  lbl_head = new QLabel(this);
  lbl_head->setWordWrap(true);
  lbl_head->setTextFormat(Qt::RichText);
  lay->addWidget(lbl_head);
  chk_kept = new QCheckBox(QStringLiteral("显示已保留（我之前点过「保留」的）"), this);
  // Changing the filter needs a new inspection, because kept findings are left out by inspect and
  // not hidden in the table.
  connect(chk_kept, &QCheckBox::toggled, this, [this](bool) { lib_guard("diag", [this] { reload(); }); });
  lay->addWidget(chk_kept);

  tab = new QTableWidget(0, static_cast<int>(COLS.size()), this);
  tab->setHorizontalHeaderLabels(COLS);
  tab->verticalHeader()->setVisible(false);
  tab->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows can be chosen at once; repair and keep work on the whole selection, locate on its
  // topmost row.
  tab->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tab->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tab->setWordWrap(true);
  QHeaderView* hh = tab->horizontalHeader();
  hh->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  hh->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  hh->setSectionResizeMode(2, QHeaderView::Interactive);
  tab->setColumnWidth(2, 320);
  hh->setSectionResizeMode(3, QHeaderView::Stretch);
  connect(tab, &QTableWidget::itemSelectionChanged, this, [this] { lib_guard("diag", [this] { _on_row(); }); });
  connect(tab, &QTableWidget::cellDoubleClicked, this, [this](int, int) { lib_guard("diag", [this] { _locate(); }); });
  lay->addWidget(tab, 1);

  txt = new QPlainTextEdit(this);
  txt->setReadOnly(true);
  txt->setMaximumHeight(120);
  txt->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  lay->addWidget(txt);

  auto* row = new QHBoxLayout;
  // Ties a button to a member function and wraps the call in lib_guard, as the other slots here
  // do.
  auto button = [&](const QString& text, const QString& tip, void (_DiagDialog::*slot)()) {
    auto* b = new QPushButton(text, this);
    b->setToolTip(tip);
    connect(b, &QPushButton::clicked, this, [this, slot] { lib_guard("diag", [this, slot] { (this->*slot)(); }); });
    row->addWidget(b);
    return b;
  };
  b_locate = button(QStringLiteral("定位"), QStringLiteral("在图上标出这条问题的位置，并选中相关墙 / 房间"),
                    &_DiagDialog::_locate);
  b_fix = button(QStringLiteral("修复"), QStringLiteral("按提示自动修（会进撤销栈，Ctrl+Z 可退回）"), &_DiagDialog::_fix);
  b_keep = button(QStringLiteral("保留"), QStringLiteral("我就要这样：此后不再提示这条（随方案保存）"), &_DiagDialog::_keep);
  b_restore = button(QStringLiteral("恢复全部保留项"), QStringLiteral("清空「保留」清单，让它们重新参与体检"),
                     &_DiagDialog::_restore_all);
  row->addStretch(1);
  row->addWidget(new QLabel(QStringLiteral("体检只做诊断，不会自动改方案。"), this));
  b_close = new QPushButton(QStringLiteral("关闭"), this);
  connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(b_close);
  lay->addLayout(row);

  connect(&win.canvas(), &canvas::Canvas::changed, this, [this] { lib_guard("diag", [this] { _on_canvas_changed(); }); });
  // Must stay last: filling the table selects a row, which runs _on_row, and that needs the text
  // box and the buttons to exist.
  reload();
}

int _DiagDialog::_kept_count() const {
  const Value& m = win.project.diag_ignored;
  return m.is_object() ? static_cast<int>(m.size()) : 0;
}

// Can run while the user is at work, so the selected uid is taken before the rows go and is
// restored afterwards.
void _DiagDialog::reload() {
  ++reloads;
  const std::optional<QString> keep = _sel_uid();
  const bool with_kept = chk_kept->isChecked();
  try {
    _findings = diag_service().inspect(win.project, with_kept);
  } catch (const std::exception& e) {
    // A failed inspection leaves an empty table. The message stays visible because _on_row leaves
    // the text alone when nothing is selected.
    _findings.clear();
    txt->setPlainText(QStringLiteral("结构体检失败：%1").arg(QString::fromUtf8(e.what())));
  }
  int errors = 0, warns = 0;
  // Findings of a further level would count in the total alone, so the two partial counts need not
  // add up to it.
  for (const DG::Finding& f : _findings) {
    if (f.level == "error") ++errors;
    if (f.level == "warn") ++warns;
  }
  const int kept = _kept_count();
  lbl_head->setText(QStringLiteral("发现 %1 条问题（错误 %2 · 可疑 %3）%4<br>错误 = 2D/3D 里一定会出错；可疑 = 可能是你的真实设计，看一眼再决定。")
                        .arg(_findings.size())
                        .arg(errors)
                        .arg(warns)
                        .arg(kept ? QStringLiteral("；另有 %1 条已保留").arg(kept) : QString()));
  // Old rows are cleared after _findings was replaced. If that raises a selection change, the
  // lookup by uid finds a current entry or nothing, not a stale one.
  tab->setRowCount(0);
  for (const DG::Finding& f : _findings) _add_row(f);
  _restore_uid(keep);
  _sync_buttons();
}

void _DiagDialog::_on_canvas_changed() {
  // While hidden, the dialog skips the inspection on each edit, so its rows may lag behind the
  // project until the next reload.
  if (isVisible()) reload();
}

void _DiagDialog::_add_row(const DG::Finding& f) {
  const int r = tab->rowCount();
  tab->insertRow(r);
  const QString uid = qs(f.uid());
  QString level = f.level == "error" ? QStringLiteral("错误") : QStringLiteral("可疑");
  if (win.project.diag_is_ignored(f.uid())) level += QStringLiteral("（已保留）");
  const QString reason =
      f.why.empty() ? qs(f.how) : qs(f.why) + QStringLiteral("\n处理：") + qs(f.how);
  const QStringList cells = {level, qs(f.where), qs(f.what), reason};
  for (int c = 0; c < cells.size(); ++c) {
    auto* it = new QTableWidgetItem(cells[c]);
    // The uid goes into all four cells because _sel_uid reads it from whichever selected cell
    // comes first.
    it->setData(Qt::UserRole, uid);
    it->setToolTip(qs(f.what) + u'\n' + qs(f.how));
    if (c == 0) it->setForeground(QColor(f.level == "error" ? "#C0392B" : "#B9770E"));
    tab->setItem(r, c, it);
  }
  tab->resizeRowToContents(r);
}

// The order of selectedItems is not guaranteed, so the topmost and then leftmost cell is searched
// for. With several rows selected, a reload therefore keeps just the upper one.
std::optional<QString> _DiagDialog::_sel_uid() const {
  const QList<QTableWidgetItem*> sel = tab->selectedItems();
  const QTableWidgetItem* first = nullptr;
  for (const QTableWidgetItem* it : sel)
    if (!first || it->row() < first->row() || (it->row() == first->row() && it->column() < first->column()))
      first = it;
  if (!first) return std::nullopt;
  return first->data(Qt::UserRole).toString();
}

// If the old finding is gone, for instance after a repair, the first row is selected instead; an
// empty table stays without a selection.
void _DiagDialog::_restore_uid(const std::optional<QString>& uid) {
  auto select = [this](int r) { tab->setCurrentCell(r, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows); };
  if (uid && !uid->isEmpty()) {
    for (int r = 0; r < tab->rowCount(); ++r) {
      const QTableWidgetItem* it = tab->item(r, 0);
      if (it && it->data(Qt::UserRole).toString() == *uid) return select(r);
    }
  }
  if (tab->rowCount() > 0) select(0);
}

// Without an argument it takes the current row, which is -1 when there is none. The result points
// into _findings, so do not hold it across a reload.
const DG::Finding* _DiagDialog::_row_finding(std::optional<int> row) const {
  const int r = row ? *row : tab->currentRow();
  if (r < 0) return nullptr;
  const QTableWidgetItem* it = tab->item(r, 0);
  if (!it) return nullptr;
  const std::string uid = it->data(Qt::UserRole).toString().toStdString();
  for (const DG::Finding& f : _findings)
    if (f.uid() == uid) return &f;
  return nullptr;
}

std::vector<const DG::Finding*> _DiagDialog::_selected_findings() const {
  // Selecting 3 rows yields up to 12 cells; the set reduces them to 3 row numbers in order from
  // top to bottom.
  std::set<int> rows;
  for (const QTableWidgetItem* it : tab->selectedItems()) rows.insert(it->row());
  std::vector<const DG::Finding*> out;
  for (int r : rows) {
    const DG::Finding* f = _row_finding(r);
    // Two rows with the same uid lead to the same finding, which is listed once.
    if (f && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
  }
  return out;
}

void _DiagDialog::_sync_buttons() {
  const auto sel = _selected_findings();
  b_locate->setEnabled(!sel.empty());
  b_keep->setEnabled(!sel.empty());
  // One repairable finding is enough to enable the button, since _fix filters out the others.
  b_fix->setEnabled(std::any_of(sel.begin(), sel.end(), [](const DG::Finding* f) { return f->fixable(); }));
  b_restore->setEnabled(_kept_count() > 0);
}

void _DiagDialog::_on_row() {
  _sync_buttons();
  std::vector<DG::Finding> sel;
  for (const DG::Finding* f : _selected_findings()) sel.push_back(*f);
  if (!sel.empty()) txt->setPlainText(qs(diag_service().report(sel, "选中的问题", 0)));
}

void _DiagDialog::_locate() {
  const auto sel = _selected_findings();
  if (sel.empty()) return;
  const DG::Finding f = *sel.front();  // a copy: switching storeys may reload the list
  // The storey is switched before the finding is marked, so the mark lands on the plan that is
  // shown. The text is set after that, because a reload caused by the switch would overwrite it.
  if (f.floor != win.project.cur) win._switch_floor(f.floor);
  win.canvas().show_finding(&f);
  txt->setPlainText(qs(diag_service().report({f}, "这条问题", 0)));
  win.statusBar()->showMessage(QStringLiteral("已定位：%1 —— %2").arg(qs(f.where), qs(f.what)), 6000);
}

void _DiagDialog::_fix() {
  std::vector<DG::Finding> todo;
  for (const DG::Finding* f : _selected_findings())
    if (f->fixable()) todo.push_back(*f);
  auto& ask = prompts::prompts();
  if (todo.empty()) {
    ask.inform(this, QStringLiteral("结构体检"), QStringLiteral("选中的问题都不能自动修复（按「原因 / 处理」里的步骤手工改）。"));
    return;
  }
  QStringList names;
  // The question names at most three places: with 5 findings it lists three and adds an ellipsis.
  for (std::size_t i = 0; i < todo.size() && i < 3; ++i) names << qs(todo[i].where);
  const QString list = names.join(QStringLiteral("、")) + (todo.size() > 3 ? QStringLiteral("…") : QString());
  if (!ask.confirm(this, QStringLiteral("结构体检 · 修复"),
                   QStringLiteral("要自动修复这 %1 条吗？\n%2\n\n修复会改方案数据（可 Ctrl+Z 退回），改完自动重跑体检。")
                       .arg(todo.size())
                       .arg(list)))
    return;
  canvas::Canvas& cv = win.canvas();
  // The undo step goes in only once something changed: a batch whose every
  // repair was refused (and put back) leaves the undo and redo lists alone.
  Value before = cv._snapshot();
  int changes = 0;
  QStringList notes;
  for (const DG::Finding& f : todo) {
    // Repairs apply to the current storey only; a finding from another one is noted as skipped.
    if (f.floor != win.project.cur) {
      notes << qs(f.where) + QStringLiteral("：不在当前楼层，跳过");
      continue;
    }
    const auto [n, msg] = diag_service().fix(win.project, f, [this] { return repair_walls(win); });
    changes += n;
    notes << qs(msg);
  }
  // The count alone could miss a change, so the snapshots are compared as well when it is 0.
  if (changes > 0 || !models::value_eq(cv._snapshot(), before)) cv._push(std::move(before));
  // Cached rooms are dropped before the change is announced, so listeners do not work from the old
  // ones.
  win.project.invalidate_rooms();
  cv.update();
  Q_EMIT cv.changed();
  // The signal above reloads only a visible dialog; this call makes _findings current in either
  // case before the leftovers are counted.
  reload();
  std::set<std::string> now;
  for (const DG::Finding& f : _findings) now.insert(f.uid());
  // A finding counts as left when its uid turns up again, so skipped ones are included.
  const auto left = std::count_if(todo.begin(), todo.end(), [&](const DG::Finding& f) { return now.count(f.uid()) > 0; });
  const QString tail = left ? QStringLiteral("\n仍有 %1 条没消除（见表格）。").arg(left) : QStringLiteral("\n相应问题已消除。");
  ask.inform(this, QStringLiteral("结构体检 · 修复结果"),
             QStringLiteral("改了 %1 处：\n%2%3").arg(changes).arg(notes.mid(0, 8).join(u'\n'), tail));
}

void _DiagDialog::_keep() {
  const auto sel = _selected_findings();
  if (sel.empty()) return;
  // Uids and places are copied out before the project is touched, as the pointers in sel end with
  // the reload.
  std::vector<std::pair<std::string, std::string>> keep;
  for (const DG::Finding* f : sel) keep.emplace_back(f->uid(), f->where);
  for (const auto& [uid, where] : keep) win.project.diag_ignore(uid, where);
  win._set_dirty(true);
  reload();
  win._refresh_diag_badge();
  win.statusBar()->showMessage(
      QStringLiteral("已保留 %1 条问题：以后不再提示（改了那处几何会重新提示）").arg(keep.size()), 6000);
}

// Empties the whole list after a confirmation. No undo step is pushed, here or in _keep; both mark
// the project dirty and then renew the table and the badge.
void _DiagDialog::_restore_all() {
  const int n = _kept_count();
  if (n == 0) return;
  if (!prompts::prompts().ask_yes_no(this, QStringLiteral("结构体检"), QStringLiteral("把 %1 条「保留」全部恢复提示？").arg(n)))
    return;
  win.project.diag_ignored = Value::object();
  win._set_dirty(true);
  reload();
  win._refresh_diag_badge();
}

}  // namespace orvu::mainwin
