#include "render/floors.h"
#include "render/plan.h"

#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace R = orvu::render;
namespace G = orvu::geom;
using namespace paint_test;

namespace {

QImage floor_image(const G::Ring& ring, const char* mat, double k, int w, int h, double ox = 0,
                   double oy = 0) {
  return paint_plan_image(w, h, k, ox, oy, [&](QPainter& p) { R::paint_material(p, ring, mat, k); });
}

std::optional<QPixmap> pixmap(const G::Ring& ring, const char* mat, double k, double dpr = 1.0) {
  QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  QPainter p(&img);
  return R::_floor_pixmap(p, mat, ring, k);
}

}  // namespace

TEST(FloorFill, BaseColourClippedToTheOutline) {
  // A triangle of plain finish: base colour inside, untouched outside; painter restored.
  const G::Ring tri{{0, 0}, {2000, 0}, {0, 2000}};
  QImage img = blank(220, 220);
  QPainter p(&img);
  p.scale(0.1, 0.1);
  p.setPen(QPen(Qt::red));
  R::paint_material(p, tri, "stone_slate", 0.1);
  EXPECT_FALSE(p.hasClipping());
  EXPECT_EQ(p.pen().color(), QColor(Qt::red));
  p.end();
  EXPECT_TRUE(near(img.pixel(20, 20), QColor(139, 139, 136)));
  EXPECT_EQ(img.pixel(180, 180), qRgb(255, 255, 255));
  // A wood floor through the cache lands in the same place, clipped the same way.
  const QImage wood = floor_image(tri, "wood_light", 0.1, 220, 220);
  EXPECT_NE(wood.pixel(20, 20), qRgb(255, 255, 255));
  EXPECT_EQ(wood.pixel(180, 180), qRgb(255, 255, 255));
  EXPECT_EQ(ink_bounds(wood), ink_bounds(img));
  // An empty outline, or one with a point that is not finite, paints nothing.
  EXPECT_EQ(ink(floor_image({}, "wood_light", 0.1, 20, 20)), 0);
  for (const char* mat : {"wood_light", "stone_slate", "yard_grass", "carpet"})
    EXPECT_EQ(ink(floor_image({{0, 0}, {std::nan(""), 0}, {100, 100}}, mat, 0.1, 20, 20)), 0) << mat;
}

TEST(FloorFill, PlainLinesMarbleAndCarpet) {
  // Plain lines every 1000 mm, the first 400 mm below the top; none on the bottom edge.
  const QImage mono = floor_image(rect_ring(0, 0, 1000, 2400), "stone_slate", 0.1, 120, 260);
  const QRgb base = mono.pixel(50, 10);
  EXPECT_NE(mono.pixel(50, 40), base);
  EXPECT_NE(mono.pixel(50, 140), base);
  int lines = 0;
  for (int y = 0; y < 240; ++y) lines += mono.pixel(50, y) != base;
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(ink(floor_image(rect_ring(0, 0, 1000, 400), "stone_slate", 0.1, 120, 60), QRect(0, 0, 100, 40),
                qRgb(139, 139, 136)),
            0);

  // Marble veins: the same every time, lighter than the base.
  const QImage m1 = floor_image(rect_ring(0, 0, 4000, 3000), "marble", 0.1, 400, 300);
  EXPECT_EQ(m1, floor_image(rect_ring(0, 0, 4000, 3000), "marble", 0.1, 400, 300));
  int lighter = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) lighter += qRed(m1.pixel(x, y)) > 226 && qRed(m1.pixel(x, y)) < 255;
  EXPECT_GT(lighter, 20);
  // The first vein comes from the generator seeded with 7: it starts at
  // (603.4, 971.5) and runs 885.8 mm right and 222.3 mm up; at x = 1000 mm it
  // passes y = 872.0 mm (px 100, 87.2).
  int brightest = 0;
  for (int y = 86; y <= 88; ++y) brightest = std::max(brightest, qRed(m1.pixel(100, y)));
  EXPECT_GT(brightest, 228);
  EXPECT_EQ(qRed(m1.pixel(100, 80)), 226);

  // Carpet specks: 30 + one per half square metre; one device pixel each (no antialiasing here).
  const QImage c = floor_image(rect_ring(0, 0, 1000, 1000), "tile_terrazzo", 0.5, 520, 520);
  const int specks = ink(c, QRect(0, 0, 500, 500), qRgb(216, 213, 204));
  EXPECT_LE(specks, 32);
  EXPECT_GE(specks, 28);
  // 25 m x 20 m would give 1030: the cap of 900 holds.
  const QImage big = floor_image(rect_ring(0, 0, 25000, 20000), "tile_terrazzo", 0.05, 1250, 1000);
  const int many = ink(big, QRect(0, 0, 1250, 1000), qRgb(216, 213, 204));
  EXPECT_LE(many, 900);
  EXPECT_GE(many, 880);
}

