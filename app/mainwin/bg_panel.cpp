/*
 * Builds the underlay form and carries values both ways between its controls and three stores: the
 * storey's underlay record, the canvas and the project's default wall thickness. refresh reads the
 * stores into the controls through the _fill overloads, while Qt signals send edits to the _on_
 * handlers. The flag _lock separates the two directions: it is held while code sets a control, and
 * the handlers that write project data return at once when they see it. Canvas tool changes come
 * back through _on_mode, so the two pick buttons follow the tool whoever switched it. Handlers
 * differ in how they commit: some mark the project dirty themselves, others hand the edit to the
 * canvas.
 */
#include "mainwin/bg_panel.h"

#include "base/num.h"
#include "canvas/canvas.h"
#include "canvas/canvas_consts.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/icon_factories.h"
#include "mainwin/lib_grid.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"
#include "mainwin/property_panel.h"
#include "models/model_base.h"
#include "plan_bg/plan_bg.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace orvu::mainwin {

namespace CV = orvu::canvas;
namespace PB = orvu::plan_bg;

namespace {

// Integers of controls: a value beyond any control's range is taken as its bound.
long long trunc_int(double v) {
  // The finite test comes first because NaN passes through clamp unchanged and converting it to an
  // integer is undefined. After the clamp the result also fits an int, which the _fill overloads
  // rely on when they cast it.
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(std::trunc(std::clamp(v, -2e9, 2e9)));
}

}  // namespace

// Guards the form against damaged project data: text, a list, infinity or a magnitude above 1e12
// gives def. A stored 0 is kept unless zero_is_default is set, as it is for the scale, where 0 mm
// per pixel has no meaning.
double bg_number(const Value& v, double def, bool zero_is_default) {
  if (!v.is_number()) return def;  // missing, text, bool, list
  const double x = v.get<double>();
  if (!std::isfinite(x) || std::fabs(x) > 1e12) return def;
  if (zero_is_default && x == 0.0) return def;
  return x;
}

// The fraction is cut before scaling, so 128.9 counts as 128, and 128 x 100 / 255 = 50.2 gives 50.
// The result is not limited to the slider's range; the slider itself raises a value under 20 to
// 20.
int bg_alpha_percent(const Value& alpha) {
  const double a = bg_number(alpha, PB::BG_ALPHA);
  return static_cast<int>(num::round_int(static_cast<double>(trunc_int(a)) * 100.0 / 255.0));
}

// One percent is 2.55 steps of opacity, so rounding loses nothing on the way back: 50 gives 127.5,
// stored as 128, and bg_alpha_percent turns 128 into 50 again.
int bg_alpha_of(int percent) { return static_cast<int>(num::round_int(percent * 255.0 / 100.0)); }

