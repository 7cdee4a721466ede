// Slab kinds and board sizes, the precast layout of a room, and board cells.

#include "paint_helpers.h"
#include "slab/cells.h"
#include "slab/slab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace SL = orvu::slab;
namespace G = orvu::geom;
using orvu::Value;
using namespace paint_test;

namespace {

// A room measured on its outer outline, with a clear outline `wall` mm inside.
std::shared_ptr<M::Room> slab_room(double x0, double y0, double x1, double y1, double wall = 120.0) {
  auto r = room(rect_ring(x0 + wall, y0 + wall, x1 - wall, y1 - wall), "r");
  r->outer = rect_ring(x0, y0, x1, y1);
  return r;
}

}  // namespace

TEST(SlabKinds, LabelsAndKeys) {
  const std::pair<Value, const char*> names[] = {
      {"precast", "预制板"}, {"cast", "现浇板"}, {"Precast", "现浇板"}, {" precast", "现浇板"}, {Value(), "现浇板"}};
  for (const auto& [v, want] : names) EXPECT_EQ(SL::kind_name(v), want) << v.dump();
  const std::pair<Value, const char*> kinds[] = {{" PreCast ", "precast"}, {"CAST", "cast"}, {Value(), "cast"},
                                                 {0, "cast"},             {"", "cast"},      {"wood", "cast"}};
  for (const auto& [v, want] : kinds) EXPECT_EQ(SL::clamp_kind(v), want) << v.dump();
}

TEST(SlabKinds, BoardLengthRoundsUpToTheModule) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<Value, double> lens[] = {{2100, 2100},  {2100.001, 2400}, {150, 1800}, {9000, 4200},
                                           {"2000", 2100}, {"abc", 1800},    {-1, 1800}, {Value(), 1800},
                                           {3000.5, 3300}, {inf, 1800},      {"nan", 1800}, {true, 1800}};
  for (const auto& [v, want] : lens) EXPECT_EQ(SL::board_spec_len(v), want) << v.dump();
  EXPECT_EQ(SL::board_spec_len(2000, 500, 1000, 3000), 2000);
  EXPECT_EQ(SL::board_spec_len(2001, 500, 1000, 3000), 2500);
  EXPECT_EQ(SL::board_spec_len(2001, 0, 1000, 3000), 1000);  // no module: the shortest
}

TEST(SlabKinds, SpecListHasEveryStandardBoard) {
  const auto rows = SL::spec_list();
  ASSERT_EQ(rows.size(), 21u);
  using S = orvu::data::SlabBoardSpec;
  EXPECT_EQ(rows[0], (S{"slab_pc", 1800, 500, 120}));
  EXPECT_EQ(rows[8], (S{"slab_pc", 4200, 500, 120}));
  EXPECT_EQ(rows[9], (S{"slab_pc", 1800, 600, 120}));
  EXPECT_EQ(rows[17], (S{"slab_pc", 4200, 600, 120}));
  EXPECT_EQ(rows[18], (S{"slab_wood", 2440, 1220, 18}));
  EXPECT_EQ(rows[20], (S{"slab_wood", 1830, 915, 18}));
}

TEST(SlabLayout, RoomFrameFromTheOuterOutline) {
  const auto f = SL::area_of(*slab_room(0, 0, 3600, 3000));
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->along_x);
  EXPECT_EQ(f->span, 3000);
  EXPECT_EQ(f->run, 3600);
  EXPECT_EQ(f->ispan, 2760);
  EXPECT_EQ(f->icx, 1800);
  EXPECT_EQ(f->icy, 1500);
  // Without an outer outline the interior is the box, and the clear span is the span.
  auto r = slab_room(0, 0, 3000, 4500);
  r->outer.clear();
  const auto g = SL::area_of(*r);
  ASSERT_TRUE(g);
  EXPECT_FALSE(g->along_x);
  EXPECT_EQ(g->x0, 120);
  EXPECT_EQ(g->span, 2760);
  EXPECT_EQ(g->ispan, g->span);
  // A square box runs along x.
  EXPECT_TRUE(SL::area_of(*slab_room(0, 0, 3000, 3000))->along_x);
}

