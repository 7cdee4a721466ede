// The Song-style pieces: groups and face counts, extents and parts at the
// default sizes, and which sizes move which parts.

#include "contract.h"
#include "furgen/catalogue.h"
#include "furgen/lamps.h"
#include "furgen/song.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;

// Builds Song-style furniture and compares it with worked coordinates. A typical test checks the
// group list first (colour, material preset, face count), then bounds single parts by their place
// in a group's face list, so the order in which a generator appends parts is under test along with
// the sizes. box_at bounds the six faces from 6 * k on, which picks part k only while the parts
// before it are six-faced boxes too. The lamp mixes boxes with rounder parts, so its test hands
// explicit first-face and count values to bbox. Further calls with other sizes show which parts
// follow which argument.
Box3 box_at(const Faces& f, std::size_t k) { return bbox(f, 6 * k, 6); }

TEST(FurgenSong, LegsAndCouchBed) {
  Faces legs;
  // The return value must be the list passed in, not a copy, hence the comparison of addresses.
  Faces& back = _song_legs(legs, 300, 200, 0, 400);
  EXPECT_EQ(&back, &legs);
  // Leg centres lie 32 inside the 300 and 200 passed in: 300 - 32 = 268 and 200 - 32 = 168. With a
  // half width of 22 the outer faces end at 290 and 190.
  const double c[4][2] = {{-268, -168}, {-268, 168}, {268, -168}, {268, 168}};
  ASSERT_EQ(legs.size(), 24u);
  for (std::size_t k = 0; k < 4; ++k)
    expect_box(box_at(legs, k), {c[k][0] - 22, c[k][1] - 22, 0, c[k][0] + 22, c[k][1] + 22, 400});

  const Groups bed = song_luohan_bed();
  test::expect_groups(bed,
                      {{C_SONG, "wood_dark", 78}, {C_SONG_L, "wood_light", 12}, {C_SONG_MAT, "bamboo", 6}});
  expect_box(bbox(bed), {-1000, -450, 0, 1000, 450, 720}, 1e-9);
  // A height argument of 1200 must give the same groups as the default call, although the bed tops
  // out at 720.
  EXPECT_TRUE(test::same_groups(song_luohan_bed(2000, 900, 1200), bed));
  const Faces& wood = bed[0].faces;
  // In append order: seat frame, back, two side panels, the body below the seat, two long strips,
  // four feet, base and a thin slab on it. That is 13 boxes, or the full 78 dark faces. The sides
  // top out at 654, lower than the back's 720.
  const Box3 want[] = {{-1000, -450, 360, 1000, 450, 420}, {-1000, -450, 420, 1000, -416, 720},
                       {-1000, -450, 420, -966, 410, 654}, {966, -450, 420, 1000, 410, 654},
                       {-970, -420, 150, 970, 420, 360},   {-954, -436, 180, 954, -412, 212},
                       {-954, 412, 180, 954, 436, 212},    {-946, -396, 60, -900, -350, 150},
                       {-946, 350, 60, -900, 396, 150},    {900, -396, 60, 946, -350, 150},
                       {900, 350, 60, 946, 396, 150},      {-946, -396, 0, 946, 396, 60},
                       {-930, -380, 60, 930, 380, 66}};
  for (std::size_t k = 0; k < 13; ++k) expect_box(box_at(wood, k), want[k], 1e-9);
  expect_box(box_at(bed[1].faces, 0), {-940, -448, 546, 940, -418, 558}, 1e-9);
  expect_box(box_at(bed[1].faces, 1), {-940, -448, 694, 940, -418, 706}, 1e-9);
  // The mat is 10 thick but starts at 412, so it sinks 8 into the seat frame and shows 2 above the
  // seat top at 420.
  expect_box(box_at(bed[2].faces, 0), {-945, -395, 412, 945, 395, 422}, 1e-9);
  // A narrower bed moves only x.
  const Faces narrow = song_luohan_bed(1200, 900, 780)[0].faces;
  // Feet keep their distance from the end of the bed: -1000 + 54 = -946 by default and -600 + 54 =
  // -546 here, with y and z unchanged.
  expect_box(box_at(narrow, 7), {-546, -396, 60, -500, -350, 150}, 1e-9);
  expect_box(box_at(narrow, 5), {-554, -436, 180, 554, -412, 212}, 1e-9);
}

