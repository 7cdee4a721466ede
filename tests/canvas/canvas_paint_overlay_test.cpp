// The overlay over the plan: the editable length label, the underlay's frame,
// the tool layers by mode and state, the selection, snapped-wall and hover
// highlights. Painted onto a transparent image and read back by colour.

#include "canvas_fixture.h"

#include "models/room.h"

#include <QImage>
#include <QPainter>

#include <cmath>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;

namespace {

class CanvasOverlay : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->_user_view = true;
  }

  QImage paint(void (C::Canvas::*layer)(QPainter&) = &C::Canvas::_paint_overlay) {
    QImage img(canvas->width(), canvas->height(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    canvas->_apply_view(p);
    ((*canvas).*layer)(p);
    EXPECT_EQ(p.opacity(), 1.0);
    EXPECT_TRUE(p.transform() == QTransform(canvas->k, 0, 0, canvas->k, canvas->ox, canvas->oy));
    p.end();
    return img;
  }

  // Pixels near `col` (RGB within 30, any alpha above 60) inside a world box.
  int ink(const QImage& img, const QColor& col, G::Point a, G::Point b) {
    const QPointF sa = canvas->w2s(a), sb = canvas->w2s(b);
    const QRect r = QRectF(sa, sb).normalized().toAlignedRect().intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = img.pixelColor(x, y);
        n += c.alpha() > 60 && std::abs(c.red() - col.red()) + std::abs(c.green() - col.green()) +
                                       std::abs(c.blue() - col.blue()) <
                                   30;
      }
    return n;
  }
  int any_ink(const QImage& img, G::Point a, G::Point b) {
    const QPointF sa = canvas->w2s(a), sb = canvas->w2s(b);
    const QRect r = QRectF(sa, sb).normalized().toAlignedRect().intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y).alpha() > 0;
    return n;
  }
};

}  // namespace

TEST_F(CanvasOverlay, LengthLabelOutlinedOnlyWhereTheLengthCanBeTyped) {
  auto free_wall = std::make_shared<M::Wall>();
  free_wall->uid = "wf";
  free_wall->x1 = 0;
  free_wall->y1 = 4000;
  free_wall->x2 = 4000;
  free_wall->y2 = 4000;
  project.walls().push_back(free_wall);
  // Two labels of the free wall, one of the top wall (joined at both ends).
  // Label centres in mm, text sizes in px (40 x 20: boxes 480 x 280 mm at k = 0.1).
  canvas->_dim_lab_cache = {{"wf", QRectF(980, 3990, 40, 20)},
                            {"wf", QRectF(2980, 3990, 40, 20)},
                            {"wT", QRectF(1980, -10, 40, 20)}};
  const QColor hl = C::DIM_LAB_HL_COL;
  EXPECT_EQ(any_ink(paint(&C::Canvas::_paint_dim_lab_hl), {-1000, -1000}, {5000, 5000}), 0);  // no target

  canvas->_dim_hover = "wf";
  QImage img = paint(&C::Canvas::_paint_dim_lab_hl);  // pointer unknown: the first label
  EXPECT_GT(ink(img, hl, {500, 3500}, {1500, 4500}), 0);
  EXPECT_EQ(ink(img, hl, {2500, 3500}, {3500, 4500}), 0);

  canvas->_last_pos = canvas->w2s({3100, 4000});  // nearer the second
  img = paint(&C::Canvas::_paint_dim_lab_hl);
  EXPECT_EQ(ink(img, hl, {500, 3500}, {1500, 4500}), 0);
  EXPECT_GT(ink(img, hl, {2500, 3500}, {3500, 4500}), 0);

  canvas->_dim_edit_uid = "wT";  // the edited wall wins, but its length cannot be typed
  EXPECT_EQ(any_ink(paint(&C::Canvas::_paint_dim_lab_hl), {-1000, -1000}, {5000, 5000}), 0);
}

TEST_F(CanvasOverlay, UnderlayFrameInItsModeAndDuringCalibration) {
  project.bg() = Value{{"x", 0}, {"y", 0}, {"mpp", 10.0}, {"w", 300}, {"h", 200}, {"on", false}};
  const QColor edge = C::BG_EDGE_COL;
  EXPECT_EQ(ink(paint(&C::Canvas::_paint_bg_overlay), edge, {-200, -200}, {3200, 2200}), 0);
  canvas->mode = std::string(C::BG);  // a hidden underlay still gets its frame
  EXPECT_GT(ink(paint(&C::Canvas::_paint_bg_overlay), edge, {-200, -200}, {3200, 2200}), 0);

  canvas->mode = std::string(C::SELECT);
  canvas->bg_cal_on = true;
  canvas->bg_cal = {{500, 500}};
  canvas->ghost = G::Point{2500, 500};
  const QImage img = paint(&C::Canvas::_paint_bg_overlay);
  EXPECT_GT(ink(img, C::BG_CAL_COL, {1400, 400}, {1600, 600}), 0);  // the rubber line
  EXPECT_GT(ink(img, C::BG_CAL_COL, {1500, 0}, {3500, 480}), 0);    // its live length above it
}