TEST(FloorPixmapCache, HitsMissesAndLimits) {
  const G::Ring room = rect_ring(1000, 1000, 5000, 4000);
  const auto a = pixmap(room, "wood_dark", 0.2);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->size(), QSize(802, 602));
  const auto again = pixmap(room, "wood_dark", 0.2);
  ASSERT_TRUE(again);
  EXPECT_EQ(a->cacheKey(), again->cacheKey());  // a hit hands out the stored pixmap
  // Another outline with the same box shares it; another zoom or finish does not.
  const G::Ring l_shape{{1000, 1000}, {5000, 1000}, {5000, 4000}, {3000, 4000}, {3000, 2500}, {1000, 2500}};
  EXPECT_EQ(pixmap(l_shape, "wood_dark", 0.2)->cacheKey(), a->cacheKey());
  EXPECT_NE(pixmap(room, "wood_dark", 0.25)->cacheKey(), a->cacheKey());
  EXPECT_NE(pixmap(room, "wood_med", 0.2)->cacheKey(), a->cacheKey());
  // A high-density device gets a pixmap twice as large carrying its ratio.
  const auto hi = pixmap(room, "wood_dark", 0.2, 2.0);
  ASSERT_TRUE(hi);
  EXPECT_EQ(hi->size(), QSize(1602, 1202));
  EXPECT_DOUBLE_EQ(hi->devicePixelRatio(), 2.0);
  EXPECT_NE(hi->cacheKey(), a->cacheKey());

  // No pixmap: zero scale, a box of at most 3 px, a box above 2.6 million pixels.
  EXPECT_FALSE(pixmap(room, "wood_dark", 0.0));
  EXPECT_FALSE(pixmap(room, "wood_dark", 1e-10));
  EXPECT_FALSE(pixmap(rect_ring(0, 0, 30, 3000), "wood_dark", 0.1));
  EXPECT_FALSE(pixmap(rect_ring(0, 0, 20000, 14000), "wood_dark", 0.1));
  EXPECT_TRUE(pixmap(rect_ring(0, 0, 20000, 12000), "wood_dark", 0.1));
}

