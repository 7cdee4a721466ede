#pragma once
// The right page "房间": the current storey's rooms with area, floor swatch and
// yard / foundation mark; a click selects the room and opens its form; the
// button runs the room-function analysis.

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orvu::mainwin {

class MainWindow;

class _RoomPanel : public QWidget {
  Q_OBJECT

 public:
  explicit _RoomPanel(MainWindow& win);

  // Shows the current storey's rooms: name, area and mark, the room's index
  // (Qt::UserRole) and its floor swatch's colour (SWATCH_ROLE) per item.
  void refresh_rooms();
  static constexpr int SWATCH_ROLE = Qt::UserRole + 1;
  void _room_clicked(QListWidgetItem* item);

  MainWindow& win;
  QListWidget* room_list = nullptr;
  QPushButton* btn_zone = nullptr;

 private:
  struct Row {
    QString text;
    int index;
    QColor swatch;
  };
  // What the rows show as last written, and the items written: a refresh
  // compares with these instead of reading every item back.
  std::vector<Row> _shown;
  std::vector<QListWidgetItem*> _items;
  // What each shown row was made from: rows made from the same are the same
  // (the press and the release of a drag ask again with nothing changed).
  struct Source {
    std::string name;
    double area;
    int mark;  // 0 indoor, 1 yard, 2 foundation
    QRgb swatch;
    int index;
    friend bool operator==(const Source&, const Source&) = default;
  };
  std::vector<Source> _made_from;
};

}  // namespace orvu::mainwin
