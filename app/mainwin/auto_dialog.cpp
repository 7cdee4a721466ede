/*
 * Lets the user choose a level, a style and optional picks, previews the resulting furnishing plan
 * and applies it to the project. The controls only collect options: generate() turns them into a
 * plan, _show() displays its summary and enables the apply button, and apply() writes that plan
 * into the project. The stored plan must match the controls, so a changed choice discards it and
 * disables the button until the next preview. Picks for floor, ceiling, furniture and lamps are
 * kept per room, and one set of widgets shows the selected room's entry.
 */
#include "mainwin/auto_dialog.h"

#include "autogen/rule_base.h"
#include "autogen/whole_house.h"
#include "data/styles.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/main_window.h"
#include "mainwin/thumbs.h"
#include "models/room.h"
#include "prompts/prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace orvu::mainwin {

namespace A = orvu::autogen;
namespace D = orvu::data;

namespace {

// Anything that is not a string, null included, becomes an empty QString, which the combo boxes
// here use as "no pick".
QString qtext(const Value& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

// "按方案" (no pick, data empty), then every key -> name entry of the map.
void fill_combo(QComboBox* c, const Value& names) {
  // This entry must stay first and keep its empty data: select_data() falls back to index 0, and
  // picks() and _store_room() leave out a choice whose data is empty.
  c->addItem(QStringLiteral("按方案"), QString());
  for (const auto& [k, v] : names.items()) c->addItem(qtext(v), QString::fromStdString(k));
}

// Top items per category, checkable leaves per model (data: its key).
void fill_tree(QTreeWidget* t, const Value& by_cat) {
  t->setHeaderHidden(true);
  for (const auto& [cat, models] : by_cat.items()) {
    auto* top = new QTreeWidgetItem(t, {QString::fromStdString(cat)});
    // Enabled only, a category row can be opened but neither selected nor ticked.
    top->setFlags(Qt::ItemIsEnabled);
    for (const auto& [k, v] : models.items()) {
      auto* leaf = new QTreeWidgetItem(top, {qtext(v)});
      leaf->setData(0, Qt::UserRole, QString::fromStdString(k));
      leaf->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      // An explicit state is needed for the check box to appear at all; the user-checkable flag
      // alone does not draw one.
      leaf->setCheckState(0, Qt::Unchecked);
    }
  }
}

// Collects the ticked leaves in tree order; with none ticked the result is an empty array, which
// _store_room() treats as no choice.
Value checked_keys(const QTreeWidget* t) {
  Value out = Value::array();
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    for (int j = 0; j < t->topLevelItem(i)->childCount(); ++j) {
      const QTreeWidgetItem* leaf = t->topLevelItem(i)->child(j);
      if (leaf->checkState(0) == Qt::Checked) out.push_back(leaf->data(0, Qt::UserRole).toString().toStdString());
    }
  return out;
}

// Sets every leaf, not just the listed ones, so ticks left over from another room are cleared; a
// value that is no array clears them all. Changing a state emits itemChanged, which is why
// _load_room() raises its flag first.
void check_keys(QTreeWidget* t, const Value& keys) {
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    for (int j = 0; j < t->topLevelItem(i)->childCount(); ++j) {
      QTreeWidgetItem* leaf = t->topLevelItem(i)->child(j);
      const std::string k = leaf->data(0, Qt::UserRole).toString().toStdString();
      const bool on = keys.is_array() && std::find(keys.begin(), keys.end(), Value(k)) != keys.end();
      leaf->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

void select_data(QComboBox* c, const Value& key) {
  // A missing key turns into empty text and so finds the "按方案" entry; a key that is not in the
  // list gives -1 and ends at index 0 as well.
  const int i = c->findData(qtext(key));
  c->setCurrentIndex(i < 0 ? 0 : i);
}

QString count_text(const Value& stats, const char* key) {
  const Value& v = get(stats, key);
  return v.is_number_integer() ? QString::number(v.get<long long>()) : QStringLiteral("0");
}

}  // namespace

// Builds the controls from top to bottom and sets the first level last. Signals are connected
// after the initial values are set, because their handlers end in _drop_preview(), which needs the
// apply button, and that is created near the end.
_AutoDialog::_AutoDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QStringLiteral("一键生成装修方案"));
  setModal(true);
  resize(700, 700);
  auto* lay = new QVBoxLayout(this);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("档次："), this));
  grp = new QButtonGroup(this);
  grp->setExclusive(true);
  int i = 0;
  for (const std::string& key : A::LEVEL_ORDER()) {
    const Value& rec = A::level_record(key);
    const QString k = QString::fromStdString(key);
    auto* b = new QPushButton(qtext(get(rec, "name")), this);
    b->setCheckable(true);
    b->setChecked(key == "standard");
    b->setToolTip(qtext(get(rec, "tagline")));
    // The key is captured by value because k ends with this loop pass while the button lives on.
    connect(b, &QPushButton::clicked, this, [this, k] { on_level(k); });
    grp->addButton(b, i++);
    _btns.append({k, b});
    row->addWidget(b);
  }
  row->addStretch(1);
  lay->addLayout(row);

  lay->addWidget(new QLabel(QStringLiteral("风格："), this));
  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  sgrp = new QButtonGroup(this);
  sgrp->setExclusive(true);
  // The extra entry with an empty key becomes the button that follows the level's own style; it is
  // the one checked at the start.
  std::vector<std::pair<std::string, std::string>> entries{{"", ""}};
  for (const auto& e : A::STYLE_NAMES()) entries.push_back(e);
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    const auto& [key, name] = entries[static_cast<std::size_t>(n)];
    const QString k = QString::fromStdString(key);
    auto* b = new QPushButton(key.empty() ? QStringLiteral("跟随档次") : QString::fromStdString(name), this);
    b->setCheckable(true);
    b->setChecked(key.empty());
    if (key.empty()) {
      b->setToolTip(QStringLiteral("用该档次的默认风格（简装=现代简约，精装=奶油原木，豪华装=意式轻奢）"));
    } else {
      const Value& st = D::style_of(key);
      b->setIcon(_mk_pix(38, 20, [&st](QPainter& p, int pw, int ph) { _style_chip(p, st, pw, ph, 2); }));
      b->setIconSize(QSize(38, 20));
      b->setToolTip(QString::fromStdString(name) + QStringLiteral("：") + qtext(get(A::preset(key), "tagline")));
    }
    connect(b, &QPushButton::clicked, this, [this, k] { on_style(k); });
    sgrp->addButton(b, n);
    _style_btns.append({k, b});
    // Four buttons to a row: n = 5 lands in row 1, column 1.
    grid->addWidget(b, n / 4, n % 4);
  }
  lay->addLayout(grid);

  lv_tip = new QLabel(this);
  lv_tip->setWordWrap(true);
  lay->addWidget(lv_tip);

  cb_clear = new QCheckBox(
      QStringLiteral("生成前清空现有家具（不勾选 = 只替换上次「一键装修」摆的那批，你手动摆的保留）"), this);
  cb_clear->setChecked(true);
  cb_clear->setToolTip(QStringLiteral("勾选（默认）= 全部家具清掉重摆。\n"
                                      "不勾选 = 保留你手动摆的家具，只把上次「一键装修」生成的家具按新方案替换掉\n"
                                      "（改过房间用途后重跑，旧的餐桌椅不会留在卧室里）。"));
  lay->addWidget(cb_clear);

  auto* opts = new QHBoxLayout;
  cb_no_furn = new QCheckBox(QStringLiteral("不要家具"), this);
  cb_no_furn->setToolTip(QStringLiteral("勾选后只保留开关/插座/灯具，不摆放床/柜/桌/沙发等家具"));
  cb_no_app = new QCheckBox(QStringLiteral("不要家电"), this);
  cb_no_app->setToolTip(QStringLiteral("勾选后跳过空调/电视/油烟机/灶台等家电（厨柜仍保留）"));
  opts->addWidget(cb_no_furn);
  opts->addWidget(cb_no_app);
  opts->addStretch(1);
  lay->addLayout(opts);
  // A preview made without the option no longer matches once it is ticked.
  connect(cb_no_furn, &QCheckBox::toggled, this, [this] { _drop_preview(); });
  connect(cb_no_app, &QCheckBox::toggled, this, [this] { _drop_preview(); });
  // Kept pieces are obstacles of the plan: a preview made for the other choice no longer fits.
  connect(cb_clear, &QCheckBox::toggled, this, [this] { _drop_preview(); });

  _build_picks();
  lay->addWidget(gb_picks);

  txt = new QPlainTextEdit(this);
  txt->setReadOnly(true);
  txt->setPlaceholderText(QStringLiteral("点「生成预览」查看方案；确认后按「应用到方案」落地。"));
  lay->addWidget(txt, 1);

  auto* btns = new QHBoxLayout;
  btns->addStretch(1);
  btn_gen = new QPushButton(QStringLiteral("生成预览"), this);
  btn_gen->setDefault(true);
  connect(btn_gen, &QPushButton::clicked, this, [this] { generate(); });
  btn_apply = new QPushButton(QStringLiteral("应用到方案"), this);
  // Stays disabled until _show() has stored a plan.
  btn_apply->setEnabled(false);
  connect(btn_apply, &QPushButton::clicked, this, [this] { apply(); });
  auto* btn_close = new QPushButton(QStringLiteral("关闭"), this);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
  btns->addWidget(btn_gen);
  btns->addWidget(btn_apply);
  btns->addWidget(btn_close);
  lay->addLayout(btns);

  // Forced, so that the tip is written even if the level already has this value. It has to follow
  // the creation of the tip label and the apply button, as _sync_tip() uses both.
  on_level(QStringLiteral("standard"), true);
}

