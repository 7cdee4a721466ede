// Model outlines and silhouettes: hull fitting and its per-file cache, the
// fallback box, the silhouette sizes, creases, the splat of heavy meshes, the
// memory and disk caches and their keys, and the full yaw turn.

#include "base/errors.h"
#include "base/parallel.h"
#include "data/furniture.h"
#include "data/model_library.h"
#include "models/records.h"
#include "paint_helpers.h"
#include "render/model_plan.h"
#include "render/painter_consts.h"
#include "render/symbols.h"
#include "sym1_helpers.h"
#include "symdisp_helpers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace R = orvu::render;
namespace Mh = orvu::mesh;
using orvu::Value;
using namespace symdisp_test;

namespace {

class ModelPlan : public CacheFolder {};

// The alpha of a silhouette pixel at plan point (x, y) of an entry w wide,
// for an image of n x H plus the margin `pad`.
int alpha_at(const QImage& img, int n, int H, double k, double x, double y, int pad = R::_SIL_PAD) {
  return qAlpha(img.pixel(static_cast<int>(n / 2.0 + x * k) + pad, static_cast<int>(H / 2.0 + y * k) + pad));
}

// A mesh record over the given vertices and triangles (the vertices serve as fitted ones too).
Mh::Mesh mesh_of(std::vector<Mh::Vec3> v, std::vector<Mh::Tri> t) {
  std::vector<Mh::Rgb> cols(t.size(), Mh::_DEFAULT_COLOR);
  return Mh::Mesh(std::move(v), std::move(t), std::move(cols));
}

// How dark the ridge at x = 0 of a 200 x 200 mm mesh drawn at n = 204 is:
// the lowest red value of the two columns beside the image's centre, half way down.
int ridge_red(const Mh::Mesh& m) {
  const QImage img = R::_sil_bitmap(m, m.verts, 204, 204, 1.0);
  const int cx = 102 + R::_SIL_PAD, cy = 102 + R::_SIL_PAD + 20;
  return std::min(qRed(img.pixel(cx - 1, cy)), qRed(img.pixel(cx, cy)));
}

// A roof of two faces meeting at the ridge x = 0, their normals `deg` apart.
Mh::Mesh roof(double deg) {
  const double h = 100.0 * std::tan(deg / 2.0 * M_PI / 180.0);
  return mesh_of({{0, -100, h}, {0, 100, h}, {-100, 0, 0}, {100, 0, 0}}, {{0, 1, 2}, {1, 0, 3}});
}

}  // namespace

TEST(ModelSil, WidthHeightAndScale) {
  struct Case {
    Value w, d;
    int n;
  };
  for (const Case& c : {Case{2000, 1000, 800}, Case{400, 400, 320}, Case{5000, 1000, 1024},
                        Case{"abc", 1000, 320}, Case{Value(), Value(), 320}, Case{1000, "2400", 960}}) {
    EXPECT_EQ(R::_sil_n(Value{{"w", c.w}, {"d", c.d}}), c.n) << c.w.dump() << " " << c.d.dump();
  }
  const auto [H, k] = R::_sil_scale(800, 2000, 1000);
  EXPECT_EQ(H, 400);
  EXPECT_DOUBLE_EQ(k, 0.398);
  EXPECT_EQ(R::_sil_scale(800, 2000, 1).first, 6);  // very shallow entries keep six rows
  EXPECT_EQ(R::_sil_scale(1024, 100, 3000).first, 30720);
  EXPECT_THROW(R::_sil_scale(1024, 0, 1000), orvu::ValueError);  // no image holds that
}

TEST(ModelSil, CreasesOnlyWhereFacesFoldAndCanBeSeen) {
  EXPECT_GT(ridge_red(roof(20)), 250);  // a gentle fold draws nothing
  EXPECT_LT(ridge_red(roof(40)), 200);
  // One plane, opposite windings: no fold.
  EXPECT_GT(ridge_red(mesh_of({{0, -100, 0}, {0, 100, 0}, {-100, 0, 0}, {100, 0, 0}}, {{0, 1, 2}, {0, 1, 3}})), 250);
  // A degenerate face on the ridge has no normal and folds against anything.
  EXPECT_LT(ridge_red(mesh_of({{0, -100, 0}, {0, 100, 0}, {-100, 0, 0}, {100, 0, 0}, {0, 0, 0}},
                              {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}})),
            200);
  // A fin folded under the left face, listed with it and a flat right face:
  // the fold shows only when the first-listed face of the edge is seen.
  const std::vector<Mh::Vec3> v = {{0, -100, 10}, {0, 100, 10}, {-100, 0, 10}, {100, 0, 10}, {-50, 0, -100}};
  const Mh::Tri left{0, 1, 2}, right{1, 0, 3}, fin{0, 1, 4};
  EXPECT_LT(ridge_red(mesh_of(v, {left, fin, right})), 200);
  EXPECT_GT(ridge_red(mesh_of(v, {fin, left, right})), 250);
}

