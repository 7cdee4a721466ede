#pragma once
// The drawing tool box: builds the window's checkable drawing-tool actions,
// the polygon shape menu and the undo and redo actions. A plain builder: every
// object it makes is parented to the window and every callback holds the
// window (or its canvas), so the tool box may be dropped once built.

#include <QList>

#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;

namespace orvu::mainwin {

class ToolHost;

class _ToolBox {
 public:
  // Icon size of every action made here; the window re-dresses the polygon tool at it.
  static constexpr int ICON = 20;

  explicit _ToolBox(ToolHost& win);

  // Tool mode -> checkable action: WALL, RECT, ARC, POLY, MEASURE, DIM and BG.
  std::map<std::string, QAction*, std::less<>> tool_actions;
  // Polygon shapes (data: number of sides, 0 = circle), attached to the POLY action.
  QMenu* poly_menu = nullptr;
  // The main icon strip: the six drawing tools, undo, redo (not the underlay tool).
  QList<QAction*> actions;
};

}  // namespace orvu::mainwin
