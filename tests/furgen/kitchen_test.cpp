// The kitchen run layout, worktop slab and sink placement, and the counter
// and wall-cabinet runs.

#include "base/errors.h"
#include "contract.h"
#include "furgen/kitchen.h"
#include "furgen/tv_bath.h"

#include <gtest/gtest.h>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;
using test::same_groups;
using test::solids;

// Splits the faces into separate solids and compares them with the wanted boxes by index, so the
// order in which a generator emits its boxes is part of what is tested. The size check comes first
// because the loop indexes both lists; when it fails it leaves only this helper, and the calling
// test carries on with its next case.
void expect_boxes(const Faces& faces, const std::vector<Box3>& want, double tol = 1e-6) {
  const std::vector<Box3> got = solids(faces);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("box " + std::to_string(i));
    expect_box(got[i], want[i], tol);
  }
}

// A run is a plan rectangle with two unit directions: u along the run, and v from its back towards
// the room. The back run takes the full width, and side runs start where its depth ends, so the
// rectangles share an edge but no area. With l 1800 and depth 600 the back covers y -900 to -300
// and the sides -300 to 900.
TEST(FurgenKitchen, RunsSplitTheFootprintIntoStretches) {
  struct Case {
    double w, l;
    const char* shape;
    double depth, gap;
    std::vector<KitRun> want;
  };
  const Pt2 X{1, 0}, Y{0, 1}, NX{-1, 0};
  // Shape names match exactly: "x" and a capital "L" both give the back run alone. The gap is
  // centred on x 0, so 900 in a width of 3600 leaves pieces ending at -450 and starting at 450. A
  // width of 1300 leaves exactly 200 a side and stays whole, while 1300.5 leaves 200.25 and
  // splits. A negative gap counts as none.
  const Case cases[] = {
      {3600, 600, "straight", 600, 0, {{-1800, -300, 1800, 300, X, Y}}},
      {3600, 1800, "l", 600, 0, {{-1800, -900, 1800, -300, X, Y}, {-1800, -300, -1200, 900, Y, X}}},
      {3000,
       1800,
       "u",
       600,
       0,
       {{-1500, -900, 1500, -300, X, Y}, {-1500, -300, -900, 900, Y, X}, {900, -300, 1500, 900, Y, NX}}},
      {3600, 1800, "x", 600, 0, {{-1800, -900, 1800, -300, X, Y}}},
      {3600, 1800, "L", 600, 0, {{-1800, -900, 1800, -300, X, Y}}},
      {3600, 350, "straight", 350, 900, {{-1800, -175, -450, 175, X, Y}, {450, -175, 1800, 175, X, Y}}},
      {3000,
       1800,
       "u",
       350,
       900,
       {{-1500, -900, -450, -550, X, Y},
        {450, -900, 1500, -550, X, Y},
        {-1500, -550, -1150, 900, Y, X},
        {1150, -550, 1500, 900, Y, NX}}},
      // The gap is left only when both back pieces stay longer than 200 mm.
      {1300, 350, "straight", 350, 900, {{-650, -175, 650, 175, X, Y}}},
      {1300.5, 350, "straight", 350, 900, {{-650.25, -175, -450, 175, X, Y}, {450, -175, 650.25, 175, X, Y}}},
      {3600, 350, "straight", 350, -900, {{-1800, -175, 1800, 175, X, Y}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.w) + " gap " + std::to_string(c.gap));
    const std::vector<KitRun> got = _kit_runs(c.w, c.l, c.shape, c.depth, c.gap);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // Exact comparison is possible because the coordinates in the table, down to quarters such
      // as 650.25, have exact binary forms.
      EXPECT_EQ(got[i].x0, c.want[i].x0);
      EXPECT_EQ(got[i].y0, c.want[i].y0);
      EXPECT_EQ(got[i].x1, c.want[i].x1);
      EXPECT_EQ(got[i].y1, c.want[i].y1);
      EXPECT_EQ(got[i].u, c.want[i].u);
      EXPECT_EQ(got[i].v, c.want[i].v);
    }
  }
}