TEST(ModelSil, BodyOutlineAndMargin) {
  // A square of 100 mm drawn at 1 px/mm into 204 x 204 plus the margin.
  const Mh::Mesh m = mesh_of({{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}}, {{0, 1, 2}, {0, 2, 3}});
  const QImage img = R::_sil_bitmap(m, m.verts, 204, 204, 1.0);
  ASSERT_EQ(img.size(), QSize(208, 208));
  EXPECT_EQ(img.pixel(124, 84), qRgba(255, 255, 255, 255));  // the white body
  EXPECT_EQ(qAlpha(img.pixel(3, 3)), 0);                      // clear around it
  EXPECT_EQ(qAlpha(img.pixel(104 + 51, 104)), 0);
  EXPECT_TRUE(paint_test::near(img.pixel(104 + 50, 104), R::_SIL_LINE));  // the ring just outside the body
  EXPECT_TRUE(paint_test::near(img.pixel(104, 104 - 51), R::_SIL_LINE));
}

TEST_F(ModelPlan, SilhouetteSizesCachesAndSplat) {
  const std::string box = box_model("box.obj", 2000, 1000);
  const Value fi = model_entry(box, 2000, 1000);
  const QPixmap pm = R::_model_sil(fi);
  ASSERT_FALSE(pm.isNull());
  EXPECT_EQ(pm.size(), QSize(804, 404));
  EXPECT_EQ(R::_model_sil(fi).cacheKey(), pm.cacheKey());  // the very same pixmap
  const std::string file = R::_sil_cache_file(fi, 800);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
  EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(804, 404));

  // An entry not yet in memory reads its disk file (a restart); a file that
  // is no image is rebuilt and written over.
  const Value other = model_entry(box, 2000, 1001);
  const std::string other_file = R::_sil_cache_file(other, 800);
  QDir().mkpath(QFileInfo(QString::fromStdString(other_file)).absolutePath());
  QImage marker(10, 10, QImage::Format_ARGB32);
  marker.fill(Qt::red);
  ASSERT_TRUE(marker.save(QString::fromStdString(other_file), "PNG"));
  EXPECT_EQ(R::_model_sil(other).size(), QSize(10, 10));
  const Value bad = model_entry(box, 2000, 1002);
  const std::string bad_file = R::_sil_cache_file(bad, 800);
  {
    QFile f(QString::fromStdString(bad_file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a png");
  }
  EXPECT_EQ(R::_model_sil(bad).size(), QSize(804, 405));
  EXPECT_EQ(QImage(QString::fromStdString(bad_file)).size(), QSize(804, 405));

  // Heavy meshes are splatted without a margin.
  // (The square's corners set the fit; one small triangle in the middle repeats.)
  auto fan = [&](const std::string& name, int tris) {
    std::string s = "v 0 0 0\nv 1000 0 0\nv 1000 0 -1000\nv 0 0 -1000\nv 500 0 -500\nv 510 0 -500\nv 500 0 -510\n";
    for (int i = 0; i < tris; ++i) s += "f 5 6 7\n";
    return model_entry(put(name, s), 1000, 1000);
  };
  EXPECT_EQ(R::_model_sil(fan("heavy.obj", 30001)).size(), QSize(400, 400));
  EXPECT_EQ(R::_model_sil(fan("light.obj", 30000)).size(), QSize(404, 404));
}

TEST_F(ModelPlan, FailuresAreRemembered) {
  EXPECT_TRUE(R::_model_sil(Value{{"kind", "model"}}).isNull());  // no path: nothing to build
  const std::string late = path("late.obj");
  const Value fi = model_entry(late, 600, 600);
  EXPECT_TRUE(R::_model_sil(fi).isNull());
  EXPECT_FALSE(R::_model_hull(fi));
  box_model("late.obj", 600, 600);  // put in place afterwards: still failed for this process
  EXPECT_TRUE(R::_model_sil(fi).isNull());
  EXPECT_FALSE(R::_model_hull(fi));

  const std::string box = box_model("box.obj", 600, 600);
  EXPECT_TRUE(R::_model_sil(model_entry(box, 0, 600)).isNull());  // no picture has width 0
  EXPECT_TRUE(R::_model_sil(model_entry(box, std::nan(""), 600)).isNull());
  EXPECT_TRUE(R::_model_sil(model_entry(box, 600, 600, {{"w", "wide"}})).isNull());
  EXPECT_TRUE(R::_model_sil(model_entry(put("x.stl", "solid"), 600, 600)).isNull());
  // A deep, narrow entry is capped at SIL_MAX_PX by a narrower bitmap.
  const QPixmap deep = R::_model_sil(model_entry(box, 100, 3000));
  ASSERT_FALSE(deep.isNull());
  EXPECT_LE(static_cast<long long>(deep.width() - 4) * (deep.height() - 4), R::SIL_MAX_PX);
  EXPECT_NEAR(static_cast<double>(deep.height() - 4) / (deep.width() - 4), 30.0, 0.2);
}

TEST_F(ModelPlan, YawTurnsTheWholeAngleAndKeysHoldEverySetting) {
  // A triangle over the top-left half of its square (plan y down).
  const std::string tri =
      put("tri.obj", obj_text({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}, {0, 0, 50}}, {{0, 1, 2}, {0, 2, 3}}));
  auto corner_alpha = [&](double yaw, double x, double y) {
    const QImage img = R::_model_sil(model_entry(tri, 1000, 1000, {{"yaw", yaw}})).toImage();
    return alpha_at(img, 400, 400, 0.396, x, y);
  };
  // (x, y) mm of the four corners, 400 mm out; the body sits in one of them.
  const double c = 400;
  EXPECT_EQ(corner_alpha(0, -c, -c), 255);
  EXPECT_EQ(corner_alpha(0, c, c), 0);
  EXPECT_EQ(corner_alpha(90, c, -c), 255);  // a quarter turn clockwise on screen
  EXPECT_EQ(corner_alpha(90, -c, c), 0);
  EXPECT_EQ(corner_alpha(180, c, c), 255);
  EXPECT_EQ(corner_alpha(270, -c, c), 255);
  EXPECT_EQ(corner_alpha(270, c, -c), 0);

  // Entries sharing a file keep their own pictures and their own disk files.
  const Value a = model_entry(tri, 1000, 1000), b = model_entry(tri, 1000, 500);
  EXPECT_NE(R::_model_sil(a).size(), R::_model_sil(b).size());
  const std::string fa = R::_sil_cache_file(a, 400);
  for (const Value& v : {model_entry(tri, 1000, 1000, {{"yaw", 90}}), model_entry(tri, 1000, 999),
                         model_entry(tri, 1001, 1000), model_entry(tri, 1000, 1000, {{"h", 900}}),
                         model_entry(tri, 1000, 1000, {{"fit", "stretch"}})})
    EXPECT_NE(R::_sil_cache_file(v, 400), fa) << v.dump();
  EXPECT_EQ(R::_sil_cache_file(model_entry(tri, 1000, 1000, {{"fit", "other"}}), 400), fa);
}

