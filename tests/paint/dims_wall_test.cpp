// One wall's dimensions: frame, junction chain, rows and length labels,
// collinear runs and painting them.

#include "render/dims.h"

#include "base/num.h"
#include "dims_helpers.h"
#include "render/dims_rooms.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <cmath>

namespace R = orvu::render;
using namespace paint_test;
using namespace dims_test;
using orvu::geom::Point;

// Checks how one wall's dimensions are derived and drawn. _wall_dim_info turns the wall and the
// rooms beside it into a frame: ends, middle, direction u and side v. The chain and row builders
// measure ticks along that frame, and the label boxes and painters shift them along v by the
// dim_stack offset, so a missing frame gives no rows, chain or labels. Later tests join collinear
// walls into one run and compare the room index with a plain scan. Scales are millimetres per
// pixel, except in paint_wall_dims, which takes pixels per millimetre.
TEST(DimFrame, ShortOrBrokenWallsHaveNoFrame) {
  EXPECT_FALSE(R::_wall_dim_info(*wall(0, 0, 0.9, 0, "a"), {}, 1.0));
  // The limit is inclusive: exactly 1 mm still gets a frame, 0.9 mm does not.
  EXPECT_TRUE(R::_wall_dim_info(*wall(0, 0, 1.0, 0, "b"), {}, 1.0));
  EXPECT_FALSE(R::_wall_dim_info(*wall(std::nan(""), 0, 100, 0, "c"), {}, 1.0));
  // Both ends are finite, but their distance, 2e308, overflows to infinity, so the length has to
  // be checked as well as the coordinates.
  EXPECT_FALSE(R::_wall_dim_info(*wall(-1e308, 0, 1e308, 0, "d"), {}, 1.0));
}

TEST(DimFrame, SideAwayFromTheRoomAndTurnedTowardIt) {
  // Centre line (0, 0)-(4000, 0), 200 thick, at 10 mm/px: probes at y = +-502.
  auto w = by_axis(0, 0, 4000, 0, "w", 200);
  const R::Rooms below{room(rect_ring(0, 100, 4000, 3000), "a")};
  auto f = R::_wall_dim_info(*w, below, 10.0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->L, 4000.0);
  EXPECT_NEAR(f->mx, 2000.0, 1e-9);
  EXPECT_NEAR(f->my, 0.0, 1e-9);
  EXPECT_EQ(Point(f->ux, f->uy), Point(1, 0));
  // The room lies at y > 0, so v is flipped from the normal (0, 1) to point away from it.
  EXPECT_EQ(Point(f->vx, f->vy), Point(0, -1));
  expect_point(f->a, 0, 0);
  expect_point(f->b, 4000, 0);
  // The pair answers for the side the given normal (0, 1) points to first, then for the opposite
  // side.
  EXPECT_EQ(R::_rooms_at(*w, below, 10.0, 2000, 0, 0, 1), std::make_pair(true, false));
  EXPECT_FALSE(R::wall_dim_is_inner(*w, *f, below, 10.0));
  const auto in = R::dim_info_toward_room(*w, f, below, 10.0);
  EXPECT_EQ(Point(in->vx, in->vy), Point(0, 1));
  // A missing frame passes through as missing, so callers can chain the two calls without a test
  // between them.
  EXPECT_FALSE(R::dim_info_toward_room(*w, std::nullopt, below, 10.0));

  // Rooms on both sides: a partition keeps its frame.
  const R::Rooms both{below[0], room(rect_ring(0, -3000, 4000, -100), "b")};
  f = R::_wall_dim_info(*w, both, 10.0);
  EXPECT_EQ(Point(f->vx, f->vy), Point(0, -1));
  EXPECT_TRUE(R::wall_dim_is_inner(*w, *f, both, 10.0));
  EXPECT_EQ(Point(R::dim_info_toward_room(*w, f, both, 10.0)->vx, 0), Point(0, 0));
  EXPECT_EQ(R::dim_info_toward_room(*w, f, both, 10.0)->vy, -1.0);

  // A narrow room is found at 10 mm/px and missed at 30 mm/px (probe 1102 mm).
  const R::Rooms narrow{room(rect_ring(0, 100, 4000, 800), "n")};
  EXPECT_EQ(R::_wall_dim_info(*w, narrow, 10.0)->vy, -1.0);
  // The probe at 1102 mm lands past the room's far edge at 800, so the wall is treated as if it
  // had no room and v stays at the normal.
  EXPECT_EQ(R::_wall_dim_info(*w, narrow, 30.0)->vy, 1.0);

  // No rooms: v = n; nothing is inner and nothing turns.
  f = R::_wall_dim_info(*w, {}, 10.0);
  EXPECT_EQ(Point(f->vx, f->vy), Point(0, 1));
  EXPECT_FALSE(R::wall_dim_is_inner(*w, *f, {}, 10.0));
  EXPECT_EQ(R::dim_info_toward_room(*w, f, {}, 10.0)->vy, 1.0);
}

