// Pillars, slab boards, timber floors, an item's pattern image, a beam's axis line, material texture maps.

#include "furmat/furmat.h"
#include "furmat/maps.h"
#include "furmat/matcolor.h"
#include "models/project.h"
#include "view3d/builders_parts.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace V = orvu::view3d;
namespace F = orvu::furmat;
namespace M = orvu::models;
using orvu::Value;

namespace {

// MAIN and ACC carry different material keys, so a test can tell main faces from accent ones by
// `mat` alone, without comparing colours.
const V::MatColor MAIN = F::mc(QColor(184, 183, 178), "matte");
const V::MatColor ACC = F::mc(QColor(92, 91, 87), "stone");

// Plan bounds and height range of faces[i0, i1); one box is five faces.
struct Bounds {
  // The range starts inverted, so the first point replaces both ends. Over an empty face range w()
  // stays at -2e300 and the size checks fail instead of passing by accident.
  double x0 = 1e300, y0 = 1e300, z0 = 1e300, x1 = -1e300, y1 = -1e300, z1 = -1e300;
  double w() const { return x1 - x0; }
  double d() const { return y1 - y0; }
  double mx() const { return (x0 + x1) / 2; }
  double my() const { return (y0 + y1) / 2; }
};
// The index i1 is exclusive and nothing is range-checked: i1 must not exceed fs.size(), or the
// loop reads past the vector.
Bounds bounds_of(const std::vector<V::Face>& fs, std::size_t i0, std::size_t i1) {
  Bounds b;
  for (std::size_t i = i0; i < i1; ++i)
    for (const auto& p : fs[i].pts) {
      b.x0 = std::min(b.x0, p[0]), b.x1 = std::max(b.x1, p[0]);
      b.y0 = std::min(b.y0, p[1]), b.y1 = std::max(b.y1, p[1]);
      b.z0 = std::min(b.z0, p[2]), b.z1 = std::max(b.z1, p[2]);
    }
  return b;
}

// Measures the axis-aligned extent of the five faces starting at i0. A box turned by a quarter
// therefore passes with w and d swapped, and a box turned by some other angle reports its larger
// enclosing rectangle.
void expect_box(const std::vector<V::Face>& fs, std::size_t i0, double w, double d, double z0, double z1,
                double mx = 0.0, double my = 0.0) {
  const Bounds b = bounds_of(fs, i0, i0 + 5);
  EXPECT_NEAR(b.w(), w, 1e-6);
  EXPECT_NEAR(b.d(), d, 1e-6);
  EXPECT_NEAR(b.z0, z0, 1e-6);
  EXPECT_NEAR(b.z1, z1, 1e-6);
  EXPECT_NEAR(b.mx(), mx, 1e-6);
  EXPECT_NEAR(b.my(), my, 1e-6);
}

// Sets the key and attributes and leaves the remaining fields at their defaults, so tests that use
// it depend on the default sizes.
std::shared_ptr<M::FurnitureItem> item(const std::string& key, Value attrs = Value::object()) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->attrs = std::move(attrs);
  return f;
}

}  // namespace