TEST_F(ModelPlan, DispatchDrawsSilhouetteThenOutlineThenBox) {
  // A 400 x 200 model entry drawn at 1 px/mm about the middle of 500 x 300.
  auto detail = [](const Value& fi) {
    QImage img = paint_test::blank(500, 300);
    QPainter p(&img);
    p.translate(250, 150);
    R::_top_detail(p, fi, 400, 200);
    p.end();
    return img;
  };
  // A model half as deep as its entry: the silhouette is stretched over the
  // whole box, the model's white body in the middle and clear rows above and below.
  const std::string slab = box_model("slab.obj", 400, 100);
  const QImage sil = detail(model_entry(slab, 400, 200));
  EXPECT_TRUE(paint_test::near(sil.pixel(250, 150), QColor(255, 255, 255)));
  const QRect ink = paint_test::ink_bounds(sil);
  EXPECT_NEAR(ink.left(), 52, 3);  // the margin and the fitted width's 4 px, stretched
  EXPECT_NEAR(ink.right(), 447, 3);
  EXPECT_NEAR(ink.top(), 100, 2);
  EXPECT_NEAR(ink.bottom(), 199, 2);
  // A lamp model gets its glow over the silhouette.
  const QImage glow = detail(model_entry(slab, 400, 200, {{"cat", "吊灯"}, {"glow", "#0000FF"}}));
  EXPECT_LT(qRed(glow.pixel(250, 150)), 200);
  // A model that fails to load and has no outline shows the hatched box.
  const QImage none = detail(model_entry(path("gone.obj"), 400, 200));
  EXPECT_EQ(paint_test::ink_bounds(none), QRect(QPoint(54, 54), QPoint(446, 246)));
}