TEST(FurgenSong, AltarTableAndIncenseStand) {
  const Groups t = song_altar_table();
  test::expect_groups(t, {{C_SONG, "wood_dark", 72}, {C_SONG_L, "wood_light", 18}});
  expect_box(bbox(t), {-1020, -210, 0, 1020, 210, 912}, 1e-9);
  // Two legs and the panel between them for one end, the same for the other end, then four long
  // rails and two aprons. Inserting a part anywhere shifts the indices used here and in the taller
  // table below.
  const Box3 want[] = {
      {-710, -192, 0, -656, -148, 804},  {-710, 148, 0, -656, 192, 804},    {-716, -192, 708, -650, 192, 744},
      {656, -192, 0, 710, -148, 804},    {656, 148, 0, 710, 192, 804},      {650, -192, 708, 716, 192, 744},
      {-710, -184, 238, 710, -156, 280}, {-710, 156, 238, 710, 184, 280},   {-710, -184, 527, 710, -156, 569},
      {-710, 156, 527, 710, 184, 569},   {-750, -196, 758, 750, -172, 804}, {-750, 172, 758, 750, 196, 804}};
  for (std::size_t k = 0; k < 12; ++k) expect_box(box_at(t[0].faces, k), want[k], 1e-9);
  // The raised ends reach 120 past x = 900, which is why the table's overall box is 2040 wide.
  expect_box(box_at(t[1].faces, 1), {-1020, -210, 850, -900, 210, 912}, 1e-9);
  expect_box(box_at(t[1].faces, 2), {900, -210, 850, 1020, 210, 912}, 1e-9);
  // The raised ends are the same six faces as a box.
  EXPECT_EQ(Faces(t[1].faces.begin() + 6, t[1].faces.begin() + 12), box(-1020, -210, 850, -900, 210, 912));
  const Groups tall = song_altar_table(1800, 420, 1000);
  // The end panel hangs at a fixed distance from the table height: 850 - 142 = 708 and 1000 - 142
  // = 858.
  expect_box(box_at(tall[0].faces, 2), {-716, -192, 858, -650, 192, 894}, 1e-9);
  // Rails scale with the height instead: the lower ones start at 0.28 of it (238 at 850, 280 at
  // 1000) and the upper ones at 0.62 (527 and 620). Their 42 thickness stays.
  expect_box(box_at(tall[0].faces, 6), {-710, -184, 280, 710, -156, 322}, 1e-9);
  expect_box(box_at(tall[0].faces, 8), {-710, -184, 620, 710, -156, 662}, 1e-9);

  const Groups s = song_incense_stand();
  test::expect_groups(s, {{C_SONG, "wood_dark", 72}, {C_SONG_L, "wood_light", 6}});
  expect_box(box_at(s[1].faces, 0), {-210, -210, 844, 210, 210, 880}, 1e-9);
  expect_box(box_at(s[0].faces, 0), {-194, -194, 822, 194, 194, 844}, 1e-9);
  expect_box(box_at(s[0].faces, 1), {-176, -176, 694, 176, 176, 822}, 1e-9);
  // Boxes 2 and 3 make up one corner: the lower box stands a full 34 width further out than the
  // upper one, which runs 30 up into the body that starts at 694. Box 9 is the lower box of the
  // opposite corner.
  expect_box(box_at(s[0].faces, 2), {-187, -187, 654, -153, -153, 724}, 1e-9);
  expect_box(box_at(s[0].faces, 3), {-221, -221, 70, -187, -187, 654}, 1e-9);
  expect_box(box_at(s[0].faces, 9), {187, 187, 70, 221, 221, 654}, 1e-9);
  expect_box(box_at(s[0].faces, 10), {-204, -204, 0, 204, 204, 40}, 1e-9);
  expect_box(box_at(s[0].faces, 11), {-188, -188, 40, 188, 188, 70}, 1e-9);
  // Oblong: the same insets on every side.
  expect_box(box_at(song_incense_stand(600, 420, 880)[0].faces, 1), {-266, -176, 694, 266, 176, 822}, 1e-9);
}

