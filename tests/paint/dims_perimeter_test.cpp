// Outside (perimeter) dimensions: sides, marks, rows, painting, sheet
// margins and length labels; the wall dimension layer; bad numbers.

#include "render/dims.h"

#include "io/plan_export.h"
#include "dims_helpers.h"
#include "render/plan.h"
#include "render/wall_meta.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <cmath>

namespace R = orvu::render;
using namespace paint_test;
using namespace dims_test;
using orvu::geom::Point;

namespace {

// A 6000 x 4000 room whose four 180 mm walls stand outside it.
struct Box {
  M::Project p;
  R::Rooms rooms;
  // The walls run round the room in one sense because the body lies on the side (dy, -dx) of a
  // wall's run. w1 runs toward +x, so it fills y from -180 to 0 with its centre line at y = -90. A
  // wall given in the other direction would stand inside the room.
  Box() {
    p.walls() = {wall(0, 0, 6000, 0, "w1"), wall(6000, 0, 6000, 4000, "w2"), wall(6000, 4000, 0, 4000, "w3"),
                 wall(0, 4000, 0, 0, "w4")};
    rooms = {room(rect_ring(0, 0, 6000, 4000), "box")};
  }
  // The box split by a 120 mm partition at x = 2000, with a window in the top wall.
  void split() {
    // The rooms are set by hand and must match the partition: 120 mm about x = 2000 leaves faces
    // at 1940 and 2060, where the two rings end. The opening covers 3500 to 4500 along w1, clear
    // of the partition, so each gives its own ticks.
    p.walls().push_back(by_axis(2000, 0, 2000, 4000, "p", 120));
    p.walls()[0]->openings = {door(3500, 1000)};
    rooms = {room(rect_ring(0, 0, 1940, 4000), "left"), room(rect_ring(2060, 0, 6000, 4000), "right")};
  }
};

// Gives the first side holding a wall of this uid, or null when there is none. The pointer goes
// into the caller's vector, so that vector must outlive it and stay unchanged; passing the result
// of dim_sides directly would leave it dangling.
const R::PerimeterSide* side_of(const std::vector<R::PerimeterSide>& sides, const std::string& uid) {
  for (const auto& s : sides)
    for (const auto& w : s.walls)
      if (w->uid == uid) return &s;
  return nullptr;
}

std::vector<std::string> uids(const R::PerimeterSide& s) {
  std::vector<std::string> out;
  for (const auto& w : s.walls) out.push_back(w->uid);
  return out;
}

}  // namespace

TEST(DimSides, NoRoomsNoSides) {
  M::Project p;
  EXPECT_TRUE(R::dim_sides(p, {}, 1.0).empty());
  Box box;
  EXPECT_TRUE(R::dim_sides(box.p, {}, 1.0).empty());
  const R::MarginParts mp = R::dim_out_parts(box.p, {}, 1.0);
  for (const char* k : {"l", "r", "b", "t"}) {
    EXPECT_EQ(mp.at(k).mm, 0.0);
    EXPECT_EQ(mp.at(k).px, 0.0);
  }
  EXPECT_TRUE(R::dim_side_walls(box.p, {}, 1.0).empty());
  EXPECT_TRUE(R::dim_side_len_labels(box.p, {}, 1.0).empty());
  QImage img = blank(100, 100);
  QPainter pr(&img);
  R::paint_perimeter_dims(pr, box.p, {}, 1.0);
  // A fresh painter has a black pen, so this colour shows that the call sets its pen even when no
  // side follows, and leaves it set afterwards.
  EXPECT_EQ(pr.pen().color(), QColor(46, 100, 196, 215));
  pr.end();
  EXPECT_EQ(ink(img), 0);
}

