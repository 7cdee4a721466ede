#include "mainwin/auto_dialog.h"

#include "autogen/rule_base.h"
#include "autogen/whole_house.h"
#include "data/styles.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/main_window.h"
#include "mainwin/thumbs.h"
#include "prompts/prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>

namespace orvu::mainwin {

namespace A = orvu::autogen;
namespace D = orvu::data;

namespace {

QString qtext(const Value& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

QString count_text(const Value& stats, const char* key) {
  const Value& v = get(stats, key);
  return v.is_number_integer() ? QString::number(v.get<long long>()) : QStringLiteral("0");
}

}  // namespace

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
  btn_apply->setEnabled(false);
  connect(btn_apply, &QPushButton::clicked, this, [this] { apply(); });
  auto* btn_close = new QPushButton(QStringLiteral("关闭"), this);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
  btns->addWidget(btn_gen);
  btns->addWidget(btn_apply);
  btns->addWidget(btn_close);
  lay->addLayout(btns);

  on_level(QStringLiteral("standard"), true);
}

void _AutoDialog::on_level(const QString& lv, bool force) {
  if (lv == level && !force) return;
  level = lv;
  for (const auto& [key, b] : _btns) b->setChecked(key == lv);
  _sync_tip();
}

void _AutoDialog::on_style(const QString& sk, bool force) {
  const QString k = sk.isNull() ? QString() : sk;
  if (k == style && !force) return;
  style = k;
  for (const auto& [key, b] : _style_btns) b->setChecked(key == style);
  _sync_tip();
}

void _AutoDialog::_drop_preview() {
  plan = Value();
  btn_apply->setEnabled(false);
}

void _AutoDialog::_sync_tip() {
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
  _drop_preview();
}

void _AutoDialog::generate() {
  A::PlanOptions opt;
  if (!style.isEmpty()) opt.style = style.toStdString();
  opt.skip_furniture = cb_no_furn->isChecked();
  opt.skip_appliance = cb_no_app->isChecked();
  opt.keep_user = !cb_clear->isChecked();
  Value p;
  try {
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
  if (!truthy(plan)) return;
  win.canvas()._push();
  Value stats;
  try {
    A::apply_plan(win.project, plan, cb_clear->isChecked());
    win._reload_after_auto();
    stats = A::plan_stats(plan);
  } catch (const std::exception& e) {
    // The snapshot taken above stays: one Ctrl+Z returns to the state before the attempt.
    prompts::prompts().warn(this, QStringLiteral("应用失败"), QString::fromUtf8(e.what()));
    return;
  }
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
