// Roofs seen from eight headings and from above in the GPU view: the roof's
// own faces alone against the view's flat background, its underside left out,
// so any gap or hole in the roof shows as background inside its outline.

#include "gpu_fixture.h"
#include "gpu_pixels.h"

#include "core/rooms/room_walls.h"
#include "gpu3d/quick_view.h"
#include "gpu3d/structure.h"
#include "models/project.h"
#include "roof/assembly.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace orvu::gpu3d {
namespace {

using namespace test;
using orvu::testing::cwall;

struct Case {
  const char* name;
  const char* style;
  bool gable;
  bool l_house;
  double depth = 6000;  // of the box
  int dormers = 0;
};

// Two storeys of the same walls: a 10 m box of the case's depth (centre
// lines) or an L of a 10 x 4 m bar and a 4 m wide wing reaching 10 m.
models::Project house(const Case& c) {
  models::Project p;
  if (c.l_house)
    p.walls() = {cwall(0, 0, 10000, 0, "w1"),        cwall(10000, 0, 10000, 4000, "w2"),
                 cwall(10000, 4000, 4000, 4000, "w3"), cwall(4000, 4000, 4000, 10000, "w4"),
                 cwall(4000, 10000, 0, 10000, "w5"),   cwall(0, 10000, 0, 0, "w6"),
                 cwall(0, 4000, 4000, 4000, "w7")};
  else
    p.walls() = {cwall(0, 0, 10000, 0, "b1"), cwall(10000, 0, 10000, c.depth, "b2"),
                 cwall(10000, c.depth, 0, c.depth, "b3"), cwall(0, c.depth, 0, 0, "b4")};
  p.invalidate_rooms();
  p.add_floor(true);
  p.roof = Value{{"style", c.style}, {"dormer", c.dormers}};
  return p;
}

// Background pixels the border cannot reach through background, in pockets
// of at least 3 pixels: holes. (A jagged tile edge, drawn antialiased, leaves
// single-pixel pockets along the outline.)
int enclosed_background(const QImage& img, QImage& marked) {
  const QRgb bg = QColor(QString::fromLatin1(BG_COLOR)).rgb() & 0xffffff;
  const int w = img.width(), h = img.height();
  const auto is_bg = [&](int x, int y) { return (img.pixel(x, y) & 0xffffff) == bg; };
  std::vector<int> seen(std::size_t(w) * h, 0);  // 1 outside, 2 a pocket already counted
  const auto fill = [&](int x0, int y0, int mark) {
    std::vector<QPoint> got;
    std::deque<QPoint> todo;
    const auto push = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= w || y >= h) return;
      int& s = seen[std::size_t(y) * w + x];
      if (s || !is_bg(x, y)) return;
      s = mark;
      todo.push_back({x, y});
      got.push_back({x, y});
    };
    push(x0, y0);
    while (!todo.empty()) {
      const QPoint q = todo.front();
      todo.pop_front();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) push(q.x() + dx, q.y() + dy);
    }
    return got;
  };
  for (int x = 0; x < w; ++x) fill(x, 0, 1), fill(x, h - 1, 1);
  for (int y = 0; y < h; ++y) fill(0, y, 1), fill(w - 1, y, 1);
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[std::size_t(y) * w + x] || !is_bg(x, y)) continue;
      const auto pocket = fill(x, y, 2);
      if (pocket.size() < 3) continue;
      n += int(pocket.size());
      for (const QPoint& q : pocket) marked.setPixel(q, qRgb(255, 0, 255));
    }
  return n;
}

// The convex screen outline of `pts`, shrunk by `margin` pixels: is `q` inside it?
bool inside_hull(std::vector<QPointF> pts, QPointF q, double margin) {
  std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  const auto cross = [](QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  std::vector<QPointF> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k - 1);
  if (hull.size() < 3) return false;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const QPointF a = hull[i], b = hull[(i + 1) % hull.size()];
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len <= 0 || cross(a, b, q) / len < margin) return false;
  }
  return true;
}