TEST(SlabLayout, FramesThatAreNoRoom) {
  auto r = slab_room(0, 0, 3000, 100, 0);
  r->interior = {{0, 0}, {3000, 0}, {0, 100}};
  r->outer = r->interior;
  EXPECT_TRUE(SL::area_of(*r));  // exactly 100 passes
  r->outer = {{0, 0}, {3000, 0}, {0, 99.9}};
  EXPECT_FALSE(SL::area_of(*r));
  r->outer = {{0, 0}, {3000, 0}};
  r->interior.clear();
  EXPECT_FALSE(SL::area_of(*r));
  r->outer = rect_ring(0, 0, 3000, 3000);
  r->outer[2].x = std::nan("");
  EXPECT_FALSE(SL::area_of(*r));
  EXPECT_FALSE(SL::lay_room(*r));
}

TEST(SlabLayout, BoardsInfillAndQuantities) {
  const auto l = SL::lay_room(*slab_room(0, 0, 3600, 3000), 600, 10);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->w, 600);
  EXPECT_EQ(l->l, 3000);
  EXPECT_EQ(l->pitch, 610);
  EXPECT_EQ(l->count, 5);
  ASSERT_EQ(l->boards.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(l->boards[i], (SL::Rect{610.0 * i, 0, 610.0 * i + 600, 3000})) << i;
  EXPECT_EQ(l->infill, (SL::Rect{3050, 0, 3600, 3000}));
  EXPECT_DOUBLE_EQ(l->area_m2, 9.0);
  EXPECT_DOUBLE_EQ(l->fill_area_m2, 1.68);
  EXPECT_DOUBLE_EQ(l->gap_len_m, 18.0);  // six span-long seams, the walls' two included
  EXPECT_DOUBLE_EQ(l->plan_area_m2, 10.8);
  EXPECT_EQ(l->odd_area_m2, 0.0);

  // The same room turned: boards stacked in y.
  const auto t = SL::lay_room(*slab_room(0, 0, 3000, 4500), 600, 10);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->count, 7);
  EXPECT_EQ(t->boards[1], (SL::Rect{0, 610, 3000, 1210}));
  EXPECT_EQ(t->infill, (SL::Rect{0, 4270, 3000, 4500}));
  EXPECT_DOUBLE_EQ(t->area_m2, 12.6);
  EXPECT_DOUBLE_EQ(t->fill_area_m2, 0.72);
  EXPECT_DOUBLE_EQ(t->gap_len_m, 24.0);
}

TEST(SlabLayout, RunsSpansAndOutlines) {
  const struct {
    double W, D;
    long long count;
    bool infill;
    double l, gap_len;
  } cases[] = {
      {3040, 3000, 5, false, 3000, 18.0},  // the run holds the boards exactly
      {3041, 3000, 5, false, 3000, 18.0},  // a rest of exactly 1 mm is no strip
      {500, 400, 0, true, 1800, 0.4},      // no whole board: the strip is the box
      {6000, 4500, 9, true, 4200, 45.0},   // a span above the longest board
      {6000, 3001, 9, true, 3300, 30.01},
  };
  for (const auto& c : cases) {
    const auto l = SL::lay_room(*slab_room(0, 0, c.W, c.D, 0), 600, 10);
    ASSERT_TRUE(l) << c.W;
    EXPECT_EQ(l->count, c.count) << c.W;
    EXPECT_EQ(l->infill.has_value(), c.infill) << c.W;
    EXPECT_EQ(l->l, c.l) << c.W;
    EXPECT_DOUBLE_EQ(l->gap_len_m, c.gap_len) << c.W;
    if (!c.infill) EXPECT_EQ(l->fill_area_m2, 0.0);
  }
  const auto none = SL::lay_room(*slab_room(0, 0, 500, 400, 0), 600, 10);
  EXPECT_EQ(none->infill, (SL::Rect{0, 0, 500, 400}));
  EXPECT_EQ(none->area_m2, 0.0);

  // An L: the box exceeds the outline.
  auto L = slab_room(0, 0, 4000, 3000, 0);
  L->outer = {{0, 0}, {4000, 0}, {4000, 1000}, {2000, 1000}, {2000, 3000}, {0, 3000}};
  const auto l = SL::lay_room(*L, 600, 10);
  EXPECT_DOUBLE_EQ(l->plan_area_m2, 8.0);
  EXPECT_DOUBLE_EQ(l->odd_area_m2, 4.0);

  // Boards that never advance, and runs no storey has, get no layout.
  EXPECT_FALSE(SL::lay_room(*slab_room(0, 0, 3600, 3000), 0, 10));
  EXPECT_FALSE(SL::lay_room(*slab_room(0, 0, 3600, 3000), 600, -600));
  EXPECT_FALSE(SL::lay_room(*slab_room(0, 0, 1e12, 3000), 600, 10));
}