TEST(DimFrame, ArcFrameLiesOnTheArc) {
  auto w = wall(0, 0, 4000, 0, "arc", 200);
  w->arc = 800.0;
  const auto f = R::_wall_dim_info(*w, {}, 1.0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->L, w->length());
  EXPECT_EQ(f->a, w->p1());
  EXPECT_EQ(f->b, w->p2());
  // The middle is taken at half the length along the curve, with the tangent there as u. The
  // chord's middle would put the label off the arc.
  const Point m = w->point(f->L / 2.0), u = w->dir(f->L / 2.0);
  EXPECT_EQ(Point(f->mx, f->my), m);
  EXPECT_EQ(Point(f->ux, f->uy), u);
}

namespace {

// An outer wall along y = 0 (centre line 0..6000) over one room reaching from
// x0 to x1, and the walls given.
struct ChainPlan {
  M::Project p;
  R::Rooms rooms;
  std::shared_ptr<M::Wall> outer;

  // The room starts at y = 100, the inner face of the 200 mm outer wall. A crossing wall counts as
  // a partition only with room on both sides, so cases with one near or past an end widen the room
  // through x0 or x1.
  explicit ChainPlan(const std::vector<std::shared_ptr<M::Wall>>& parts, double x0 = 0, double x1 = 6000) {
    outer = by_axis(0, 0, 6000, 0, "w0", 200);
    p.walls() = {outer};
    for (const auto& g : parts) p.walls().push_back(g);
    rooms = {room(rect_ring(x0, 100, x1, 3000), "r")};
  }
  std::optional<std::vector<R::DimSegment>> chain() {
    return R::_wall_dim_chain(*outer, p, rooms, 1.0, R::_wall_dim_info(*outer, rooms, 1.0));
  }
};

// A y0 above 0 starts the partition short of the outer wall's centre line; 1 mm is already enough
// for it not to meet the wall.
std::shared_ptr<M::Wall> part(double x, const std::string& uid, double thick = 120.0, double y0 = 0.0) {
  return by_axis(x, y0, x, 3000, uid, thick);
}

// Leans a 3000 mm partition about its foot at (2000, 0), so only the angle differs between the 85
// and 80 degree cases.
std::shared_ptr<M::Wall> turned(double deg, const std::string& uid) {
  const double r = deg * M_PI / 180.0;
  return by_axis(2000, 0, 2000 + 3000 * std::cos(r), 3000 * std::sin(r), uid, 120);
}

// Expected segments for a list of ticks. Neighbours 1 mm apart or less get no segment: {0, 2000,
// 2000.8, 6000} gives 0..2000 and 2000.8..6000 with a hole between, although both ticks exist.
std::vector<R::DimSegment> chain_of(std::vector<double> pos) {
  std::vector<R::DimSegment> out;
  for (std::size_t i = 1; i < pos.size(); ++i)
    if (pos[i] - pos[i - 1] > 1.0) out.push_back(seg(pos[i - 1], pos[i], pos[i] - pos[i - 1], "axis"));
  return out;
}

}  // namespace

