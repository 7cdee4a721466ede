// Wall, rectangle, arc and polygon tools; wall solids and splitting; free
// door and window markers becoming openings.

#include "tools_fixture.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>

using namespace orvu::testing;

TEST_F(ToolsTest, NewWallThicknessAndCentreLine) {
  // A thickness setting of 1.0, 0 or NaN falls back to 180, while a usable one such as 240 passes
  // unchanged.
  C::Canvas& c = *canvas;
  for (const auto& [t, want] :
       std::vector<std::pair<double, double>>{{240, 240}, {1.0, 180}, {0, 180}, {NAN, 180}}) {
    project.def_wall_thick = t;
    EXPECT_EQ(c._wall_t(), want) << t;
  }
  project.def_wall_thick = 200.0;
  c._commit_wall({0, 0}, {3000, 0});
  ASSERT_EQ(project.walls().size(), 1u);
  const auto& w = *project.walls()[0];
  // The drawn line becomes the centre line, but a wall stores its reference line on one face. With
  // thickness 200 that line is shifted by 200 / 2 = 100, so y = 0 is stored as y = 100 and the
  // body spans y 100 to -100.
  EXPECT_EQ(w.p1(), (G::Point{0, 100}));
  EXPECT_EQ(w.p2(), (G::Point{3000, 100}));
  EXPECT_EQ(w.thick.value(), 200.0);
  // Too short: one undo step, no wall.
  c._commit_wall({0, 0}, {3, 0});
  EXPECT_EQ(project.walls().size(), 1u);
  // The first wall and the refused one each left a step, so the undo entry is pushed even when no
  // wall results.
  EXPECT_EQ(c._undo.size(), 2u);
}

TEST_F(ToolsTest, RectangleOfFourWalls) {
  C::Canvas& c = *canvas;
  // One short side is enough to refuse the rectangle: 5 wide fails although it is 4000 high.
  // Unlike a refused wall or arc, this leaves no undo step.
  c._commit_rect({0, 0}, {5, 4000});
  EXPECT_TRUE(project.walls().empty());
  EXPECT_TRUE(c._undo.empty());
  c._commit_rect({0, 0}, {3000, 4000});
  ASSERT_EQ(project.walls().size(), 4u);
  // Clockwise on screen: each reference line on its side of the rectangle (the re-join meets the corners).
  const auto& ws = project.walls();
  EXPECT_TRUE(ws[0]->y1.value() == 0 && ws[0]->y2.value() == 0 && ws[0]->x2.value() > ws[0]->x1.value());
  EXPECT_TRUE(ws[1]->x1.value() == 3000 && ws[1]->x2.value() == 3000 &&
              ws[1]->y2.value() > ws[1]->y1.value());
  EXPECT_TRUE(ws[2]->y1.value() == 4000 && ws[2]->y2.value() == 4000 &&
              ws[2]->x2.value() < ws[2]->x1.value());
  EXPECT_TRUE(ws[3]->x1.value() == 0 && ws[3]->x2.value() == 0 && ws[3]->y2.value() < ws[3]->y1.value());
  EXPECT_EQ(c._last_status,
            QStringLiteral("已生成矩形房间 3000 × 4000 mm （可继续单击画下一个矩形；Esc / 右键退出）"));
  EXPECT_EQ(c._undo.size(), 1u);
}

TEST_F(ToolsTest, ArcBulgeAndCommit) {
  C::Canvas& c = *canvas;
  // The bulge is the pointer's signed distance from the chord, so its position along the chord
  // does not matter: y = 500 gives 500 and y = -300 gives -300. A chord only 0.5 long, or one
  // without a start point, gives 0.
  EXPECT_EQ(C::Canvas::_bulge_of(G::Point{0, 0}, G::Point{4000, 0}, {2000, 500}), 500);
  EXPECT_EQ(C::Canvas::_bulge_of(G::Point{0, 0}, G::Point{4000, 0}, {1000, -300}), -300);
  EXPECT_EQ(C::Canvas::_bulge_of(G::Point{0, 0}, G::Point{0.5, 0}, {1000, -300}), 0.0);
  EXPECT_EQ(C::Canvas::_bulge_of(std::nullopt, G::Point{4000, 0}, {1000, -300}), 0.0);
  // A bulge of 0.8 is too flat to make a wall, yet the undo step is already there. The next commit
  // shows that an accepted bulge is stored unrounded.
  c._commit_arc({0, 0}, {4000, 0}, 0.8);
  EXPECT_TRUE(project.walls().empty());
  EXPECT_EQ(c._undo.size(), 1u);
  c._commit_arc({0, 0}, {4000, 0}, 512.25);
  ASSERT_EQ(project.walls().size(), 1u);
  EXPECT_EQ(project.walls()[0]->arc.value(), 512.25);
}