TEST(SlabLayout, PolyAreaEitherWayRound) {
  const G::Ring cw = rect_ring(0, 0, 1000, 1000);
  const G::Ring ccw(cw.rbegin(), cw.rend());
  EXPECT_EQ(SL::_poly_area(cw), 1e6);
  EXPECT_EQ(SL::_poly_area(ccw), 1e6);
  EXPECT_EQ(SL::_poly_area({}), 0.0);
  EXPECT_EQ(SL::run_len(true, 1, 2, 3000, 9), 3000);
}

// ---- board cells

TEST(SlabCells, CellAndScanLines) {
  const auto c = SL::_cell({0, 0, 600, 3000}, 90);
  EXPECT_EQ(c.cx, 300.0);
  EXPECT_EQ(c.cy, 1500.0);
  EXPECT_EQ(c.rot, 90);
  EXPECT_FALSE(c.cut || c.infill);

  using I = std::vector<std::pair<double, double>>;
  const G::Ring diamond = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  EXPECT_EQ(SL::_line_intervals(diamond, true, 0), (I{{-1, 1}}));  // through two side vertices, once each
  EXPECT_EQ(SL::_line_intervals(diamond, true, -1), (I{{0, 0}}));  // the lowest vertex
  EXPECT_EQ(SL::_line_intervals(diamond, true, 1), I{});           // the highest
  EXPECT_EQ(SL::_line_intervals(rect_ring(0, 0, 2, 2), true, 0), (I{{0, 2}}));  // an edge on the line adds nothing
  EXPECT_EQ(SL::_line_intervals(rect_ring(0, 0, 2, 4), false, 1), (I{{0, 4}}));
  EXPECT_EQ(SL::_line_intervals({}, true, 0), I{});
  EXPECT_EQ(SL::_line_intervals(diamond, true, 5), I{});
}

