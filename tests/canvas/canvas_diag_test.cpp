// Live diagnostic marks: when the inspection runs, what the marks hold, how
// they are painted.

#include "canvas_fixture.h"

#include <QImage>
#include <QPainter>

#include <stdexcept>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;
namespace Dg = orvu::diag;

namespace {

Dg::Finding kink(const std::string& level, const std::string& u1, const std::string& u2) {
  Dg::Finding f{.code = "joint_kink", .level = level, .cat = "墙体拓扑", .where = "w", .what = "x"};
  f.data = Value{{"uid1", u1}, {"uid2", u2}};
  f.point = G::Point{2000, 0};
  return f;
}

class CanvasDiag : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->diag_inspect = [this](M::Project&) {
      ++runs;
      if (fail) throw std::runtime_error("inspect failed");
      return findings;
    };
  }
  int runs = 0;
  bool fail = false;
  std::vector<Dg::Finding> findings;
};

QColor pixel_at(C::Canvas& c, const G::Point& world) {
  QImage img(c.width(), c.height(), QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  c._paint_finding(p);
  p.end();
  const QPointF s = c.w2s(world);
  return img.pixelColor(int(s.x()), int(s.y()));
}

}  // namespace

TEST_F(CanvasDiag, InspectsOncePerStamp) {
  findings = {kink("warn", "wT", "wR")};
  canvas->_live_diag();  // the first paint inspects even on an unchanged plan
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(canvas->diag_marks.size(), 2u);
  canvas->_live_diag();
  EXPECT_EQ(runs, 1);

  // Sub-0.05 mm moves and furniture leave the stamp alone.
  project.walls()[0]->x1 = project.walls()[0]->x1.value() + 0.04;
  project.furnitures()[0]->cx = 3000;
  canvas->_live_diag();
  EXPECT_EQ(runs, 1);

  // No inspection during a drag; the old marks stay.
  canvas->_drag = C::DragState{.kind = "wall_ep"};
  project.walls()[0]->x1 = 777.0;
  canvas->_live_diag();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(canvas->diag_marks.size(), 2u);
  canvas->_drag.reset();
  canvas->_live_diag();
  EXPECT_EQ(runs, 2);

  canvas->_diag_stamp.reset();  // the main window forces a new inspection
  canvas->_live_diag();
  EXPECT_EQ(runs, 3);
}

TEST_F(CanvasDiag, FailureShowsNothingAndIsNotRetried) {
  findings = {kink("error", "wT", "wR")};
  fail = true;
  canvas->_live_diag();
  canvas->_live_diag();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(canvas->diag_marks.empty());
  fail = false;
  project.walls()[1]->y2 = 3333.0;
  canvas->_live_diag();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(canvas->diag_marks.size(), 2u);
}

TEST_F(CanvasDiag, WallMarksOncePerWallAndSwitchingOff) {
  // wT named three times: once by each finding; a swapped copy stays apart.
  auto swapped = kink("warn", "wT", "wT");
  findings = {kink("warn", "wT", "wR"), kink("warn", "wR", "wT"), swapped};
  canvas->_live_diag();
  EXPECT_EQ(canvas->diag_marks.size(), 2u);
  EXPECT_FALSE(canvas->_diag_has_err);

  canvas->show_diag = false;
  canvas->_live_diag();
  EXPECT_TRUE(canvas->diag_marks.empty());
  EXPECT_FALSE(canvas->_diag_stamp);
  canvas->show_diag = true;
  canvas->_live_diag();
  EXPECT_EQ(runs, 2);

  canvas->clear_finding();
  EXPECT_TRUE(canvas->diag_marks.empty());
  EXPECT_TRUE(canvas->_diag_stamp);  // hidden until the plan changes
  canvas->_live_diag();
  EXPECT_EQ(runs, 2);
}

TEST_F(CanvasDiag, PaintedRedWithAnErrorOrangeOtherwise) {
  C::Canvas& c = *canvas;
  c.k = 0.2;
  c.view_rot = 25;  // the bands turn with the plan
  // A wall mark lies along the wall's body, about its centre line.
  const double ry = project.walls()[0]->axis()[0].y;
  findings = {kink("warn", "wT", "none")};
  c._live_diag();
  QColor in = pixel_at(c, {1000, ry});
  EXPECT_GT(in.red(), in.blue() + 60);
  EXPECT_GT(in.green(), in.blue() + 20);  // orange
  EXPECT_EQ(pixel_at(c, {1000, 400}), QColor(Qt::white));

  findings.push_back(Dg::Finding{.code = "no_room", .level = "error", .cat = "房间轮廓", .where = "", .what = ""});
  c._diag_stamp.reset();
  c._live_diag();
  EXPECT_TRUE(c._diag_has_err);
  const QColor band = pixel_at(c, {1000, ry});
  EXPECT_GT(band.red(), 150);
  EXPECT_LT(band.green(), 150);  // red

  // The band half width is thick / 2 = 100 mm; a span adds 60 mm.
  c.diag_marks = {Dg::DiagMark{.kind = "wall", .p1 = G::Point{0, 0}, .p2 = G::Point{4000, 0}, .thick = 180}};
  EXPECT_NE(pixel_at(c, {2000, 80}), QColor(Qt::white));
  EXPECT_EQ(pixel_at(c, {2000, 110}), QColor(Qt::white));
  c.diag_marks[0].kind = "span";
  EXPECT_NE(pixel_at(c, {2000, 140}), QColor(Qt::white));
  EXPECT_EQ(pixel_at(c, {2000, 170}), QColor(Qt::white));

  // Incomplete marks are skipped.
  c.diag_marks = {Dg::DiagMark{.kind = "room", .poly = {{0, 0}, {4000, 0}}}, Dg::DiagMark{.kind = "wall"},
                  Dg::DiagMark{.kind = "other", .p = G::Point{0, 0}}};
  EXPECT_EQ(pixel_at(c, {2000, 0}), QColor(Qt::white));
}

TEST_F(CanvasDiag, CrossKeepsItsScreenSize) {
  C::Canvas& c = *canvas;
  c.diag_marks = {Dg::DiagMark{.kind = "dot", .p = G::Point{2000, 1500}}};
  for (double k : {0.02, 0.5}) {
    c.k = k;
    c.center_on(G::Point{2000, 1500});
    const QPointF s = c.w2s({2000, 1500});
    QImage img(c.width(), c.height(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    c._paint_finding(p);
    p.end();
    int ink = 0;
    for (int dx = -8; dx <= 8; ++dx)
      if (img.pixelColor(int(s.x()) + dx, int(s.y())) != QColor(Qt::white)) ++ink;
    EXPECT_GE(ink, 7) << k;
    EXPECT_LE(ink, 11) << k;  // 8 px arms, square caps of 1.3 px
  }
}

TEST_F(CanvasDiag, ShowFindingCentres) {
  C::Canvas& c = *canvas;
  c.k = 0.2;
  auto f = kink("error", "wT", "wR");
  c.show_finding(&f, false);
  EXPECT_EQ(c.k, 0.2);
  c.show_finding(&f);
  EXPECT_EQ(c.k, 0.45);
  EXPECT_NEAR(c.w2s({2000, 0}).x(), 400, 1e-9);
  c.show_finding(nullptr);
  c.show_finding(Value{{"point", nullptr}});
  EXPECT_EQ(c.k, 0.45);
}