TEST_F(ToolsTest, PolygonShapes) {
  C::Canvas& c = *canvas;
  // The two points are the ends of one edge, not centre and radius; the remaining corners follow
  // on the +y side.
  const auto sq = C::Canvas::_poly_ring(4, {400, 0}, {1600, 0});
  ASSERT_EQ(sq.size(), 4u);
  EXPECT_TRUE(near(sq[2], {1600, 1200}, 1e-9) && near(sq[3], {400, 1200}, 1e-9));
  const auto ring = C::Canvas::_arc_ring({0, 0}, 1000, 0, 4);
  ASSERT_EQ(ring.size(), 4u);
  EXPECT_TRUE(near(ring[0].b, {0, 1000}, 1e-9));
  // Each quarter arc has a sagitta of 1000 × (1 - cos 45°) = 292.893. The half circle below has
  // radius 600 and two quarter arcs, hence 600 × 0.292893 = 175.736.
  EXPECT_NEAR(ring[0].bulge, -292.893, 1e-3);
  const auto half = C::Canvas::_arc_half({400, 0}, {1600, 0});
  ASSERT_EQ(half.size(), 2u);
  EXPECT_TRUE(near(half[0].a, {1600, 0}, 1e-9) && near(half[0].b, {1000, 600}, 1e-9));
  EXPECT_NEAR(half[1].bulge, -175.736, 1e-3);

  c.poly_n = 4;
  c.poly_c = G::Point{0, 0};
  // The second point sets the circumradius: 99.9 is refused and exactly 100 is accepted. At 1000
  // the square's edge is 2 × 1000 × sin 45° = 1414.21.
  EXPECT_FALSE(c._poly_geom({99.9, 0}));
  ASSERT_TRUE(c._poly_geom({100, 0}));
  const auto g = c._poly_geom({1000, 0});
  EXPECT_TRUE(near(g->verts[1], {0, 1000}, 1e-9));
  EXPECT_NEAR(g->edge, 1414.21, 0.01);
  c._commit_poly(*g);
  EXPECT_EQ(project.walls().size(), 4u);
  // A commit clears the centre, so the next click starts a new shape.
  EXPECT_FALSE(c.poly_c);
  EXPECT_EQ(c._last_status,
            QStringLiteral(
                "已生成 正 4 边形：边长 1414mm · 外接圆半径 1000（可 Ctrl+Z 退回；Esc / 右键 退出工具）"));
}

TEST_F(ToolsTest, HalfCircleLeansOnAWallAndCutsIt) {
  C::Canvas& c = *canvas;
  add(cwall(0, 0, 4000, 0, "w1", 200));
  c.poly_n = 0;
  c._poly_press({1000, 30});  // near the wall: lean on it at t = 1000
  ASSERT_TRUE(c.poly_ref);
  EXPECT_EQ(c.poly_ref->wall_uid, "w1");
  EXPECT_NEAR(c.poly_ref->pos, 1000, 1e-9);
  // Only the distance along the leaning wall counts: 1040 - 1000 = 40, whatever the 500 across it.
  // The refusal keeps poly_ref, so the user can simply click again farther out.
  c._poly_press({1040, 500});  // half edge 40: too small
  EXPECT_EQ(c._last_status, QStringLiteral("太小了 —— 边长/半径要 > 100mm，请挪远一点再点"));
  EXPECT_TRUE(c.poly_ref);
  c._poly_press({1600, 500});  // s = 600: diameter 1200
  EXPECT_FALSE(c.poly_ref);
  int arcs = 0, straight = 0;
  for (const auto& w : project.walls()) (w->is_arc() ? arcs : straight)++;
  EXPECT_EQ(arcs, 2);
  // The diameter runs from 1000 - 600 = 400 to 1000 + 600 = 1600, leaving straight pieces 0 to
  // 400, 400 to 1600 and 1600 to 4000.
  EXPECT_EQ(straight, 3);  // the wall cut at both ends of the diameter
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("已生成 靠边半圆：直径 1200mm（半径 600）")));
  // A single undo takes back both the arcs and the cuts.
  c.undo();
  EXPECT_EQ(project.walls().size(), 1u);
}