TEST(DimChain, SpansBetweenThePartitionsThatMeetAnOuterWall) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<M::Wall>> parts;
    std::vector<double> pos;   // empty: no chain
    double x0 = 0, x1 = 6000;  // the room
  };
  // The tick sits where the partition's middle, 1500 mm up its length, projects onto the outer
  // wall, not at its foot: 2000 + 1500 * cos 85 is about 2130.73.
  const double at85 = orvu::num::round_to(2000 + 1500 * std::cos(85 * M_PI / 180), 2);
  // A partition close to an end replaces that end's tick. With 120 mm thickness 6050 is within the
  // half thickness, 60, of the end at 6000 and 6100 is not. With zero thickness a 2 mm reach
  // remains, so 1.5 replaces the start while 2.5 becomes a tick of its own.
  const Case cases[] = {
      {"two partitions", {part(2000, "p1"), part(4500, "p2")}, {0, 2000, 4500, 6000}},
      {"none meets it", {}, {}},
      {"end walls are outer walls", {by_axis(0, 0, 0, 3000, "e1"), by_axis(6000, 0, 6000, 3000, "e2")}, {}},
      {"85 degrees counts", {turned(85, "p1")}, {0, at85, 6000}},
      {"80 degrees does not", {turned(80, "p1")}, {}},
      {"1 mm short of the line", {part(2000, "p1", 120, 1.0)}, {}},
      {"near the end: moves the end", {part(6050, "p1")}, {0, 6050}, 0, 7000},
      {"beyond the end: no tick", {part(2000, "p1"), part(6100, "p2")}, {0, 2000, 6000}, 0, 7000},
      {"50 mm from the start", {part(50, "p1"), part(3000, "p2")}, {50, 3000, 6000}, -500},
      {"0.8 mm apart: a gap", {part(2000, "p1"), part(2000.8, "p2")}, {0, 2000, 2000.8, 6000}},
      {"zero thickness snaps within 2 mm", {part(1.5, "p1", 0.0)}, {1.5, 6000}, -500},
      {"zero thickness beyond 2 mm", {part(2.5, "p1", 0.0)}, {0, 2.5, 6000}, -500},
  };
  for (const Case& c : cases) {
    ChainPlan plan(c.parts, c.x0, c.x1);
    const auto got = plan.chain();
    if (c.pos.empty()) {
      EXPECT_FALSE(got) << c.what;
    } else {
      ASSERT_TRUE(got) << c.what;
      EXPECT_EQ(*got, chain_of(c.pos)) << c.what;
    }
  }
}

TEST(DimChain, NoChainForPartitionsArcsAndMissingFrames) {
  ChainPlan plan({part(2000, "p1")});
  // A second room on the far side makes the long wall itself a partition, and only outer walls
  // carry a chain.
  plan.rooms.push_back(room(rect_ring(0, -3000, 6000, -100), "above"));
  EXPECT_FALSE(plan.chain());
  ChainPlan arc({part(2000, "p1")});
  arc.outer->arc = 300.0;
  EXPECT_FALSE(arc.chain());
  EXPECT_FALSE(R::_wall_dim_chain(*plan.outer, plan.p, plan.rooms, 1.0, std::nullopt));
}

