// Wall TVs, projection walls, projectors and mounts: groups and face counts,
// the boxes at the catalogue sizes, and the counts that follow the size.

#include "contract.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"
#include "furgen/tv_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;

// The k-th six-face box of a face list.
Box3 box_at(const Faces& f, std::size_t k) { return bbox(f, 6 * k, 6); }

// Groups without faces stay in the list, so an index means the same part for each kind. Classic
// leaves groups 3 and 4 empty; slim fills group 3 with four bars and art fills group 4.
TEST(FurgenTvWall, KindsPickTheirParts) {
  const std::vector<test::GroupWant> classic{{C_TV_SHELL, "metal_dark", 6}, {C_TV_BLACK, "plastic", 6},
                                             {C_TV_PANEL, "plastic", 6},    {C_TV_METAL, "metal_dark", 0},
                                             {C_TV_WOOD, "wood_light", 0},  {C_LED, "led", 6}};
  test::expect_groups(tv_wall(), classic);
  // The kind must match exactly: a capital letter or a trailing space is enough to fall back to
  // classic.
  for (const char* other : {"", "Slim", "classic "})
    EXPECT_TRUE(test::same_groups(tv_wall(1450, 90, 840, other), tv_wall(1450, 90, 840, "classic"))) << other;
  auto slim = classic;
  slim[3].faces = 24;
  test::expect_groups(tv_wall(1450, 60, 840, "slim"), slim);
  auto art = classic;
  art[4].faces = 24;
  // The picture adds five colour groups after the six fixed ones. Their face counts are left open
  // here because the loop at the end compares the faces themselves.
  for (const Rgb c : {C_ART_SKY, C_ART_SAND, C_ART_HILL, C_ART_SEA, C_ART_SUN})
    art.push_back({c, "plastic", test::ANY});
  const Groups a = tv_wall(1300, 110, 820, "art");
  test::expect_groups(a, art);
  // The picture is the landscape over the panel's rectangle.
  const ColourFaces pic = _art_scene("landscape", -620, 52, 620, 790, 52, 3);
  // Index 6 + k skips the fixed groups, so the order of the scene's colours matters as well as
  // their faces.
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(a[6 + k].faces, pic.items()[k].second);
}

TEST(FurgenTvWall, BoxesAtCatalogueSizes) {
  struct Want {
    const char* kind;
    double w, l, h;
    std::size_t group, box;
    Box3 want;
  };
  // The sets are centred in plan, so 1450 by 90 spans x from -725 to 725 and y from -45 to 45. In
  // the art rows the panel has no thickness, and its edges at 620 and 790 run 4 behind the wooden
  // bars, whose inner edges are at 616 and 786.
  const Want rows[] = {
      {"classic", 1450, 90, 840, 0, 0, {-709, -45, 24, 709, -19, 816}},
      {"classic", 1450, 90, 840, 1, 0, {-725, -19, 0, 725, 43.8, 840}},
      {"classic", 1450, 90, 840, 2, 0, {-709, 41.8, 30, 709, 45, 824}},
      {"classic", 1450, 90, 840, 5, 0, {-15, 42.8, 9, 15, 45, 18}},
      {"slim", 1450, 60, 840, 0, 0, {-709, -30, 24, 709, -14, 816}},
      {"slim", 1450, 60, 840, 1, 0, {-725, -14, 0, 725, 28.8, 840}},
      {"slim", 1450, 60, 840, 2, 0, {-717, 26.8, 16, 717, 30, 832}},
      {"slim", 1450, 60, 840, 5, 0, {-15, 27.8, 4.8, 15, 30, 13.8}},
      {"slim", 1450, 60, 840, 3, 0, {-725, 27, 0, 725, 30, 5}},
      {"slim", 1450, 60, 840, 3, 1, {-725, 27, 835, 725, 30, 840}},
      {"slim", 1450, 60, 840, 3, 2, {-725, 27, 0, -720, 30, 840}},
      {"slim", 1450, 60, 840, 3, 3, {720, 27, 0, 725, 30, 840}},
      {"art", 1300, 110, 820, 0, 0, {-634, -55, 24, 634, -29, 796}},
      {"art", 1300, 110, 820, 1, 0, {-650, -29, 0, 650, 53.8, 820}},
      {"art", 1300, 110, 820, 2, 0, {-620, 51.8, 52, 620, 51.8, 790}},
      {"art", 1300, 110, 820, 4, 0, {-650, 25, 0, -616, 55, 820}},
      {"art", 1300, 110, 820, 4, 1, {616, 25, 0, 650, 55, 820}},
      {"art", 1300, 110, 820, 4, 2, {-650, 25, 786, 650, 55, 820}},
      {"art", 1300, 110, 820, 4, 3, {-650, 25, 0, 650, 55, 52}},
  };
  for (const Want& x : rows) {
    // Every row fails on the same source line, so the trace has to say which kind, group and box
    // was being checked.
    SCOPED_TRACE(std::string(x.kind) + " group " + std::to_string(x.group) + " box " + std::to_string(x.box));
    expect_box(box_at(tv_wall(x.w, x.l, x.h, x.kind)[x.group].faces, x.box), x.want, 1e-9);
  }
  // The art set's light runs from hd - 2.2 back to hd - 3.2: its first corner is in front.
  const Face top = tv_wall(1300, 110, 820, "art")[5].faces[0];
  // Half of the 110 depth is 55, so the front edge is 55 - 2.2 = 52.8 and the back edge 55 - 3.2 =
  // 51.8. A bounding box would hide which corner comes first, so the corners are read directly.
  EXPECT_NEAR(top[0][1], 52.8, 1e-9);
  EXPECT_NEAR(top[2][1], 51.8, 1e-9);
}

