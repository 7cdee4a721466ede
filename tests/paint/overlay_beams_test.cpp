// Beam marks: outline by the plan cut, centre line and size label.

#include "data/model_library.h"
#include "paint_helpers.h"
#include "render/overlays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace R = orvu::render;
namespace D = orvu::data;
using namespace paint_test;

namespace {

constexpr double K = 0.1;     // px per mm
constexpr double OX = -500;   // plan x at the image's left edge
constexpr double OY = -1000;  // plan y at the image's top
const QColor BODY(0xC9, 0xC6, 0xBF);

std::shared_ptr<M::FurnitureItem> beam(double cx, double cy, double rot = 0.0) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = "beam";  // 3000 x 240 x 240
  f->cx = cx;
  f->cy = cy;
  f->rot = rot;
  f->uid = "b1";
  return f;
}

class BeamMarks : public ::testing::Test {
 protected:
  void SetUp() override { D::reset_model_registry(); }
  void TearDown() override { D::reset_model_registry(); }

  QImage paint(double k = K) {
    return paint_plan_image(400, 300, K, OX, OY, [&](QPainter& pr) { R::_paint_beam_marks(pr, p, k); });
  }
  static QRgb at(const QImage& img, double x, double y) {
    return img.pixel(int((x - OX) * K), int((y - OY) * K));
  }
  // Whether the beam at (1500, 1000) along x shows its body colour inside.
  bool filled(const QImage& img) { return near(at(img, 800, 1060), BODY, 4); }
  // Outline ink along the beam's long edge (y = 880) away from the label and the centre line.
  int edge_ink(const QImage& img) {
    return ink(img, QRect(int((100 - OX) * K), int((880 - OY) * K), int(2800 * K), 1));
  }

  M::Project p;
};

}  // namespace

TEST(BeamRules, CutHeightAndLabels) {
  EXPECT_FALSE(R::beam_plan_dashed(0.0));
  EXPECT_FALSE(R::beam_plan_dashed(1200.0, 5000.0));  // strictly above the cut
  EXPECT_TRUE(R::beam_plan_dashed(1200.001));
  EXPECT_FALSE(R::beam_plan_dashed(std::nan("")));
  EXPECT_EQ(R::_beam_label(240, 240, false), "240×240");
  EXPECT_EQ(R::_beam_label(240.5, 241.5, false), "240×242");  // ties to even
  EXPECT_EQ(R::_beam_label(240, 500, true), "240×500（骑墙）");
  EXPECT_EQ(R::_beam_label(-0.3, 240, false), "0×240");
  EXPECT_FALSE(R::_beam_label(std::nan(""), 240, false));
  EXPECT_FALSE(R::_beam_label(240, HUGE_VAL, false));
}

TEST_F(BeamMarks, SolidBelowTheCutDashedAbove) {
  p.furnitures() = {beam(1500, 1000)};
  // (item z, drawn filled): the cut lies at 1200 mm, strictly.
  for (const auto& [z, solid] : std::vector<std::pair<std::optional<double>, bool>>{
           {std::nullopt, true}, {1500.0, false}, {1200.0, true}}) {
    if (z)
      p.furnitures()[0]->z = *z;
    else
      p.furnitures()[0]->z.reset();
    const QImage img = paint();
    EXPECT_EQ(filled(img), solid) << (z ? *z : -1);
    const int edge = edge_ink(img);
    if (solid)
      EXPECT_GT(edge, int(2800 * K) - 2);
    else  // dashes leave gaps along the edge
      EXPECT_TRUE(edge > 40 && edge < int(2800 * K) - 20) << edge;
  }
}

TEST_F(BeamMarks, TheStoreyElevationCounts) {
  p.add_floor();
  p.floors()[0]->h = 3000.0;
  p.set_cur(1);
  p.furnitures() = {beam(1500, 1000)};
  EXPECT_FALSE(filled(paint()));
  p.furnitures()[0]->z = -2000.0;
  EXPECT_TRUE(filled(paint()));
}