TEST(DimRows, OpeningsRowThenTheOverallRow) {
  M::Project p;
  auto w = wall(0, 0, 4000, 0, "w");
  p.walls() = {w};
  // One frame serves all the cases below: openings change the rows, not the wall's ends or
  // direction.
  auto f = R::_wall_dim_info(*w, {}, 1.0);
  auto rows = R::dim_rows(*w, p, {}, 1.0, f);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].ticks, (std::vector<double>{0, 4000}));
  EXPECT_EQ((*rows)[0].segs, (std::vector<R::DimSegment>{seg(0, 4000, 4000)}));
  auto lr = R::_dim_len_rows(*w, p, {}, 1.0, f);
  ASSERT_TRUE(lr);
  // i is the row's place in the stack, which picks its offset from the wall; with no openings row
  // it is the nearest one.
  EXPECT_EQ(lr->i, 0);

  struct Case {
    std::vector<std::pair<double, double>> ops;  // s, width
    std::vector<double> ticks;                   // empty: no openings row
    std::vector<R::DimSegment> segs;
  };
  // Openings are clipped to the wall first: -500..500 becomes 0..500. What remains must be longer
  // than 1 mm, so 3999.5..4000 adds no row. Touching openings share the tick at 1900, and
  // overlapping ones split at each edge. The last case leaves 0.6 mm after 3999.4, which keeps its
  // tick but gets no segment.
  const Case cases[] = {
      {{{1000, 900}},
       {0, 1000, 1900, 4000},
       {seg(0, 1000, 1000), seg(1000, 1900, 900), seg(1900, 4000, 2100)}},
      {{{-500, 1000}}, {0, 500, 4000}, {seg(0, 500, 500), seg(500, 4000, 3500)}},
      {{{3500, 1000}}, {0, 3500, 4000}, {seg(0, 3500, 3500), seg(3500, 4000, 500)}},
      {{{4000.5, 500}}, {}, {}},
      {{{3999.5, 500}}, {}, {}},
      {{{1000, 900}, {1900, 500}},
       {0, 1000, 1900, 2400, 4000},
       {seg(0, 1000, 1000), seg(1000, 1900, 900), seg(1900, 2400, 500), seg(2400, 4000, 1600)}},
      {{{1000, 900}, {1500, 900}},
       {0, 1000, 1500, 1900, 2400, 4000},
       {seg(0, 1000, 1000), seg(1000, 1500, 500), seg(1500, 1900, 400), seg(1900, 2400, 500),
        seg(2400, 4000, 1600)}},
      {{{3000, 999.4}}, {0, 3000, 3999.4, 4000}, {seg(0, 3000, 3000), seg(3000, 3999.4, 999.4)}},
  };
  for (const Case& c : cases) {
    w->openings.clear();
    for (auto [s, wd] : c.ops) w->openings.push_back(door(s, wd));
    rows = R::dim_rows(*w, p, {}, 1.0, f);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), c.ticks.empty() ? 1u : 2u) << c.ops[0].first;
    if (!c.ticks.empty()) {
      EXPECT_EQ((*rows)[0].ticks, c.ticks);
      ASSERT_EQ((*rows)[0].segs.size(), c.segs.size());
      for (std::size_t i = 0; i < c.segs.size(); ++i) {
        EXPECT_DOUBLE_EQ((*rows)[0].segs[i].t0, c.segs[i].t0);
        EXPECT_DOUBLE_EQ((*rows)[0].segs[i].t1, c.segs[i].t1);
        // 3999.4 - 3000 is not exact in binary, so lengths are compared with a small tolerance.
        EXPECT_NEAR((*rows)[0].segs[i].L, c.segs[i].L, 1e-9);
      }
    }
    // Whatever the openings do, the overall row stays whole and comes last, and the length label
    // belongs to it.
    EXPECT_EQ(rows->back().segs, (std::vector<R::DimSegment>{seg(0, 4000, 4000)}));
    EXPECT_EQ(R::_dim_len_rows(*w, p, {}, 1.0, f)->i, int(rows->size()) - 1);
  }

  // A frame that starts 90 mm before the wall's first end moves the opening to 1090..1990.
  w->openings = {door(1000, 900)};
  // Openings are measured from the wall's own end but ticks from the frame's a, hence the 90 mm
  // shift. The last tick stays at 4000 because the row's end comes from the frame's L, which the
  // copy keeps.
  R::WallDimFrame shifted = *f;
  shifted.a = {-90, f->a.y};
  rows = R::dim_rows(*w, p, {}, 1.0, shifted);
  EXPECT_EQ((*rows)[0].ticks, (std::vector<double>{0, 1090, 1990, 4000}));
}

TEST(DimRows, ChainRowReplacesTheOverallRowAndItsLabel) {
  ChainPlan plan({part(2000, "p1"), part(4500, "p2")});
  plan.outer->openings = {door(500, 900)};
  const auto f = R::_wall_dim_info(*plan.outer, plan.rooms, 1.0);
  const auto rows = R::dim_rows(*plan.outer, plan.p, plan.rooms, 1.0, f);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].ticks, (std::vector<double>{0, 500, 1400, 6000}));
  EXPECT_EQ((*rows)[1].ticks, (std::vector<double>{0, 2000, 4500, 6000}));
  EXPECT_EQ((*rows)[1].segs, chain_of({0, 2000, 4500, 6000}));
  // The chain's segments already carry the lengths along this wall, so there is no separate length
  // row and no label box for it.
  EXPECT_FALSE(R::_dim_len_rows(*plan.outer, plan.p, plan.rooms, 1.0, f));
  EXPECT_TRUE(R::dim_len_labels(*plan.outer, plan.p, plan.rooms, 1.0, f).empty());
  EXPECT_FALSE(R::dim_rows(*plan.outer, plan.p, plan.rooms, 1.0, std::nullopt));
}