// The order matters: controls get their ranges and starting values first, then the signals are
// connected, then refresh loads the project. Connecting earlier would let setRange and setValue
// run the handlers while later controls are still null.
_BgPanel::_BgPanel(MainWindow& w) : win(w) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  auto* scroll = new QScrollArea;
  // The body follows the width of the viewport and sideways scrolling is off, so a narrow panel
  // relies on the form wrapping long rows.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll, 1);
  auto* body = new QWidget;
  auto* form = new QFormLayout(body);
  form->setContentsMargins(6, 8, 6, 8);
  form->setHorizontalSpacing(10);
  form->setVerticalSpacing(9);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  scroll->setWidget(body);

  lb_state = new QLabel;
  lb_state->setWordWrap(true);
  lb_state->setTextFormat(Qt::PlainText);
  form->addRow(lb_state);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  btn_import = new QPushButton(QStringLiteral("导入户型图纸…"));
  btn_import->setToolTip(QStringLiteral("选一张本地平面图(png/jpg/bmp/webp/tif)，铺在画布下方当描图参考\n再导一次 = 用新图**覆盖**旧图（可 Ctrl+Z 撤销）"));
  btn_remove = new QPushButton(QStringLiteral("删除图纸"));
  btn_remove->setToolTip(QStringLiteral("把当前底图整张移除（连同比例/位置/旋转一起清掉，可 Ctrl+Z 撤销）。\n只想暂时看不见的话，用下面的「显示底图」取消勾选即可（不会删数据）。"));
  row->addWidget(btn_import, 1);
  row->addWidget(btn_remove, 1);
  form->addRow(row);

  btn_pick = new QPushButton(QStringLiteral("选中图纸"));
  // This button reports through toggled, which setChecked also emits, so code that sets it must
  // hold _lock. The wall pick button below uses clicked, which setChecked does not emit.
  btn_pick->setCheckable(true);
  btn_pick->setToolTip(QStringLiteral("选中 = 进入「底图」工具：画布上的图纸四角出现橙色虚线外框，\n可直接拖动摆位（Ctrl+滚轮缩放图纸、Shift+滚轮旋转图纸）。\n再点一次 = 取消选中，回到选择工具（此时点画布不会误拖图纸）。\n与快捷键 T 是同一个状态，跟着菜单栏的工具勾选走。"));
  form->addRow(btn_pick);
  chk_on = new QCheckBox(QStringLiteral("显示底图（勾选=显示，不勾=隐藏）"));
  chk_on->setToolTip(QStringLiteral("勾选 = 铺在画布上；不勾 = 隐藏只看自己画的墙。\n底图只是隐藏、**不会被删掉**，随时勾回来（不影响方案数据）"));
  form->addRow(chk_on);
  chk_snap = new QCheckBox(QStringLiteral("画墙时吸附图纸线条"));
  chk_snap->setToolTip(QStringLiteral("沿图纸墨线画墙时自动沾线（只吸附、不识别；\n图纸对比度不够时自动不生效）"));
  form->addRow(chk_snap);
  btn_pick_wall = new QPushButton(_tool_icon(QStringLiteral("pick_wall"), 22), QStringLiteral("吸色墙"));
  btn_pick_wall->setCheckable(true);
  btn_pick_wall->setToolTip(QStringLiteral("点「吸色墙」→ 在图纸上点一下墙的颜色 → 自动生成整张图上同色的墙\n（门窗把墙断开也照样一次吸全）。同一种颜色点一次就够（再点只重新识别、\n不会叠墙）；墙有别的颜色再点。不满意 Ctrl+Z 或「清除识别」整体撤掉。\n门 / 窗不在这里：识别完到「建筑模型」页选款式，在墙上点一下即可。"));
  form->addRow(QStringLiteral("吸色识别"), btn_pick_wall);
  sp_tol = new QSpinBox;
  sp_tol->setRange(5, 120);
  // The tolerance and the shortest length are not part of the underlay record, so refresh leaves
  // them alone. They live in these boxes and are copied to the canvas.
  sp_tol->setValue(45);
  sp_tol->setSuffix(QStringLiteral(" 容差"));
  sp_tol->setToolTip(QStringLiteral("吸色墙的颜色容差（0~255）。\n墙上颜色深浅不均、吸不全时往大调；吸到地面 / 家具 / 阴影时往小调。"));
  form->addRow(QStringLiteral("魔棒容差"), sp_tol);
  sp_minlen = new QSpinBox;
  sp_minlen->setRange(100, 3000);
  sp_minlen->setSingleStep(50);
  sp_minlen->setValue(300);
  sp_minlen->setSuffix(QStringLiteral(" mm"));
  sp_minlen->setToolTip(QStringLiteral("吸色墙的最短墙长：比这更短的墙段不要。\n短墙垛 / 小隔墙没识别出来就往小调（最小 100mm）；\n吸出了一堆家具碎线就往大调。"));
  form->addRow(QStringLiteral("最短墙长"), sp_minlen);
  btn_clear = new QPushButton(QStringLiteral("清除识别"));
  btn_clear->setToolTip(QStringLiteral("把吸色/识别生成的墙**整体撤掉**（等于撤销一次）；\n手工画的墙、家具都不受影响。"));
  form->addRow(btn_clear);
  sld_alpha = new QSlider(Qt::Horizontal);
  sld_alpha->setRange(20, 100);
  sld_alpha->setValue(100);
  sld_alpha->setToolTip(QStringLiteral("图纸画得多实：100 = 完全不透明（默认），\n往左拖变淡，好照着描自家墙线"));
  form->addRow(QStringLiteral("底图不透明度"), sld_alpha);
  sld_plan = new QSlider(Qt::Horizontal);
  sld_plan->setRange(20, 100);
  sld_plan->setValue(100);
  sld_plan->setToolTip(QStringLiteral("自家户型（墙 / 家具 / 地板）画得多淡。识别出来的墙是实心的、会把图纸盖住，\n往左拖就能透出下面的图纸，方便照着细核；核对完拖回最右恢复原样。\n只影响画布显示，不改数据、不影响导出图与 3D。"));
  form->addRow(QStringLiteral("户型不透明度"), sld_plan);
  sp_mpp = new QDoubleSpinBox;
  sp_mpp->setDecimals(3);
  sp_mpp->setRange(PB::BG_MIN_MPP, PB::BG_MAX_MPP);
  sp_mpp->setSingleStep(0.1);
  sp_mpp->setSuffix(QStringLiteral(" mm/像素"));
  sp_mpp->setToolTip(QStringLiteral("1 个图像像素代表多少毫米；用「两点标定」最省事"));
  form->addRow(QStringLiteral("比例"), sp_mpp);
  btn_cal = new QPushButton(QStringLiteral("两点标定比例…"));
  btn_cal->setToolTip(QStringLiteral("在图纸上点一个已知尺寸(例如一道 3600 的墙)的两个端点，\n再填它的实际长度 —— 照图描出来的尺寸就准了"));
  form->addRow(btn_cal);
  sp_thick = new QSpinBox;
  sp_thick->setRange(WALL_T_MIN, WALL_T_MAX);
  sp_thick->setSingleStep(10);
  sp_thick->setSuffix(QStringLiteral(" mm"));
  // Without keyboard tracking valueChanged waits until typing ends, so entering 240 does not first
  // store a half-typed thickness and mark the project dirty.
  sp_thick->setKeyboardTracking(false);
  sp_thick->setToolTip(QStringLiteral("描图时新画的墙用多厚(mm)。与「参数修改 → 默认墙厚」是同一个设置值，\n在底图页改完，之后描出来的墙就按它（拖动时的墙厚预览也跟着变）。\n户型图一般外墙厚、内墙薄：描外墙前先在这儿改成图上量到的厚度更省事。"));
  form->addRow(QStringLiteral("描墙墙厚"), sp_thick);
  sp_rot = new QDoubleSpinBox;
  sp_rot->setDecimals(2);
  sp_rot->setRange(-180.0, 180.0);
  sp_rot->setSingleStep(1.0);
  sp_rot->setSuffix(QStringLiteral(" °"));
  sp_rot->setToolTip(QStringLiteral("图纸歪了可以转正；绕图纸左上角旋转"));
  form->addRow(QStringLiteral("旋转"), sp_rot);
  // The two position boxes share one setup; the loop runs over the addresses of the members so
  // that it can assign the new boxes to them.
  for (QDoubleSpinBox** sp : {&sp_x, &sp_y}) {
    *sp = new QDoubleSpinBox;
    (*sp)->setDecimals(1);
    (*sp)->setRange(-2000000.0, 2000000.0);
    (*sp)->setSingleStep(50.0);
    (*sp)->setSuffix(QStringLiteral(" mm"));
  }
  form->addRow(QStringLiteral("图纸 X"), sp_x);
  form->addRow(QStringLiteral("图纸 Y"), sp_y);
  lb_tip = new QLabel(QStringLiteral("提示：先用「两点标定」校正比例，再「吸色墙」点墙色生成墙\n（不满意 Ctrl+Z）；门 / 窗到「建筑模型」页选款式往墙上放。\n漏短墙 / 窄墙点不到：把「魔棒容差」调大、「最短墙长」调小。\n画墙/矩形时会自动吸附图纸墨线（可在上面关掉）；\n图纸随方案一起保存。「显示底图」只控制显隐，勾掉不会删掉图纸。"));
  lb_tip->setWordWrap(true);
  lb_tip->setStyleSheet(QStringLiteral("color:") + QString::fromUtf8(ICON_SOFT) + u';');
  form->addRow(lb_tip);

  // Every slot catches its own errors: the panel keeps its state.
  auto g = [](const std::function<void()>& f) { return [f] { lib_guard("underlay", f); }; };
  connect(btn_import, &QPushButton::clicked, this, g([this] { win._import_plan_bg(); }));
  connect(btn_remove, &QPushButton::clicked, this, g([this] { _on_remove(); }));
  connect(btn_pick, &QPushButton::toggled, this, [this](bool on) { lib_guard("underlay", [&] { _on_pick_bg(on); }); });
  connect(chk_on, &QCheckBox::toggled, this, [this](bool on) { lib_guard("underlay", [&] { _on_show(on); }); });
  connect(chk_snap, &QCheckBox::toggled, this, [this](bool on) { lib_guard("underlay", [&] { _on_snap(on); }); });
  connect(btn_pick_wall, &QPushButton::clicked, this, g([this] { _on_pick("wall"); }));
  connect(sp_tol, &QSpinBox::valueChanged, this, [this](int v) { lib_guard("underlay", [&] { _on_tol(v); }); });
  connect(sp_minlen, &QSpinBox::valueChanged, this, [this](int v) { lib_guard("underlay", [&] { _on_minlen(v); }); });
  connect(btn_clear, &QPushButton::clicked, this, g([this] { _on_clear(); }));
  // Dragging sends a stream of value changes, which only store and repaint; the wider changed
  // signal of the canvas waits for the release of the handle.
  connect(sld_alpha, &QSlider::valueChanged, this, [this](int v) { lib_guard("underlay", [&] { _on_alpha(v); }); });
  connect(sld_alpha, &QSlider::sliderReleased, this, g([this] { _on_alpha_done(); }));
  connect(sld_plan, &QSlider::valueChanged, this, [this](int v) { lib_guard("underlay", [&] { _on_plan_alpha(v); }); });
  connect(sp_mpp, &QDoubleSpinBox::valueChanged, this, [this](double v) { lib_guard("underlay", [&] { _on_mpp(v); }); });
  connect(btn_cal, &QPushButton::clicked, this, g([this] { _on_cal(); }));
  connect(sp_thick, &QSpinBox::valueChanged, this, [this](int v) { lib_guard("underlay", [&] { _on_thick(v); }); });
  connect(sp_rot, &QDoubleSpinBox::valueChanged, this, [this](double v) { lib_guard("underlay", [&] { _on_rot(v); }); });
  connect(sp_x, &QDoubleSpinBox::valueChanged, this, g([this] { _on_pos(); }));
  connect(sp_y, &QDoubleSpinBox::valueChanged, this, g([this] { _on_pos(); }));
  // The tool can also be switched from outside this panel, so the buttons follow the canvas signal
  // and not just their own clicks.
  connect(&win.canvas(), &CV::Canvas::mode_changed, this,
          [this](const QString& m) { lib_guard("underlay", [&] { _on_mode(m); }); });
  refresh();
}