// Side stretches without length, or a U whose sides would meet, are refused
// with the sizes named; the straight layout takes any depth.
TEST(FurgenKitchen, RunsRefuseSidesWithoutRoom) {
  // A side run is l minus depth long, so at depth 600 an l of 600 leaves nothing and 400 leaves a
  // negative length. A U also needs w above twice the depth: at 1200 the two sides touch and at
  // 1000 they overlap.
  const struct {
    double w, l;
    const char* shape;
    const char* named;
  } bad[] = {
      {3600, 600, "l", "600"}, {3600, 400, "u", "400"}, {1200, 1800, "u", "1200"}, {1000, 1800, "u", "1000"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.shape);
    try {
      _kit_runs(b.w, b.l, b.shape, 600);
      // Reached only when the call returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(b.named), std::string::npos) << e.what();
    }
  }
  // Just past both limits: the sides are 0.5 mm long and stand 0.5 mm apart, and all three runs
  // are still returned.
  EXPECT_EQ(_kit_runs(1200.5, 600.5, "u", 600).size(), 3u);
  EXPECT_EQ(_kit_runs(1000, 300, "straight", 600).size(), 1u);
  // The capital "U" is not taken as a U, so it gets a single back run and the side checks don't
  // apply, although l is smaller than the depth.
  EXPECT_EQ(_kit_runs(1000, 300, "U", 600).size(), 1u);
  // The counter passes the layout's refusal on to its caller instead of building a partial
  // kitchen.
  EXPECT_THROW(kit_counter(3600, 600, 850, "l"), ValueError);
}

TEST(FurgenKitchen, RunFrameBox) {
  // With u along +y and v along -x, the first pair of limits (-100 to 100) lands on y and the
  // second (-50 to 50) on x, while z is passed through.
  expect_box(bbox(_kbox(0, 0, {0, 1}, {-1, 0}, -100, 100, -50, 50, 0, 10)), {-50, -100, 0, 50, 100, 10});
  // Limits given backwards are sorted: 5 to -5 about x 10 becomes 5 to 15, and 3 to -3 about y 20
  // becomes 17 to 23. Comparing the faces exactly with a plain box also pins their order and
  // winding, which a bounding box would not show.
  EXPECT_EQ(_kbox(10, 20, {1, 0}, {0, 1}, 5, -5, 3, -3, 0, 1), box(5, 17, 0, 15, 23, 1));
}

