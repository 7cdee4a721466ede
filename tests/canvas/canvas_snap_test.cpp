// Point snapping, direction locks, the wall tool's chain and the precast-slab
// partition guides.

#include "tools_fixture.h"

#include "data/tables_floor.h"
#include "models/room.h"
#include "slab/guides.h"

#include <QImage>
#include <QPainter>

using namespace orvu::testing;
namespace SL = orvu::slab;

TEST_F(ToolsTest, GridSnapRoundsHalvesToEven) {
  C::Canvas& c = *canvas;
  const std::vector<std::pair<G::Point, G::Point>> cases = {
      {{149.9, 51.0}, {100, 100}}, {{150, 250}, {200, 200}}, {{-50, 49.9}, {0, 0}}, {{-150, 50}, {-200, 0}}};
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(c._snap(in, false), out) << in.x << "," << in.y;
    EXPECT_FALSE(c._snap_hit);
  }
}

TEST_F(ToolsTest, WallSnapEndsThenFaces) {
  C::Canvas& c = *canvas;
  add(ref_wall(0, 0, 4000, 0, "w1"));  // faces y = 0 and y = -200; centre-line ends (0,-100), (4000,-100)
  // No end in reach: faces.
  EXPECT_EQ(c._wall_snap(std::nullopt, {2000, 60}), (G::Point{2000, 0}));
  EXPECT_TRUE(c._snap_hit);
  EXPECT_EQ(c._wall_snap(std::nullopt, {2000, -170}), (G::Point{2000, -200}));
  EXPECT_EQ(c._wall_snap(std::nullopt, {2000, 101}), (G::Point{2000, 101}));
  EXPECT_FALSE(c._snap_hit);
  // An end 170 mm away at k 0.1 (reach 180 mm); at k 1 the reach is 60 mm.
  EXPECT_EQ(c._wall_snap(std::nullopt, {4000, 70}), (G::Point{4000, -100}));
  c.k = 1.0;
  EXPECT_EQ(c._wall_snap(std::nullopt, {4070, 50}), (G::Point{4000, 0}));   // 1.0175 of the face
  EXPECT_EQ(c._wall_snap(std::nullopt, {4090, 50}), (G::Point{4090, 50}));  // 1.0225: beyond the margin
}

// Clicks at known plan points: a click on a wall's centre line stays on it
// (the wall drawn from there joins on the centre line), whatever the wall's
// thickness; near it, the centre line or the nearer face takes the click.
TEST_F(ToolsTest, ClicksOnACentreLineStayThere) {
  C::Canvas& c = *canvas;
  const struct {
    double axis_x, thick, click_x, want_x;
  } cases[] = {{3300, 160, 3300, 3300}, {5400, 160, 5400, 5400}, {6600, 160, 6600, 6600}, {3300, 240, 3300, 3300},
               {3300, 160, 3330, 3300}, {3300, 160, 3370, 3380}, {3300, 160, 3200, 3220}, {3300, 120, 3300, 3300}};
  for (const auto& cs : cases) {
    project.walls().clear();
    add(cwall(cs.axis_x, 0, cs.axis_x, 7000, "v", cs.thick));
    // Through the tool's first click as well: grid, then walls, then the partition guides.
    EXPECT_EQ(c._wall_snap(std::nullopt, {cs.click_x, 3500}), (G::Point{cs.want_x, 3500}))
        << cs.axis_x << " " << cs.thick << " " << cs.click_x;
    if (std::fmod(cs.click_x, 100.0) == 0.0) {
      const auto chain = c._wall_chain(std::nullopt, {cs.click_x + 20, 3510});
      EXPECT_EQ(chain.end, (G::Point{cs.want_x, 3500})) << cs.click_x;
    }
  }
}

