// Vanity building blocks, mirrors, the mirror cabinet, shower trays, glass
// runs, enclosures, the shower column and shower heads.

#include "contract.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::ANY;
using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;

// Checks the vanity building blocks, mirrors, shower parts and complete enclosures against worked
// coordinates. Blocks return separate face lists per material, unpacked here by structured
// bindings, while the finished pieces return groups in a fixed order that the tests index
// directly. A part is found by its position in a list, so a change in append order breaks these
// tests even when the shape is the same. box_at takes the six faces from 6 * k on and works only
// where nothing but plain boxes comes before; rounder parts go through bbox with a first face and
// a count.
Box3 box_at(const Faces& f, std::size_t k) { return bbox(f, 6 * k, 6); }

// Arguments the blocks accept and do not read.
const mesh::MatPreset& any_mat() { return MAT()["plastic"]; }

// Fixes depth 480, height 850 and the finishes, so the cases below vary only the width and the
// door and drawer counts. The result is body, fronts and metal, in that order.
std::tuple<Faces, Faces, Faces> cab(double w, int doors, int drawers) {
  return _vanity_cab(w, 480, 850, C_WHITE, any_mat(), C_WHITE, any_mat(), C_CHROME, any_mat(), doors,
                     drawers);
}

TEST(FurgenVanityBlocks, CabinetDoorsAndDrawers) {
  {
    auto [body, front, metal] = cab(800, 2, 0);
    ASSERT_EQ(body.size(), 30u);
    expect_box(box_at(body, 0), {-400, -240, 0, 400, 222, 80});
    ASSERT_EQ(front.size(), 12u);
    // Fronts are inset 18 from the cabinet sides, and the two doors leave 6 between them, 3 either
    // side of the middle.
    expect_box(box_at(front, 0), {-382, 216, 106, -3, 240, 842});
    expect_box(box_at(front, 1), {3, 216, 106, 382, 240, 842});
    const Box3 h0 = bbox(metal, 0, 14);
    // The handle is 80 wide and centred on its door: (-382 - 3) / 2 = -192.5, so it spans -232.5
    // to -152.5.
    expect_box(h0, {-232.5, 228, 723, -152.5, 242, 737});
    EXPECT_NEAR(bbox(metal, 14, 14).x0, 152.5, 1e-9);
  }
  // A door count of zero or less is treated as one door across the full front, 800 - 2 * 18 = 764,
  // with one centred handle.
  for (const int doors : {0, -3}) {
    auto [body, front, metal] = cab(800, doors, 0);
    ASSERT_EQ(front.size(), 6u) << doors;
    EXPECT_DOUBLE_EQ(box_at(front, 0).x1 - box_at(front, 0).x0, 764.0);
    EXPECT_DOUBLE_EQ(bbox(metal).x0, -40.0);
    EXPECT_DOUBLE_EQ(bbox(metal).x1, 40.0);
  }
  {
    auto [body, front, metal] = cab(800, 2, 3);  // doors ignored
    ASSERT_EQ(front.size(), 18u);
    // Three drawers share 102 to 844 with two gaps of 10: (742 - 20) / 3 = 240.667 each.
    const double z[3][2] = {{102, 342.667}, {352.667, 593.333}, {603.333, 844}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(box_at(front, i).z0, z[i][0], 1e-3);
      EXPECT_NEAR(box_at(front, i).z1, z[i][1], 1e-3);
    }
    const Box3 h0 = bbox(metal, 0, 14);
    EXPECT_DOUBLE_EQ(h0.x0, -120.0);
    EXPECT_DOUBLE_EQ(h0.x1, 120.0);
    EXPECT_NEAR((h0.z0 + h0.z1) / 2, 239.8667, 1e-3);
  }
  {
    // Only a drawer count of exactly 0 selects doors. A negative count skips the doors, adds no
    // drawers and leaves the carcass alone.
    auto [body, front, metal] = cab(800, 2, -1);  // drawer branch, no drawer
    EXPECT_EQ(body.size(), 30u);
    EXPECT_TRUE(front.empty());
    EXPECT_TRUE(metal.empty());
  }
}

