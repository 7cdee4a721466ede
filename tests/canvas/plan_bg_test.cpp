/*
 * Checks the functions behind the underlay without a canvas: reading and building the record,
 * mapping between pixels and plan, loading images through a cache, and snapping a point to dark
 * pixels. A snap takes a plan point through the record's transform into the image, looks for ink
 * in a window there and maps the hit back to the plan. The record may come from a file, so many
 * cases feed it missing keys, wrong types and non-finite numbers. The image cache is shared state,
 * which is why its test clears it first.
 */
#include "plan_bg/plan_bg.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace BG = orvu::plan_bg;
using orvu::Value;
using orvu::geom::Point;

namespace {

// Only the given keys are set, so whatever a test leaves out exercises the fallback for a missing
// key.
BG::PlanBg rec_with(Value extra) {
  BG::PlanBg r = Value::object();
  for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
  return r;
}

QImage white(int w = 400, int h = 200) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// The column runs over the full height, so ink lies evenly above and below a point well inside the
// image and a snap changes only its x.
void column(QImage& img, int x, int grey) {
  for (int y = 0; y < img.height(); ++y) img.setPixel(x, y, qRgb(grey, grey, grey));
}

// Plan points equal pixel coordinates.
const BG::PlanBg UNIT = rec_with({{"path", "x.png"}, {"mpp", 1}, {"x", 0}, {"y", 0}, {"rot", 0}});

}  // namespace

TEST(PlanBgRecord, MakeWithoutImageAndDefaults) {
  const auto r = BG::make("a.png", std::nullopt);
  const std::vector<std::string> keys{"path", "w", "h", "x", "y", "mpp", "rot", "alpha", "on", "snap"};
  std::vector<std::string> got;
  for (auto it = r.begin(); it != r.end(); ++it) got.push_back(it.key());
  // Compared as lists, so the order of the keys counts as well as their names.
  EXPECT_EQ(got, keys);
  EXPECT_EQ(r["w"], 0);
  EXPECT_EQ(r["mpp"], 10.0);
  EXPECT_EQ(r["alpha"], 255);
  EXPECT_TRUE(r["on"].get<bool>() && r["snap"].get<bool>());
  EXPECT_TRUE(r["w"].is_number_integer());

  // The values follow 12000 over the width: 12000 / 1200 = 10 and 12000 / 4000 = 3. For 30 pixels
  // that gives 400 and for 300000 it gives 0.04, which are clamped to 300 and 0.05.
  EXPECT_DOUBLE_EQ(BG::default_mpp(QImage(1200, 800, QImage::Format_RGB32)), 10.0);
  EXPECT_DOUBLE_EQ(BG::default_mpp(QImage(4000, 3000, QImage::Format_RGB32)), 3.0);
  EXPECT_DOUBLE_EQ(BG::default_mpp(QImage(30, 10, QImage::Format_RGB32)), 300.0);
  EXPECT_DOUBLE_EQ(BG::default_mpp(QImage(300000, 1, QImage::Format_Mono)), 0.05);
}

TEST(PlanBgRecord, ScaleReading) {
  struct Case {
    Value mpp;
    double want;
  };
  // Zero, negative, null, NaN and text that is no number fall back to 10. A positive number out of
  // range is clamped instead, and text holding a number is read.
  const Case cases[] = {{0, 10.0},     {-5, 10.0},      {nullptr, 10.0}, {"abc", 10.0},
                        {1000, 300.0}, {0.01, 0.05},    {"2.5", 2.5},    {std::nan(""), 10.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(BG::mpp_of(rec_with({{"mpp", c.mpp}})), c.want) << c.mpp.dump();
  EXPECT_DOUBLE_EQ(BG::mpp_of(Value::object()), 10.0);
}

TEST(PlanBgRecord, TransformsAndCorners) {
  const auto r = rec_with({{"x", 100}, {"y", 50}, {"mpp", 2}, {"rot", 90}});
  // At scale 2 the pixel (10, 0) is 20 along x; the quarter turn makes that 20 along y, so it
  // lands on (100, 70). In the same way (0, 10) goes to (80, 50).
  const Point a = BG::px_to_world(r, 10, 0), b = BG::px_to_world(r, 0, 10);
  EXPECT_NEAR(a.x, 100, 1e-9);
  EXPECT_NEAR(a.y, 70, 1e-9);
  EXPECT_NEAR(b.x, 80, 1e-9);
  EXPECT_NEAR(b.y, 50, 1e-9);
  for (const auto& rr : {r, rec_with({{"x", -3.5}, {"mpp", 0.37}, {"rot", 33.3}}), Value(Value::object())}) {
    const Point p = BG::px_to_world(rr, 123.25, -7.5);
    const auto [u, v] = BG::world_to_px(rr, p);
    EXPECT_NEAR(u, 123.25, 1e-9);
    EXPECT_NEAR(v, -7.5, 1e-9);
  }
  const auto c = BG::corners(rec_with({{"w", 100}, {"h", 50}, {"mpp", 10}}));
  const Point want[] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i], want[i]);
  // The 1000 × 500 rectangle turns about its own origin, so it covers x from -500 to 0 and y from
  // 0 to 1000.
  const auto bb = BG::bounds(rec_with({{"w", 100}, {"h", 50}, {"mpp", 10}, {"rot", 90}}));
  EXPECT_NEAR(bb[0], -500, 1e-9);
  EXPECT_NEAR(bb[3], 1000, 1e-9);
  // Wrong types and non-finite numbers from a file read as 0.
  const Point q = BG::px_to_world(rec_with({{"x", "12"}, {"y", std::nan("")}, {"rot", "x"}, {"mpp", 1}}), 1, 2);
  EXPECT_EQ(q, (Point{1, 2}));
}

