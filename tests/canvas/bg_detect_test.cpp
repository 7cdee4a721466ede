// The colour-pick wall detector: band steps on small hand-made lists, and
// whole detections on drawn plans.

#include "bg_detect/bands.h"
#include "bg_detect/bg_detect.h"
#include "bg_detect/image_prep.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace B = orvu::bg_detect;
using orvu::Value;
using B::Band;
using B::Bands;

namespace {

// A white sheet with black wall rectangles drawn `px` pixels thick.
QImage plan_image(int w, int h, int px, const QColor& ink = Qt::black) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  const int x0 = w / 10, y0 = h / 10, x1 = w - w / 10, y1 = h - h / 10;
  p.drawRect(x0, y0, x1 - x0, px);        // top
  p.drawRect(x0, y1 - px, x1 - x0, px);   // bottom
  p.drawRect(x0, y0, px, y1 - y0);        // left
  p.drawRect(x1 - px, y0, px, y1 - y0);   // right
  p.drawRect(w / 2, y0, px, (y1 - y0) / 2);  // a partition
  return img;
}

Value bg10() { return Value{{"x", 0.0}, {"y", 0.0}, {"mpp", 10.0}, {"rot", 0.0}}; }

}  // namespace

TEST(BgBands, MergeJoinAndUnifyFollowTheirRules) {
  const Bands m = B::_merge({{0, 100, 10, 8}, {90, 190, 12, 10}}, 3, 4);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], (Band{0, 190, 11, 9}));
  // Gap exactly gap_px fuses, one more does not.
  EXPECT_EQ(B::_merge({{0, 100, 10, 8}, {103, 200, 10, 8}}, 3, 4).size(), 1u);
  EXPECT_EQ(B::_merge({{0, 100, 10, 8}, {104, 200, 10, 8}}, 3, 4).size(), 2u);

  // A piece sorted after the kept band but starting before it widens it: no wall piece is lost.
  const Bands j = B::_join_bands({{100, 300, 10.4, 8}, {50, 120, 10.5, 8}}, 50, 3, 6);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].a0, 50);
  EXPECT_EQ(j[0].a1, 300);

  const auto [uh, uv, med] = B::_unify_thick({{0, 1, 0, 10}, {0, 1, 0, 10}, {0, 1, 0, 10}}, {{0, 1, 0, 4}, {0, 1, 0, 20}}, 7);
  EXPECT_EQ(med, 10);
  EXPECT_EQ(uv[0].h, 10);
  EXPECT_EQ(uv[1].h, 10);
  EXPECT_EQ(std::get<2>(B::_unify_thick({}, {}, 7)), 7);
}

TEST(BgBands, ColinearSnapAndPrune) {
  EXPECT_TRUE(B::_colinear({0, 100, 50, 10}, {80, 200, 55, 10}, 100, 100));
  EXPECT_FALSE(B::_colinear({0, 100, 50, 10}, {80, 200, 55.5, 10}, 100, 100));
  EXPECT_TRUE(B::_colinear({0, 100, 0, 4}, {150, 250, 6, 4}, 3, 6));
  EXPECT_FALSE(B::_colinear({0, 100, 0, 4}, {109, 250, 1, 9}, 3, 6, 0.12, 8.0));  // far test, thickness

  Bands h{{10, 95, 50, 8}};
  B::_snap(h, {{0, 200, 100, 8}, {0, 200, 5, 8}}, 5);
  EXPECT_EQ(h[0].a0, 5);
  EXPECT_EQ(h[0].a1, 100);

  const auto [ph, pv] = B::_prune_short({{0, 10, 0, 4}, {0, 100, 5, 4}}, {{0, 8, 10, 4}}, 2, 50, 8);
  ASSERT_EQ(ph.size(), 2u);  // the short one has a corner on the vertical band
  EXPECT_EQ(pv.size(), 1u);  // length 8 = min_any, corner on the kept short band
}