void _AutoDialog::on_level(const QString& lv, bool force) {
  // Clicking the active level again returns here and so keeps an existing preview.
  if (lv == level && !force) return;
  level = lv;
  // setChecked() does not emit clicked, so this loop cannot call the handler again.
  for (const auto& [key, b] : _btns) b->setChecked(key == lv);
  _sync_tip();
}

void _AutoDialog::on_style(const QString& sk, bool force) {
  const QString k = sk.isNull() ? QString() : sk;
  if (k == style && !force) return;
  // An empty style means that the level decides; generate() then leaves the option unset.
  style = k;
  for (const auto& [key, b] : _style_btns) b->setChecked(key == style);
  _sync_tip();
}

// Creates the optional picks, one wall finish for the whole house and the rest per room. The group
// starts unchecked, and while it is, picks() reports nothing whatever has been chosen inside.
void _AutoDialog::_build_picks() {
  gb_picks = new QGroupBox(QStringLiteral("自选（按我的选择生成，未选的按方案）"), this);
  gb_picks->setCheckable(true);
  gb_picks->setChecked(false);
  auto* grid = new QGridLayout(gb_picks);
  const auto label = [this](const char* t) { return new QLabel(QString::fromUtf8(t), gb_picks); };
  const Value opts = A::options_for_prompt();
  cb_wall = new QComboBox(gb_picks);
  fill_combo(cb_wall, get(opts, "walls"));
  cb_room = new QComboBox(gb_picks);
  for (const auto& r : A::_norm_rooms(win.project)) {
    // A room without a name is listed by its type. The entry's data is the room's key, under which
    // room_picks files its choices, so rooms with the same label stay apart.
    const QString name = QString::fromStdString(r->name.empty() ? r->room_type : r->name);
    cb_room->addItem(name + QStringLiteral("（") + QString::number(r->area, 'f', 1) + QStringLiteral("㎡）"),
                     QString::fromStdString(r->key));
  }
  cb_floor = new QComboBox(gb_picks);
  fill_combo(cb_floor, get(opts, "floors"));
  cb_ceil = new QComboBox(gb_picks);
  fill_combo(cb_ceil, get(opts, "ceilings"));
  grid->addWidget(label("全屋墙面："), 0, 0);
  grid->addWidget(cb_wall, 0, 1);
  grid->addWidget(label("房间："), 0, 2);
  grid->addWidget(cb_room, 0, 3);
  grid->addWidget(label("地面："), 1, 0);
  grid->addWidget(cb_floor, 1, 1);
  grid->addWidget(label("吊顶："), 1, 2);
  grid->addWidget(cb_ceil, 1, 3);
  tree_furn = new QTreeWidget(gb_picks);
  Value furn = get(opts, "furniture");
  // Feature walls join the furniture tree as one more category, so ticked ones are stored in the
  // room's "furniture" list together with the real furniture.
  furn["造型墙"] = get(opts, "features");
  fill_tree(tree_furn, furn);
  tree_furn->setToolTip(QStringLiteral("勾选后，该房间只摆勾选的家具"));
  tree_lamp = new QTreeWidget(gb_picks);
  fill_tree(tree_lamp, get(opts, "lamps"));
  tree_lamp->setToolTip(QStringLiteral("勾选后，该房间只装勾选的灯具"));
  grid->addWidget(label("家具（该房间）："), 2, 0, 1, 2);
  grid->addWidget(label("灯具（该房间）："), 2, 2, 1, 2);
  for (QTreeWidget* t : {tree_furn, tree_lamp}) t->setMaximumHeight(150);
  grid->addWidget(tree_furn, 3, 0, 1, 2);
  grid->addWidget(tree_lamp, 3, 2, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // A project without rooms leaves the box empty; _store_room() checks for that too, as there is
  // no key to store under.
  cb_room->setEnabled(cb_room->count() > 0);

  // A preview made with other choices no longer matches.
  connect(gb_picks, &QGroupBox::toggled, this, [this] { _drop_preview(); });
  // The wall finish belongs to no room: picks() reads it straight from the box, and a change only
  // has to discard the preview.
  connect(cb_wall, &QComboBox::currentIndexChanged, this, [this] { _drop_preview(); });
  // Switching rooms merely shows other stored choices, so the preview stays valid and is kept.
  connect(cb_room, &QComboBox::currentIndexChanged, this, [this] { _load_room(); });
  for (QComboBox* c : {cb_floor, cb_ceil})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { _store_room(); });
  for (QTreeWidget* t : {tree_furn, tree_lamp})
    connect(t, &QTreeWidget::itemChanged, this, [this] { _store_room(); });
}