TEST(FurgenVanityBlocks, BasinSizeTopsAndFaucet) {
  // The values are centre x, centre y and the two half sizes, as _oval_pts takes them. Here the
  // centre is 0.1 * 480 = 48 forward, and the half sizes are 0.32 * 800 = 256 and 0.32 * 480 =
  // 153.6.
  EXPECT_EQ(_basin_size(800, 480), (std::array<double, 4>{0.0, 48.0, 256.0, 153.6}));
  EXPECT_EQ(_basin_size(1200, 600, "over"), (std::array<double, 4>{0.0, 60.0, 290.0, 172.0}));
  EXPECT_EQ(_basin_size(800, 480, "square"), (std::array<double, 4>{0.0, 48.0, 240.0, 153.6}));

  const Faces top = _vanity_top_under(800, 480, 850);
  ASSERT_EQ(top.size(), 24u);
  // The slab is laid as two full-depth end pieces plus a strip behind and one in front of the
  // hole. The hole is the basin's half size plus 12: 256 + 12 = 268, and in y 48 - 165.6 = -117.6
  // to 48 + 165.6 = 213.6.
  expect_box(box_at(top, 0), {-410, -246, 850, -268, 252, 888});
  expect_box(box_at(top, 1), {268, -246, 850, 410, 252, 888});
  expect_box(box_at(top, 2), {-268, -246, 850, 268, -117.6, 888});
  expect_box(box_at(top, 3), {-268, 213.6, 850, 268, 252, 888});
  // With a hole the radius is not used; a hole over the whole slab leaves nothing.
  const Faces holed =
      _vanity_top(800, 480, 850, 38, 10, 6, 12, std::array<double, 4>{-100, -100, 100, 100}, 30);
  ASSERT_EQ(holed.size(), 24u);
  for (const Face& f : holed) EXPECT_LE(f.size(), 4u);  // square corners: no rounded caps
  EXPECT_TRUE(
      _vanity_top(800, 480, 850, 38, 10, 6, 12, std::array<double, 4>{-410.2, -246.4, 410, 252}).empty());
  // Without a hole the radius does count: rounded corners give 18 faces, and a top with no radius
  // is a plain box of 6.
  EXPECT_EQ(_vanity_top(800, 480, 850, 38, 10, 6, 12, std::nullopt, 30).size(), 18u);
  EXPECT_EQ(_vanity_top(800, 480, 850).size(), 6u);

  const Outline oval = _oval_pts(0.0, 48.0, 256.0, 153.6);
  ASSERT_EQ(oval.size(), 30u);
  EXPECT_EQ(oval[0], (Pt2{256.0, 48.0}));
  // Point 15 of 30 is half a turn from point 0. It needs a tolerance because it comes from a
  // rounded angle, unlike the exact start point.
  EXPECT_NEAR(oval[15][0], -256.0, 1e-9);
  EXPECT_NEAR(oval[15][1], 48.0, 1e-9);

  const Faces faucet = _vanity_faucet(480, 888, C_CHROME, any_mat());
  ASSERT_EQ(faucet.size(), 18u + 16 + 16 + 14);
  // Faucet faces come as column (18), mouth (16), arm (16) and lever (14), hence the starts 18, 34
  // and 50. The arm runs forward from the column's axis at y = -196.
  const Box3 column = bbox(faucet, 0, 18);
  EXPECT_NEAR((column.y0 + column.y1) / 2, -196, 1e-9);
  EXPECT_DOUBLE_EQ(column.z1, 1018);
  const Box3 mouth = bbox(faucet, 18, 16);
  EXPECT_DOUBLE_EQ(mouth.z0, 992);
  const Box3 arm = bbox(faucet, 34, 16);
  EXPECT_DOUBLE_EQ(arm.y0, -196);
  EXPECT_DOUBLE_EQ(arm.y1, -112);
  const Box3 lever = bbox(faucet, 50, 14);
  expect_box(lever, {-44, -205, 957, 44, -187, 975});
}