TEST(FurgenProjectionWall, OpeningByWallHeightAndWidth) {
  struct Want {
    double w, h, vx, vz0, vz1;
  };
  // On tall walls the top of the opening is 0.8 of the height and the bottom 1350 lower: 2500
  // gives 2000 and 650. On low walls the bottom is held at 150 and the top may not pass the height
  // less 120, so 1300 gives 1180. The half width is 1200 or half the wall, whichever is smaller.
  const Want rows[] = {
      {3600, 3000, 1200, 1050, 2400},
      {3600, 2800, 1200, 890, 2240},
      {3600, 2500, 1200, 650, 2000},
      {3200, 2400, 1200, 570, 1920},
      {3600, 1500, 1200, 150, 1200},
      {3600, 1300, 1200, 150, 1180},
      {3600, 1000, 1200, 150, 880},
      // Walls narrower than the screen get an opening of their own width, never wider.
      {2400, 2500, 1200, 650, 2000},
      {2000, 2500, 1000, 650, 2000},
      {1000, 2500, 500, 650, 2000},
  };
  for (const Want& x : rows) {
    // The loop shares its checks between all sizes, so the trace names the wall that failed.
    SCOPED_TRACE(std::to_string(x.w) + " x " + std::to_string(x.h));
    const auto v = _prj_void(x.w, x.h);
    EXPECT_DOUBLE_EQ(v[0], -x.vx);
    EXPECT_DOUBLE_EQ(v[1], x.vx);
    EXPECT_DOUBLE_EQ(v[2], x.vz0);
    EXPECT_DOUBLE_EQ(v[3], x.vz1);
  }
  // A wall below 270 gets an opening whose top lies below its bottom.
  const auto low = _prj_void(3600, 260);
  // The top is limited to 260 - 120 = 140 while the bottom stays at 150, so the function returns
  // crossed bounds and callers can't assume the top is higher.
  EXPECT_LT(low[3], low[2]);
  // On a narrow wall the framed surround's side pieces shrink to nothing and stay inside.
  const Groups narrow = tvwall_projection(2000, 260, 2500, "frame");
  const Box3 b = bbox(narrow);
  EXPECT_NEAR(b.x0, -1026, 1e-9);  // the bezel bars ring the opening outside it
  // The opening takes the full 2000, which leaves the side piece with both x bounds at -1000. It
  // keeps its six faces, so box indices do not shift on narrow walls.
  expect_box(box_at(narrow[5].faces, 2), {-1000, -80, 610, -1000, 130, 2040}, 1e-9);
}