TEST(DimSides, ARectangularRoomHasFourSides) {
  Box box;
  const auto sides = R::dim_sides(box.p, box.rooms, 1.0);
  ASSERT_EQ(sides.size(), 4u);
  struct Want {
    const char* uid;
    Point u, v, a;
    double t0, t1;
  };
  // u is the wall's direction in canonical sense, v the outward normal, and a the start of the
  // wall's centre line. w3 runs from x = 6000 back to 0, but its u is turned to (1, 0) while a
  // stays at x = 6000, so its positions go from -6000 to 0. w4 gives -4000 to 0 in the same way.
  const Want want[] = {
      {"w1", {1, 0}, {0, -1}, {0, -90}, 0, 6000},
      {"w2", {0, 1}, {1, 0}, {6090, 0}, 0, 4000},
      {"w3", {1, 0}, {0, 1}, {6000, 4090}, -6000, 0},
      {"w4", {0, 1}, {-1, 0}, {-90, 4000}, -4000, 0},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const R::PerimeterSide& s = sides[i];
    EXPECT_EQ(uids(s), std::vector<std::string>{want[i].uid});
    EXPECT_EQ(s.u, want[i].u) << i;
    EXPECT_EQ(s.v, want[i].v) << i;
    expect_point(s.a, want[i].a.x, want[i].a.y);
    EXPECT_NEAR(s.t0, want[i].t0, 1e-9);
    EXPECT_NEAR(s.t1, want[i].t1, 1e-9);
    // The base leads from the centre line, where a lies, to the outer face: half of 180. Row
    // distances are counted from that face.
    EXPECT_EQ(s.base, 90.0);
    EXPECT_EQ(s.thick, 180.0);
    const auto rows = R::dim_side_rows(s, box.p, box.rooms, 1.0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, "total");
  }
  EXPECT_EQ(R::dim_side_walls(box.p, box.rooms, 1.0), (std::set<std::string>{"w1", "w2", "w3", "w4"}));

  for (double dk : {1.0, 2.0}) {
    const R::MarginParts mp = R::dim_out_parts(box.p, box.rooms, 1.0, dk);
    for (const char* k : {"l", "r", "b", "t"}) {
      // A margin has two parts because only one depends on the scale. The mm part is the wall's
      // thickness in plan units and ignores dk; the px part holds the rows and grows with dk, to
      // 62.4 at dk 2.
      EXPECT_EQ(mp.at(k).mm, 180.0) << k;
      EXPECT_DOUBLE_EQ(mp.at(k).px, 31.2 * dk) << k;
    }
  }

  const auto labels = R::dim_side_len_labels(box.p, box.rooms, 1.0);
  ASSERT_EQ(labels.size(), 4u);
  const QFontMetrics fm(R::_dim_font(1.0));
  EXPECT_EQ(labels[0].wall, box.p.walls()[0]);
  // The label sits over the middle of the wall, 90 mm from the centre line to the face and then 24
  // px further. At 1 mm per px that is y = -204.
  expect_point(labels[0].centre, 3000, -90 - (90 + 24));
  EXPECT_EQ(labels[0].dir, Point(1, 0));
  EXPECT_EQ(labels[0].L, 6000.0);
  EXPECT_EQ(labels[0].tw, fm.horizontalAdvance("6000"));
  EXPECT_EQ(labels[0].th, fm.height());
}

