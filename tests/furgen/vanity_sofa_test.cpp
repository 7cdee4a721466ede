// The corner sofa: its texture-map calls, styles, pieces and size rules, and
// the texture-map records it receives.

#include "contract.h"
#include "dining_checks.h"
#include "furgen/catalogue.h"
#include "furgen/vanity.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;
using test::preset_key;

// A maps source that records the keys asked for and hands out one record per key.
struct FakeMaps {
  std::vector<std::string> calls;
  std::map<std::string, TexRef> recs;
  std::string fail_on;
  MapsFn fn() {
    return [this](std::string_view key) -> TexRef {
      calls.emplace_back(key);
      if (key == fail_on) throw std::runtime_error("cannot write texture");
      auto& r = recs[std::string(key)];
      if (!r) r = std::make_shared<mesh::TextureSpec>(mesh::TextureSpec{.png = std::string(key)});
      return r;
    };
  }
};

Groups sofa(FakeMaps& maps, std::string_view style = "fabric", double w = 2800, double l = 1800,
            double h = 800, double chaise_w = 1000, bool end_arm = true) {
  return sofa_corner(w, l, h, chaise_w, end_arm, style, maps.fn());
}

// Both records are asked for first on every call, whatever the style; they go
// unchanged into the fabric groups and, for block legs only, the leg group.
TEST(FurgenSofa, TextureMapsAndGroups) {
  struct Case {
    const char* style;
    Rgb shell, leg_col;
    const char* leg_mat;
    bool wood_tex;
  };
  const Case cases[] = {{"fabric", {78, 76, 74}, C_FRAME, "metal_dark", false},
                        {"wood", {226, 216, 200}, {150, 112, 74}, "wood_light", true},
                        {"dark", {62, 64, 68}, {40, 42, 46}, "metal_dark", false},
                        {"lux", {238, 234, 226}, C_BRASS, "metal_dark", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    FakeMaps maps;
    const Groups g = sofa(maps, c.style);
    EXPECT_EQ(maps.calls, (std::vector<std::string>{"fabric", "wood"}));
    ASSERT_EQ(g.size(), 5u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(g[std::size_t(i)].tex, maps.recs["fabric"]);
      EXPECT_EQ(preset_key(g[std::size_t(i)].preset), "fabric");
    }
    EXPECT_EQ(g[4].tex, c.wood_tex ? maps.recs["wood"] : nullptr);
    EXPECT_EQ(preset_key(g[4].preset), c.leg_mat);
    EXPECT_EQ(g[0].col.r, c.shell[0]);
    EXPECT_EQ((Rgb{int(g[4].col.r), int(g[4].col.g), int(g[4].col.b)}), c.leg_col);
  }
}

// A failing maps fails the sofa: nothing is built past it.
TEST(FurgenSofa, FailingMapsFailsTheSofa) {
  for (const char* bad : {"fabric", "wood"}) {
    FakeMaps maps;
    maps.fail_on = bad;
    EXPECT_THROW(sofa(maps, "dark"), std::runtime_error);
    EXPECT_EQ(maps.calls.back(), bad);
  }
}

TEST(FurgenSofa, UnknownStyleIsFabric) {
  FakeMaps maps;
  const Groups fabric = sofa(maps, "fabric");
  for (const char* key : {"", "velvet", "Fabric"}) {
    const Groups other = sofa(maps, key);
    EXPECT_TRUE(test::same_groups(other, fabric)) << key;
    EXPECT_EQ(other[0].tex, fabric[0].tex);
  }
}

// The pieces at the default size ("fabric", with the end arm).
TEST(FurgenSofa, DefaultPieces) {
  FakeMaps maps;
  const Groups g = sofa(maps);
  const Faces &dark = g[0].faces, &cush = g[1].faces, &pipe = g[2].faces, &pil = g[3].faces,
              &legs = g[4].faces;
  // cushions: chaise, 3 seats, 3 main backs, 2 side backs, 18 faces each.
  ASSERT_EQ(cush.size(), 9u * 18);
  expect_box(bbox(cush, 0, 18), {-1376, -600, 300, -424, 880, 440});
  const double sx[3][2] = {{-370, 123.333}, {135.333, 628.667}, {640.667, 1134}};
  const double bx[3][2] = {{-1072, -351.333}, {-335.333, 385.333}, {401.333, 1122}};
  for (int i = 0; i < 3; ++i) {
    expect_box(bbox(cush, std::size_t(18 + 18 * i), 18), {sx[i][0], -600, 300, sx[i][1], 10, 440});
    expect_box(bbox(cush, std::size_t(72 + 18 * i), 18), {bx[i][0], -660, 450, bx[i][1], -405, 784});
  }
  expect_box(bbox(cush, 126, 18), {-1160, -372, 450, -905, 122, 784});
  expect_box(bbox(cush, 144, 18), {-1160, 138, 450, -905, 632, 784});
  // piping: one cord of four bars per cushion, 14 proud of a seat, 6 of a back.
  ASSERT_EQ(pipe.size(), 9u * 24);
  expect_box(bbox(pipe, 0, 24), {-1364, -588, 436, -436, 868, 454});
  EXPECT_EQ(bbox(pipe, 96, 24).z1, 790.0);
  // shell: two bases, two backs, 15 buttons, two arms.
  ASSERT_EQ(dark.size(), 12u + 36 + 15 * 6 + 36);
  expect_box(bbox(dark, 0, 6), {-1400, -900, 80, 1400, 50, 300});
  expect_box(bbox(dark, 6, 6), {-1400, 49, 80, -400, 900, 300});
  EXPECT_EQ(bbox(dark, 12, 36).z1, 806.0);
  expect_box(bbox(dark, 138, 18), {1160, -900, 300, 1400, 50, 590});
  expect_box(bbox(dark, 156, 18), {-1400, 660, 300, -400, 900, 590});
  // The buttons of the first main back cushion: 3 along x, just behind its front face.
  for (int k = 0; k < 3; ++k) {
    const Box3 b = bbox(dark, std::size_t(48 + 6 * k), 6);
    EXPECT_NEAR((b.x0 + b.x1) / 2, -1012 + (600.667 * (k + 0.5) / 3), 1e-3);
    EXPECT_NEAR((b.y0 + b.y1) / 2, -415.0, 1e-9);
    EXPECT_EQ(b.z0, 764.0);
  }
  expect_box(bbox(pil, 0, 18), {-1030, -405, 470, -570, -225, 770});
  expect_box(bbox(pil, 18, 18), {-1090, 260, 470, -910, 720, 770});
  // Six tapered legs, 54 square on the floor.
  const Pt2 at[6] = {{-1270, -770}, {1270, -770}, {-1270, 770}, {-530, 770}, {-100, -770}, {-1270, 350}};
  ASSERT_EQ(legs.size(), 36u);
  for (int i = 0; i < 6; ++i)
    expect_box(bbox(legs, std::size_t(6 * i), 6),
               {at[i][0] - 27, at[i][1] - 27, 0, at[i][0] + 27, at[i][1] + 27, 80});
}

TEST(FurgenSofa, SizeAndStyleRules) {
  FakeMaps maps;
  // Without the end arm the side back cushions run on to hl - 20.
  const Groups open = sofa(maps, "fabric", 2800, 1800, 800, 1000, false);
  EXPECT_EQ(open[0].faces.size(), 12u + 36 + 90 + 18);
  expect_box(bbox(open[1].faces, 126, 18), {-1160, -372, 450, -905, 242, 784});
  expect_box(bbox(open[1].faces, 144, 18), {-1160, 258, 450, -905, 872, 784});
  // The chaise width is clamped to 600 .. w - 600, the upper bound last.
  const std::pair<double, double> widths[] = {{300, -800}, {5000, 800}, {1000, -400}};
  for (const auto& [cw, cut_x] : widths)
    EXPECT_EQ(bbox(sofa(maps, "fabric", 2800, 1800, 800, cw)[0].faces, 6, 6).x1, cut_x) << cw;
  EXPECT_EQ(bbox(sofa(maps, "fabric", 1000, 1800, 800, 100)[0].faces, 6, 6).x1, -100.0);
  // A low sofa lowers the pillows to h - 20; the backs end at h + 6.
  const Groups low = sofa(maps, "dark", 2800, 1800, 760);
  EXPECT_EQ(bbox(low[3].faces).z1, 740.0);
  EXPECT_EQ(bbox(low).z1, 766.0);
  // Buttons per back cushion: none ("wood"), 6 ("dark"), 2 ("lux").
  const std::pair<const char*, std::size_t> buttons[] = {{"wood", 0}, {"dark", 30}, {"lux", 10}};
  for (const auto& [style, n] : buttons) EXPECT_EQ(sofa(maps, style)[0].faces.size(), 84u + 6 * n) << style;
  // Leg kinds: 68 square blocks, slim legs 30 into the base.
  expect_box(bbox(sofa(maps, "wood")[4].faces, 0, 6), {-1304, -804, 0, -1236, -736, 80});
  expect_box(bbox(sofa(maps, "dark")[4].faces, 0, 6), {-1287, -787, 0, -1253, -753, 110});
}

TEST(FurgenSofa, TuftAndPiping) {
  EXPECT_TRUE(_tuft(0, 0, 100, 100, 0, "x", 0, 3).empty());
  EXPECT_TRUE(_tuft(0, 0, 100, 100, 0, "x", 2, -1).empty());
  // Columns along u first: along y for "y".
  const Faces t = _tuft(0, 0, 100, 300, 10, "y", 2, 3);
  ASSERT_EQ(t.size(), 36u);
  expect_box(bbox(t, 0, 6), {25 - 26, 50 - 26, 10, 25 + 26, 50 + 26, 26});
  expect_box(bbox(t, 6, 6), {75 - 26, 50 - 26, 10, 75 + 26, 50 + 26, 26});
  expect_box(bbox(t, 12, 6), {25 - 26, 150 - 26, 10, 25 + 26, 150 + 26, 26});
  const Faces p = _piping(0, 0, 200, 100, 5);
  ASSERT_EQ(p.size(), 24u);
  expect_box(bbox(p, 0, 6), {0, 0, 5, 200, 18, 23});
  expect_box(bbox(p, 6, 6), {0, 82, 5, 200, 100, 23});
  expect_box(bbox(p, 12, 6), {0, 18, 5, 18, 82, 23});
  expect_box(bbox(p, 18, 6), {182, 18, 5, 200, 82, 23});
}

// The records: memoised per key, image paths in the furniture-texture folder
// named after the key, the material's tiling and twice its relief strength.
TEST(FurgenSofa, TextureMapRecords) {
  TextureMaps maps;
  const TexRef fab = maps("fabric");
  EXPECT_EQ(maps("fabric"), fab);
  EXPECT_TRUE(fab->png.ends_with("/furmat/fabric_a.png")) << fab->png;
  EXPECT_TRUE(fab->normal.ends_with("/furmat/fabric_n.png"));
  EXPECT_TRUE(fab->mr.ends_with("/furmat/fabric_m.png"));
  EXPECT_DOUBLE_EQ(fab->tile, 0.3);
  EXPECT_DOUBLE_EQ(fab->ns, 0.9);
  EXPECT_TRUE(fab->neutral);
  const TexRef wood = maps("wood");
  EXPECT_DOUBLE_EQ(wood->tile, 0.55);
  EXPECT_DOUBLE_EQ(wood->ns, 0.6);
  // Other keys: the default row and its images.
  const TexRef odd = maps("../a b:c");
  EXPECT_TRUE(odd->png.ends_with("/furmat/matte_a.png")) << odd->png;
  EXPECT_DOUBLE_EQ(odd->tile, 0.6);
  EXPECT_DOUBLE_EQ(odd->ns, 0.1);
  EXPECT_EQ(furniture_maps("wood"), furniture_maps("wood"));
}

}  // namespace
}  // namespace orvu::furgen
