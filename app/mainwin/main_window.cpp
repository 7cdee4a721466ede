/*
 * Assembles the design window and keeps its views in step with the project. The canvas works on
 * the project and reports through signals: a change marks the project dirty and refreshes the
 * form, the underlay page, the room list, the floor label, the diagnosis badge and an open 3D
 * window, while a selection refreshes at most the form and the room list. Construction order
 * matters, because these handlers use panels that are built after the canvas. On destruction the
 * views go before the project they refer to.
 */
#include "mainwin/main_window.h"

#include "appinfo/appinfo.h"
#include "data/categories.h"
#include "data/model_library.h"
#include "gpu3d/gpu_contract.h"
#include "mainwin/asset_pages.h"
#include "mainwin/style_panel.h"
#include "mainwin/bg_panel.h"
#include "mainwin/mw_consts.h"
#include "mainwin/property_panel.h"
#include "mainwin/room_panel.h"
#include "mainwin/side_tabs.h"
#include "mainwin/status_bar.h"
#include "gpu3d/thumb_renderer.h"
#include "mainwin/tool_box.h"
#include "mainwin/view_dialog.h"
#include "mainwin/window_guards.h"
#include "models/model_base.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;

QString _elev_text(const Value& z_mm) { return QString::fromStdString(M::elev_text(z_mm)); }

MainWindow::MainWindow(const Progress& progress) {
  // A factory installed before the window is built stays in force; this one is only the default.
  if (!gpu_view_factory()) gpu_view_factory() = gpu3d::gpu_view_contract_factory();
  auto _step = [&](const QString& text) {
    if (progress) progress(text);
  };
  file_path.clear();
  dirty = false;
  view3d_dlg = nullptr;

  setWindowTitle(QString::fromUtf8(appinfo::APP_TITLE) + QStringLiteral(" · 户型方案展示工具"));
  install_window_guards();
  // Never taller or wider than a small laptop's screen, frame included: the
  // size the window comes back to from maximised.
  resize(1280, 800);
  fit_to_screen(*this);
  // A global menu (some Linux desktops) would take the menu bar, and the icon
  // strips that live inside it, out of the window.
  menuBar()->setNativeMenuBar(false);

  auto* sb = new StatusBar(this);
  setStatusBar(sb);
  lbl_diag = new LinkLabel(QStringLiteral("结构体检"), this);
  connect(lbl_diag, &LinkLabel::clicked, this, [this] { _open_diag(); });
  sb->addPermanentWidget(lbl_diag);
  lbl_floor = new QLabel(QStringLiteral("一层  ±0.000"), this);
  lbl_floor->setToolTip(
      QStringLiteral("当前楼层（编辑区右上角「楼层」下拉可切换 / Ctrl+PageUp、Ctrl+PageDown）"));
  lbl_floor->setStyleSheet(QStringLiteral("color:rgba(47,53,64,0.62);padding:0 8px;"));
  sb->addPermanentWidget(lbl_floor);

  // Has no parent until the splitter adopts it below, and from then on is deleted with the
  // splitter.
  _canvas = new canvas::Canvas(project);
  // _on_changed uses the property, room and underlay panels without a null check, so nothing may
  // make the canvas signal a change until they exist.
  connect(_canvas, &canvas::Canvas::changed, this, [this] { _on_changed(); });
  connect(_canvas, &canvas::Canvas::selection_changed, this,
          [this](const std::optional<canvas::SelectionRef>& sel) { _on_selection(sel); });
  connect(_canvas, &canvas::Canvas::status_changed, this, [this](const QString& t) { statusBar()->showMessage(t); });
  connect(_canvas, &canvas::Canvas::mode_changed, this, [this](const QString& m) { _sync_tool_ui(m); });
  connect(_canvas, &canvas::Canvas::shape_changed, this, [this](int n) { _sync_poly_icon(Value(n)); });
  connect(_canvas, &canvas::Canvas::bg_calibrated, this, [this](double mm) { _on_bg_calibrated(mm); });

  // Needs both the label and the canvas, since it reads show_diag to tell "off" from a real count.
  _refresh_diag_badge();

  _step(QStringLiteral("加载内置模型库…"));
  D::load_builtin_models();

  _step(QStringLiteral("构建素材面板…"));
  // Runs once, no sooner than four seconds from here and only when the event loop is turning; with
  // this as context it is dropped if the window goes first.
  QTimer::singleShot(4000, this, [this] { _start_guard_check(); });

  left = new SideTabs();
  left->setMinimumWidth(240);
  panel_arch = new _ArchPanel(*this);
  left->addTab(panel_arch, QStringLiteral("建筑模型"));
  panel_model = new _ModelPanel(*this);
  left->addTab(panel_model, QStringLiteral("家居模型"));
  panel_lamp = new _LampPanel(*this);
  left->addTab(panel_lamp, QStringLiteral("灯具模型"));
  panel_tex = new _TexturePanel(*this);
  left->addTab(panel_tex, QStringLiteral("贴图"));
  panel_style = new _StylePanel(*this);
  left->addTab(panel_style, QStringLiteral("风格方案"));
  panel_plant = new _PlantPanel(*this);
  left->addTab(panel_plant, QStringLiteral("庭院绿植"));
  panel_user = new _UserPanel(*this);
  left->addTab(panel_user, QString::fromUtf8(D::USER_CAT));

  _step(QStringLiteral("构建参数面板…"));
  right = new QTabWidget();
  right->setMinimumWidth(240);
  right->setTabPosition(QTabWidget::North);
  panel_prop = new _PropertyPanel(*this);
  panel_room = new _RoomPanel(*this);
  panel_bg = new _BgPanel(*this);
  right->addTab(panel_prop, QStringLiteral("参数修改"));
  right->addTab(panel_room, QStringLiteral("房间"));
  right->addTab(panel_bg, QStringLiteral("底图"));

  splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(left);
  splitter->addWidget(_canvas);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 0);
  // Only the canvas has a stretch factor, so it takes the width gained when the window grows.
  splitter->setStretchFactor(1, 1);
  splitter->setStretchFactor(2, 0);
  // Provisional widths; _fit_side_panels sets the measured ones once the event loop runs.
  splitter->setSizes({SIDE_LEFT_W, 560, SIDE_RIGHT_W});
  setCentralWidget(splitter);

  _step(QStringLiteral("组装界面…"));
  // Fills tool_actions as well as returning the ordered list, so it comes before the icon and menu
  // steps.
  tool_ui = _build_tools();
  _sync_poly_icon();
  _build_menu();
  _canvas->auto_fit();
  panel_prop->refresh(std::nullopt);
  _refresh_rooms();
  _refresh_floor_label();
  // Stands after the building steps so that a change signalled during them cannot leave a new
  // project marked unsaved. It also replaces the provisional window title with the full one.
  _set_dirty(false);
  // A zero timer waits for the event loop, when the splitter can have its real width.
  QTimer::singleShot(0, this, [this] { _fit_side_panels(); });
}

