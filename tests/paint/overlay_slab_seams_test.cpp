// Precast slab boards on the plan, the slab layout's interface, and the room span.

#include "data/model_library.h"
#include "paint_helpers.h"
#include "render/overlays.h"
#include "slab/slab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace R = orvu::render;
namespace D = orvu::data;
namespace SL = orvu::slab;
using namespace paint_test;

namespace {

constexpr double K = 0.1;  // px per mm

// Installs a layout answer for one test and puts the built-in one back after.
class LayoutAnswer {
 public:
  // set_lay_room hands back the function it replaces. Keeping that one, not assuming the built-in,
  // lets nested answers unwind in reverse order.
  explicit LayoutAnswer(SL::LayRoomFn fn) : prev_(SL::set_lay_room(std::move(fn))) {}
  ~LayoutAnswer() { SL::set_lay_room(std::move(prev_)); }

 private:
  SL::LayRoomFn prev_;
};

// Each test starts from a freshly reset registry and a precast project with one 3000 x 2000 mm
// room at the origin. Tests change p as they need before painting.
class SlabSeams : public ::testing::Test {
 protected:
  void SetUp() override {
    D::reset_model_registry();
    p.slab_kind = "precast";
    p.slab_board_w = 700.0;
    p.slab_gap = 20.0;
    set_rooms(p, {room(rect_ring(0, 0, 3000, 2000), "a")});
  }

  // The canvas always maps plan to pixels at K; k is only the scale the painting function is told.
  // The origin (-100, -100) leaves a 10 px margin on each side of the room.
  QImage paint(double k = K) {
    return paint_plan_image(320, 220, K, -100, -100, [&](QPainter& pr) { R::_paint_slab_seams(pr, p, k); });
  }
  // The pixel at plan point (x, y).
  static QRgb at(const QImage& img, double x, double y) { return img.pixel(int((x + 100) * K), int((y + 100) * K)); }

  M::Project p;
};

// Two boards and the strip they leave.
SL::RoomLayout two_boards(double plan = 6.0, double odd = 0.0) {
  // The 20 mm joints lie at 700..720 and 1420..1440. The two areas come from the caller and are
  // not derived from these rectangles, so a test can vary them alone.
  SL::RoomLayout l;
  l.boards = {{0, 0, 700, 2000}, {720, 0, 1420, 2000}};
  l.infill = SL::Rect{1440, 0, 3000, 2000};
  l.plan_area_m2 = plan;
  l.odd_area_m2 = odd;
  return l;
}

// White fails both tests on its blue. No pixel can pass both: infill needs red over 200 and blue
// under 170, at least 30 apart, while board ink allows less than 20.
bool board_ink(QRgb c) { return qBlue(c) < 200 && std::abs(qRed(c) - qBlue(c)) < 20; }
bool infill_ink(QRgb c) { return qRed(c) > 200 && qGreen(c) < 200 && qBlue(c) < 170; }

}  // namespace

TEST(SlabLayout, AGivenLayoutStandsInAndTheBuiltInOneReturns) {
  auto r = room(rect_ring(0, 0, 3000, 2000), "a");
  ASSERT_TRUE(SL::lay_room(*r, 600.0, 10.0));
  // Four 600 mm boards and three 10 mm joints take 2430 of the 3000 mm; a fifth would need 3040.
  EXPECT_EQ(SL::lay_room(*r, 600.0, 10.0)->count, 4);
  double seen_w = 0, seen_gap = 0;
  {
    // The inner block ends this object's life, so the last check of the test runs with the earlier
    // layout function back in place.
    LayoutAnswer answer([&](const M::Room&, double w, double gap) {
      seen_w = w;
      seen_gap = gap;
      return std::optional<SL::RoomLayout>(two_boards());
    });
    const auto l = SL::lay_room(*r, 600.0, 10.0);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->boards.size(), 2u);
    EXPECT_EQ(seen_w, 600.0);
    EXPECT_EQ(seen_gap, 10.0);
  }
  EXPECT_EQ(SL::lay_room(*r, 600.0, 10.0)->count, 4);
}