TEST(FurgenSong, OfficialChair) {
  const Groups c = song_official_chair();
  test::expect_groups(c,
                      {{C_SONG, "wood_dark", 96}, {C_SONG_L, "wood_light", 12}, {C_SONG_MAT, "bamboo", 6}});
  expect_box(bbox(c), {-324, -270, 0, 324, 270, 980}, 1e-9);
  // Rear posts (negative y) run the full 980 and front posts stop at the seat top, 440. After the
  // crest rail come arm and arm post per side, the seat, two aprons and four stretchers, of which
  // the front one sits at 230 and the others at 150.
  const Box3 want[] = {
      {-284, -264, 0, -242, -222, 980},  {-284, 222, 0, -242, 264, 440},    {242, -264, 0, 284, -222, 980},
      {242, 222, 0, 284, 264, 440},      {-324, -264, 934, 324, -222, 980}, {-320, -264, 690, -260, 230, 724},
      {-316, 200, 440, -264, 236, 700},  {260, -264, 690, 320, 230, 724},   {264, 200, 440, 316, 236, 700},
      {-284, -264, 394, 284, 264, 440},  {-234, -270, 300, 234, -250, 394}, {-234, 250, 300, 234, 270, 394},
      {-270, -242, 150, 270, -218, 180}, {-270, 218, 230, 270, 242, 260},   {-262, -246, 150, -238, 246, 180},
      {238, -246, 150, 262, 246, 180}};
  for (std::size_t k = 0; k < 16; ++k) expect_box(box_at(c[0].faces, k), want[k], 1e-9);
  expect_box(box_at(c[1].faces, 0), {-198, -258, 532, 198, -232, 928}, 1e-9);
  // The lower splat piece ends at 540 while the upper one starts at 532, so they overlap by 8 and
  // leave no gap.
  expect_box(box_at(c[1].faces, 1), {-230, -258, 450, 230, -232, 540}, 1e-9);
  expect_box(box_at(c[2].faces, 0), {-246, -226, 434, 246, 226, 442}, 1e-9);
  // A taller chair moves only the rear posts' tops, the crest rail and the splat's top.
  const Groups tall = song_official_chair(580, 540, 1100);
  // Both tops hang from the chair height: the rail's underside is 46 below it (980 gives 934, 1100
  // gives 1054) and the splat's top 52 below it (928 and 1048).
  EXPECT_NEAR(box_at(tall[0].faces, 4).z0, 1054, 1e-9);
  EXPECT_NEAR(box_at(tall[1].faces, 0).z1, 1048, 1e-9);
  // Face 30 is the start of box 5, just past the four posts and the crest rail. From there on the
  // vertices must match exactly, without a tolerance.
  EXPECT_EQ(Faces(tall[0].faces.begin() + 30, tall[0].faces.end()),
            Faces(c[0].faces.begin() + 30, c[0].faces.end()));
}

