/*
 * Builds the button column from one table: each row becomes an action owned by the window, and
 * each action gets a tool button in the grid. A click triggers the action, which calls the row's
 * function with the window, and the window does the work. The buttons mirror their actions, so
 * setting a check state on an action is enough to update what is shown.
 */
#include "mainwin/dlg_view_toolbar.h"

#include "mainwin/dlg_view_contract.h"
#include "mainwin/icon_factories.h"
#include "mainwin/view_dialog.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace orvu::mainwin {

namespace {

// Each selector starts from the object name set in the constructor; renaming one without the other
// loses the card and the button styling.
constexpr char TOOLBAR_QSS[] =
    "#viewtb{background:rgba(255,255,255,236);border:1px solid rgba(47,53,64,0.16);border-radius:11px;}"
    "#viewtb QToolButton{border:0;background:transparent;padding:3px 4px;border-radius:7px;color:#3a3f48;"
    "font-size:11px;}"
    "#viewtb QToolButton:hover{background:rgba(47,53,64,0.10);}"
    "#viewtb QToolButton:checked{background:rgba(233,96,59,0.18);}";

// One button: `text` is both its caption and its key in `by_text`, so it must be unique, and
// `icon` is the name given to the icon painter.
struct Row {
  const char* text;
  const char* tip;
  const char* icon;
  bool checkable;
  std::function<void(_ViewDialog&)> run;
};

}  // namespace

_ViewToolBar::_ViewToolBar(_ViewDialog& d) : QFrame(d.view), dlg(d) {
  setObjectName(QStringLiteral("viewtb"));
  setAttribute(Qt::WA_StyledBackground);
  // No native window: the GPU view is a QQuickWidget drawn in the widget
  // stack, which a native child would break; raising the toolbar is enough.
  setStyleSheet(QString::fromLatin1(TOOLBAR_QSS));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 2);
  shadow->setColor(QColor(0, 0, 0, 50));
  setGraphicsEffect(shadow);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);

  // Every row asks the window for its view: the view may be replaced.
  const Row rows[] = {
      {"重置", "重置视角：恢复默认环绕视角", "reset", false, [](_ViewDialog& w) { w._vc->reset_view(); }},
      {"旋转", "自动旋转：场景自动缓慢旋转", "spin", true, [](_ViewDialog& w) { w._spin(); }},
      {"漫游", "人眼漫游：1.70m 站姿视角，W/A/S/D 行走，左键环视，Esc 退出", "walk", true,
       [](_ViewDialog& w) { w._walk(); }},
      {"吊顶", "显示吊顶：纵览视角显示吊顶（避免遮挡室内时可关）", "ceil", true,
       [](_ViewDialog& w) { w._toggle_ceil(); }},
      {"屋顶",
       "显示屋顶：关掉 ⇒ **顶层敞开**、能看进屋里（做屋顶前后对着看最方便）；\n"
       "漫游时恒显示（人在屋里抬头必须看到屋面底）",
       "roof", true, [](_ViewDialog& w) { w._toggle_roof(); }},
      {"灯光",
       "开/关灯：关闭后所有灯具按熄灭渲染（灯体压暗、不发光、不照亮房间）。只影响 3D 预览与导出图，"
       "不动工程里每盏灯自己的开关",
       "light", true, [](_ViewDialog& w) { w._toggle_lights(); }},
      {"窗帘", "开/关窗帘：帘身收拢到两端（露出洞口）/ 合拢遮住洞口。只影响 3D 预览与导出图", "curtain", true,
       [](_ViewDialog& w) { w._toggle_curtain(); }},
      {"开门",
       "开门/关门：全屋门扇开到最大 / 全部关上（含带门款的门）。只影响 3D 预览与导出图，"
       "不改工程里每个洞口自己的开合度数",
       "door", true, [](_ViewDialog& w) { w._toggle_doors(); }},
      {"导出", "导出 3D 效果图：导出当前画面为 PNG", "export", false, [](_ViewDialog& w) { w._dlg_export(); }},
      {"打印",
       "打印 3D 效果图：打开打印预览（打印机 / 纸张 / 彩色·灰度），预览里再点「打印…」出纸（打的就是当前视角画面）",
       "print", false, [](_ViewDialog& w) { w._dlg_print(); }},
      {"全屏", "最大化 / 还原窗口", "maximize", false, [](_ViewDialog& w) { w._toggle_max(); }},
  };
  for (const Row& row : rows) {
    // The window, not the toolbar, is the parent, so the actions outlive a toolbar that is deleted
    // before the window.
    auto* act = new QAction(_tool_icon(QString::fromLatin1(row.icon), ICON), QString::fromUtf8(row.text), &d);
    act->setToolTip(QString::fromUtf8(row.tip));
    act->setCheckable(row.checkable);
    // `run` is copied because `rows` ends with the constructor. The signal is triggered, not
    // toggled: it comes from a user's click but not from setChecked, so the window can correct a
    // check state without running the command again.
    connect(act, &QAction::triggered, &d, [run = row.run, &d] { run(d); });
    acts.append(act);
  }
  for (QAction* act : acts) by_text.insert(act->text(), act);
  for (int i = 0; i < acts.size(); ++i) {
    auto* btn = new QToolButton(this);
    // The default action supplies caption, icon, tip and check state, and the button follows its
    // later changes.
    btn->setDefaultAction(acts[i]);
    btn->setFixedSize(BTN, BTN_H);
    btn->setIconSize(QSize(ICON, ICON));
    btn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btn->setAutoRaise(true);
    btn->setCursor(Qt::PointingHandCursor);
    // One column, so the order of the table is the order on screen.
    grid->addWidget(btn, i, 0);
  }
}

void _ViewToolBar::wheelEvent(QWheelEvent* e) { e->accept(); }

}  // namespace orvu::mainwin
