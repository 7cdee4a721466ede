// Feature-wall choice, face runs, sliding the panel and the TV hung on a TV
// wall, on a 4000 x 3600 room whose walls' reference lines are the room-side
// faces (north wT, east wR, south wB, west wL; plan y down).

#include "autogen/anchors.h"
#include "autogen/feature_walls.h"
#include "autogen/trace.h"
#include "fitout_fixture.h"
#include "support/plan_records.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include <cmath>

namespace A = orvu::autogen;
namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;
namespace T = orvu::autogen::trace;
using orvu::Value;

namespace {

using orvu::test::foot;
// The last argument is the thickness: seen from the north, wT's face lies at y = -200.
std::shared_ptr<M::Wall> face_wall(double x1, double y1, double x2, double y2, const char* uid) {
  return orvu::test::make_wall(x1, y1, x2, y2, uid, 200.0);
}


// The fit decides whether a panel may be widened to its wall: "stretch" allows it, and the empty
// default keeps the model at its own width w. Models go into the global registry, so a test that
// stores one relies on TearDown to remove it.
void store(const char* key, const char* cat, double w, double d, double h, const char* fit = "") {
  D::_store_model(key, Value{{"name", key}, {"cat", cat}, {"w", w}, {"d", d}, {"h", h}, {"fit", fit}});
}

// Three pieces of global state are touched here: the model registry, the trace sink and the trace
// switches. TearDown puts them back so that no test sees another's models or trace settings.
class FeatureRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    store("lib_gen_tvwall_stone", "电视墙", 3000, 300, 2500, "stretch");
    store("lib_gen_tvwall_curve", "电视墙", 3000, 300, 2500, "stretch");
    store("lib_fixed_screen", "造型", 2400, 60, 2200);
    store("lib_screen_deep", "电视墙", 3000, 300, 2500, "stretch");
    store("lib_gen_tv_console", "柜类", 1800, 450, 500);
    store("lib_sofa", "沙发", 2200, 900, 800);
    store("lib_armchair_x", "软装", 800, 400, 700);
    store("lib_gen_tv_wall", "电器", 1450, 60, 840);
    store("lib_gen_tv_wall_slim", "电器", 1450, 30, 840);
    auto& walls = project.walls();
    // The walls run head to tail round the room, so the normal (-dy, dx) of each points inwards:
    // wT runs along (1, 0) and gets (0, 1), which is south.
    walls = {face_wall(0, 0, 4000, 0, "wT"), face_wall(4000, 0, 4000, 3600, "wR"),
             face_wall(4000, 3600, 0, 3600, "wB"), face_wall(0, 3600, 0, 0, "wL")};
    walls[1]->openings.push_back(orvu::test::make_opening("window", 1200, 1200));
    // wB starts at x = 4000 and runs west, so this door spans x 3700 down to 2800.
    walls[2]->openings.push_back(orvu::test::make_opening("door", 300, 900));
    // The key is a comma-separated list of wall uids; _walls_of looks the walls up through it, so
    // a test changes the room's walls by changing this string.
    room.key = "wT,wR,wB,wL";
    room.interior = poly;
    room.room_type = "客厅";
  }
  // The sink set by detail_lines captures this fixture, so it has to go before the fixture is
  // destroyed. Reloading with a lookup that finds nothing turns the switches off again.
  void TearDown() override {
    T::set_sink({});
    T::_reload_switches([](const char*) -> std::optional<std::string> { return std::nullopt; });
    D::reset_model_registry();
  }
  // Starts collecting trace lines into the member lines. The lookup answers for one switch name
  // and ignores the real environment, so the result does not depend on the shell the tests run in.
  // Call it before the code whose trace is wanted.
  std::vector<std::string> detail_lines() {
    T::set_sink([this](const std::string& l) { lines.push_back(l); });
    T::_reload_switches([](const char* n) -> std::optional<std::string> {
      return std::string(n) == "ORVU_DBG_FEATURE" ? std::optional<std::string>("detail") : std::nullopt;
    });
    return {};
  }
  // The whole line must match, including leading spaces and the number of decimals, so a change in
  // the trace format fails these tests as well.
  bool has_line(const std::string& l) const { return std::find(lines.begin(), lines.end(), l) != lines.end(); }

  M::Project project;
  M::Room room;
  G::Ring poly{{0, 0}, {4000, 0}, {4000, 3600}, {0, 3600}};
  std::vector<std::string> lines;
};

}  // namespace

