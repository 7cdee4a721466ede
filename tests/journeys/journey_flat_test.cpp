#include "journey_user.h"
#include "mainwin/asset_pages.h"
#include "models/project.h"
#include "models/room.h"
#include "models/records.h"
#include <QComboBox>
#include <QToolButton>
#include <iostream>
#include <QApplication>
#include <QLineEdit>
namespace orvu::journeys {
namespace {
class FlatJourney : public Journey {};
TEST_F(FlatJourney, Explore) {
  auto* arch = win().panel_arch;
  for (int i = 0; i < arch->cat->count(); ++i) {
    arch->cat->setCurrentIndex(i);
    std::cout << "ARCH " << arch->cat->itemText(i).toStdString() << ":";
    for (auto& t : arch->_items) std::cout << " [" << t.key << " " << t.btn->text().toStdString() << "]";
    std::cout << "\n";
  }
  auto* mp = win().panel_model;
  for (int i = 0; i < mp->cat->count(); ++i) {
    mp->cat->setCurrentIndex(i);
    std::cout << "MODEL " << mp->cat->itemText(i).toStdString() << ":";
    for (auto& t : mp->_items) std::cout << " [" << t.key << " " << t.btn->text().toStdString() << "]";
    std::cout << "\n";
  }
  std::cout << "k " << cv().k << " size " << cv().width() << "x" << cv().height() << "\n";
  wheel(0, 0, -3);
  std::cout << "k " << cv().k << " ox " << cv().ox << "\n";
  choose_tool(C::WALL);
  click_path({{0, 0}, {9000, 0}, {9000, 7000}, {0, 7000}, {0, 0}});
  right_click(12000, 12000);
  click_path({{0, 4000}, {9000, 4000}});
  right_click(12000, 12000);
  click_path({{4500, 0}, {4500, 2000}});
  right_click(12000, 12000);
  key(Qt::Key_Escape);
  auto dump = [&] {
    for (auto& w : win().project.walls())
      std::cout << "W " << w->uid << " " << w->x1.value() << "," << w->y1.value() << " -> " << w->x2.value() << "," << w->y2.value() << " t" << w->thick.value() << "\n";
    for (auto& r : win().project.rooms()) std::cout << "R " << r->name << " " << r->area << " key " << r->key << "\n";
  };
  dump();
  for (auto& lab : cv()._dim_lab_hits()) std::cout << "LAB " << lab.wall_uid << " " << lab.c.x << "," << lab.c.y << " L" << lab.length << "\n";
  std::cout << "status " << cv()._last_status.toStdString() << "\n";
  click(4410, 1000);
  std::cout << "sel " << (cv().selection ? cv().selection->kind + cv().selection->uid : "none") << "\n";
  for (auto& lab : cv()._dim_lab_hits()) std::cout << "LAB " << lab.wall_uid << " " << lab.c.x << "," << lab.c.y << " L" << lab.length << "\n";
  for (auto& lab : cv()._dim_lab_hits()) if (lab.wall_uid == "w1008") { click(lab.c.x, lab.c.y); }
  std::cout << "editor " << (cv().dim_edit ? cv().dim_edit->text().toStdString() : "none") << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << "\n";
  key(Qt::Key_A, Qt::ControlModifier);
  type("4080");
  key(Qt::Key_Return);
  std::cout << "status " << cv()._last_status.toStdString() << "\n";
  dump();
  pick_tile(win().panel_arch, "门", "单开门");
  std::cout << "pending part " << cv().pending_part.value_or("-") << "\n";
  for (auto [x, y] : std::vector<std::pair<double,double>>{{2250, 4080}, {6750, 4080}, {4500, 7000}}) { move(x, y); click(x, y); std::cout << "status " << cv()._last_status.toStdString() << "\n"; }
  key(Qt::Key_Escape);
  pick_tile(win().panel_arch, "窗", "平开窗");
  for (auto [x, y] : std::vector<std::pair<double,double>>{{2250, 0}, {6750, 0}}) { move(x, y); click(x, y); std::cout << "status " << cv()._last_status.toStdString() << "\n"; }
  key(Qt::Key_Escape);
  for (auto& w : win().project.walls()) for (auto& o : w->openings) std::cout << "O " << w->uid << " " << o->uid << " " << o->kind << " s" << o->s.value() << " w" << o->width.value() << "\n";
  pick_tile(win().panel_model, "床", "现代双人床");
  std::cout << "pending furn " << cv().pending_furn.value_or("-") << "\n";
  move(1500, 1500); move(2000, 2000); click(2200, 2000);
  std::cout << "status " << cv()._last_status.toStdString() << "\n";
  key(Qt::Key_Escape);
  pick_tile(win().panel_model, "沙发", "L型转角沙发");
  move(3000, 5500); click(3000, 5500);
  std::cout << "status " << cv()._last_status.toStdString() << "\n";
  key(Qt::Key_Escape);
  for (auto& f : win().project.furnitures()) std::cout << "F " << f->uid << " " << f->key << " " << f->cx.value() << "," << f->cy.value() << " rot" << f->rot.value() << "\n";
  dump();
  std::cout << "undo " << cv()._undo.size() << "\n";
}
}
}
