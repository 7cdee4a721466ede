#pragma once
// The right page "房间": the current storey's rooms by name and the room
// function analysis button. Least version of the room list.

#include <QWidget>

class QListWidget;
class QPushButton;

namespace orvu::mainwin {

class MainWindow;

class _RoomPanel : public QWidget {
  Q_OBJECT

 public:
  explicit _RoomPanel(MainWindow& win);

  // Rebuilds the list of the current storey's rooms.
  void refresh_rooms();

  MainWindow& win;
  QListWidget* list = nullptr;
  QPushButton* btn_zone = nullptr;
};

}  // namespace orvu::mainwin
