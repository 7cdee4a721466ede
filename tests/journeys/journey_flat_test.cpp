// A two-bedroom flat from nothing: walls, a typed length, doors and windows
// from the building-part library, a room renamed and given a floor finish,
// furniture from the furniture library, undo and redo, Ctrl+S; the saved file
// reloads into the same plan and saves again to the same bytes.

#include "journey_flat.h"

#include "mainwin/room_panel.h"
#include "models/project.h"
#include "models/records.h"

#include <QFile>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace orvu::journeys {
namespace {

// What a reload must give back: walls, openings and items by uid and geometry.
std::vector<std::string> plan_records(models::Project& p) {
  std::vector<std::string> out;
  for (const auto& w : p.walls()) {
    out.push_back("wall " + w->uid + " " + w->to_dict().dump());
    for (const auto& o : w->openings) out.push_back("opening " + w->uid + "/" + o->uid + " " + o->kind);
  }
  for (const auto& f : p.furnitures()) out.push_back("item " + f->uid + " " + f->to_dict().dump());
  std::sort(out.begin(), out.end());
  return out;
}

QByteArray bytes_of(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FlatFromNothing : public FlatJourney {};

TEST_F(FlatFromNothing, DrawFurnishUndoRedoSaveReload) {
  ASSERT_TRUE(win().project.walls().empty());
  draw_flat();
  ASSERT_FALSE(HasFatalFailure());

  // Three rooms with their default names and areas, listed on the room page.
  const auto rooms = rooms_seen();
  ASSERT_EQ(rooms.size(), 3u);
  for (const auto& r : rooms) {
    EXPECT_FALSE(r.name.empty());
    EXPECT_GT(r.area, 10.0);
  }
  EXPECT_NEAR(seen_at(BED_A).area, 16.8, 0.5);
  EXPECT_NEAR(seen_at(BED_B).area, 16.8, 0.5);
  EXPECT_NEAR(seen_at(LIVING).area, 24.2, 0.5);
  EXPECT_EQ(win().panel_room->room_list->count(), 3);
  int doors = 0, windows = 0;
  for (const auto& w : win().project.walls())
    for (const auto& o : w->openings) (o->kind == "door" ? doors : windows) += 1;
  EXPECT_EQ(doors, 3);
  EXPECT_EQ(windows, 2);
  for (auto pt : {BED_A, BED_B, LIVING}) {
    const auto r = room_at(pt);
    ASSERT_TRUE(r);
    int into = 0;  // every room has a door in one of its walls
    for (const auto& w : win().project.walls())
      if (r->key.find(w->uid) != std::string::npos)
        for (const auto& o : w->openings) into += o->kind == "door";
    EXPECT_GE(into, 1) << r->key;
  }

  // The room form: a new name, and the next floor finish.
  rename_room(BED_A, "儿童房");
  EXPECT_EQ(seen_at(BED_A).name, "儿童房");
  const std::string was = seen_at(BED_A).mat;
  const std::string finish = next_floor_finish(BED_A);
  EXPECT_FALSE(finish.empty());
  EXPECT_NE(finish, was);
  EXPECT_EQ(seen_at(BED_A).mat, finish);
  EXPECT_EQ(seen_at(BED_A).name, "儿童房");

  // A bed and a sofa from the furniture library: pick the tile, bring it over
  // the plan, put it down; then drag it into its place.
  pick_tile(win().panel_model, "床", "现代双人床");
  for (double x = 500; x <= 2200; x += 300) move(x, 1800);
  click(2200, 1800);
  key(Qt::Key_Escape);
  drag(2200, 1800, 2200, 2000);
  pick_tile(win().panel_model, "沙发", "L型转角沙发");
  for (double x = 500; x <= 3000; x += 500) move(x, 5400);
  click(3000, 5400);
  key(Qt::Key_Escape);
  drag(3000, 5400, 3000, 5500);
  ASSERT_EQ(win().project.furnitures().size(), 2u);
  const auto& bed = win().project.furnitures()[0];
  const auto& sofa = win().project.furnitures()[1];
  EXPECT_EQ(bed->key, "lib_gen_bed_double");
  EXPECT_EQ(sofa->key, "lib_gen_sofa_corner");
  EXPECT_NEAR(bed->cy.value(), 2000, 60);
  EXPECT_NEAR(sofa->cy.value(), 5500, 60);
  EXPECT_EQ(room_at({bed->cx.value(), bed->cy.value()})->key, seen_at(BED_A).key);
  EXPECT_EQ(room_at({sofa->cx.value(), sofa->cy.value()})->key, seen_at(LIVING).key);

  // Three steps back (the two drags and the sofa), then forward again.
  const Value done = win().project.to_dict();
  for (int i = 0; i < 3; ++i) shortcut(Qt::Key_Z);
  EXPECT_EQ(win().project.furnitures().size(), 1u);
  EXPECT_NE(win().project.to_dict(), done);
  for (int i = 0; i < 3; ++i) shortcut(Qt::Key_Y);
  EXPECT_EQ(win().project.to_dict(), done);

  // Ctrl+S asks where, once.
  answer(path("flat.json"));
  shortcut(Qt::Key_S);
  ASSERT_EQ(win().file_path, path("flat.json"));
  EXPECT_FALSE(win().dirty);
  const QByteArray first = bytes_of(path("flat.json"));
  ASSERT_FALSE(first.isEmpty());
  const auto records = plan_records(win().project);
  const auto named = rooms_seen();

  // A fresh window opens the file into the same plan and rooms.
  open_window();
  ASSERT_TRUE(win().project.walls().empty());
  answer(path("flat.json"));
  shortcut(Qt::Key_O);
  ASSERT_EQ(win().file_path, path("flat.json"));
  EXPECT_EQ(plan_records(win().project), records);
  EXPECT_EQ(rooms_seen(), named);
  EXPECT_EQ(seen_at(BED_A).name, "儿童房");
  EXPECT_EQ(seen_at(BED_A).mat, finish);

  // Saving again writes the same bytes.
  const auto asked = sp.asked().size();
  shortcut(Qt::Key_S);
  EXPECT_EQ(sp.asked().size(), asked);
  EXPECT_EQ(bytes_of(path("flat.json")), first);
}

}  // namespace
}  // namespace orvu::journeys