TEST_F(ToolsTest, PolygonShapeSetting) {
  C::Canvas& c = *canvas;
  QSignalSpy spy(&c, &C::Canvas::shape_changed);
  for (const int bad : {2, 13, -1}) c.set_poly_n(bad);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(c.poly_n, 6);
  // Setting the value already held still emits shape_changed, whereas the refused values above
  // emit nothing and leave 6 in place. 0 selects the circle.
  c.set_poly_n(6);
  c.set_poly_n(0);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy[0][0].toInt(), 6);
  EXPECT_EQ(c._poly_name(), QStringLiteral("圆"));
}

TEST_F(ToolsTest, WallSolidsCacheFollowsEdits) {
  C::Canvas& c = *canvas;
  const auto& empty = c._wall_solids();
  EXPECT_TRUE(empty.polys.empty());
  EXPECT_EQ(&c._wall_block_polys(), &c._wall_solids().polys);  // served from the cache
  add(ref_wall(0, 0, 3000, 0, "w1"));
  add(ref_wall(0, 2000, 3000, 2000, "arc", 200, 0.3));  // a bulge below 0.5 still takes the arc band
  EXPECT_TRUE(c._wall_solids().polys.empty());          // not yet regenerated
  // Adding walls to the project does not refresh the cached solids; they show up only after this
  // call.
  c._regenerate();
  ASSERT_EQ(c._wall_solids().polys.size(), 2u);
  EXPECT_EQ(c._wall_solids().solids.count("arc"), 1u);
}

TEST_F(ToolsTest, SplitSharesOpeningsAndHeights) {
  C::Canvas& c = *canvas;
  auto w = ref_wall(0, 0, 4000, 0, "w1");
  w->height = 3000.0;
  w->h2 = 2000.0;
  w->openings = {opening("a", 550, 900), opening("b", 1000, 900), opening("c", 2050, 900),
                 opening("d", 1100, 900)};
  project.walls() = {w};
  const auto before = project._seq;
  auto out = c._split_at({1450, 0.9}, project.walls());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]->uid, "w1");
  EXPECT_EQ(out[1]->uid, "w" + std::to_string(before + 1));
  // An opening goes to the half that holds its middle, and a tie stays in the first: b has its
  // middle at 1000 + 450 = 1450, exactly the cut, while d has 1550 and moves to the second.
  EXPECT_EQ(out[0]->openings.size(), 2u);  // a and b (b reaches beyond the half's end)
  ASSERT_EQ(out[1]->openings.size(), 2u);
  // Positions restart at the cut: c becomes 2050 - 1450 = 600, and d would be 1100 - 1450 = -350,
  // so it is clamped to 0.
  EXPECT_EQ(out[1]->openings[0]->s.value(), 600);
  EXPECT_EQ(out[1]->openings[1]->s.value(), 0);
  // The sloping top is interpolated at the cut, 3000 - 1000 × 1450 / 4000 = 2637.5, and both
  // halves take that height so they still meet.
  EXPECT_NEAR(out[0]->h2.value(), 2637.5, 1e-9);
  EXPECT_NEAR(out[1]->height.value(), 2637.5, 1e-9);
  EXPECT_EQ(out[1]->h2.value(), 2000.0);
  // Not on the wall, too near an end, or too short: untouched.
  EXPECT_EQ(c._split_at({1450, 1.0}, {ref_wall(0, 0, 3000, 0, "x")}).size(), 1u);
  // A cut 40 from an end is refused, 41 is accepted.
  EXPECT_EQ(c._split_at({40, 0}, {ref_wall(0, 0, 3000, 0, "x")}).size(), 1u);
  EXPECT_EQ(c._split_at({41, 0}, {ref_wall(0, 0, 3000, 0, "x")}).size(), 2u);
  // Two crossing walls are both cut; an arc wall gives two straight halves.
  EXPECT_EQ(
      c._split_at({1000, 0}, {ref_wall(0, 0, 3000, 0, "x"), ref_wall(1000, -900, 1000, 900, "y")}).size(),
      4u);
  // The halves are straight chords that meet at the clicked point on the arc, here its crown, 500
  // off the chord.
  const auto arc = c._split_at({2000, 500}, {ref_wall(0, 0, 4000, 0, "arc", 200, 500)});
  ASSERT_EQ(arc.size(), 2u);
  EXPECT_FALSE(arc[0]->is_arc() || arc[1]->is_arc());
  EXPECT_TRUE(near(arc[0]->p2(), {2000, 500}, 1e-6));
}