// The slab is cut at the holes' x edges into strips running left to right, and each strip is then
// cut in y by the holes that span it, back to front. A hole of 300 to 700 by 100 to 500 in a 1000
// by 600 slab gives a full left strip, two pieces before and behind the hole, and a full right
// strip. Parts of a hole outside the slab have no effect.
TEST(FurgenKitchen, SlabStripsRoundTheHoles) {
  struct Case {
    const char* what;
    std::vector<KitHole> holes;
    std::vector<Box3> want;  // z 810..850 throughout
  };
  const double z0 = 810, z1 = 850;
  // Pieces thinner than 0.5 mm are left out and the others keep their coordinates. The 0.3 mm slit
  // therefore leaves boxes ending at 300 and starting at 300.3, with nothing between them, while a
  // strip of exactly 0.5 mm is built.
  const Case cases[] = {
      {"no hole", {}, {{0, 0, z0, 1000, 600, z1}}},
      {"hole inside",
       {{300, 100, 700, 500}},
       {{0, 0, z0, 300, 600, z1},
        {300, 0, z0, 700, 100, z1},
        {300, 500, z0, 700, 600, z1},
        {700, 0, z0, 1000, 600, z1}}},
      {"hole from the back edge",
       {{300, 0, 700, 500}},
       {{0, 0, z0, 300, 600, z1}, {300, 500, z0, 700, 600, z1}, {700, 0, z0, 1000, 600, z1}}},
      {"hole past the right edge",
       {{800, 100, 1200, 500}},
       {{0, 0, z0, 800, 600, z1}, {800, 0, z0, 1000, 100, z1}, {800, 500, z0, 1000, 600, z1}}},
      {"holes past the front edge",
       {{300, 100, 700, 700}, {300, 800, 700, 900}},
       {{0, 0, z0, 300, 600, z1}, {300, 0, z0, 700, 100, z1}, {700, 0, z0, 1000, 600, z1}}},
      {"0.3 mm slit", {{300, 100, 300.3, 500}}, {{0, 0, z0, 300, 600, z1}, {300.3, 0, z0, 1000, 600, z1}}},
      {"0.5 mm strip is kept",
       {{300, 100, 300.5, 500}},
       {{0, 0, z0, 300, 600, z1},
        {300, 0, z0, 300.5, 100, z1},
        {300, 500, z0, 300.5, 600, z1},
        {300.5, 0, z0, 1000, 600, z1}}},
      // A hole spans a strip to within 0.5 mm: 0.4 in cuts, 0.6 does not.
      {"spans within 0.5",
       {{300, 100, 700, 200}, {300.4, 300, 699.6, 400}},
       {{0, 0, z0, 300, 600, z1},
        {300.4, 0, z0, 699.6, 100, z1},
        {300.4, 200, z0, 699.6, 300, z1},
        {300.4, 400, z0, 699.6, 600, z1},
        {700, 0, z0, 1000, 600, z1}}},
      {"0.6 short of the strip",
       {{300, 100, 700, 200}, {300.6, 300, 700, 400}},
       {{0, 0, z0, 300, 600, z1},
        {300, 0, z0, 300.6, 100, z1},
        {300, 200, z0, 300.6, 600, z1},
        {300.6, 0, z0, 700, 100, z1},
        {300.6, 200, z0, 700, 300, z1},
        {300.6, 400, z0, 700, 600, z1},
        {700, 0, z0, 1000, 600, z1}}},
      {"hole on the left edge adds no break",
       {{0, 100, 400, 500}},
       {{0, 0, z0, 400, 100, z1}, {0, 500, z0, 400, 600, z1}, {400, 0, z0, 1000, 600, z1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_boxes(_kslab(0, 0, 1000, 600, z0, z1, c.holes), c.want);
  }
  // The same limit applies to the slab as a whole: a width of 0.4 or a depth of zero gives an
  // empty list, not an error.
  EXPECT_TRUE(_kslab(0, 0, 0.4, 600, z0, z1).empty());
  EXPECT_TRUE(_kslab(0, 600, 1000, 600, z0, z1).empty());
}

// The result is the sink's centre along the run and its width. The centre is -0.24 w, moved left
// where needed so that the right edge stays at or below -440, which is 80 mm clear of the hob's
// edge at -360. The left edge must keep 60 mm from the run's end. At 2320 a 660 sink spans -1100
// to -440 and just fits; at 2319 it doesn't, so 560 is taken.
TEST(FurgenKitchen, SinkTakesTheWidestThatClearsTheHob) {
  const struct {
    double w, ss, sw;
  } fits[] = {{3600, -864, 660}, {3000, -770, 660}, {2320, -770, 660}, {2319, -720, 560},
              {2120, -720, 560}, {2119, -670, 460}, {1920, -670, 460}, {6000, -1440, 660}};
  for (const auto& f : fits) {
    SCOPED_TRACE(f.w);
    const auto s = _kit_sink_s(f.w);
    // The result is optional, so it must be checked before it is dereferenced below.
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->first, f.ss, 1e-9);
    EXPECT_EQ(s->second, f.sw);
  }
  // At 1919 even the narrowest sink, 460 wide and ending at -900, comes within 60 mm of the run's
  // end at -959.5, so no sink is returned.
  EXPECT_FALSE(_kit_sink_s(1919));
  EXPECT_FALSE(_kit_sink_s(0));
}

TEST(FurgenKitchen, PalettesAndFallback) {
  const auto& t = KIT_PALETTES();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].first, "white");
  EXPECT_EQ(t[1].first, "wood");
  EXPECT_EQ(t[2].first, "dark");
  // Addresses are compared to show that the lookup returns the table's own entry and not a copy.
  // Names match by exact case, so "Wood" falls back to the first palette just as the unknown "oak"
  // does.
  EXPECT_EQ(&_kit_palette("oak"), &t[0].second);
  EXPECT_EQ(&_kit_palette("Wood"), &t[0].second);
  EXPECT_EQ(&_kit_palette("dark"), &t[2].second);
  const KitPalette& d = t[2].second;
  EXPECT_EQ(d.pull, (Rgb{152, 156, 160}));
  // Palettes refer to materials by pointer into the shared table, so identity is what counts here.
  EXPECT_EQ(d.pull_m, &MAT()["metal_dark"]);
  EXPECT_EQ(d.top_m, &MAT()["ceramic"]);
}