void _BgPanel::_status(const QString& text) { win.statusBar()->showMessage(text); }

// The pointer leads into the project itself, so writing through it edits the stored record. Fetch
// it anew in each handler and do not keep it, since the current storey or its record may change
// between calls.
Value* _BgPanel::_bg() {
  Value& bg = win.project.bg();
  return bg.is_object() && !bg.empty() ? &bg : nullptr;
}

// Copies the stores into the controls without triggering a write back. It can be called
// repeatedly: _fill skips controls that already show the value, and the rest are set under _lock.
void _BgPanel::refresh() {
  ++refreshes;
  const Value* rec = _bg();
  const Value empty = Value::object();
  const Value& bg = rec ? *rec : empty;
  const Value& path = get(bg, "path");
  // A record without a usable path counts as no drawing here, even though _bg returns it, so the
  // controls below are disabled for it as well.
  const bool has = path.is_string() && !path.get_ref<const std::string&>().empty();
  lb_state->setText(has ? QFileInfo(QString::fromStdString(path.get<std::string>())).fileName()
                        : QStringLiteral("尚未导入图纸\n（文件 → 导入户型图纸…）"));
  // Import, wall thickness, tolerance and shortest length are left out of this list and stay
  // usable before a drawing exists.
  for (QWidget* wdg : std::initializer_list<QWidget*>{btn_pick, chk_on, chk_snap, btn_pick_wall, btn_clear, btn_remove,
                                                      sld_alpha, sld_plan, sp_mpp, btn_cal, sp_rot, sp_x, sp_y})
    wdg->setEnabled(has);
  _sync_pick_ui();
  _fill(sp_thick, bg_number(win.project.def_wall_thick.to_value(), models::DEFAULT_WALL_THICK));
  _fill(sld_plan, num::round_int(std::isfinite(win.canvas().plan_opacity) ? win.canvas().plan_opacity * 100 : 100.0));
  // Thickness and plan opacity are filled before this exit because they do not come from the
  // underlay record. The remaining controls keep their last values while disabled.
  if (!has) {
    FlagHold hold(_lock);
    _set_pick_ui(false);
    return;
  }
  {
    // This hold must end before the _fill calls below, since _fill does nothing while _lock is
    // set.
    FlagHold hold(_lock);
    const Value& on = get(bg, "on");
    const Value& snap = get(bg, "snap");
    // A missing flag means on, for showing and for snapping alike; a stored false is the way to
    // turn either off.
    chk_on->setChecked(on.is_null() || truthy(on));
    chk_snap->setChecked(snap.is_null() || truthy(snap));
    _set_pick_ui(win.canvas().mode == CV::BG);
    // While the user holds the handle the slider is left alone, so a refresh in mid-drag cannot
    // pull it away.
    if (!sld_alpha->isSliderDown()) sld_alpha->setValue(bg_alpha_percent(get(bg, "alpha")));
  }
  _fill(sp_mpp, bg_number(get(bg, "mpp"), 10.0, true));
  _fill(sp_rot, bg_number(get(bg, "rot"), 0.0));
  _fill(sp_x, bg_number(get(bg, "x"), 0.0));
  _fill(sp_y, bg_number(get(bg, "y"), 0.0));
}

