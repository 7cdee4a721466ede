// Dimension sizes: the size factor, clearances, row offsets, label font and label text.

#include "render/dims_table.h"

#include "models/records.h"

#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <cmath>

namespace R = orvu::render;
using namespace paint_test;

// Pins the number and text helpers behind a dimension label to literal results, without painting
// anything. A row's offset is the wall's clearance plus a pixel distance times the millimetres per
// pixel, so it comes out in plan millimetres. The size factor scales both the row spacing and the
// font, while label text is rounded to 0.1 mm first and to whole millimetres second.
TEST(DimTable, SizeFactorIsOneUpToTheScreenSize) {
  // 12 / (24/7) is 3.5; at or below 24/7, zero and negatives included, the factor is held at 1.
  EXPECT_EQ(R::dim_k_for(12.0), 3.5);
  EXPECT_EQ(R::dim_k_for(24.0 / 7.0), 1.0);
  EXPECT_EQ(R::dim_k_for(3.0), 1.0);
  EXPECT_EQ(R::dim_k_for(0.0), 1.0);
  EXPECT_EQ(R::dim_k_for(-5.0), 1.0);
}

TEST(DimTable, ClearanceAndStackedOffsets) {
  auto straight = wall(0, 0, 4000, 0, "w1", 240);
  auto arc = wall(0, 0, 4000, 0, "w2", 240);
  arc->arc = 600.0;
  EXPECT_EQ(R::dim_clear(*arc), 240.0);
  EXPECT_EQ(R::dim_clear(*straight), 120.0);

  // 200 mm thick at 0.1 px/mm: rows at 340, 520 and 700 mm; labels on their lines.
  auto w = wall(0, 0, 4000, 0, "w3", 200);
  const double want[] = {340.0, 520.0, 700.0};
  for (int i = 0; i < 3; ++i) {
    // Half the thickness, 100, plus 24 px * 10 gives row 0; each further row adds 18 px * 10.
    const R::DimOffsets o = R::dim_stack(*w, 10.0, i);
    EXPECT_DOUBLE_EQ(o.line, want[i]) << i;
    EXPECT_EQ(o.label, o.line);
    const R::DimOffsets b = R::_dim_stack_base(R::dim_clear(*w), 10.0, i);
    EXPECT_EQ(b.line, o.line);
    EXPECT_EQ(b.label, o.label);
  }
  const R::DimOffsets o0 = R::dim_offsets(*w, 10.0, 2.0), s0 = R::dim_stack(*w, 10.0, 0, 2.0);
  EXPECT_EQ(o0.line, s0.line);
  EXPECT_EQ(o0.label, s0.label);
  EXPECT_DOUBLE_EQ(R::dim_stack(*w, 10.0, 1, 2.0).line - s0.line, 18.0 * 2.0 * 10.0);
}

TEST(DimTable, LabelFontSizeRoundsHalfEvenAndStaysInRange) {
  struct Case {
    double dk;
    int px;
  };
  // 12 px times the factor, halves to even (12.5 to 12, 13.5 to 14), then held in 8..4096; NaN
  // ends at 8.
  const Case cases[] = {
      {1.0, 12}, {3.5, 42}, {0.1, 8}, {12.5 / 12.0, 12}, {13.5 / 12.0, 14}, {std::nan(""), 8}, {1e300, 4096},
  };
  for (const Case& c : cases) {
    const QFont f = R::_dim_font(c.dk);
    EXPECT_EQ(f.pixelSize(), c.px) << c.dk;
    EXPECT_TRUE(f.bold());
  }
  // The metrics helper keeps 12 px whatever the size factor.
  QFont f12;
  f12.setPixelSize(12);
  f12.setBold(true);
  const QFontMetrics fm(f12);
  const auto [tw, th] = R::_dim_text_metrics("3600");
  EXPECT_EQ(tw, fm.horizontalAdvance("3600"));
  EXPECT_EQ(th, fm.height());
}

TEST(DimTable, LabelTextIsHalfEvenWholeMillimetres) {
  EXPECT_EQ(R::_dim_label_text(2998.5), "2998");
  EXPECT_EQ(R::_dim_label_text(2999.5), "3000");
  EXPECT_EQ(R::_dim_label_text(0.4), "0");
  // No minus sign may survive the rounding, and the 1e20 case below is past the range of 64-bit
  // integers.
  EXPECT_EQ(R::_dim_label_text(-0.4), "0");
  EXPECT_EQ(R::_dim_label_text(1500.0), "1500");
  EXPECT_EQ(R::_dim_label_text(1e20), "100000000000000000000");
}

// A wall's dimension reads the same before a save and after the file (which
// keeps 0.1 mm) is opened again: 700.549 is stored as 700.5 and reads 700.
TEST(DimTable, LabelReadsTheSameBeforeASaveAndAfterReopening) {
  // 1499.51 is stored as 1499.5, which half-even rounding still takes to 1500.
  const struct {
    double len;
    const char* text;
  } cases[] = {{700.549, "700"}, {700.5, "700"}, {701.5, "702"}, {700.56, "701"}, {2999.96, "3000"},
               {1499.51, "1500"}, {3300.0, "3300"}, {-0.04, "0"}};
  for (const auto& c : cases) {
    orvu::models::Wall w{.x1 = 0, .y1 = 0, .x2 = c.len, .y2 = 0, .uid = "w"};
    const auto reopened = orvu::models::Wall::from_dict(w.to_dict());
    EXPECT_EQ(R::_dim_label_text(w.length()), c.text) << c.len;
    EXPECT_EQ(R::_dim_label_text(reopened.length()), c.text) << c.len;
  }
}