// A wall must be longer than 300 to count: 300 is dropped and 300.5 stays. Empty pieces of the key
// and uids without a wall are skipped.
TEST_F(FeatureRoom, WallsOfTheRoomKey) {
  project.walls().push_back(face_wall(0, 0, 300, 0, "short"));
  project.walls().push_back(face_wall(0, 0, 300.5, 0, "edge"));
  room.key = "wT,,short,edge,nowall";
  std::vector<std::string> got;
  for (const auto& w : A::_walls_of(project, room)) got.push_back(w->uid);
  EXPECT_EQ(got, (std::vector<std::string>{"wT", "edge"}));
  room.key = "";
  EXPECT_TRUE(A::_walls_of(project, room).empty());
}

// The span is measured from ip along u and held to half the wall length each way. In the case of
// two sides meeting at ip, the left one is 3000 long and the right one 500, so the left is chosen;
// clipping to 1000 / 2 then leaves -500..0. Clipped first, both would be 500 long and tie.
TEST(FaceRun, SpanClippedToTheWall) {
  const G::Point ip{0, 0}, n{0, 1}, u{1, 0};
  struct Case {
    const char* what;
    G::Ring poly;
    double L;
    std::optional<std::pair<double, double>> span;
  };
  const Case cases[] = {
      {"side (0,0)-(3000,0) of a wall 4000 centred at 2000",
       {{-2000, 0}, {1000, 0}, {1000, 2000}, {-2000, 2000}}, 4000, std::pair{-2000.0, 1000.0}},
      {"the same side traversed backwards", {{1000, 0}, {-2000, 0}, {-2000, 2000}, {1000, 2000}}, 4000,
       std::pair{-2000.0, 1000.0}},
      {"a side longer than the wall is clipped", {{-2500, 0}, {2500, 0}, {2500, 2000}, {-2500, 2000}}, 4000,
       std::pair{-2000.0, 2000.0}},
      {"5 mm in front counts", {{-1000, 5}, {1000, 5}, {1000, 2000}, {-1000, 2000}}, 4000, std::pair{-1000.0, 1000.0}},
      {"6 mm in front does not", {{-1000, 6}, {1000, 6}, {1000, 2000}, {-1000, 2000}}, 4000, std::nullopt},
      {"ending 1 mm short of ip still covers it", {{1, 0}, {1000, 0}, {1000, 2000}, {1, 2000}}, 4000,
       std::pair{1.0, 1000.0}},
      {"ending 2 mm short does not", {{2, 0}, {1000, 0}, {1000, 2000}, {2, 2000}}, 4000, std::nullopt},
      {"the longer of two sides meeting at ip wins before clipping",
       {{-3000, 0}, {0, 0}, {500, 0}, {500, 2000}, {-3000, 2000}}, 1000, std::pair{-500.0, 0.0}},
      {"a clipped span of exactly 1 mm is none", {{-0.5, 0}, {3000, 0}, {3000, 2000}, {-0.5, 2000}}, 1.0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto sp = A::_face_run_span(c.poly, ip, n, u, c.L);
    ASSERT_EQ(sp.has_value(), c.span.has_value()) << c.what;
    // Both functions have to agree: where there is no span there is no run, and otherwise the run
    // is the span's length.
    if (!sp) {
      EXPECT_FALSE(A::_face_run(c.poly, ip, n, u, c.L)) << c.what;
      continue;
    }
    EXPECT_NEAR(sp->first, c.span->first, 1e-9) << c.what;
    EXPECT_NEAR(sp->second, c.span->second, 1e-9) << c.what;
    EXPECT_NEAR(*A::_face_run(c.poly, ip, n, u, c.L), c.span->second - c.span->first, 1e-9) << c.what;
  }
  EXPECT_FALSE(A::_face_run_span({}, ip, n, u, 4000));
}

// The side is taken from the room's interior, not from its key, which stays empty for the second
// room. The face point is opposite the wall's middle, and L remains the full wall length on both
// sides.
TEST_F(FeatureRoom, InnerFaceOnEitherSide) {
  // Room below the wall (y > 0): the reference line; above it: the far face.
  const auto f = A::_inner_face(project, room, *project.walls()[0]);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->a, (G::Point{2000, 0}));
  EXPECT_EQ(f->n, (G::Point{0, 1}));
  M::Room above;
  above.interior = {{0, -3000}, {4000, -3000}, {4000, -200}, {0, -200}};
  const auto g = A::_inner_face(project, above, *project.walls()[0]);
  EXPECT_EQ(g->a, (G::Point{2000, -200}));
  EXPECT_EQ(g->n, (G::Point{0, -1}));
  EXPECT_EQ(g->L, 4000.0);
}

