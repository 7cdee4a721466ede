// The second-set symbols: worked sizes as ink at their places, and the
// numbers the painters lay out (tassels, slats, kitchen doors, burners).

#include "render/sym_furniture2.h"
#include "sym2_helpers.h"

#include <gtest/gtest.h>

using namespace sym2_test;

namespace {

bool is_bg(const Canvas& c, const QImage& img, double x, double y) { return c.at(img, x, y) == c.bg.rgb(); }
bool is_white(const Canvas& c, const QImage& img, double x, double y) {
  return paint_test::near(c.at(img, x, y), QColor(255, 255, 255), 2);
}

}  // namespace

TEST(Sym2Symbols, Lamps) {
  Canvas c{400, 600, 1.0};
  // 400 x 400: R = 192; rings below 2 act as 2; from the sixth ring on the
  // factor turns negative and the circle is drawn at its size (0.1 R).
  const QImage two = draw(c, "_plan_lamp_round", {{"rings", 2}}, 400, 400);
  EXPECT_EQ(draw(c, "_plan_lamp_round", {{"rings", 0}}, 400, 400), two);
  EXPECT_EQ(draw(c, "_plan_lamp_round", {{"rings", 1}}, 400, 400), two);
  EXPECT_TRUE(line_at(c, two, 0.78 * 192, 0));
  const QImage five = draw(c, "_plan_lamp_round", {{"rings", 5}}, 400, 400);
  const QImage six = draw(c, "_plan_lamp_round", {{"rings", 6}}, 400, 400);
  EXPECT_FALSE(line_at(c, five, 0.1 * 192, 0, 0));
  EXPECT_TRUE(line_at(c, six, 0.1 * 192, 0, 0));

  // One arm along +x; turned by half the spacing it points along -x.
  const double R = 0.46 * 400;
  const QImage one = draw(c, "_plan_chandelier", {{"arms", 1}}, 400, 400);
  const QImage turned = draw(c, "_plan_chandelier", {{"arms", 1}, {"two_ring", true}}, 400, 400);
  EXPECT_TRUE(line_at(c, one, 0.72 * R, 0));
  EXPECT_TRUE(is_white(c, one, -0.72 * R, 0));
  EXPECT_TRUE(line_at(c, turned, -0.72 * R, 0));
  EXPECT_TRUE(is_white(c, turned, 0.72 * R, 0));
  // No arms: the disc and the hub.
  const QImage none = draw(c, "_plan_chandelier", {{"arms", -3}}, 400, 400);
  EXPECT_TRUE(is_white(c, none, 0.72 * R, 0));
  EXPECT_TRUE(line_at(c, none, 0.3 * R, 0));

  // The lantern's arc tops out 0.16 d beyond the box.
  const QImage lantern = draw(c, "_plan_lantern", {}, 400, 400);
  EXPECT_TRUE(line_at(c, lantern, 0, -200 - 64));
  EXPECT_TRUE(is_bg(c, lantern, 0, -200 - 80));
  // The floor lamp's cross.
  EXPECT_TRUE(line_at(c, draw(c, "_plan_lamp_floor", {}, 400, 400), 0, -150));
}

TEST(Sym2Symbols, Rugs) {
  const std::vector<double> xs = R::rug_fringe_xs(-1000, 2000);
  ASSERT_EQ(xs.size(), 22u);
  EXPECT_NEAR(xs.front(), -1000 + 2000 / 44.0, 1e-9);
  EXPECT_NEAR(xs.back(), 1000 - 2000 / 44.0, 1e-9);

  Canvas c{500, 300, 0.2};
  // Tassels reach 0.026 m beyond the box (m = 1000): y from 496 to 526.
  const QImage tassel = draw(c, "_plan_rug_rect", {{"border", 0.03}, {"fringe", true}}, 2000, 1000);
  EXPECT_TRUE(line_at(c, tassel, xs[0], 515, 0));
  EXPECT_TRUE(line_at(c, tassel, xs[0], -515, 0));
  EXPECT_TRUE(is_bg(c, tassel, xs[0] + 45, 515));
  // Default: the inner border 40 inside; the shag has wave lines instead.
  const QImage plain = draw(c, "_plan_rug_rect", {}, 2000, 1000);
  const QImage shag = draw(c, "_plan_rug_rect", {{"wave", true}}, 2000, 1000);
  EXPECT_TRUE(line_at(c, plain, 0, -460));
  EXPECT_FALSE(line_at(c, shag, 0, -460));
  EXPECT_TRUE(line_at(c, shag, 0, -500 + 1000 / 6.0, 2));
  // Persian: the medallion's tip at 0.9 f (f = 1000/2 - 70).
  const QImage persian = draw(c, "_plan_rug_rect", {{"border", 0.07}, {"medal", true}}, 2000, 1000);
  EXPECT_TRUE(line_at(c, persian, 0, -0.9 * 430));
  EXPECT_FALSE(line_at(c, plain, 0, -0.9 * 430));
  // The round rug stays round in a long box (R from the shorter side).
  const QImage round = draw(c, "_plan_rug_round", {}, 2000, 1000);
  EXPECT_TRUE(line_at(c, round, 500, 0));
  EXPECT_TRUE(is_bg(c, round, 600, 0));
  EXPECT_TRUE(line_at(c, round, 0.13 * 500, 0));
}