TEST_F(SlabSeams, TheBuiltInLayoutOnThePlan) {
  // 700 mm boards with 20 mm joints across the 2000 mm span: four boards, then a 120 mm strip.
  const QImage img = paint();
  EXPECT_TRUE(board_ink(at(img, 700, 1000)));
  EXPECT_TRUE(board_ink(at(img, 720, 1000)));
  EXPECT_EQ(at(img, 350, 1000), qRgb(255, 255, 255));
  int red = 0;
  // Column 310 is the room's far edge at x = 3000. Rows 12 to 207 leave out 2 px at either end, so
  // the strip's horizontal edges don't add to the count.
  for (int y = int(100 * K) + 2; y < int(2100 * K) - 2; ++y) red += infill_ink(img.pixel(int(3100 * K), y));
  EXPECT_GT(red, 50);
}

TEST_F(SlabSeams, BoardsAndDashedInfillOfAnIndoorRoom) {
  double seen_w = 0, seen_gap = 0;
  // The recorded arguments show that board width and gap reach the layout from the project's own
  // settings.
  LayoutAnswer answer([&](const M::Room&, double w, double gap) {
    seen_w = w;
    seen_gap = gap;
    return std::optional<SL::RoomLayout>(two_boards());
  });
  const QImage img = paint();
  EXPECT_EQ(seen_w, 700.0);
  EXPECT_EQ(seen_gap, 20.0);
  // Board edges in slate grey, their insides left open.
  EXPECT_TRUE(board_ink(at(img, 700, 1000)));
  EXPECT_TRUE(board_ink(at(img, 720, 1000)));
  EXPECT_EQ(at(img, 350, 1000), qRgb(255, 255, 255));
  // The infill outline in orange-red, dashed: gaps along its far edge.
  int red = 0, gaps = 0;
  // Both counts are needed: a missing line would fail the red one, a solid line the gap one.
  for (int y = int(100 * K) + 2; y < int(2100 * K) - 2; ++y) {
    const QRgb c = img.pixel(int(3100 * K), y);
    if (infill_ink(c)) ++red;
    if (c == qRgb(255, 255, 255)) ++gaps;
  }
  EXPECT_GT(red, 50);
  EXPECT_GT(gaps, 20);
  EXPECT_EQ(at(img, 2200, 1000), qRgb(255, 255, 255));
}

