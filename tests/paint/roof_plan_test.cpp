/*
 * Draws a project's roof plan and checks the result in two ways: as a log of line colours and as
 * pixels of an image. For the log, a painter on LogDevice sends its pens and lines to LineLog, and
 * the tests read the counts once draw_plan returns. The expected numbers come from the ring in the
 * geometry record of the same project, so they follow the eaves and not the wall lines.
 */
#include "render/roof_plan.h"

#include "core/rooms/room_walls.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "paint_helpers.h"
#include "roof/geometry.h"

#include <gtest/gtest.h>

#include <QPaintEngine>

#include <cmath>

namespace RP = orvu::render::roof;
namespace RF = orvu::roof;
namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;

namespace {

// Replaces the walls of the current storey with a closed w x d rectangle, corner at the origin.
// The rooms have to be invalidated after the walls change.
void box(M::Project& p, double w, double d) {
  p.walls() = {cwall(0, 0, w, 0, "b1"), cwall(w, 0, w, d, "b2"), cwall(w, d, 0, d, "b3"), cwall(0, d, 0, 0, "b4")};
  p.invalidate_rooms();
}

// Keeps the lines it is given with the pen they were drawn with.
class LineLog : public QPaintEngine {
 public:
  // Claims every feature, so QPainter hands lines and pens over as they are and does not emulate
  // them through other primitives.
  LineLog() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Qt marks just the changed parts of the state, so the pen is kept for the later draw calls that
  // use it.
  void updateState(const QPaintEngineState& s) override {
    if (s.state() & QPaintEngine::DirtyPen) pen = s.pen();
  }
  Type type() const override { return QPaintEngine::User; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++other; }
  void drawLines(const QLineF*, int n) override {
    for (int i = 0; i < n; ++i) colours.push_back(pen.color().rgba());
  }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++other; }
  void drawPath(const QPainterPath&) override { ++other; }
  void drawTextItem(const QPointF&, const QTextItem&) override { ++other; }
  QPen pen;
  std::vector<QRgb> colours;
  long other = 0;
  // Compares alpha as well: a line in the same RGB with another opacity is not counted.
  long lines_of(QColor c) const { return std::count(colours.begin(), colours.end(), c.rgba()); }
};

class LogDevice : public QPaintDevice {
 public:
  // The log outlives each painter and is never cleared, so counts add up over several paintings on
  // one device.
  QPaintEngine* paintEngine() const override { return &log; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 800;
      case PdmHeight: return 600;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      // Qt divides this metric by the same scale, which gives a pixel ratio of 1.
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 1;
    }
  }
  mutable LineLog log;
};

const QColor ARROW(90, 120, 170, 200);

// Arrows the eave ring should get: one per full 2500 mm, edges under 800 mm none.
long arrows_of(const RF::Ring& ring) {
  long n = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& a = ring[i];
    const auto& b = ring[(i + 1) % ring.size()];
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    // A 6000 mm edge gives long(2.4) = 2 arrows, a 900 mm edge is raised from 0 to 1, and
    // ARROW_MAX_N limits the long ones.
    if (L >= 800.0) n += std::min<long>(RP::ARROW_MAX_N, std::max(1L, long(L / 2500.0)));
  }
  return n;
}

}  // namespace

TEST(RoofPlan, NothingWithoutARoofOrOnAnotherStorey) {
  M::Project p("x");
  box(p, 10000, 6000);
  LogDevice dev;
  {
    QPainter qp(&dev);
    const QTransform before = qp.transform();
    RP::draw_plan(qp, p, 0.1);
    EXPECT_EQ(qp.transform(), before);
  }
  EXPECT_TRUE(dev.log.colours.empty());
  EXPECT_EQ(dev.log.other, 0);

  p.add_floor();
  p.set_cur(1);
  box(p, 10000, 6000);
  // The roof is set while storey 1 is current; going back to storey 0 must then draw nothing.
  p.roof = Value{{"style", "roof_hip"}};
  p.set_cur(0);
  {
    QPainter qp(&dev);
    RP::draw_plan(qp, p, 0.1);
  }
  EXPECT_TRUE(dev.log.colours.empty());
  // With cur at -1 the same roof is drawn. This comes last because the log keeps its lines.
  p.cur = -1;
  {
    QPainter qp(&dev);
    RP::draw_plan(qp, p, 0.1);
  }
  EXPECT_FALSE(dev.log.colours.empty());
}

TEST(RoofPlan, ArrowsCountedAndCapped) {
  // An edge of 1e9 mm would ask for 400000 arrows without the cap.
  for (const double w : {10000.0, 1e9}) {
    M::Project p("x");
    box(p, w, 6000);
    p.roof = Value{{"style", "roof_hip"}};
    const RF::RoofRecordPtr g = RF::geometry(p);
    if (!g->ok) continue;  // a roof too large to make draws nothing at all
    LogDevice dev;
    QPainter qp(&dev);
    qp.setPen(QColor(1, 2, 3));
    RP::draw_plan(qp, p, 0.1);
    EXPECT_EQ(qp.pen().color(), QColor(1, 2, 3));
    // Each arrow is made of three line segments.
    EXPECT_EQ(dev.log.lines_of(ARROW), 3 * arrows_of(g->ring)) << w;
    EXPECT_GT(dev.log.lines_of(QColor(70, 62, 54, 230)), 0) << w;  // ridge and hips
  }
}

TEST(RoofPlan, OutlineAndLabelPixels) {
  M::Project p("x");
  box(p, 10000, 6000);
  p.roof = Value{{"style", "roof_hip"}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_TRUE(g->ok);
  const double k = 0.05;  // 20 mm a pixel: the roof and its arrows fit 800 x 600
  const QImage img = paint_test::paint_plan_image(800, 600, k, -3000, -3000,
                                                  [&](QPainter& qp) { RP::draw_plan(qp, p, k); });
  img.save("/tmp/roof_plan_outline.png");
  const QColor accent(QString::fromStdString(g->p["matx"]["accent"].get<std::string>()));
  // The middle of the ring's bottom-most edge carries the outline colour.
  double ymax = -1e18, xmid = 0.0;
  for (const auto& q : g->ring) ymax = std::max(ymax, q.y);
  for (const auto& q : g->ring) xmid += q.x / double(g->ring.size());
  // The sample lies 700 mm, or 35 px, right of the ring's mean x; the row is rounded, hence the
  // one pixel of play up and down.
  const int px = int((xmid + 3000 + 700) * k), py = int(std::lround((ymax + 3000) * k));
  bool hit = false;
  for (int dy = -1; dy <= 1; ++dy) hit = hit || QColor(img.pixel(px, py + dy)).rgb() == accent.rgb();
  EXPECT_TRUE(hit);
  // The summary label lies just below the centroid on a near-white box.
  const auto c = orvu::geom::polygon_centroid(g->ring);
  EXPECT_GT(paint_test::ink(img, QRect(int((c.x + 3000) * k) - 20, int((c.y + 3000) * k) + 6, 40, 24)), 0);
}
