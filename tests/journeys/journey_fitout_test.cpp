// One-click fit-out of a five-room flat drawn in the window: a level and a
// style in the fit-out dialog, the preview, apply. Every room gets what its use
// calls for, inside the room and clear of the door swings, with switches and
// sockets; one undo takes the whole fit-out back and leaves the plan; the saved
// file reopens with the same items.

#include "journey_flat.h"

#include "autogen/placement_services.h"
#include "data/lamps.h"
#include "mainwin/auto_dialog.h"
#include "models/project.h"
#include "models/records.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace orvu::journeys {
namespace {

namespace D = orvu::data;
namespace M = orvu::models;

using Box = M::Footprint;  // x0, y0, x1, y1

bool overlap(const Box& a, const Box& b, double tol) {
  return a[0] < b[2] - tol && b[0] < a[2] - tol && a[1] < b[3] - tol && b[1] < a[3] - tol;
}

class FitOut : public FlatJourney {
 protected:
  // A point inside each of the five rooms, and the name the user gives it.
  struct Named {
    std::pair<double, double> at;
    const char* name;
  };
  static constexpr Named ROOMS[] = {{{1800, 2000}, "主卧"},
                                    {{5100, 2000}, "次卧"},
                                    {{7800, 2000}, "卫生间"},
                                    {{3000, 5500}, "客厅"},
                                    {{7500, 5500}, "厨房"}};

  // A 9 m x 7 m outline cut into two bedrooms and a bathroom above, a living
  // room and a kitchen below; a door into every room and the flat, five windows.
  void draw_five_rooms() {
    wheel(0, 0, -3);
    choose_tool(C::WALL);
    click_path({{0, 0}, {9000, 0}, {9000, 7000}, {0, 7000}, {0, 0}});
    right_click(12000, 12000);
    for (const auto& [a, b] : {std::pair{std::pair{0.0, 4000.0}, std::pair{9000.0, 4000.0}},
                               {{3600, 0}, {3600, 4000}},
                               {{6600, 0}, {6600, 4000}},
                               {{6000, 4000}, {6000, 7000}}}) {
      click_path({a, b});
      right_click(12000, 12000);
    }
    key(Qt::Key_Escape);
    ASSERT_EQ(win().project.rooms().size(), 5u);

    pick_tile(win().panel_arch, "门", "单开门");
    for (const auto& [x, y] :
         {std::pair{1800.0, 4000.0}, {5100, 4000}, {7800, 4000}, {6000, 5500}, {3000, 7000}}) {
      move(x, y);
      click(x, y);
    }
    key(Qt::Key_Escape);
    pick_tile(win().panel_arch, "窗", "平开窗");
    for (const auto& [x, y] : {std::pair{1800.0, 0.0}, {5100, 0}, {7800, 0}, {9000, 5500}, {1200, 7000}}) {
      move(x, y);
      click(x, y);
    }
    key(Qt::Key_Escape);
    for (const Named& r : ROOMS) rename_room(r.at, QString::fromUtf8(r.name));
    key(Qt::Key_Escape);
  }

