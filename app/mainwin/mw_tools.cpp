// Tool state and view toggles: the window follows the canvas's tool mode and
// polygon shape, and switches labels, grid and furniture.

#include "canvas/canvas_consts.h"
#include "mainwin/asset_pages.h"
#include "mainwin/icon_factories.h"
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "mainwin/side_tabs.h"
#include "mainwin/tool_box.h"

#include <QAction>
#include <QMenu>

#include <cmath>
#include <limits>

namespace orvu::mainwin {

namespace {

// The integer of a shape value as the polygon icon reads it; none when it is no number.
std::optional<int> shape_of(const Value& v) {
  if (v.is_null() || (v.is_boolean() && !v.get<bool>())) return 0;
  if (v.is_boolean()) return 1;
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

}  // namespace

void MainWindow::_set_tool(std::string_view key) {
  _canvas->set_mode(key);
  if (key != canvas::SELECT) panel_prop->refresh(std::nullopt);
}

void MainWindow::_set_poly_shape(int n) {
  _canvas->set_poly_n(n);
  _set_tool(canvas::POLY);
  if (n != 0)
    _canvas->_status(QStringLiteral("正 %1 边形墙：点一下定圆心 → 再点一下定外接圆半径；点在已有墙上则那道墙当多边形的一条边（靠边）· R "
                                    "换形状 · Esc / 右键 退出")
                         .arg(n));
  else
    _canvas->_status(
        QStringLiteral("圆墙：点一下定圆心 → 再点一下定半径（4 段弧墙拼成整圆）；点在已有墙上则拿那道墙当直径出半圆（靠边）· Esc / "
                       "右键 退出"));
}

void MainWindow::_sync_poly_icon(const Value& n) {
  const auto it = tool_actions.find(canvas::POLY);
  if (it == tool_actions.end() || !it->second) return;
  QAction* a = it->second;
  const int shape = shape_of(n.is_null() ? Value(_canvas->poly_n) : n).value_or(6);
  // The strip button shows the action's icon: the arrow marks the shape drop-down.
  a->setIcon(_menu_icon(shape ? QStringLiteral("poly%1").arg(shape) : QStringLiteral("polyc"), _ToolBox::ICON));
  a->setText(QStringLiteral("多边形/圆"));
  const QString label = shape ? QStringLiteral("正 %1 边形").arg(shape) : QStringLiteral("圆");
  a->setToolTip(QStringLiteral("多边形/圆墙 (%1, P) · 点空白 = 圆心+半径 · 点已有墙 = "
                               "靠边（那面墙当一条边）· 下拉选形状（三/四/五/六/八/十二边形、圆）")
                    .arg(label));
  if (QMenu* m = a->menu()) {
    for (QAction* e : m->actions()) {
      e->setCheckable(true);
      const QVariant d = e->data();
      e->setChecked((d.isValid() ? d.toInt() : 0) == shape);
    }
  }
}

void MainWindow::_sync_tool_ui(const QString& mode) {
  const std::string m = mode.toStdString();
  const auto hit = tool_actions.find(m);
  QAction* own = hit == tool_actions.end() ? nullptr : hit->second;
  for (auto& [k, a] : tool_actions)
    if (a) a->setChecked(a == own);
  if (act_text) act_text->setChecked(m == canvas::TEXT);
  // The canvas exists before the left column does.
  if (left && !_canvas->pending_furn && !_canvas->pending_part) {
    for (int i = 0; i < left->count(); ++i)
      if (auto* page = qobject_cast<_AssetPage*>(left->widget(i))) page->_clear_pick();
  }
}

void MainWindow::_toggle_labels(bool on) {
  project.show_labels = on;
  _canvas->update();
  _set_dirty(true);
}

void MainWindow::_toggle_grid(bool on) {
  _canvas->_grid_on = on;
  _canvas->update();
}

void MainWindow::_toggle_furn(bool on) {
  _canvas->hide_furn = !on;
  _canvas->update();
  act_furn->setIcon(on ? _tool_icon("furniture", 20) : _fade_icon("furniture", 20, 0.45));
}

}  // namespace orvu::mainwin
