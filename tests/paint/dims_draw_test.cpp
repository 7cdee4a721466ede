// Dimension line primitives and the row painter, through images and the
// arrow and gap lists they compute. Text widths come from the label font's metrics.

#include "render/dims.h"

#include "dims_helpers.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace R = orvu::render;
using namespace paint_test;
using namespace dims_test;
using orvu::geom::Point;

namespace {

// Painted at 1 px per mm with plan (0, 0) at the image corner.
QImage draw(const std::function<void(QPainter&)>& fn, int w = 240, int h = 160, double k = 1.0) {
  return paint_plan_image(w, h, k, 0, 0, [&](QPainter& p) {
    p.setPen(QPen(Qt::black, 0));
    fn(p);
  });
}

bool inked(const QImage& img, int x, int y) { return ink(img, QRect(x, y, 1, 1)) > 0; }

}  // namespace

TEST(DimDraw, ExtensionLineStartsAtTheFaceGapOrShortOfTheLine) {
  struct Case {
    double hw, off, top, bottom;
  };
  // Far from the face: from off - 4 px to off + 3 px; near it: from hw + 2.5 px.
  const Case cases[] = {{10, 30, 26, 33}, {10, 12, 12.5, 15}};
  for (const Case& c : cases) {
    const QImage img = draw([&](QPainter& p) {
      R::_ext_line(p, {0.5, 0.5}, {1, 0}, {0, 1}, c.hw, 20, c.off, 1.0);
    });
    const QRect b = ink_bounds(img);
    EXPECT_EQ(b.left(), 20);
    EXPECT_EQ(b.right(), 20);
    EXPECT_NEAR(b.top(), c.top, 1.0) << c.off;
    EXPECT_NEAR(b.bottom(), c.bottom, 1.0) << c.off;
  }
  // dk scales the pixel sizes.
  const QRect b2 = ink_bounds(draw([](QPainter& p) {
    R::_ext_line(p, {0.5, 0.5}, {1, 0}, {0, 1}, 0, 20, 50, 1.0, 2.0);
  }));
  EXPECT_NEAR(b2.top(), 42, 1.0);
  EXPECT_NEAR(b2.bottom(), 56, 1.0);
}

TEST(DimDraw, ArrowheadPointsAlongOrAgainstTheLine) {
  const QImage fwd = draw([](QPainter& p) {
    R::_arrow_at(p, {50.5, 50.5}, {1, 0}, {0, 1}, 0.0, 1.0, 1.0, 1.0);
  });
  const QImage back = draw([](QPainter& p) {
    R::_arrow_at(p, {50.5, 50.5}, {1, 0}, {0, 1}, 0.0, 1.0, 1.0, -1.0);
  });
  const QRect bf = ink_bounds(fwd), bb = ink_bounds(back);
  // Arms reach 5.5 px back and to each side.
  EXPECT_NEAR(bf.left(), 45, 1);
  EXPECT_EQ(bf.right(), 50);
  EXPECT_NEAR(bf.top(), 45, 1);
  EXPECT_NEAR(bf.bottom(), 56, 1);
  EXPECT_EQ(bb.left(), 50);
  EXPECT_NEAR(bb.right(), 56, 1);
  // The tip stands off along v; a row position gives the same head.
  const QImage off = draw([](QPainter& p) {
    R::_arrow_at(p, {50.5, 20.5}, {1, 0}, {0, 1}, 30.0, 1.0, 1.0, 1.0);
  });
  EXPECT_EQ(off, fwd);
  EXPECT_EQ(draw([](QPainter& p) { R::_arrow(p, {10.5, 50.5}, {1, 0}, {0, 1}, 40.0, 0.0, 1.0); }), fwd);
  // The arrowhead leaves the painter's brush as it was.
  QImage img = blank(10, 10);
  QPainter p(&img);
  p.setBrush(Qt::red);
  R::_arrow_at(p, {5, 5}, {1, 0}, {0, 1}, 0.0, 1.0);
  EXPECT_EQ(p.brush().color(), QColor(Qt::red));
}