TEST_F(SlabSeams, CastSlabsLeaveThePainterAlone) {
  int calls = 0;
  LayoutAnswer answer([&](const M::Room&, double, double) {
    ++calls;
    return std::optional<SL::RoomLayout>(two_boards());
  });
  // The capitalised "Precast" shows that the kind is matched exactly, case included.
  for (const char* kind : {"cast", "", "Precast"}) {
    p.slab_kind = kind;
    QImage img = blank(10, 10);
    QPainter pr(&img);
    const QPen pen(Qt::green, 3);
    pr.setPen(pen);
    pr.setBrush(Qt::blue);
    R::_paint_slab_seams(pr, p, K);
    EXPECT_EQ(pr.pen(), pen) << kind;
    EXPECT_EQ(pr.brush().color(), QColor(Qt::blue)) << kind;
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(SlabSeams, YardAndSolidRoomsGetNoBoardsButThePenIsSet) {
  int calls = 0;
  LayoutAnswer answer([&](const M::Room&, double, double) {
    ++calls;
    return std::optional<SL::RoomLayout>(two_boards());
  });
  // Both rooms replace the fixture's indoor one, so any call to the layout would come from a room
  // that should be passed over.
  set_rooms(p, {room(rect_ring(0, 0, 3000, 2000), "a", {}, "地基"), room(rect_ring(0, 0, 3000, 2000), "b", {}, "院内")});
  QImage img = blank(320, 220);
  QPainter pr(&img);
  pr.scale(K, K);
  pr.setBrush(Qt::blue);
  R::_paint_slab_seams(pr, p, 0.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(pr.brush().style(), Qt::NoBrush);
  // Scale 0 counts as 1: a pen one millimetre wide.
  EXPECT_DOUBLE_EQ(pr.pen().widthF(), 1.0);
  EXPECT_EQ(pr.pen().color(), QColor(92, 94, 100, 185));
  // Pen and brush are read before this, since an ended painter no longer holds them.
  pr.end();
  EXPECT_EQ(ink(img), 0);
}

TEST_F(SlabSeams, IrregularRoomsShowNothing) {
  // (plan area, odd area, drawn): the box may exceed the outline by 15 % of it, not more.
  const struct {
    double plan, odd;
    // With a plan area of 10 the limit is 1.5, so 1.5 still draws and 1.5001 does not. A plan area
    // of 0 draws whatever the odd area is.
    bool drawn;
  } cases[] = {{10.0, 1.5, true}, {10.0, 1.5001, false}, {0.0, 5.0, true}, {10.0, 0.0, true}};
  for (const auto& c : cases) {
    LayoutAnswer answer(
        [&](const M::Room&, double, double) { return std::optional<SL::RoomLayout>(two_boards(c.plan, c.odd)); });
    EXPECT_EQ(ink(paint()) > 0, c.drawn) << c.plan << " " << c.odd;
  }
}

TEST_F(SlabSeams, PartialLayoutsAndBadNumbers) {
  SL::RoomLayout l = two_boards();
  l.infill.reset();
  {
    // The lambda holds l by reference, so each block sees the layout as it stands when painting.
    LayoutAnswer answer([&](const M::Room&, double, double) { return std::optional<SL::RoomLayout>(l); });
    const QImage img = paint();
    EXPECT_TRUE(board_ink(at(img, 700, 1000)));
    // The boards end at x = 1420, so only an infill outline could put ink here.
    EXPECT_EQ(at(img, 3000, 1000), qRgb(255, 255, 255));
  }
  // One board has a NaN edge, the other runs to huge and reversed coordinates. The infill after
  // them must still be painted.
  l.boards = {{0, 0, std::nan(""), 2000}, {0, 0, 1e300, -1e300}};
  l.infill = SL::Rect{1440, 0, 3000, 2000};
  {
    LayoutAnswer answer([&](const M::Room&, double, double) { return std::optional<SL::RoomLayout>(l); });
    const QImage img = paint();
    EXPECT_TRUE(infill_ink(at(img, 3000, 1000)));
  }
}

TEST(RoomSpan, MeasuresTheInnerOutlineElseTheCentreLine) {
  auto r = room(rect_ring(0, 0, 3600, 4200), "a");
  EXPECT_EQ(R::_room_span(*r), std::make_pair(3600.0, 4200.0));
  r->interior = rect_ring(100, 100, 3500, 4100);
  // 3500 - 100 and 4100 - 100: the inner outline wins although the centre line is still set.
  EXPECT_EQ(R::_room_span(*r), std::make_pair(3400.0, 4000.0));
  r->interior.clear();
  EXPECT_EQ(R::_room_span(*r), std::make_pair(3600.0, 4200.0));
  r->polygon.clear();
  EXPECT_EQ(R::_room_span(*r), std::make_pair(0.0, 0.0));
  // A square turned by 45°: its axis-aligned box.
  const double h = 1000.0 / std::sqrt(2.0);
  // The corners sit on the axes at h = 707.1, which gives sides of 1000 and a box of 2h = 1414.2
  // each way.
  r->interior = {{0, -h}, {h, 0}, {0, h}, {-h, 0}};
  const auto [w, d] = R::_room_span(*r);
  EXPECT_NEAR(w, 1414.2, 0.1);
  EXPECT_NEAR(d, 1414.2, 0.1);
}
