// The plan image a drag keeps: after every edit, painted in part where the
// plan changed, it holds the very pixels of a whole repaint.

#include "canvas_fixture.h"

#include "appinfo/fonts.h"
#include "canvas/bench_plans.h"
#include "canvas/canvas_plan_sig.h"
#include "data/model_library.h"
#include "models/room.h"
#include "render/roof_plan.h"
#include "sample/demo.h"
#include "support/plan_records.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <random>

using namespace orvu::testing;
namespace G = orvu::geom;

namespace {

struct LivePlanTest : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override {
    orvu::data::reset_model_registry();
    orvu::appinfo::register_font_substitutions();
  }
  void TearDown() override { orvu::data::reset_model_registry(); }
};

// Pixels that differ, and where.
std::string diff_text(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int n = 0;
  QRect where;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ++n;
        where |= QRect(x, y, 1, 1);
      }
  return std::to_string(n) + " pixels in " + std::to_string(where.x()) + "," + std::to_string(where.y()) +
         " " + std::to_string(where.width()) + "x" + std::to_string(where.height());
}

// A grid of rooms with doors, windows and items, or the demo house.
M::Project grid_plan() {
  M::Project p("网格");
  orvu::test::wall_grid(p, 60);
  p.walls()[7]->openings.push_back(orvu::test::make_opening("door", 800, 900));
  p.walls()[12]->openings.push_back(orvu::test::make_opening("window", 1000, 1500));
  p.walls()[21]->openings.push_back(orvu::test::make_opening("door", 300, 800));
  p.furnitures().push_back(item("f1", 4500, 4500));
  p.furnitures().push_back(item("f2", 7500, 1500, 1200, 600));
  p.show_labels = true;
  return p;
}

// One random edit of the kind a drag or an edit between frames makes; its kind.
int edit(M::Project& p, std::mt19937& rng) {
  auto& walls = p.walls();
  std::uniform_int_distribution<int> kind(0, 11);
  std::uniform_real_distribution<double> step(-400.0, 400.0), place(0.0, 12000.0);
  const auto any_wall = [&]() -> M::Wall& {
    return *walls[std::uniform_int_distribution<std::size_t>(0, walls.size() - 1)(rng)];
  };
  const int what = kind(rng);
  switch (what) {
    case 0: {  // a wall moved, the ends that met it following
      M::Wall& w = any_wall();
      const double dx = step(rng), dy = step(rng);
      const G::Point a = w.p1(), b = w.p2();
      for (const auto& o : walls) {
        if (G::dist(o->p1(), a) < 1 || G::dist(o->p1(), b) < 1) {
          o->x1 = double(o->x1) + dx;
          o->y1 = double(o->y1) + dy;
        }
        if (G::dist(o->p2(), a) < 1 || G::dist(o->p2(), b) < 1) {
          o->x2 = double(o->x2) + dx;
          o->y2 = double(o->y2) + dy;
        }
      }
      break;
    }
    case 1: {  // one end dragged
      M::Wall& w = any_wall();
      w.x2 = double(w.x2) + step(rng);
      w.y2 = double(w.y2) + step(rng) / 4;
      break;
    }
    case 2:
      any_wall().thick = std::uniform_real_distribution<double>(80.0, 300.0)(rng);
      break;
    case 3: {  // a new wall, slanted or not
      const double x = place(rng), y = place(rng);
      walls.push_back(orvu::test::make_wall(x, y, x + step(rng) * 6, y + step(rng) * (rng() % 2 ? 6 : 0),
                                            "n" + std::to_string(rng()), 120.0));
      break;
    }
    case 4:
      if (walls.size() > 10) walls.erase(walls.begin() + std::ptrdiff_t(rng() % walls.size()));
      break;
    case 5:  // the list order changed
      std::swap(walls[rng() % walls.size()], walls[rng() % walls.size()]);
      break;
    case 6:
      any_wall().arc = step(rng);
      break;
    case 7: {  // an opening added or moved
      M::Wall& w = any_wall();
      if (w.openings.empty())
        w.openings.push_back(orvu::test::make_opening(rng() % 2 ? "door" : "window", 200, 700));
      else
        w.openings.front()->s = double(w.openings.front()->s) + step(rng) / 4;
      break;
    }
    case 8:
      if (!p.furnitures().empty()) {
        auto& f = *p.furnitures()[rng() % p.furnitures().size()];
        f.cx = double(f.cx) + step(rng);
        f.rot = double(rng() % 4) * 30.0;
      }
      break;
    case 9:
      p.furnitures().push_back(item("i" + std::to_string(rng()), place(rng), place(rng)));
      break;
    case 10:  // a room renamed, as the room panel does
      if (!p.rooms().empty()) p.rooms()[rng() % p.rooms().size()]->name = "客厅" + std::to_string(rng() % 9);
      return what;
    case 11: {  // a wall nudged by a hair, out of true
      M::Wall& w = any_wall();
      w.x1 = double(w.x1) + 0.3;
      break;
    }
  }
  p.invalidate_rooms();
  return what;
}