TEST(DimSides, PaintedRowsStand24PxBeyondTheOuterFace) {
  Box box;
  const double k = 0.05;  // 20 mm per px: the top row's line at y = -180 - 480
  const auto paint = [&](double dk) {
    return paint_plan_image(400, 340, k, -1500, -1500, [&](QPainter& pr) {
      R::paint_perimeter_dims(pr, box.p, box.rooms, 1.0 / k, dk);
    });
  };
  // Turns a plan y into an image row: the image starts at -1500, so y = -660 gives 840 * 0.05 =
  // row 42. The cast may land one row off, which is why the checks for a line look at three rows.
  const auto py = [&](double y) { return int((y + 1500) * k); };
  const QImage img = paint(1.0);
  // x = 1000 is column 125, away from the label at the wall's middle and from the extension lines
  // at its ends, so ink here can only be the dimension line itself. The next check wants the strip
  // between line and face empty at the same columns.
  EXPECT_GT(ink(img, QRect(int((1000 + 1500) * k), py(-660) - 1, 10, 3)), 0);
  EXPECT_EQ(ink(img, QRect(int((1000 + 1500) * k), py(-600), 10, py(-200) - py(-600))), 0);
  // dk 2 doubles the distance beyond the face.
  const QImage big = paint(2.0);
  EXPECT_GT(ink(big, QRect(int((1000 + 1500) * k), py(-1140) - 1, 10, 3)), 0);
  EXPECT_EQ(ink(big, QRect(int((1000 + 1500) * k), py(-1000), 10, py(-200) - py(-1000))), 0);
}

// Each normal here has x and y of equal size, the tie between the two directions. Walls a and b
// point right, c and d left, and the tie goes to left and right alone: top and bottom get no
// margin.
TEST(DimSides, DiagonalNormalsCountForLeftAndRight) {
  M::Project p;
  p.walls() = {wall(0, -3000, 3000, 0, "a"), wall(3000, 0, 0, 3000, "b"), wall(0, 3000, -3000, 0, "c"),
               wall(-3000, 0, 0, -3000, "d")};
  const R::Rooms rooms{room({{0, -3000}, {3000, 0}, {0, 3000}, {-3000, 0}}, "diamond")};
  const R::MarginParts mp = R::dim_out_parts(p, rooms, 1.0);
  EXPECT_EQ(mp.l.mm, 180.0);
  EXPECT_EQ(mp.r.mm, 180.0);
  EXPECT_EQ(mp.t.mm, 0.0);
  EXPECT_EQ(mp.b.px, 0.0);
}

TEST(DimSides, WindowAndPartitionGiveThreeRows) {
  Box box;
  box.split();
  const auto sides = R::dim_sides(box.p, box.rooms, 1.0);
  ASSERT_EQ(sides.size(), 4u);  // the partition is no side
  const R::PerimeterSide* top = side_of(sides, "w1");
  const auto rows = R::dim_side_rows(*top, box.p, box.rooms, 1.0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, "detail");
  // The detail row has the side's ends and the opening's edges. The partition at 2000 is not among
  // them; it appears in the axis row, at its centre line.
  EXPECT_EQ(rows[0].ticks, (std::vector<double>{0, 3500, 4500, 6000}));
  EXPECT_EQ(rows[1].kind, "axis");
  EXPECT_EQ(rows[1].ticks, (std::vector<double>{0, 2000, 6000}));
  EXPECT_EQ(rows[1].segs,
            (std::vector<R::DimSegment>{seg(0, 2000, 2000, "axis"), seg(2000, 6000, 4000, "axis")}));
  EXPECT_EQ(rows[2].kind, "total");
  EXPECT_EQ(R::_side_marks(*top, box.p, box.rooms, 1.0), (std::vector<double>{2000}));

  const R::MarginParts mp = R::dim_out_parts(box.p, box.rooms, 1.0);
  // Each row after the first adds 18 px to the 31.2 of a single row: 31.2 + 2 * 18 = 67.2 for
  // three rows, 49.2 for two. The key b takes the side whose normal points to negative y.
  EXPECT_DOUBLE_EQ(mp.b.px, 67.2);  // top of the sheet: three rows
  EXPECT_DOUBLE_EQ(mp.t.px, 49.2);  // the partition meets the bottom wall too
  EXPECT_DOUBLE_EQ(mp.l.px, 31.2);

  // The top wall's label box stands at row 2's label distance.
  const auto labels = R::dim_side_len_labels(box.p, box.rooms, 1.0);
  const auto it =
      std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.wall->uid == "w1"; });
  ASSERT_NE(it, labels.end());
  expect_point(it->centre, 3000, -90 - (90 + 24 + 2 * 18));

  // A second building whose 400 mm top wall has one row: each part its own maximum.
  box.p.walls().push_back(wall(20000, 0, 24000, 0, "far", 400));
  box.rooms.push_back(room(rect_ring(20000, 0, 24000, 3000), "far"));
  const R::MarginParts both = R::dim_out_parts(box.p, box.rooms, 1.0);
  // The 400 mm come from the far wall and the 67.2 px from the three rows of w1. No single side
  // has both, but the sum is enough for either side at any scale.
  EXPECT_EQ(both.b.mm, 400.0);
  EXPECT_DOUBLE_EQ(both.b.px, 67.2);

  // Painted: the total row 60 px beyond the face, at 20 mm per px.
  Box again;
  again.split();
  const double k = 0.05;
  const QImage img = paint_plan_image(400, 340, k, -1500, -1500, [&](QPainter& pr) {
    R::paint_perimeter_dims(pr, again.p, again.rooms, 1.0 / k);
  });
  EXPECT_GT(ink(img, QRect(int((1000 + 1500) * k), int((-180 - 1200 + 1500) * k) - 1, 10, 3)), 0);
}