TEST(Sym2Symbols, DecorMirrorsScreensAndFireplaces) {
  Canvas c{400, 400, 0.5};
  // Pillows 1200 x 400, n 3: bodies 161.92 wide each way about -368, 0, 368;
  // the 44.16 gap between them stays empty.
  const QImage pillows = draw(c, "_plan_pillows", {{"n", 3}}, 1200, 400);
  EXPECT_TRUE(line_at(c, pillows, -368, -176));
  EXPECT_TRUE(line_at(c, pillows, 368, 120));  // seam
  EXPECT_TRUE(is_bg(c, pillows, -184, 0));
  EXPECT_TRUE(is_white(c, pillows, -368, 150));
  // The plant's pot sits 0.06 d towards y1: 2000 x 500 gives radius 130 about (0, 30).
  const QImage plant = draw(c, "_plan_plant", {}, 2000, 500);
  EXPECT_TRUE(line_at(c, plant, 0, 160));
  EXPECT_TRUE(line_at(c, plant, 0, 30 + 0.66 * 130));
  // Mirror 800 x 600: the arch's top at -240, between frame (-264) and glass (-204).
  EXPECT_TRUE(line_at(c, draw(c, "_plan_mirror", {{"arch", true}}, 800, 600), 0, -240));
  EXPECT_FALSE(line_at(c, draw(c, "_plan_mirror", {}, 800, 600), 0, -240));
  // Screen 900 x 60, three leaves: the zigzag's first leaf through (-300, 0).
  const QImage screen = draw(c, "_plan_screen", {{"panels", 3}}, 600, 60);
  EXPECT_TRUE(line_at(c, screen, -200, 0));
  EXPECT_TRUE(line_at(c, screen, 0, 0));
  // Fireplace 1000 x 400: the firebox's lowest point at 120, bars up to -72.
  const QImage fire = draw(c, "_plan_fireplace", {}, 700, 400);
  EXPECT_TRUE(line_at(c, fire, 0, 120));
  EXPECT_TRUE(line_at(c, fire, 0.17 * 700, -60));
  // Wall panel: rows 2 adds a line at mid depth.
  EXPECT_FALSE(line_at(c, draw(c, "_plan_wallpanel", {}, 600, 300), 0, 0));
  EXPECT_TRUE(line_at(c, draw(c, "_plan_wallpanel", {}, 600, 300), -100, 0));
  EXPECT_TRUE(line_at(c, draw(c, "_plan_wallpanel", {{"rows", 2}}, 600, 300), 0, 0));
  // Basket 500 x 400: the middle weave stroke from (0, -168) to (-210, 0).
  EXPECT_TRUE(line_at(c, draw(c, "_plan_basket", {}, 500, 400), -105, -84));
}

