// Floors of an upper storey: precast slab boards laid in two rooms from the
// building-part library, each snapped to a board place of its room; a click
// outside every room, or into a room whose board places are all taken, lays
// nothing and says why; a timber floor built in the
// third room from the room form; the slab and timber take-off reports count them.

#include "journey_flat.h"

#include "geom/polygon.h"
#include "data/slab_boards.h"
#include "data/tables_structure.h"
#include "data/timber.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "slab/slab.h"
#include "slab/slab_report.h"
#include "woodfloor/woodfloor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace orvu::journeys {
namespace {

namespace D = orvu::data;
namespace M = orvu::models;

class Slabs : public FlatJourney {
 protected:
  std::vector<std::shared_ptr<M::FurnitureItem>> items_where(bool (*is)(std::string_view)) {
    std::vector<std::shared_ptr<M::FurnitureItem>> out;
    for (const auto& f : win().project.furnitures())
      if (is(f->key)) out.push_back(f);
    return out;
  }
  // The room whose slab holds a plan point: boards reach under the walls around the room.
  std::shared_ptr<M::Room> slab_room_at(double x, double y) {
    for (const auto& r : win().project.rooms())
      if (r && geom::point_in_poly({x, y}, slab::slab_outline(*r))) return r;
    return nullptr;
  }
  // The first number after `label` in `text`; -1 when there is none.
  static long long number_after(const QString& text, const QString& label) {
    const auto m = QRegularExpression(QRegularExpression::escape(label) + R"(\s*(\d+))").match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
  }
};

bool is_board(std::string_view key) { return D::is_slab_board(key); }
bool is_timber(std::string_view key) { return D::is_woodfloor(key); }

TEST_F(Slabs, BoardsInTwoRoomsTimberInTheThirdReportsCountThem) {
  draw_flat();
  ASSERT_FALSE(HasFatalFailure());
  menu_entry(win().menu_floors, "复制当前层");
  ASSERT_EQ(win().project.cur, 1);
  menu_entry(win().menu_struct, "楼板做法");
  ASSERT_EQ(win().project.slab_kind, "precast");

  // Three boards of the project's board width into each bedroom: every click
  // takes the next free board place near it.
  const QString size = QString::number(win().project.slab_board_w) + "×4200";
  pick_tile(win().panel_arch, QString::fromUtf8(D::SLAB_CAT), size);
  ASSERT_TRUE(cv().pending_furn && D::is_slab_board(*cv().pending_furn));
  const std::string board = *cv().pending_furn;
  for (const auto room : {BED_A, BED_B})
    for (int i = 0; i < 3; ++i) {
      const double x = room.first - 600 + 600 * i, y = room.second - 1200;
      move(x, y);
      click(x, y);
    }
  auto boards = items_where(is_board);
  ASSERT_EQ(boards.size(), 6u) << cv()._last_status;
  std::set<std::pair<long long, long long>> places;
  for (const auto& f : boards) {
    EXPECT_EQ(f->key, board);
    places.insert({std::llround(f->cx.value()), std::llround(f->cy.value())});
    const auto in = slab_room_at(f->cx.value(), f->cy.value());
    ASSERT_TRUE(in);
    EXPECT_TRUE(in->key == seen_at(BED_A).key || in->key == seen_at(BED_B).key) << in->name;
    EXPECT_TRUE(f->rot.value() == 0 || f->rot.value() == 90);
  }
  EXPECT_EQ(places.size(), 6u) << "two boards on one place";

  // Outside every room: nothing laid, and the reason on the status line.
  const auto steps = cv()._undo.size();
  move(-2500, 3000);
  click(-2500, 3000);
  EXPECT_EQ(items_where(is_board).size(), 6u);
  EXPECT_EQ(cv()._undo.size(), steps);
  EXPECT_TRUE(cv()._last_status.contains("要铺在房间里")) << cv()._last_status;

  // Clicks on in the second bedroom until every board place there is taken; then one more lays nothing.
  std::size_t laid = boards.size();
  for (int i = 0; i < 60 && !cv()._last_status.contains("铺满"); ++i) {
    click(BED_B.first, BED_B.second);
    laid = items_where(is_board).size();
  }
  ASSERT_TRUE(cv()._last_status.contains("已经铺满")) << cv()._last_status;
  EXPECT_GT(laid, boards.size());
  const auto full_steps = cv()._undo.size();
  click(BED_B.first, BED_B.second);
  EXPECT_EQ(items_where(is_board).size(), laid);
  EXPECT_EQ(cv()._undo.size(), full_steps);
  key(Qt::Key_Escape);
  boards = items_where(is_board);

  // A timber floor in the living room: tick it in the room form, then build.
  select_room(LIVING);
  auto* tick = qobject_cast<QCheckBox*>(form_field("木楼"));
  ASSERT_NE(tick, nullptr);
  QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
  QCoreApplication::processEvents();
  ASSERT_TRUE(room_at(LIVING)->wf_on);
  QPushButton* build = nullptr;
  for (auto* b : win().panel_prop->findChildren<QPushButton*>())
    if (b->text().startsWith("建造木楼") && b->isVisible()) build = b;
  ASSERT_NE(build, nullptr);
  click_button(build);
  const QString built = win().statusBar()->currentMessage();
  ASSERT_TRUE(built.startsWith("已建")) << built;
  const long long joists = number_after(built, "搁栅");
  const long long decks = number_after(built, "+ 木板");
  EXPECT_GT(joists, 0) << built;
  EXPECT_GT(decks, 0) << built;
  const auto timber = items_where(is_timber);
  EXPECT_FALSE(timber.empty());
  for (const auto& f : timber) EXPECT_EQ(room_at({f->cx.value(), f->cy.value()})->key, seen_at(LIVING).key);
  EXPECT_EQ(items_where(is_board).size(), laid);

  // The slab take-off: the precast boards per storey and size.
  menu_entry(win().menu_struct, "楼板排板与用料统计");
  ASSERT_EQ(last_asked().what, "inform");
  const QString slabs = last_asked().text;
  const auto st = slab::floor_stats(win().project, 1);
  ASSERT_TRUE(st);
  long long total = 0;
  for (const auto& [size, n] : st->specs) {
    total += n;
    EXPECT_TRUE(slabs.contains(QString::fromStdString(size) + " mm：" + QString::number(n) + " 块")) << slabs;
  }
  EXPECT_GE(total, 6);
  EXPECT_EQ(number_after(slabs, "预制板"), total) << slabs;
  // The second bedroom, laid full: the whole boards the report counts there, and its cast strip.
  const std::string full = seen_at(BED_B).name;
  long long whole = 0, strips = 0;
  for (const auto& f : items_where(is_board)) {
    const auto in = slab_room_at(f->cx.value(), f->cy.value());
    ASSERT_TRUE(in) << f->cx.value() << ", " << f->cy.value();
    if (in->name != full) continue;
    const double narrow = std::min(f->w ? f->w->value() : 0.0, f->d ? f->d->value() : 0.0);
    ++(narrow < win().project.slab_board_w - 1 ? strips : whole);
  }
  bool listed = false;
  for (const auto& [room, sz, n, area, fill] : st->detail)
    if (room == full) {
      listed = true;
      EXPECT_EQ(QString::fromStdString(sz), size);
      EXPECT_EQ(whole, n);
      EXPECT_EQ(strips, fill > 0 ? 1 : 0);
    }
  EXPECT_TRUE(listed) << full;

  // The timber take-off: the room's joists and boards as built.
  menu_entry(win().menu_struct, "木楼用料统计");
  ASSERT_EQ(last_asked().what, "inform");
  const QString wood = last_asked().text;
  EXPECT_TRUE(wood.contains(QString::fromStdString(seen_at(LIVING).name))) << wood;
  EXPECT_EQ(number_after(wood, "搁栅"), joists) << wood;
  EXPECT_EQ(number_after(wood, "木板"), decks) << wood;
  EXPECT_EQ(number_after(wood, "已建"), static_cast<long long>(timber.size())) << wood;
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