TEST(DimRows, LengthLabelBoxSitsWhereTheLabelIsPainted) {
  M::Project p;
  auto w = wall(0, 0, 4000, 0, "w", 200);
  p.walls() = {w};
  const QFontMetrics fm(R::_dim_font(1.0));
  auto f = R::_wall_dim_info(*w, {}, 1.0);
  auto boxes = R::dim_len_labels(*w, p, {}, 1.0, f);
  ASSERT_EQ(boxes.size(), 1u);
  const double lab = R::dim_stack(*w, 1.0, 0).label;
  // The box centre is half the length along u from a, then the row's label offset along v.
  expect_point(boxes[0].pos, f->a.x + 2000 * f->ux + f->vx * lab, f->a.y + 2000 * f->uy + f->vy * lab);
  EXPECT_EQ(boxes[0].dir, Point(1, 0));
  EXPECT_EQ(boxes[0].L, 4000.0);
  EXPECT_EQ(boxes[0].tw, fm.horizontalAdvance("4000"));
  EXPECT_EQ(boxes[0].th, fm.height());

  // With an openings row the length row is row 1.
  w->openings = {door(1000, 900)};
  boxes = R::dim_len_labels(*w, p, {}, 1.0, f, nullptr, 2.0);
  ASSERT_EQ(boxes.size(), 1u);
  // The row index and the size factor must both reach the offset; using row 0 or factor 1 here
  // would put the box nearer the wall than the painted label.
  EXPECT_NEAR(boxes[0].pos.y, f->a.y + f->vy * R::dim_stack(*w, 1.0, 1, 2.0).label, 1e-9);
  EXPECT_EQ(boxes[0].tw, text_w("4000", 2.0));
  w->openings.clear();

  // The fit boundary: L / inv at text + 6 px gives a box, a hair below none.
  const double need = fm.horizontalAdvance("4000") + 6.0;
  // The division may round to either side, so the loops step one double at a time to the largest
  // scale where 4000 / inv still reaches the needed width, then to the first where it does not.
  // This pins the comparison as inclusive.
  double inv = 4000.0 / need;
  while (4000.0 / inv < need) inv = std::nextafter(inv, 0.0);
  EXPECT_EQ(R::dim_len_labels(*w, p, {}, inv, R::_wall_dim_info(*w, {}, inv)).size(), 1u);
  inv = std::nextafter(inv, 1e9);
  while (!(4000.0 / inv < need)) inv = std::nextafter(inv, 1e9);
  EXPECT_TRUE(R::dim_len_labels(*w, p, {}, inv, R::_wall_dim_info(*w, {}, inv)).empty());

  // The box keeps the unrounded length; its width is that of the rounded text.
  auto odd = wall(0, 0, 2998.5, 0, "odd");
  p.walls().push_back(odd);
  boxes = R::dim_len_labels(*odd, p, {}, 1.0, R::_wall_dim_info(*odd, {}, 1.0));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].L, 2998.5);
  // 2998.5 reads 2998 by half-even rounding, and the width must be measured on that text.
  EXPECT_EQ(boxes[0].tw, text_w("2998"));
  EXPECT_TRUE(R::dim_len_labels(*odd, p, {}, 1.0, std::nullopt).empty());
}

TEST(DimRows, ArcWallHasOneLengthRowAndAlwaysItsLabel) {
  M::Project p;
  auto w = wall(0, 0, 2000, 0, "arc", 200);
  w->arc = 400.0;
  p.walls() = {w};
  const double inv = 1000.0;  // the arc is a couple of pixels on the output
  const auto f = R::_wall_dim_info(*w, {}, inv);
  // dim_rows has nothing for an arc, so its single length row comes from _dim_len_rows alone.
  EXPECT_FALSE(R::dim_rows(*w, p, {}, inv, f));
  const auto lr = R::_dim_len_rows(*w, p, {}, inv, f);
  ASSERT_TRUE(lr);
  EXPECT_EQ(lr->i, 0);
  EXPECT_EQ(lr->ticks, (std::vector<double>{0.0, f->L}));
  const auto boxes = R::dim_len_labels(*w, p, {}, inv, f);
  // At 1000 mm/px a straight wall this long would fail the text + 6 px test; arcs skip it.
  ASSERT_EQ(boxes.size(), 1u);
  const double lab = R::dim_stack(*w, inv, 0).label;
  expect_point(boxes[0].pos, f->mx + f->vx * lab, f->my + f->vy * lab);
}