// The box rounds to its decimals: a stored scale of 12.3456 is shown as 12.346. Holding _lock
// around setValue keeps that rounded figure from being written back over the exact one.
void _BgPanel::_fill(QDoubleSpinBox* w, double val) {
  if (_lock) return;
  if (std::fabs(w->value() - val) < 1e-6) return;
  FlagHold hold(_lock);
  w->setValue(val);
}

// Compares whole numbers, so a stored fraction does not cause a new setValue on each refresh. A
// value outside the slider's range is limited by the slider, and the stored one stays as it was.
void _BgPanel::_fill(QAbstractSlider* w, double val) {
  if (_lock || trunc_int(w->value()) == trunc_int(val)) return;
  FlagHold hold(_lock);
  w->setValue(static_cast<int>(trunc_int(val)));
}

void _BgPanel::_fill(QSpinBox* w, double val) {
  if (_lock || trunc_int(w->value()) == trunc_int(val)) return;
  FlagHold hold(_lock);
  w->setValue(static_cast<int>(trunc_int(val)));
}

// Call this with _lock held. Otherwise setChecked emits toggled, _on_pick_bg runs, and a mere
// display update switches the tool.
void _BgPanel::_set_pick_ui(bool on) {
  btn_pick->setChecked(on);
  btn_pick->setText(on ? QStringLiteral("取消选中") : QStringLiteral("选中图纸"));
}