// Images made side by side ahead of painting are the images a lookup makes:
// the same format and pixels, counted once as made and not as found.
TEST(FloorPixmapCache, ImagesMadeAheadAreTheImagesMadeOnDemand) {
  const G::Ring a = rect_ring(40000, 40000, 43000, 42500), b = rect_ring(44000, 40150, 46500, 43500);
  const G::Ring plain = rect_ring(47000, 40000, 49000, 42000), tiny = rect_ring(0, 0, 10, 3000);
  for (const double dpr : {1.0, 2.0}) {
    R::_floor_cache_drop();
    const auto own_a = pixmap(a, "wood_dark", 0.1, dpr), own_b = pixmap(b, "tile_gray", 0.1, dpr);
    ASSERT_TRUE(own_a && own_b);
    R::_floor_cache_drop();
    QImage dev(10, 10, QImage::Format_ARGB32_Premultiplied);
    dev.setDevicePixelRatio(dpr);
    QPainter p(&dev);
    const auto s0 = R::floor_cache_stats();
    // A floor asked twice is made once; a plain finish and a box too small get none.
    R::_make_floor_images(p, {{&a, "wood_dark"}, {&b, "tile_gray"}, {&a, "wood_dark"}, {&plain, "stone_slate"}, {&tiny, "wood_dark"}}, 0.1);
    const auto s1 = R::floor_cache_stats();
    EXPECT_EQ(s1.misses - s0.misses, 2u);
    EXPECT_EQ(s1.entries, 2u);
    const auto ahead_a = R::_floor_pixmap(p, "wood_dark", a, 0.1), ahead_b = R::_floor_pixmap(p, "tile_gray", b, 0.1);
    ASSERT_TRUE(ahead_a && ahead_b);
    const auto s2 = R::floor_cache_stats();
    EXPECT_EQ(s2.misses, s1.misses);
    EXPECT_EQ(s2.hits, s1.hits);
    EXPECT_DOUBLE_EQ(ahead_a->devicePixelRatio(), dpr);
    EXPECT_EQ(ahead_a->toImage(), own_a->toImage());
    EXPECT_EQ(ahead_b->toImage(), own_b->toImage());
    // From then on a lookup is a hit as any other.
    R::_floor_pixmap(p, "wood_dark", a, 0.1);
    EXPECT_EQ(R::floor_cache_stats().hits, s2.hits + 1);
  }
}

TEST(FloorPixmapCache, MemoryStaysBoundedAndTheOldestGoFirst) {
  // Large floors (about 2.5 million pixels, 10 MB each) soon reach the byte limit.
  const auto first = pixmap(rect_ring(0, 0, 19990, 12000), "wood_light", 0.1);
  ASSERT_TRUE(first);
  for (int i = 1; i <= 12; ++i) {
    ASSERT_TRUE(pixmap(rect_ring(i, 0, 19990 + i, 12000), "wood_light", 0.1));
    const auto stats = R::floor_cache_stats();
    EXPECT_LE(stats.bytes, R::_FLOOR_CACHE_MAX_BYTES);
  }
  // The first one was evicted: painting it again makes a new pixmap.
  EXPECT_NE(pixmap(rect_ring(0, 0, 19990, 12000), "wood_light", 0.1)->cacheKey(), first->cacheKey());
  // The most recent one is still there.
  const auto last = pixmap(rect_ring(12, 0, 20002, 12000), "wood_light", 0.1);
  EXPECT_EQ(pixmap(rect_ring(12, 0, 20002, 12000), "wood_light", 0.1)->cacheKey(), last->cacheKey());
}

TEST(FloorPixmapCache, ARepaintAtAnUnchangedZoomReusesEveryFloor) {
  // 500 rooms of cached finishes, each with a box of its own: more floors than
  // a count-bound cache holds, a few megabytes of pixmaps.
  M::Project p;
  p.show_labels = false;
  std::vector<std::shared_ptr<M::Room>> rooms;
  const char* mats[] = {"wood_light", "tile_white", "carpet"};
  for (int i = 0; i < 500; ++i) {
    const double x = (i % 25) * 4000.0, y = (i / 25) * 3000.0;
    rooms.push_back(room(rect_ring(x, y, x + 4000, y + 3000), "", mats[i % 3]));
  }
  set_rooms(p, rooms);
  // The whole plan is 2000 x 1200 px at 0.02 px/mm.
  auto repaint = [&](int w, int h) {
    return paint_plan_image(w, h, 0.02, 0, 0, [&](QPainter& pr) { R::paint_plan(pr, p, 0.02); });
  };
  const QImage whole = repaint(2000, 1200);
  auto before = R::floor_cache_stats();
  EXPECT_EQ(repaint(2000, 1200), whole);
  auto after = R::floor_cache_stats();
  EXPECT_EQ(after.misses - before.misses, 0u);
  EXPECT_EQ(after.hits - before.hits, 500u);
  EXPECT_LE(after.bytes, R::_FLOOR_CACHE_MAX_BYTES);

  // A view of a corner touches only the floors it shows (2 x 2 rooms), and
  // paints exactly what the whole picture holds there.
  before = R::floor_cache_stats();
  const QImage corner = repaint(100, 100);
  after = R::floor_cache_stats();
  EXPECT_EQ(after.hits + after.misses - before.hits - before.misses, 4u);
  EXPECT_EQ(corner, whole.copy(0, 0, 100, 100));
}

