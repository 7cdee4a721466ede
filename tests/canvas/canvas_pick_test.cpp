#include "underlay_fixture.h"

#include "conn/tnodes.h"
#include "core/rooms/room_walls.h"
#include "support/plan_records.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>

using orvu::Value;
using orvu::geom::Point;
using namespace orvu::testing;

namespace {

std::set<std::string> uids(M::Project& p) {
  std::set<std::string> out;
  for (const auto& w : p.walls()) out.insert(w->uid);
  return out;
}

// A straight wall by its reference line.
std::shared_ptr<M::Wall> ref_wall(double x1, double y1, double x2, double y2, double thick = 200.0,
                                  const std::string& uid = "c") {
  return orvu::test::make_wall(x1, y1, x2, y2, uid, thick);
}

}  // namespace

class PickTest : public UnderlayTest {
 protected:
  void SetUp() override {
    UnderlayTest::SetUp();
    lay();
    use_detector();
  }
  // A hand-drawn wall from the top wall down to y = 1500, the network
  // repaired, and a band across the room whose centre line runs at y = 1500
  // from side wall to side wall. Returns the storey's uids before the pick.
  std::set<std::string> across() {
    project.walls().push_back(cwall(2000, 0, 2000, 1500, "hv"));
    project.walls() = orvu::conn::ensure_t_nodes(project.walls(),
                                                 [this](const std::string& t) { return project.new_uid(t); });
    detector->walls = {band(0, 1600, 4000, 1600)};
    return uids(project);
  }
  // Two bands inside the room, not touching its walls.
  void two_bands() { detector->walls = {band(1000, 1000, 3000, 1000, 123.46), band(1000, 2000, 2500, 2000)}; }
};

TEST_F(PickTest, ArmingTheTool) {
  canvas->selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  QSignalSpy modes(canvas.get(), &C::Canvas::mode_changed);
  canvas->set_pick("wall");
  EXPECT_EQ(canvas->mode, C::PICK);
  EXPECT_EQ(canvas->pick_tool, "wall");
  EXPECT_FALSE(canvas->selection);
  EXPECT_EQ(modes.count(), 1);
  EXPECT_EQ(canvas->_last_status, C::tool_help(C::PICK));
}