void _AutoDialog::_load_room() {
  // Each widget set below emits a change signal that leads to _store_room(). Without the flag,
  // setting the floor would already store the new room with the previous room's ceiling and ticks,
  // overwriting the entry still being read through rp.
  _loading = true;
  const Value& rp = get(room_picks, cb_room->currentData().toString().toStdString());
  select_data(cb_floor, get(rp, "floor"));
  select_data(cb_ceil, get(rp, "ceiling"));
  check_keys(tree_furn, get(rp, "furniture"));
  check_keys(tree_lamp, get(rp, "lamps"));
  _loading = false;
}

void _AutoDialog::_store_room() {
  if (_loading || cb_room->count() == 0) return;
  // The room's entry is rebuilt from all four widgets on each change, so a choice that was taken
  // back simply does not appear again.
  Value rp = Value::object();
  if (const QString f = cb_floor->currentData().toString(); !f.isEmpty()) rp["floor"] = f.toStdString();
  if (const QString c = cb_ceil->currentData().toString(); !c.isEmpty()) rp["ceiling"] = c.toStdString();
  if (Value f = checked_keys(tree_furn); !f.empty()) rp["furniture"] = std::move(f);
  if (Value l = checked_keys(tree_lamp); !l.empty()) rp["lamps"] = std::move(l);
  const std::string key = cb_room->currentData().toString().toStdString();
  // A room with nothing chosen is removed, not kept as an empty object, so picks() lists only
  // rooms that have a choice.
  if (rp.empty())
    room_picks.erase(key);
  else
    room_picks[key] = std::move(rp);
  _drop_preview();
}