TEST(RoofGaps, NoBackgroundInsideTheRoofFromAnyHeading) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  if (!renders()) GTEST_SKIP() << "no display: nothing to render";
  // The renders go to the test's folder, or where ORVU_KEEP_RENDERS names (to look at them).
  const std::string keep = qEnvironmentVariable("ORVU_KEEP_RENDERS").toStdString();
  const std::string out = keep.empty() ? fresh_dir("roof_gaps") : keep;
  for (const Case& c : {Case{"hip", "roof_hip", false, false}, Case{"gable", "roof_gable", true, false},
                        // The gable end's eave edge an odd number of fascia boards long.
                        Case{"gable_6500", "roof_gable", true, false, 6500},
                        Case{"hip_dormer", "roof_hip", false, false, 6000, 1},
                        Case{"hip_l", "roof_hip", false, true}, Case{"gable_l", "roof_gable", true, true}}) {
    SCOPED_TRACE(c.name);
    models::Project p = house(c);
    std::vector<view3d::Face> faces = roof::faces(p);
    ASSERT_FALSE(faces.empty());
    // The roof sits round the view's target; its underside never shows from outside.
    double z0 = INFINITY, z1 = -INFINITY;
    for (const auto& f : faces)
      if (f.kind == "roof")
        for (const auto& q : f.pts) z0 = std::min(z0, q[2]), z1 = std::max(z1, q[2]);
    ASSERT_LT(z0, z1);
    const double zm = (z0 + z1) / 2.0;
    const double cx = 5000, cy = c.l_house ? 5000 : c.depth / 2;
    SceneJob job;
    for (auto& f : faces) {
      if (f.kind == "under") continue;
      for (auto& q : f.pts) q[0] -= cx, q[1] -= cy, q[2] -= zm;
      job.faces.push_back(std::move(f));
    }
    const auto layer = _structure_file_qml(job);
    ASSERT_TRUE(layer);

    // The eave ring (outer wall faces 100 mm off the centre lines, 600 mm
    // eave) and the ridge of a box, relative to the target: a hip roof is
    // one convex shell over them, a gable roof two planar slopes.
    const double e = 700.0, ze = z0 - zm, zr = z1 - zm;
    std::vector<std::vector<view3d::Vec3>> pieces;
    if (!c.l_house) {
      const double half = c.gable ? -e : c.depth / 2;
      const view3d::Vec3 r0{half - cx, 0.0, zr}, r1{10000 - half - cx, 0.0, zr};
      std::vector<view3d::Vec3> side[2];
      for (int s = 0; s < 2; ++s)
        side[s] = {{-e - cx, (s ? c.depth + e : -e) - cy, ze}, {10000 + e - cx, (s ? c.depth + e : -e) - cy, ze}, r0, r1};
      if (c.gable) {
        pieces = {side[0], side[1]};
      } else {
        pieces = {side[0]};
        pieces[0].insert(pieces[0].end(), side[1].begin(), side[1].end());
      }
    }

    models::Project empty;
    QuickView3D view(empty);
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view._debounce->stop();
    ScenePayload pl;
    pl.struct_url = QUrl::fromLocalFile(QString::fromStdString(*layer)).toString().toStdString();
    view._apply_scene(view._seq + 100, pl);
    ASSERT_EQ(view._struct_url, *pl.struct_url);
    struct Look {
      double yaw, pitch;
    };
    std::vector<Look> looks;
    for (int h = 0; h < 360; h += 45) looks.push_back({double(h), 28.0});
    looks.push_back({180.0, 89.0});
    for (const Look& lk : looks) {
      SCOPED_TRACE("heading " + std::to_string(int(lk.yaw)) + " pitch " + std::to_string(int(lk.pitch)));
      view.cx = view.cy = 0;
      view.yaw = lk.yaw;
      view.pitch = lk.pitch;
      view.dist = 11.0;
      view._update_cam();
      view._debounce->stop();
      const QImage img = settled(view);
      QImage marked = img.convertToFormat(QImage::Format_RGB32);
      const int holes = enclosed_background(img, marked);
      int in_hull = 0;
      const QRgb bg = QColor(QString::fromLatin1(BG_COLOR)).rgb() & 0xffffff;
      for (const auto& piece : pieces) {
        std::vector<QPointF> scr;
        for (const auto& q : piece) scr.push_back(QPointF(pixel_of(view, q[0], q[1], q[2])));
        for (int y = 0; y < img.height(); ++y)
          for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == bg && inside_hull(scr, QPointF(x, y), 3.0)) {
              ++in_hull;
              marked.setPixel(x, y, qRgb(255, 0, 0));
            }
      }
      const std::string png = out + "/" + c.name + "_" + std::to_string(int(lk.yaw)) + "_" +
                              std::to_string(int(lk.pitch)) + ".png";
      marked.save(QString::fromStdString(png));
      EXPECT_EQ(holes, 0) << png;
      EXPECT_EQ(in_hull, 0) << png;
    }
  }
}

}  // namespace
}  // namespace orvu::gpu3d

namespace orvu::gpu3d {
namespace {

// A two-storey house under its roof opens framed whole, as a roofless plan
// opens on its house: the roof's points and the walls' ground corners are in
// the picture, the roof shown.
TEST(RoofHome, DefaultCameraShowsTheWholeRoofedHouse) {
  if (!converter_ready()) GTEST_SKIP() << "balsam or its glTF import plugin is not installed";
  if (!renders()) GTEST_SKIP() << "no display: nothing to render";
  models::Project p = house({"hip", "roof_hip", false, false});
  QuickView3D view(p);
  ASSERT_FALSE(view.load_failed());
  view.resize(640, 480);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.reload(true);
  view._debounce->stop();
  ASSERT_TRUE(view.show_roof);
  settled(view);
  std::vector<view3d::Vec3> pts{{-100, -100, 0}, {10100, -100, 0}, {10100, 6100, 0}, {-100, 6100, 0}};
  for (const auto& f : roof::faces(p))
    if (f.kind == "roof")
      for (const auto& q : f.pts) pts.push_back({q[0], q[1], q[2] + p.floor_z(1)});
  for (const auto& q : pts) {
    const QPoint px = pixel_of(view, q[0], q[1], q[2]);
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(px)) << q[0] << "," << q[1] << "," << q[2] << " at " << px.x() << ","
                                                    << px.y();
    if (HasFailure()) break;
  }
  // Back to it after a turn and a zoom.
  const double home = view.dist;
  view.dist = 3.0;
  view.reset_view();
  EXPECT_EQ(view.dist, home);
}

}  // namespace
}  // namespace orvu::gpu3d
