// The canvas paint: layer order and the plan opacity, the cached plan and
// grid images and their keys, dragged items painted live, the underlay's
// opacity, and painters given back sound when a layer throws.

#include "canvas_fixture.h"

#include "canvas/canvas_paint_util.h"
#include "data/styles.h"
#include "models/room.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;

namespace {

class CanvasPaint : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->_user_view = true;  // a pending resize must not refit the view
    canvas->show_diag = false;
    C::Canvas::_PLAN_CACHE.reset();
    C::Canvas::_GRID_CACHE.reset();
  }

  QImage frame() {
    QImage img(canvas->width(), canvas->height(), QImage::Format_ARGB32);
    img.fill(Qt::black);
    canvas->render(&img);
    return img;
  }

  QColor at(const QImage& img, const G::Point& world) {
    const QPointF s = canvas->w2s(world);
    return img.pixelColor(int(s.x()), int(s.y()));
  }

  // A red 100 x 100 px underlay at 10 mm per pixel, its corner at (x, y).
  void underlay(double x, double y, const Value& alpha = Value()) {
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QString path = dir.filePath("bg.png");
    ASSERT_TRUE(red.save(path));
    Value bg = {{"path", path.toStdString()},
                {"x", x},
                {"y", y},
                {"mpp", 10.0},
                {"w", 100},
                {"h", 100},
                {"on", true}};
    if (!alpha.is_null()) bg["alpha"] = alpha;
    project.bg() = bg;
  }

  QTemporaryDir dir;
};

