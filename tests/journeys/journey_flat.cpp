/*
 * Plays a user's mouse and keyboard against the window to draw a flat, save and reopen it and edit
 * rooms through the property form, then reads the outcome back from the project. A room is mostly
 * addressed by a plan point, either looked up in the project or clicked on the canvas. A failed
 * ASSERT in a void helper ends only that helper, so callers check HasFatalFailure() before going
 * on.
 */
#include "journey_flat.h"

#include "geom/polygon.h"
#include "mainwin/property_panel.h"
#include "models/project.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace orvu::journeys {

void PrintTo(const RoomSeen& r, std::ostream* os) {
  *os << "{" << r.key << ", " << r.name << ", " << r.mat << ", " << r.area << " m2}";
}

void FlatJourney::draw_flat() {
  // The empty project's view is too close for 9 m: three notches out about the origin.
  wheel(0, 0, -3);

  choose_tool(C::WALL);
  click_path({{0, 0}, {9000, 0}, {9000, 7000}, {0, 7000}, {0, 0}});
  right_click(12000, 12000);  // ends the stroke, keeps the tool
  click_path({{0, 4000}, {9000, 4000}});
  right_click(12000, 12000);
  // The bedrooms' partition, drawn short and then given its length by typing.
  click_path({{4500, 0}, {4500, 2000}});
  right_click(12000, 12000);
  key(Qt::Key_Escape);
  // Ending at y = 2000, the partition stops halfway to the wall at 4000 and closes nothing off, so
  // there are still two rooms.
  ASSERT_EQ(win().project.rooms().size(), 2u);

  click(4500, 1000);  // selects the short partition: its length label shows
  ASSERT_TRUE(cv().selection && cv().selection->kind == "wall");
  const std::string part = cv().selection->uid;
  // Read after the click, since the label shows only while the wall is selected, and matched by
  // uid so that another wall's length is not edited.
  std::optional<C::DimLab> label;
  for (const auto& lab : cv()._dim_lab_hits())
    if (lab.wall_uid == part) label = lab;
  ASSERT_TRUE(label);
  click(label->c.x, label->c.y);
  ASSERT_TRUE(cv().dim_edit);
  // Selects the old figure so the typed one replaces it. The longer partition meets the cross wall
  // and splits the upper room: 2 rooms become 3.
  key(Qt::Key_A, Qt::ControlModifier);
  type("4080");
  key(Qt::Key_Return);
  ASSERT_EQ(win().project.rooms().size(), 3u) << cv()._last_status.toStdString();

  // A door into each room, two windows in the top wall, from the building-part library.
  pick_tile(win().panel_arch, "门", "单开门");
  for (const auto& [x, y] : {std::pair{2250.0, 4080.0}, {6750.0, 4080.0}, {4500.0, 7000.0}}) {
    move(x, y);
    click(x, y);
  }
  key(Qt::Key_Escape);
  pick_tile(win().panel_arch, "窗", "平开窗");
  for (const auto& [x, y] : {std::pair{2250.0, 0.0}, {6750.0, 0.0}}) {
    move(x, y);
    click(x, y);
  }
  key(Qt::Key_Escape);
}

Value FlatJourney::plan() { return models::Project::from_dict(win().project.to_dict()).to_dict(); }

void FlatJourney::save_and_reopen(const QString& name) {
  answer(path(name));
  shortcut(Qt::Key_S);
  ASSERT_EQ(win().file_path, path(name));
  // From here win() is the fresh window, so later reads see what came from the file.
  open_window();
  answer(path(name));
  shortcut(Qt::Key_O);
  ASSERT_EQ(win().file_path, path(name));
}

// Tests the interior outline, so a point within a wall's thickness finds no room.
std::shared_ptr<models::Room> FlatJourney::room_at(std::pair<double, double> pt) {
  for (const auto& r : win().project.rooms())
    if (r && geom::point_in_poly({pt.first, pt.second}, r->interior)) return r;
  return nullptr;
}

RoomSeen FlatJourney::seen_at(std::pair<double, double> pt) {
  const auto r = room_at(pt);
  // The placeholder key lets a comparison fail with a readable message instead of dereferencing
  // null.
  return r ? RoomSeen{r->key, r->name, r->mat, r->area} : RoomSeen{"(no room)"};
}

std::vector<RoomSeen> FlatJourney::rooms_seen() {
  std::vector<RoomSeen> out;
  for (const auto& r : win().project.rooms()) out.push_back({r->key, r->name, r->mat, r->area});
  return out;
}

void FlatJourney::select_room(std::pair<double, double> pt) {
  click(pt.first, pt.second);
  ASSERT_TRUE(cv().selection && cv().selection->kind == "room");
}

QWidget* FlatJourney::form_field(const QString& label) {
  QFormLayout* form = win().panel_prop->form;
  if (!form) return nullptr;
  for (int i = 0; i < form->rowCount(); ++i) {
    // A row that spans the form has no label item, hence the null checks.
    auto* li = form->itemAt(i, QFormLayout::LabelRole);
    auto* lab = li ? qobject_cast<QLabel*>(li->widget()) : nullptr;
    if (lab && lab->text() == label)
      if (auto* fi = form->itemAt(i, QFormLayout::FieldRole)) return fi->widget();
  }
  return nullptr;
}

void FlatJourney::rename_room(std::pair<double, double> pt, const QString& name) {
  select_room(pt);
  auto* edit = qobject_cast<QLineEdit*>(form_field("名称"));
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  type_into(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

std::string FlatJourney::next_floor_finish(std::pair<double, double> pt) {
  select_room(pt);
  auto* combo = qobject_cast<QComboBox*>(form_field("地板材质"));
  // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_NE(combo, nullptr);
  if (!combo) return {};
  combo->setFocus();
  // On the last entry the key changes nothing, and the old finish comes back.
  QTest::keyClick(combo, Qt::Key_Down);
  QCoreApplication::processEvents();
  const auto r = room_at(pt);
  return r ? r->mat : std::string();
}

}  // namespace orvu::journeys