TEST(Sym2Symbols, TelevisionsWallsAndArt) {
  // Slats of a 3000 wide wall: 27 bands, the middle ones left out.
  const R::SlatLines s = R::tvwall_slats(-1500, 3000, 0);
  EXPECT_EQ(s.n, 27);
  std::vector<std::int64_t> want;
  for (int i = 1; i <= 8; ++i) want.push_back(i);
  for (int i = 19; i <= 26; ++i) want.push_back(i);
  EXPECT_EQ(s.drawn, want);
  EXPECT_EQ(R::tvwall_slats(-600, 1200, 0).drawn, (std::vector<std::int64_t>{1, 2, 3, 7, 8, 9}));
  // A line exactly 0.18 w from the centre is left out (8/25 and 17/25).
  const R::SlatLines edge = R::tvwall_slats(-1250, 2500, 25);
  EXPECT_EQ(std::count(edge.drawn.begin(), edge.drawn.end(), 8), 0);
  EXPECT_EQ(std::count(edge.drawn.begin(), edge.drawn.end(), 7), 1);
  EXPECT_TRUE(R::tvwall_slats(-1500, 3000, 1).drawn.empty());
  EXPECT_TRUE(R::tvwall_slats(-1500, 3000, -4).drawn.empty());

  Canvas c{400, 300, 0.2};
  // The arch of a 3000 x 280 wall crowns at y1 - 684, past the y0 edge.
  const QImage arch = draw(c, "_plan_tvwall", {{"kind", "arch"}}, 3000, 280);
  EXPECT_TRUE(line_at(c, arch, 0, 140 - 684));
  // Stone and marble stand on a plinth; other kinds do not.
  const QImage stone = draw(c, "_plan_tvwall", {{"kind", "stone"}, {"glow", false}}, 1000, 500);
  const QImage other = draw(c, "_plan_tvwall", {{"kind", "Stone"}, {"glow", false}}, 1000, 500);
  EXPECT_TRUE(line_at(c, stone, 0, -250 + 0.55 * 500));
  EXPECT_FALSE(line_at(c, other, 0, -250 + 0.55 * 500));
  EXPECT_TRUE(line_at(c, other, -0.18 * 1000, 0));  // the two seams of the generic branch

  Canvas k{300, 300, 1.0};
  // Console 200 x 200, drawers 2: a divider at y0 + 0.61 d left of the centre
  // section; one drawer has only its handle row there.
  const QImage console = draw(k, "_plan_tv_console", {}, 200, 200);
  EXPECT_TRUE(line_at(k, console, -55, -100 + 122));
  const QImage one = draw(k, "_plan_tv_console", {{"drawers", 1}}, 200, 200);
  EXPECT_FALSE(line_at(k, one, -55, -100 + 122));
  EXPECT_TRUE(line_at(k, one, -80, -100 + 122));
  // Art: three panels put joints at a third of the width.
  EXPECT_TRUE(line_at(k, draw(k, "_plan_art", {{"panels", 3}}, 240, 100), -40, 30));
  EXPECT_FALSE(line_at(k, draw(k, "_plan_art", {{"panels", 0}}, 240, 100), -40, 30));
}

TEST(Sym2Symbols, ElectricalAndFans) {
  Canvas c{300, 300, 2.0};
  // 100 x 100 plate: a 16 A socket's grey block, the data outlet's dark one.
  const QImage sock = draw(c, "_plan_elec", {{"kind", "sock"}, {"n", 3}}, 100, 100);
  EXPECT_EQ(sock, draw(c, "_plan_elec", {{"kind", "sock"}}, 100, 100));  // n is not read
  EXPECT_TRUE(paint_test::near(c.at(sock, 0, 14), QColor(120, 120, 122), 2));
  const QImage net = draw(c, "_plan_elec", {{"kind", "net"}}, 100, 100);
  EXPECT_TRUE(paint_test::near(c.at(net, 0, 14), QColor(86, 86, 88), 2));
  EXPECT_EQ(net, draw(c, "_plan_elec", {{"kind", "Switch"}}, 100, 100));
  EXPECT_EQ(draw(c, "_plan_elec", {{"kind", "switch"}, {"n", 5}}, 100, 100),
            draw(c, "_plan_elec", {{"kind", "switch"}, {"n", 3}}, 100, 100));
  // Fans: the tower has no disc; a wall fan adds the wall line.
  const QImage tower = draw(c, "_plan_fan", {{"kind", "tower"}}, 100, 100);
  EXPECT_FALSE(line_at(c, tower, 40, 0, 0));
  EXPECT_TRUE(line_at(c, draw(c, "_plan_fan", {}, 100, 100), 46, 0));
  EXPECT_TRUE(line_at(c, draw(c, "_plan_fan", {{"kind", "wall"}}, 100, 100), 49, -44));
  EXPECT_EQ(draw(c, "_plan_fan", {{"kind", "ceiling"}}, 100, 100), draw(c, "_plan_fan", {}, 100, 100));
}