TEST_F(ToolsTest, WallSnapWithDirectionStaysOnTheDrawingLine) {
  C::Canvas& c = *canvas;
  add(cwall(1020, 90, 1020, 3000, "v", 200));  // centre-line end (1020, 90), 92 mm from the pointer
  EXPECT_EQ(c._wall_snap(G::Point{0, 0}, {1000, 0}), (G::Point{1020, 0}));
  project.walls().clear();
  add(cwall(1020, 120, 1020, 3000, "v", 200));  // 120 to the side of the line: the faces decide
  EXPECT_EQ(c._wall_snap(G::Point{0, 0}, {1000, 0}), (G::Point{1000, 0}));  // no face near either
}

TEST_F(ToolsTest, DirectionLocks) {
  C::Canvas& c = *canvas;
  EXPECT_EQ(c._ortho_snap({0, 0}, {1000, 87}), (G::Point{1000, 0}));
  EXPECT_EQ(c._ortho_snap({0, 0}, {1000, 88}), (G::Point{1000, 88}));
  EXPECT_EQ(c._ortho_snap({0, 0}, {-87, 1000}), (G::Point{0, 1000}));
  EXPECT_DOUBLE_EQ(C::Canvas::_axis_dev_deg(350, 0), 10);
  EXPECT_DOUBLE_EQ(C::Canvas::_axis_dev_deg(95, 0), 85);
  EXPECT_DOUBLE_EQ(C::Canvas::_axis_dev_deg(10, 190), 0);

  const auto w = ref_wall(0, 0, 5000, 0, "w");
  EXPECT_EQ(c._endpoint_ortho(*w, 1, {1000, 176}), std::pair(G::Point{1000, 0}, true));
  EXPECT_FALSE(c._endpoint_ortho(*w, 1, {1000, 177}).second);
  EXPECT_FALSE(c._endpoint_ortho(*w, 1, {0.5, 0.1}).second);

  const auto h = ref_wall(0, 0, 3000, 0, "h");
  EXPECT_EQ(c._drag_axis_lock(*h, 40, 500), std::tuple(0.0, 500.0, true));
  EXPECT_EQ(c._drag_axis_lock(*h, 500, 400), std::tuple(500.0, 400.0, false));
  EXPECT_FALSE(std::get<2>(c._drag_axis_lock(*ref_wall(0, 0, 3000, 100, "t"), 40, 500)));
  EXPECT_FALSE(std::get<2>(c._drag_axis_lock(*ref_wall(0, 0, 3000, 0, "a", 200, 400), 40, 500)));
}

// A chain started half a thickness off the grid (on a rectangle wall's
// centre-line end) still draws an exactly horizontal wall.
TEST_F(ToolsTest, LockedChainKeepsItsAxisOffTheGrid) {
  C::Canvas& c = *canvas;
  const G::Point start{50, 90};
  const C::WallChain ch = c._wall_chain(start, {2980, 130});
  EXPECT_EQ(ch.end, (G::Point{3000, 90}));
  ASSERT_TRUE(ch.start);
  EXPECT_EQ(*ch.start, start);
  c.set_mode(C::WALL);
  c.building = start;
  c._press_left({2980, 130}, nullptr);
  ASSERT_EQ(project.walls().size(), 1u);
  EXPECT_EQ(project.walls()[0]->y1.value(), project.walls()[0]->y2.value());
}

TEST(SlabGuides, ClearBoxAndGuides) {
  M::Room r;
  r.interior = {{0, 0}, {3600, 0}, {3600, 3000}, {0, 3000}};
  const auto b = SL::clear_box(r);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->W, 3600);
  EXPECT_EQ(b->D, 3000);
  // Span 3000: lengths 1800, 2100, 2400; from the low side 1820, 2120, 2420, from the high side 1180, 880,
  // 580.
  const auto g = SL::partition_guides(r, true);
  std::vector<double> pos;
  for (const auto& [p, l] : g) pos.push_back(p);
  EXPECT_EQ(pos, (std::vector<double>{580, 880, 1180, 1820, 2120, 2420}));
  EXPECT_EQ(g[0].second, "板 2400");
  // Reached from both sides with two lengths: one guide carrying both.
  const auto m = SL::partition_guides(r, true, std::pair{0.0, 4520.0}, std::pair{0.0, 0.0});
  EXPECT_NE(std::find(m.begin(), m.end(), SL::Guide{1810.0, "板 1800/2700"}), m.end());
  r.room_type = orvu::data::YARD_TYPE;
  EXPECT_TRUE(SL::partition_guides(r, true).empty());
  M::Room thin;
  thin.interior = {{0, 0}, {99, 0}, {99, 500}};
  EXPECT_FALSE(SL::clear_box(thin));
  M::Room bad;
  bad.interior = {{0, 0}, {NAN, 0}, {100, 500}};
  EXPECT_FALSE(SL::clear_box(bad));
}