TEST(FurgenProjectionWall, StylesGroupsAndParts) {
  const Groups frame = tvwall_projection(3600, 260, 2500, "frame");
  // Three groups share one colour and are not merged, so parts are told apart by position: group 0
  // is the back panel, group 2 the bezel and group 5 the surround.
  test::expect_groups(frame, {{C_PRJ_FRAME, "plastic", 6},
                              {C_PRJ_SCR, "plastic", 6},
                              {C_PRJ_FRAME, "plastic", 24},
                              {C_TVW_LED, "led", 12},
                              {C_TVW_SHELF, "wood_dark", 6},
                              {C_PRJ_FRAME, "plastic", 24}});
  // The screen is inset 8 from the opening on each side: 1200 becomes 1192, and 650 to 2000
  // becomes 658 to 1992.
  expect_box(box_at(frame[1].faces, 0), {-1192, -80, 658, 1192, -72, 1992}, 1e-9);
  // The two light strips sit 46 clear of the opening, from 2046 upwards and from 604 downwards.
  expect_box(box_at(frame[3].faces, 0), {-1760, -80, 2046, 1760, -74, 2058}, 1e-9);
  expect_box(box_at(frame[3].faces, 1), {-1760, -80, 592, 1760, -74, 604}, 1e-9);
  expect_box(box_at(frame[4].faces, 0), {-684, -72, 170, 684, 110, 320}, 1e-9);
  // The surround's hole is 40 larger than the opening at top and bottom, 610 to 2040, but matches
  // it in width at 1200.
  expect_box(box_at(frame[5].faces, 0), {-1800, -80, 0, 1800, 130, 610}, 1e-9);
  expect_box(box_at(frame[5].faces, 1), {-1800, -80, 2040, 1800, 130, 2500}, 1e-9);
  expect_box(box_at(frame[5].faces, 2), {-1800, -80, 610, -1200, 130, 2040}, 1e-9);

  // Unknown words (case counts) build the frame with a stone back panel.
  for (const char* other : {"Frame", "GRILLE", ""}) {
    const Groups g = tvwall_projection(3600, 260, 2500, other);
    EXPECT_EQ(g.size(), 6u);
    EXPECT_EQ(test::preset_key(g[0].preset), "ceramic");
    EXPECT_EQ(g[0].col.r, C_TVW_STONE[0]);
    // Only the back panel's colour and preset depend on the unknown word; the other five groups
    // must equal the framed wall face for face.
    for (std::size_t k = 1; k < 6; ++k) EXPECT_EQ(g[k].faces, frame[k].faces);
  }

  const Groups grille = tvwall_projection(3200, 240, 2500, "grille");
  test::expect_groups(grille, {{C_PRJ_SCR, "plastic", 6},
                               {C_PRJ_FRAME, "plastic", 24},
                               {C_TVW_LED, "led", 12},
                               {C_TVW_OAK, "wood_light", 6},
                               {C_TVW_SLAT, "wood_light", 60},
                               {C_TVW_SHELF, "wood_dark", 6}});
  // The 60 slat faces are one panel below the screen, one above it, then eight upright slats, four
  // on each side.
  const Faces& face = grille[4].faces;
  expect_box(box_at(face, 0), {-1170, -70, 120, 1170, 120, 560}, 1e-9);
  expect_box(box_at(face, 1), {-1170, -70, 2090, 1170, 120, 2410}, 1e-9);
  // Slats start 40 in from the wall's end, at -1560, and step by 90. Those that would enter the
  // band from -1230 to 1230 are left out: -1290 + 54 = -1236 still fits, -1200 does not, and the
  // next one to fit starts at 1230.
  const double gx[] = {-1560, -1470, -1380, -1290, 1230, 1320, 1410, 1500};
  for (std::size_t k = 0; k < 8; ++k)
    expect_box(box_at(face, 2 + k), {gx[k], -70, 120, gx[k] + 54, 120, 2410}, 1e-9);
  expect_box(box_at(grille[5].faces, 0), {-544, -62, 160, 544, 100, 300}, 1e-9);
  // More slats on a wider wall, still none in the screen band.
  const Faces wide = tvwall_projection(20000, 240, 2500, "grille")[4].faces;
  // Two is taken off for the panels. With the same start and step, 97 slats run from -9960 to
  // -1320 on the left and 97 from 1290 to 9930 on the right.
  EXPECT_EQ(wide.size() / 6 - 2, 194u);
  for (std::size_t k = 2; k < wide.size() / 6; ++k) {
    const Box3 s = box_at(wide, k);
    // A slat must lie wholly on one side of the band; touching its edge is allowed.
    EXPECT_TRUE(s.x1 <= -1230 || s.x0 >= 1230) << s.x0;
  }

  const Groups storage = tvwall_projection(3600, 380, 2500, "storage");
  test::expect_groups(storage, {{C_TVW_STONE, "ceramic", 6},
                                {C_PRJ_SCR, "plastic", 6},
                                {C_PRJ_FRAME, "plastic", 24},
                                {C_TVW_LED, "led", 12},
                                {C_TVW_SHELF, "wood_dark", 6},
                                {C_TVW_WALNUT, "wood_dark", 12},
                                {C_PRJ_FRAME, "wood_dark", 48},
                                {C_TVW_OAK, "wood_light", 24}});
  // The two walnut cabinets mirror each other and reach from 320 up to 2380, which is 120 below
  // the wall's top.
  expect_box(box_at(storage[5].faces, 0), {-1740, -132, 320, -1240, 180, 2380}, 1e-9);
  expect_box(box_at(storage[5].faces, 1), {1240, -132, 320, 1740, 180, 2380}, 1e-9);
  // The lowest shelf is 60 above the cabinet's base at 320, and the rest follow at steps of 470.
  const double zs[] = {380, 850, 1320, 1790};
  for (std::size_t k = 0; k < 8; ++k) {
    // The four left shelves come first, bottom to top, then the right ones. Both start values
    // describe the mirrored range from 1290 to 1710.
    const double x0 = k < 4 ? -1710 : 1290;
    expect_box(box_at(storage[6].faces, k), {x0, -132, zs[k % 4], x0 + 420, -100, zs[k % 4] + 18}, 1e-9);
  }
}