TEST(BgBands, ScanPairsThinLinesAndCountsThickSections) {
  cv::Mat m = cv::Mat::zeros(120, 200, CV_8U);
  m(cv::Rect(0, 10, 200, 2)).setTo(255);   // two thin lines 10 apart: one wall drawn by its outlines
  m(cv::Rect(0, 20, 200, 2)).setTo(255);
  m(cv::Rect(0, 30, 200, 20)).setTo(255);  // too thick for a wall section
  B::ScanStat st;
  // With fewer than three thick bands the long thin lines stand in for walls.
  const Bands few = B::_bands(m, 5, 4, 12, 0, &st);
  ASSERT_EQ(few.size(), 2u);
  EXPECT_DOUBLE_EQ(few[0].h, 4);
  EXPECT_EQ(st.bad, 200 * 20);
  EXPECT_EQ(st.tot, 200 * 24);

  for (const int y : {60, 75, 90}) m(cv::Rect(0, y, 200, 6)).setTo(255);
  const Bands b = B::_bands(m, 5, 4, 12, 0);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_DOUBLE_EQ(b[3].c, 15.5);
  EXPECT_DOUBLE_EQ(b[3].h, 12);
}

TEST(BgPrep, RgbContrastAndStrokeWidth) {
  QImage a(5, 2, QImage::Format_ARGB32);
  a.fill(Qt::transparent);
  const auto rgb = B::_rgb(&a);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->cols, 5);
  EXPECT_EQ(rgb->at<cv::Vec3b>(1, 4), cv::Vec3b(255, 255, 255));
  EXPECT_FALSE(B::_rgb(nullptr));
  QImage none;
  EXPECT_FALSE(B::_rgb(&none));

  EXPECT_EQ(B::_thick_ref(cv::Mat::zeros(50, 50, CV_8U)), 0.0);
  cv::Mat m = cv::Mat::zeros(100, 400, CV_8U);
  m(cv::Rect(0, 40, 400, 12)).setTo(255);
  EXPECT_NEAR(B::_thick_ref(m), 12.0, 1.0);
}

TEST(BgDetect, FindsTheWallsOfAPlanLongestFirst) {
  const QImage img = plan_image(1000, 700, 12);
  const auto [walls, info] = B::detect_walls_by_color(bg10(), img, {1000.0 + 60.0, 700.0 + 60.0});
  ASSERT_FALSE(info.contains("error")) << info.dump();
  ASSERT_GE(walls.size(), 5u);
  for (std::size_t i = 1; i < walls.size(); ++i) EXPECT_GE(walls[i - 1].length, walls[i].length);
  EXPECT_NEAR(walls.front().length, 8000.0, 300.0);
  EXPECT_NEAR(walls.front().thick, 120.0, 15.0);
  std::vector<std::string> keys;
  for (const auto& [k, v] : info.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"n", "h", "v", "ink", "tol", "u", "scale", "blk", "th", "minlen",
                                            "color", "ms"}));
  EXPECT_EQ(info["color"], Value::array({0, 0, 0}));
  EXPECT_EQ(info["n"], std::int64_t(walls.size()));
}

TEST(BgDetect, RefusesWithAReason) {
  const QImage img = plan_image(1000, 700, 12);
  struct Case {
    const char* what;
    orvu::geom::Point at;
    QImage image;
    const char* starts;
  };
  const Case cases[] = {
      {"outside", {10000.0, 10.0}, img, "没点在图纸上"},
      {"paper", {3000.0, 3000.0}, img, "吸到的区域太小/太大"},
      {"null image", {10.0, 10.0}, QImage(), "底图读不出来"},
  };
  for (const auto& c : cases) {
    const auto [walls, info] = B::detect_walls_by_color(bg10(), c.image, c.at);
    EXPECT_TRUE(walls.empty()) << c.what;
    EXPECT_EQ(info.size(), 1u) << c.what;
    EXPECT_TRUE(info.value("error", "").starts_with(c.starts)) << c.what << ": " << info.dump();
  }
}

TEST(BgDetect, KeepsTheWorkingImageWithinItsPixelBudget) {
  // Strokes 4 px thick ask for scale 3; a 3000 x 2000 scan may only grow to 24 Mpx.
  const QImage img = plan_image(3000, 2000, 4);
  const auto [walls, info] = B::detect_walls_by_color(bg10(), img, {3000.0 + 20.0, 2000.0 + 20.0});
  ASSERT_FALSE(info.contains("error")) << info.dump();
  EXPECT_DOUBLE_EQ(info["scale"].get<double>(), 2.0);
}