// Each ladder starts at wmax and adds up to two steps of 0.72: 3990 gives 2872.8 and 2068.416. The
// stone panel also tries two thirds of the run, right after the full width although it is narrower
// than the next step. The curve starts at that width, so it is not repeated, and the fixed screen
// has no such step. From 1500 the next would be 1080, which is too narrow, so the ladder ends
// there.
TEST_F(FeatureRoom, WidthLadders) {
  struct Case {
    const char* key;
    double wmax, run;
    std::vector<double> widths;
  };
  const Case cases[] = {
      {"lib_gen_tvwall_stone", 3990, 4000, {3990, 4000 * 2.0 / 3.0, 2872.8, 2068.416}},
      {"lib_gen_tvwall_curve", 4000 * 2.0 / 3.0, 4000, {4000 * 2.0 / 3.0, 1920, 1382.4}},
      {"lib_fixed_screen", 2400, 3000, {2400, 1728, 1244.16}},
      {"lib_fixed_screen", 1500, 1500, {1500}},
      {"lib_gen_tvwall_stone", 1100, 1100, {1100}},
  };
  for (const Case& c : cases) {
    const auto got = A::_width_ladder(c.key, c.wmax, c.run);
    ASSERT_EQ(got.size(), c.widths.size()) << c.key << " " << c.run;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.widths[i], 1e-9) << c.key << " " << i;
  }
}

// The wall behind the console gets tier 0 and the others tier 1, and the chosen wall has both the
// lowest tier and the lowest score. The anchor is given with the direction of its back, (0, -1),
// which points at wT.
TEST_F(FeatureRoom, ConsoleAnchorScoresAndPanel) {
  detail_lines();
  const std::vector<A::Rect> rects{foot("lib_gen_tv_console", 2000, 300, 1800, 450, 0)};
  const auto pick = A::_feature_rect(project, room, poly, rects, {}, "lib_gen_tvwall_stone");
  ASSERT_TRUE(pick);
  // Normals are (-dy, dx): a wall along x has the x part -0.0.
  for (const char* l : {"   wall wT L=4000 ip=(2000,0) n_in=(-0.00,1.00) 窗=False 门=False tier=0 sc=-4.00",
                        "   wall wL L=3600 ip=(0,1800) n_in=(1.00,0.00) 窗=False 门=False tier=1 sc=504.40",
                        "   wall wB L=4000 ip=(2000,3600) n_in=(-0.00,-1.00) 窗=False 门=True tier=1 sc=1196.00",
                        "   wall wR L=3600 ip=(4000,1800) n_in=(-1.00,0.00) 窗=True 门=False tier=1 sc=1404.40",
                        "[feature] lib_gen_tvwall_stone anc=lib_gen_tv_console front=False anc位置=(2000,300) 首选墙=wT",
                        "[feature] lib_gen_tvwall_stone anc=lib_gen_tv_console front=False 锚点=(2000,300) rot=0.0 "
                        "背向=(0.0, -1.0)",
                        "   -> 选中 wT w=3990 rot=0"})
    EXPECT_TRUE(has_line(l)) << l;
  // The console is a TV wall's drop: it never blocks the panel centred on it.
  EXPECT_EQ(pick->wall, "wT");
  EXPECT_EQ(pick->anchor, "lib_gen_tv_console");
  EXPECT_DOUBLE_EQ(*pick->rect.w, 3990.0);
  EXPECT_DOUBLE_EQ(pick->rect.cx, 2000.0);
  // The panel is 300 deep, so its back stands 195 - 150 = 45 in front of the wall face.
  EXPECT_DOUBLE_EQ(pick->rect.cy, 195.0);
  EXPECT_EQ(pick->rect.rot, 0.0);
  EXPECT_EQ(pick->face.n, (G::Point{0, 1}));
}