TEST(FurgenSong, CurioShelfAndPaperLamp) {
  const Groups s = song_curio_shelf();
  test::expect_groups(s, {{C_SONG, "wood_dark", 78}, {C_SONG_L, "wood_light", 18}});
  // Bays take 0.16, 0.4, 0.4 and 0.04 of the width, so the dividers centre on -408, 72 and 552.
  // Shelf heights are fractions of the 1770 between bottom and top board: 90 + 0.3 * 1770 = 621,
  // 90 + 0.34 * 1770 = 691.8. The last bay is 0.04 * 1200 = 48 wide and gets no shelf.
  const Box3 want[] = {{-600, -170, 0, -560, 170, 1900},        {560, -170, 0, 600, 170, 1900},
                       {-600, -170, 1860, 600, 170, 1900},      {-600, -170, 0, 600, 170, 90},
                       {-428, -170, 90, -388, 170, 1860},       {52, -170, 90, 92, 170, 1860},
                       {532, -170, 90, 572, 170, 1860},         {-600, -170, 621, -408, 170, 661},
                       {-408, -170, 691.8, 72, 170, 731.8},     {72, -170, 621, 552, 170, 661},
                       {-600, -170, 1116.6, -408, 170, 1156.6}, {-408, -170, 1010.4, 72, 170, 1050.4},
                       {72, -170, 1187.4, 552, 170, 1227.4}};
  for (std::size_t k = 0; k < 13; ++k) expect_box(box_at(s[0].faces, k), want[k], 1e-9);
  expect_box(box_at(s[1].faces, 0), {-590, -166, 661, -214, -150, 731}, 1e-9);
  expect_box(box_at(s[1].faces, 1), {46, -166, 1156.6, 266, -150, 1226.6}, 1e-9);
  expect_box(box_at(s[1].faces, 2), {286, -166, 731.8, 590, -150, 801.8}, 1e-9);
  // The narrow slot gets its shelves from 60 wide, at the end of each row.
  EXPECT_EQ(song_curio_shelf(1499, 340, 1900)[0].faces.size(), 78u);
  const Faces wide = song_curio_shelf(1500, 340, 1900)[0].faces;
  // At 1500 the last bay is exactly 60 wide and gains two shelves, 12 faces. They become boxes 10
  // and 14 because shelves are appended row by row, four to a row.
  ASSERT_EQ(wide.size(), 90u);
  expect_box(box_at(wide, 10), {690, -170, 90 + 1770 * 0.28, 750, 170, 90 + 1770 * 0.28 + 40}, 1e-9);
  expect_box(box_at(wide, 14), {690, -170, 90 + 1770 * 0.56, 750, 170, 90 + 1770 * 0.56 + 40}, 1e-9);
  // The first bay obeys the same limit: 0.16 * 370 = 59.2 is under 60, so its two shelves go as
  // well, 78 - 12 = 66.
  EXPECT_EQ(song_curio_shelf(370, 340, 1900)[0].faces.size(), 66u);

  const Groups lamp = song_paper_lamp();
  test::expect_groups(lamp, {{C_SONG, "wood_dark", 116}, {C_SONG_PAPER, "lamp_glow", 34}});
  // The shade height is 0.42 * 760 = 319.2, inside the 210 to 330 range.
  EXPECT_EQ(lamp[1].faces, _lantern_shell(0, 319.2, 178, 0.82, 16));
  const Faces& wood = lamp[0].faces;
  // The 116 wood faces are two hoops of 22, four posts of 6, the cap (18), the rod (12) and the
  // end plate (18). The offsets 22, 44, 68, 86 and 98 below are their running sums.
  const Box3 hoop0 = bbox(wood, 0, 22), hoop1 = bbox(wood, 22, 22);
  EXPECT_NEAR(hoop0.x1, 154.96, 1e-9);
  EXPECT_NEAR(hoop0.z0, 2, 1e-9);
  EXPECT_NEAR(hoop1.z0, 295.2, 1e-9);
  EXPECT_NEAR(hoop1.z1, 317.2, 1e-9);
  // Posts start at face 44, which is no multiple of six, so the list is cut there before box_at
  // can index it. The post centres on a 45 degree diagonal.
  const Box3 post = box_at(Faces(wood.begin() + 44, wood.end()), 0);
  EXPECT_NEAR((post.x0 + post.x1) / 2, 149.96 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(post.z1, 319.2, 1e-9);
  const Box3 cap = bbox(wood, 68, 18);
  EXPECT_NEAR(cap.x1, 78.32, 1e-9);
  EXPECT_NEAR(cap.z1, 361.2, 1e-9);
  const Box3 rod = bbox(wood, 86, 12);
  // The rod fills whatever drop is left between the cap at 361.2 and the full height of 760.
  EXPECT_NEAR(rod.x1, 7, 1e-9);
  EXPECT_NEAR(rod.z0, 361.2, 1e-9);
  EXPECT_NEAR(rod.z1, 760, 1e-9);
  expect_box(bbox(wood, 98, 18), {-36, -36, 736, 36, 36, 760}, 1e-9);
  // The shade height: 0.42 of the drop between 210 and 330; the smaller side sizes the lamp.
  for (const auto& [h, body] : {std::pair{500.0, 210.0}, std::pair{400.0, 210.0}, std::pair{700.0, 294.0},
                                std::pair{786.0, 330.0}, std::pair{1200.0, 330.0}})
    EXPECT_NEAR(bbox(song_paper_lamp(380, 380, h)[1].faces).z1, body, 1e-9) << h;
  EXPECT_TRUE(test::same_groups(song_paper_lamp(600, 380, 760), lamp));
}

}  // namespace
}  // namespace orvu::furgen