// Two rooms side by side: the shared wall is a partition (axis reference,
// joint gap), the outer walls give their outer faces.
TEST_F(ToolsTest, SlabSideReferencesAndSnaps) {
  C::Canvas& c = *canvas;
  for (const auto& w : rect_walls(0, 0, 4000, 3400, "a", 120)) add(w);
  for (const auto& w : rect_walls(0, 3400, 4000, 6800, "b", 120)) add(w);
  const auto rooms = project.rooms();
  ASSERT_EQ(rooms.size(), 2u);
  auto top = rooms[0];
  for (const auto& r : rooms)
    if (r->center().y < top->center().y) top = r;
  const auto b = SL::clear_box(*top);
  ASSERT_TRUE(b);
  const C::SlabSideRefs sr = c._slab_side_refs(*top, *b, true);
  EXPECT_NEAR(sr.ref.first, b->y0 - 120, 1e-6);  // outer wall: its outer face
  EXPECT_NEAR(sr.ref.second, b->y1 + 60, 1e-6);  // shared wall: its axis
  EXPECT_FALSE(sr.partition.first);
  EXPECT_TRUE(sr.partition.second);

  const auto guides = c._slab_guides(*top, *b, true);
  ASSERT_FALSE(guides.empty());
  const double gy = guides[0].first;
  // A wall drawn 80 mm off horizontal from 50 mm beside the guide comes out on it, exactly level.
  const auto [a2, b2, lbl] = c._slab_guide_snap({500, gy - 50}, {2500, gy + 30});
  EXPECT_EQ(a2, (G::Point{500, gy}));
  EXPECT_EQ(b2, (G::Point{2500, gy}));
  EXPECT_EQ(lbl.toStdString(), guides[0].second);
  // Clearly slanted, or starting outside every room: unchanged.
  EXPECT_TRUE(std::get<2>(c._slab_guide_snap({500, gy - 50}, {650, gy + 150})).isEmpty());
  EXPECT_TRUE(std::get<2>(c._slab_guide_snap({-5000, gy}, {-3000, gy})).isEmpty());
  // A single point moves across the nearest guide only.
  EXPECT_EQ(c._slab_guide_snap_point({700, gy + 40}, {700, gy + 40}), (G::Point{700, gy}));
  EXPECT_EQ(c._slab_guide_snap_point({-900, gy}, {-900, gy + 40}), (G::Point{-900, gy + 40}));
}

TEST_F(ToolsTest, GuidesPaintTicksAndTheActiveGuide) {
  C::Canvas& c = *canvas;
  for (const auto& w : rect_walls(0, 0, 4000, 3400, "a", 120)) add(w);
  const auto rooms = project.rooms();
  const auto b = SL::clear_box(*rooms[0]);
  const auto guides = c._slab_guides(*rooms[0], *b, true);
  ASSERT_FALSE(guides.empty());
  const double gy = guides[0].first;
  const auto paint = [&](std::optional<G::Point> a, G::Point e, QString lbl) {
    QImage img(800, 600, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    c._apply_view(p);
    c._draw_slab_guides(p, a, e, lbl);
    return img;
  };
  const QPointF mid = c.w2s({2000, gy});
  c._last_status.clear();
  QImage img = paint(std::nullopt, {1000, 1000}, {});
  EXPECT_EQ(img.pixelColor(mid.toPoint()).alpha(), 0);  // ticks only at the box edges
  EXPECT_TRUE(c._last_status.isEmpty());
  img = paint(G::Point{300, gy}, {3000, gy}, QString::fromStdString(guides[0].second));
  EXPECT_GT(img.pixelColor(mid.toPoint()).alpha(), 0);  // dashed across the room
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("隔墙推荐位：")));
}

