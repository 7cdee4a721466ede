#pragma once
// The floating icon column of the 3D window: reset, spin, walk, ceilings,
// roof, lights, curtains, doors, export, print and maximise. A child of the
// window's view, drawn as a white card over its top-right corner; the window
// places it and keeps the check states in step through `by_text`.

#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>

class QAction;

namespace orvu::mainwin {

class _ViewDialog;

class _ViewToolBar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int BTN = 44;
  static constexpr int BTN_H = 54;
  static constexpr int ICON = 24;

  // The window must hold its view already.
  explicit _ViewToolBar(_ViewDialog& dlg);

  _ViewDialog& dlg;
  QList<QAction*> acts;
  QMap<QString, QAction*> by_text;

 protected:
  // The view below would zoom: the wheel stops here.
  void wheelEvent(QWheelEvent* e) override;
};

}  // namespace orvu::mainwin
