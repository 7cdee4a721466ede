#pragma once
// The decoration style panel "风格方案" of the left column: the button that
// opens the one-click fit-out, one chip per whole-house style that switches
// the project's style theme, and the switch of the automatic decor parts of
// the 3D model. Each change is one undoable edit.

#include "base/value.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QPainter;
class QPushButton;

namespace orvu::mainwin {

class MainWindow;
class WrapButton;
class WrapCheck;

class _StylePanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int CHIP_H = 58;

  explicit _StylePanel(MainWindow& win);

  // Sizes the chip previews to the panel's width; unchanged width, no work.
  void _sync_chips();
  // Paints one chip preview; w and h default to the current chip size.
  void _chip(QPainter& pnt, const Value& st, int w = 0, int h = 0);
  // Makes `sk` the project's style.
  void _apply(const QString& sk);
  // The decor switch's handler.
  void _toggle_decor(bool on);
  // Shows the project's decor switch state.
  void sync();

  MainWindow& win;
  QList<QPair<QPushButton*, const Value*>> _btns;
  int _chip_w = 0;
  WrapButton* btn_auto = nullptr;
  WrapCheck* cb_decor = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

// Whether the project's decor settings switch the automatic parts on
// (`enabled` true or missing).
bool decor_enabled(const Value& decor);

}  // namespace orvu::mainwin