TEST_F(ModelPlan, HullOutlinesScaleIntoTheirBox) {
  const std::string box = box_model("wide.obj", 1000, 500);
  const Value fi = model_entry(box, 1000, 500);
  const std::optional<R::Hull> hull = R::_model_hull(fi);
  ASSERT_TRUE(hull);
  EXPECT_EQ(hull->size(), 4u);
  const std::optional<QPainterPath> outline = R::_model_path(fi, 500, 500);
  ASSERT_TRUE(outline);
  const QRectF b = outline->boundingRect();
  EXPECT_NEAR(b.left(), -250, 1e-6);
  EXPECT_NEAR(b.right(), 250, 1e-6);
  EXPECT_NEAR(b.top(), -125, 1e-6);
  EXPECT_NEAR(b.bottom(), 125, 1e-6);
  // Another size for the same file shares the first outline.
  EXPECT_EQ(*R::_model_hull(model_entry(box, 3000, 200)), *hull);
  EXPECT_FALSE(R::_model_path(Value{{"kind", "model"}, {"path", ""}}, 500, 500));
  // A model lying on one line has no outline.
  const std::string flat = put("line.obj", obj_text({{0, 0, 0}, {1000, 0, 0}, {500, 0, 300}}, {{0, 1, 2}}));
  EXPECT_FALSE(R::_model_hull(model_entry(flat, 1000, 500)));

  EXPECT_TRUE(R::prepare_model_plan(Value{{"kind", "sofa"}}));
  EXPECT_TRUE(R::prepare_model_plan(model_entry(box, 1000, 500)));
  EXPECT_TRUE(R::prepare_model_plan(Value{{"kind", "model"}, {"path", box}}));  // 600 x 600 by default
  EXPECT_FALSE(R::prepare_model_plan(model_entry(path("missing.obj"), 1000, 500)));
  R::warm_model_sil(model_entry(path("missing2.obj"), 1000, 500));  // never throws
}

TEST(ModelFallback, HatchedBoxStaysInItsInsetBox) {
  const sym_test::Canvas c{1300, 1300, 2.0, QColor(255, 255, 255)};
  const QImage img = c.paint([](QPainter& p) {
    R::_top_model(p, -300, -300, 300, 300, 600, 600, QColor(), QColor(), Value::object(), nullptr);
  });
  EXPECT_TRUE(c.has(img, -296, 8, QColor(112, 110, 106), 1, 6));  // the inset box's left side
  // Hatch lines x - y = -600 + 16 i: one through (0, 8), none through (0, 0).
  EXPECT_TRUE(c.has(img, 0, 8, QColor(197, 194, 190), 0, 8));
  EXPECT_EQ(c.at(img, 0, 0), qRgb(255, 255, 255));
  const QRectF b = c.ink_mm(img);
  EXPECT_NEAR(b.left(), -296.5, 1);
  EXPECT_NEAR(b.right(), 296.5, 1);
  EXPECT_NEAR(b.top(), -296.5, 1);
  EXPECT_NEAR(b.bottom(), 296.5, 1);
  // A box of no finite size ends its hatch.
  (void)c.paint([](QPainter& p) {
    R::_top_model(p, -1e300, -1e300, 1e300, 1e300, 2e300, 2e300, QColor(), QColor(), Value::object(), nullptr);
  });
}