// A 640 x 480 canvas on the plan at the view.
std::unique_ptr<C::Canvas> canvas_at(M::Project& plan, double k, double ox, double oy, double rot = 0.0) {
  auto canvas = std::make_unique<C::Canvas>(plan);
  canvas->resize(640, 480);
  canvas->_user_view = true;
  canvas->show_diag = false;
  canvas->k = k;
  canvas->ox = ox;
  canvas->oy = oy;
  canvas->view_rot = rot;
  return canvas;
}

// The plan image painted whole, as a key miss painted it before any image was kept.
QImage whole_image(C::Canvas& canvas, bool detail) {
  QPixmap pix = C::plan_img::widget_pixmap(canvas, canvas._paint_ratio());
  {
    QPainter p(&pix);
    canvas._render_plan(p, {}, detail);
  }
  return pix.toImage();
}

// The drag's image (no wall dimensions), or the keyed image's on a miss (detailed).
QPixmap kept(C::Canvas& canvas, bool detail) {
  return detail ? canvas._kept_plan_pixmap(true) : canvas._live_plan_pixmap(false);
}

// Runs random edits on the canvas's plan at the view and checks every frame
// of the kept image against a whole repaint; the share of frames painted in
// part shows the test is not vacuous.
void run(M::Project& plan, double k, double ox, double oy, double rot, unsigned seed, int steps, int* parts,
         bool detail = false) {
  const auto canvas = canvas_at(plan, k, ox, oy, rot);
  std::mt19937 rng(seed);
  // The first frame at a view paints live, the second makes the image.
  EXPECT_TRUE(kept(*canvas, detail).isNull());
  int last = -1;
  for (int i = 0; i < steps; ++i) {
    // After a frame that changed too much a few paint live; then the image
    // is made again.
    QPixmap pix = kept(*canvas, detail);
    for (int live = 0; pix.isNull() && live < 12; ++live) pix = kept(*canvas, detail);
    ASSERT_FALSE(pix.isNull());
    const QImage live = pix.toImage();
    const QImage whole = whole_image(*canvas, detail);
    // The wall dimensions are there to get wrong.
    if (detail && i == 0) EXPECT_NE(whole, whole_image(*canvas, false));
    ASSERT_EQ(live, whole) << "seed " << seed << " step " << i << " after edit " << last << ": "
                           << diff_text(live, whole);
    // Held by the keyed cache alone, the image lends its memory to the next.
    if (detail) C::Canvas::_PLAN_CACHE = C::PixCache{"", std::move(pix)};
    last = edit(plan, rng);
  }
  *parts += canvas->_live_plan_counts().second;
}

}  // namespace

TEST_F(LivePlanTest, EveryFramePaintedInPartIsTheWholeRepaint) {
  struct View {
    const char* what;
    bool demo;
    double k, ox, oy, rot;
    bool underlay = false;
  };
  const View views[] = {
      {"grid whole", false, 0.02, 20, 20, 0},
      {"grid on an underlay", false, 0.03, 10, 30, 0, true},
      {"grid at 0.05", false, 0.05, -100, -60, 0},
      {"grid turned", false, 0.04, 200, 40, 90},
      {"grid turned at a slant", false, 0.03, 160, 60, 30},
      {"demo whole", true, 0.02, 60, 60, 0},
      {"demo at 0.05", true, 0.05, -100, -80, 0},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.what);
    int parts = 0;
    for (unsigned seed = 1; seed <= 3; ++seed) {
      M::Project plan = v.demo ? orvu::sample::make_demo() : grid_plan();
      if (v.underlay) {
        // A scaled photo under the plan, half transparent.
        QImage photo(300, 300, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 200));
        for (int y = 0; y < 300; y += 7) photo.setPixelColor(y, y, Qt::white);
        const QString path = dir.filePath("under.png");
        ASSERT_TRUE(photo.save(path));
        plan.bg() = orvu::Value{{"path", path.toStdString()},
                                {"x", -500.0},
                                {"y", -300.0},
                                {"mpp", 53.7},
                                {"w", 300},
                                {"h", 300},
                                {"on", true},
                                {"alpha", 140}};
      }
      plan.invalidate_rooms();
      run(plan, v.k, v.ox, v.oy, v.rot, seed, 24, &parts);
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(parts, 2) << "too few frames painted in part";
  }
}

