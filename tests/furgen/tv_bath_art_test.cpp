// TV consoles, the picture painter, framed boards, the triptych and the canvas.

#include "contract.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

#include <gtest/gtest.h>

#include <string>

namespace orvu::furgen {
namespace {

using test::ANY;
using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;

// Checks TV consoles part by part, then the painter _art_scene, then the framed boards, triptych
// and canvas that carry its pictures. The painter returns faces keyed by colour, and the art
// pieces turn those entries into groups after their own frame, backing and mat, so paint order
// fixes the group indices used here. box_at bounds the six faces from 6 * k on and therefore suits
// only the leading run of plain boxes in a list. Handles and other rounder parts are bounded by
// explicit first face and count.
Box3 box_at(const Faces& f, std::size_t k) { return bbox(f, 6 * k, 6); }

TEST(FurgenTvConsoles, StoneToppedAtItsDefaults) {
  const Groups g = tv_console_fixed();
  expect_groups(g, {{C_WALNUT, "wood_dark", 72},
                    {C_STONE_DARK, "ceramic", 6},
                    {C_FRAME, "metal_dark", 18},
                    {C_BRASS, "metal_brass", 56},
                    {C_DARK, "plastic", 20},
                    {C_LED_STRIP, "led", 6}});
  const Faces& body = g[0].faces;
  // The top fills the last 33.6 of the 420 height, so it rests on the body, whose sides end at
  // 386.4.
  expect_box(bbox(g[1].faces), {-900, -200, 386.4, 900, 200, 420});
  expect_box(box_at(body, 0), {-890, -180, 117.6, -872, 180, 386.4});
  // Two drawer fronts per bay share the height from 143.6 to 376.4 with a gap of 8: (232.8 - 8) /
  // 2 = 112.4 each, which puts the second at 264. Boxes 5 and 6 are the left bay, 7 starts the
  // right one.
  expect_box(box_at(body, 5), {-866, 164, 143.6, -302.48, 180, 256});
  expect_box(box_at(body, 6), {-866, 164, 264, -302.48, 180, 376.4});
  expect_box(box_at(body, 7), {302.48, 164, 143.6, 866, 180, 256});
  expect_box(box_at(body, 9), {-305.48, -180, 135.6, -287.48, 180, 368.4});
  // The shelf is centred in the body: (117.6 + 386.4) / 2 = 252, with 9 either side.
  expect_box(box_at(body, 11), {-287.48, -150, 243, 287.48, 180, 261});
  const Box3 handle = bbox(g[3].faces, 0, 14);
  // Passing the measured z0 and z1 back in leaves those two sides unchecked. The height is tested
  // by its centre instead, the middle of the drawer front: (143.6 + 256) / 2 = 199.8.
  expect_box(handle, {-674.24, 186, handle.z0, -494.24, 200, handle.z1});
  EXPECT_NEAR((handle.z0 + handle.z1) / 2, 199.8, 1e-9);
  expect_box(bbox(g[3].faces, 14, 14), {-674.24, 186, 320.2 - 7, -494.24, 200, 320.2 + 7});
  // Legs end at 125.6, which is 8 above the body's underside at 117.6, so the two interlock.
  expect_box(box_at(g[2].faces, 0), {-786, -154, 0, -754, 154, 125.6});
  expect_box(box_at(g[2].faces, 2), {-770, -140, 0, 770, -118, 30});
  const Box3 grommet = bbox(g[4].faces);
  expect_box(grommet, {676, -182, grommet.z0, 744, -160, grommet.z1});
  EXPECT_NEAR((grommet.z0 + grommet.z1) / 2, 316.4, 1e-9);
  expect_box(bbox(g[5].faces), {-287.48, 162, 356.4, 287.48, 180, 366.4});
}

TEST(FurgenTvConsoles, OakAndDrawerCounts) {
  const Groups g = tv_console_oak();
  // Groups that share colour and preset stay separate, as the two oak and the two brass entries
  // show. Code that looks a group up by colour alone would find only one of them.
  expect_groups(g, {{C_OAK, "wood_light", 72},
                    {C_OAK, "wood_light", 6},
                    {C_BRASS, "metal_brass", 18},
                    {C_BRASS, "metal_brass", 56},
                    {C_DARK, "plastic", 20}});
  expect_box(box_at(g[0].faces, 5), {-766, 174, 152, -268.48, 190, 274});
  expect_box(box_at(g[0].faces, 6), {-766, 174, 282, -268.48, 190, 404});
  // Three drawers per bay from h = 520.
  EXPECT_EQ(tv_console_fixed(1800, 400, 520)[0].faces.size(), 6u * 14);
  // Just below the limit there are 12 boxes. The 14 at 520 are one more drawer front in each of
  // the two bays.
  EXPECT_EQ(tv_console_fixed(1800, 400, 519.9)[0].faces.size(), 6u * 12);
  const Faces tall = tv_console_fixed(2000, 400, 600)[0].faces;
  // Three fronts share 166 to 550 with two gaps of 8: (384 - 16) / 3 = 122.667 each.
  const double z[3][2] = {{166, 288.667}, {296.667, 419.333}, {427.333, 550}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(box_at(tall, 5 + i).z0, z[i][0], 1e-3);
    EXPECT_NEAR(box_at(tall, 5 + i).z1, z[i][1], 1e-3);
  }
}

// Flattens a painted picture into colour and face count pairs. The vector keeps the entries'
// order, so comparing two of them tests paint order as well as counts.
std::vector<std::pair<Rgb, std::size_t>> colour_counts(const ColourFaces& m) {
  std::vector<std::pair<Rgb, std::size_t>> out;
  for (const auto& [c, f] : m.items()) out.emplace_back(c, f.size());
  return out;
}

TEST(FurgenArtScene, PicturesByKindInFirstPaintOrder) {
  using CC = std::vector<std::pair<Rgb, std::size_t>>;
  const CC landscape{{C_ART_SKY, 6}, {C_ART_SAND, 6}, {C_ART_HILL, 10}, {C_ART_SEA, 6}, {C_ART_SUN, 24}};
  const CC line{{C_ART_SAND, 6}, {C_ART_INK, 12}, {C_ART_RED, 6}, {C_ART_GOLD, 6}};
  const CC field{{C_ART_SKY, 6}, {C_ART_SAND, 6}, {C_ART_SEA, 6}, {C_ART_SUN, 24}};
  // Kinds match exactly, case included. An empty, capitalised or unknown kind gives the field
  // picture and no error.
  const std::pair<const char*, const CC*> cases[] = {{"landscape", &landscape}, {"line", &line},
                                                     {"field", &field},         {"", &field},
                                                     {"Landscape", &field},     {"forest", &field}};
  for (const auto& [kind, want] : cases)
    EXPECT_EQ(colour_counts(_art_scene(kind, 0, 0, 600, 400, 0)), *want) << kind;
  // The short ink bar follows the long one in the same entry.
  const ColourFaces l = _art_scene("line", 0, 0, 1000, 1000, 0);
  const Faces& ink = l.items()[1].second;
  // On a 1000 by 1000 picture the bar runs from 0.1 to 0.9 of the width and is 0.07 of the height
  // thick.
  expect_box(bbox(ink, 0, 6), {100, 1, 560, 900, 4, 630});
  expect_box(bbox(ink, 6, 6), {420, 1, 150, 580, 4, 220});
}

TEST(FurgenArtScene, LayersAndSun) {
  const ColourFaces m = _art_scene("landscape", 0, 0, 200, 800, 0);
  const Box3 sky = bbox(m.items()[0].second);
  // The sky covers only the top 0.6 of the picture, from 0.4 * 800 = 320 upwards.
  expect_box(sky, {0, 0, 320, 200, 2, 800});
  const Box3 sun = bbox(m.items()[4].second);
  EXPECT_DOUBLE_EQ(sun.x0, 132.0);  // radius 0.1 of the shorter side, centre x0 + 152
  EXPECT_DOUBLE_EQ(sun.x1, 172.0);
  EXPECT_DOUBLE_EQ(sun.y0, 1.0);
  EXPECT_DOUBLE_EQ(sun.y1, 4.0);
  // The sun's centre is at 0.72 of the height, 0.72 * 800 = 576.
  EXPECT_NEAR((sun.z0 + sun.z1) / 2, 576.0, 1e-9);
  // The trailing 3.0 moves the sun's front to y = 3, where the landscape above, drawn with the
  // default, reached 4.
  const Box3 sun3 = bbox(_art_scene("field", 0, 0, 200, 800, 0, 3.0).items()[3].second);
  EXPECT_DOUBLE_EQ(sun3.y1, 3.0);
}

TEST(FurgenArt, SingleFramedPicture) {
  const Groups g = art_single();
  expect_groups(g, {{C_ART_FRAME, "metal_dark", 24},
                    {C_OAK, "wood_light", 6},
                    {C_ART_MAT, "linen", 6},
                    {C_ART_SKY, "linen", 6},
                    {C_ART_SAND, "linen", 6},
                    {C_ART_HILL, "linen", 10},
                    {C_ART_SEA, "linen", 6},
                    {C_ART_SUN, "linen", 24}});
  // The layers stack along y without gaps: backing from -21 to -7.56, mat to -3.36, picture to
  // 0.64. The frame starts where the backing ends and reaches 21, so the picture lies recessed
  // inside it.
  expect_box(bbox(g[1].faces), {-350, -21, 0, 350, -7.56, 950});
  expect_box(bbox(g[0].faces), {-350, -7.56, 0, 350, 21, 950});
  expect_box(bbox(g[2].faces), {-318.5, -7.56, 31.5, 318.5, -3.36, 918.5});
  Faces art;
  for (std::size_t i = 3; i < g.size(); ++i) art.insert(art.end(), g[i].faces.begin(), g[i].faces.end());
  expect_box(bbox(art), {-269.5, -3.36, 80.5, 269.5, 0.64, 869.5});
  // An opening of exactly 20 mm gets no picture.
  EXPECT_EQ(art_single(92).size(), 3u);
  // At 92 wide, frame and mat take 72 and leave the 20 that is still refused. One more millimetre
  // brings the five landscape groups back, 3 + 5 = 8.
  EXPECT_EQ(art_single(93).size(), 8u);
}

TEST(FurgenArt, BoardWithoutMatHasAThinBoard) {
  const Groups g = _art_board(400, 500, 30, 20);
  ASSERT_EQ(g.size(), 3u + 5);
  expect_box(bbox(g[2].faces), {-180, -5.4, 20, 180, -4.8, 480});
  // The sky starts on the thin board's front face at -4.8. Inside the 20 wide frame the picture is
  // 500 - 40 = 460 high, and its lower edge is 0.4 of that above the frame.
  expect_box(bbox(g[3].faces), {-180, -4.8, 20 + 0.4 * 460, 180, -2.8, 480});
}

TEST(FurgenArt, TriptychPanels) {
  const Groups g = art_triptych();
  ASSERT_EQ(g.size(), 22u);
  EXPECT_TRUE(test::meets_contract(g));
  const std::size_t frames[3] = {0, 8, 15};
  const double dx[3] = {-459.9, 0.0, 459.9};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& fr = g[frames[i]];
    EXPECT_EQ((Rgb{int(fr.col.r), int(fr.col.g), int(fr.col.b)}), C_ART_FRAME_WOOD);
    EXPECT_EQ(test::preset_key(fr.preset), "wood_light");
    const Box3 b = bbox(fr.faces);
    EXPECT_NEAR((b.x0 + b.x1) / 2, dx[i], 1e-9);
    EXPECT_NEAR(b.x1 - b.x0, 430.2, 1e-9);
    EXPECT_NEAR(bbox(fr.faces, 0, 6).z1, 21.51, 1e-9);  // bottom rail
  }
  // The line panel: board groups, then sand, ink, red, gold.
  const auto& ink = g[8 + 4];
  EXPECT_EQ((Rgb{int(ink.col.r), int(ink.col.g), int(ink.col.b)}), C_ART_INK);
  // At 600 wide two gaps of 20 leave 560 for three panels, and the first starts at x = -300. By
  // default the gap is wider: 459.9 - 430.2 = 29.7.
  EXPECT_NEAR(bbox(art_triptych(600)[0].faces).x1, -300 + 560.0 / 3, 1e-9);
}

TEST(FurgenArt, Canvas) {
  const Groups g = art_canvas();
  expect_groups(g, {{C_ART_MAT, "linen", 6},
                    {C_ART_SKY, "linen", 6},
                    {C_ART_SAND, "linen", 6},
                    {C_ART_SEA, "linen", 6},
                    {C_ART_SUN, "linen", 24}});
  expect_box(bbox(g[0].faces), {-400, -16, 0, 400, 16, 1000});
  // The picture is set 1 into the canvas front at y = 16, so no gap opens between them. It is 8
  // smaller on each side, 984 high, and the sea fills the lowest 0.3.
  expect_box(bbox(g[3].faces), {-392, 15, 8, 392, 17, 8 + 0.3 * 984});
  EXPECT_DOUBLE_EQ(bbox(g[4].faces).y0, 16);
  EXPECT_DOUBLE_EQ(bbox(g[4].faces).y1, 18);
  EXPECT_DOUBLE_EQ(bbox(g[1].faces).z1, 992);
}

}  // namespace
}  // namespace orvu::furgen