TEST(DimDraw, TickOutsChooseArrowDirections) {
  struct Case {
    std::vector<double> ticks;
    std::vector<R::DimSegment> segs;
    R::TickOuts want;
  };
  const Case cases[] = {
      // Shared tick: heads back to back; ends: pointing outward onto the extension lines.
      {{0, 1000, 2500},
       {seg(0, 1000, 1000), seg(1000, 2500, 1500)},
       {{0, {-1}}, {1000, {1, -1}}, {2500, {1}}}},
      // A zero-length segment at t gives both.
      {{0, 500, 1000}, {seg(500, 500, 0)}, {{0, {-1}}, {500, {1, -1}}, {1000, {1}}}},
      // Ticks bounding no segment point away from the middle of the first and last ticks.
      {{0, 499, 500, 1000}, {}, {{0, {-1}}, {499, {-1}}, {500, {1}}, {1000, {1}}}},
      // Unsorted ticks: the list's first and last entries fix the middle; duplicates count once.
      {{1000, 0, 300, 300}, {}, {{1000, {1}}, {0, {-1}}, {300, {-1}}}},
      {{}, {seg(0, 1, 1)}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(R::_tick_outs(c.ticks, c.segs), c.want);
}

TEST(DimDraw, LabelGapsFollowTheFitRule) {
  const int tw = text_w("1000");
  // 1000 mm at 5 mm/px is 200 px: the label fits.
  auto gaps = R::_dim_boxes({seg(0, 1000, 1000)}, 5.0, 1.0);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].tm, 500.0);
  EXPECT_DOUBLE_EQ(gaps[0].half, (tw / 2.0 + 4.0) * 5.0);
  // At 100 mm/px it is 10 px: no gap unless anchored.
  EXPECT_TRUE(R::_dim_boxes({seg(0, 1000, 1000)}, 100.0, 1.0).empty());
  EXPECT_EQ(R::_dim_boxes({seg(0, 1000, 1000)}, 100.0, 1.0, true).size(), 1u);
  // The boundary: exactly text + 6 px fits, a hair less does not.
  const double L = tw + 6.0;
  EXPECT_EQ(R::_dim_boxes({seg(0, L, 1000)}, 1.0, 1.0).size(), 1u);
  EXPECT_TRUE(R::_dim_boxes({seg(0, L - 0.01, 1000)}, 1.0, 1.0).empty());
  // dk widens the break with the font.
  gaps = R::_dim_boxes({seg(0, 1000, 1000)}, 1.0, 2.0);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_DOUBLE_EQ(gaps[0].half, text_w("1000", 2.0) / 2.0 + 8.0);
}

TEST(DimDraw, DimensionLineBreaksAroundItsLabel) {
  // 0.2 px/mm: the line from 0 to 1000 mm runs over 200 px in image row 10.
  const double k = 0.2;
  const auto line = [&](std::vector<double> ticks, std::vector<R::DimSegment> segs, double kk) {
    return paint_plan_image(240, 20, kk, -50, 0, [&](QPainter& p) {
      p.setPen(QPen(Qt::black, 0));
      R::_dim_line_broken(p, {0, 10.5 / kk}, {1, 0}, {0, 1}, ticks, segs, 0.0, 1.0 / kk);
    });
  };
  const QImage img = line({0, 1000}, {seg(0, 1000, 1000)}, k);
  const int half = text_w("1000") / 2 + 4;  // px
  EXPECT_TRUE(inked(img, 15, 10));
  EXPECT_TRUE(inked(img, 205, 10));
  EXPECT_TRUE(inked(img, 110 - half - 2, 10));
  EXPECT_TRUE(inked(img, 110 + half + 2, 10));
  EXPECT_EQ(ink(img, QRect(110 - half + 1, 0, 2 * half - 2, 20)), 0);
  // Sorted first: the same line from unsorted ticks.
  EXPECT_EQ(line({1000, 0}, {seg(0, 1000, 1000)}, k), img);

  // Too short for its label: one unbroken line.
  const QImage tight = paint_plan_image(240, 20, 0.02, -500, 0, [](QPainter& p) {
    p.setPen(QPen(Qt::black, 0));
    R::_dim_line_broken(p, {0, 525}, {1, 0}, {0, 1}, {0, 1000}, {seg(0, 1000, 1000)}, 0.0, 50.0);
  });
  EXPECT_TRUE(inked(tight, 20, 10));

  // Fewer than two ticks, or a one-point path: nothing.
  EXPECT_EQ(ink(line({500}, {seg(0, 1000, 1000)}, k)), 0);
  EXPECT_EQ(ink(draw([](QPainter& p) {
              R::_dim_line_broken(p, {0, 0}, {1, 0}, {0, 1}, {0, 100}, {seg(0, 100, 100)}, 0, 1, 1,
                                  std::nullopt, {{50, 50}});
            })),
            0);
}

TEST(DimDraw, AnchoredGapsAreClippedAndMerged) {
  const auto anchored = [](std::vector<double> ticks, std::vector<R::DimSegment> segs) {
    return draw([&](QPainter& p) {
      R::_dim_line_broken(p, {0, 20.5}, {1, 0}, {0, 1}, ticks, segs, 0.0, 1.0, 1.0, Point{0, 0});
    });
  };
  // A label wider than its 40 px line takes the whole line.
  EXPECT_EQ(ink(anchored({0, 40}, {seg(0, 40, 123456)})), 0);
  // A small gap inside a wide one: the wide gap holds to its end.
  const QImage img = anchored({0, 200}, {seg(0, 100, 100000), seg(50, 60, 1)});
  const int half = text_w("100000") / 2 + 4;
  EXPECT_EQ(ink(img, QRect(50 - half + 1, 0, 2 * half - 2, 40)), 0);
  EXPECT_TRUE(inked(img, 50 + half + 3, 20));
  EXPECT_TRUE(inked(img, 150, 20));
}

