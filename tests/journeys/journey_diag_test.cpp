// Analysis and diagnostics: a two-storey plan with known faults is opened; the
// room-function analysis names the ground floor's rooms and says the upper
// storey has none closed; the structure check lists a wall drawn twice on the
// ground floor, and upstairs a joint whose walls miss each other by a hair
// (a gap of about a millimetre) and an outline left open; locating takes the view to each
// finding on its own storey; fixing mends what it says and one undo brings it
// back.

#include "journey_user.h"

#include "base/num.h"
#include "conn/tnodes.h"
#include "data/model_library.h"
#include "geom/polygon.h"
#include "io/project_file.h"
#include "mainwin/diag_dialog.h"
#include "mainwin/room_panel.h"
#include "mainwin/status_bar.h"
#include "mainwin/zone_dialog.h"
#include "models/project.h"
#include "models/room.h"

#include "core/rooms/room_walls.h"
#include "support/plan_records.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::journeys {
namespace {

namespace M = orvu::models;
using orvu::testing::cwall;
using orvu::test::make_door;

// Ground floor: a 6 x 4 m flat split at x = 4000 with a door in the partition
// and the entrance in the west wall, the partition drawn a second time.
// Upper storey: an outline open at its north-west corner whose north wall is
// drawn in two pieces that meet about 1 mm apart and 0.08 degrees off a line.
void write_faulty_plan(const QString& file) {
  M::Project pr("faults");
  M::WallList ws;
  int i = 0;
  for (auto [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
           {0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}, {4000, 0, 4000, 4000}})
    ws.push_back(cwall(x1, y1, x2, y2, "g" + std::to_string(i++)));
  pr.walls() = conn::ensure_t_nodes(ws, [&pr](const std::string& t) { return pr.new_uid(t); });
  for (const auto& w : pr.walls()) {
    const auto ax = w->axis();
    if (ax[0].x == 4000 && ax[1].x == 4000) w->openings.push_back(make_door("d_in", 1600, 800));
    if (ax[0].x == 0 && ax[1].x == 0) w->openings.push_back(make_door("d_out", 1550, 900));
  }
  pr.walls().push_back(cwall(4000, 0, 4000, 4000, "twice"));

  pr.add_floor(false);
  ASSERT_EQ(pr.cur, 1);
  pr.walls() = {cwall(0, 0, 3000, 0, "na"), cwall(3001.2, 0, 6000, 4, "nb"), cwall(6000, 4, 6000, 4000, "e"),
                cwall(6000, 4000, 0, 4000, "s"), cwall(0, 4000, 0, 600, "w")};
  pr.set_cur(0);
  pr.invalidate_rooms();
  ASSERT_TRUE(io::save_project(file, pr));
}

class DiagJourney : public Journey {
 protected:
  MW::_DiagDialog* list() { return win()._diag_dlg; }

  // The list's row of a finding code (-1 when not listed).
  int row_of(const std::string& code) {
    MW::_DiagDialog* dlg = list();
    for (int r = 0; dlg && r < dlg->tab->rowCount(); ++r)
      if (const auto* f = dlg->_row_finding(r); f && f->code == code) return r;
    return -1;
  }
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (int r = 0; list() && r < list()->tab->rowCount(); ++r) out.push_back(list()->_row_finding(r)->code);
    return out;
  }

  // The storey keys of the window on the plan: Ctrl+PgUp goes up a storey, Ctrl+PgDown down.
  void storey_key(int k) {
    win().activateWindow();
    cv().setFocus();
    QTest::keyClick(&cv(), Qt::Key(k), Qt::ControlModifier);
    QCoreApplication::processEvents();
  }

  // Picks the finding's row and clicks 定位; answers the finding located.
  diag::Finding locate(const std::string& code) {
    const int r = row_of(code);
    EXPECT_GE(r, 0) << code;
    if (r < 0) return {};
    click_row(list()->tab, r);
    const diag::Finding f = *list()->_row_finding(r);
    click_button(list()->b_locate);
    return f;
  }

  // True when the plan point shows near the middle of the canvas.
  bool centred(const geom::Point& p) {
    const QPointF s = cv().w2s(p);
    const QPointF c = QRectF(cv().rect()).center();
    return std::abs(s.x() - c.x()) < 3 && std::abs(s.y() - c.y()) < 3;
  }