TEST_F(ModelPlan, ShadowsFollowTheSilhouetteNeverTheHull) {
  namespace D = orvu::data;
  // Placed model items, painted as the plan paints them, at `k` px/mm about (cx, cy) mm.
  auto placed = [](const std::string& key, const Value& fi, double cx, double cy, double k, int W, int H) {
    D::_store_model(key, fi);
    orvu::models::FurnitureItem f;
    f.key = key;
    f.cx = cx;
    f.cy = cy;
    return paint_test::paint_plan_image(W, H, k, 0, 0, [&](QPainter& p) { R::_paint_furniture(p, f); });
  };
  // An L-shaped corner sofa 2800 x 1800: a back band 950 deep along y0 and a
  // chaise 1000 wide down the x0 side, as its plan symbol draws it.
  const double x0 = -1400, y0 = -900, x1 = 1400, y1 = 900, cx0 = x0 + 1000, cy0 = y0 + 950, h = 800;
  std::vector<P3> v;
  std::vector<std::array<int, 3>> f;
  for (const auto& [a0, b0, a1, b1] : {std::array{x0, y0, x1, cy0}, std::array{x0, cy0, cx0, y1}}) {
    const int o = int(v.size());
    v.insert(v.end(), {{a0, b0, 0}, {a1, b0, 0}, {a1, b1, 0}, {a0, b1, 0}, {a0, b0, h}, {a1, b0, h}, {a1, b1, h}, {a0, b1, h}});
    for (const auto& t : std::vector<std::array<int, 3>>{{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                                        {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}})
      f.push_back({t[0] + o, t[1] + o, t[2] + o});
  }
  const Value sofa = model_entry(put("l_sofa.obj", obj_text(v, f)), 2800, 1800, {{"plan", "sofa_corner"}});
  // At 0.25 px/mm about (400, 300) px: the inner corner spans x 300 .. 750, y 312 .. 525.
  const QImage img = placed("test_l_sofa", sofa, 1600, 1200, 0.25, 800, 600);
  for (const QPoint px : {QPoint(400, 375), QPoint(330, 500), QPoint(500, 340), QPoint(700, 330)})
    EXPECT_EQ(img.pixel(px), qRgb(255, 255, 255)) << px.x() << "," << px.y();
  // A box model drawn by its silhouette at 1 px/mm: its shadow still peeks out
  // beside its right edge, and none lies on its white body.
  const QImage box = placed("test_box_model", model_entry(box_model("box.obj", 400, 200), 400, 200), 300, 200, 1.0,
                            600, 400);
  EXPECT_TRUE(paint_test::near(box.pixel(500, 200), QColor(221, 221, 221), 8));
  EXPECT_GT(qRed(box.pixel(300, 200)), 240);
  D::reset_model_registry();
}

TEST_F(ModelPlan, TinyModelsHalfTurnedAtEveryScaleAndPixelPhase) {
  namespace D = orvu::data;
  // A wall switch 86 x 14 mm turned half round, as on the far side of a
  // room: zoomed out, its silhouette and shadow squeeze below a pixel
  // through a mirrored transform. Painted at each scale and at each
  // sixteenth of a pixel, it paints a mark and never stops the program.
  D::_store_model("test_switch", model_entry(box_model("switch.obj", 86, 14, 86), 86, 14));
  ASSERT_FALSE(R::_model_sil(*D::furniture("test_switch")).isNull());
  orvu::models::FurnitureItem f;
  f.key = "test_switch";
  f.rot = 180;
  for (double k = 0.01; k < 0.2; k *= 1.1) {
    SCOPED_TRACE("k " + std::to_string(k));
    int marked = 0;
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 16; ++j) {
        f.cx = (20.0 + i / 16.0) / k;
        f.cy = (20.0 + j / 16.0) / k;
        const QImage img = paint_test::paint_plan_image(40, 40, k, 0, 0, [&](QPainter& p) {
          p.setRenderHint(QPainter::Antialiasing, true);  // as the plan paints
          R::_paint_furniture(p, f);
        });
        marked += paint_test::ink(img, img.rect()) > 0;
      }
    EXPECT_EQ(marked, 256);
  }
  D::reset_model_registry();
}

TEST_F(ModelPlan, PlansPaintedOnSeveralThreadsAtOnceShareTheCaches) {
  namespace D = orvu::data;
  // Several threads paint the same model items at once, each into its own
  // image: every silhouette, outline and shadow is built or found in the
  // shared caches, and each image is the one a single thread paints.
  const std::string box = box_model("shared.obj", 400, 200);
  std::vector<orvu::models::FurnitureItem> items;
  for (int i = 0; i < 6; ++i) {
    const std::string key = "test_shared_" + std::to_string(i);
    D::_store_model(key, model_entry(box, 300 + 50 * i, 200, {{"yaw", 30 * i}}));
    orvu::models::FurnitureItem f;
    f.key = key;
    f.cx = 300 + 500 * (i % 3);
    f.cy = 300 + 500 * (i / 3);
    items.push_back(f);
  }
  auto paint = [&](double k) {
    return paint_test::paint_plan_image(400, 200, k, 0, 0, [&](QPainter& p) {
      for (const auto& f : items) R::_paint_furniture(p, f);
    });
  };
  std::vector<QImage> images(32);
  orvu::parallel::for_each_index(images.size(), 1, [&](std::size_t i) { images[i] = paint(0.25 + 0.01 * (i % 4)); });
  for (std::size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i], paint(0.25 + 0.01 * (i % 4))) << i;
  D::reset_model_registry();
}