TEST_F(CanvasOverlay, ToolLayerByMode) {
  canvas->ghost = G::Point{2000, 1500};
  canvas->mode = std::string(C::TEXT);  // a 330 x 300 mm box on the pointer
  QImage img = paint();
  EXPECT_GT(ink(img, C::OVL_TEXT_EDGE, {1800, 1300}, {1850, 1700}), 0);
  EXPECT_EQ(ink(img, C::OVL_TEXT_EDGE, {2200, 1300}, {2300, 1700}), 0);

  canvas->mode = std::string(C::MEASURE);  // the candidate point's handle on the grid point
  img = paint();
  EXPECT_GT(ink(img, C::OVL_MEASURE, {1980, 1480}, {2020, 1520}), 0);
  canvas->dim_to = G::Point{0, 0};  // both points chosen: no point marker
  EXPECT_EQ(ink(paint(), C::OVL_MEASURE, {1900, 1400}, {2100, 1600}), 0);

  canvas->mode = std::string(C::SELECT);  // no layer of its own
  EXPECT_EQ(any_ink(paint(), {1000, 1000}, {3000, 2000}), 0);
}

TEST_F(CanvasOverlay, PendingPartOnAWallOrFreeStanding) {
  canvas->pending_part = "door";
  canvas->pending_part_w = 900.0;
  canvas->ghost = G::Point{2000, 1500};
  QImage img = paint();  // away from walls: the dashed box of the part
  EXPECT_GT(ink(img, C::OVL_ORANGE, {1500, 1400}, {1600, 1600}), 0);

  canvas->hover = C::SelectionRef{.kind = "wall", .uid = "wB"};
  canvas->ghost = G::Point{2000, 3000};
  img = paint();  // on the bottom wall: its wide highlight and the opening
  EXPECT_GT(ink(img, C::OVL_ORANGE, {200, 2800}, {1000, 3200}), 0);
  EXPECT_EQ(ink(img, C::OVL_ORANGE, {1500, 1400}, {1600, 1600}), 0);
}

TEST_F(CanvasOverlay, SelectedWallHandlesAndHoverOnlyWithoutSelection) {
  canvas->selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  canvas->hover = C::SelectionRef{.kind = "wall", .uid = "wB"};
  QImage img = paint();
  // Handles at both ends of the top wall's line, in the selection colour.
  EXPECT_GT(ink(img, C::SEL_BLUE_EDGE, {-40, -40}, {40, 40}), 0);
  EXPECT_GT(ink(img, C::SEL_BLUE_EDGE, {3960, -40}, {4040, 40}), 0);
  EXPECT_EQ(ink(img, C::HOVER_WALL_COL, {1000, 2900}, {3000, 3100}), 0);  // no hover while selected

  canvas->selection.reset();
  img = paint();
  // The hover highlight's fill: its outline lies on the outline grown by 15 mm, between pixels.
  EXPECT_GT(ink(img, QColor(240, 150, 125), {1000, 2850}, {3000, 3150}), 0);
}

TEST_F(CanvasOverlay, StaleSelectionsDrawNothing) {
  for (const auto& sel :
       {C::SelectionRef{.kind = "room", .index = 99}, C::SelectionRef{.kind = "room", .index = -1},
        C::SelectionRef{.kind = "wall", .uid = "gone"},
        C::SelectionRef{.kind = "opening", .wall_uid = "wT", .op_uid = "gone"},
        C::SelectionRef{.kind = "text", .uid = "gone"}}) {
    canvas->selection = sel;
    EXPECT_EQ(any_ink(paint(), {-1000, -1000}, {5000, 4000}), 0) << sel.kind;
  }
  canvas->selection = C::SelectionRef{.kind = "room", .index = 0};
  ASSERT_FALSE(project.rooms().empty());
  EXPECT_GT(ink(paint(), C::SEL_BLUE_EDGE, {-200, -200}, {4200, 3200}), 0);
}

TEST_F(CanvasOverlay, SnappedWallDragOutlinedInGreen) {
  C::DragState dr{.kind = "wall_ep", .uid = "wT"};
  canvas->_drag = dr;
  const QColor snap = C::SEL_SNAP_COL;
  EXPECT_EQ(ink(paint(), snap, {-200, -200}, {4200, 200}), 0);
  dr.snapped = true;
  dr.endpoint_pos = orvu::geom::Point{4000.0, 0.0};
  canvas->_drag = dr;
  const QImage img = paint();
  EXPECT_GT(ink(img, snap, {1000, -200}, {3000, 200}), 0);  // the dashed outline
  EXPECT_GT(ink(img, snap, {3950, -50}, {4050, 50}), 0);    // the snap ring
}