TEST(FurgenVanityBlocks, BasinKinds) {
  auto [c, k] = _vanity_basin(800, 480, 888, "under", C_CERAMIC, any_mat(), C_VAN_DRAIN, any_mat());
  // Rim, bowl and bottom are three stacked pieces. With the top at 888, the rim spans 16 below to
  // 8 above it, and the others reach down to 738 and 712, where the drain closes the underside.
  ASSERT_EQ(c.size(), 32u + 32 + 28);
  ASSERT_EQ(k.size(), 22u);
  const Box3 rim = bbox(c, 0, 32);
  EXPECT_DOUBLE_EQ(rim.x1, 274.0);
  EXPECT_DOUBLE_EQ(rim.z0, 872.0);
  EXPECT_DOUBLE_EQ(rim.z1, 896.0);
  EXPECT_DOUBLE_EQ(bbox(c, 32, 32).z0, 738.0);
  EXPECT_DOUBLE_EQ(bbox(c, 64, 28).z0, 712.0);
  // Only x and z are really tested here, since the y limits are the measured ones passed back in.
  // The half width is 0.34 * 256 = 87.04.
  expect_box(bbox(k), {-87.04, bbox(k).y0, 708, 87.04, bbox(k).y1, 712});

  auto [co, ko] = _vanity_basin(800, 480, 888, "over", C_CERAMIC, any_mat(), C_VAN_DRAIN, any_mat());
  EXPECT_DOUBLE_EQ(bbox(co).z1, 1016.0);
  EXPECT_DOUBLE_EQ(bbox(ko).z1, 1022.0);
  auto [cs, ks] = _vanity_basin(800, 480, 890, "square", C_CERAMIC, any_mat(), C_VAN_DRAIN, any_mat());
  // The square basin stands on the surface height it is given, 890, and rises 112. Unlike the
  // sunken kind it has no part below that height.
  expect_box(bbox(cs, 0, 18), {-240, 48 - 153.6, 890, 240, 48 + 153.6, 1002});
  EXPECT_DOUBLE_EQ(bbox(ks).z1, 1020.0);
  // Kinds are matched exactly: a capital letter, an unknown word or an empty string returns two
  // empty lists, so a caller gets no basin and no error.
  for (const char* kind : {"Under", "vessel", ""}) {
    auto [cx, kx] = _vanity_basin(800, 480, 888, kind, C_CERAMIC, any_mat(), C_VAN_DRAIN, any_mat());
    EXPECT_TRUE(cx.empty() && kx.empty()) << kind;
  }
}

TEST(FurgenVanityBlocks, Mirrors) {
  {
    // No frame colour together with a null material means no frame, so the second list stays
    // empty. The final true asks for the glow behind the mirror, which is 22 larger in radius than
    // the glass.
    auto [m, f, g] =
        _mirror_round(1000, 500, 950, 1780, C_MIRROR, MAT()["glass"], std::nullopt, nullptr, true);
    ASSERT_EQ(m.size(), 42u);
    expect_box(bbox(m), {-340, -238, 1365 - 340, 340, -220, 1365 + 340});
    EXPECT_TRUE(f.empty());
    expect_box(bbox(g), {-362, -250, 1365 - 362, 362, -236, 1365 + 362});
    // The kernel's x-z discs face inward; that is kept.
    EXPECT_EQ(test::orientation(m), -1);
  }
  // The radius is 0.34 of the width unless the height is too small for it. Between 1000 and 1600
  // only 300 fits, less than 0.34 * 1000 = 340.
  EXPECT_DOUBLE_EQ(bbox(std::get<0>(_mirror_round(1000, 500, 1000, 1600, C_MIRROR, any_mat()))).x1, 300.0);
  {
    auto [m, f, g] =
        _mirror_round(1100, 500, 970, 1800, C_MIRROR, any_mat(), C_BRASS, &MAT()["metal_brass"], true);
    EXPECT_DOUBLE_EQ(bbox(m).x1, 374.0);
    // With 1100 wide the glass radius is 0.34 * 1100 = 374. The frame adds 12 to it and the glow
    // 22, so the glow shows outside the frame.
    expect_box(bbox(f), {-386, -244, 1385 - 386, 386, -230, 1385 + 386});
    EXPECT_DOUBLE_EQ(bbox(g).x1, 396.0);
  }
  {
    // A frame behind the glass: its front stays 10 mm behind the glass's front,
    // so the opaque frame never hides the mirror.
    auto [m, f, g] = _mirror_rect(900, 500, 960, 1820, C_MIRROR, any_mat(), C_FRAME, &MAT()["metal_dark"]);
    expect_box(bbox(m), {-396, -242, 960, 396, -214, 1820});
    expect_box(bbox(f), {-406, -244, 958, 406, -224, 1822});
    EXPECT_EQ(f.size(), 6u);
    EXPECT_TRUE(g.empty());
  }
  {
    auto [m, f, g] = _mirror_rect(800, 460, 1000, 1840, C_MIRROR, any_mat(), std::nullopt, nullptr, true);
    expect_box(bbox(g), {-370, -222, 992, 370, -194, 1848});
    EXPECT_TRUE(f.empty());
  }
}