TEST(Sym2Symbols, AirConditionersAndCameras) {
  Canvas c{400, 400, 0.4};
  const QImage cassette = draw(c, "_plan_ac", {{"kind", "cassette"}}, 840, 840);
  EXPECT_TRUE(paint_test::near(c.at(cassette, 50, 50), QColor(120, 120, 122), 2));
  const QImage outdoor = draw(c, "_plan_ac", {{"kind", "outdoor"}}, 800, 300);
  EXPECT_TRUE(paint_test::near(c.at(outdoor, 400 - 80, -150 + 48), QColor(120, 120, 122), 2));
  EXPECT_TRUE(line_at(c, outdoor, 114, 0));
  EXPECT_EQ(draw(c, "_plan_ac", {{"kind", "mobile"}}, 450, 350),
            draw(c, "_plan_ac", {{"kind", "wall"}}, 450, 350));
  EXPECT_TRUE(line_at(c, draw(c, "_plan_ac", {}, 500, 500), 172.8, 0));

  // A 100 x 100 camera: the green cone reaches y = 270 beyond the box, under the lens at (0, 30).
  Canvas k{700, 700, 1.0};
  const QImage cam = draw(k, "_plan_cam", {}, 100, 100);
  const QRgb cone = k.at(cam, 0, 200);
  EXPECT_GT(qGreen(cone), qRed(cone));
  EXPECT_TRUE(paint_test::near(k.at(cam, 0, 30), QColor(86, 86, 88), 2));
  EXPECT_TRUE(is_bg(k, cam, 0, 290));
  EXPECT_TRUE(is_white(k, cam, 20, 30));
  EXPECT_EQ(cam, draw(k, "_plan_cam", {{"kind", "turret"}}, 100, 100));
  // PTZ: the lens moves to 38 and the housing's side stands at x = -29.4.
  const QImage ptz = draw(k, "_plan_cam", {{"kind", "ptz"}}, 100, 100);
  EXPECT_TRUE(paint_test::near(k.at(ptz, 0, 38), QColor(86, 86, 88), 2));
  EXPECT_TRUE(line_at(k, ptz, -29.4, -20));
  EXPECT_FALSE(line_at(k, cam, -29.4, -20));
  // Twin: two lenses at +-23.1.
  const QImage twin = draw(k, "_plan_cam", {{"kind", "twin"}}, 100, 100);
  EXPECT_TRUE(paint_test::near(k.at(twin, 23.1, 38), QColor(86, 86, 88), 2));
  EXPECT_TRUE(paint_test::near(k.at(twin, -23.1, 38), QColor(86, 86, 88), 2));
}

TEST(Sym2Symbols, ShowerPolesAndEnclosures) {
  Canvas c{400, 400, 1.0};
  // Shower set 250 x 250: pole radius 75 at y0 + 155, the ring of 110 tops out at y0 - 65.
  const QImage set = draw(c, "_plan_pole", {}, 250, 250);
  EXPECT_TRUE(line_at(c, set, 0, -125 - 65));
  EXPECT_TRUE(line_at(c, set, 0, -125 + 155 + 75));
  // Spray off: the pole alone; the concealed head keeps its dashed line.
  const QImage off = draw(c, "_plan_pole", {{"spray", false}}, 250, 250);
  EXPECT_FALSE(line_at(c, off, 0, -125 - 65));
  EXPECT_EQ(off, draw(c, "_plan_pole", {{"spray", false}, {"head", "bar"}}, 250, 250));
  EXPECT_EQ(set, draw(c, "_plan_pole", {{"head", ""}}, 250, 250));
  EXPECT_EQ(set, draw(c, "_plan_pole", {{"head", "thermo"}}, 250, 250));
  // A 20 x 20 head keeps its pole radius at 8.
  EXPECT_TRUE(line_at(c, draw(c, "_plan_pole", {{"spray", false}}, 20, 20), 0, 2.4 + 8, 0));

  Canvas s{300, 300, 0.2};
  // Corner 900 x 900: the walls are 40.5 mm pens, so they reach 20 mm past the edge.
  const QImage corner = draw(s, "_plan_shower_corner", {}, 900, 900);
  EXPECT_TRUE(line_at(s, corner, 0, -465, 0));
  EXPECT_TRUE(line_at(s, corner, -465, 0, 0));
  EXPECT_TRUE(is_bg(s, corner, 465, -300));
  EXPECT_EQ(corner, draw(s, "_plan_shower_corner", {{"kind", "Corner"}}, 900, 900));
  // Quadrant: glass bulging through (-152.8, -152.8); walk-in: an open stretch.
  EXPECT_TRUE(line_at(s, draw(s, "_plan_shower_corner", {{"kind", "quadrant"}}, 900, 900), -152.8, -152.8));
  const QImage walkin = draw(s, "_plan_shower_corner", {{"kind", "walkin"}}, 1200, 900);
  EXPECT_TRUE(line_at(s, walkin, 593, -300, 0));  // 18 mm glass, wider than the tray's hairline
  EXPECT_FALSE(line_at(s, walkin, 593, 0, 0));
  // Dark: heavier walls (72.9) and hatch ticks.
  const QImage dark = draw(s, "_plan_shower_corner", {{"dark", true}}, 1000, 900);
  EXPECT_TRUE(line_at(s, dark, 0, -450 - 33, 0));
  EXPECT_FALSE(line_at(s, corner, 0, -450 - 33, 0));
}