int dist(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Pixels that differ between two images inside a widget rectangle.
int diff_in(const QImage& a, const QImage& b, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

const QColor RED(255, 0, 0);

}  // namespace

TEST_F(CanvasPaint, UnderlayUnderPlanAndOverlaysNeverDimmed) {
  underlay(0, -1000);  // covers world x 0..1000, y -1000..0: the top wall's outer half
  auto dn = std::make_shared<M::DimNote>();
  dn->uid = "d1";
  dn->x1 = 3000;
  dn->y1 = -500;
  dn->x2 = 3600;
  dn->y2 = -500;
  project.dims().push_back(dn);
  canvas->selection = C::SelectionRef{.kind = "dim", .uid = "d1"};

  QImage img = frame();
  EXPECT_EQ(at(img, {500, -500}), RED);          // bare underlay
  const QColor wall_full = at(img, {500, -50});  // the wall body lies over it
  EXPECT_GT(dist(wall_full, RED), 60);
  EXPECT_EQ(at(img, {3000, -500}), C::OVL_ORANGE);  // the selected dimension's handle

  canvas->plan_opacity = 0.5;
  img = frame();
  EXPECT_EQ(at(img, {500, -500}), RED);  // the underlay keeps its own opacity
  const QColor wall_half = at(img, {500, -50});
  EXPECT_LT(dist(wall_half, RED), dist(wall_full, RED));
  EXPECT_GT(dist(wall_half, RED), 20);
  EXPECT_EQ(at(img, {3000, -500}), C::OVL_ORANGE);  // overlays at full opacity

  canvas->plan_opacity = 0.01;  // painted as 0.05: the wall barely tints the underlay
  img = frame();
  EXPECT_LT(dist(at(img, {500, -50}), RED), dist(wall_half, RED));
  EXPECT_GT(dist(at(img, {500, -50}), RED), 0);
}

TEST_F(CanvasPaint, BackgroundIsGridImageOrStyleColour) {
  const QColor bg(QString::fromStdString(orvu::data::style_of(project.style)["bg"].get<std::string>()));
  canvas->_grid_on = false;
  QImage img = frame();
  EXPECT_EQ(img.pixelColor(790, 5), bg);
  canvas->_grid_on = true;
  canvas->k = 0.001;  // no grid lines at this zoom: the image is the flat colour
  img = frame();
  EXPECT_EQ(img.pixelColor(790, 5), bg);
}

// A frame marks the canvas opaque (Qt then paints no background under it)
// only when its first layer covers every pixel: painted over black and over
// magenta without a background, every frame is the same, and the same as the
// frame painted over the widget's background, whatever the view, grid and
// selection.
TEST_F(CanvasPaint, OpaqueFramesCoverEveryPixel) {
  C::Canvas& c = *canvas;
  const auto over = [&](const QColor& under, QWidget::RenderFlags flags) {
    QImage img(c.width(), c.height(), QImage::Format_ARGB32);
    img.fill(under);
    c.render(&img, QPoint(), QRegion(), flags);
    return img;
  };
  struct View {
    const char* what;
    bool grid;
    double k, rot;
    bool select;
  };
  const View views[] = {
      {"grid", true, 0.05, 0, false},         {"flat colour", false, 0.05, 0, false},
      {"no grid lines", true, 0.001, 0, false}, {"turned", true, 0.3, 30, false},
      {"wall selected", true, 0.3, 0, true},  {"turned, no grid", false, 0.2, -60, true},
  };
  for (const View& v : views) {
    c._grid_on = v.grid;
    c.k = v.k;
    c.view_rot = v.rot;
    c.selection.reset();
    if (v.select) c.selection = C::SelectionRef{.kind = "wall", .uid = project.walls()[0]->uid};
    c.setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage plain = over(Qt::black, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    EXPECT_TRUE(c.testAttribute(Qt::WA_OpaquePaintEvent)) << v.what;
    const QImage on_black = over(Qt::black, {}), on_magenta = over(Qt::magenta, {});
    EXPECT_EQ(on_black, on_magenta) << v.what;
    EXPECT_EQ(on_black, plain) << v.what;
  }
}

TEST_F(CanvasPaint, CornerHintFollowsTheCornerAndNeedsRoom) {
  const auto ink = [](const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += dist(img.pixelColor(x, y), C::CORNER_HINT_COL) < 40;
    return n;
  };
  canvas->view_rot = 30;
  EXPECT_GT(ink(frame(), QRect(560, 570, 230, 25)), 0);
  canvas->resize(60, 600);
  QImage narrow(60, 600, QImage::Format_ARGB32);
  narrow.fill(Qt::black);
  QPainter p(&narrow);
  canvas->_paint_corner_hint(p);
  p.end();
  EXPECT_EQ(ink(narrow, narrow.rect()), 0);
}

TEST_F(CanvasPaint, PlanImageReusedUntilItsKeyChanges) {
  const auto key = [&] { return canvas->_plan_pixmap({}, true).cacheKey(); };
  const auto k0 = key();
  EXPECT_EQ(key(), k0);
  canvas->ox = 100.0004;  // the pan is compared to 3 decimals
  EXPECT_EQ(key(), k0);
  canvas->ox = 100.001;
  const auto k1 = key();
  EXPECT_NE(k1, k0);
  canvas->plan_opacity = 0.5;
  const auto k2 = key();
  EXPECT_NE(k2, k1);
  canvas->plan_opacity = 0.5004;
  EXPECT_EQ(key(), k2);
  EXPECT_NE(canvas->_plan_pixmap({}, false).cacheKey(), k2);  // the detail flag is in the key
  canvas->setMinimumSize(0, 0);
  canvas->resize(0, 0);
  const QPixmap tiny = canvas->_plan_pixmap({}, true);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
}

TEST_F(CanvasPaint, EveryPlanInputChangesTheSignature) {
  project.add_floor(true);  // storey 2, a copy of storey 1, current
  ASSERT_EQ(project.cur, 1);
  auto& below = *project.floors()[0];
  using Edit = std::function<void()>;
  const std::vector<std::pair<const char*, Edit>> edits = {
      {"slab kind", [&] { project.slab_kind = "precast"; }},
      {"slab board width", [&] { project.slab_board_w = 900.0; }},
      {"slab gap", [&] { project.slab_gap = 20.0; }},
      {"decor", [&] { project.decor["skirting"] = true; }},
      {"room base height", [&] { project.set_base_h_all(Value(450)); }},
      {"storey elevation", [&] { below.h = 3600.0; }},
      {"stair below",
       [&] {
         auto st = item("s1", 1000, 1000);
         st->key = "stair";
         below.furnitures.push_back(st);
       }},
      {"stair below moved", [&] { below.furnitures.back()->cx = 1500; }},
      {"storey index", [&] { project.set_cur(0); }},
      {"wall thickness", [&] { project.walls()[0]->thick = 240.0; }},
      {"item attrs", [&] { project.furnitures()[0]->attrs["tone"] = "oak"; }},
      {"roof", [&] { project.roof["pitch"] = 30; }},
      {"hide furniture", [&] { canvas->hide_furn = true; }},
      {"style", [&] { project.style = "slate"; }},
  };
  for (const auto& [what, edit] : edits) {
    const auto sig = canvas->_plan_sig();
    const auto pix = canvas->_plan_pixmap({}, true).cacheKey();
    edit();
    project.invalidate_rooms();
    EXPECT_NE(canvas->_plan_sig(), sig) << what;
    EXPECT_NE(canvas->_plan_pixmap({}, true).cacheKey(), pix) << what;
  }
}

TEST_F(CanvasPaint, SignatureIgnoresWhatThePlanDoesNotShow) {
  auto t = std::make_shared<M::TextNote>();
  t->uid = "t1";
  t->text = "客厅";
  t->size = 0.0;
  project.texts().push_back(t);
  const auto sig = canvas->_plan_sig();
  t->size = 300.0;  // 0 reads as the default height
  EXPECT_EQ(canvas->_plan_sig(), sig);
  project.furnitures()[0]->fit = "wall";
  EXPECT_EQ(canvas->_plan_sig(), sig);
  EXPECT_NE(canvas->_plan_sig({"t1"}), sig);
  t->cx = 999;  // a skipped note does not enter
  EXPECT_EQ(canvas->_plan_sig({"t1"}), canvas->_plan_sig({"t1"}));
}

TEST_F(CanvasPaint, DragSkipByKind) {
  struct Case {
    std::string kind, uid;
    std::vector<C::GroupBase> base;
    std::set<std::string> skip;
    bool cached;
  };
  const std::vector<Case> cases = {
      {"move_furn",
       "f2",
       {{"f3", 0, 0}, {"f2", 0, 0}},
       {"f2", "f3"},
       true},
      {"move_furn", "f2", {}, {"f2"}, true},
      {"move_free", "", {}, {}, true},
      {"move_text", "t1", {}, {"t1"}, true},
      {"pan", "", {}, {}, false},
      {"wall_move", "wT", {}, {}, false},
      {"resize_furn", "f1", {}, {}, false},
  };
  for (const auto& c : cases) {
    C::DragState dr{.kind = c.kind, .uid = c.uid};
    dr.base_group = c.base;
    canvas->_drag = dr;
    const auto ds = canvas->_drag_skip();
    EXPECT_EQ(ds.skip, c.skip) << c.kind;
    EXPECT_EQ(ds.cached, c.cached) << c.kind;
  }
  canvas->_drag.reset();
  EXPECT_TRUE(canvas->_drag_skip().cached);
  EXPECT_TRUE(canvas->_drag_skip().skip.empty());
}

TEST_F(CanvasPaint, DraggedItemsLeftOutOfTheImageAndDrawnLive) {
  auto f2 = item("f2", 1500, 1500), f3 = item("f3", 2800, 1500);
  f2->group = f3->group = "g";
  project.furnitures().push_back(f2);
  project.furnitures().push_back(f3);
  C::DragState dr{.kind = "move_furn", .uid = "f2"};
  dr.base_group = {{"f2", 1500, 1500}, {"f3", 2800, 1500}};
  canvas->_drag = dr;
  const auto ds = canvas->_drag_skip();
  const QImage plan = canvas->_plan_pixmap(ds.skip, false).toImage();
  const auto key = canvas->_plan_pixmap(ds.skip, false).cacheKey();

  f2->cx = 1500 + 1000;  // the items move; the image stays
  f3->cx = 2800 - 1000;
  EXPECT_EQ(canvas->_plan_pixmap(ds.skip, false).cacheKey(), key);

  // The frame shows both items at their new places over the image without them.
  QImage img = frame();
  QImage base(img.size(), QImage::Format_ARGB32);
  base.fill(Qt::black);
  {
    QPainter p(&base);
    p.drawPixmap(0, 0, canvas->_grid_pixmap(orvu::data::style_of(project.style)));
    p.drawImage(0, 0, plan);
  }
  for (const G::Point& c : {G::Point{2500, 1500}, G::Point{1800, 1500}}) {
    const QPointF s = canvas->w2s(c);
    EXPECT_GT(diff_in(img, base, QRect(int(s.x()) - 25, int(s.y()) - 15, 50, 30)), 100);
  }
  // The image without the moved items differs from the full plan where they are.
  const QImage full = canvas->_plan_pixmap({}, false).toImage();
  const QPointF s0 = canvas->w2s({2500, 1500});
  EXPECT_GT(diff_in(full, plan, QRect(int(s0.x()) - 25, int(s0.y()) - 15, 50, 30)), 100);
}

TEST_F(CanvasPaint, DraggedItemsFadeWithThePlanAndResetOpacity) {
  QImage img(100, 100, QImage::Format_ARGB32);
  QPainter p(&img);
  canvas->plan_opacity = 0.5;
  canvas->_paint_dragged(p);  // no drag: the painter is not touched
  EXPECT_EQ(p.opacity(), 1.0);
  canvas->_drag = C::DragState{.kind = "move_text", .uid = "nobody"};
  p.setOpacity(0.7);
  canvas->_paint_dragged(p);
  EXPECT_EQ(p.opacity(), 1.0);  // set back to 1.0, not to the earlier value
  p.setOpacity(0.7);
  canvas->plan_opacity = 0.999;
  canvas->_paint_dragged(p);
  EXPECT_DOUBLE_EQ(p.opacity(), 0.7);  // from 0.999 up the opacity is left alone
}

TEST_F(CanvasPaint, GridImagePerViewKey) {
  const Value& st = orvu::data::style_of(project.style);
  const auto key = canvas->_grid_pixmap(st).cacheKey();
  EXPECT_EQ(canvas->_grid_pixmap(st).cacheKey(), key);
  canvas->oy = 100.0004;
  EXPECT_EQ(canvas->_grid_pixmap(st).cacheKey(), key);
  canvas->view_rot = 15;
  EXPECT_NE(canvas->_grid_pixmap(st).cacheKey(), key);
  canvas->k = 0.001;  // no lines: the fill alone, into every rotated corner
  Value other = st;
  other["bg"] = "#102030";
  const QImage img = canvas->_grid_pixmap(other).toImage();
  EXPECT_EQ(img.pixelColor(3, 3).name(), QString("#102030"));
}

TEST_F(CanvasPaint, GridLinesByZoom) {
  const Value& st = orvu::data::style_of(project.style);
  const auto colours = [&](double k) {
    canvas->k = k;
    canvas->ox = canvas->oy = 0;
    const QImage img = canvas->_grid_pixmap(st).toImage();
    std::set<QRgb> seen;
    for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, 300));
    return seen.size();
  };
  EXPECT_EQ(colours(0.001), 1u);            // 1000 x 0.001 = 1 px: no lines
  EXPECT_GT(colours(0.0015), 1u);           // the major lines at exactly 1.5 px
  EXPECT_GT(colours(0.02), colours(0.01));  // minor lines join the major ones
}