TEST(FurgenVanityBlocks, CabinetAboveAVanity) {
  auto [body, mirror, metal, glow] = _mirror_cabinet(900, 520, 960, 1840, C_OAK, any_mat(), C_MIRROR,
                                                     any_mat(), C_BRASS, any_mat(), C_LED, any_mat());
  ASSERT_EQ(body.size(), 30u);
  // The cabinet's back is at y = -260, half of the 520 depth, and it comes 130 forward. Its boards
  // are 18 thick.
  expect_box(box_at(body, 0), {-450, -260, 960, -432, -130, 1840});
  expect_box(box_at(body, 3), {-432, -260, 1822, 432, -130, 1840});
  expect_box(box_at(body, 4), {-432, -242, 960, 432, -130, 978});
  ASSERT_EQ(mirror.size(), 12u);
  // The doors start 6 behind the cabinet's front edge at -130 and end 8 in front of it. They leave
  // 42 uncovered at top and bottom.
  expect_box(box_at(mirror, 0), {-429, -136, 1002, -3, -122, 1798});
  expect_box(box_at(mirror, 1), {3, -136, 1002, 429, -122, 1798});
  ASSERT_EQ(metal.size(), 28u);
  const Box3 knob = bbox(metal, 0, 14);
  EXPECT_DOUBLE_EQ(knob.y0, -128);
  EXPECT_DOUBLE_EQ(knob.y1, -118);
  // The knob's centre is 31 from the door's inner edge: -3 - 31 = -34.
  EXPECT_NEAR((knob.x0 + knob.x1) / 2, -34, 1e-9);
  EXPECT_EQ(test::orientation(Faces(metal.begin(), metal.begin() + 14)), -1);  // cyl_y faces inward
  expect_box(bbox(glow), {-390, -170, 952, 390, -124, 968});
}

TEST(FurgenBathroom, MirrorCabinet) {
  const Groups g = mirror_cabinet();
  expect_groups(
      g,
      {{C_WHITE, "plastic", 30}, {C_MIRROR, "glass", 12}, {C_BRASS, "metal_brass", 28}, {C_LED, "led", 6}});
  expect_box(box_at(g[0].faces, 0), {-400, -75, 0, -378, 75, 900});
  expect_box(box_at(g[0].faces, 2), {-378, -75, 0, 378, -53, 900});
  expect_box(box_at(g[0].faces, 4), {-378, -53, 0, 378, 75, 22});
  expect_box(box_at(g[1].faces, 0), {-375, 67, 56, -3, 83, 844});
  expect_box(box_at(g[1].faces, 1), {3, 67, 56, 375, 83, 844});
  const Box3 knob = bbox(g[2].faces, 14, 14);
  // The loose 0.2 here covers the round knob's outline, while its height is pinned tightly through
  // the centre on the next line.
  expect_box(knob, {25, 75, 480, 43, 88, 498}, 0.2);
  EXPECT_NEAR((knob.z0 + knob.z1) / 2, 489, 1e-9);
  expect_box(bbox(g[3].faces), {-330, 29, 16, 330, 87, 34});
}