TEST(Sym2Symbols, KitchenRunsAndHobs) {
  struct Case {
    std::string shape;
    double w, d;
    std::vector<std::int64_t> doors;
  };
  const Case counters[] = {{"straight", 3600, 600, {6}},
                           {"l", 3600, 1800, {6, 2}},
                           {"u", 3000, 1800, {6, 3, 3}},
                           {"L", 3600, 1800, {6}}};
  for (const Case& k : counters) {
    SCOPED_TRACE(k.shape);
    const auto runs = R::_kit_plan_runs(-k.w / 2, -k.d / 2, k.w / 2, k.d / 2, k.w, k.d, k.shape);
    std::vector<std::int64_t> doors;
    for (const auto& r : runs) doors.push_back(R::kit_door_count(r, k.w, 0.155));
    EXPECT_EQ(doors, k.doors);
  }
  // Wall cabinets 3600 x 350: a 900 gap in the back run, 3 doors each side.
  const auto cabs = R::_kit_plan_runs(-1800, -175, 1800, 175, 3600, 350, "straight", 900, 0.7);
  ASSERT_EQ(cabs.size(), 2u);
  EXPECT_DOUBLE_EQ(cabs[0].ax1, -450);
  EXPECT_DOUBLE_EQ(cabs[1].ax0, 450);
  EXPECT_DOUBLE_EQ(cabs[0].ay1, -175 + 245);
  EXPECT_EQ(R::kit_door_count(cabs[0], 3600, 0.14), 3);
  const auto narrow = R::_kit_plan_runs(-100, -175, 100, 175, 200, 350, "straight", 50, 0.7);
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(R::kit_door_count(narrow[0], 200, 0.14), 7);
  // An L arm: 1177.2 long at pitch 558.
  const auto l = R::_kit_plan_runs(-1800, -900, 1800, 900, 3600, 1800, "l");
  EXPECT_NEAR(l[1].ay0, -900 + 622.8, 1e-9);
  EXPECT_DOUBLE_EQ(l[1].in_x, 1.0);

  // The sink appears once w * 0.17 passes 200.
  Canvas c{400, 200, 0.3};
  const QColor sink(236, 239, 241);
  EXPECT_TRUE(paint_test::near(c.at(draw(c, "_plan_kit_counter", {}, 1177, 600), -235.4, 60), sink, 1));
  EXPECT_TRUE(is_white(c, draw(c, "_plan_kit_counter", {}, 1176, 600), -235.2, 60));

  // Burners.
  const R::HobBurners two = R::gas_hob_burners(-300, 800, 600, 2);
  EXPECT_EQ(two.xs, (std::vector<double>{-176, 176}));
  EXPECT_DOUBLE_EQ(two.cy, -48);
  EXPECT_DOUBLE_EQ(two.r, 120);
  for (double n : {1.0, 0.0, -2.0}) {
    const R::HobBurners one = R::gas_hob_burners(-225, 340, 450, n);
    EXPECT_EQ(one.xs, std::vector<double>{0.0});
    EXPECT_DOUBLE_EQ(one.r, 102);
    EXPECT_DOUBLE_EQ(one.cy, -36);
  }
  EXPECT_EQ(R::gas_hob_burners(0, 800, 600, 4).xs.size(), 2u);
  Canvas h{300, 300, 0.4};
  const QImage hob = draw(h, "_plan_gas_hob", {{"splash", true}}, 800, 600);
  EXPECT_TRUE(line_at(h, hob, -176 + 120, -48));
  EXPECT_TRUE(line_at(h, hob, 0, -300 + 36));
  EXPECT_FALSE(line_at(h, draw(h, "_plan_gas_hob", {}, 800, 600), 0, -300 + 36));
  EXPECT_TRUE(line_at(h, draw(h, "_plan_dishwasher", {}, 600, 600), 0, 300 - 192));
}