TEST(FurgenKitchenCounter, StraightRunAtCatalogueSize) {
  const Groups g = kit_counter(3600, 600, 850, "straight", "white");
  // Group order is fixed and the checks below index into it. A box has six faces, so 42 means one
  // carcass and six doors, and 30 means four worktop pieces round the sink hole plus the upstand
  // along the back.
  expect_groups(g, {{C_KIT_DOOR_W, "plastic", 42},
                    {C_KIT_TOP_W, "ceramic", 30},
                    {C_CHROME, "chrome", 148},
                    {C_KIT_TOE_W, "plastic", 6},
                    {C_CHROME, "chrome", 54},
                    {C_HOB, "plastic", 6},
                    {C_BURNER, "metal_dark", 102}});
  const auto cab = solids(g[0].faces);
  expect_box(cab[0], {-1800, -300, 100, 1800, 300, 810});
  // Each door takes an equal share of the run less 4 mm at either side: 3600 / 6 = 600, so the
  // first leaf spans -1796 to -1204 and is 592 wide.
  expect_box(cab[1], {-1796, 300, 140, -1204, 302, 770});
  expect_box(cab[6], {1204, 300, 140, 1796, 302, 770});
  expect_box(solids(g[2].faces)[0], {-1590, 302, 678, -1410, 324, 700});
  // The worktop projects 10 mm beyond each free end of the run and 26 mm beyond the carcass front
  // at y 300.
  expect_box(bbox(g[1].faces, 0, 24), {-1810, -300, 810, 1810, 326, 850});
  expect_box(bbox(g[1].faces, 24, 6), {-1810, -300, 850, 1810, -278, 890});
  // The sink hole, 660 wide about x -864, on the carcass depth.
  expect_box(solids(g[1].faces)[1], {-1194, -300, 810, -534, -210, 850});
  expect_box(bbox(g[3].faces), {-1740, -300, 0, 1740, 240, 100});
  // The basin comes first in the steel group. Its outside is 12 mm larger than the 660 hole on
  // each side: -1194 - 12 = -1206 and -534 + 12 = -522. The tap follows from face 30.
  expect_box(bbox(g[4].faces, 0, 30), {-1206, -222, 620 - 12, -522, 222, 810});
  expect_box(bbox(g[4].faces, 30, 18), {-864 - 17, -210 - 17, 850, -864 + 17, -210 + 17, 1060}, 1e-9);
  expect_box(bbox(g[5].faces), {-360, -200, 850, 360, 200, 860});
  expect_box(bbox(g[6].faces, 22, 22), {-180 - 62, -62, 872, -180 + 62, 62, 888}, 1e-9);
  EXPECT_NEAR(bbox(g).z1, 1060, 1e-9);
  // h is never read.
  EXPECT_TRUE(same_groups(g, kit_counter(3600, 600, 1080, "straight", "white")));
  EXPECT_TRUE(same_groups(g, kit_counter(3600, 600, 850, "straight", "oak")));
}