// Needs no lock, because setChecked does not emit clicked. The kind is compared too, so another
// pick tool leaves this button up.
void _BgPanel::_sync_pick_ui() {
  const CV::Canvas& cv = win.canvas();
  btn_pick_wall->setChecked(cv.mode == CV::PICK && cv.pick_tool == std::string("wall"));
}

void _BgPanel::_on_remove() {
  if (!win.canvas().bg_remove()) {
    _status(QStringLiteral("当前没有导入图纸，无需删除"));
    return;
  }
  refresh();
  _status(QStringLiteral("已删除图纸底图；需要重来点「导入户型图纸…」"));
}

void _BgPanel::_on_clear() {
  if (win.canvas().bg_clear_auto())
    _status(QStringLiteral("已清除吸色生成的墙（门 / 窗一并撤掉）；要重来点「吸色墙」"));
  else
    _status(QStringLiteral("没有可清除的识别结果：识别一次之后才能清"));
}

// Asks for the tool and leaves the button text to _on_mode, which runs when the canvas reports the
// new mode. Focus moves to the canvas so that keys go there and not to the button.
void _BgPanel::_on_pick_bg(bool on) {
  if (_lock) return;
  win._set_tool(on ? CV::BG : CV::SELECT);
  win.canvas().setFocus();
  _status(on ? QStringLiteral("已选中图纸：可直接在画布上拖动摆位（Ctrl+滚轮缩放图纸、Shift+滚轮旋转图纸）")
             : QStringLiteral("已取消选中图纸：回到选择工具"));
}

void _BgPanel::_on_mode(const QString& m) {
  {
    FlagHold hold(_lock);
    _set_pick_ui(m.toStdString() == CV::BG);
  }
  _sync_pick_ui();
}