TEST(Sym2Symbols, PipesAndDistributionBoxes) {
  Canvas c{600, 300, 0.5};
  // Straight pipe 1000 x 32: band lines at +-16, ticks at +-450 reaching +-24.
  const QImage line = draw(c, "_plan_pipe", {}, 1000, 32);
  EXPECT_TRUE(line_at(c, line, 0, 16, 0));
  EXPECT_TRUE(line_at(c, line, 0, -16, 0));
  EXPECT_TRUE(line_at(c, line, 450, 22));
  EXPECT_FALSE(line_at(c, line, 0, 0, 0));
  EXPECT_TRUE(line_at(c, draw(c, "_plan_pipe", {{"kind", "gas"}}, 1000, 32), -45, 0));
  // Kinds compare exactly: anything else draws nothing at all.
  const QImage empty = c.paint([](QPainter&) {});
  EXPECT_EQ(draw(c, "_plan_pipe", {{"kind", "Line"}}, 1000, 32), empty);
  EXPECT_EQ(draw(c, "_plan_pipe", {{"kind", "line "}}, 1000, 32), empty);
  EXPECT_EQ(draw(c, "_plan_pipe", {{"kind", 3}}, 1000, 32), empty);

  Canvas k{300, 300, 1.0};
  // P-trap 240 x 60: the curve's deepest point at 22.44.
  EXPECT_TRUE(line_at(k, draw(k, "_plan_pipe", {{"kind", "trap"}}, 240, 60), 0, 22.44));
  // Valve 160 x 80: the handle at y = 96, beyond the box.
  EXPECT_TRUE(line_at(k, draw(k, "_plan_pipe", {{"kind", "valve"}}, 160, 80), 30, 96));
  // Clip 70 x 44: the saddle's lowest point at 0.65 rr = 8.58.
  EXPECT_TRUE(line_at(k, draw(k, "_plan_pipe", {{"kind", "clip"}}, 70, 44), 0, 8.58));
  // Tee 260 x 200: the branch runs down the centre to y = 90.
  EXPECT_TRUE(line_at(k, draw(k, "_plan_pipe", {{"kind", "tee"}}, 260, 200), 100, 60));
  // Elbow 220 x 220: the outgoing leg's band at x = -66 +- 110, down to y = 99.
  EXPECT_TRUE(line_at(k, draw(k, "_plan_pipe", {{"kind", "elbow"}}, 220, 220), 44, 50));

  Canvas b{300, 200, 0.5};
  // Surface box 400 x 140: a divider at x = 0 below the breaker row; the flush box has none.
  EXPECT_TRUE(line_at(b, draw(b, "_plan_dist_box", {}, 400, 140), 0, 20));
  const QImage flush = draw(b, "_plan_dist_box", {{"flush", true}}, 400, 140);
  EXPECT_FALSE(line_at(b, flush, 0, 20));
  EXPECT_TRUE(line_at(b, flush, 0, -70 + 0.34 * 140));
}

TEST(Sym2Symbols, SeatingDesksAndRacks) {
  Canvas c{700, 500, 0.2};
  // Corner sofa 2800 x 1800: chaise division at y0 + 1332.5, band divisions at x0 + 1600.
  const QImage sofa = draw(c, "_plan_sofa_corner", {}, 2800, 1800);
  EXPECT_TRUE(line_at(c, sofa, -800, -900 + 1332.5));
  EXPECT_TRUE(line_at(c, sofa, -1400 + 1600, -500));
  EXPECT_TRUE(is_bg(c, sofa, 500, 500));  // outside the L
  // Bench: seats below 2 count as 2.
  Canvas k{300, 200, 0.5};
  const QImage two = draw(k, "_plan_bench", {{"seats", 2}}, 500, 300);
  EXPECT_EQ(draw(k, "_plan_bench", {{"seats", 0}}, 500, 300), two);
  EXPECT_EQ(draw(k, "_plan_bench", {{"seats", 1.5}}, 500, 300), two);
  EXPECT_TRUE(line_at(k, two, 0, 50));
  EXPECT_FALSE(line_at(k, draw(k, "_plan_bench", {{"seats", 3}}, 500, 300), 0, 50));
  // Desk 1100 x 600: the end part's line at x = 176; rack 1500 x 550: frames at +-645.
  EXPECT_TRUE(line_at(c, draw(c, "_plan_study_desk", {}, 1100, 600), 176, 100));
  const QImage rack = draw(c, "_plan_clothes_rack", {}, 1500, 550);
  EXPECT_TRUE(line_at(c, rack, 645, 100));
  EXPECT_TRUE(line_at(c, rack, -300, 0));
}
