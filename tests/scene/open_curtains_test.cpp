// Curtain geometry, curtain models, cloth, valances and blinds.

#include "models/project.h"
#include "open_fixture.h"
#include "view3d/scene_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace M = orvu::models;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;
using orvu::Value;

namespace {

class Curtains : public T::ModelFiles {
 protected:
  M::Project p;
  V::Scene s{p};
  std::shared_ptr<M::Wall> w = T::wall(0, 0, 10000, 0, 200);  // normal (0, 1)
  std::vector<V::Face> f;

  V::CurtainGeom geom(const Value& over, double a = 4000, double b = 5200, double H = 2800, int sd = 1,
                      double bot = 900) {
    auto g = s.curtain_geom(*w, a, b, H, T::decor(over), sd, bot);
    EXPECT_TRUE(g);
    return g.value_or(V::CurtainGeom{});
  }
};

}  // namespace

TEST_F(Curtains, GeometryOfSpanPanelsAndHeights) {
  // Span 1800 around a 1200 window: panels of 900 closed, 450 half open, 240 at the least.
  for (auto [open, pw] : {std::pair{0.0, 900.0}, {50.0, 450.0}, {100.0, 240.0}, {-20.0, 900.0}, {150.0, 240.0}}) {
    const V::CurtainGeom g = geom({{"curtain_open", open}});
    EXPECT_EQ((std::array{g.s0, g.s1, g.half, g.pw}), (std::array{3700.0, 5500.0, 900.0, pw})) << open;
  }
  EXPECT_EQ(geom({{"curtain_open", 100}, {"curtain_side", 0}}, 4000, 4400).pw, 200.0);
  const V::CurtainGeom closed = geom({});
  EXPECT_EQ(closed.s0 + closed.pw, closed.s1 - closed.pw);
  // Hem: drop rule, sill rule above 300 mm.
  for (auto [drop, len, bot, z] : {std::tuple{0.0, "floor", 900.0, 10.0}, {1.0, "floor", 900.0, 10.0},
                                   {3.0, "floor", 900.0, 5.0}, {40.0, "floor", 900.0, 40.0},
                                   {0.0, "sill", 900.0, 800.0}, {0.0, "sill", 350.0, 250.0},
                                   {0.0, "sill", 250.0, 10.0}})
    EXPECT_EQ(geom({{"curtain_drop", drop}, {"curtain_len", len}}, 4000, 5200, 2800, 1, bot).z_bot, z) << drop << len << bot;
  // Hang: a boolean false box means a rod whatever the hang; otherwise the hang decides.
  for (auto [box, hang, want, top] : {std::tuple{Value(false), "box", "rod", 2730.0}, {Value(0), "box", "box", 2680.0},
                                      {Value(""), "rod", "rod", 2730.0}, {Value(true), "", "box", 2680.0}}) {
    const V::CurtainGeom g = geom({{"curtain_box", box}, {"curtain_hang", hang}});
    EXPECT_EQ(g.hang, want);
    EXPECT_EQ(g.z_top, top);
  }
  // A low wall lifts the top to 300 above the hem; folds are at least 80.
  EXPECT_EQ(geom({}, 4000, 5200, 350).z_top, 310.0);
  EXPECT_EQ(geom({{"curtain_fold", 30}}).fold, 80.0);
  // Fold planes on either side of a 200 mm wall.
  const V::CurtainGeom back = geom({}, 4000, 5200, 2800, -1);
  EXPECT_NEAR(closed.o_in, 35.2, 1e-9);
  EXPECT_EQ(closed.o_out, 110.0);
  EXPECT_NEAR(back.o_in, -235.2, 1e-9);
  EXPECT_EQ(back.o_out, -310.0);
  EXPECT_EQ(back.hint, (orvu::geom::Point{0.0, -1.0}));
  // Shorter than 100 mm after clipping: no curtain.
  EXPECT_FALSE(s.curtain_geom(*w, 0, 50, 2800, T::decor({{"curtain_side", 0}})));
  // Settings that give no number take the catalogue's.
  const V::CurtainGeom bad = geom({{"curtain_side", "宽"}, {"curtain_out", nullptr},
                                   {"curtain_fold", std::numeric_limits<double>::quiet_NaN()},
                                   {"curtain_c", 12}});
  EXPECT_EQ((std::array{bad.s0, bad.out, bad.fold}), (std::array{3700.0, 110.0, 150.0}));
  EXPECT_EQ(bad.col, QColor("#C6BFB2"));
}

