/*
 * Turns three constant tables into actions on the host window. A tool action reports its check
 * state to the host's _set_tool, a shape entry passes its side count to _set_poly_shape, and undo
 * and redo run as named commands on the canvas. The drawing tools are built first because the
 * shape menu is attached to one of them.
 */
#include "mainwin/tool_box.h"

#include "canvas/canvas.h"
#include "mainwin/icon_factories.h"
#include "mainwin/tool_host.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <string_view>

namespace orvu::mainwin {

namespace C = orvu::canvas;

namespace {

struct ToolRow {
  std::string_view mode;
  const char* text;
  const char* shortcut;
  const char* icon;
};

// Row order is the order of the icon strip.
constexpr ToolRow TOOLS[] = {
    {C::WALL, "直墙", "B", "wall"},       {C::RECT, "矩形", "J", "rect"},
    {C::ARC, "弧墙", "A", "arc"},         {C::POLY, "多边形/圆", "P", "poly"},
    {C::MEASURE, "测量", "M", "measure"}, {C::DIM, "尺寸标注", "D", "dim"},
};

struct ShapeRow {
  int sides;
  const char* text;
};

constexpr ShapeRow SHAPES[] = {
    {3, "正三角形"},
    {4, "正方形"},
    {5, "五边形"},
    {6, "六边形"},
    {8, "正八边形"},
    {12, "正十二边形"},
    {0, "圆形（4 段弧墙拼整圆）"},
};

struct EditRow {
  const char* text;
  const char* tip;
  const char* shortcut;
  const char* icon;
  void (C::Canvas::*handler)();
};

constexpr EditRow EDITS[] = {
    {"撤销", "撤销 (Ctrl+Z)", "Ctrl+Z", "undo", &C::Canvas::undo},
    {"重做", "重做 (Ctrl+Y)", "Ctrl+Y", "redo", &C::Canvas::redo},
};

// A slot body that may fail: no exception crosses the event loop.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[tools] %s\n", e.what());
  }
}

// Checking a tool switches to it, unchecking goes back to the select tool.
QAction* tool_action(ToolHost& win, QActionGroup& group, std::string_view mode, const char* icon,
                     const QString& text, const char* shortcut, const QString& tip) {
  QWidget& w = win.host_widget();
  auto* act = new QAction(_tool_icon(QString::fromLatin1(icon), _ToolBox::ICON), text, &w);
  act->setCheckable(true);
  act->setToolTip(tip);
  act->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  ToolHost* host = &win;
  // Listens to triggered, not toggled, so code that only calls setChecked() does not switch the
  // tool again. The mode is captured as a view, so its characters must outlive the action.
  QObject::connect(act, &QAction::triggered, &w, [host, mode](bool checked) {
    guarded([&] { host->_set_tool(checked ? mode : C::SELECT); });
  });
  group.addAction(act);
  w.addAction(act);
  return act;
}

}  // namespace

_ToolBox::_ToolBox(ToolHost& win) {
  QWidget& w = win.host_widget();
  auto* group = new QActionGroup(&w);
  // An exclusive group would not let the user uncheck the active tool, which is the way back to
  // select. The group therefore does not uncheck the other tools either.
  group->setExclusive(false);

  for (const ToolRow& row : TOOLS) {
    const QString text = QString::fromUtf8(row.text);
    // For the first row this gives "直墙 (B) · 右键平移 · 滚轮缩放".
    const QString tip =
        text + " (" + QString::fromLatin1(row.shortcut) + QString::fromUtf8(") · 右键平移 · 滚轮缩放");
    QAction* act = tool_action(win, *group, row.mode, row.icon, text, row.shortcut, tip);
    act->setProperty("iconKey", QString::fromLatin1(row.icon));
    tool_actions.emplace(std::string(row.mode), act);
    actions.append(act);
  }

  poly_menu = new QMenu(&w);
  ToolHost* host = &win;
  for (const ShapeRow& row : SHAPES) {
    QAction* entry = poly_menu->addAction(QString::fromUtf8(row.text));
    entry->setData(row.sides);
    const int sides = row.sides;
    QObject::connect(entry, &QAction::triggered, &w,
                     [host, sides] { guarded([&] { host->_set_poly_shape(sides); }); });
  }
  // at() throws if the table has no POLY row, so this must follow the loop that fills the map.
  tool_actions.at(std::string(C::POLY))->setMenu(poly_menu);

  // The underlay tool is reached by its shortcut and the underlay panel, never from a strip.
  tool_actions.emplace(std::string(C::BG),
                       tool_action(win, *group, C::BG, "bg", QString::fromUtf8("底图"), "T",
                                   QString::fromUtf8("拖动/摆放底图 (T)：铺半透明参考图照图描墙")));

  C::Canvas& cv = win.canvas();
  for (const EditRow& row : EDITS) {
    auto* act = new QAction(_tool_icon(QString::fromLatin1(row.icon), ICON), QString::fromUtf8(row.text), &w);
    act->setToolTip(QString::fromUtf8(row.tip));
    act->setProperty("iconKey", QString::fromLatin1(row.icon));
    if (*row.shortcut) act->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
    const auto handler = row.handler;
    // The canvas is the context object, so the connection ends with it. The command name is copied
    // from the action's text here, and a later change of that text does not reach it.
    QObject::connect(act, &QAction::triggered, &cv,
                     [&cv, handler, what = act->text()] { cv.command(what, [&] { (cv.*handler)(); }); });
    w.addAction(act);
    actions.append(act);
  }
}

}  // namespace orvu::mainwin