TEST_F(BeamMarks, RidingBeamKeepsCentreLineAndLabelOnly) {
  p.furnitures() = {beam(1500, 1000)};
  p.furnitures()[0]->attrs["below"] = "WALL";
  const QImage img = paint();
  EXPECT_FALSE(filled(img));
  EXPECT_EQ(edge_ink(img), 0);
  // The centre line runs 120 mm past each end: 3240 mm in all.
  const QRect b = ink_bounds(img);
  EXPECT_NEAR(b.left(), (-120 - OX) * K, 1.5);
  EXPECT_NEAR(b.right(), (3120 - OX) * K, 3.5);  // the pattern may end in a gap
  // The label stands above the beam (smaller y), wider with its suffix.
  EXPECT_LT(b.top(), (880 - OY) * K - 10);
  p.furnitures()[0]->attrs["below"] = "none";
  const QRect plain = ink_bounds(paint().copy(0, 0, 400, int((880 - OY) * K) - 2));
  const QRect riding = ink_bounds(img.copy(0, 0, 400, int((880 - OY) * K) - 2));
  EXPECT_GT(riding.width(), plain.width() + 10);
}

TEST_F(BeamMarks, LabelSideFollowsTheTurn) {
  // (rot, label on the side of larger x / larger y): a turned label never reads upside down.
  const double cx = 1500, cy = 1000;
  auto side_ink = [&](double rot) {
    p.furnitures() = {beam(cx, cy, rot)};
    const QImage img = paint();
    const int px = int((cx - OX) * K), py = int((cy - OY) * K);
    // Ink 14-28 px beyond the beam's long edges (12 px off plus 12 mm half width), each side.
    const int half = int(1500 * K);
    return std::array<int, 4>{ink(img, QRect(px - 30, py - half, 14, 2 * half)),  // smaller x
                              ink(img, QRect(px + 16, py - half, 14, 2 * half)),  // larger x
                              ink(img, QRect(px - 100, py - 30, 200, 14)),            // smaller y
                              ink(img, QRect(px - 100, py + 16, 200, 14))};           // larger y
  };
  auto s0 = side_ink(0);
  EXPECT_GT(s0[2], 10);
  EXPECT_EQ(s0[3], 0);
  auto s180 = side_ink(180);
  EXPECT_GT(s180[2], 10);
  EXPECT_EQ(s180[3], 0);
  auto s90 = side_ink(90);
  EXPECT_GT(s90[1], 10);
  EXPECT_EQ(s90[0], 0);
  auto s270 = side_ink(-90);
  EXPECT_GT(s270[0], 10);
  EXPECT_EQ(s270[1], 0);
}

TEST_F(BeamMarks, NothingToDrawLeavesThePainterAlone) {
  p.furnitures() = {};
  auto stair = std::make_shared<M::FurnitureItem>();
  stair->key = "stair";
  p.furnitures().push_back(stair);
  QImage img = blank(10, 10);
  QPainter pr(&img);
  const QPen pen(Qt::green, 3);
  pr.setPen(pen);
  R::_paint_beam_marks(pr, p, K);
  EXPECT_EQ(pr.pen(), pen);
  // With a beam and scale 0, the last pen is the centre line's, 1.2 mm wide.
  p.furnitures() = {beam(0, 0)};
  R::_paint_beam_marks(pr, p, 0.0);
  EXPECT_DOUBLE_EQ(pr.pen().widthF(), 1.2);
  EXPECT_EQ(pr.pen().style(), Qt::DashDotLine);
}

TEST_F(BeamMarks, NumbersThatAreNotFiniteDrawNothingOfThatBeam) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto bad_w = beam(1500, 1000);
  bad_w->w = nan;
  auto bad_c = beam(nan, 1000);
  auto bad_rot = beam(1500, 1000, HUGE_VAL);
  p.furnitures() = {bad_w, bad_c, bad_rot};
  EXPECT_EQ(ink(paint()), 0);
  // A height that is not a number: the beam without its label.
  auto bad_h = beam(1500, 1000);
  bad_h->h = nan;
  p.furnitures() = {bad_h};
  const QImage img = paint();
  EXPECT_TRUE(filled(img));
  EXPECT_EQ(ink(img, QRect(0, 0, 400, int((880 - OY) * K) - 2)), 0);
  // Huge but finite sizes and places paint and return.
  auto huge = beam(1e300, -1e300, 33);
  huge->w = 1e300;
  huge->d = 1e300;
  auto wide = beam(1500, 1000);
  wide->w = 1e300;
  p.furnitures() = {huge, wide};
  EXPECT_GT(ink(paint()), 0);
}