TEST_F(Curtains, ModelsAndTexture) {
  const V::CurtainGeom g = geom({});
  // No panel model in the library: nothing placed, the caller draws cloth.
  EXPECT_TRUE(s._curtain_model_pls(*w, g, T::decor()).empty());
  model("lib_gen_curtain_panel", {{"fit", "curve"}});
  auto pls = s._curtain_model_pls(*w, g, T::decor());
  ASSERT_EQ(pls.size(), 2u);
  model("lib_gen_curtain_sheer");
  pls = s._curtain_model_pls(*w, g, T::decor());
  ASSERT_EQ(pls.size(), 4u);
  EXPECT_EQ(pls[0].key, "lib_gen_curtain_panel");
  EXPECT_EQ(pls[0].fit, "curve");
  EXPECT_EQ((std::array{pls[0].w, pls[0].d, pls[0].h, pls[0].z0}), (std::array{900.0, 80.0, 2670.0, 10.0}));
  EXPECT_EQ((std::array{pls[0].cx, pls[0].cy, pls[0].ang}), (std::array{4150.0, 65.0, 0.0}));
  EXPECT_EQ(pls[1].cx, 5050.0);
  EXPECT_EQ(pls[2].key, "lib_gen_curtain_sheer");
  EXPECT_EQ((std::array{pls[2].d, pls[2].cy}), (std::array{50.0, 33.0}));
  EXPECT_EQ(pls[3].wall, w->uid);
  EXPECT_EQ(pls[3].sd, 1);
  // The sheer key equal to the main one places no sheers.
  EXPECT_EQ(s._curtain_model_pls(*w, g, T::decor({{"curtain_model_sheer", "lib_gen_curtain_panel"}})).size(), 2u);

  // Untextured models are recorded for the GPU view, which meshes them itself.
  s.skip_mesh_models = true;
  EXPECT_TRUE(s._curtain_models(f, *w, g, T::decor()));
  EXPECT_TRUE(f.empty());
  EXPECT_EQ(s._extra_models.size(), 4u);
  s.skip_mesh_models = false;
  s._extra_models.clear();
  EXPECT_TRUE(s._curtain_models(f, *w, g, T::decor()));
  EXPECT_EQ(f.size(), 4u * 12u);
  EXPECT_TRUE(f[0].trim);
  EXPECT_EQ(f[0].wall, w->uid);
  EXPECT_EQ(f[0].hint, V::Hint::xy(-0.0, 1.0));

  // A pattern image: the panels are forced into faces in both views and not recorded.
  const std::string png = image(QColor(200, 40, 40));
  s.skip_mesh_models = true;
  s._extra_models.clear();
  f.clear();
  EXPECT_TRUE(s._curtain_models(f, *w, g, T::decor({{"curtain_tex", png}})));
  EXPECT_EQ(f.size(), 2u * 12u);
  EXPECT_EQ(s._extra_models.size(), 2u);  // the untextured sheers
  ASSERT_TRUE(f[0].tex);
  EXPECT_EQ(f[0].tex->png, png);
  // Without a tile the image spans one panel; a tile of 400 repeats every 400 mm.
  for (auto [tile, su, sv] : {std::tuple{0.0, 900.0, 2670.0}, {10.0, 900.0, 2670.0}, {400.0, 400.0, 400.0}}) {
    auto tex = s._curtain_tex(*w, g, T::decor({{"curtain_tex", png}, {"curtain_tex_tile", tile}}), g.s0);
    ASSERT_TRUE(tex && tex->basis);
    EXPECT_EQ((std::array{tex->basis->su, tex->basis->sv}), (std::array{su, sv})) << tile;
    EXPECT_EQ(tex->basis->origin, (std::array{3700.0, 110.0, 2680.0}));
    EXPECT_EQ(tex->basis->v, (std::array{0.0, 0.0, -1.0}));
  }
  // A path that is no file here (a Windows path) gives no texture.
  EXPECT_FALSE(s._curtain_tex(*w, g, T::decor({{"curtain_tex", "C:\\pat.png"}}), g.s0));
  // Arc walls never get curtain models.
  auto arc = T::wall(0, 0, 10000, 0);
  arc->arc = 800;
  EXPECT_FALSE(s._curtain_models(f, *arc, g, T::decor()));
}