TEST(SlabCells, PrecastRowsAcrossTheSpan) {
  // Run 1990: three whole rows and a 160 mm infill strip, centred on the interior.
  auto r = slab_room(0, 0, 1990, 1500);
  auto cells = SL::board_cells(*r, 600);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[3].x0, 1830);
  EXPECT_EQ(cells[3].x1, 1990);
  EXPECT_TRUE(cells[3].infill);
  EXPECT_FALSE(cells[2].infill);
  for (const auto& c : cells) {
    EXPECT_EQ(c.rot, 90);
    EXPECT_EQ(c.y1 - c.y0, 1500);
    EXPECT_FALSE(c.cut);
  }
  EXPECT_EQ(SL::board_cells(*slab_room(0, 0, 1870, 1500), 600).size(), 3u);  // 40 mm left: no cell
  EXPECT_FALSE(SL::board_cells(*slab_room(0, 0, 2429.5, 1500), 600).back().infill);  // 599.5: within 1 mm

  // A nominal length longer than the span is cut to it; within 1 mm it is not.
  r = slab_room(0, 0, 4000, 3300);
  cells = SL::board_cells(*r, 600, "pc", 3600);
  EXPECT_EQ(cells[0].y1 - cells[0].y0, 3300);
  EXPECT_TRUE(cells[0].cut);
  EXPECT_FALSE(SL::board_cells(*r, 600, "pc", 3300.5)[0].cut);
  // Shorter boards centre on the clear interior.
  cells = SL::board_cells(*r, 600, "pc", 3000);
  EXPECT_EQ(cells[0].y0, 150);
  EXPECT_EQ(cells[0].y1, 3150);

  EXPECT_EQ(SL::board_cells(*r, 20)[0].x1, 50);  // a board is at least 50 wide
  EXPECT_EQ(SL::board_cells(*slab_room(0, 0, 3000, 3000), 600)[0].rot, 90);  // square: along x
  EXPECT_TRUE(SL::board_cells(*slab_room(0, 0, 3000, 99.9, 0), 600).empty());
  EXPECT_EQ(SL::board_cells(*slab_room(0, 0, 3000, 100, 0), 600).size(), 5u);
  EXPECT_TRUE(SL::board_cells(*r, 600, "pc", {}, -700.0).empty());  // rows that never advance
}

TEST(SlabCells, TimberRowsStaggerHalfASheet) {
  auto r = slab_room(0, 0, 5000, 2443, 0);
  const auto cells = SL::board_cells(*r, 1220, "wood", 2440);
  const struct {
    double a, b, lo;
    bool cut;
  } want[] = {{0, 2440, 0, false},      {2443, 4883, 0, false},    {4886, 5000, 0, true},
              {0, 1220, 1223, true},    {1223, 3663, 1223, false}, {3666, 5000, 1223, true}};
  ASSERT_EQ(cells.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(cells[i].x0, want[i].a) << i;
    EXPECT_EQ(cells[i].x1, want[i].b) << i;
    EXPECT_EQ(cells[i].y0, want[i].lo) << i;
    EXPECT_EQ(cells[i].cut, want[i].cut) << i;
    EXPECT_EQ(cells[i].rot, 0);
    EXPECT_FALSE(cells[i].infill);
  }
  // A last row narrower than a sheet cuts every piece in it.
  const auto narrow = SL::board_cells(*slab_room(0, 0, 5000, 2000, 0), 1220, "wood", 2440);
  for (const auto& c : narrow)
    if (c.y0 > 0) EXPECT_TRUE(c.cut);
  // Square rooms lay sheets along x; precast boards across.
  EXPECT_EQ(SL::board_cells(*slab_room(0, 0, 3000, 3000), 1220, "wood")[0].rot, 0);
}

TEST(SlabCells, TimberRowsFollowTheOutline) {
  // A U: rows above the bottom bar cross both legs; the stagger starts anew in each.
  const G::Ring u = {{0, 0}, {6000, 0}, {6000, 3000}, {4000, 3000}, {4000, 1000}, {2000, 1000}, {2000, 3000}, {0, 3000}};
  const auto cells = SL::board_cells(*slab_room(0, 0, 6000, 3000), 1220, "wood", 2440, 3.0, &u);
  std::vector<std::pair<double, double>> row1;
  for (const auto& c : cells)
    if (c.y0 == 1223) row1.emplace_back(c.x0, c.x1);
  EXPECT_EQ(row1, (std::vector<std::pair<double, double>>{{0, 1220}, {1223, 2000}, {4000, 5220}, {5223, 6000}}));
  G::Ring thin = rect_ring(0, 0, 5000, 99.9);
  EXPECT_TRUE(SL::board_cells(M::Room{}, 1220, "wood", 2440, 3.0, &thin).empty());
  G::Ring far = rect_ring(0, 0, 1e15, 1e15);  // laying stops at the cap
  EXPECT_EQ(SL::board_cells(M::Room{}, 1220, "wood", 2440, 3.0, &far).size(), SL::MAX_CELLS);
}