TEST(FurgenProjectors, GroupsAndParts) {
  const Groups white = projector_box(240, 240, 125, "white");
  // The 68 dark faces are four feet of 14, the lens housing of 6 and the top plate of 6; the
  // offsets 56 and 62 below follow from that.
  test::expect_groups(white, {{C_PRJ_BODY, "plastic", 18},
                              {C_PRJ_DARK, "plastic", 68},
                              {C_PRJ_LENS, "glass", 6},
                              {C_LED, "led", 6}});
  expect_box(bbox(white[0].faces), {-120, -120, 12, 120, 120, 121}, 1e-9);
  const Faces& dark = white[1].faces;
  for (std::size_t k = 0; k < 4; ++k) {
    const Box3 f = bbox(dark, 14 * k, 14);
    // The feet go left pair first, and within a pair the negative y comes before the positive.
    // Each centre is 22 in from the body's edge.
    EXPECT_NEAR((f.x0 + f.x1) / 2, k < 2 ? -98 : 98, 1e-9);
    EXPECT_NEAR((f.y0 + f.y1) / 2, k % 2 ? 98 : -98, 1e-9);
  }
  // The housing is centred at 0.42 of the height, 52.5 here, and starts 2 inside the body's front
  // face at 120 so that the two overlap.
  expect_box(bbox(dark, 56, 6), {-30, 118, 35.5, 30, 144, 69.5}, 1e-9);
  expect_box(bbox(dark, 62, 6), {-34, -16, 121, 34, 16, 125}, 1e-9);
  expect_box(bbox(white[2].faces), {-22, 136, 40.5, 22, 144, 64.5}, 1e-9);
  expect_box(bbox(white[3].faces), {-106, 119, 37.5, -96, 122, 45.5}, 1e-9);
  const Groups dk = projector_box(250, 250, 130, "dark");
  EXPECT_EQ(dk[0].col.r, C_PRJ_DARK[0]);
  // At a height of 130 the centre moves to 54.6 while the housing keeps its 60 by 34 opening.
  expect_box(bbox(dk[1].faces, 56, 6), {-30, 123, 37.6, 30, 149, 71.6}, 1e-9);
  // Anything but the exact word "white" gives the dark body.
  EXPECT_EQ(projector_box(250, 250, 130, "White")[0].col.r, C_PRJ_DARK[0]);

  // Side slats come in pairs from trunc(h) = 211, left side first.
  for (const auto& [h, pairs] :
       {std::pair{210.9, 0}, std::pair{211.0, 1}, std::pair{240.0, 1}, std::pair{241.0, 2}}) {
    // The heights lie on both sides of each step: 210.9 is cut to 210 and has no slats, 240 still
    // has one pair and 241 has two.
    const Faces d = projector_box(240, 240, h)[1].faces;
    // This has to be an ASSERT, because the next line reads faces from 68 on, which exist only if
    // the count is right.
    ASSERT_EQ(d.size(), 68u + 12u * pairs) << h;
    if (pairs > 0) expect_box(bbox(d, 68, 6), {-122, -94, 120, -120, 94, 134}, 1e-9);
  }

  const Groups round = projector_round(170, 170, 185);
  test::expect_groups(round, {{C_PRJ_MESH, "metal_dark", 26},
                              {C_PRJ_BODY, "plastic", 52},
                              {C_PRJ_DARK, "plastic", 22},
                              {C_PRJ_LENS, "glass", 6}});
  EXPECT_NEAR(bbox(round[0].faces).z0, 16, 1e-9);
  EXPECT_NEAR(bbox(round[0].faces).z1, 173, 1e-9);
  // Radii scale with the footprint: 0.47 * 170 = 79.9 for the body ring and, further down, 0.17 *
  // 170 = 28.9 for the knob.
  EXPECT_NEAR(bbox(round[1].faces, 0, 26).x1, 79.9, 1e-9);
  expect_box(bbox(round[2].faces, 0, 6), {-17, 82, 46.9, 17, 101, 78.9}, 1e-9);
  const Box3 knob = bbox(round[2].faces, 6, 16);
  EXPECT_NEAR(knob.x1, 28.9, 1e-9);
  EXPECT_NEAR(knob.z0, 183, 1e-9);
  EXPECT_NEAR(knob.z1, 192, 1e-9);
  expect_box(bbox(round[3].faces), {-12, 94, 51.9, 12, 101, 73.9}, 1e-9);
  // The smaller of width and depth sets the size, so a width of 400 changes nothing while the
  // depth stays 170.
  EXPECT_TRUE(test::same_groups(projector_round(400, 170, 185), round));

  const Groups ust = projector_ust(1100, 340, 130);
  test::expect_groups(ust, {{C_PRJ_BODY, "plastic", 18},
                            {C_PRJ_DARK, "plastic", 12},
                            {C_PRJ_LENS, "glass", 6},
                            {C_LED, "led", 6}});
  expect_box(bbox(ust[1].faces, 0, 6), {-500, 144, 124, 500, 176, 130}, 1e-9);
  expect_box(bbox(ust[1].faces, 6, 6), {-520, -172, 60, 520, -170, 70}, 1e-9);
  expect_box(bbox(ust[2].faces), {-490, 172, 125, 490, 176, 129}, 1e-9);
  expect_box(bbox(ust[3].faces), {-530, 169, 45.5, -520, 172, 53.5}, 1e-9);
  EXPECT_NEAR(bbox(ust).z0, 14, 1e-9);
  // The first six dark faces are the top slot and the rest are front strips, so the size is 6 + 6
  // * n. A second strip appears between 144 and 145.
  for (const auto& [h, n] : {std::pair{144.0, 1u}, std::pair{145.0, 2u}, std::pair{169.0, 3u}})
    EXPECT_EQ(projector_ust(1100, 340, h)[1].faces.size(), 6u + 6u * n) << h;
}