TEST(DimSides, GapsAlongASideAndNormalsWithinEightDegrees) {
  // Two walls in line with a gap of x2 - 3000 between them. A gap of exactly 600 mm still joins
  // them into one side; 600.01 splits it.
  const auto two_walls = [](double x2) {
    M::Project p;
    p.walls() = {wall(0, 0, 3000, 0, "a"), wall(x2, 0, x2 + 2400, 0, "b")};
    const R::Rooms rooms{room(rect_ring(0, 0, 3000, 3000), "a"),
                         room(rect_ring(x2, 0, x2 + 2400, 3000), "b")};
    return std::make_pair(std::move(p), rooms);
  };
  auto [p600, r600] = two_walls(3600);
  auto sides = R::dim_sides(p600, r600, 1.0);
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(uids(sides[0]), (std::vector<std::string>{"a", "b"}));
  // Both walls count as covered by the side, yet neither gets a length label, since the side's
  // total spans the two. Once the gap splits them, each stands alone on its side and has its label
  // again.
  EXPECT_TRUE(R::dim_side_len_labels(p600, r600, 1.0).empty());
  EXPECT_EQ(R::dim_side_walls(p600, r600, 1.0), (std::set<std::string>{"a", "b"}));
  auto [p601, r601] = two_walls(3600.01);
  EXPECT_EQ(R::dim_sides(p601, r601, 1.0).size(), 2u);
  EXPECT_EQ(R::dim_side_len_labels(p601, r601, 1.0).size(), 2u);

  const auto turned = [](double deg) {
    // Wall b is turned about its start, and n is perpendicular to it on the side away from its
    // body, so the room stays behind the wall at any angle. The gap of 100 mm is far below 600,
    // which leaves the angle as the only reason to split.
    const double t = deg * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
    M::Project p;
    p.walls() = {wall(0, 0, 3000, 0, "a"), wall(3100, 0, 3100 + 2000 * c, 2000 * s, "b")};
    const Point p1{3100, 0}, p2{3100 + 2000 * c, 2000 * s}, n{-s * 1500, c * 1500};
    const R::Rooms rooms{room(rect_ring(0, 0, 3000, 2000), "a"), room({p1, p2, p2 + n, p1 + n}, "b")};
    return R::dim_sides(p, rooms, 1.0).size();
  };
  EXPECT_EQ(turned(7.9), 1u);
  EXPECT_EQ(turned(8.1), 2u);
}