TEST_F(Curtains, HardwareFoldsAndSheers) {
  // Box: cloth top at 2680, the box up to 2799.6 and 150 deep; then folds and sheers.
  s._add_curtain(f, *w, 4000, 5200, 2800, T::decor());
  ASSERT_EQ(f.size(), 5u + 2u * 6u + 2u);
  EXPECT_EQ(f[0].pts[0], (V::Vec3{3700, 150, 2680}));
  EXPECT_NEAR(f[0].pts[2][2], 2799.6, 1e-9);
  EXPECT_EQ(f[0].col, QColor("#C6BFB2"));
  // The first fold of each panel starts on the outer plane.
  EXPECT_EQ(f[5].pts[0], (V::Vec3{3700, 110, 10}));
  EXPECT_NEAR(f[5].pts[1][1], 35.2, 1e-9);
  EXPECT_EQ(f[5].col, QColor("#C6BFB2").lighter(107));
  EXPECT_EQ(f[6].col, QColor("#C6BFB2").darker(108));
  EXPECT_EQ(f[11].pts[0][0], 4600.0);
  EXPECT_FALSE(f[5].tex);
  // Sheers at alpha 120 whatever the setting's own.
  EXPECT_EQ(f[17].col.alpha(), 120);
  f.clear();
  s._add_curtain(f, *w, 4000, 5200, 2800, T::decor({{"sheer_c", "#40FF0000"}}));
  EXPECT_EQ(f.back().col, QColor(255, 0, 0, 120));

  // Rod: rod 70 past the span, brackets 62..118 beyond it, in the casing colour.
  f.clear();
  s._add_curtain(f, *w, 4000, 5200, 2800, T::decor({{"curtain_box", false}}));
  EXPECT_EQ(f.size(), 15u + 12u + 2u);
  EXPECT_EQ(f[0].pts[0], (V::Vec3{3630, 75.5, 2738}));
  EXPECT_EQ(f[0].pts[1][0], 5570.0);
  EXPECT_EQ(f[5].pts[0], (V::Vec3{3582, 89.5, 2730}));
  EXPECT_EQ(f[10].pts[1][0], 5618.0);
  EXPECT_EQ(f[0].col, QColor("#D6CFC2"));

  // Fold counts by panel width (closed, no side reach: panel = half the window), halves to even.
  for (auto [width, folds] : {std::pair{1800.0, 6}, {480.0, 2}, {750.0, 2}, {1050.0, 4}, {200.0, 2}}) {
    f.clear();
    s._add_curtain(f, *w, 4000, 4000 + width, 2800, T::decor({{"curtain_side", 0}}));
    EXPECT_EQ(f.size(), 5u + 2u * folds + 2u) << width;
  }

  // A pattern image: folds shaded from its average colour and carrying it.
  const std::string png = image(QColor(200, 40, 40));
  f.clear();
  s._add_curtain(f, *w, 4000, 5200, 2800, T::decor({{"curtain_tex", png}}));
  ASSERT_TRUE(f[5].tex);
  EXPECT_EQ(f[5].col, QColor(200, 40, 40).lighter(107));

  // Models in the library: hardware stays, cloth and sheers give way to the models.
  model("lib_gen_curtain_panel");
  f.clear();
  s._add_curtain(f, *w, 4000, 5200, 2800, T::decor());
  EXPECT_EQ(f.size(), 5u + 2u * 12u);
  EXPECT_TRUE(f[5].cull);

  // A blind instead: head box, slats, rail and nothing else.
  f.clear();
  s._add_curtain(f, *w, 4000, 5200, 2800, T::decor({{"curtain_type", "blind"}}), 1, 900, 2100);
  EXPECT_EQ(f.size(), 5u + 23u + 5u);
}

