#include "conn/ends_onto_faces.h"

#include "conn/slice.h"
#include "conn_fixtures.h"

#include "../rooms/room_walls.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace conn_test;
namespace C = orvu::conn;
using orvu::geom::Point;
using orvu::testing::cwall;

TEST(ConnEndsOntoFaces, ProjectionBandAndSine) {
  auto a = wall(0, 0, 2000, 0, 200);
  EXPECT_EQ(*C::_proj_mm(*a, {2500, 7}), 2500.0);
  EXPECT_EQ(*C::_proj_mm(*a, {-30, 7}), -30.0);
  auto arc = wall(0, 0, 2000, 0, 200);
  arc->arc = 300.0;
  EXPECT_FALSE(C::_proj_mm(*arc, {100, 0}));
  EXPECT_FALSE(C::_band_hit(*arc, {100, 0}));
  EXPECT_FALSE(C::_proj_mm(*wall(3, 3, 3, 3), {0, 0}));

  EXPECT_EQ(*C::_band_offset(*a, {500, 60}), -60.0);
  EXPECT_TRUE(C::_band_hit(*a, {1000, 60}));
  EXPECT_FALSE(C::_band_hit(*a, {1000, 60.01}));
  EXPECT_TRUE(C::_band_hit(*a, {1000, -260}));
  EXPECT_FALSE(C::_band_hit(*a, {1000, -260.01}));
  EXPECT_TRUE(C::_band_hit(*a, {2160, -100}));  // beyond the end by thick / 2 + FACE_GAP
  EXPECT_FALSE(C::_band_hit(*a, {2160.01, -100}));
  EXPECT_TRUE(C::_band_hit(*a, {2500, -100}, 2400.0));

  auto v = wall(1000, 1000, 1000, 0);
  EXPECT_EQ(C::_sin_between(*v, *a), 1.0);
  EXPECT_EQ(C::_sin_between(*wall(0, 5, 100, 5), *a), 0.0);
  EXPECT_EQ(C::_sin_between(*wall(100, 5, 0, 5), *a), 0.0);
  EXPECT_EQ(C::_sin_between(*wall(1, 1, 1, 1), *a), 0.0);
}

TEST(ConnEndsOntoFaces, EndMovesOntoTheCrossingOfCentreLines) {
  struct Case {
    double end_y;
    double want_y;
  };
  // a's body lies between y = 0 and y = -200; b runs up x = 1000 towards it.
  for (const Case& c : {Case{0, -100}, Case{50, -100}, Case{70, 70}, Case{-200, -100}, Case{-250, -100},
                        Case{-270, -270}, Case{-100, -100}}) {
    auto a = wall(0, 0, 2000, 0, 200);
    auto b = wall(1000, 1000, 1000, c.end_y, 200);
    M::WallList ws{a, b};
    auto out = C::_end_to_face(ws, 1.0);
    ASSERT_EQ(out, ws);
    EXPECT_EQ(b->p1(), (Point{1000, 1000}));
    EXPECT_NEAR(b->x2.value(), 1000, 1e-9) << c.end_y;
    EXPECT_NEAR(b->y2.value(), c.want_y, 1e-9) << c.end_y;
    EXPECT_EQ(a->p1(), (Point{0, 0}));
    EXPECT_EQ(a->p2(), (Point{2000, 0}));
  }
}

TEST(ConnEndsOntoFaces, CornerOfSharedDrawnEnds) {
  auto a = wall(0, 0, 1000, 0, 200);
  auto b = wall(1000, 0, 1000, 1000, 200);
  C::_end_to_face({a, b}, 1.0);
  EXPECT_NEAR(a->x2.value(), 1100, 1e-9);
  EXPECT_NEAR(a->y2.value(), 0, 1e-9);
  EXPECT_NEAR(b->x1.value(), 1000, 1e-9);
  EXPECT_NEAR(b->y1.value(), -100, 1e-9);
}

TEST(ConnEndsOntoFaces, AngleLimitsAndShortWalls) {
  auto a = wall(0, 0, 2000, 0, 200);
  // 2 degrees: never moved.
  const double rad2 = 2.0 * M_PI / 180.0;
  auto shallow = wall(1000 + 1000 * std::cos(rad2), 1000 * std::sin(rad2) + 20, 1000, 20, 200);
  const Point before = shallow->p2();
  C::_end_to_face({a, shallow}, 1.0);
  EXPECT_EQ(shallow->p2(), before);
  // Inside a's body and only 100 mm long: neither end may move.
  auto stub = wall(1000, -45, 1000, -145, 200);
  C::_end_to_face({a, stub}, 1.0);
  EXPECT_EQ(stub->p1(), (Point{1000, -45}));
  EXPECT_EQ(stub->p2(), (Point{1000, -145}));
  // Arc walls, marked chord pieces and sub-millimetre walls take no part.
  auto arc = wall(1000, 1000, 1000, 30, 200);
  arc->arc = 100.0;
  auto chord = wall(1200, 1000, 1200, 30, 0);
  C::_end_to_face({a, arc, chord}, 1.0, [&](const M::Wall& w) { return &w == chord.get(); });
  EXPECT_EQ(arc->p2(), (Point{1000, 30}));
  EXPECT_EQ(chord->p2(), (Point{1200, 30}));
  auto tiny = wall(0, 0, 0.5, 0, 200);
  auto b = wall(0.2, 500, 0.2, 30, 200);
  C::_end_to_face({tiny, b}, 1.0);
  EXPECT_EQ(b->p2(), (Point{0.2, 30}));
}