TEST(DimSides, RunsSplitAfterTheLastFaceAndTheOutermostFaceLeads) {
  M::Project p;
  p.walls() = {wall(0, 0, 5000, 0, "a"), wall(1000, -1000, 2000, -1000, "b"),
               wall(2700, -2000, 3000, -2000, "c")};
  const R::Rooms rooms{room(rect_ring(0, 0, 5000, 2000), "a"), room(rect_ring(1000, -1000, 2000, -500), "b"),
                       room(rect_ring(2700, -2000, 3000, -1500), "c")};
  const auto sides = R::dim_sides(p, rooms, 1.0);
  // The gap is measured from the end of the wall added last, not from the farthest end so far. c
  // starts at 2700, 700 mm after b ends at 2000, so it opens a new side although a runs on to
  // 5000.
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(uids(sides[0]), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(uids(sides[1]), (std::vector<std::string>{"c"}));
  // b lies farthest out: it gives the origin and the base.
  expect_point(sides[0].a, 1000, -1090);
  EXPECT_EQ(sides[0].base, 90.0);
  // Positions are counted from b's start at x = 1000, so a, which covers x from 0 to 5000, runs
  // from -1000 to 4000, and b itself from 0 to 1000.
  EXPECT_NEAR(sides[0].t0, -1000, 1e-9);
  EXPECT_NEAR(sides[0].t1, 4000, 1e-9);
  EXPECT_NEAR(sides[0].items[1].t0, 0, 1e-9);
  EXPECT_NEAR(sides[0].items[1].t1, 1000, 1e-9);
}

// The sign of x decides, however small x is, and y decides only when x is exactly zero. Opposite
// directions thus give the same vector, while a tiny tilt can turn a near-vertical one round:
// (-0.001, 1) becomes (0.001, -1). The zero vector comes back unchanged.
TEST(DimSides, CanonicalSense) {
  EXPECT_EQ(R::_canon_u({0.001, 1}), Point(0.001, 1));
  EXPECT_EQ(R::_canon_u({-0.001, 1}), Point(0.001, -1));
  EXPECT_EQ(R::_canon_u({0, -1}), Point(0, 1));
  EXPECT_EQ(R::_canon_u({-1, 0}), Point(1, 0));
  EXPECT_EQ(R::_canon_u({0, 0}), Point(0, 0));
}

TEST(DimSides, MarksWhereOtherWallsMeetTheSide) {
  auto top = by_axis(0, 0, 3600, 0, "top");
  const R::Rooms rooms{room(rect_ring(0, 90, 3600, 3000), "r")};
  struct Case {
    const char* what;
    std::shared_ptr<M::Wall> g;
    std::vector<double> marks;
  };
  // Straight, this wall would end on the inner face at y = 90 and mark the side at 1200, as the
  // first case does at 1800. Only the arc set below keeps it out.
  auto arc = by_axis(1200, 90, 1200, 2000, "arc", 120);
  arc->arc = 300.0;
  const Case cases[] = {
      {"ends on the inner face", by_axis(1800, 90, 1800, 3000, "g", 120), {1800}},
      {"3 mm short of it", by_axis(1800, 93, 1800, 3000, "g", 120), {}},
      {"crosses the centre line", by_axis(2500, -500, 2500, 500, "g", 120), {2500}},
      {"meets the end of the centre line", by_axis(3600, 0, 3600, 3000, "g"), {3600}},
      {"parallel", by_axis(0, 500, 3600, 500, "g"), {}},
      {"arc", arc, {}},
      {"shorter than 1 mm", by_axis(1000, 90, 1000, 90.5, "g"), {}},
  };
  for (const Case& c : cases) {
    M::Project p;
    p.walls() = {top, c.g};
    const auto sides = R::dim_sides(p, rooms, 1.0);
    const R::PerimeterSide* s = side_of(sides, "top");
    ASSERT_TRUE(s) << c.what;
    EXPECT_EQ(R::_side_marks(*s, p, rooms, 1.0), c.marks) << c.what;
    const auto [ga1, ga2] = c.g->axis();
    if (!c.marks.empty()) {
      EXPECT_TRUE(R::_side_reaches(*s, *c.g, ga1, ga2, c.marks[0])) << c.what;
    }
  }
  // Two cross walls a thousandth apart give one mark.
  M::Project p;
  // Marks are rounded before duplicates are dropped, so 2500.001 and 2500.002 both become 2500.
  // Hundredths survive the rounding, as the partition at 2.01 in the row cases shows.
  p.walls() = {top, by_axis(2500.001, -500, 2500.001, 500, "g1"),
               by_axis(2500.002, -500, 2500.002, 500, "g2")};
  const auto sides = R::dim_sides(p, rooms, 1.0);
  const R::PerimeterSide* s = side_of(sides, "top");
  EXPECT_EQ(R::_side_marks(*s, p, rooms, 1.0), (std::vector<double>{2500}));
}

TEST(DimSides, RowsOfASide) {
  // A hand-made side along x from (0, -90): one 180 mm wall whose reference line is y = 0.
  auto w = wall(0, 0, 3600, 0, "w");
  const auto side_for = [&](double t0, double t1) {
    R::PerimeterSide s;
    s.walls = {w};
    R::SideItem it;
    it.w = w;
    it.u = {1, 0};
    it.v = {0, -1};
    it.a1 = {0, -90};
    it.a2 = {3600, -90};
    it.mid = {1800, -90};
    it.thick = 180;
    it.t0 = t0;
    it.t1 = t1;
    s.items = {it};
    s.u = {1, 0};
    s.v = {0, -1};
    s.a = {0, -90};
    s.base = 90;
    s.t0 = t0;
    s.t1 = t1;
    s.thick = 180;
    return s;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> ops;
    std::optional<double> partition;                                // x of a partition ending on the wall
    std::vector<std::pair<std::string, std::vector<double>>> rows;  // kind, ticks
  };
  // An opening's edge may lie up to 1 mm past the end: 3000 + 600.8 keeps its tick at 3600.8,
  // while 3601.2 is dropped. A partition must stand more than 2 mm from the end to count. A row
  // whose ticks are just the two ends is left out, as it would repeat the total; that is why the
  // door over the whole side gives no detail row.
  const Case cases[] = {
      {"no openings", {}, {}, {{"total", {0, 3600}}}},
      {"one window", {{900, 900}}, {}, {{"detail", {0, 900, 1800, 3600}}, {"total", {0, 3600}}}},
      {"shared edge",
       {{900, 900}, {1800, 600}},
       {},
       {{"detail", {0, 900, 1800, 2400, 3600}}, {"total", {0, 3600}}}},
      {"a door over the whole side", {{0, 3600}}, {}, {{"total", {0, 3600}}}},
      {"0.5 mm inside the start",
       {{0.5, 899.5}},
       {},
       {{"detail", {0, 0.5, 900, 3600}}, {"total", {0, 3600}}}},
      {"0.8 mm past the end",
       {{3000, 600.8}},
       {},
       {{"detail", {0, 3000, 3600, 3600.8}}, {"total", {0, 3600}}}},
      {"1.2 mm past the end", {{3000, 601.2}}, {}, {{"detail", {0, 3000, 3600}}, {"total", {0, 3600}}}},
      {"partition 2 mm in", {}, 2.0, {{"total", {0, 3600}}}},
      {"partition 2.01 mm in", {}, 2.01, {{"axis", {0, 2.01, 3600}}, {"total", {0, 3600}}}},
      {"both",
       {{900, 900}},
       2000.0,
       {{"detail", {0, 900, 1800, 3600}}, {"axis", {0, 2000, 3600}}, {"total", {0, 3600}}}},
  };
  for (const Case& c : cases) {
    M::Project p;
    // Every case shares the one wall w, which the side built by side_for also points to, so
    // openings from the case before must go first.
    w->openings.clear();
    for (auto [s, wd] : c.ops) w->openings.push_back(door(s, wd));
    p.walls() = {w};
    if (c.partition) p.walls().push_back(by_axis(*c.partition, 0, *c.partition, 3000, "p", 120));
    const auto rows = R::dim_side_rows(side_for(0, 3600), p, {}, 1.0);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].kind, c.rows[i].first) << c.what;
      EXPECT_EQ(rows[i].ticks, c.rows[i].second) << c.what;
    }
  }
  // The total row keeps the exact extent; the other rows start at the rounded end.
  M::Project p;
  w->openings = {door(900, 900)};
  p.walls() = {w};
  const auto rows = R::dim_side_rows(side_for(0.004, 3600), p, {}, 1.0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ticks.front(), 0.0);
  // Segments are compared exactly, so the length is written as the same subtraction, not as
  // 3599.996.
  EXPECT_EQ(rows[1].segs, (std::vector<R::DimSegment>{seg(0.004, 3600, 3600 - 0.004)}));
  // 1 mm or less: no total row.
  w->openings.clear();
  EXPECT_TRUE(R::dim_side_rows(side_for(0, 1.0), p, {}, 1.0).empty());
}