TEST(FurgenShowerParts, TrayAndGlassRun) {
  auto [tray, drain] = _shower_tray(900, 900);
  ASSERT_EQ(tray.size(), 30u);
  // A floor slab 38 high carries four kerbs up to 60. The side kerbs run only between the front
  // and back ones, from -404 to 404, so the corners are not filled twice.
  expect_box(box_at(tray, 0), {-450, -450, 0, 450, 450, 38});
  expect_box(box_at(tray, 1), {-450, -450, 38, 450, -404, 60});
  expect_box(box_at(tray, 4), {404, -404, 38, 450, 404, 60});
  const Box3 ring = bbox(drain, 0, 22), grate = bbox(drain, 22, 22);
  // The drain's centre is off the middle at x = -153 and its ring has radius 54. The ring starts 2
  // below the tray floor at 38, so it is seated in it.
  EXPECT_DOUBLE_EQ(ring.x1, -153 + 54.0);
  EXPECT_DOUBLE_EQ(ring.z0, 36);
  EXPECT_DOUBLE_EQ(ring.z1, 42);
  EXPECT_DOUBLE_EQ(grate.z1, 46);

  auto [glass, metal] = _glass_run({{0, 0}, {1000, 0}}, 60, 1958, 10, 9, true);
  expect_box(bbox(glass), {0, -5, 60, 1000, 5, 1958});
  ASSERT_EQ(metal.size(), 24u);
  // Per panel a bottom and a top rail of 26 come first, lying within the glass height, and then
  // the two end posts. The posts are 40 square and centred on the ends of the line, so they stick
  // out 20 past it.
  expect_box(box_at(metal, 0), {0, -4.5, 60, 1000, 4.5, 86});
  expect_box(box_at(metal, 1), {0, -4.5, 1932, 1000, 4.5, 1958});
  expect_box(box_at(metal, 2), {-20, -20, 60, 20, 20, 1958});
  expect_box(box_at(metal, 3), {980, -20, 60, 1020, 20, 1958});
  // A rail width of zero or less drops the rails but keeps the posts, 2 * 6 = 12 faces.
  for (const double rail : {0.0, -5.0})
    EXPECT_EQ(_glass_run({{0, 0}, {1000, 0}}, 60, 1958, 10, rail, true).second.size(), 12u);
  // These segments are about 0.71 and 0.64 long and both are skipped as too short, even though the
  // line as a whole is longer than 1. The end posts still come.
  auto [g2, m2] = _glass_run({{0, 0}, {0.5, 0.5}, {1.0, 0.9}}, 0, 100, 10, 9, true);
  EXPECT_TRUE(g2.empty());
  EXPECT_EQ(m2.size(), 12u);
  // A single point is both start and end of the run, so there is no glass and the two posts stand
  // in the same place.
  auto [g1, m1] = _glass_run({{7, 8}}, 0, 100, 10, 0, true);
  EXPECT_TRUE(g1.empty());
  EXPECT_EQ(box_at(m1, 0).x0, box_at(m1, 1).x0);
  auto [g0, m0] = _glass_run({}, 0, 100, 10, 0, true);  // no ends, no posts
  EXPECT_TRUE(g0.empty() && m0.empty());

  // Only the exact word "black" selects the frosted tint; other frame names, the empty one
  // included, fall back to the clear glass colour.
  EXPECT_EQ(glass_col_of("black"), C_SHOWER_FROST);
  for (const char* f : {"chrome", "none", "Black", ""}) EXPECT_EQ(glass_col_of(f), C_SHOWER_GLASS) << f;
}

// The plan polyline of a glass list: each panel's top face runs a-n, b-n, b+n, a+n.
Outline run_line(const Faces& glass) {
  Outline pts;
  // Relies on six faces per panel with the top face first. The midpoint of a-n and a+n cancels the
  // glass thickness and gives back the plan point. The start is taken from the first panel only,
  // so the panels must join end to end.
  for (std::size_t i = 0; i < glass.size(); i += 6) {
    const Face& top = glass[i];
    if (pts.empty()) pts.push_back({(top[0][0] + top[3][0]) / 2, (top[0][1] + top[3][1]) / 2});
    pts.push_back({(top[1][0] + top[2][0]) / 2, (top[1][1] + top[2][1]) / 2});
  }
  return pts;
}