TEST_F(Curtains, Valances) {
  V::CurtainGeom g = geom({}, 4000, 5200, 2800);
  g.s0 = 0, g.s1 = 600;
  s._add_valance(f, *w, g, T::decor());
  EXPECT_TRUE(f.empty());  // off by default
  const Value on{{"curtain_valance", true}};
  s._add_valance(f, *w, g, T::decor(on));
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0].pts[1][0], 100.0);
  EXPECT_EQ(f[0].pts[0], (V::Vec3{0, 152, 2500}));  // flat edge at z_top - 180, from the outer pleat plane
  EXPECT_EQ(f[0].col, QColor("#C6BFB2").lighter(108));
  EXPECT_EQ(f[1].col, QColor("#C6BFB2").darker(106));
  g.s1 = 1800;
  f.clear();
  s._add_valance(f, *w, g, T::decor(on));
  ASSERT_EQ(f.size(), 16u);
  EXPECT_EQ(f[0].pts[1][0], 112.5);
  g.s1 = 110;
  f.clear();
  s._add_valance(f, *w, g, T::decor(on));
  EXPECT_TRUE(f.empty());
  // Heights: clamped to 60..600, and to 60 short of the drop.
  g.s1 = 600;
  for (auto [vh, drop, want] : {std::tuple{30.0, 2670.0, 60.0}, {900.0, 2670.0, 600.0}, {900.0, 500.0, 440.0},
                                {900.0, 300.0, 240.0}}) {
    g.z_bot = g.z_top - drop;
    f.clear();
    s._add_valance(f, *w, g, T::decor({{"curtain_valance", true}, {"curtain_valance_h", vh}, {"curtain_valance_c", "#112233"}}));
    EXPECT_EQ(f[0].pts[0][2], g.z_top - want) << vh << " " << drop;
    EXPECT_EQ(f[0].col, QColor("#112233").lighter(108));
  }
  // Waves: 0.72 of the height at the start, dipping between every third boundary.
  f.clear();
  s._add_valance(f, *w, g, T::decor({{"curtain_valance", true}, {"curtain_valance_style", "wave"}}));
  EXPECT_NEAR(f[0].pts[0][2], g.z_top - 0.72 * 180, 1e-9);
  EXPECT_NEAR(f[0].pts[1][2], g.z_top - 0.72 * 180 - 0.55 * 180 * 1.5, 1e-9);
  EXPECT_NEAR(f[2].pts[1][2], g.z_top - 0.72 * 180, 1e-9);
}