TEST(Pillars, WorkedSizes) {
  std::vector<V::Face> fs;
  V::_mk_pillar(fs, 0, 0, 0, 240, 240, 2700, MAIN, ACC);
  ASSERT_EQ(fs.size(), 15u);
  // The plinth is 12 % wider than the shaft (240 * 1.12 = 268.8) and its height b is 4 % of the
  // pillar (2700 * 0.04 = 108). The order in the list is base, shaft, capital, five faces apiece.
  expect_box(fs, 0, 268.8, 268.8, 0, 108);
  expect_box(fs, 5, 240, 240, 108, 2592);
  expect_box(fs, 10, 268.8, 268.8, 2592, 2700);
  EXPECT_EQ(fs[0].mat, "stone");
  EXPECT_EQ(fs[5].mat, "matte");
  // b stops at 110 and 50; a 100 high pillar keeps a 1 mm shaft.
  for (auto [h, b] : {std::pair{3000.0, 110.0}, {1000.0, 50.0}}) {
    fs.clear();
    // Four percent of 3000 would be 120, which is held to 110; four percent of 1000 would be 40,
    // which is raised to 50.
    V::_mk_pillar(fs, 0, 0, 0, 240, 240, h, MAIN, ACC);
    expect_box(fs, 0, 268.8, 268.8, 0, b);
  }
  fs.clear();
  V::_mk_pillar(fs, 0, 0, 0, 240, 240, 100, MAIN, ACC);
  // Two 50 high ends use up the whole 100, leaving a shaft of zero height. The 1 mm minimum makes
  // it run from 50 to 51, into the capital that starts at 50.
  expect_box(fs, 5, 240, 240, 50, 51);
  expect_box(fs, 10, 268.8, 268.8, 50, 100);

  fs.clear();
  V::_mk_pillar_round(fs, 0, 0, 0, 300, 500, 2700, MAIN, ACC);
  // The two end boxes come first, ten faces together, and the 33 shaft faces follow; the range 10
  // to 43 below relies on that order.
  ASSERT_EQ(fs.size(), 10u + 33u);
  // Base and top scale both sides of the item, by 1.08 (324 x 540) and 1.04 (312 x 520), although
  // the shaft between them is round.
  expect_box(fs, 0, 324, 540, 0, 100);
  expect_box(fs, 5, 312, 520, 2600, 2700);
  const Bounds shaft = bounds_of(fs, 10, 43);
  EXPECT_NEAR(shaft.x1, 150, 1e-9);  // the smaller side sets the radius; first corner on +x
  EXPECT_NEAR(shaft.z0, 100, 1e-9);
  EXPECT_NEAR(shaft.z1, 2600, 1e-9);

  fs.clear();
  V::_mk_pillar_oct(fs, 0, 0, 0, 320, 320, 2700, MAIN, ACC);
  ASSERT_EQ(fs.size(), 27u);
  const Bounds base = bounds_of(fs, 0, 9);
  // The corner radius is 320 / 2 * 1.12 = 179.2. With the corners half a step (22.5 degrees) off
  // the axes, the largest x is 179.2 * cos(22.5) = about 165.6 and not the radius itself.
  EXPECT_NEAR(base.x1, 179.2 * std::cos(std::numbers::pi / 8), 1e-9);  // flats face the item's axes
  EXPECT_NEAR(base.z1, 108, 1e-9);
  // Nine faces make one eight-sided prism with its top. The shaft is the last of the three prisms,
  // so it is read from face 18.
  EXPECT_NEAR(bounds_of(fs, 18, 27).z0, 108, 1e-9);
  EXPECT_NEAR(bounds_of(fs, 18, 27).z1, 2592, 1e-9);

  fs.clear();
  V::_mk_pillar_deco(fs, 0, 0, 0, 360, 360, 2700, MAIN, ACC);
  ASSERT_EQ(fs.size(), 20u + 25u + 25u);
  // Each end is stepped: 5.5 % of 2700 is 148.5, and the wider outer step takes 55 % of that,
  // 81.675. The widths are 360 * 1.16 = 417.6 and 360 * 1.06 = 381.6.
  expect_box(fs, 0, 417.6, 417.6, 0, 81.675);
  expect_box(fs, 5, 381.6, 381.6, 81.675, 148.5);
  expect_box(fs, 10, 381.6, 381.6, 2551.5, 2618.325);
  expect_box(fs, 15, 417.6, 417.6, 2618.325, 2700);
  const Bounds band = bounds_of(fs, 45, 70);
  EXPECT_NEAR(band.x1, 190.8, 1e-9);
  // The band is 2.5 % of the height, 67.5, centred on 1350, so it reaches 33.75 to either side.
  EXPECT_NEAR(band.z0, 1316.25, 1e-9);
  EXPECT_NEAR(band.z1, 1383.75, 1e-9);
  EXPECT_EQ(fs[45].mat, "stone");
}