TEST(DimRun, CollinearWallsJoinWithin2mm) {
  auto w = wall(0, 0, 3000, 0, "w");
  // The gaps along the line are 1, 2 and 3 mm, so g1 and g2 join and g3 stays out: the 2 mm limit
  // is inclusive.
  auto g1 = wall(3001, 0, 5000, 0, "g1"), g2 = wall(5002, 0, 6000, 0, "g2"),
       g3 = wall(6003, 0, 7000, 0, "g3");
  struct Case {
    const char* what;
    M::WallList walls;
    Point end;
    M::WallList members;
  };
  auto back = wall(5000, 0, 3001, 0, "back");
  auto off_line = wall(3000, 2.5, 5000, 2.5, "off");
  auto skew_line = wall(3000, 1, 5000, 3, "skew");
  const double r = M_PI / 180.0;
  // Both turned walls begin near x = 2950, overlapping w, and differ in how far their ends stray
  // from its line: 100 * sin 1 is 1.75 mm, within the limit, while 150 * sin 1 is 2.62 mm and
  // keeps the longer one out.
  auto short_turn =
      wall(3050 - 100 * std::cos(r), -100 * std::sin(r), 3050 + 100 * std::cos(r), 100 * std::sin(r), "t200");
  auto long_turn =
      wall(3100 - 150 * std::cos(r), -150 * std::sin(r), 3100 + 150 * std::cos(r), 150 * std::sin(r), "t300");
  auto arc = wall(3000, 0, 5000, 0, "arc");
  arc->arc = 300.0;
  auto broken = wall(std::nan(""), 0, 5000, 0, "nan");
  // In the second case g2 comes before g1 but touches the run only once g1 has extended it, so the
  // list has to be gone through again until nothing joins. The skewed wall shows that both ends
  // must be within 2 mm, not their average. The starting wall is a member whether or not the list
  // holds it, and is not added twice.
  const Case cases[] = {
      {"in order", {w, g1, g2, g3}, {6000, 0}, {w, g1, g2}},
      {"a later pass", {g2, g1, w, g3}, {6000, 0}, {w, g1, g2}},
      {"drawn the other way", {back}, {5000, 0}, {w, back}},
      {"2.5 mm off the line", {off_line}, {3000, 0}, {w}},
      {"ends 1 and 3 mm off", {skew_line}, {3000, 0}, {w}},
      {"1 degree, 200 mm", {short_turn}, {3050 + 100 * std::cos(r), 0}, {w, short_turn}},
      {"1 degree, 300 mm", {long_turn}, {3000, 0}, {w}},
      {"arc walls never join", {arc}, {3000, 0}, {w}},
      {"no number, no join", {broken}, {3000, 0}, {w}},
  };
  for (const Case& c : cases) {
    const R::DimRun run = R::dim_run(w, c.walls);
    expect_point(run.start, 0, 0);
    EXPECT_NEAR(run.end.x, c.end.x, 1e-6) << c.what;
    // The run's ends are projected onto the starting wall's line, so y stays 0 even for the turned
    // member.
    EXPECT_NEAR(run.end.y, c.end.y, 1e-6) << c.what;
    EXPECT_EQ(run.members, c.members) << c.what;
  }
}