TEST(FurgenKitchenCounter, LAndUCorners) {
  const Groups l = kit_counter(3600, 1800, 850, "l", "wood");
  // The 54 faces are nine boxes: the back carcass with five doors on the 3000 mm outside the
  // corner, then the side carcass with two.
  expect_groups(l, {{C_KIT_DOOR_WOOD, "wood_light", 54},
                    {C_KIT_TOP_WOOD, "ceramic", 42},
                    {C_BRASS, "metal_brass", test::ANY},
                    {C_KIT_TOE_WOOD, "plastic", 12},
                    {C_CHROME, "chrome", 54},
                    {C_HOB, "plastic", 6},
                    {C_BURNER, "metal_dark", 102}});
  const auto cab = solids(l[0].faces);
  EXPECT_NEAR(cab[1].x0, -1196, 1e-9);  // no door on the corner square
  EXPECT_NEAR(cab[5].x1, 1796, 1e-9);
  expect_box(cab[6], {-1800, -300, 100, -1200, 900, 810});
  expect_box(cab[7], {-1200, -296, 140, -1198, 296, 770});
  expect_box(cab[8], {-1200, 304, 140, -1198, 896, 770});
  // The two worktops overlap in a 16 mm band at the corner.
  expect_box(bbox(l[1].faces, 0, 24), {-1800, -900, 810, 1810, -274, 850});
  // Index 5 is the side worktop, after the four pieces round the sink and the back run's upstand.
  expect_box(solids(l[1].faces)[5], {-1800, -290, 810, -1174, 910, 850});

  const Groups u = kit_counter(3000, 1800, 850, "u", "dark");
  const auto ucab = solids(u[0].faces);
  // Carcass and door counts for the back run, then for the left and right sides; the indices below
  // depend on this order.
  ASSERT_EQ(ucab.size(), 1 + 3 + 1 + 2 + 1 + 2u);
  EXPECT_NEAR(ucab[1].x0, -896, 1e-9);
  EXPECT_NEAR(ucab[3].x1, 896, 1e-9);
  expect_box(bbox(u[1].faces, 0, 24), {-1500, -900, 810, 1500, -274, 850});
  // The sink (660 about x -770) reaches 200 mm into the left corner square.
  EXPECT_NEAR(bbox(u[4].faces, 0, 30).x0, -1100 - 12, 1e-9);
  EXPECT_EQ(u[0].col.r, C_KIT_DOOR_DARK[0]);
}