TEST(PlanBgRecord, SizeFromRecordOrImage) {
  using Size = std::pair<std::int64_t, std::int64_t>;
  const QImage img(640, 480, QImage::Format_RGB32);
  // One missing side makes the image supply both: the answer is 640 × 480, not a mixture such as
  // 640 × 5.
  EXPECT_EQ(BG::size_px(rec_with({{"w", 0}, {"h", 5}}), img), Size(640, 480));
  EXPECT_EQ(BG::size_px(rec_with({{"w", 800}, {"h", 600}}), img), Size(800, 600));
  EXPECT_EQ(BG::size_px(rec_with({{"w", 0}, {"h", 5}})), Size(0, 5));
}

TEST(PlanBgRecord, SetScaleKeepsAnchorAndCalibration) {
  auto r = rec_with({{"x", 30}, {"y", -20}, {"mpp", 4}, {"rot", 25}});
  const Point anchor{517.3, 208.9};
  const auto [u, v] = BG::world_to_px(r, anchor);
  BG::set_scale(r, anchor, 1.23456789);
  EXPECT_EQ(r["mpp"], 1.2346);
  const Point back = BG::px_to_world(r, u, v);
  // The stored scale is rounded to four decimals, so it may be off by 0.00005 per pixel; the
  // tolerance grows with the pixel's distance from the record's origin.
  EXPECT_NEAR(back.x, anchor.x, 0.00005 * std::hypot(u, v) + 1e-9);
  EXPECT_NEAR(back.y, anchor.y, 0.00005 * std::hypot(u, v) + 1e-9);
  // Setting 0 clamps to the lower limit, whereas a stored 0 is read as the default 10.
  BG::set_scale(r, anchor, 0.0);
  EXPECT_EQ(r["mpp"], 0.05);

  const auto s10 = rec_with({{"mpp", 10}});
  EXPECT_DOUBLE_EQ(BG::scale_from_calibration(s10, {0, 0}, {1000, 0}, 3600), 36.0);
  // Points that coincide, or a length of 0, give no scale, so the record's current one comes back.
  EXPECT_DOUBLE_EQ(BG::scale_from_calibration(s10, {5, 5}, {5, 5}, 3600), 10.0);
  EXPECT_DOUBLE_EQ(BG::scale_from_calibration(s10, {0, 0}, {1000, 0}, 0), 10.0);
}

TEST(PlanBgRecord, LoadCachesAndRevalidates) {
  BG::_clear_cache();
  QTemporaryDir dir;
  auto path = [&](int i) { return dir.filePath(QString("p%1.png").arg(i)).toStdString(); };
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(white(10 + i, 10).save(QString::fromStdString(path(i))));

  auto a = BG::load(path(0));
  ASSERT_TRUE(a);
  EXPECT_EQ(BG::load(path(0))->cacheKey(), a->cacheKey());  // a hit hands out the same image
  ASSERT_TRUE(white(77, 9).save(QString::fromStdString(path(0))));  // other size on disk
  // A hit is checked against the file, and the new image replaces the old entry: the count below
  // is 5 for five paths.
  EXPECT_EQ(BG::load(path(0))->width(), 77);

  for (int i = 1; i < 5; ++i) BG::load(path(i));
  EXPECT_EQ(BG::_cache_size(), 5u);
  // The sixth path finds the cache full; it is emptied as a whole and only the new image remains.
  BG::load(path(5));
  EXPECT_EQ(BG::_cache_size(), 1u);

  EXPECT_FALSE(BG::load(""));
  EXPECT_FALSE(BG::load(dir.filePath("missing.png").toStdString()));
  // The temporary stream closes at the end of the statement, so the text is on disk before load
  // reads it.
  std::ofstream(dir.filePath("junk.png").toStdString()) << "not an image";
  EXPECT_FALSE(BG::load(dir.filePath("junk.png").toStdString()));
  EXPECT_FALSE(BG::load(dir.path().toStdString()));  // a folder
  EXPECT_FALSE(BG::has_image(Value::object()));
  // The record has size 0 × 0 here; what counts is that its path leads to a readable image.
  EXPECT_TRUE(BG::has_image(BG::make(path(1), std::nullopt)));
}