// At rotation 180 the sofa has its back to wB and looks north. When the sofa is not an anchor of
// the room kind it still serves as one, but for the wall in front of it, so wT wins and the pick
// names the sofa.
TEST_F(FeatureRoom, SofaFacesTheWallItLooksAt) {
  room.room_type = "书房";  // the sofa is not one of its anchors
  detail_lines();
  const std::vector<A::Rect> rects{foot("lib_sofa", 2000, 3200, 2200, 900, 180)};
  const auto pick = A::_feature_rect(project, room, poly, rects, {}, "lib_gen_tvwall_stone");
  ASSERT_TRUE(pick);
  for (const char* l : {"   wall wT L=4000 ip=(2000,0) n_in=(-0.00,1.00) 窗=False 门=False tier=1 sc=-4.00",
                        "   wall wL L=3600 ip=(0,1800) n_in=(1.00,0.00) 窗=False 门=False tier=1 sc=4.40",
                        "   wall wB L=4000 ip=(2000,3600) n_in=(-0.00,-1.00) 窗=False 门=True tier=1 sc=1196.00"})
    EXPECT_TRUE(has_line(l)) << l;
  EXPECT_EQ(pick->wall, "wT");
  EXPECT_EQ(pick->anchor, "lib_sofa");
  // In a living room the sofa is an anchor of its own: the wall behind it.
  room.room_type = "客厅";
  // Lines pile up across calls; without this a line from the first pick could satisfy the check
  // below.
  lines.clear();
  const auto behind = A::_feature_rect(project, room, poly, rects, {}, "lib_gen_tvwall_stone");
  EXPECT_TRUE(has_line("   wall wB L=4000 ip=(2000,3600) n_in=(-0.00,-1.00) 窗=False 门=True tier=0 sc=696.00"));
  ASSERT_TRUE(behind);
}

// The armchair covers x 1600..2400 in front of wT, which leaves 1595 usable on either side once 5
// mm is kept at the wall's end. The narrowest step of the ladder, 2068, does not fit there, but
// 1100 does.
TEST_F(FeatureRoom, MovableBlockerGivesWayOnlyWhenAsked) {
  // An armchair against the north wall's middle blocks every wide panel.
  const std::vector<A::Rect> rects{foot("lib_gen_tv_console", 2000, 300, 1800, 450, 0),
                                   foot("lib_armchair_x", 2000, 200, 800, 400, 0)};
  std::vector<std::size_t> cleared;
  const auto pushed = A::_feature_rect(project, room, poly, rects, {}, "lib_gen_tvwall_stone", {}, &cleared);
  ASSERT_TRUE(pushed);
  EXPECT_DOUBLE_EQ(*pushed->rect.w, 3990.0);
  // The entries are indexes into rects, so 1 is the armchair; the console at index 0 is not
  // reported.
  EXPECT_EQ(cleared, (std::vector<std::size_t>{1}));
  // Without the list no width of the north wall's ladder slides clear; a TV wall stays
  // on the console's wall, as narrow as it must be, rather than go to a wall aside.
  const auto kept = A::_feature_rect(project, room, poly, rects, {}, "lib_gen_tvwall_stone");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->wall, "wT");
  EXPECT_DOUBLE_EQ(*kept->rect.w, 1100.0);
  EXPECT_FALSE(A::_overlap(kept->rect, rects[1]));
  // Another room's panel keeps the ladder: the next wall.
  room.room_type = "书房";
  // The study does not fall back to 1100 on wT. It moves on to wL, where the panel takes 3600 - 10
  // = 3590.
  const auto study = A::_feature_rect(project, room, poly, rects, {}, "lib_gen_tvwall_stone");
  ASSERT_TRUE(study);
  EXPECT_EQ(study->wall, "wL");
  EXPECT_DOUBLE_EQ(*study->rect.w, 3590.0);
}

TEST_F(FeatureRoom, NoWallsOrNoRoomForTheModel) {
  room.key = "nowall";
  detail_lines();
  EXPECT_FALSE(A::_feature_rect(project, room, poly, {}, {}, "lib_gen_tvwall_stone"));
  EXPECT_TRUE(lines.empty());  // not even the anchor trace
  room.key = "wT,wR,wB,wL";
  // A fixed model cannot grow, so its own 1000 is the widest it can be, whatever the wall offers.
  store("lib_tiny", "造型", 1000, 60, 2000);  // fixed and narrower than any panel
  EXPECT_FALSE(A::_feature_rect(project, room, poly, {}, {}, "lib_tiny"));
  EXPECT_TRUE(has_line("   -> wT 墙长不够 wmax=1000"));
}

