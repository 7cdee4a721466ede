#include "render/dims_table.h"
#include "render/grid.h"
#include "render/sheet.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QPainter>

namespace R = orvu::render;
using orvu::Value;

namespace {

QImage white(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::white);
  return img;
}

bool is_white(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }

// Counts pixels with a grey value under 160, so faint edge smoothing is left out. QRect's right
// and bottom are inclusive, and r must lie within the image.
int dark_pixels(const QImage& img, QRect r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 160) ++n;
  return n;
}

}  // namespace

TEST(SheetExtras, TitleBlockDateKeepsStoredTextOrGivesToday) {
  EXPECT_EQ(R::title_block_date(Value{{"date", "  2024-01-02 "}}), "2024-01-02");
  const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
  EXPECT_EQ(R::title_block_date(Value{{"date", ""}}), today);
  // A missing record and a date that is not text fall back to today just as an empty string does.
  EXPECT_EQ(R::title_block_date(Value()), today);
  EXPECT_EQ(R::title_block_date(Value{{"date", 0}}), today);
}

TEST(SheetExtras, TitleBlockDrawsFrameAndCellsUnlessDisabled) {
  // The two rectangles are read differently: frame holds two corners, block an origin and a size.
  // The block thus ends at 2015 + 1542 = 3557 and 2271 + 231 = 2502, the frame's bottom right
  // corner.
  const R::Rect4 frame{214, 42, 3557, 2502}, block{2015, 2271, 1542, 231};
  QImage off = white(3600, 2545);
  {
    QPainter p(&off);
    R::paint_title_block(p, 3600, 2545, Value{{"enabled", false}}, frame, block, "一层平面图");
  }
  EXPECT_EQ(dark_pixels(off, off.rect()), 0);

  QImage on = white(3600, 2545);
  {
    QPainter p(&on);
    // No "enabled" key here: the block is drawn unless the key turns it off.
    R::paint_title_block(p, 3600, 2545, Value{{"name", "平面图"}, {"designer", "张三"}}, frame, block,
                         "一层平面图    楼面标高 ±0.000");
  }
  // Frame edges, the block's column edges, and the tag left of the block.
  EXPECT_FALSE(is_white(on, 214, 1000));
  EXPECT_FALSE(is_white(on, 2000, 42));
  EXPECT_FALSE(is_white(on, 3557, 1000));
  // 2015 + 0.4 * 1542 = 2631.8, inside the four columns from 2630.
  EXPECT_GE(dark_pixels(on, QRect(2630, 2280, 4, 1)), 1);  // cx1 = tx0 + 0.4 tw
  // Half the height down is 2271 + 115.5 = 2386.5, inside the five rows from 2384.
  EXPECT_GE(dark_pixels(on, QRect(2900, 2384, 1, 5)), 1);  // cy1 between the rows
  EXPECT_GT(dark_pixels(on, QRect(300, 2271, 1600, 231)), 500);
  // Nothing is drawn inside the drawing area.
  EXPECT_EQ(dark_pixels(on, QRect(300, 100, 3000, 2000)), 0);
}

TEST(SheetExtras, PlanTitleBandWithAccentBar) {
  QImage img = white(800, 300);
  // A dark ground tells the near-white band from untouched pixels.
  img.fill(QColor(10, 10, 10));
  {
    QPainter p(&img);
    R::paint_plan_title(p, 800, 300, "", "x", 60);  // no title: nothing
  }
  EXPECT_EQ(img.pixel(400, 30), qRgb(10, 10, 10));
  {
    QPainter p(&img);
    R::paint_plan_title(p, 800, 300, "一层平面图", "楼面标高 ±0.000", 60);
  }
  EXPECT_EQ(img.pixel(1, 30), qRgb(233, 96, 59));
  EXPECT_GT(qGray(img.pixel(790, 5)), 200);          // the near-white band
  EXPECT_EQ(img.pixel(400, 100), qRgb(10, 10, 10));  // below the band
}

