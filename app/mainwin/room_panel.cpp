#include "mainwin/room_panel.h"

#include "mainwin/main_window.h"
#include "models/room.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvu::mainwin {

_RoomPanel::_RoomPanel(MainWindow& w) : win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
  list = new QListWidget(this);
  lay->addWidget(list, 1);
  btn_zone = new QPushButton(QStringLiteral("功能区分析…"), this);
  connect(btn_zone, &QPushButton::clicked, this, [this] { win._zone_analyze(); });
  lay->addWidget(btn_zone);
}

void _RoomPanel::refresh_rooms() {
  list->clear();
  for (const auto& room : win.project.rooms())
    if (room) list->addItem(QString::fromStdString(room->name));
}

}  // namespace orvu::mainwin
