// Building-part library icons: the library thumbnail, the door and window
// symbols and the hand-drawn structure icons, checked through their pixels.

#include "appinfo/appinfo.h"
#include "data/model_library.h"
#include "data/openings.h"
#include "data/structure.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/lib_arch.h"
#include "render/symbols.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

using orvu::Value;
namespace MW = orvu::mainwin;
namespace D = orvu::data;
namespace R = orvu::render;

namespace {

QImage paint(const std::function<void(QPainter&, int, int)>& f, int w = 84, int h = 56) {
  return MW::_mk_pix(w, h, f).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Bounds of every pixel with any ink.
QRect ink(const QImage& img) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0) r |= QRect(x, y, 1, 1);
  return r;
}

QImage strukt(const char* key) {
  return paint([&](QPainter& p, int w, int h) { MW::_ArchPanel::_draw_struct(p, D::structpart(key), w, h); });
}

void expect_bounds(const QRect& r, double l, double t, double rr, double b, const char* what) {
  EXPECT_NEAR(r.left(), l, 1.0) << what;
  EXPECT_NEAR(r.top(), t, 1.0) << what;
  EXPECT_NEAR(r.right() + 1, rr, 1.0) << what;
  EXPECT_NEAR(r.bottom() + 1, b, 1.0) << what;
}

}  // namespace

TEST(LibsIcons, StructureIconsHaveFixedPixelSizes) {
  // (key, expected ink bounds in the 84 x 56 icon: left, top, right, bottom)
  struct Case {
    const char* key;
    double l, t, r, b;
  } cases[] = {
      {"pillar", 27, 13, 57, 43},       // 30 x 30 about (42, 28), whatever the part's size
      {"beam", 8, 20, 76, 36},          // 68 x 16
      {"hole_rect", 24.64, 16.54, 59.36, 39.46},  // 34.72 x 22.9152
      {"hole_circle", 24.64, 10.64, 59.36, 45.36},
  };
  for (const Case& c : cases) expect_bounds(ink(strukt(c.key)), c.l, c.t, c.r, c.b, c.key);

  const QImage pillar = strukt("pillar");
  EXPECT_EQ(QColor(pillar.pixel(32, 18)), QColor("#B8B7B2"));  // body in the record's colour
  EXPECT_EQ(qAlpha(pillar.pixel(5, 5)), 0);
  const QImage hole = strukt("hole_rect");
  EXPECT_EQ(QColor(hole.pixel(42, 28)), QColor(52, 47, 41));  // the hole's dark inside
  EXPECT_EQ(QColor(hole.pixel(27, 28)), QColor("#B8B5AC"));   // the rim
  // Railings, fences and timber floors have no drawing.
  EXPECT_TRUE(ink(strukt("fence_brick")).isNull());
}

TEST(LibsIcons, SlabBandsCurvedStairAndArcBand) {
  Value slab = D::structpart("pillar");
  slab["kind"] = "slab_pc";
  slab["w"] = 3000.0;
  slab["d"] = 600.0;
  auto draw = [&](const Value& fi) {
    return paint([&](QPainter& p, int w, int h) { MW::_ArchPanel::_draw_struct(p, fi, w, h); });
  };
  expect_bounds(ink(draw(slab)), 12, 20, 72, 36, "slab w >= d");
  slab["w"] = 500.0;
  expect_bounds(ink(draw(slab)), 12, 15, 72, 41, "slab w < d");

  Value curve = slab;
  curve["kind"] = "stair_curve";
  expect_bounds(ink(draw(curve)), 18, 4, 66, 36.2, "curved stair");

  const QPainterPath band = R::_arc_band_path(0, 0, 10, 24, 200, 380);
  ASSERT_EQ(band.elementCount(), 31);  // 15 outer + 15 inner points, then the close
  EXPECT_NEAR(band.elementAt(0).x, 24 * std::cos(200 * M_PI / 180), 1e-9);
  EXPECT_NEAR(band.elementAt(15).x, 10 * std::cos(380 * M_PI / 180), 1e-9);
  EXPECT_NEAR(band.elementAt(29).y, 10 * std::sin(200 * M_PI / 180), 1e-9);
}