TEST(SlabBoards, StripsRunAlongTheLongerSide) {
  struct Case {
    bool wood;
    double w, d, h;
    std::vector<std::array<double, 6>> strips;  // w, d, z0, z1, mx, my
  };
  // Concrete strips are 60 shorter than the board and sit 12 % of the short side off centre (600 *
  // 0.12 = 72). Equal sides choose x. On the 50 x 40 board 50 - 60 would be negative, so the
  // length is held at 60, longer than the board. Wood strips are 40 shorter, with the outer two at
  // 1220 * 0.2 = 244.
  const Case cases[] = {
      {false, 3000, 600, 120, {{2940, 14, 120.5, 121.5, 0, -72}, {2940, 14, 120.5, 121.5, 0, 72}}},
      {false, 600, 3000, 120, {{14, 2940, 120.5, 121.5, -72, 0}, {14, 2940, 120.5, 121.5, 72, 0}}},
      {false, 600, 600, 120, {{540, 14, 120.5, 121.5, 0, -72}, {540, 14, 120.5, 121.5, 0, 72}}},
      {false, 50, 40, 120, {{60, 14, 120.5, 121.5, 0, -4.8}, {60, 14, 120.5, 121.5, 0, 4.8}}},
      {true,
       2440,
       1220,
       18,
       {{2400, 8, 18.4, 19.2, 0, -244}, {2400, 8, 18.4, 19.2, 0, 0}, {2400, 8, 18.4, 19.2, 0, 244}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.d);
    // The two wood builders must give identical geometry, so they share one row of expected
    // strips.
    for (auto fn :
         c.wood ? std::vector{V::_mk_slab_wood, V::_mk_woodfloor_deck} : std::vector{V::_mk_slab_pc}) {
      std::vector<V::Face> fs;
      fn(fs, 0, 0, 0, c.w, c.d, c.h, MAIN, ACC);
      ASSERT_EQ(fs.size(), 5 * (1 + c.strips.size()));
      expect_box(fs, 0, c.w, c.d, 0, c.h);
      for (std::size_t k = 0; k < c.strips.size(); ++k) {
        const auto& s = c.strips[k];
        // The board itself takes faces 0 to 4, which puts strip k at face 5 * (k + 1).
        expect_box(fs, 5 * (k + 1), s[0], s[1], s[2], s[3], s[4], s[5]);
        EXPECT_EQ(fs[5 * (k + 1)].mat, "stone");
      }
    }
  }
  // A turned board keeps its strips along its own x axis.
  std::vector<V::Face> fs;
  // A quarter turn sends the local point (0, -72) to (72, 0), so the first strip ends up on the +x
  // side and runs along y.
  V::_mk_slab_pc(fs, 0, 0, std::numbers::pi / 2, 3000, 600, 120, MAIN, ACC);
  expect_box(fs, 5, 14, 2940, 120.5, 121.5, 72, 0);
}

TEST(TimberFloors, JoistPiecesAndCaps) {
  std::vector<V::Face> fs;
  V::_mk_woodfloor_sq(fs, 0, 0, 0, 3600, 50, 150, MAIN, ACC);
  ASSERT_EQ(fs.size(), 25u);
  // The two 4 mm caps come off the length first, 3600 - 8 = 3592, and the rest is split into three
  // equal pieces of about 1197.3.
  const double seg = 3592.0 / 3;
  for (int i = 0; i < 3; ++i) expect_box(fs, std::size_t(5 * i), seg, 50, 0, 150, seg * (i - 1));
  expect_box(fs, 15, 4, 50, 0, 150, -1798);
  expect_box(fs, 20, 4, 50, 0, 150, 1798);
  EXPECT_EQ(fs[15].mat, "stone");
  // The split falls between body lengths of 1220 (1228 - 8, one piece) and 1221 (two pieces). At a
  // width of 6 the caps alone would need 8, so the body is held at 4 instead of going negative.
  for (auto [w, n] : {std::pair{1228.0, 1}, {1229.0, 2}, {6.0, 1}}) {
    fs.clear();
    V::_mk_woodfloor_sq(fs, 0, 0, 0, w, 50, 150, MAIN, ACC);
    EXPECT_EQ(fs.size(), std::size_t(5 * n + 10)) << w;
    if (w < 8) expect_box(fs, 0, 4, 50, 0, 150);
  }

  // Log 3600 x 140 x 140: a 12-gon touching 0 and 140, body in three pieces, 4 mm caps.
  fs.clear();
  V::_mk_woodfloor_log(fs, 0, 0, 0, 3600, 140, 140, MAIN, ACC);
  // Three pieces of twelve sides plus two end faces make 38 for the body; each cap is a single
  // piece of 12 + 2 = 14.
  ASSERT_EQ(fs.size(), 3u * 12 + 2 + 2 * 14);
  const Bounds body = bounds_of(fs, 0, 38);
  EXPECT_NEAR(body.x0, -1796, 1e-9);
  EXPECT_NEAR(body.x1, 1796, 1e-9);
  EXPECT_NEAR(body.z0, 0, 1e-9);
  EXPECT_NEAR(body.z1, 140, 1e-9);
  EXPECT_NEAR(body.d(), 140, 1e-9);
  const Bounds cap = bounds_of(fs, 38, 52);
  EXPECT_NEAR(cap.x0, -1800, 1e-9);
  EXPECT_NEAR(cap.x1, -1796, 1e-9);
  fs.clear();
  V::_mk_woodfloor_log(fs, 0, 0, 0, 3600, 100, 140, MAIN, ACC);
  // A log 100 across in a 140 high item is centred at height 70, hence 20 to 120.
  EXPECT_NEAR(bounds_of(fs, 0, 38).z0, 20, 1e-9);
  EXPECT_NEAR(bounds_of(fs, 0, 38).z1, 120, 1e-9);
  fs.clear();
  V::_mk_woodfloor_log(fs, 0, 0, 0, 3600, 8, 140, MAIN, ACC);
  // A depth of 8 is raised to a diameter of 20.
  EXPECT_NEAR(bounds_of(fs, 0, 38).d(), 20, 1e-9);
}

TEST(TimberFloors, BadSizesDrawNothingAndHugeLengthsAreCapped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  using Fn = void (*)(std::vector<V::Face>&, double, double, double, double, double, double,
                      const V::MatColor&, const V::MatColor&);
  for (Fn fn : {V::_mk_pillar, V::_mk_pillar_round, V::_mk_pillar_oct, V::_mk_pillar_deco, V::_mk_slab_pc,
                V::_mk_slab_wood, V::_mk_woodfloor_sq, V::_mk_woodfloor_log, V::_mk_woodfloor_deck}) {
    std::vector<V::Face> fs;
    // One vector takes both calls, so a face from either the NaN width or the infinite height
    // makes the check below fail.
    fn(fs, 0, 0, 0, nan, 100, 100, MAIN, ACC);
    fn(fs, 0, 0, 0, 100, 100, std::numeric_limits<double>::infinity(), MAIN, ACC);
    EXPECT_TRUE(fs.empty());
  }
  std::vector<V::Face> fs;
  V::_mk_woodfloor_sq(fs, 0, 0, 0, 1e300, 50, 150, MAIN, ACC);
  // Dividing 1e300 into pieces of at most 1220 would ask for roughly 8e296 boxes. The count stops
  // at 10000, and the two caps add ten faces.
  EXPECT_EQ(fs.size(), 5u * 10000 + 10);
}

TEST(BeamAxis, BarAndTopStripPastBothEnds) {
  std::vector<V::Face> fs;
  V::_beam_axis(fs, 100, 200, 0, 600, 400, ACC);
  ASSERT_EQ(fs.size(), 10u);
  // The bar overshoots the beam by 120 at both ends (600 + 240 = 840) and is 24 high around
  // mid-height 200. The strip is 6 thick and ends 0.5 above the beam's top at 400.
  expect_box(fs, 0, 840, 24, 188, 212, 100, 200);
  expect_box(fs, 5, 840, 24, 394.5, 400.5, 100, 200);
  for (const auto& f : fs) EXPECT_EQ(f.mat, "stone");
  fs.clear();
  V::_beam_axis(fs, 0, 0, std::numbers::pi / 2, 600, 400, ACC);
  expect_box(fs, 0, 24, 840, 188, 212);

  // In the furniture step: the plain beam box and its axis line, which carries no pattern.
  QTemporaryDir dir;
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(QColor(100, 150, 200));
  const QString png = dir.filePath("p.png");
  ASSERT_TRUE(img.save(png));
  M::Project p;
  V::Scene s(p);
  fs.clear();
  s._add_furniture(fs, item("beam", Value{{"tex", png.toStdString()}}));
  ASSERT_EQ(fs.size(), 15u);
  EXPECT_TRUE(fs[0].tex);
  EXPECT_FALSE(fs[5].tex);
  // Taking off the 120 at either end leaves 3000, the length this item has without a size being
  // set.
  EXPECT_NEAR(bounds_of(fs, 5, 10).w(), 3240, 1e-9);
}

TEST(FurnSurface, PatternAndTint) {
  QTemporaryDir dir;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(QColor(100, 150, 200));
  const QString png = dir.filePath("p.png");
  ASSERT_TRUE(img.save(png));
  const QColor ref(120, 120, 120);
  // Rebuilt for every call because _furn_surface changes the faces in place. Faces 5 to 9 belong
  // to the item under test, and 5 is the start index passed in.
  auto fresh = [&] {
    std::vector<V::Face> fs;
    V::_box(fs, 0, 0, 0, 1000, 500, 800, QColor(9, 9, 9));  // another item, never touched
    V::_box(fs, 0, 0, 0, 600, 300, 900, ref);
    fs[6].col = QColor(200, 200, 200);  // 80 above the main colour: lightened by the full 1.25
    fs[7].col = QColor(40, 40, 40);     // 80 below: darkened to 0.75
    return fs;
  };
  // No usable path: unchanged.
  for (const Value& at : {Value::object(), Value{{"tex", ""}}, Value{{"tex", "/no/such.png"}},
                          Value{{"tex", 12.0}}, Value{{"tex", "C:\\a\\b.png"}}}) {
    auto fs = fresh();
    V::_furn_surface(fs, 5, at, ref);
    for (const auto& f : fs) EXPECT_FALSE(f.tex);
    EXPECT_EQ(fs[5].col, ref);
  }
  auto fs = fresh();
  V::_furn_surface(fs, 5, Value{{"tex", png.toStdString()}}, ref);
  EXPECT_FALSE(fs[0].tex);
  EXPECT_EQ(fs[0].col, QColor(9, 9, 9));
  const QColor avg(100, 150, 200);
  // The image has a single colour, so its average is exactly that colour and the expected tints
  // can be computed from it.
  EXPECT_EQ(fs[5].col, avg);
  EXPECT_EQ(fs[6].col, avg.lighter(125));
  // Luminance 0 against 255 is the strongest darkening there is, so it meets the same lower limit
  // as 40 against 120.
  EXPECT_EQ(fs[7].col, V::_tint_lum(avg, 0.0, 255.0));
  ASSERT_TRUE(fs[5].tex && fs[5].tex->basis);
  EXPECT_EQ(fs[5].tex->png, png.toStdString());
  EXPECT_NEAR(fs[5].tex->basis->su, 600, 1e-9);  // stretched once over the face
  EXPECT_NEAR(fs[5].tex->basis->sv, 900, 1e-9);
  fs = fresh();
  V::_furn_surface(fs, 5, Value{{"tex", png.toStdString()}, {"tex_tile", 300.0}}, ref);
  // A tile size applies along both directions of a face, the top included, in place of the 600 and
  // 900 stretch.
  EXPECT_NEAR(fs[5].tex->basis->su, 300, 1e-9);
  EXPECT_NEAR(fs[9].tex->basis->sv, 300, 1e-9);
  fs = fresh();
  V::_furn_surface(fs, 5, Value{{"tex", png.toStdString()}, {"tex_tile", std::nan("")}}, ref);
  // A NaN tile size counts as no tile size, so the picture is stretched over the face again.
  EXPECT_NEAR(fs[5].tex->basis->su, 600, 1e-9);
}

TEST(BuilderRows, KindsReachTheirBuilders) {
  M::Project p;
  V::Scene s(p);
  for (auto [key, n] : {std::pair{"pillar", 15u}, {"pillar_oct", 27u}, {"stair_spiral", 3u * 18 + 5}}) {
    std::vector<V::Face> fs;
    s._add_furniture(fs, item(key));
    // The pillar counts equal those of the direct builder calls in the Pillars test: the number of
    // faces does not depend on the item's size.
    EXPECT_EQ(fs.size(), n) << key;
  }
}

TEST(FurnitureMaps, RecordsFromTheMaterialRow) {
  // Paths, stems and memoising are shared with the sofa's records and tested there.
  namespace F = orvu::furmat;
  F::TextureMaps memo;
  struct Case {
    const char* key;
    double tile, ns, rough, metal;
  };
  for (const Case& c : {Case{"wood", 0.55, 0.6, 0.42, 0.0}, Case{"steel", 0.18, 0.2, 0.22, 1.0},
                        Case{"carpet", 0.42, 1.1, 1.0, 0.0}, Case{"no such", 0.6, 0.1, 0.76, 0.0}}) {
    const F::MapsRef m = memo(c.key);
    EXPECT_DOUBLE_EQ(m->tile, c.tile) << c.key;
    EXPECT_DOUBLE_EQ(m->ns, c.ns) << c.key;
    EXPECT_DOUBLE_EQ(m->roughness, c.rough) << c.key;
    EXPECT_DOUBLE_EQ(m->metalness, c.metal) << c.key;
    EXPECT_TRUE(m->neutral);
  }
  EXPECT_TRUE(memo("no such")->png.ends_with("/furmat/matte_a.png"));
  // Compares the record references themselves, so the shared lookup must hand back one memoised
  // record and not two equal ones.
  EXPECT_EQ(F::maps("oak"), F::maps("oak"));
  EXPECT_EQ(orvu::get(F::info(""), "pat").get<std::string>(), "smooth");
}