// Gives null both when the group is unchecked and when nothing is picked, so the planner sees one
// form of "no picks". Unchecking keeps room_picks, and the choices count again once the group is
// checked. One wall and one floor give {"wall_mat": ..., "rooms": [{"floor": ..., "key": ...}]}.
Value _AutoDialog::picks() const {
  if (!gb_picks->isChecked()) return Value();
  Value out = Value::object();
  if (const QString w = cb_wall->currentData().toString(); !w.isEmpty()) out["wall_mat"] = w.toStdString();
  Value rooms = Value::array();
  for (const auto& [k, rp] : room_picks.items()) {
    // Works on a copy, so that "key" does not end up in the stored choices.
    Value r = rp;
    r["key"] = k;
    rooms.push_back(std::move(r));
  }
  if (!rooms.empty()) out["rooms"] = std::move(rooms);
  return out.empty() ? Value() : out;
}

void _AutoDialog::_drop_preview() {
  // Plan and button change together, here and in _show(), so the button is enabled only while
  // there is a plan. The summary text stays visible until the next preview replaces it.
  plan = Value();
  btn_apply->setEnabled(false);
}

void _AutoDialog::_sync_tip() {
  // The names and finishes come from the combination of level and style, so an empty style is
  // passed on too and resolved there.
  const Value info = A::combo_info(level.toStdString(), style.toStdString());
  const QString style_name = qtext(get(info, "style_name"));
  QString t = QStringLiteral("<b>") + qtext(get(info, "level_name")) + QStringLiteral(" × ") + style_name +
              QStringLiteral("</b>：") + qtext(get(info, "level_tagline"));
  const QString st = qtext(get(info, "style_tagline"));
  if (!st.isEmpty()) t += QStringLiteral("<br>") + style_name + QStringLiteral(" —— ") + st;
  t += QStringLiteral("<br>地面 ") + qtext(get(info, "floor")) + QStringLiteral("｜墙面 ") + qtext(get(info, "wall")) +
       QStringLiteral("｜吊顶 ") + qtext(get(info, "ceiling"));
  lv_tip->setTextFormat(Qt::RichText);
  lv_tip->setText(t);
  // Every accepted change of level or style passes through here, which makes this the one place
  // that discards the preview for both.
  _drop_preview();
}