TEST(DimDraw, PathLineMapsTheLabelAlongThePath) {
  // An L-shaped path of 200 mm for ticks 0..50: the label's centre (25) maps to the corner.
  const std::vector<Point> path{{20.5, 20.5}, {120.5, 20.5}, {120.5, 120.5}};
  const QImage img = draw([&](QPainter& p) {
    R::_dim_line_broken(p, {0, 0}, {1, 0}, {0, 1}, {0, 50}, {seg(0, 50, 7)}, 0.0, 1.0, 1.0, Point{0, 0},
                        path);
  });
  const int half = text_w("7") / 2 + 4;
  EXPECT_EQ(ink(img, QRect(120 - half + 1, 20, half - 1, 1)), 0);
  EXPECT_EQ(ink(img, QRect(120, 21, 1, half - 2)), 0);
  EXPECT_TRUE(inked(img, 60, 20));
  EXPECT_TRUE(inked(img, 120, 100));
}

TEST(DimDraw, RowPainterDrawsNothingForNoSegments) {
  QImage img = blank(50, 50);
  QPainter p(&img);
  p.setPen(QPen(Qt::green, 3));
  R::_paint_dim_row(p, {0, 0}, {1, 0}, {0, 1}, 0, {0, 40}, {}, 10, 10, 1.0);
  EXPECT_EQ(p.pen().color(), QColor(Qt::green));
  p.end();
  EXPECT_EQ(ink(img), 0);
}

TEST(DimDraw, RowLabelsStayUprightAndFollowTheFitRule) {
  // Labels 40 px beyond their line, so that they stand apart from it.
  const auto row = [](Point a, Point u, std::vector<R::DimSegment> segs, double inv,
                      std::optional<Point> anchor = std::nullopt) {
    return paint_plan_image(240, 240, 1.0 / inv, 0, 0, [&](QPainter& p) {
      R::_paint_dim_row(p, a, u, {0, 1}, 0, {}, segs, 0, 40 * inv, inv, anchor, 1.0, {}, false);
    });
  };
  const QRect label_box(80, 20, 80, 40);  // about (120, 40)
  const QImage right = row({20, 0}, {1, 0}, {seg(0, 200, 2998.5)}, 1.0);
  const QImage left = row({220, 0}, {-1, 0}, {seg(0, 200, 2998.5)}, 1.0);
  EXPECT_GT(ink(right, label_box), 20);
  EXPECT_EQ(right.copy(label_box), left.copy(label_box));

  // Down and up the plan: turned a quarter either way, so they differ.
  const auto vert = [](Point a, Point u) {
    return paint_plan_image(240, 240, 1.0, 0, 0, [&](QPainter& p) {
      R::_paint_dim_row(p, a, u, {1, 0}, 0, {}, {seg(0, 200, 3000)}, 0, 40, 1.0, std::nullopt, 1.0, {},
                        false);
    });
  };
  const QRect vbox(20, 80, 40, 80);
  const QImage down = vert({0, 20}, {0, 1}), up = vert({0, 220}, {0, -1});
  const QRect db = ink_bounds(down.copy(vbox));
  EXPECT_GT(db.height(), db.width());
  EXPECT_NE(down.copy(vbox), up.copy(vbox));

  // 50 mm at 1 mm/px fits its label when 50 >= text + 6; at 5 mm/px it never does.
  const int tw = text_w("50");
  EXPECT_EQ(ink(row({95, 0}, {1, 0}, {seg(0, 50, 50)}, 1.0), label_box) > 0, 50 >= tw + 6);
  EXPECT_EQ(ink(row({95 * 5, 0}, {1, 0}, {seg(0, 50, 50)}, 5.0)), 0);
  // Anchored labels are drawn however short their segment.
  EXPECT_GT(ink(row({0, 0}, {1, 0}, {seg(0, 1, 1), seg(1, 2, 1)}, 5.0, Point{600, 0}), label_box), 0);
}

TEST(DimDraw, RowMarksAndPen) {
  const auto row = [](bool marks) {
    QImage img = blank(240, 80);
    QPainter p(&img);
    R::_paint_dim_row(p, {20.5, 10.5}, {1, 0}, {0, 1}, 0, {0, 200}, {seg(0, 200, 200)}, 30, 30, 1.0,
                      std::nullopt, 1.0, {}, marks);
    EXPECT_EQ(p.pen().color(), QColor(46, 100, 196, 215));
    EXPECT_EQ(p.pen().widthF(), 0.0);
    return img;
  };
  // Extension lines at both ticks (columns 20 and 220) from 26 px to 33 px; a head at each end.
  const QImage with = row(true), without = row(false);
  for (int x : {20, 220}) {
    EXPECT_GT(ink(with, QRect(x, 36, 1, 3)), 0) << x;
    EXPECT_EQ(ink(without, QRect(x, 36, 1, 3)), 0) << x;
  }
  EXPECT_GT(ink(with, QRect(21, 41, 4, 4)), 0);  // lower arm of the head at the start
  EXPECT_EQ(ink(without, QRect(21, 41, 4, 4)), 0);
  EXPECT_GT(ink(without, QRect(30, 40, 20, 1)), 0);  // the line itself
}