TEST(ConnEndsOntoFaces, ThirtyDegreesTravelLimit) {
  // Travel limit 200 / sin + 60 = 460 mm at 30 degrees.
  auto a = wall(0, 0, 4000, 0, 200);
  const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  auto b = wall(2000 - 2000 * c30, 2000 * s30 + 55, 2000, 55, 0);  // ends 55 mm short of a's face
  C::_end_to_face({a, b}, 1.0);
  // Its end reaches a's centre line at y = -100.
  EXPECT_NEAR(b->y2.value(), -100, 1e-6);
}

TEST(ConnEndsOntoFaces, AnEndMeetingSeveralWallsTakesOneWayWhateverTheOrder) {
  // S runs down from (4000, 0) (centre lines, walls 200 thick unless given); which wall its top end meets
  // must not depend on the list order.
  struct Case {
    const char* what;
    M::WallList others;
    double want_y;  // of S's centre-line start
  };
  const std::vector<Case> cases = {
      // Out to a wall that ends on S's line beyond the corner S shares with another: both end on S then.
      {"corner, another wall 50 out", {cwall(4000, 0, 8000, 0, "TR"), cwall(0, -50, 4000, -50, "TL")}, -50},
      {"corner, another wall 50 in", {cwall(4000, 0, 8000, 0, "TR"), cwall(0, 50, 4000, 50, "TL")}, 0},
      {"corner, a wall passing 50 out", {cwall(4000, 0, 8000, 0, "TR"), cwall(0, -50, 8000, -50, "T")}, -50},
      // Never out past a wall's body: the first body met stops the end.
      {"on a body, a wall ending beyond", {cwall(0, 0, 8000, 0, "T"), cwall(4000, -60, 8000, -60, "X")}, 0},
      {"two bodies ahead", {cwall(0, -100, 8000, -100, "A"), cwall(0, -80, 8000, -80, "C", 100)}, -80},
      // Drawn through a wall to its far face: back onto that wall, not out to a wall ending near the line.
      {"through a body, a corner ahead", {cwall(0, 120, 8000, 120, "A", 240), cwall(4000, -76, 8000, -76, "C")}, 120},
      // A line that carries on in another wall keeps its joint.
      {"line carries on", {cwall(4000, 0, 4000, -3000, "U"), cwall(4000, 0, 8000, 0, "TR"),
                           cwall(0, -50, 4000, -50, "TL")}, 0},
  };
  for (const Case& c : cases)
    for (bool reversed : {false, true}) {
      M::WallList ws;
      for (const auto& w : c.others) ws.push_back(std::make_shared<M::Wall>(*w));
      if (reversed) std::reverse(ws.begin(), ws.end());
      auto s = cwall(4000, 0, 4000, 3000, "S");
      ws.insert(ws.begin() + (reversed ? 0 : std::ptrdiff_t(ws.size())), s);
      C::_end_to_face(ws, 1.0);
      EXPECT_NEAR(C::_midline(*s)[0].y, c.want_y, 1e-9) << c.what << (reversed ? ", reversed" : "");
      EXPECT_NEAR(C::_midline(*s)[0].x, 4000, 1e-9) << c.what;
    }
}

TEST(ConnEndsOntoFaces, EndInTwoBandsStopsAtTheNearerBody) {
  auto a = wall(0, 0, 2000, 0, 200);
  auto b = wall(1000, 1000, 1000, 0, 200);
  auto c = wall(0, -30, 2000, -30, 100);
  C::_end_to_face({a, b, c}, 1.0);
  EXPECT_NEAR(b->y2.value(), -80, 1e-9);
  EXPECT_NEAR(b->x2.value(), 1000, 1e-9);
}

TEST(ConnEndsOntoFaces, JointsOfALineMoveWithTheJunction) {
  // Every room edge one wall, drawn along the grid lines from left to right and from top to bottom, so
  // every centre line lies 100 mm off its grid line: each junction, the joints of the lines through it
  // included, moves to where the centre lines cross.
  M::WallList ws;
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j < 2; ++j) {
      ws.push_back(wall(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0, 200));
      ws.push_back(wall(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0, 200));
    }
  C::_end_to_face(ws, 1.0);
  for (const auto& w : ws)
    for (const Point& p : C::_midline(*w)) {
      EXPECT_NEAR(std::fmod(p.x + 2900, 3000.0), 0.0, 1e-9) << p.x << "," << p.y;
      EXPECT_NEAR(std::fmod(p.y + 3100, 3000.0), 0.0, 1e-9) << p.x << "," << p.y;
    }
}

TEST(ConnEndsOntoFaces, APieceOfALongerLineLengthensHoweverShort) {
  // A 22 mm piece at the top of a line x = 4000 whose joint is a junction; a wall moved 28 mm out ends
  // on the line beyond the piece. The piece follows it, though it stays shorter than 60 mm.
  auto piece = cwall(4000, 22, 4000, 0, "P");
  M::WallList ws{cwall(4000, 3000, 4000, 22, "U"), cwall(4000, 22, 8000, 22, "TR"), piece,
                 cwall(0, -28, 4000, -28, "TL")};
  C::_end_to_face(ws, 1.0);
  EXPECT_NEAR(C::_midline(*piece)[1].y, -28, 1e-9);
  EXPECT_NEAR(C::_midline(*piece)[0].y, 22, 1e-9);
  // A piece standing alone keeps the 60 mm floor.
  auto alone = cwall(4000, 22, 4000, 0, "P");
  C::_end_to_face({alone, cwall(0, -28, 4000, -28, "TL")}, 1.0);
  EXPECT_NEAR(C::_midline(*alone)[1].y, 0, 1e-9);
}