// After the width come the anchor, the forbidden zones, the windows, the placed pieces and the
// usable span relative to the face point. Zones and pieces rule a position out; a window merely
// ranks it behind the free ones.
TEST_F(FeatureRoom, SlidingAlongTheRun) {
  const auto face = *A::_inner_face(project, room, *project.walls()[0]);
  // Without an anchor the panel sits in the middle; at run = w + 10 only the middle fits.
  auto r = A::_feature_try("p", &poly, face, 300, 0, 2000, nullptr, {}, {}, {}, std::nullopt);
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->cx, 2000.0);
  // The span of 2000 leaves 5 mm at each end of a 1990 panel. At 1991 the panel is still accepted,
  // at 1991.5 no longer.
  r = A::_feature_try("p", &poly, face, 300, 0, 1990, nullptr, {}, {}, {}, std::pair{-1000.0, 1000.0});
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->cx, 2000.0);
  EXPECT_TRUE(A::_feature_try("p", &poly, face, 300, 0, 1991, nullptr, {}, {}, {}, std::pair{-1000.0, 1000.0}));
  EXPECT_FALSE(A::_feature_try("p", &poly, face, 300, 0, 1991.5, nullptr, {}, {}, {}, std::pair{-1000.0, 1000.0}));
  // An anchor beyond the run: the nearer end of the usable range.
  const A::Rect far = foot("anc", 3900, 400, 100, 100, 0);
  r = A::_feature_try("p", &poly, face, 300, 0, 2000, &far, {}, {}, {}, std::nullopt);
  // The panel's half width and the 5 mm margin hold it back from the wall's end: 4000 - 5 - 1000 =
  // 2995.
  EXPECT_DOUBLE_EQ(r->cx, 2995.0);
  // A door zone over the middle: the nearest spot 5 mm clear of it, blocked spots traced.
  detail_lines();
  A::Rect zone = foot("", 2000, 300, 600, 600, 0);
  r = A::_feature_try("p", &poly, face, 300, 0, 1200, nullptr, {zone}, {}, {}, std::nullopt);
  ASSERT_TRUE(r);
  // The spots at 1095 and 2905 are equally far from the middle, so the distance is checked rather
  // than the side.
  EXPECT_DOUBLE_EQ(std::fabs(r->cx - 2000.0), 600.0 + 300.0 + 5.0);
  EXPECT_TRUE(has_line("      [t] w=1200 t=0 **压到 (禁摆带)**(2000,300) 类别=带"));
  // Windows only push positions back: free spots first, however far.
  const A::Rect win = foot("", 2000, 150, 1000, 300, 0);
  // The window spans x 1500..2500, so a free panel has to move at least 1100 from the middle,
  // which the wall allows.
  r = A::_feature_try("p", &poly, face, 300, 0, 1200, nullptr, {}, {win}, {}, std::nullopt);
  ASSERT_TRUE(r);
  EXPECT_FALSE(A::_overlap(*r, win, 0.0));
  // Touching footprints do not block.
  const A::Rect touch = foot("x", 2000 + 600 + 100, 195, 200, 300, 0);
  r = A::_feature_try("p", &poly, face, 300, 0, 1200, nullptr, {}, {}, {touch}, std::nullopt);
  EXPECT_DOUBLE_EQ(r->cx, 2000.0);
  // No outline: containment is not tested.
  EXPECT_TRUE(A::_feature_try("p", nullptr, face, 300, 0, 3990, nullptr, {}, {}, {}, std::nullopt));
}