TEST(SheetExtras, CopyrightLineSitsBottomRightAndFollowsTheVariable) {
  // The text is a global that other tests share, so it is put back at the end.
  const std::string saved = R::APP_COPYRIGHT;
  R::APP_COPYRIGHT = "© Test 版权所有";
  QImage img = white(600, 200);
  {
    QPainter p(&img);
    R::paint_copyright(p, 600, 200, 14.0, 255);
  }
  EXPECT_GT(dark_pixels(img, QRect(300, 170, 300, 30)), 20);
  EXPECT_EQ(dark_pixels(img, QRect(0, 0, 600, 150)), 0);

  R::APP_COPYRIGHT = "";
  QImage blank = white(600, 200);
  {
    QPainter p(&blank);
    R::paint_copyright(p, 600, 200);
  }
  EXPECT_EQ(dark_pixels(blank, blank.rect()), 0);
  R::APP_COPYRIGHT = saved;
}

TEST(Grid, DimensionFactorKeepsTextOnPaper) {
  EXPECT_DOUBLE_EQ(R::dim_k_for(3600.0 / R::A3_W), 2.5);
  EXPECT_DOUBLE_EQ(R::dim_k_for(12.0), 3.5);
  EXPECT_DOUBLE_EQ(R::dim_k_for(3.0), 1.0);
  EXPECT_DOUBLE_EQ(R::dim_k_for(0.0), 1.0);
  // NaN fails every comparison, so a clamp can let it through; the factor must still be 1.
  EXPECT_DOUBLE_EQ(R::dim_k_for(std::nan("")), 1.0);
}

TEST(Grid, LinesAtMultiplesAndDenseFamiliesLeftOut) {
  QImage img = white(200, 200);
  {
    QPainter p(&img);
    p.scale(0.1, 0.1);  // 0.1 px per mm: fine lines (10 px apart) drawn, major too
    // The scale passed in matches the painter's. Lines fall every 10 px, major ones every 100 px;
    // row 55 lies between two horizontal lines, so only vertical ones are sampled.
    R::paint_grid(p, 0, 0, 2000, 2000, 0.1, 100.0, 1000.0, QColor(0, 0, 0), QColor(255, 0, 0));
  }
  EXPECT_EQ(img.pixel(10, 55), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(100, 55), qRgb(255, 0, 0));
  EXPECT_TRUE(is_white(img, 15, 55));

  QImage sparse = white(200, 200);
  {
    QPainter p(&sparse);
    p.scale(0.01, 0.01);  // fine spacing 1 px: too dense, left out
    R::paint_grid(p, 0, 0, 20000, 20000, 0.01, 100.0, 1000.0, QColor(0, 0, 0), QColor(255, 0, 0));
  }
  // Major lines are now 10 px apart and stay, while white at x = 15 shows that the 1 px family is
  // gone.
  EXPECT_EQ(sparse.pixel(10, 55), qRgb(255, 0, 0));
  EXPECT_TRUE(is_white(sparse, 15, 55));
}

TEST(SheetExtras, TitleBlockFieldsInFormOrder) {
  std::vector<std::string> keys, labels;
  for (const auto& f : R::_TB_FIELDS) {
    keys.push_back(f.key);
    labels.push_back(f.label);
  }
  // Compares the whole list, so adding, removing or moving a field fails here.
  EXPECT_EQ(keys, (std::vector<std::string>{"company", "contact", "name", "no", "scale", "date", "designer",
                                            "checker"}));
  EXPECT_EQ(labels.front(), "设计单位");
  EXPECT_EQ(labels.back(), "审核");
}

TEST(SheetExtras, ChineseTextRendersAsGlyphs) {
  // Missing glyphs would all draw the same box: two different names must differ.
  auto block = [](const char* company) {
    QImage img = white(800, 120);
    QPainter p(&img);
    R::paint_title_block(p, 800, 120, Value{{"company", company}}, R::Rect4{0, 0, 799, 119},
                         R::Rect4{0, 0, 720, 108});
    p.end();
    // The crop ends at x = 279 and y = 44, short of the cell's edges at 0.4 * 720 = 288 and 108 /
    // 2 = 54, so it holds the company cell's text without those lines.
    return img.copy(QRect(10, 5, 270, 40));
  };
  const QImage a = block("设计院"), b = block("单位名");
  EXPECT_GT(dark_pixels(a, a.rect()), 30);
  EXPECT_NE(a, b);
}