TEST(DimRun, ExtentsArcsAndWallsWithoutLength) {
  auto w = wall(0, 0, 3000, 0, "w"), g1 = wall(3001, 0, 5000, 0, "g1");
  // Starting from a shorter extent.
  R::DimRun run = R::dim_run(w, {w}, R::DimExtent{2000, 5, 1000, 0});
  // The extent was given backwards and 5 mm off at one end; it is projected onto the wall and put
  // in the wall's direction.
  expect_point(run.start, 1000, 0);
  expect_point(run.end, 2000, 0);
  // A member's extent widens the run; none leaves it.
  run = R::dim_run(w, {w, g1}, std::nullopt, [&](const M::Wall& m) -> std::optional<R::DimExtent> {
    // This extent starts 2000 mm past w's end, so g1 can join only through its own ends; the
    // extent then moves the run's end from 5000 to 5500.
    if (&m == g1.get()) return R::DimExtent{5000, 0, 5500, 0};
    return std::nullopt;
  });
  expect_point(run.end, 5500, 0);
  // An arc wall, and a straight wall without length, run alone.
  auto arc = wall(0, 0, 3000, 0, "arc");
  arc->arc = 500.0;
  // Both other walls would join a straight wall in this place, so only the curve keeps them out.
  run = R::dim_run(arc, {arc, g1, wall(0, 0, 1000, 0, "x")});
  EXPECT_EQ(run.start, arc->p1());
  EXPECT_EQ(run.end, arc->p2());
  EXPECT_EQ(run.members, M::WallList{arc});
  auto dot = wall(500, 0, 500, 0, "dot");
  // The point lies on w, but without a length it has no direction to test other walls against.
  run = R::dim_run(dot, {dot, w, g1});
  EXPECT_EQ(run.start, Point(500, 0));
  EXPECT_EQ(run.end, Point(500, 0));
  EXPECT_EQ(run.members, M::WallList{dot});
}

TEST(DimPaint, ArcSampleCounts) {
  EXPECT_EQ(R::dims_detail::arc_samples(2000), 8);
  EXPECT_EQ(R::dims_detail::arc_samples(6000), 17);
  EXPECT_EQ(R::dims_detail::arc_samples(1.0), 8);
  // The count is held in 8..4096. NaN lands on the upper bound, so the result remains a usable
  // loop count.
  EXPECT_EQ(R::dims_detail::arc_samples(1e300), 4096);
  EXPECT_EQ(R::dims_detail::arc_samples(std::nan("")), 4096);
}

TEST(DimPaint, RowsStackOutwardAndTurnTowardTheRoom) {
  // At 0.05 px/mm (20 mm/px): row 0 at 100 + 480 mm, row 1 at 100 + 840 mm from the centre line.
  ChainPlan plan({part(2000, "p1"), part(4500, "p2")});
  plan.outer->openings = {door(500, 900)};
  const double k = 0.05, inv = 20.0;
  const auto paint = [&](const std::function<void(QPainter&)>& fn) {
    // 360 x 200 px at 20 mm/px shows 7200 x 4000 mm from (-600, -2000), enough for the rows on
    // either side of the wall.
    return paint_plan_image(360, 200, k, -600, -2000, fn);
  };
  const auto row_y = [&](double plan_y) { return int((plan_y + 2000) * k); };
  // The frame is passed as computed, with v away from the room, so the rows go up the picture, to
  // negative y.
  const QImage raw = paint([&](QPainter& pr) {
    R::_dim_rows_paint(pr, *plan.outer, plan.p, plan.rooms, inv,
                       *R::_wall_dim_info(*plan.outer, plan.rooms, inv));
  });
  // Outside the room (y < 0): line ink at both rows, none inside.
  EXPECT_GT(ink(raw, QRect(40, row_y(-580) - 1, 10, 3)), 0);
  // Columns 40..49 cover x = 200..400 mm, short of the first inner tick at 500. The strip is 3 px
  // high to allow for a line landing one pixel off.
  EXPECT_GT(ink(raw, QRect(40, row_y(-940) - 1, 10, 3)), 0);
  EXPECT_EQ(ink(raw, QRect(0, row_y(200), 360, 200 - row_y(200))), 0);

  // paint_wall_dims is given the rooms and turns the frame toward them, so the same rows appear at
  // +580 and nothing is left above the wall.
  const QImage turned =
      paint([&](QPainter& pr) { R::paint_wall_dims(pr, plan.p, plan.outer.get(), k, 1.0, &plan.rooms); });
  EXPECT_GT(ink(turned, QRect(40, row_y(580) - 1, 10, 3)), 0);
  EXPECT_EQ(ink(turned, QRect(0, 0, 360, row_y(-150))), 0);

  // A null wall is accepted and paints nothing.
  EXPECT_EQ(ink(paint([&](QPainter& pr) { R::paint_wall_dims(pr, plan.p, nullptr, k); })), 0);
}