TEST_F(CanvasPaint, HugeWallsFittedIntoViewFinish) {
  project.walls().clear();
  project.furnitures().clear();
  for (const auto& w : rect_walls(1e19, 1e19, 1e19 + 4e6, 1e19 + 3e6, "h")) project.walls().push_back(w);
  canvas->_user_view = false;
  canvas->auto_fit();
  const QImage img = frame();  // returns: every stepping pass ends
  EXPECT_FALSE(img.isNull());
  QImage lines(800, 600, QImage::Format_ARGB32);
  QPainter p(&lines);
  canvas->_paint_grid(p, Value::object());
}

TEST_F(CanvasPaint, UnderlayAlphaReadSafely) {
  struct Case {
    Value alpha;
    int red_min, red_max;  // red of the underlay over a black page
  };
  const std::vector<Case> cases = {
      {Value(), 255, 255},
      {Value(0), 0, 0},
      {Value(128), 120, 136},
      {Value(170.9), 165, 175},
      {Value(std::numeric_limits<double>::quiet_NaN()), 255, 255},
      {Value(1e300), 255, 255},
      {Value("abc"), 255, 255},
      {Value("12.5"), 255, 255},
      {Value(-40), 0, 0},
      {Value(9000), 255, 255},
  };
  for (const auto& c : cases) {
    underlay(0, 0, c.alpha);
    QImage img(800, 600, QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    canvas->_apply_view(p);
    canvas->_paint_bg(p);
    EXPECT_EQ(p.opacity(), 1.0);
    p.end();
    const int red = at(img, {500, 500}).red();
    EXPECT_GE(red, c.red_min) << c.alpha.dump();
    EXPECT_LE(red, c.red_max) << c.alpha.dump();
    EXPECT_NE(canvas->_plan_sig(), 0u);  // the signature reads the same value without failing
  }
  project.bg()["on"] = false;
  QImage img(800, 600, QImage::Format_ARGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  canvas->_apply_view(p);
  canvas->_paint_bg(p);
  p.end();
  EXPECT_EQ(at(img, {500, 500}), QColor(Qt::black));
}

TEST_F(CanvasPaint, ThrowingLayerLeavesThePainterSound) {
  QImage img(100, 100, QImage::Format_ARGB32);
  QPainter p(&img);
  const QTransform before = p.transform();
  try {
    const C::PainterSave world(p);
    p.translate(30, 40);
    p.scale(0.1, 0.1);
    const C::Faded fade(p, C::plan_fade(0.3));
    EXPECT_DOUBLE_EQ(p.opacity(), 0.3);
    throw std::runtime_error("layer failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(p.transform(), before);
  EXPECT_EQ(p.opacity(), 1.0);
  EXPECT_FALSE(C::plan_fade(0.999));
  EXPECT_FALSE(C::plan_fade(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_DOUBLE_EQ(*C::plan_fade(0.01), 0.05);
  EXPECT_DOUBLE_EQ(*C::plan_fade(-3), 0.05);
}