void expect_line(const Outline& got, const Outline& want) {
  // A failed ASSERT leaves this helper only, not the calling test, but it does keep the loop from
  // indexing past a shorter line.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i][0], want[i][0], 1e-3) << i;
    EXPECT_NEAR(got[i][1], want[i][1], 1e-3) << i;
  }
}

TEST(FurgenShowers, SquareCornerAtItsDefaults) {
  const Groups g = shower_enclosure();
  // The group list has five entries for the kinds tested here. A group with nothing in it keeps
  // its place with 0 faces, so the indices below mean the same thing across kinds.
  expect_groups(g, {{C_SHOWER_TRAY, "ceramic", 30},
                    {C_SHOWER_GLASS, "glass", 18},
                    {C_CHROME, "chrome", 66},
                    {C_SHOWER_BLACK, "metal_dark", 0},
                    {C_SHOWER_DRAIN, "chrome", 44}});
  const Faces& metal = g[2].faces;
  expect_box(box_at(metal, 0), {-450, -450, 60, -438, 450, 2000});
  // The second wall profile starts at -438, where the first one ends, so the two do not overlap in
  // the corner.
  expect_box(box_at(metal, 1), {-438, -450, 60, 450, -438, 2000});
  // Boxes 2 to 5 are the rails of the two panels, which puts the posts at 6 and 7.
  expect_box(box_at(metal, 6), {413, -458, 60, 453, -418, 1958});  // posts at the run's ends
  expect_box(box_at(metal, 7), {-458, 413, 60, -418, 453, 1958});
  expect_box(box_at(metal, 10), {179, 465, 1000, 195, 481, 1240});
  // Only the first two panels form the run. The third stands on its own plane, y 454 to 464, and
  // would add a false point to the line. The run starts at the wall profile's inner face, -450 +
  // 12 = -438.
  expect_line(run_line(Faces(g[1].faces.begin(), g[1].faces.begin() + 12)),
              {{433, -438}, {433, 433}, {-438, 433}});
  expect_box(box_at(g[1].faces, 2), {-47, 454, 66, 421, 464, 1952});
  // Any other kind is the square corner, any other frame the chrome finish.
  EXPECT_TRUE(test::same_groups(shower_enclosure(900, 900, 2000, "Corner", "gold"), g));
}