  // The swing of every door: a square of the door's width on each side of its wall.
  std::vector<Box> door_swings() {
    std::vector<Box> out;
    for (const auto& w : win().project.walls())
      for (const auto& o : w->openings) {
        if (o->kind != "door") continue;
        const double half = o->width.value() / 2, s = o->s.value() + half;  // s: where the door starts
        const auto n = w->normal(s);
        const auto c = w->point(s) - n * (w->thick.value() / 2);  // on the centre line
        const auto t = geom::Point{-n.y, n.x};
        const double reach = o->width.value() + w->thick.value() / 2;
        const geom::Point a = c + t * half + n * reach, b = c - t * half - n * reach;
        out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
      }
    return out;
  }
};

TEST_F(FitOut, LevelStylePreviewApplyUndoSaveReopen) {
  draw_five_rooms();
  ASSERT_FALSE(HasFatalFailure());
  for (const Named& r : ROOMS) ASSERT_EQ(seen_at(r.at).name, r.name);
  const Value before = plan();
  ASSERT_TRUE(win().project.furnitures().empty());

  // The dialog: another level, a style of its own, the preview, apply.
  QString level, style, preview, want_level;
  Value planned;
  answer_dialog([&](QDialog& d) {
    auto* dlg = qobject_cast<MW::_AutoDialog*>(&d);
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->btn_apply->isEnabled());
    // A level other than the one the dialog opens on.
    for (const auto& [k, b] : dlg->_btns)
      if (want_level.isEmpty() && k != dlg->level) {
        want_level = k;
        click_button(b);
      }
    click_button(dlg->_style_btns.at(2).second);
    level = dlg->level;
    style = dlg->style;
    click_button(dlg->btn_gen);
    preview = dlg->txt->toPlainText();
    planned = dlg->plan;
    EXPECT_TRUE(dlg->btn_apply->isEnabled());
    click_button(dlg->btn_apply);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  command("一键装修");
  ASSERT_EQ(last_asked().what, "dialog");
  EXPECT_EQ(level, want_level);
  EXPECT_FALSE(style.isEmpty());
  EXPECT_FALSE(preview.isEmpty());
  for (const Named& r : ROOMS) EXPECT_TRUE(preview.contains(QString::fromUtf8(r.name))) << r.name;
  ASSERT_TRUE(planned.is_object());
  EXPECT_EQ(win().project.auto_level, level.toStdString());
  EXPECT_EQ(planned["style"], style.toStdString());
  EXPECT_EQ(win().project.style, style.toStdString());
  EXPECT_TRUE(win().statusBar()->currentMessage().startsWith("已应用"))
      << win().statusBar()->currentMessage();

  // What each room holds.
  const auto swings = door_swings();
  std::map<std::string, std::vector<std::string>> keys;  // room name -> model keys
  std::map<std::string, int> elec;                       // room name -> switches and sockets
  std::set<std::string> elec_keys;
  for (const Value& rp : planned["rooms"])
    for (const Value& e : rp["elec"]) elec_keys.insert(e["key"].get<std::string>());
  ASSERT_FALSE(elec_keys.empty());
  const auto& items = win().project.furnitures();
  ASSERT_FALSE(items.empty());
  for (const auto& f : items) {
    SCOPED_TRACE(f->key + " at " + std::to_string(f->cx.value()) + ", " + std::to_string(f->cy.value()));
    const auto room = room_at({f->cx.value(), f->cy.value()});
    ASSERT_TRUE(room) << "an item outside every room";
    if (elec_keys.contains(f->key)) {
      ++elec[room->name];
      continue;
    }
    keys[room->name].push_back(f->key);
    const bool on_floor = !f->z || f->z->value() < 1.0;
    if (!on_floor || D::is_lamp(f->key) || !f->mount.empty()) continue;
    const Box fp = M::Project::furn_footprint(*f);
    // The footprint inside the room's interior (a wall's thickness would show as an overlap).
    for (const auto& [x, y] : {std::pair{fp[0] + 5, fp[1] + 5},
                               {fp[2] - 5, fp[1] + 5},
                               {fp[2] - 5, fp[3] - 5},
                               {fp[0] + 5, fp[3] - 5}})
      EXPECT_TRUE(geom::point_in_poly({x, y}, room->interior)) << "a corner in a wall or beyond";
    // A footprint may graze a door's way, never stand in it.
    for (const Box& s : swings)
      EXPECT_FALSE(overlap(fp, s, orvu::autogen::DOOR_GRAZE))
          << "footprint " << fp[0] << ", " << fp[1] << " - " << fp[2] << ", " << fp[3]
          << " in the door swing " << s[0] << ", " << s[1] << " - " << s[2] << ", " << s[3];
  }
  // What the user tells a bed, a sofa, a TV, a counter run and a toilet by.
  const auto has = [&](const char* room, std::string_view what, std::string_view but = "\x01") {
    const auto& ks = keys[room];
    return std::any_of(ks.begin(), ks.end(), [&](const std::string& k) {
      return k.find(what) != std::string::npos && k.find(but) == std::string::npos;
    });
  };
  const auto listed = [&](const char* room) {
    std::string s;
    for (const auto& k : keys[room]) s += k + " ";
    return s;
  };
  EXPECT_TRUE(has("主卧", "_bed_", "bench")) << listed("主卧");
  EXPECT_TRUE(has("次卧", "_bed_", "bench")) << listed("次卧");
  EXPECT_TRUE(has("客厅", "_sofa")) << listed("客厅");
  EXPECT_TRUE(has("客厅", "_tv_", "tvwall")) << listed("客厅");
  EXPECT_TRUE(has("厨房", "_counter_")) << listed("厨房");
  EXPECT_TRUE(has("卫生间", "_toilet")) << listed("卫生间");
  for (const Named& r : ROOMS) EXPECT_GE(elec[r.name], 1) << r.name;

  // The status line counts what the plan now holds.
  int furniture = 0, switches = 0;
  for (const auto& f : items) (elec_keys.contains(f->key) ? switches : furniture) += !D::is_lamp(f->key);
  const QString told = win().statusBar()->currentMessage();
  EXPECT_TRUE(
      told.contains(QString("：%1 个房间 / %2 件家具 / %3 个开关插座").arg(5).arg(furniture).arg(switches)))
      << told;

  // One undo takes back the whole fit-out: the walls, rooms, doors and windows as drawn.
  const Value done = plan();
  const auto records = item_records(win().project);
  shortcut(Qt::Key_Z);
  EXPECT_TRUE(win().project.furnitures().empty());
  EXPECT_EQ(plan(), before);
  for (const Named& r : ROOMS) EXPECT_EQ(seen_at(r.at).name, r.name);
  shortcut(Qt::Key_Y);
  EXPECT_EQ(plan(), done);

  // Saved and opened again in a fresh window: the same items.
  save_and_reopen("fitout.json");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(item_records(win().project), records);
  EXPECT_EQ(plan(), done);
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