// A deck too large for one cached image is cached in pieces, made and drawn
// only where the view reaches: any part under a DeviceReach holds the very
// pixels of the whole picture, and any view of it the whole picture's pixels
// (to one level a channel: the device's rounding of a gradient moves with its
// origin; a plank's grain line or seam left out is several levels).
TEST(FloorFill, ALargeDeckLooksTheSameThroughAnyView) {
  const double k = 0.125;  // exact in binary: a view's offset moves whole pixels
  const G::Ring deck{{0, 0}, {24000, 0}, {24000, 16000}, {0, 16000}};
  ASSERT_FALSE(pixmap(deck, "yard_deck", k));
  const QImage whole = floor_image(deck, "yard_deck", k, 3002, 2002);
  const auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
           std::abs(qBlue(a) - qBlue(b)) <= 1;
  };
  // The pieces it is cached in join without a seam: the picture is the deck
  // painted plank by plank.
  const QImage direct = paint_plan_image(3002, 2002, k, 0, 0, [&](QPainter& p) {
    p.setClipRect(QRectF(0, 0, 24000, 16000));
    R::_draw_floor(p, "yard_deck", deck, k);
  });
  for (int y = 0; y < 2002; ++y)
    for (int x = 0; x < 3002; ++x)
      ASSERT_TRUE(near(whole.pixel(x, y), direct.pixel(x, y))) << "pixel " << x << "," << y;
  const QRect views[] = {{0, 0, 400, 300},     {1237, 781, 500, 400}, {2811, 1903, 300, 200},
                         {-53, -31, 300, 200}, {1, 1999, 3001, 3},    {1500, 0, 7, 2002}};
  for (const QRect& v : views) {
    const QImage part = floor_image(deck, "yard_deck", k, v.width(), v.height(), v.x() / k, v.y() / k);
    for (int y = 0; y < v.height(); ++y)
      for (int x = 0; x < v.width(); ++x) {
        const QPoint at(v.x() + x, v.y() + y);
        const QRgb want = whole.rect().contains(at) ? whole.pixel(at) : qRgb(255, 255, 255);
        ASSERT_TRUE(near(part.pixel(x, y), want)) << "view " << v.x() << "," << v.y() << " pixel " << x << "," << y;
      }
  }
  // A view makes the few pieces it shows once, then only blits them.
  R::_floor_cache_drop();
  const auto before = R::floor_cache_stats();
  floor_image(deck, "yard_deck", k, 400, 300, 1000 / k, 600 / k);
  const auto made = R::floor_cache_stats();
  EXPECT_LE(made.misses - before.misses, 4u);
  floor_image(deck, "yard_deck", k, 400, 300, 1000 / k, 600 / k);
  EXPECT_EQ(R::floor_cache_stats().misses, made.misses);
  for (const QRect& r : {QRect(900, 500, 333, 217), QRect(0, 1800, 3002, 202)}) {
    QImage img = blank(3002, 2002);
    {
      const R::DeviceReach reach(r);
      QPainter p(&img);
      p.scale(k, k);
      R::paint_material(p, deck, "yard_deck", k);
    }
    EXPECT_EQ(img.copy(r), whole.copy(r)) << r.x() << "," << r.y();
  }
}