TEST(PlanBgSnap, EdgeAndPointSnapping) {
  QImage band = white();
  for (int x = 100; x <= 102; ++x) column(band, x, 0);
  const auto e = BG::edge_snap(UNIT, band, {104.3, 50.0});
  ASSERT_TRUE(e);
  EXPECT_NEAR(e->x, 101.328, 1e-3);
  EXPECT_NEAR(e->y, 50.0, 1e-9);
  const auto p = BG::point_snap(UNIT, band, {104.3, 50.0});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 102.0, 1e-9);
  EXPECT_NEAR(p->y, 50.0, 1e-9);
  // Column 102 is 3.2 pixels away and is refused, while the 2.3 pixels above were accepted.
  EXPECT_FALSE(BG::point_snap(UNIT, band, {105.2, 50.0}));

  QImage dot = white();
  // The dot is 2.4 pixels off on both axes. Only the diagonal, 3.39, is too long for point_snap,
  // so its limit applies to the whole move; edge_snap still follows.
  dot.setPixel(100, 48, qRgb(0, 0, 0));
  EXPECT_FALSE(BG::point_snap(UNIT, dot, {102.4, 50.4}));  // a move of 3.39 px is refused
  const auto d = BG::edge_snap(UNIT, dot, {102.4, 50.4});
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->x, 100.0, 1e-9);
  EXPECT_NEAR(d->y, 48.0, 1e-9);

  // Rotated record: the same band found through the transform.
  auto turned = UNIT;
  turned["rot"] = 90;
  // Under a quarter turn the plan point (-50, 104.3) is the pixel (104.3, 50), the same spot as in
  // the unrotated case.
  const auto t = BG::edge_snap(turned, band, {-50.0, 104.3});
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->x, -50.0, 1e-9);
  EXPECT_NEAR(t->y, 101.328, 1e-3);
}

TEST(PlanBgSnap, InkBandAndRefusals) {
  auto with_columns = [](std::vector<std::pair<int, int>> cols) {
    QImage img = white();
    for (auto [x, g] : cols) column(img, x, g);
    return img;
  };
  EXPECT_FALSE(BG::edge_snap(UNIT, with_columns({{100, 190}, {101, 190}}), {101.0, 50.0}));
  EXPECT_TRUE(BG::edge_snap(UNIT, with_columns({{100, 182}, {101, 182}}), {101.0, 50.0}));
  // Both columns are 2 pixels away, so equal weights would give 102; the darker one pulls the
  // result to 100.824. At grey 40 the second column is too light beside black and no longer
  // counts.
  const auto two = BG::edge_snap(UNIT, with_columns({{100, 0}, {104, 20}}), {102.0, 50.0});
  ASSERT_TRUE(two);
  EXPECT_NEAR(two->x, 100.824, 1e-3);
  EXPECT_NEAR(BG::edge_snap(UNIT, with_columns({{100, 0}, {104, 40}}), {102.0, 50.0})->x, 100.0, 1e-9);

  QImage grey = white();
  grey.fill(qRgb(150, 150, 150));
  // Grey 150 is darker than the 182 accepted above, but an even area has no contrast and so no
  // edge.
  EXPECT_FALSE(BG::edge_snap(UNIT, grey, {50, 50}));
  EXPECT_FALSE(BG::edge_snap(UNIT, white(), {50, 50}));
  const QImage band = with_columns({{100, 0}});
  EXPECT_FALSE(BG::edge_snap(UNIT, band, {100, 50}, 0));
  // Such coordinates do not fit an integer pixel index, so they have to be refused before any
  // conversion.
  for (const Point far : {Point{1e300, 50}, Point{-1e18, 1e18}, Point{INFINITY, 50}, Point{NAN, 50}})
    EXPECT_FALSE(BG::edge_snap(UNIT, band, far));
  EXPECT_FALSE(BG::edge_snap(Value::object(), band, {100, 50}));
  EXPECT_FALSE(BG::edge_snap(UNIT, std::nullopt, {100, 50}));
  EXPECT_FALSE(BG::edge_snap(UNIT, QImage(), {100, 50}));
}

TEST(PlanBgSnap, WindowCentreAndPixelReads) {
  // Ink at columns 94 and 112: a window of radius 8 centred on 102 reaches
  // only 94..110, one centred on 104 only 96..112.
  QImage img = white();
  column(img, 94, 0);
  column(img, 112, 0);
  // The halves round to the even neighbour: 102.5 to 102 and 103.5 to 104. Rounding 102.5 up to
  // 103 would give the window 95..111, which misses both columns.
  EXPECT_NEAR(BG::edge_snap(UNIT, img, {102.5, 50})->x, 94.0, 1e-9);
  EXPECT_NEAR(BG::edge_snap(UNIT, img, {103.5, 50})->x, 112.0, 1e-9);

  QImage tiny = white(3, 2);
  tiny.setPixel(0, 0, qRgb(0, 0, 0));
  const auto& buf = BG::_lum(tiny);
  // -0.5 still reads the black pixel at column 0, so the coordinate is not floored; from -1 on,
  // and from the width 3 on, the outside reads as white.
  EXPECT_EQ(BG::_px(buf, -0.5, 0), 0);
  EXPECT_EQ(BG::_px(buf, -1.0, 0), 255);
  EXPECT_EQ(BG::_px(buf, 3, 0), 255);
  EXPECT_EQ(BG::_px(buf, 1e300, 0), 255);
}