TEST(FurgenProjectorMounts, CeilingMountAndTripod) {
  const Groups ceil = prj_mount_ceil(280, 280, 420);
  // The white faces are the plate (26) and the stem (18). The dark ones are the head (6), the tray
  // (22) and four bolts of 12.
  test::expect_groups(ceil, {{C_PRJ_BODY, "plastic", 44}, {C_PRJ_DARK, "plastic", 76}});
  const Box3 plate = bbox(ceil[0].faces, 0, 26);
  EXPECT_NEAR(plate.x1, 140, 1e-9);
  EXPECT_NEAR(plate.z0, 396, 1e-9);
  const Box3 stem = bbox(ceil[0].faces, 26, 18);
  EXPECT_NEAR(stem.z0, 142.8, 1e-9);
  // The parts stack without gaps: the stem ends at 396 where the plate begins, and starts at
  // 142.8, the top of the head.
  EXPECT_NEAR(stem.z1, 396, 1e-9);
  expect_box(bbox(ceil[1].faces, 0, 6), {-52, -52, 106.8, 52, 52, 142.8}, 1e-9);
  const Box3 tray = bbox(ceil[1].faces, 6, 22);
  EXPECT_NEAR(tray.x1, 81.2, 1e-9);
  EXPECT_NEAR(tray.z0, 92.8, 1e-9);
  const double bolts[4][2] = {{-77, -77}, {-77, 77}, {77, -77}, {77, 77}};
  for (std::size_t k = 0; k < 4; ++k) {
    const Box3 b = bbox(ceil[1].faces, 28 + 12 * k, 12);
    // The bolt's radius is 8, so its right edge less 8 gives the centre. The bolts lie inside the
    // plate, at 406 between 396 and 420.
    EXPECT_NEAR(b.x1 - 8, bolts[k][0], 1e-9);
    EXPECT_NEAR((b.z0 + b.z1) / 2, 406, 1e-9);
  }
  // The stem and head keep their size on an oblong footprint; the plate follows the smaller side.
  const Groups oblong = prj_mount_ceil(500, 280, 420);
  // A width of 500 with a depth of 280 gives the same plate and stem as 280 by 280.
  EXPECT_EQ(oblong[0].faces, ceil[0].faces);

  const Groups tri = prj_stand_tripod(560, 560, 1250);
  test::expect_groups(tri, {{C_PRJ_BODY, "plastic", 40}, {C_PRJ_DARK, "metal_dark", 96}});
  // Each leg is one post from its foot into the hub: its lowest corners lie
  // within the foot's cylinder, its highest within the hub's, and every
  // corner between on the line joining them.
  const Faces& dark = tri[1].faces;
  // The dark faces run three leg posts of 6, three feet of 14, the column of 18 and then the hub,
  // so the hub starts at face 78.
  const Box3 hub = bbox(dark, 18 + 42 + 18, 18);
  EXPECT_NEAR(hub.z0, 1034, 1e-9);
  EXPECT_NEAR(hub.z1, 1060, 1e-9);
  for (std::size_t leg = 0; leg < 3; ++leg) {
    const Box3 post = bbox(dark, 6 * leg, 6);
    const Box3 foot = bbox(dark, 18 + 14 * leg, 14);
    const double fx = (foot.x0 + foot.x1) / 2, fy = (foot.y0 + foot.y1) / 2;
    EXPECT_NEAR(std::hypot(fx, fy), 274, 1e-6) << leg;
    EXPECT_NEAR(post.z0, 34, 1e-9) << leg;  // 2 below the foot's top
    // Every corner of the post is visited and must be at its lowest or its highest level; a corner
    // at any other height fails the check in the else branch.
    for (std::size_t f = 6 * leg; f < 6 * leg + 6; ++f) {
      for (const auto& p : dark[f]) {
        if (std::fabs(p[2] - post.z0) < 1e-9) {
          EXPECT_LE(std::hypot(p[0] - fx, p[1] - fy), 24.0) << leg;
        } else {
          EXPECT_NEAR(p[2], post.z1, 1e-9) << leg;
          EXPECT_LT(std::hypot(p[0], p[1]), 58.0) << leg;
          EXPECT_GT(p[2], hub.z0);
          EXPECT_LT(p[2], hub.z1);
        }
      }
    }
  }
  const Box3 column = bbox(dark, 18 + 42, 18);
  EXPECT_NEAR(column.z0, 40, 1e-9);
  // The column ends level with the top of the hub at 1060, so the two overlap from 1034 up.
  EXPECT_NEAR(column.z1, 1060, 1e-9);
  expect_box(bbox(tri[0].faces, 14, 6), {-44, -44, 1098, 44, 44, 1146}, 1e-9);
  EXPECT_NEAR(bbox(tri).z1, 1146, 1e-9);
  // Neither the width nor the depth is used for the size here: 100 by 900 must build the same
  // tripod as 560 by 560.
  EXPECT_TRUE(test::same_groups(prj_stand_tripod(100, 900, 1250), tri));
}

}  // namespace
}  // namespace orvu::furgen