void _AutoDialog::generate() {
  A::PlanOptions opt;
  if (!style.isEmpty()) opt.style = style.toStdString();
  opt.skip_furniture = cb_no_furn->isChecked();
  opt.skip_appliance = cb_no_app->isChecked();
  // The box says "clear" and the option says "keep", hence the negation. apply() reads the same
  // box again; the two agree because toggling it discards the plan.
  opt.keep_user = !cb_clear->isChecked();
  opt.picks = picks();
  Value p;
  try {
    // The plan goes into a local first: if planning throws, the handler returns before _show(),
    // and the stored plan, the text and the button stay as they were.
    p = A::plan_for(win.project, level.toStdString(), opt);
  } catch (const std::exception& e) {
    prompts::prompts().warn(this, QStringLiteral("生成失败"), QString::fromUtf8(e.what()));
    return;
  }
  _show(p);
}

void _AutoDialog::_show(const Value& p) {
  plan = p;
  txt->setPlainText(QString::fromStdString(A::plan_summary(plan)));
  btn_apply->setEnabled(true);
}

void _AutoDialog::apply() {
  // A discarded plan is null, so nothing is pushed on the undo stack for it.
  if (!truthy(plan)) return;
  // The snapshot has to be taken before the project is touched, or undo would return to a state
  // that already contains the plan.
  win.canvas()._push();
  Value stats;
  try {
    A::apply_plan(win.project, plan, cb_clear->isChecked());
    // The window reloads only after the project has been changed, so that it shows the new
    // contents.
    win._reload_after_auto();
    stats = A::plan_stats(plan);
  } catch (const std::exception& e) {
    // The snapshot taken above stays: one Ctrl+Z returns to the state before the attempt.
    prompts::prompts().warn(this, QStringLiteral("应用失败"), QString::fromUtf8(e.what()));
    // The dialog stays open and keeps its plan, so the user can try again or change the options.
    return;
  }
  // The style is read from the plan and not from the dialog, whose own value is empty when the
  // style follows the level.
  const QString style_name = qtext(get(D::style_of(qtext(get(plan, "style")).toStdString()), "name"));
  win.statusBar()->showMessage(QStringLiteral("已应用「") + qtext(get(plan, "name")) + QStringLiteral(" · ") +
                               style_name + QStringLiteral("」：") + count_text(stats, "rooms") +
                               QStringLiteral(" 个房间 / ") + count_text(stats, "furniture") +
                               QStringLiteral(" 件家具 / ") + count_text(stats, "elec") +
                               QStringLiteral(" 个开关插座 / ") + count_text(stats, "doors") +
                               QStringLiteral(" 樘门（Ctrl+Z 可撤销）"));
  accept();
}

}  // namespace orvu::mainwin