TEST(DimSides, SideLabelNeedsRoomForItsText) {
  M::Project p;
  p.walls() = {wall(0, 0, 6000, 0, "w")};
  const R::Rooms rooms{room(rect_ring(0, 0, 6000, 30000), "r")};  // deep enough for the probes at this scale
  const double need = QFontMetrics(R::_dim_font(1.0)).horizontalAdvance("6000") + 6.0;
  // The wall is 6000 / inv px long, and the label needs its text plus 6 px. Rounding in the
  // division can put inv on either side of the limit, so the loops step through neighbouring
  // doubles to the last value that fits and then to the first that does not. The width comes from
  // the font's metrics because it differs between systems.
  double inv = 6000.0 / need;
  while (6000.0 / inv < need) inv = std::nextafter(inv, 0.0);
  EXPECT_EQ(R::dim_side_len_labels(p, rooms, inv).size(), 1u);
  inv = std::nextafter(inv, 1e9);
  while (!(6000.0 / inv < need)) inv = std::nextafter(inv, 1e9);
  EXPECT_TRUE(R::dim_side_len_labels(p, rooms, inv).empty());
}

TEST(DimLayer, WhichWallsGetTheirOwnRows) {
  const double k = 0.05;
  const auto layer = [&](M::Project& p, const R::Rooms& rooms, bool inner = false) {
    return paint_plan_image(400, 340, k, -1500, -1500,
                            [&](QPainter& pr) { R::_paint_wall_meta(pr, p, rooms, k, 1.0, inner); });
  };
  const auto outside = [&](M::Project& p, const R::Rooms& rooms) {
    return paint_plan_image(400, 340, k, -1500, -1500,
                            [&](QPainter& pr) { R::paint_perimeter_dims(pr, p, rooms, 1.0 / k); });
  };
  // A rectangle: the outside dimensions only.
  Box box;
  EXPECT_GT(ink(layer(box.p, box.rooms)), 0);
  // Equal images mean that no wall of the rectangle got rows of its own: any extra line or digit
  // would change a pixel.
  EXPECT_EQ(layer(box.p, box.rooms), outside(box.p, box.rooms));
  // Without rooms every wall is free-standing and gets its rows.
  EXPECT_GT(ink(layer(box.p, {})), 0);
  // A partition: rows only when asked for.
  Box split;
  split.split();
  EXPECT_EQ(layer(split.p, split.rooms), outside(split.p, split.rooms));
  EXPECT_NE(layer(split.p, split.rooms, true), outside(split.p, split.rooms));
  // An arc wall on the room's edge gets its arc row.
  Box arc;
  arc.p.walls()[1]->arc = 400.0;
  EXPECT_NE(layer(arc.p, arc.rooms), outside(arc.p, arc.rooms));
  // A wall of 0.5 mm is passed over, even standing alone.
  M::Project tiny;
  tiny.walls() = {wall(0, 0, 0.5, 0, "t")};
  EXPECT_EQ(ink(layer(tiny, {})), 0);
  // No usable scale: nothing.
  EXPECT_EQ(ink(paint_plan_image(100, 100, 1, 0, 0,
                                 [&](QPainter& pr) { R::_paint_wall_meta(pr, box.p, {}, 0.0); })),
            0);
}