void _BgPanel::_on_show(bool on) {
  if (_lock) return;
  CV::Canvas& cv = win.canvas();
  cv.bg_toggle(on);
  Q_EMIT cv.changed();
}

// The lock test matters here: without it, loading a project in refresh would store the flag again
// and mark the project dirty.
void _BgPanel::_on_snap(bool on) {
  Value* bg = _bg();
  if (_lock || !bg) return;
  (*bg)["snap"] = on;
  // Saved with the project: the change must not be lost on closing.
  win._set_dirty(true);
  _status(on ? QStringLiteral("描墙吸附已开：画墙时自动沾图纸墨线") : QStringLiteral("描墙吸附已关"));
}

// Works as a switch: a click with the same tool active returns to selection, any other click
// starts picking.
void _BgPanel::_on_pick(const std::string& kind) {
  CV::Canvas& cv = win.canvas();
  if (!cv.bg_active()) {
    _status(QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…"));
    // The click has already flipped the checkable button, so it must be set back when picking
    // cannot start.
    _sync_pick_ui();
    return;
  }
  if (cv.mode == CV::PICK && cv.pick_tool == kind) {
    cv.set_mode(CV::SELECT);
    _status(QStringLiteral("已取消吸色墙"));
    return;
  }
  // The starting values 45 and 300 were set before the signals were connected, so the canvas has
  // not heard of them from the boxes. Copying both here makes the first pick use what is shown.
  cv.pick_tol = sp_tol->value();
  cv.pick_min_len = sp_minlen->value();
  cv.set_pick(kind);
}

void _BgPanel::_on_tol(int v) { win.canvas().pick_tol = v; }

void _BgPanel::_on_minlen(int v) { win.canvas().pick_min_len = v; }

// A slider at 80 stores 204. Just a repaint follows, so a drag stays light; _on_alpha_done
// announces the change once at the end.
void _BgPanel::_on_alpha(int v) {
  Value* bg = _bg();
  if (_lock || !bg) return;
  (*bg)["alpha"] = bg_alpha_of(v);
  // Keyboard and groove changes bring no handle release: mark the project here.
  win._set_dirty(true);
  win.canvas().update();
}

void _BgPanel::_on_alpha_done() {
  if (_lock) return;
  Q_EMIT win.canvas().changed();
}

// Changes how the canvas draws and not the project, so there is no dirty mark. The slider stops at
// 20, above the lower bound of 0.05 used here.
void _BgPanel::_on_plan_alpha(int v) {
  if (_lock) return;
  win.canvas().plan_opacity = std::clamp(v / 100.0, 0.05, 1.0);
  win.canvas().update();
}

// Scaling goes through the canvas instead of writing mpp into the record here. The lock test keeps
// refresh from rescaling the drawing each time it fills the box.
void _BgPanel::_on_mpp(double v) {
  if (_lock || !_bg()) return;
  win.canvas().bg_scale(v, std::nullopt, true);
}

void _BgPanel::_on_rot(double v) {
  Value* bg = _bg();
  if (_lock || !bg) return;
  (*bg)["rot"] = v;
  win.canvas().bg_touch();
}

// Either box writes both coordinates, so the record always receives a complete pair from what is
// shown.
void _BgPanel::_on_pos() {
  Value* bg = _bg();
  if (_lock || !bg) return;
  (*bg)["x"] = sp_x->value();
  (*bg)["y"] = sp_y->value();
  win.canvas().bg_touch();
}

void _BgPanel::_on_cal() {
  win.canvas().bg_cal_begin();
  win.canvas().setFocus();
}

// Does not ask for an underlay, because the thickness applies to walls drawn without one too. An
// unchanged value returns early: entering 240 over a stored 240 leaves the project clean.
void _BgPanel::_on_thick(int v) {
  if (_lock) return;
  const double cur = bg_number(win.project.def_wall_thick.to_value(), models::DEFAULT_WALL_THICK);
  if (std::fabs(cur - v) < 1e-6) return;
  win.project.def_wall_thick = static_cast<double>(v);
  win._set_dirty(true);
  // The property panel is refreshed as well, so that it does not go on showing the old default.
  win.panel_prop->refresh(win.canvas().selection);
  _status(QStringLiteral("描墙墙厚 = %1 mm · 之后画的墙都按这个厚度（拖动预览同步）").arg(v));
}

}  // namespace orvu::mainwin