TEST(FurgenShowers, Kinds) {
  {
    const Groups g = shower_enclosure(900, 900, 2000, "diamond");
    // The cut corner adds a third, slanted panel from (433, 130) to (113, 433).
    expect_line(run_line(g[1].faces), {{433, -438}, {433, 130}, {113, 433}, {-438, 433}});
    const Faces& metal = g[2].faces;
    // These two blocks are centred on the slanted panel in x, (433 + 113) / 2 = 273, and stay 120
    // clear of the glass top and bottom: 1958 - 120 = 1838 and 60 + 120 = 180.
    expect_box(box_at(metal, 10), {247, 291.5, 1768, 299, 315.5, 1838});
    expect_box(box_at(metal, 11), {247, 291.5, 180, 299, 315.5, 250});
    // Two profiles, six rails, two posts and the two blocks make 12 boxes, so the handle begins at
    // face 72.
    const Box3 handle = bbox(metal, 72, 14);
    EXPECT_NEAR((handle.x0 + handle.x1) / 2, 362.6, 1e-9);
    EXPECT_TRUE(g[3].faces.empty());
  }
  {
    const Groups g = shower_enclosure(900, 900, 2000, "quadrant");
    const Outline line = run_line(g[1].faces);
    // Fourteen flat panels approximate the curve, giving 15 points, with point 7 halfway at 45
    // degrees.
    ASSERT_EQ(line.size(), 15u);
    EXPECT_NEAR(line[0][0], 438, 1e-9);
    // The arc is centred on the tray corner at -450 with radius 438 + 450 = 888, so -450 + 888 *
    // cos(45 degrees) = 177.911.
    EXPECT_NEAR(line[7][0], 177.911, 1e-3);
    EXPECT_NEAR(line[7][1], 177.911, 1e-3);
    EXPECT_NEAR(line[14][1], 438, 1e-9);
    // One six-faced sill piece per curved panel: 14 * 6 = 84.
    ASSERT_EQ(g[3].faces.size(), 84u);  // the sill, filled by this kind only
    EXPECT_DOUBLE_EQ(bbox(g[3].faces).z0, 54);
    EXPECT_DOUBLE_EQ(bbox(g[3].faces).z1, 84);
    // Unequal sides: a quarter ellipse.
    const Outline ell = run_line(shower_enclosure(1200, 900, 2000, "quadrant")[1].faces);
    EXPECT_NEAR(ell.front()[0], 588, 1e-9);
    EXPECT_NEAR(ell.back()[1], 438, 1e-9);
  }
  {
    // Goes through the catalogue entry, so the kind, size and finish registered there are tested
    // along with the generator.
    const Groups g = build("gen_shower_frameless").groups;
    expect_groups(g, {{C_SHOWER_TRAY, "ceramic", 30},
                      {C_SHOWER_GLASS, "glass", 12},
                      {C_CHROME, "chrome", 40},
                      {C_SHOWER_BLACK, "metal_dark", 0},
                      {C_SHOWER_DRAIN, "chrome", 44}});
    // There is no wall profile here, so the glass starts right at the tray edge, -500, and not 12
    // inside it as with the framed kinds.
    expect_line(run_line(g[1].faces), {{495, -500}, {495, 495}, {-500, 495}});
    expect_box(box_at(g[2].faces, 0), {465, 435, 100, 525, 495, 190});
    expect_box(box_at(g[2].faces, 1), {465, 435, 1718, 525, 495, 1808});
    EXPECT_NEAR((bbox(g[2].faces, 12, 14).x0 + bbox(g[2].faces, 12, 14).x1) / 2, 195, 1e-9);
    // With the chrome frame the wall profiles come, still no rails or posts.
    EXPECT_EQ(shower_enclosure(1000, 1000, 2000, "frameless")[2].faces.size(), 52u);
  }
  {
    const Groups g = build("gen_shower_black").groups;
    // The black finish puts the metal in the usual third group. The fourth group has the same
    // colour and preset but stays empty for this kind.
    expect_groups(g, {{C_SHOWER_TRAY, "ceramic", 30},
                      {C_SHOWER_FROST, "glass", 12},
                      {C_SHOWER_BLACK, "metal_dark", 68},
                      {C_SHOWER_BLACK, "metal_dark", 0},
                      {C_SHOWER_DRAIN, "chrome", 44}});
    expect_box(box_at(g[2].faces, 8), {477, 427, 60, 489, 439, 1958});
    const Box3 handle = bbox(g[2].faces, 54, 14);
    EXPECT_NEAR((handle.x0 + handle.x1) / 2, 63, 1e-9);
  }
  {
    const Groups g = build("gen_shower_walkin").groups;
    // The walk-in screen starts at the left wall profile, -600 + 12 = -588, turns through a
    // slanted panel and ends free at y = -138.
    expect_line(run_line(g[1].faces), {{-588, 433}, {79, 433}, {583, 373}, {583, -138}});
    // The handle is the last thing appended, so counting back 14 faces finds it whatever comes
    // before. Its centre is the middle of the slanted panel: (79 + 583) / 2 = 331.
    const Box3 handle = bbox(g[2].faces, g[2].faces.size() - 14, 14);
    EXPECT_NEAR((handle.x0 + handle.x1) / 2, 331, 1e-9);
  }
}