TEST_F(PickTest, RefusalsLeaveEverythingAsItWas) {
  struct Case {
    const char* name;
    std::function<void()> set;
    QString status;
  };
  const std::vector<Case> cases = {
      {"no record", [&] { project.bg() = Value::object(); },
       QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…")},
      {"image gone", [&] { project.bg()["path"] = dir.filePath("gone.png").toStdString(); },
       QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…")},
      {"hidden", [&] { project.bg()["on"] = false; },
       QStringLiteral("底图现在是隐藏的（右栏勾选「显示」了）：请先勾上再吸色")},
      {"no libraries", [&] { canvas->wall_detector = std::make_shared<C::NoWallDetector>(); },
       QStringLiteral("吸色没生成墙：未安装图像识别库（OpenCV）")},
      {"injected reason",
       [&] {
         detector->ok = false;
         detector->why = QStringLiteral("缺少 cv2");
       },
       QStringLiteral("吸色没生成墙：缺少 cv2")},
      {"nothing found",
       [&] {
         detector->info = Value{{"error", "点在图纸外面"}};
       },
       QStringLiteral("吸色没生成墙：点在图纸外面")},
      {"no reason",
       [&] {
         detector->info = Value{{"error", ""}};
       },
       QStringLiteral("吸色没生成墙：未知原因")},
      {"detector fails",
       [&] {
         two_bands();
         detector->fail = true;
       },
       QStringLiteral("吸色没生成墙：图像太大")},
      {"all repeat hand walls",
       [&] {
         // The room's own top and left walls, given by their reference lines.
         detector->walls = {band(0, 100, 4000, 100), band(100, 3000, 100, 0)};
       },
       QStringLiteral("这个颜色的墙已经生成过了（同色点一次就够；墙有别的颜色再点）")},
  };
  for (const Case& c : cases) {
    lay();
    use_detector();
    *detector = FakeDetector{};
    c.set();
    const Value before = project.to_dict(false);
    QSignalSpy changed(canvas.get(), &C::Canvas::changed);
    canvas->_press_pick({150, 50});
    EXPECT_EQ(canvas->_last_status, c.status) << c.name;
    EXPECT_EQ(project.to_dict(false), before) << c.name;  // the uid counter too
    EXPECT_TRUE(canvas->_undo.empty()) << c.name;
    EXPECT_TRUE(canvas->_auto_uids.empty()) << c.name;
    EXPECT_EQ(changed.count(), 0) << c.name;
  }
}

TEST_F(PickTest, APickMakesWallsInOneStepAndRemembersThem) {
  two_bands();
  detector->info = Value{{"color", Value::array({200.7, 10.2, 30.9})}, {"mask", 5}};
  project.def_wall_h = 2800;
  canvas->pick_tol = 30.0;
  canvas->pick_min_len = 250.0;
  canvas->selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  QSignalSpy changed(canvas.get(), &C::Canvas::changed);
  canvas->_press_pick({150, 50});

  EXPECT_EQ(detector->tol, 30.0);
  EXPECT_EQ(detector->min_len, 250.0);
  ASSERT_EQ(project.walls().size(), 6u);
  EXPECT_EQ(canvas->_undo.size(), 1u);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(canvas->selection);
  const auto w1 = canvas->_find_wall("w1001");
  ASSERT_TRUE(w1);
  EXPECT_EQ(w1->p1(), (Point{1000, 1000}));
  EXPECT_EQ(w1->p2(), (Point{3000, 1000}));
  EXPECT_EQ(w1->thick.value(), 123.5);
  EXPECT_EQ(w1->height, project.def_wall_h);
  EXPECT_EQ(canvas->_auto_uids, (std::set<std::string>{"w1001", "w1002"}));
  ASSERT_EQ(canvas->_auto_colors.size(), 1u);
  EXPECT_EQ(canvas->_auto_colors[0].color, (std::array<std::int64_t, 3>{200, 10, 30}));
  EXPECT_EQ(canvas->_auto_colors[0].uids, canvas->_auto_uids);
  EXPECT_EQ(
      canvas->_last_status,
      QStringLiteral(
          "吸色墙：共 6 面墙（2 条墙带；同一直线上的墙段自动合成一条，与隔墙相接/十字相交处自动切成共享节点）"
          "· 可继续点其它墙色追加 · Esc/右键 结束"));

  canvas->undo();
  EXPECT_EQ(project.walls().size(), 4u);
}

TEST_F(PickTest, TheSameColourAgainReplacesThatPickAnotherColourAdds) {
  two_bands();
  canvas->_press_pick({150, 50});
  const auto first = canvas->_auto_uids;
  ASSERT_EQ(first.size(), 2u);

  // Within the tolerance on every channel: the earlier walls make way.
  detector->walls = {band(1000, 1500, 3000, 1500)};
  detector->info = Value{{"color", Value::array({20 + 45, 30 - 45, 40})}};
  canvas->_press_pick({150, 50});
  EXPECT_EQ(project.walls().size(), 5u);
  for (const auto& u : first) EXPECT_FALSE(canvas->_find_wall(u)) << u;
  ASSERT_EQ(canvas->_auto_colors.size(), 1u);
  EXPECT_EQ(canvas->_auto_colors[0].color, (std::array<std::int64_t, 3>{65, -15, 40}));
  EXPECT_EQ(canvas->_auto_uids, canvas->_auto_colors[0].uids);
  EXPECT_EQ(canvas->_undo.size(), 2u);

  // The same colour and walls again: the walls are made anew.
  canvas->_press_pick({150, 50});
  EXPECT_EQ(canvas->_undo.size(), 3u);
  EXPECT_EQ(project.walls().size(), 5u);

  // One channel beyond the tolerance: a colour of its own.
  detector->walls = {band(1000, 2500, 3000, 2500)};
  detector->info = Value{{"color", Value::array({65, -15, 86})}};
  canvas->_press_pick({150, 50});
  EXPECT_EQ(project.walls().size(), 6u);
  ASSERT_EQ(canvas->_auto_colors.size(), 2u);
  EXPECT_EQ(canvas->_auto_colors[1].color, (std::array<std::int64_t, 3>{65, -15, 86}));
  EXPECT_EQ(canvas->_auto_uids.size(), 2u);

  // Without a colour the walls are remembered, but no colour entry is made.
  detector->walls = {band(500, 500, 500, 2500)};
  detector->info = Value::object();
  canvas->_press_pick({150, 50});
  EXPECT_EQ(canvas->_auto_colors.size(), 2u);
  EXPECT_EQ(canvas->_auto_uids.size(), 3u);
}

namespace {

// Every wall of the index: the whole list, as a duplicate test without it reads it.
std::vector<const C::Canvas::DupIndex::Axis*> every(const C::Canvas::DupIndex& index) {
  std::vector<const C::Canvas::DupIndex::Axis*> out;
  for (const auto& a : index.all) out.push_back(&a);
  return out;
}

}  // namespace

// Over many walls of every direction, length and thickness, some near copies
// of others, the index gives each candidate the answer of the whole list.
TEST_F(PickTest, DuplicateIndexAgreesWithTheWholeList) {
  std::uint32_t seed = 7;
  const auto rnd = [&seed](double lo, double hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
  };
  std::vector<std::shared_ptr<M::Wall>> arr;
  C::Canvas::DupIndex index(50.0);  // small cells: many matches lie across a cell edge
  int dups = 0;
  for (int i = 0; i < 600; ++i) {
    std::shared_ptr<M::Wall> w;
    if (!arr.empty() && i % 3 == 0) {  // a near copy of an earlier wall
      const auto& o = arr[std::size_t(rnd(0, double(arr.size()) - 0.01))];
      w = ref_wall(o->x1 + rnd(-200, 200), o->y1 + rnd(-200, 200), o->x2 + rnd(-200, 200), o->y2 + rnd(-200, 200),
                   rnd(60, 400));
    } else {
      const double x = rnd(-30000, 30000), y = rnd(-30000, 30000), a = rnd(0, 2 * M_PI), len = rnd(0.5, 12000);
      w = ref_wall(x, y, x + len * std::cos(a), y + len * std::sin(a), rnd(60, 400));
    }
    const bool dup = C::Canvas::_wall_dup(*w, every(index));
    ASSERT_EQ(C::Canvas::_wall_dup(*w, index.near(*w)), dup) << i;
    dups += dup;
    if (!dup) {
      arr.push_back(w);
      index.add(w.get());
    }
  }
  EXPECT_GT(dups, 50);
}

TEST_F(PickTest, DuplicateTest) {
  const auto base = ref_wall(0, 0, 1000, 0);
  const auto arc = ref_wall(0, 0, 1000, 0);
  arc->arc = 200.0;
  const auto at_deg = [](double deg) {
    const double r = deg * M_PI / 180.0;
    return ref_wall(0, 0, 1000 * std::cos(r), 1000 * std::sin(r));
  };
  // tol for a 200 thick candidate: 150 mm between axes.
  struct Case {
    const char* name;
    std::shared_ptr<M::Wall> cand;
    std::vector<std::shared_ptr<M::Wall>> arr;
    bool dup;
  };
  const std::vector<Case> cases = {
      {"shorter than 1 mm", ref_wall(0, 0, 0.9, 0), {}, true},
      {"not finite", ref_wall(0, 0, std::nan(""), 0), {}, true},
      {"90 % overlap", ref_wall(100, 0, 1100, 0), {base}, true},
      {"89 % overlap", ref_wall(110, 0, 1110, 0), {base}, false},
      {"drawn backwards", ref_wall(1000, -200, 0, -200), {base}, true},  // same body, the other face
      {"axes 150 mm apart", ref_wall(0, 150, 1000, 150), {base}, true},
      {"axes 151 mm apart", ref_wall(0, 151, 1000, 151), {base}, false},
      {"8 degrees", at_deg(8), {base}, true},
      {"9 degrees", at_deg(9), {base}, false},
      {"arc walls never", ref_wall(0, 0, 1000, 0), {arc}, false},
      {"a thin wall on the same reference line", ref_wall(0, 0, 1000, 0, 100), {base}, true},
  };
  for (const Case& c : cases) {
    C::Canvas::DupIndex index;
    for (const auto& w : c.arr) index.add(w.get());
    EXPECT_EQ(C::Canvas::_wall_dup(*c.cand, every(index)), c.dup) << c.name;
    // The index of the pick tool answers the same through its nearby walls.
    EXPECT_EQ(C::Canvas::_wall_dup(*c.cand, index.near(*c.cand)), c.dup) << c.name;
  }

  const auto [a0, a1] = C::Canvas::_wall_axis(*ref_wall(0, 0, 1000, 0));
  EXPECT_EQ(a0, (Point{0, -100}));
  EXPECT_EQ(a1, (Point{1000, -100}));
}

TEST_F(PickTest, CandidatesRepeatingEachOtherAndTheCapOfSixHundred) {
  // 700 short bands, longest first, in rows inside the room; each given twice.
  std::vector<C::DetectedWall> found;
  for (int i = 0; i < 700; ++i) {
    const double x = 300 + (i % 12) * 300, y = 500 + (i / 12) * 80, len = 150 - i * 0.1;
    found.push_back(band(x, y, x + len, y, 10));
  }
  for (const auto& d : found) detector->walls.push_back(d), detector->walls.push_back(d);
  std::stable_sort(detector->walls.begin(), detector->walls.end(),
                   [](const auto& a, const auto& b) { return a.length > b.length; });
  canvas->_press_pick({150, 50});
  EXPECT_TRUE(canvas->_last_status.startsWith(QStringLiteral("吸色墙：共 304 面墙（300 条墙带；")))
      << canvas->_last_status.toStdString();
  // Of the 600 longest entries, the copies went: the 300 longest bands remain.
  double shortest = 1e9;
  for (const auto& u : canvas->_auto_uids) shortest = std::min(shortest, canvas->_find_wall(u)->length());
  EXPECT_NEAR(shortest, 150 - 299 * 0.1, 1e-9);
}

TEST_F(PickTest, WallsThatWereThereBeforeAreNeverClaimed) {
  // Two hand-drawn pieces h1, h2 between two detected bands on one line: the
  // joins leave one wall under a band's uid that holds h1 and h2.
  project.walls().push_back(ref_wall(2500, 1500, 2000, 1500, 200, "h1"));
  project.walls().push_back(ref_wall(3000, 1500, 2500, 1500, 200, "h2"));
  detector->walls = {band(2000, 1500, 500, 1500), band(3500, 1500, 3000, 1500)};
  canvas->_press_pick({150, 50});
  ASSERT_EQ(project.walls().size(), 5u);
  const auto joined = project.walls().back();
  EXPECT_EQ(joined->p1(), (Point{3500, 1500}));
  EXPECT_EQ(joined->p2(), (Point{500, 1500}));
  EXPECT_FALSE(uids(project).count("h1") || uids(project).count("h2"));
  EXPECT_TRUE(canvas->_auto_uids.empty());

  // Clearing the tool's walls leaves the joined wall alone.
  EXPECT_FALSE(canvas->bg_clear_auto());
  EXPECT_EQ(project.walls().size(), 5u);
}

TEST_F(PickTest, AUidTheCounterHandsOutAgainIsNotClaimed) {
  // A file can store a counter below its walls' uids: the first band comes
  // to the uid of a wall that is there already.
  two_bands();
  project.walls().push_back(ref_wall(500, 3500, 1500, 3500, 200, "w" + std::to_string(project._seq + 1)));
  canvas->_press_pick({150, 50});
  EXPECT_EQ(canvas->_auto_uids, (std::set<std::string>{"w" + std::to_string(project._seq)}));
  ASSERT_EQ(canvas->_auto_colors.size(), 1u);
  EXPECT_EQ(canvas->_auto_colors[0].uids, canvas->_auto_uids);
}

TEST_F(PickTest, PiecesCutFromOldWallsStayOutPiecesOfNewOnesJoin) {
  // The band is cut in two by the hand-drawn wall ending on it, and it cuts
  // both side walls.
  const auto old = across();
  canvas->_press_pick({150, 50});
  ASSERT_EQ(project.walls().size(), 10u);
  const auto made = canvas->_auto_uids;
  ASSERT_EQ(made.size(), 2u);
  for (const auto& u : made) {
    const auto ax = canvas->_find_wall(u)->axis();
    EXPECT_EQ(ax[0].y, 1500.0) << u;
    EXPECT_EQ(ax[1].y, 1500.0) << u;
  }
  // The side walls' lower pieces carry fresh uids too, and are not the tool's.
  int fresh_old = 0;
  for (const auto& u : uids(project)) fresh_old += !old.count(u) && !made.count(u);
  EXPECT_EQ(fresh_old, 2);

  // Clearing takes the band away, and the side walls join again.
  EXPECT_TRUE(canvas->bg_clear_auto());
  EXPECT_EQ(uids(project), old);
}

TEST_F(PickTest, AfterUndoAWallReusingAPicksUidIsNotTheTools) {
  across();
  const auto seq = project._seq;
  canvas->_press_pick({150, 50});
  // The piece the repair cut from the band has a uid drawn after the undo snapshot.
  const std::string band_uid = "w" + std::to_string(seq + 1);
  std::string piece;
  for (const auto& u : canvas->_auto_uids)
    if (u != band_uid) piece = u;
  ASSERT_FALSE(piece.empty());
  canvas->undo();  // the uid counter goes back
  EXPECT_TRUE(canvas->_auto_uids.empty());
  EXPECT_TRUE(canvas->_auto_colors.empty());

  // Walls drawn now come to the uid the piece had.
  canvas->_push();
  for (int i = 0; i < 10 && !canvas->_find_wall(piece); ++i)
    project.walls().push_back(ref_wall(500 + i * 100, 500, 500 + i * 100, 900, 20, project.new_uid("w")));
  ASSERT_TRUE(canvas->_find_wall(piece));
  EXPECT_FALSE(canvas->bg_clear_auto());
  EXPECT_TRUE(canvas->_find_wall(piece));

  // The memory of walls that are still there survives an undo; redo brings
  // none back.
  detector->walls = {band(1000, 2500, 3000, 2500)};
  canvas->_press_pick({150, 50});
  const auto kept = canvas->_auto_uids;
  ASSERT_EQ(kept.size(), 1u);
  canvas->_push();
  project.walls().push_back(ref_wall(3500, 500, 3500, 2500, 200, project.new_uid("w")));
  canvas->undo();
  EXPECT_EQ(canvas->_auto_uids, kept);
  canvas->undo();
  canvas->redo();
  EXPECT_TRUE(canvas->_find_wall(*kept.begin()));
  EXPECT_TRUE(canvas->_auto_uids.empty());
}