TEST(LibsIcons, PartSymbolFitsItsBox) {
  const Value& door = D::buildpart("lib_gen_door_single");
  const QImage img = paint([&](QPainter& p, int w, int h) { MW::_ArchPanel::_draw_part(p, door, w, h); });
  // s = min(72 / 880, 42 / 2000): an 18.48 x 42 box centred on (42, 29); the
  // swing arc of the leaf reaches past the box to the right and above.
  const QRect r = ink(img);
  ASSERT_FALSE(r.isNull());
  EXPECT_GE(r.left(), 32 - 1);
  EXPECT_LE(r.bottom() + 1, 50 + 1);
  // A part of no positive size draws nothing (the tile shows its text).
  for (const Value& bad : {Value(0), Value(-5.0), Value(std::nan("")), Value("宽")}) {
    Value d = door;
    d["w"] = bad;
    EXPECT_TRUE(ink(paint([&](QPainter& p, int w, int h) { MW::_ArchPanel::_draw_part(p, d, w, h); })).isNull());
  }
}

TEST(LibsIcons, ThumbnailFromTheLibraryFolderOnly) {
  QTemporaryDir tmp;
  ASSERT_TRUE(QDir().mkpath(tmp.path() + "/assets"));  // the library inside the temporary folder
  orvu::appinfo::Environment env = orvu::appinfo::process_environment();
  env.program_root = tmp.path().toStdString();
  orvu::appinfo::init_paths(env);
  const QString thumbs = QString::fromStdString(D::BUILTIN_MODEL_DIR()) + "/thumbs";
  ASSERT_TRUE(thumbs.startsWith(tmp.path()));
  ASSERT_TRUE(QDir().mkpath(thumbs));
  QImage pic(160, 120, QImage::Format_ARGB32);
  pic.fill(QColor(200, 30, 30));
  ASSERT_TRUE(pic.save(thumbs + "/chair.v2.png"));

  Value fi = Value::object();
  fi["path"] = "/far/away/../chair.v2.glb";
  bool drew = false;
  const QImage img = paint([&](QPainter& p, int w, int h) { drew = MW::_ArchPanel::_thumb(p, fi, w, h); });
  EXPECT_TRUE(drew);
  // 160 x 120 fitted into 80 x 52: 69 x 52 at (7, 2), then a faint frame.
  EXPECT_EQ(QColor(img.pixel(10, 10)), QColor(200, 30, 30));
  EXPECT_EQ(QColor(img.pixel(75, 53)), QColor(200, 30, 30));
  EXPECT_EQ(qAlpha(img.pixel(4, 28)), 0);
  EXPECT_GT(qAlpha(img.pixel(0, 28)), 0);
  EXPECT_EQ(qAlpha(img.pixel(77, 28)), 0);

  // A changed file is read again; no path, a missing picture or a folder gives false.
  pic.fill(QColor(30, 30, 200));
  ASSERT_TRUE(pic.save(thumbs + "/chair.v2.png"));
  QFile file(thumbs + "/chair.v2.png");
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  file.close();
  const QImage again = paint([&](QPainter& p, int w, int h) { MW::_ArchPanel::_thumb(p, fi, w, h); });
  EXPECT_EQ(QColor(again.pixel(10, 10)), QColor(30, 30, 200));
  ASSERT_TRUE(QDir().mkpath(thumbs + "/dir.png"));
  for (const char* path : {"", "/x/missing.glb", "/x/dir.glb", "/x/../.."}) {
    Value f = Value::object();
    if (*path) f["path"] = path;
    bool ok = true;
    const QImage none = paint([&](QPainter& p, int w, int h) { ok = MW::_ArchPanel::_thumb(p, f, w, h); });
    EXPECT_FALSE(ok) << path;
    EXPECT_TRUE(ink(none).isNull()) << path;
  }
  orvu::appinfo::init_paths();
}