TEST(FurgenShowers, Column) {
  const Groups g = shower_set();
  expect_groups(g, {{C_CHROME, "chrome", 170}, {C_PANEL, "plastic", 52}});
  const Box3 riser = bbox(g[0].faces, 0, 22);
  EXPECT_DOUBLE_EQ(riser.z1, 970);
  EXPECT_NEAR((riser.y0 + riser.y1) / 2, -83, 1e-9);
  const Box3 head_back = bbox(g[1].faces, 0, 30);
  expect_box(head_back, {-112, 5, 914, 112, 229, 1138});
  const Box3 lower_back = bbox(g[1].faces, 30, 22);
  EXPECT_DOUBLE_EQ(lower_back.y0, -43);
  EXPECT_DOUBLE_EQ(lower_back.y1, 69);
  // The width is not read; the height moves only the riser, arm and overhead head.
  EXPECT_TRUE(test::same_groups(shower_set(999, 250, 1100), g));
  const Groups tall = shower_set(250, 250, 2000);
  // The riser ends 130 below the height passed in: 1100 gives 970 and 2000 gives 1870.
  EXPECT_DOUBLE_EQ(bbox(tall[0].faces, 0, 22).z1, 1870);
  expect_box(bbox(tall[1].faces, 30, 22), lower_back);
}

TEST(FurgenShowers, HeadsByKind) {
  const Groups round = shower_head();
  expect_groups(round,
                {{C_CHROME, "chrome", 152}, {C_SHOWER_HEAD_DARK, "plastic", 52}, {C_PANEL, "plastic", 0}});
  const Box3 riser = bbox(round[0].faces, 0, 18);
  // The riser stops 80 below the height, 1150 - 80 = 1070. The half-unit tolerance allows for the
  // outline of the round pipe.
  expect_box(riser, {-19, -143, 0, 19, -105, 1070}, 0.5);
  expect_box(bbox(round[1].faces, 0, 30), {-118, -66, 894, 118, 170, 1130});
  expect_box(bbox(round[0].faces, 18, 16), {-16, -124, 1036, 16, 76, 1068}, 0.5);
  // A kind not in the catalogue: round riser, the last branch's head and mixer, chrome.
  const Groups other = shower_head(280, 340, 1150, "Round");
  EXPECT_TRUE(test::same_groups(other, shower_head(280, 340, 1150, "rain")));
  expect_groups(other,
                {{C_CHROME, "chrome", ANY}, {C_SHOWER_HEAD_DARK, "plastic", ANY}, {C_PANEL, "plastic", 0}});
  // Riser (18), arm (16) and head plate (6) add up to 40, no multiple of six, so box_at cannot
  // address this box.
  expect_box(bbox(other[0].faces, 40, 6), {-70, -158, 0, 70, -90, 150});  // after riser, arm and head plate
  const Groups black = shower_head(320, 340, 1150, "black");
  expect_groups(
      black,
      {{C_SHOWER_BLACK, "metal_dark", ANY}, {C_SHOWER_HEAD_DARK, "plastic", ANY}, {C_PANEL, "plastic", 0}});
  // The black kind has a square riser made of one plain box, so box_at works at index 0 here.
  expect_box(box_at(black[0].faces, 0), {-20, -144, 0, 20, -104, 1070});
  // Concealed: no riser, no lower fittings; bar: no lower fittings.
  expect_groups(shower_head(300, 420, 1150, "concealed"),
                {{C_CHROME, "chrome", 22}, {C_SHOWER_HEAD_DARK, "plastic", 6}, {C_PANEL, "plastic", 6}});
  // The sums list parts in faces: riser, arm, plate and four 16-faced pieces in chrome, then a
  // plate and four more such pieces in the dark plastic.
  expect_groups(shower_head(720, 300, 1150, "bar"), {{C_CHROME, "chrome", 18 + 16 + 6 + 4 * 16},
                                                     {C_SHOWER_HEAD_DARK, "plastic", 6 + 4 * 16},
                                                     {C_PANEL, "plastic", 0}});
  expect_groups(shower_head(340, 360, 1150, "square"), {{C_CHROME, "chrome", 18 + 16 + 6 + 14 + 16 + 22},
                                                        {C_SHOWER_HEAD_DARK, "plastic", 6 + 22},
                                                        {C_PANEL, "plastic", 6}});
  // Only the riser, arm and head follow h.
  const Groups low = shower_head(280, 340, 600);
  // Faces 30 to 51 of the dark group are the lower fitting behind the overhead disc. It must sit
  // at the same place for heights of 600 and 1150.
  expect_box(bbox(low[1].faces, 30, 22), bbox(round[1].faces, 30, 22));
}

}  // namespace
}  // namespace orvu::furgen
