// The command table, the icon-only menu strips in the menu bar and the
// buttons over the canvas's top-right corner.

#include "canvas/canvas_consts.h"
#include "cloud_ui/cloud_ui.h"
#include "mainwin/icon_factories.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>

namespace orvu::mainwin {

namespace {

// Creates the window's commands as QActions and shows them as icon buttons: three strips laid by
// hand into the menu bar, and a column over the canvas's top-right corner. _build_menu makes the
// actions and sorts them into lists, _mk_menu_bar turns a list into a strip, and the two placement
// methods compute positions from the current sizes. Commands pass through _canvas->command, which
// also receives a name for them. Each action or menu carries its icon's name in the iconKey
// property, which the strip builder reads back. The actions must exist before the strips and the
// canvas buttons are built from them.
QString strip_ellipsis(QString s) {
  while (s.endsWith(QChar(0x2026))) s.chop(1);
  // Only the single character U+2026 is removed, however often it is repeated at the end: “打开方案…”
  // becomes “打开方案”, while three ASCII dots would stay.
  return s;
}

// Works for actions and menus alike, since both are QObjects; without the property the result is
// empty and the strip builder leaves the icon alone.
QString icon_key(const QObject* o) { return o->property("iconKey").toString(); }

}  // namespace

// ---- command table

void MainWindow::_build_menu() {
  // Needs tool_ui filled and _canvas created beforehand: the tool actions are copied into the
  // middle strip here, and the canvas buttons are made as children of the canvas.
  QMenuBar* mb = menuBar();

  // Every entry runs as one canvas command: an error says so on the status
  // line and leaves the project and the undo list as they were.
  auto guarded = [this](const QString& text, const std::function<void()>& fn) {
    // Name and function are captured by copy, because the references passed in are gone by the
    // time the action fires.
    return [this, what = strip_ellipsis(text), fn] { _canvas->command(what, fn); };
  };
  auto act = [this, guarded](const QString& text, const std::function<void()>& fn, const QString& seq = {},
                    const QString& icon = {}) {
    auto* a = new QAction(text, this);
    if (!seq.isEmpty()) a->setShortcut(QKeySequence(seq));
    if (!icon.isEmpty()) {
      a->setIcon(_tool_icon(icon, 20));
      a->setProperty("iconKey", icon);
    }
    // The guarded closure takes no argument, so the checked flag of triggered is dropped. Commands
    // that need the flag are connected by hand further down.
    connect(a, &QAction::triggered, this, guarded(text, fn));
    // Adding the action to the window is what makes its shortcut work without a button; the two
    // storey commands depend on it.
    addAction(a);
    return a;
  };
  auto toggle = [this](const QString& text, const QString& icon, void (MainWindow::*slot)(bool)) {
    auto* a = new QAction(text, this);
    a->setCheckable(true);
    // The initial state is set before the connection is made, so building the menu does not run
    // the slot.
    a->setChecked(true);
    a->setIcon(_tool_icon(icon, 20));
    a->setProperty("iconKey", icon);
    // toggled also fires when code calls setChecked with a new value, so _reset_after_load setting
    // chk_labels runs the slot as a click would.
    connect(a, &QAction::toggled, this,
            [this, text, slot](bool on) { _canvas->command(text, [&] { (this->*slot)(on); }); });
    return a;
  };

  act_save = act(QStringLiteral("保存方案"), [this] { _save_project(); }, "Ctrl+S", "save");
  act_save->setToolTip(QString::fromUtf8(SAVE_TIP));
  act_save_as = act(QStringLiteral("另存为…"), [this] { _save_project_as(); }, "Ctrl+Shift+S", "save_as");
  act_save_as->setToolTip(QString::fromUtf8(SAVE_TIP_AS));

  const QList<QObject*> actions_left = {
      act(QStringLiteral("新建方案"), [this] { _new_project(); }, "Ctrl+N", "new"),
      act(QStringLiteral("打开方案…"), [this] { _open_project(); }, "Ctrl+O", "open"),
      act_save,
      act_save_as,
      act(QStringLiteral("导出平面效果图…"), [this] { _export_plan(); }, {}, "export_plan"),
      act(QStringLiteral("导出 3D 效果图…"), [this] { _export_3d(); }, {}, "export_3d"),
      act(QStringLiteral("导入户型图纸…"), [this] { _import_plan_bg(); }, {}, "bg"),
      act(QStringLiteral("打印…"), [this] { _print_plan(); }, "Ctrl+P", "print"),
  };

  QList<QObject*> actions;
  // This action and the next go into none of the strips; they are kept as members for
  // _build_canvas_quick, which gives them their buttons.
  act_auto = act(QStringLiteral("一键装修"), [this] { _open_auto(); }, "Ctrl+G", "auto");
  act_3d = act(QStringLiteral("3D 效果预览"), [this] { _open_3d(); }, {}, "3d");
  act_3d->setToolTip(QString::fromUtf8(AUTO_TIP_PREVIEW3D));

  act_furn = toggle(QStringLiteral("显示家具"), "furniture", &MainWindow::_toggle_furn);
  act_furn->setToolTip(QString::fromUtf8(AUTO_TIP_FURNITURE));
  addAction(act_furn);
  chk_labels = toggle(QStringLiteral("显示房间标签"), "labels", &MainWindow::_toggle_labels);
  chk_grid = toggle(QStringLiteral("显示网格"), "grid", &MainWindow::_toggle_grid);

  // The fit uses the canvas's default margin, not the trigger's checked flag.
  actions << chk_labels << chk_grid << act(QStringLiteral("适应视图"), [this] { _canvas->auto_fit(); }, "F", "fit")
          << act(QStringLiteral("全屏显示 / 退出全屏"), [this] { _toggle_fullscreen(); }, "F11", "maximize");
  // A null entry stands for a separator; _mk_menu_bar draws a thin line for it.
  actions << nullptr;
  for (QAction* a : tool_ui) actions << a;
  actions << act_furn;

  act_text = new QAction(_tool_icon("text", 20), QStringLiteral("文字"), this);
  act_text->setCheckable(true);
  act_text->setChecked(false);
  act_text->setProperty("iconKey", "text");
  act_text->setToolTip(
      QStringLiteral("文字 · 在图中单击放置文字标注\n（滚轮调字号 · R 旋转 · Delete 删除 · Esc 退出）"));
  // triggered fires on use of the action and not on setChecked, so code that only syncs the check
  // mark does not select a tool again. Switching the action off returns to the select tool.
  connect(act_text, &QAction::triggered, this, [this](bool on) {
    _canvas->command(QStringLiteral("文字"), [&] { _set_tool(on ? canvas::TEXT : canvas::SELECT); });
  });
  addAction(act_text);
  actions << act_text;

  act_diag = new QAction(QStringLiteral("结构体检（红线提示）"), this);
  act_diag->setIcon(_tool_icon("diag", 20));
  act_diag->setProperty("iconKey", "diag");
  connect(act_diag, &QAction::triggered, this,
          [this](bool on) { _canvas->command(QStringLiteral("结构体检"), [&] { _toggle_diag(on); }); });
  addAction(act_diag);
  act_diag->setCheckable(true);
  // The connection above listens to triggered, so setting the initial check mark does not run
  // _toggle_diag.
  act_diag->setChecked(true);
  act_diag->setToolTip(QString::fromUtf8(DIAG_TIP));
  actions << act_diag;

  // The storey index is read when the shortcut fires. Index 0 is the lowest
  // storey: the one above has the next index.
  act(QStringLiteral("下一层"), [this] { _switch_floor(static_cast<long long>(project.cur) - 1); }, "Ctrl+PgDown");
  // The index is converted to a signed type before the step, so from storey 0 the command above
  // asks for -1 and not for a huge wrapped number. Neither command checks the range before calling
  // _switch_floor.
  act(QStringLiteral("上一层"), [this] { _switch_floor(static_cast<long long>(project.cur) + 1); }, "Ctrl+PgUp");

  auto* help = new QMenu(QStringLiteral("帮助"), this);
  auto entry = [this, help, guarded](const QString& text, const QString& icon, const std::function<void()>& fn) {
    QAction* a = help->addAction(_tool_icon(icon, 20), text);
    a->setProperty("iconKey", icon);
    connect(a, &QAction::triggered, this, guarded(text, fn));
  };
  entry(QStringLiteral("操作说明"), "help", [this] { _show_help(); });
  entry(QStringLiteral("检查更新…"), "update", [this] { cloud_ui::check_update(this, true); });
  help->addSeparator();
  entry(QStringLiteral("用户许可协议…"), "license", [this] { cloud_ui::show_agreement(this); });
  entry(QStringLiteral("关于"), "about", [this] { _show_about(); });
  help->setProperty("iconKey", "help");

  // Exit goes through close() and so through closeEvent, where the question about unsaved changes
  // can still stop it.
  const QList<QObject*> actions_right = {help, act(QStringLiteral("退出"), [this] { close(); }, {}, "exit")};

  _build_menu_quick(mb, actions, actions_right, actions_left);
  _build_canvas_quick();
}

// ---- icon strips

QWidget* MainWindow::_mk_menu_bar(const QList<QObject*>& items) {
  auto* strip = new QWidget(this);
  strip->setObjectName("menuQuick");
  strip->setStyleSheet(QString::fromUtf8(MENU_QUICK_QSS));
  auto* lay = new QHBoxLayout(strip);
  lay->setContentsMargins(2, 0, 2, 0);
  lay->setSpacing(2);
  for (QObject* it : items) {
    // The null test must come before icon_key, which dereferences the item.
    if (!it) {
      auto* sep = new QFrame(strip);
      sep->setFixedSize(1, 16);
      sep->setStyleSheet(QString::fromUtf8(MENU_SEP_QSS));
      lay->addWidget(sep);
      continue;
    }
    auto* b = new QToolButton(strip);
    QString name, key;
    const QString ik = icon_key(it);
    if (auto* m = qobject_cast<QMenu*>(it)) {
      b->setMenu(m);
      b->setPopupMode(QToolButton::InstantPopup);
      name = strip_ellipsis(m->title());
      if (!ik.isEmpty()) b->setIcon(_menu_icon(ik, 20));
      b->setToolTip(name + QStringLiteral("（点击展开菜单）"));
    } else if (auto* a = qobject_cast<QAction*>(it)) {
      // The default action comes first because it copies icon, text and tooltip onto the button;
      // the icon chosen below then replaces the copied one.
      b->setDefaultAction(a);
      // Qt makes an action with a menu a split button whose styled arrow half
      // draws as a solid block; a click picks the tool, a long press the menu.
      if (a->menu()) b->setPopupMode(QToolButton::DelayedPopup);
      name = strip_ellipsis(a->text());
      key = a->shortcut().toString(QKeySequence::PortableText);
      // A command with a drop-down carries the arrow in its icon, as the menu buttons do.
      if (!ik.isEmpty()) b->setIcon(a->menu() ? _menu_icon(ik, 20) : _tool_icon(ik, 20));
      // For example, “新建方案” has no tip of its own and gets “新建方案  Ctrl+N”. A tip that differs from
      // the text, such as the one given to act_text, is kept.
      const QString own = a->toolTip();
      // Qt composes a tooltip from the text when none was set; that counts as
      // none. The composed one goes onto the action, since the button takes
      // the action's tooltip again whenever the action changes.
      if (own.isEmpty() || own == a->text() || own == strip_ellipsis(a->text()) || own == a->iconText())
        a->setToolTip(key.isEmpty() ? name : name + QStringLiteral("  ") + key);
    }
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(29, 24);
    b->setCursor(Qt::PointingHandCursor);
    lay->addWidget(b);
  }
  return strip;
}

void MainWindow::_build_menu_quick(QMenuBar* mb, const QList<QObject*>& actions,
                                   const QList<QObject*>& actions_right, const QList<QObject*>& actions_left) {
  _menu_bar = _mk_menu_bar(actions);
  _menu_bar_r = actions_right.isEmpty() ? nullptr : _mk_menu_bar(actions_right);
  _menu_bar_l = actions_left.isEmpty() ? nullptr : _mk_menu_bar(actions_left);
  for (QWidget* s : {_menu_bar, _menu_bar_r, _menu_bar_l}) {
    if (!s) continue;
    // setParent hides a widget, which is why show() has to follow it.
    s->setParent(mb);
    // No layout manages the strips inside the menu bar, so each is fixed at its hinted size;
    // _place_menu_bar relies on these widths.
    s->setFixedSize(s->sizeHint());
    s->show();
  }
  mb->setMinimumHeight(_menu_bar->height() + 5);
  mb->installEventFilter(this);
  _place_menu_bar();
}

// The outer strips are moved first, because the middle one reads their positions for its bounds.
// With a pad of 8, a bar 1000 wide and strips of 200, 400 and 100, the right strip lands at 892,
// the bounds are 8 + 200 + 6 = 214 and 892 - 400 - 6 = 486, and a centred strip wants 300, which
// fits.
void MainWindow::_place_menu_bar() {
  QMenuBar* mb = menuBar();
  const int W = mb->width(), H = mb->height();
  auto cy = [H](const QWidget* w) { return std::max(0, (H - w->height()) / 2); };
  if (_menu_bar_r) _menu_bar_r->move(std::max(MENU_PAD, W - MENU_PAD - _menu_bar_r->width()), cy(_menu_bar_r));
  if (_menu_bar_l) _menu_bar_l->move(MENU_PAD, cy(_menu_bar_l));
  if (_menu_bar) {
    const int mw = _menu_bar->width();
    const int want = QLatin1String(MENU_ALIGN) == QLatin1String("center") ? (W - mw) / 2 : MENU_PAD;
    const int lo = _menu_bar_l ? _menu_bar_l->x() + _menu_bar_l->width() + 6 : MENU_PAD;
    const int hi = _menu_bar_r ? _menu_bar_r->x() - mw - 6 : want;
    // When the bar is too narrow for both bounds, the lower one wins, so the middle strip stays
    // clear of the left one.
    _menu_bar->move(std::max(lo, std::min(want, hi)), cy(_menu_bar));
  }
}

void MainWindow::_toggle_fullscreen() {
  // Leaving full screen always gives a maximized window, whatever its size was before.
  if (isFullScreen()) showMaximized();
  else showFullScreen();
}

// ---- canvas overlay buttons

QToolButton* MainWindow::_canvas_icon_btn(QAction* action) {
  auto* b = new QToolButton(_canvas);
  b->setObjectName("canvasQuick");
  b->setStyleSheet(QString::fromUtf8(CANVAS_QUICK_QSS));
  // The button mirrors its action, so later changes to the action's icon or tooltip reach it
  // without further calls.
  b->setDefaultAction(action);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setFixedSize(CANVAS_ICON_BTN, CANVAS_ICON_BTN);
  b->setIconSize(QSize(CANVAS_ICON_PX, CANVAS_ICON_PX));
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  // Without a focus policy a click leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QToolButton* MainWindow::_canvas_menu_btn(QMenu* menu, const QString& key, const QString& tip) {
  auto* b = new QToolButton(_canvas);
  b->setObjectName("canvasQuick");
  b->setStyleSheet(QString::fromUtf8(CANVAS_QUICK_QSS) + QString::fromUtf8(CANVAS_MENU_QSS_TAIL));
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setFixedSize(CANVAS_ICON_BTN, CANVAS_ICON_BTN);
  b->setIconSize(QSize(CANVAS_ICON_PX, CANVAS_ICON_PX));
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMenu(menu);
  b->setPopupMode(QToolButton::InstantPopup);
  // There is no default action here to supply an icon and a tip, so both are set on the button
  // itself.
  b->setIcon(_menu_icon(key, CANVAS_ICON_PX));
  b->setToolTip(tip);
  return b;
}

void MainWindow::_build_canvas_quick() {
  // The action was created with a 20 pixel icon; it is replaced by one drawn at the size of the
  // canvas buttons.
  act_3d->setIcon(_tool_icon("3d", CANVAS_ICON_PX));
  canvas_quick = _canvas_icon_btn(act_auto);
  canvas_quick_3d = _canvas_icon_btn(act_3d);
  canvas_quick_floor = _canvas_menu_btn(
      _build_floor_menu(), "floor",
      QStringLiteral("楼层：切换 / 新增 / 复制 / 删除 / 楼层设置\n（快捷键 Ctrl+PageUp、Ctrl+PageDown 切上/下一层）"));
  canvas_quick_struct = _canvas_menu_btn(
      _build_struct_menu(), "struct",
      QStringLiteral("结构：按施工顺序建主体（地基 → 地圈梁 → 立柱 → 柱间填墙 → 层间圈梁）"));
  _canvas->installEventFilter(this);
  act_auto->setIcon(_tool_icon("auto", CANVAS_ICON_PX));
  act_auto->setToolTip(QString::fromUtf8(AUTO_TIP));
  _place_canvas_quick();
}

void MainWindow::_place_canvas_quick() {
  if (!_canvas) return;
  int y = CANVAS_ICON_PAD;
  for (QToolButton* b : {canvas_quick, canvas_quick_3d, canvas_quick_floor, canvas_quick_struct}) {
    if (!b) continue;
    // The column hugs the right edge, but x stays at 4 or more on a very narrow canvas. Each
    // button starts below the one before it, and a missing button leaves no gap.
    b->move(std::max(4, _canvas->width() - b->width() - CANVAS_ICON_PAD), y);
    b->raise();
    y += b->height() + CANVAS_ICON_GAP;
  }
}

}  // namespace orvu::mainwin
