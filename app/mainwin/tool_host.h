#pragma once
// What the drawing tool box and the asset tiles need of their main window:
// the window widget (actions are parented to it and added to it, so their
// shortcuts work anywhere in it), its plan editor, and its two tool switches.

#include <string_view>

class QWidget;

namespace orvu::canvas {
class Canvas;
}

namespace orvu::mainwin {

class ToolHost {
 public:
  virtual ~ToolHost() = default;

  // The window itself.
  virtual QWidget& host_widget() = 0;
  // The window's plan editor; it exists before any tool box is built.
  virtual canvas::Canvas& canvas() = 0;
  // Switches the editor to a tool mode (SELECT when a tool is unchecked).
  virtual void _set_tool(std::string_view mode) = 0;
  // Sets the polygon tool's number of sides (0 = circle) and switches to it.
  virtual void _set_poly_shape(int sides) = 0;
};

}  // namespace orvu::mainwin
