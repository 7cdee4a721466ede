/*
 * Builds a column of controls and turns clicks on them into project edits. A style chip or the
 * check box runs its handler inside the canvas's command(); the handler calls _push() before it
 * touches the project, then has the canvas regenerate and tells the window. Chip pictures take a
 * separate path: a resize works out one common width and redraws the icons only when that width
 * changes.
 */
#include "mainwin/style_panel.h"

#include "data/styles.h"
#include "data/tables_floor.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/link_switch.h"
#include "mainwin/main_window.h"
#include "mainwin/thumbs.h"
#include "mainwin/wrap_buttons.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvu::mainwin {

namespace D = orvu::data;

bool decor_enabled(const Value& decor) {
  return truthy(get(decor, "enabled", Value(true)));
}

_StylePanel::_StylePanel(MainWindow& w) : win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);

  // Wraps rather than widening the page past a laptop's side column.
  btn_auto = new WrapButton(QStringLiteral("一键生成装修方案（档次 × 风格）…"), this);
  btn_auto->setToolTip(QStringLiteral("按当前户型自动配地面/墙面材质、吊顶与家具；\n"
                                      "档次（简装/精装/豪华装）定做到什么程度，\n"
                                      "风格（现代简约/奶油原木/侘寂/工业/北欧/轻奢/宋式）定长什么样。"));
  connect(btn_auto, &QPushButton::clicked, this, [this] { win._open_auto(); });
  lay->addWidget(btn_auto);

  lay->addSpacing(8);
  auto* head = new QLabel(QStringLiteral("一键切换全屋风格主题："), this);
  head->setWordWrap(true);
  lay->addWidget(head);

  for (const std::string& key : D::STYLE_ORDER()) {
    const Value& st = D::style_of(key);
    const QString k = QString::fromStdString(key);
    auto* chip = new ChipButton(this);
    const Value& name = get(st, "name");
    chip->setText(QStringLiteral(" ") + (name.is_string() ? QString::fromStdString(name.get<std::string>()) : k));
    chip->setProperty("sk", k);
    connect(chip, &QPushButton::clicked, this,
            [this, k] { win.canvas().command(QStringLiteral("切换风格"), [&] { _apply(k); }); });
    lay->addWidget(chip);
    // Holds a pointer to the style record, not a copy, so the record must outlive the panel.
    _btns.append({chip, &st});
  }

  cb_decor = new WrapCheck(QStringLiteral("自动装饰构件（踢脚线 / 门窗套 / 窗台板 / 窗帘）"), this);
  // Set before the connect below, so showing the initial state does not run the toggle handler.
  cb_decor->setChecked(decor_enabled(win.project.decor));
  cb_decor->setToolTip(QStringLiteral("关闭后 3D 效果图不生成任何装饰构件（保持素墙）；\n"
                                      "选墙后可在“属性”页单独调踢脚线/墙裙/顶角线高度"));
  connect(cb_decor, &QCheckBox::toggled, this,
          [this](bool on) { win.canvas().command(QStringLiteral("自动装饰构件"), [&] { _toggle_decor(on); }); });
  lay->addWidget(cb_decor);

  auto* note = new QLabel(QStringLiteral("每个房间也可在“属性”页单独改地板材质。"), this);
  note->setWordWrap(true);
  lay->addWidget(note);
  lay->addStretch(1);
  _sync_chips();
}

void _StylePanel::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  _sync_chips();
}

void _StylePanel::_sync_chips() {
  const QFontMetrics fm = fontMetrics();
  int widest = 0;
  for (const auto& [chip, st] : _btns) widest = std::max(widest, fm.horizontalAdvance(chip->text()));
  // All chips share one picture width, set by the longest label. With a 60 px label, a 300 px
  // panel gives 300 - 26 - 60 - 10 = 204, and a 150 px panel gives 54, raised to 96.
  const int w = std::max(96, width() - 26 - widest - 10);
  if (w == _chip_w) return;
  _chip_w = w;
  for (const auto& [chip, st] : _btns) {
    const Value* rec = st;
    chip->setIcon(_mk_pix(w, CHIP_H, [this, rec](QPainter& p, int pw, int ph) { _chip(p, *rec, pw, ph); }));
    chip->setIconSize(QSize(w, CHIP_H));
  }
}

void _StylePanel::_chip(QPainter& pnt, const Value& st, int w, int h) {
  const int cw = w > 0 ? w : (_chip_w > 0 ? _chip_w : 200);
  _style_chip(pnt, st, cw, h > 0 ? h : CHIP_H, 6);
}

void _StylePanel::_apply(const QString& sk) {
  canvas::Canvas& cv = win.canvas();
  // Must come before the style changes, or undo would have no earlier state to return to.
  cv._push();
  win.project.style = sk.toStdString();
  cv.project.invalidate_rooms();
  cv._regenerate();
  win._on_changed();
}

void _StylePanel::_toggle_decor(bool on) {
  Value dec = win.project.decor.is_object() ? win.project.decor : Value::object();
  // Stops the echo from sync(): setChecked() fires toggled, but the project already agrees, so no
  // undo step is pushed.
  if (decor_enabled(dec) == on) return;
  win.canvas()._push();
  dec["enabled"] = on;
  win.project.decor = dec;
  win.canvas()._regenerate();
  win._on_changed();
  win.statusBar()->showMessage(on ? QStringLiteral("已开启自动装饰构件（踢脚线/门窗套/窗台板/窗帘）")
                                  : QStringLiteral("已关闭自动装饰构件（保持素墙）"));
}

void _StylePanel::sync() {
  if (cb_decor) cb_decor->setChecked(decor_enabled(win.project.decor));
}

}  // namespace orvu::mainwin