// Clicks at known points of a 9 x 7 m flat (outer walls 240, partitions 120 on
// the centre lines x = 3300, 5400, 6600 and y = 4000, two free stubs): a point
// snapped onto a wall's centre line, face or end stays on it, through the
// wall tool's whole chain. The partition guides may slide it along that wall,
// never across; off the walls, grid points still meet the guides.
TEST_F(ToolsTest, ClicksOnAFlatLandOnTheirWalls) {
  C::Canvas& c = *canvas;
  for (const auto& w : rect_walls(0, 0, 9000, 7000, "o", 240)) add(w);
  add(cwall(3300, 0, 3300, 7000, "p1", 120));
  add(cwall(5400, 0, 5400, 7000, "p2", 120));
  add(cwall(6600, 0, 6600, 7000, "p3", 120));
  add(cwall(0, 4000, 3300, 4000, "p4", 120));
  add(cwall(7300, 0, 7300, 1500, "s1", 120));  // a vertical guide lies at x = 7310 beside it
  add(cwall(6600, 5000, 7500, 5000, "s2", 120));
  ASSERT_EQ(project.rooms().size(), 5u);

  const struct {
    G::Point click, want;
  } firsts[] = {
      {{3300, 3500}, {3300, 3500}}, {{5400, 3500}, {5400, 3490}},  // centre lines; a guide slides along
      {{6600, 3500}, {6600, 3430}}, {{3300, 1820}, {3300, 1880}},
      {{7300, 1000}, {7300, 1000}},                                 // the guide at 7310 would cross the stub
      {{7000, 5000}, {7000, 5000}}, {{7000, 4940}, {7000, 4940}},  // on a stub's centre line and face
      {{3360, 2000}, {3360, 1990}}, {{3240, 2000}, {3240, 2000}},  // faces
      {{3300, 4000}, {3300, 4000}}, {{7300, 1500}, {7300, 1500}}, {{7500, 5000}, {7500, 5000}},  // ends
      {{1500, 1500}, {1480, 1500}}, {{1820, 3500}, {1800, 3500}},  // grid, then a guide in reach
  };
  for (const auto& [click, want] : firsts) {
    EXPECT_EQ(c._wall_chain(std::nullopt, click).end, want) << click.x << "," << click.y;
  }

  const struct {
    G::Point start, click, want_start, want_end;
  } chains[] = {
      // Ending on a partition's centre line: the wall ends there, not on the near face.
      {{3300, 3500}, {5400, 3500}, {3300, 3500}, {5400, 3500}},
      {{0, 2000}, {3300, 2000}, {0, 2000}, {3300, 2000}},
      {{5400, 1850}, {6600, 1850}, {5400, 1850}, {6600, 1850}},
      {{1800, 0}, {1800, 4000}, {1800, 0}, {1800, 4000}},
      {{3300, 4000}, {5400, 4000}, {3300, 4000}, {5400, 4000}},
      // A guide shifts the whole wall along the walls its ends sit on.
      {{3300, 1500}, {5400, 1500}, {3300, 1580}, {5400, 1580}},
      {{1500, 4000}, {1500, 7000}, {1480, 4000}, {1480, 7000}},
      // ... but never off a stub's centre line.
      {{7300, 1000}, {7300, 2500}, {7300, 1000}, {7300, 2500}},
      {{7000, 5000}, {7000, 7000}, {7000, 5000}, {7000, 7000}},
  };
  for (const auto& cs : chains) {
    const C::WallChain ch = c._wall_chain(cs.start, cs.click);
    ASSERT_TRUE(ch.start);
    EXPECT_EQ(*ch.start, cs.want_start) << cs.click.x << "," << cs.click.y;
    EXPECT_EQ(ch.end, cs.want_end) << cs.click.x << "," << cs.click.y;
  }
}