TEST_F(Curtains, Blinds) {
  const Value dec = T::decor();
  // Travel 900..2100: head 2100..2146, 23 slats from 900, rail 874..900.
  s._add_blind(f, *w, 1000, 1900, 2800, dec, 1, 900, 2100);
  ASSERT_EQ(f.size(), 5u + 23u + 5u);
  EXPECT_EQ(f[0].pts[0][2], 2100.0);
  EXPECT_EQ(f[0].pts[2][2], 2146.0);
  EXPECT_EQ(f[0].pts[0][0], 975.0);
  EXPECT_EQ(f[5].pts[0], (V::Vec3{975, 18, 900}));
  EXPECT_EQ(f[5].pts[2], (V::Vec3{1925, 72, 900}));  // flat
  EXPECT_NEAR(f[6].pts[0][2], 900 + 1200.0 / 23, 1e-9);
  EXPECT_EQ(f[5].col, QColor("#C6BFB2").lighter(108));
  EXPECT_EQ(f[6].col, QColor("#C6BFB2"));
  EXPECT_EQ(f[5].zh, 2800.0);
  EXPECT_EQ(f[28].pts[0][2], 874.0);
  // Drawn half up: 11 slats from 1500; fully up: the head alone.
  for (auto [raise, n, low] : {std::tuple{50.0, 11u, 1500.0}, {100.0, 0u, 0.0}}) {
    f.clear();
    s._add_blind(f, *w, 1000, 1900, 2800, T::decor({{"curtain_raise", raise}}), 1, 900, 2100);
    EXPECT_EQ(f.size(), 5u + n + (n ? 5u : 0u)) << raise;
    if (n) EXPECT_EQ(f[5].pts[0][2], low);
  }
  // Tilt: the far edge rises 62 sin(78 * open / 100) degrees.
  for (auto [open, dz] : {std::pair{50.0, 62 * std::sin(39 * std::numbers::pi / 180)},
                          {100.0, 62 * std::sin(78 * std::numbers::pi / 180)}, {300.0, 62 * std::sin(78 * std::numbers::pi / 180)},
                          {-5.0, 0.0}}) {
    f.clear();
    s._add_blind(f, *w, 1000, 1900, 2800, T::decor({{"curtain_open", open}}), 1, 900, 2100);
    EXPECT_NEAR(f[5].pts[2][2] - 900, dz, 1e-9) << open;
  }
  // Stacks of 100 mm give 2 slats; of 59 mm none and no rail.
  for (auto [raise, n] : {std::pair{50.0, 2u}, {70.5, 0u}}) {
    f.clear();
    s._add_blind(f, *w, 1000, 1900, 2800, T::decor({{"curtain_raise", raise}}), 1, 900, 1100);
    EXPECT_EQ(f.size(), n ? 5u + n + 5u : 5u) << raise;
  }
  // Not given: travel 80 .. H - 60. Too narrow (79 mm): nothing; 80 mm: a blind.
  f.clear();
  s._add_blind(f, *w, 1000, 1900, 2800, dec);
  EXPECT_EQ(f[5].pts[0][2], 80.0);
  EXPECT_EQ(f[0].pts[0][2], 2740.0);
  f.clear();
  s._add_blind(f, *w, 1000, 1029, 2800, dec, 1, 900, 2100);
  EXPECT_TRUE(f.empty());
  s._add_blind(f, *w, 1000, 1030, 2800, dec, 1, 900, 2100);
  EXPECT_FALSE(f.empty());
  // Near the wall's start the blind starts at 0.
  f.clear();
  s._add_blind(f, *w, 10, 900, 2800, dec, 1, 900, 2100);
  EXPECT_EQ(f[5].pts[0][0], 0.0);
  // The other side of a 240 mm wall.
  auto thick = T::wall(0, 0, 10000, 0, 240);
  f.clear();
  s._add_blind(f, *thick, 1000, 1900, 2800, dec, -1, 900, 2100);
  EXPECT_EQ(f[0].pts[0][1], -316.0);  // head box room face, reversed
  EXPECT_EQ(f[5].pts[0][1], -258.0);
  EXPECT_EQ(f[5].pts[2][1], -312.0);
  EXPECT_EQ(f.back().pts[0][1], -256.0);  // rail end face from the wall side
  // On an arc wall each slat is cut into chords; head and rail stay single boxes.
  auto arc = T::wall(0, 0, 10000, 0);
  arc->arc = 800;
  f.clear();
  s._add_blind(f, *arc, 1000, 1950, 2800, dec, 1, 900, 2100);
  EXPECT_EQ(f.size(), 5u + 23u * 4u + 5u);
  // A huge wall from a file stays within the piece cap; a non-finite one draws nothing.
  f.clear();
  s._add_blind(f, *w, 1000, 1900, 1e12, dec);
  EXPECT_LE(f.size(), std::size_t(V::SCENE_PIECES_MAX) + 10u);
  f.clear();
  s._add_blind(f, *w, 1000, 1900, std::numeric_limits<double>::infinity(), dec);
  EXPECT_TRUE(f.empty());
}