TEST(DimPaint, ArcWallGetsItsLabelHoweverShort) {
  M::Project p;
  auto w = wall(0, 0, 2000, 0, "arc", 200);
  w->arc = 400.0;
  p.walls() = {w};
  // 0.01 px/mm: the arc is 20 px long, shorter than its label.
  const double k = 0.01, inv = 100.0;
  const auto f = R::_wall_dim_info(*w, {}, inv);
  const QImage img = paint_plan_image(200, 200, k, -9000, -9000,
                                      [&](QPainter& pr) { R::_dim_rows_paint(pr, *w, p, {}, inv, *f); });
  const double lab = R::dim_stack(*w, inv, 0).label;
  // Back from plan to pixels: the image starts at -9000 in both axes, so 9000 is added before
  // scaling.
  const QPoint c(int((f->mx + f->vx * lab + 9000) * k), int((f->my + f->vy * lab + 9000) * k));
  EXPECT_GT(ink(img, QRect(c - QPoint(4, 4), QSize(9, 9))), 0);
}

TEST(DimRooms, IndexedAnswersMatchTestingEveryRoom) {
  // Rectangles, L shapes and triangles over a field, some overlapping, plus
  // rooms without points, with a point that is not a number, and a null.
  R::Rooms rooms;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 6; ++j) {
      const double x = i * 1000.0, y = j * 800.0;
      if ((i + j) % 3 == 0)
        rooms.push_back(room(
            {{x, y}, {x + 900, y}, {x + 900, y + 300}, {x + 300, y + 300}, {x + 300, y + 700}, {x, y + 700}},
            "L"));
      else if ((i + j) % 3 == 1)
        rooms.push_back(room({{x, y}, {x + 1500, y + 100}, {x + 200, y + 1200}}, "tri"));
      else
        rooms.push_back(room(rect_ring(x + 50, y + 50, x + 950, y + 750), "rect"));
    }
  rooms.push_back(room({}, "empty"));
  rooms.push_back(room({{0, 0}, {std::nan(""), 3000}, {4000, 4000}}, "nan"));
  rooms.push_back(nullptr);
  std::vector<Point> pts;
  // These steps do not divide the rooms' round spacing, so the samples fall at varied places
  // inside and between them.
  for (double x = -500; x <= 9000; x += 137.5)
    for (double y = -500; y <= 5500; y += 91.25) pts.push_back({x, y});
  for (const auto& r : rooms)
    if (r)
      for (const Point& q : r->interior)
        pts.push_back(q);  // corners and edges: the even-odd rule's boundary cases
  pts.push_back({std::nan(""), 100});
  pts.push_back({INFINITY, 100});
  pts.push_back({-INFINITY, 3500});
  pts.push_back({1e300, -1e300});
  // The reference answer: a point counts as inside if at least one room's ring holds it, with null
  // rooms skipped. The index may be faster but must agree on every sample.
  const auto every = [&](const R::Rooms& rs, Point p) {
    for (const auto& r : rs)
      if (r && orvu::geom::point_in_poly(p, r->interior)) return true;
    return false;
  };
  for (bool huge : {false, true}) {
    R::Rooms rs = rooms;
    // This ring is about 2e18 mm wide, so the ordinary rooms shrink to a speck in the overall
    // bounds; the index must still answer exactly around them.
    if (huge) rs.push_back(room(rect_ring(-1e18, -1e18, 1e18, 1e15), "huge"));
    const R::DimRooms index(rs);
    const R::DimRooms held{M::RoomList(rs)};  // the cache's list, kept by the index
    int inside = 0;
    for (const Point& p : pts) {
      const bool want = every(rs, p);
      inside += want;
      ASSERT_EQ(index.contains(p), want) << p.x << " " << p.y << " huge " << huge;
      ASSERT_EQ(held.contains(p), want);
    }
    // Without enough hits, an index that answered false everywhere could agree with the scan and
    // pass.
    EXPECT_GT(inside, 100);
  }
}