// The TV is widened in step with the panel: 3600 against the model's own 3000 is the factor 1.2.
// Its depth is not scaled, so half of it, 30, is the last term of the distance below.
TEST_F(FeatureRoom, TvOnTheTvWall) {
  const auto face = A::_inner_face(project, room, *project.walls()[0]);
  A::Rect fr = foot("lib_gen_tvwall_stone", 1500, 195, 3600, 300, 0);
  fr.w = 3600.0;
  const auto tv = A::_tv_on_feature(&fr, face, "modern");
  ASSERT_TRUE(tv);
  EXPECT_EQ(tv->key, "lib_gen_tv_wall");
  EXPECT_DOUBLE_EQ(*tv->w, 1740.0);  // 1450 stretched 1.2 times
  EXPECT_DOUBLE_EQ(*tv->h, 840.0);
  EXPECT_DOUBLE_EQ(*tv->z, 750.0);
  EXPECT_EQ(tv->fit, "stretch");
  EXPECT_DOUBLE_EQ(tv->cx, 1500.0);
  EXPECT_DOUBLE_EQ(tv->cy, 45 + 60 + 8 + 5 + 30);  // 148 mm in front of the face
  EXPECT_DOUBLE_EQ(tv->hx, 870.0);
  // A panel without a back board: in front of the whole panel.
  fr.key = "lib_screen_deep";
  // Without a drawn width there is nothing to stretch to, and the TV keeps its 1450. The slim
  // model is 30 deep, hence the final 15.
  fr.w.reset();
  const auto front = A::_tv_on_feature(&fr, face, "luxury");
  EXPECT_EQ(front->key, "lib_gen_tv_wall_slim");
  EXPECT_DOUBLE_EQ(front->cy, 45 + 300 + 15 + 15);
  EXPECT_DOUBLE_EQ(*front->w, 1450.0);
  // A panel drawn half as deep carries its niche with it.
  fr.key = "lib_gen_tvwall_stone";
  // Halving the depth from 300 to 150 halves the 60 + 8 as well, while the 5 and the TV's half
  // depth stay: 45 + 34 + 5 + 30 = 114.
  const auto thin = A::_tv_on_feature(&fr, face, "modern", {}, 150.0);
  EXPECT_DOUBLE_EQ(thin->cy, 45 + (60 + 8) * 0.5 + 5 + 30);
  // A missing panel or a missing face means no TV.
  EXPECT_FALSE(A::_tv_on_feature(nullptr, face, "modern"));
  EXPECT_FALSE(A::_tv_on_feature(&fr, std::nullopt, "modern"));
}

// The key alone decides whether a piece may stand on a feature wall: the oak console and the
// grille panel are accepted without being in the registry. Stretching does need a stored record,
// so an unknown key answers false.
TEST_F(FeatureRoom, FeatureWallModelsAndZone) {
  for (const char* k : {"lib_gen_tv_console_oak", "lib_gen_tv_wall", "lib_gen_tvwall_proj_grille"})
    EXPECT_TRUE(A::_on_feature_wall_ok(k)) << k;
  for (const char* k : {"", "lib_sofa"}) EXPECT_FALSE(A::_on_feature_wall_ok(k)) << k;
  EXPECT_TRUE(A::_is_stretch("lib_gen_tvwall_stone"));
  EXPECT_FALSE(A::_is_stretch("lib_fixed_screen"));
  EXPECT_FALSE(A::_is_stretch("no_such_model"));
  // Unknown feature models count with the default record's depth.
  EXPECT_GE(A::_feature_zone_depth(), 905.0);
}

// An exact key beats a longer one that comes earlier in the list, and the longer one is used when
// there is no exact match. For dining tables the finder's own order decides: the oval wins over
// the round table listed before it, and a coffee table is taken when nothing better is there.
TEST(FindRects, DiningTableByTableOrder) {
  const auto r = [](const char* k) {
    A::Rect x;
    x.key = k;
    return x;
  };
  const std::vector<A::Rect> sofas{r("lib_sofa_02"), r("lib_sofa")};
  EXPECT_EQ(A::_find_rect(sofas, "lib_sofa"), &sofas[1]);
  // The list is a temporary, so the result is read within the same expression.
  EXPECT_EQ(A::_find_rect({sofas[0]}, "lib_sofa")->key, "lib_sofa_02");
  EXPECT_FALSE(A::_find_rect(sofas, ""));
  const std::vector<A::Rect> tables{r("lib_round_wooden_table_01"), r("lib_gen_dining_oval"), r("lib_coffeetable_01")};
  EXPECT_EQ(A::_find_dining_rect(tables), &tables[1]);
  const std::vector<A::Rect> coffee{r("lib_coffeetable_01")};
  EXPECT_EQ(A::_find_dining_rect(coffee), &coffee[0]);
  EXPECT_FALSE(A::_find_dining_rect({}));
}