TEST(DimLayer, NumbersFromAFileNeitherHangNorCrash) {
  const double nan = std::nan(""), inf = INFINITY;
  M::Project p;
  auto& ws = p.walls();
  // The order matters, as the lines below pick walls by index. At 1e19 neighbouring doubles are
  // 2048 apart, so adding a small step changes nothing and a loop counting on it would not end.
  // The length of h2 is 2e300, whose square overflows to infinity.
  ws = {wall(nan, 0, 1000, 0, "n1"),     wall(0, 0, inf, 0, "n2"),       wall(1e19, 0, 1e19 + 4e6, 0, "h1"),
        wall(-1e300, 0, 1e300, 0, "h2"), wall(0, 0, 5000, 0, "t1", nan), wall(0, 500, 5000, 500, "t2", 1e300),
        wall(0, 0, 4000, 0, "a1"),       wall(0, 0, 4000, 0, "a2"),      wall(0, 0, 4000, 0, "a3"),
        wall(0, 0, 3000, 0, "o")};
  ws[6]->arc = 1e12;  // an arc of enormous length
  ws[7]->arc = nan;
  ws[8]->arc = inf;
  // The sums go wrong in different ways: -inf + inf gives NaN for the end, and 1e300 - 1e300 gives
  // an end of 0, far before the start.
  ws[9]->openings = {door(nan, 900), door(100, inf), door(-inf, inf), door(1e300, -1e300)};
  const R::Rooms rooms{room(rect_ring(-1e19, 0, 1e19, 1e19), "huge"),
                       room({{0, 0}, {nan, 5}, {10, 10}}, "nan"), room(rect_ring(0, 0, 5000, 3000), "r")};
  for (double k : {0.05, 1e-12, 1e12, 0.0, nan, inf, -1.0}) {
    for (const R::Rooms& rs : {R::Rooms{}, rooms}) {
      const QImage img =
          paint_plan_image(200, 200, std::isfinite(k) && k > 0 ? k : 1.0, -1000, -1000, [&](QPainter& pr) {
            R::_paint_wall_meta(pr, p, rs, k, 1.0, true);
            for (const auto& w : ws) R::paint_wall_dims(pr, p, w.get(), k, 1.0, &rs);
          });
      EXPECT_EQ(img.size(), QSize(200, 200));
      // The scale of 0 gives infinity here, infinity gives 0, and NaN and -1 pass through, so the
      // margin and label functions meet bad values of their own. Their results are not looked at;
      // they only have to return.
      const double inv = 1.0 / k;
      R::dim_out_parts(p, rs, inv);
      R::dim_side_len_labels(p, rs, inv);
      for (const auto& w : ws) R::dim_len_labels(*w, p, rs, inv, R::_wall_dim_info(*w, rs, inv));
    }
  }
  // Here the scale is good and only dk is bad, so the row distances and the label font have to
  // cope with it.
  for (double dk : {nan, inf, 1e300, -5.0}) {
    const QImage img = paint_plan_image(200, 200, 0.05, -1000, -1000,
                                        [&](QPainter& pr) { R::_paint_wall_meta(pr, p, rooms, 0.05, dk); });
    EXPECT_EQ(img.size(), QSize(200, 200));
  }
  // The sheet export with its outside dimensions (the grid stays off: it is not this layer's).
  p.invalidate_rooms();
  EXPECT_NO_FATAL_FAILURE(orvu::io::plan_qimage(p, 600, std::nullopt, true, false, false));
}