TEST_F(ToolsTest, FreeMarkerOnAWall) {
  C::Canvas& c = *canvas;
  add(ref_wall(0, 0, 4000, 0, "w1", 240));  // body from y 0 to y -240
  auto fp = std::make_shared<M::FreePart>();
  fp->part = "door";
  fp->uid = "fp";
  for (const auto& [at, hit] : std::vector<std::pair<G::Point, bool>>{{{2000, 30}, true},
                                                                      {{2000, 60}, false},
                                                                      {{2000, -285}, true},
                                                                      {{2000, -300}, false},
                                                                      {{4500, -120}, false}}) {
    fp->cx = at.x;
    fp->cy = at.y;
    // The reach extends a little past either face: 30 and 45 outside the body hit, 60 on either
    // side misses. Beyond the wall's end, as at x = 4500, there is no hit.
    EXPECT_EQ(c._fp_wall_hit(*fp) != nullptr, hit) << at.x << "," << at.y;
  }
  const auto conv = [&](double len, double width, double t) {
    auto w = ref_wall(0, 0, len, 0, "h");
    auto m = std::make_shared<M::FreePart>();
    m->part = "door";
    m->w = width;
    project.free_parts().push_back(m);
    const auto o = c._free_to_opening(m, w, {t * len, 0});
    EXPECT_TRUE(project.free_parts().empty());
    return std::tuple(o->s.value(), o->width.value(), o->hinge);
  };
  // The opening is centred on the given point, 2000 - 450 = 1550. At 0.9 it would start at 3150
  // and overrun the end, so it is pushed back to 4000 - 900 = 3100.
  EXPECT_EQ(conv(4000, 900, 0.5), std::tuple(1550.0, 900.0, -1));
  EXPECT_EQ(conv(4000, 900, 0.9), std::tuple(3100.0, 900.0, 1));
  // A marker wider than its wall is narrowed to 1000 - 60 = 940, which leaves 30 at each end. On
  // the 120 wall that margin would leave 60, but the width comes out as 72.
  EXPECT_EQ(std::get<1>(conv(1000, 1200, 0.5)), 940.0);
  EXPECT_EQ(std::get<0>(conv(1000, 1200, 0.5)), 30.0);
  EXPECT_EQ(std::get<1>(conv(120, 900, 0.5)), 72.0);
}

// Markers a rectangle's walls reach become openings in the rectangle's own undo step.
TEST_F(ToolsTest, RectangleAbsorbsMarkers) {
  C::Canvas& c = *canvas;
  for (const double x : {1000.0, 2000.0}) {
    auto fp = std::make_shared<M::FreePart>();
    fp->part = "door";
    fp->uid = "fp" + std::to_string(int(x));
    fp->cx = x;
    // The markers sit off the top reference line y = 0, on the outer side where that wall's body
    // lies.
    fp->cy = -50;
    project.free_parts().push_back(fp);
  }
  c._commit_rect({0, 0}, {3000, 3000});
  EXPECT_TRUE(project.free_parts().empty());
  size_t ops = 0;
  for (const auto& w : project.walls()) ops += w->openings.size();
  EXPECT_EQ(ops, 2u);
  EXPECT_EQ(c._undo.size(), 1u);
  c.undo();
  EXPECT_EQ(project.free_parts().size(), 2u);
}