// Door counts round half to even; a 140 mm span keeps its door.
TEST(FurgenKitchenCounter, DoorCountsAndSmallRuns) {
  // 1400 and 1960 are 2.5 and 3.5 times 560, and both ties go to the even count, giving 2 and 4
  // doors. Their leaves are 1400 / 2 - 8 = 692 and 1960 / 4 - 8 = 482. A run of 148 leaves exactly
  // 140 after the 4 mm margins; 147.9 leaves 139.9 and gets a carcass without a door.
  const struct {
    double w;
    std::size_t doors;
    double leaf;
  } cases[] = {{1400, 2, 692}, {1960, 4, 482}, {148, 1, 140}, {147.9, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    const Groups g = kit_counter(c.w, 600, 850);
    const auto cab = solids(g[0].faces);
    ASSERT_EQ(cab.size(), 1 + c.doors);
    if (c.doors) {
      EXPECT_NEAR(cab[1].x1 - cab[1].x0, c.leaf, 1e-9);
    }
    // No sink below 1920: steel is empty and the burners are alone.
    EXPECT_EQ(g[4].faces.empty(), c.w < 1920);
    // The sink accounts for 22 of the 102 faces in this group, so 80 remain without it. The tap is
    // also the tallest part, so the overall height drops from 1060 to 904.
    EXPECT_EQ(g[6].faces.size(), c.w < 1920 ? 80u : 102u);
    EXPECT_NEAR(bbox(g).z1, c.w < 1920 ? 904 : 1060, 1e-9);
  }
  // Any other shape: one stretch, flush at its left end.
  const Groups x = kit_counter(3600, 600, 850, "L");
  EXPECT_NEAR(bbox(x[1].faces, 0, 24).x0, -1800, 1e-9);
  EXPECT_NEAR(bbox(x[1].faces, 0, 24).x1, 1810, 1e-9);
}

TEST(FurgenKitchenWallcab, CatalogueShapes) {
  // The 900 mm hood gap splits the back run, so the straight case has two carcasses of 1350 with
  // three doors each: eight boxes, or 48 faces. Each door has one pull box and each carcass one
  // light strip, which gives 36 and 12.
  const struct {
    double w, l;
    const char* shape;
    std::size_t body, hard, led;
    double hood_y0, hood_y1;
  } cases[] = {{3600, 350, "straight", 48, 36, 12, -175, 325},
               {3600, 1800, "l", 72, 54, 18, -900, -400},
               {3000, 1800, "u", 84, 60, 24, -900, -400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    const Groups g = kit_wallcab(c.w, c.l, 2100, c.shape, "white");
    ASSERT_EQ(g.size(), 7u);
    expect_groups(
        Groups(g.begin(), g.begin() + 3),
        {{C_KIT_DOOR_W, "plastic", c.body}, {C_CHROME, "chrome", c.hard}, {C_LED_STRIP, "led", c.led}});
    // Cabinets and hood are measured separately because the hood's groups follow the first three
    // and reach lower and further forward than the cabinets.
    const Box3 cabs = bbox(Groups(g.begin(), g.begin() + 3));
    EXPECT_NEAR(cabs.z0, KIT_WALL_BOT, 1e-9);
    EXPECT_NEAR(cabs.z1, KIT_WALL_TOP, 1e-9);
    const Box3 hood = bbox(Groups(g.begin() + 3, g.end()));
    expect_box(hood, {-450, c.hood_y0, KIT_WALL_TOP - 708, 450, c.hood_y1, KIT_WALL_TOP}, 1e-9);
    // The hood's own groups, moved.
    const Groups raw = range_hood(KIT_HOOD_W, 500, KIT_WALL_TOP);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      EXPECT_EQ(g[3 + i].preset, raw[i].preset);
      // The hood is 500 deep and built about the origin, so moving it by 250 - l / 2 puts its back
      // level with the cabinets' back. For l 350 that is +75, giving y -175 to 325.
      EXPECT_EQ(g[3 + i].faces, offset(raw[i].faces, 0, -c.l / 2 + 250));
    }
  }
  EXPECT_TRUE(same_groups(kit_wallcab(), kit_wallcab(3600, 1800, 2400, "straight", "oak")));
}

TEST(FurgenKitchenWallcab, DoorsPullsAndStrip) {
  const Groups l = kit_wallcab(3600, 1800, 2100, "l", "wood");
  EXPECT_EQ(l[0].col.r, C_KIT_DOOR_WOOD[0]);
  // The two back stretches take eight boxes (a carcass and three doors each), so body[8] is the
  // side carcass and body[9] its first leaf. In the same way hard[6] is the first pull after the
  // back run's six.
  const auto body = solids(l[0].faces), hard = solids(l[1].faces), led = solids(l[2].faces);
  expect_box(body[0], {-1800, -900, 1400, -450, -550, 2100});
  expect_box(body[1], {-1796, -550, 1426, -1354, -528, 2074});
  expect_box(hard[0], {-1774, -528, 1490, -1754, -506, 1720});
  expect_box(led[0], {-1776, -576, 1402, -474, -550, 1414});
  // The left stretch's first leaf and its pull, at the end nearer the wall.
  expect_box(body[9], {-1450, -546, 1426, -1428, -70.66666666666669, 2074}, 1e-9);
  expect_box(hard[6], {-1428, -524, 1490, -1406, -504, 1720}, 1e-9);

  // Without the hood: three groups, one back stretch.
  const struct {
    double w;
    std::size_t doors;
    double leaf;
  } cases[] = {
      {3600, 7, 3600.0 / 7 - 8}, {1250, 2, 617}, {1750, 4, 429.5}, {700, 1, 692}, {200, 1, 192}, {140, 0, 0}};
  // Doors here are planned at about 500 mm, with ties going to even: 1250 is 2.5 of them and gets
  // 2, 1750 is 3.5 and gets 4. Each leaf is its share less 8 mm, for example 1250 / 2 - 8 = 617.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    const Groups g = kit_wallcab(c.w, 350, 2100, "straight", "white", false);
    ASSERT_EQ(g.size(), 3u);
    const auto b = solids(g[0].faces);
    ASSERT_EQ(b.size(), 1 + c.doors);
    EXPECT_EQ(g[1].faces.size(), 6 * c.doors);
    // The light strip belongs to the stretch and not to the doors, so it is there even at 140,
    // where no door fits.
    EXPECT_EQ(g[2].faces.size(), 6u);
    if (c.doors) {
      EXPECT_NEAR(b[1].x1 - b[1].x0, c.leaf, 1e-9);
    }
  }
}

}  // namespace
}  // namespace orvu::furgen