// A longer name leaves out the neighbours' labels it would lie over, and a
// short one brings them back, beyond the renamed room's own box: those
// places are repainted too. A grid without openings, whose boxes would
// repaint the neighbours anyway.
TEST_F(LivePlanTest, LabelsThatGiveWayElsewhereAreRepainted) {
  M::Project plan("网格");
  orvu::test::wall_grid(plan, 60);
  plan.show_labels = true;
  plan.invalidate_rooms();
  const auto canvas = canvas_at(plan, 0.03, 20, 20);
  EXPECT_TRUE(canvas->_live_plan_pixmap(false).isNull());
  ASSERT_FALSE(canvas->_live_plan_pixmap(false).isNull());
  std::string longer = "主卧";
  for (int i = 0; i < 16; ++i, longer += "室")
    for (const std::string& name : {longer, std::string("卧")}) {
      plan.rooms()[0]->name = name;
      const QImage live = canvas->_live_plan_pixmap(false).toImage();
      const QImage whole = whole_image(*canvas, false);
      ASSERT_EQ(live, whole) << name << ": " << diff_text(live, whole);
    }
  EXPECT_GT(canvas->_live_plan_counts().second, 16) << "painted in part";
}

// Inputs whose reach no box tells paint the frame live, and the next frame
// makes the image again, whole.
TEST_F(LivePlanTest, SettingsAndNotesPaintLiveThenWhole) {
  M::Project plan = grid_plan();
  plan.invalidate_rooms();
  const auto owned = canvas_at(plan, 0.03, 20, 20);
  C::Canvas& canvas = *owned;
  EXPECT_TRUE(canvas._live_plan_pixmap(false).isNull());
  // Frames painted live until the image is made again, at most a few.
  const auto check = [&](const char* what, bool live_first) {
    int live = 0;
    QPixmap pix = canvas._live_plan_pixmap(false);
    for (; pix.isNull() && live < 12; ++live) pix = canvas._live_plan_pixmap(false);
    EXPECT_EQ(live > 0, live_first) << what;
    EXPECT_LT(live, 12) << what;
    EXPECT_EQ(pix.toImage(), whole_image(canvas, false)) << what;
  };
  check("first image", false);
  canvas.plan_opacity = 0.5;
  check("plan opacity", true);
  plan.show_labels = false;
  check("labels off", true);
  auto t = std::make_shared<M::TextNote>();
  t->uid = "t1";
  t->text = "注";
  t->cx = 3000;
  t->cy = 3000;
  plan.texts().push_back(t);
  check("a note added", true);
  auto d = std::make_shared<M::DimNote>();
  d->uid = "d1";
  d->x1 = 0;
  d->y1 = 0;
  d->x2 = 6000;
  d->y2 = 0;
  plan.dims().push_back(d);
  check("a dimension added", true);
  EXPECT_EQ(canvas._live_plan_counts(), std::make_pair(5, 0));
  // A new view starts over: its first frame paints live.
  canvas.k = 0.05;
  check("the new view's image", true);
}