MainWindow::~MainWindow() {
  // The dialogs and the canvas hold the project, a member: they go before it does.
  for (QDialog* d : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) delete d;
  view3d_dlg = nullptr;
  // Takes the side pages and the canvas with it. Left to the QWidget destructor, they would be
  // deleted only after the members, project included, were gone.
  delete splitter;
  splitter = nullptr;
  _canvas = nullptr;
}

// Gives the sides their 250 px each unless that would push the centre below 360; then both shrink
// by one factor. With total 620 and handle 5, 610 remain, 250 are left for the sides, k is 0.5 and
// the result is {125, 360, 125}. The centre takes the remainder, so pixels lost to truncation land
// there. At 360 or less the sides are not scaled and the sum exceeds the width, which QSplitter
// then shares out.
QList<int> MainWindow::_side_sizes(int total, int handle) {
  total -= 2 * handle;
  int lw = SIDE_LEFT_W, rw = SIDE_RIGHT_W;
  if (lw + rw > total - EDIT_MIN_W && total - EDIT_MIN_W > 0) {
    const double k = static_cast<double>(total - EDIT_MIN_W) / (lw + rw);
    lw = static_cast<int>(lw * k);
    rw = static_cast<int>(rw * k);
  }
  return {lw, std::max(EDIT_MIN_W, total - lw - rw), rw};
}

void MainWindow::_fit_side_panels() {
  // The splitter may not have been laid out yet and report a stale small width, so the window's
  // own width serves as a floor.
  const int total = std::max(splitter->width(), width());
  if (total <= 0) return;
  splitter->setSizes(_side_sizes(total, splitter->handleWidth()));
}

QList<QAction*> MainWindow::_build_tools() {
  _ToolBox tb(*this);
  // The tool box is local to this call, so the mode map and the action list are copied out before
  // it goes.
  tool_actions = tb.tool_actions;
  return tb.actions;
}

bool MainWindow::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == menuBar() && (ev->type() == QEvent::Resize || ev->type() == QEvent::Show)) {
    _place_menu_bar();
  } else if (_canvas && obj == _canvas && ev->type() == QEvent::Resize) {
    _place_canvas_quick();
  }
  // The event is only observed here; passing on the base class's answer lets the menu bar and the
  // canvas still handle it.
  return QMainWindow::eventFilter(obj, ev);
}

// ---- change, selection and dirty state

void MainWindow::_on_changed() {
  _set_dirty(true);
  panel_prop->refresh(_canvas->selection);
  // Remembers which refresh belonged to this change. If the count still matches when the selection
  // signal follows, _on_selection knows the form has not been rebuilt since and can skip a second
  // pass.
  _prop_at_change = panel_prop->refreshes;
  panel_bg->refresh();
  _refresh_rooms();
  _refresh_floor_label();
  _refresh_diag_badge();
  // An open preview follows each edit; the pointer is null when no 3D window exists.
  if (view3d_dlg) view3d_dlg->reload_view();
}

void MainWindow::_on_selection(const std::optional<canvas::SelectionRef>& sel) {
  // A drag's end tells the change, then the selection: the form and the room
  // list the change made for this selection stand as they would be made again.
  if (_canvas->_sel_after_change && panel_prop->refreshes == _prop_at_change && panel_prop->shown == sel) return;
  // Reached for a plain selection, or when the form was refreshed again or shows something else.
  panel_prop->refresh(sel);
  _refresh_rooms();
}

void MainWindow::_refresh_rooms() { panel_room->refresh_rooms(); }

// An edited project that has no file yet ends in "新方案 - 未命名方案 *"; with a file, its name appears
// without the folder.
QString MainWindow::_title() const {
  const QString file = file_path.isEmpty() ? QStringLiteral("未命名方案") : QFileInfo(file_path).fileName();
  return QString::fromUtf8(appinfo::APP_TITLE) + QStringLiteral(" · ") + QString::fromStdString(project.name) +
         QStringLiteral(" - ") + file + (dirty ? QStringLiteral(" *") : QString());
}

void MainWindow::_set_dirty(bool d) {
  // Must precede the title, which reads the flag for its star. Setting dirty directly would leave
  // the old title standing.
  dirty = d;
  setWindowTitle(_title());
}

}  // namespace orvu::mainwin