  std::shared_ptr<M::Wall> wall(const std::string& uid) {
    for (const auto& w : win().project.walls())
      if (w->uid == uid) return w;
    return nullptr;
  }
};

TEST_F(DiagJourney, FindingsAreLocatedOnTheirStoreysFixedAndUndone) {
  const QString file = QDir(tmp_.path()).filePath("faults.orvu");
  write_faulty_plan(file);
  ASSERT_FALSE(HasFatalFailure());
  answer(file);
  shortcut(Qt::Key_O);
  ASSERT_EQ(win().project.floor_count(), 2);
  ASSERT_EQ(win().project.cur, 0);
  ASSERT_EQ(win().project.rooms().size(), 2u);

  // ---- 功能区分析 on the ground floor: the report, then its division applied.
  show_page(win().panel_room);
  QString report;
  answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    auto& z = dynamic_cast<MW::_ZoneDialog&>(d);
    report = z.text->toPlainText();
    d.show();
    QTest::mouseClick(z.btn_apply, Qt::LeftButton, {}, z.btn_apply->rect().center());
    return z.result();
  }));
  click_button(win().panel_room->btn_zone);
  EXPECT_TRUE(report.startsWith("户型功能区分析（按整张图纸）\n")) << report.toStdString();
  EXPECT_TRUE(report.contains("· 入户：位于「客厅」西侧（门宽 900mm）")) << report.toStdString();
  EXPECT_TRUE(report.contains("1. 客厅")) << report.toStdString();
  std::vector<std::string> names;
  for (const auto& r : win().project.rooms()) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"客厅", "卫生间"}));
  EXPECT_TRUE(win().statusBar()->currentMessage().startsWith("已按整张户型图重新划分功能区（2 个房间）"));

  // ---- 结构体检 from the badge: the ground floor's wall drawn twice.
  EXPECT_EQ(win().lbl_diag->text(), "结构体检：0 处错误 / 1 处可疑（图上红线）");
  click_widget(win().lbl_diag);
  ASSERT_NE(list(), nullptr);
  ASSERT_TRUE(list()->isVisible());
  EXPECT_EQ(codes(), std::vector<std::string>{"wall_dup"});

  // Upstairs the analysis finds no closed room; the list, asked again, the upstairs faults.
  storey_key(Qt::Key_PageUp);
  ASSERT_EQ(win().project.cur, 1);
  EXPECT_TRUE(win().project.rooms().empty());
  click_button(win().panel_room->btn_zone);
  EXPECT_EQ(last_asked().what, "inform");
  EXPECT_TRUE(last_asked().text.startsWith("没有识别到闭合的房间")) << last_asked().text.toStdString();
  EXPECT_EQ(win().lbl_diag->text(), "结构体检：1 处错误 / 1 处可疑（图上红线）");
  click_widget(win().lbl_diag);
  EXPECT_EQ(codes(), (std::vector<std::string>{"joint_kink", "no_room"}));

  // Locating from the ground floor goes up to each upstairs finding.
  storey_key(Qt::Key_PageDown);
  ASSERT_EQ(win().project.cur, 0);
  const diag::Finding kink = locate("joint_kink");
  EXPECT_EQ(win().project.cur, 1);
  ASSERT_TRUE(kink.point);
  EXPECT_TRUE(centred(*kink.point));
  EXPECT_TRUE(win().statusBar()->currentMessage().startsWith("已定位：墙 na ∩ 墙 nb —— 两墙在该节点只差 0.076°"))
      << win().statusBar()->currentMessage().toStdString();
  cv().repaint();
  EXPECT_EQ(cv().diag_marks.size(), 2u);  // both walls of the joint in red
  storey_key(Qt::Key_PageDown);
  ASSERT_EQ(win().project.cur, 0);
  locate("no_room");
  EXPECT_EQ(win().project.cur, 1);
  EXPECT_TRUE(win().statusBar()->currentMessage().startsWith("已定位：整张户型 —— 没有识别到任何闭合房间"));

  // Fixing the joint closes its gap and straightens it, as the result says.
  const double gap_before = geom::dist(wall("na")->p2(), wall("nb")->p1());
  ASSERT_GT(gap_before, 1.0);
  click_row(list()->tab, row_of("joint_kink"));
  answer(true);  // yes, repair it
  click_button(list()->b_fix);
  ASSERT_GE(sp.asked().size(), 2u);
  EXPECT_EQ(sp.asked()[sp.asked().size() - 2].title, "结构体检 · 修复");
  EXPECT_EQ(last_asked().title, "结构体检 · 修复结果");
  EXPECT_TRUE(last_asked().text.contains("已把墙 na 与 nb 拉成一条直线（接点差 1.100mm")) << last_asked().text.toStdString();
  EXPECT_TRUE(last_asked().text.endsWith("相应问题已消除。")) << last_asked().text.toStdString();
  EXPECT_LT(geom::dist(wall("na")->p2(), wall("nb")->p1()), 1e-6);
  EXPECT_NEAR(wall("na")->y1.value(), wall("nb")->y2.value(), 1e-6);
  EXPECT_EQ(codes(), std::vector<std::string>{"no_room"});
  // One undo brings the gap back, and the finding with it.
  storey_key(Qt::Key_Z);
  EXPECT_EQ(win().project.cur, 1);
  EXPECT_DOUBLE_EQ(geom::dist(wall("na")->p2(), wall("nb")->p1()), gap_before);
  EXPECT_EQ(codes(), (std::vector<std::string>{"joint_kink", "no_room"}));

  // ---- Back on the ground floor: locate and fix the wall drawn twice.
  storey_key(Qt::Key_PageDown);
  click_widget(win().lbl_diag);
  ASSERT_EQ(codes(), std::vector<std::string>{"wall_dup"});
  const diag::Finding dup = locate("wall_dup");
  EXPECT_EQ(win().project.cur, 0);
  ASSERT_TRUE(dup.point);
  EXPECT_TRUE(centred(*dup.point));
  const std::size_t n_walls = win().project.walls().size();
  ASSERT_NE(wall("twice"), nullptr);
  answer(true);
  click_button(list()->b_fix);
  EXPECT_TRUE(last_asked().text.contains("已删掉重复墙 twice")) << last_asked().text.toStdString();
  EXPECT_EQ(win().project.walls().size(), n_walls - 1);
  EXPECT_EQ(wall("twice"), nullptr);
  EXPECT_TRUE(codes().empty());
  EXPECT_EQ(win().lbl_diag->text(), "结构体检：通过");
  // The partition that stays keeps its door, and the rooms their names.
  std::size_t doors = 0;
  for (const auto& w : win().project.walls()) doors += w->openings.size();
  EXPECT_EQ(doors, 2u);
  names.clear();
  for (const auto& r : win().project.rooms()) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"客厅", "卫生间"}));
  storey_key(Qt::Key_Z);
  EXPECT_EQ(win().project.walls().size(), n_walls);
  EXPECT_NE(wall("twice"), nullptr);
  EXPECT_EQ(codes(), std::vector<std::string>{"wall_dup"});
  EXPECT_EQ(win().lbl_diag->text(), "结构体检：0 处错误 / 1 处可疑（图上红线）");

  click_button(list()->b_close);
  EXPECT_FALSE(list()->isVisible());
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys

namespace orvu::journeys {
namespace {

// Two rooms under a north wall in two pieces (240 and 120 thick, 0.2° off a
// line), a wall drawn again over part of the partition, a bed in the west
// room and the east room named 「大房间」 by its user.
void write_repair_plan(const QString& file) {
  M::Project pr("repairs");
  const double dy = std::tan(0.2 * std::numbers::pi / 180.0) * 4500.0;
  pr.walls() = {cwall(0, 0, 4500, 0, "n1", 240),  cwall(4500, 0, 9000, dy, "n2", 120), cwall(9000, dy, 9000, 5000, "e"),
                cwall(9000, 5000, 0, 5000, "s"), cwall(0, 5000, 0, 0, "w"),           cwall(3000, 0, 3000, 5000, "m")};
  pr.walls()[3]->openings.push_back(make_door("entry", 9000 - 6000 - 450, 900));
  pr.walls()[5]->openings.push_back(make_door("inner", 2000, 800));
  pr.walls().push_back(cwall(3000, 1000, 3000, 4000, "over"));
  auto bed = std::make_shared<M::FurnitureItem>();
  bed->key = "lib_j_bed";
  bed->uid = "bed";
  bed->cx = 1500;
  bed->cy = 2500;
  pr.furnitures().push_back(bed);
  pr.invalidate_rooms();
  for (const auto& r : pr.rooms())
    if (r->area > 20) pr.set_room_prop(*r, M::RoomProps{.name = Value("大房间")});
  ASSERT_TRUE(io::save_project(file, pr));
}

std::vector<std::string> room_names(M::Project& p) {
  std::vector<std::string> out;
  for (const auto& r : p.rooms()) out.push_back(r->name);
  std::sort(out.begin(), out.end());
  return out;
}

// A broken plan opened shows its findings on the badge at once; every repair
// keeps the rooms and their names and is one undo step; the function analysis
// names the furnished room by its bed, keeps the user's name, and is one undo
// step; saved and opened again, every name and dimension reads the same.
TEST_F(DiagJourney, BrokenPlanRepairedAnalysedSavedAndReopened) {
  data::_store_model("lib_j_bed", Value{{"name", "双人床"}, {"cat", "床"}, {"w", 1800}, {"d", 2000}, {"h", 900},
                                        {"kind", "model"}, {"plan", "bed_double"}});
  const QString file = QDir(tmp_.path()).filePath("repairs.json");
  write_repair_plan(file);
  ASSERT_FALSE(HasFatalFailure());
  answer(file);
  shortcut(Qt::Key_O);
  ASSERT_EQ(win().project.name, "repairs");
  ASSERT_EQ(win().project.rooms().size(), 2u);
  EXPECT_NE(win().lbl_diag->text(), "结构体检：通过");  // at once, before any repaint
  EXPECT_TRUE(win().lbl_diag->text().endsWith("（图上红线）")) << win().lbl_diag->text().toStdString();
  const auto names0 = room_names(win().project);
  ASSERT_NE(std::find(names0.begin(), names0.end(), "大房间"), names0.end());

  click_widget(win().lbl_diag);
  ASSERT_NE(list(), nullptr);
  const auto found = codes();
  for (const char* c : {"joint_kink", "joint_thick", "wall_dup"})
    EXPECT_NE(std::find(found.begin(), found.end(), c), found.end()) << c;
  // Each fixable finding in turn: one undo step each, the rooms and their names kept.
  for (int guard = 0; guard < 8; ++guard) {
    int r = -1;
    for (int i = 0; list() && i < list()->tab->rowCount(); ++i)
      if (list()->_row_finding(i)->fixable()) r = i;
    if (r < 0) break;
    const std::string code = list()->_row_finding(r)->code;
    const std::size_t undo = cv()._undo.size();
    click_row(list()->tab, r);
    answer(true);
    click_button(list()->b_fix);
    EXPECT_EQ(cv()._undo.size(), undo + 1) << code;
    EXPECT_EQ(win().project.rooms().size(), 2u) << code;
    EXPECT_EQ(room_names(win().project), names0) << code;
    EXPECT_TRUE(last_asked().text.endsWith("相应问题已消除。")) << code << ": " << last_asked().text.toStdString();
  }
  EXPECT_EQ(win().lbl_diag->text(), "结构体检：通过");
  click_button(list()->b_close);

  // The function analysis: the room with the bed is a bedroom, 「大房间」 stays.
  show_page(win().panel_room);
  const std::size_t undo = cv()._undo.size();
  answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    auto& z = dynamic_cast<MW::_ZoneDialog&>(d);
    d.show();
    QTest::mouseClick(z.btn_apply, Qt::LeftButton, {}, z.btn_apply->rect().center());
    return z.result();
  }));
  click_button(win().panel_room->btn_zone);
  EXPECT_EQ(cv()._undo.size(), undo + 1);
  EXPECT_EQ(room_names(win().project), (std::vector<std::string>{"主卧", "大房间"}));
  shortcut(Qt::Key_Z);
  EXPECT_EQ(room_names(win().project), names0);
  shortcut(Qt::Key_Y);
  const auto names1 = room_names(win().project);
  EXPECT_EQ(names1, (std::vector<std::string>{"主卧", "大房间"}));

  // Saved and opened again: the same names and the same dimension texts.
  std::vector<std::string> dims;
  for (const auto& w : win().project.walls()) dims.push_back(num::format_mm(w->length(), 0));
  const QString again = QDir(tmp_.path()).filePath("again.json");
  answer(again);
  ASSERT_TRUE(win()._save_project_as());
  answer(again);
  shortcut(Qt::Key_O);
  EXPECT_EQ(room_names(win().project), names1);
  std::vector<std::string> dims2;
  for (const auto& w : win().project.walls()) dims2.push_back(num::format_mm(w->length(), 0));
  EXPECT_EQ(dims2, dims);
  data::reset_model_registry();
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