// A wall drag paints its frames from the kept image, in part after the first.
TEST_F(LivePlanTest, AWallDragPaintsFromTheKeptImage) {
  M::Project plan = grid_plan();
  plan.invalidate_rooms();
  const auto owned = canvas_at(plan, 0.03, 20, 20);
  C::Canvas& canvas = *owned;
  C::DragState dr;
  dr.kind = "wall_move";
  canvas._drag = dr;
  QImage img(canvas.size(), QImage::Format_ARGB32);
  const auto frame = [&] {
    canvas.render(&img);
    return img;
  };
  frame();
  frame();
  EXPECT_EQ(canvas._live_plan_counts(), std::make_pair(1, 0));
  auto& w = *plan.walls()[12];
  w.x1 = double(w.x1) + 150.0;
  w.x2 = double(w.x2) + 150.0;
  plan.invalidate_rooms();
  frame();
  EXPECT_EQ(canvas._live_plan_counts(), std::make_pair(1, 1));
  EXPECT_EQ(canvas._live_plan_pixmap(false).toImage(), whole_image(canvas, false));
  // The frame after the drag is detailed: from the same image, with the wall
  // dimensions painted over it.
  canvas._drag.reset();
  w.x1 = double(w.x1) - 150.0;
  plan.invalidate_rooms();
  frame();
  EXPECT_EQ(canvas._live_plan_counts(), std::make_pair(1, 2));
  EXPECT_EQ(C::Canvas::_PLAN_CACHE->pix.toImage(), whole_image(canvas, true));
}

// A key miss after edits outside a drag (a form, a key, the end of a drag)
// paints the detailed image from the kept one.
TEST_F(LivePlanTest, AKeyMissPaintsTheDetailedImageFromTheKeptOne) {
  int parts = 0;
  for (unsigned seed = 1; seed <= 3; ++seed) {
    M::Project plan = seed == 3 ? orvu::sample::make_demo() : grid_plan();
    plan.invalidate_rooms();
    run(plan, seed == 2 ? 0.05 : 0.02, 30, 20, seed == 2 ? 90 : 0, seed, 24, &parts, true);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(parts, 2) << "too few frames painted in part";
}

// A pan or a zoom misses the key at every frame: each frame paints whole, no
// image is kept; free parts, painted over the wall dimensions, keep none.
TEST_F(LivePlanTest, NoImageIsKeptForAPanOrUnderFreeParts) {
  M::Project plan = grid_plan();
  plan.invalidate_rooms();
  const auto owned = canvas_at(plan, 0.03, 20, 20);
  C::Canvas& canvas = *owned;
  for (int i = 0; i < 3; ++i) {
    canvas.ox += 40;
    EXPECT_TRUE(canvas._kept_plan_pixmap(true).isNull());
  }
  EXPECT_FALSE(canvas._live_plan);
  // The second miss at one view takes the records, the third makes the image.
  EXPECT_TRUE(canvas._kept_plan_pixmap(true).isNull());
  EXPECT_TRUE(canvas._live_plan);
  EXPECT_FALSE(canvas._kept_plan_pixmap(true).isNull());
  plan.free_parts().push_back(std::make_shared<M::FreePart>());
  EXPECT_TRUE(canvas._kept_plan_pixmap(true).isNull());
}

// A pitch change moves no roof line: the frame is painted in part, over the
// roof's labels, and holds the pixels of a whole repaint; a wall moved under
// the roof still gives the whole repaint's pixels.
TEST_F(LivePlanTest, ARoofPitchChangeRepaintsInPart) {
  M::Project plan = grid_plan();
  plan.roof = orvu::Value{{"style", "roof_hip"}, {"pitch", 25.0}};
  plan.invalidate_rooms();
  const auto owned = canvas_at(plan, 0.03, 20, 20);
  C::Canvas& canvas = *owned;
  EXPECT_TRUE(canvas._live_plan_pixmap(false).isNull());
  QImage before = canvas._live_plan_pixmap(false).toImage();
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(orvu::render::roof::plan_pieces(plan, canvas.k).empty());
  for (double pitch : {30.0, 35.5, 12.0}) {
    plan.roof["pitch"] = pitch;
    const QImage live = canvas._live_plan_pixmap(false).toImage();
    EXPECT_NE(live, before) << pitch;
    EXPECT_EQ(live, whole_image(canvas, false)) << pitch << ": " << diff_text(live, whole_image(canvas, false));
    before = live;
  }
  EXPECT_EQ(canvas._live_plan_counts(), std::make_pair(1, 3));
  auto& w = *plan.walls()[0];
  w.y1 = double(w.y1) - 300.0;
  w.y2 = double(w.y2) - 300.0;
  plan.invalidate_rooms();
  QPixmap pix = canvas._live_plan_pixmap(false);
  for (int live = 0; pix.isNull() && live < 12; ++live) pix = canvas._live_plan_pixmap(false);
  ASSERT_FALSE(pix.isNull());
  EXPECT_EQ(pix.toImage(), whole_image(canvas, false));
}
