/*
 * Paints catalogue tiles and style chips into small images and measures where the ink lands, so
 * the expected numbers follow from the tile size, margins and scale. tile() and chip() run the
 * painters through _mk_pix, and ink() and ink_of() turn the result into a bounding box. Tests that
 * need thumbnail files use the ThumbTest fixture, which moves the user and library folders into a
 * temporary one; the others work on entries and tables alone. One test paints nothing and checks
 * how a chosen model arms the canvas for placement.
 */
#include "mainwin/thumbs.h"

#include "appinfo/appinfo.h"
#include "canvas/canvas.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/tables_floor.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/tool_host.h"
#include "models/project.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <string>

namespace {

namespace C = orvu::canvas;
namespace D = orvu::data;
namespace M = orvu::models;
namespace W = orvu::mainwin;
using orvu::Value;

// The tile size that the expected rectangles below are worked out from; changing it means
// recomputing them.
constexpr int TW = 84, TH = 56;

QImage tile(const Value& fi, int w = TW, int h = TH) {
  return W::_mk_pix(w, h, [&](QPainter& p, int pw, int ph) { W::_draw_model_legend(p, fi, pw, ph); })
      .toImage();
}

// Bounds of the pixels whose alpha exceeds `min_alpha`.
QRect ink(const QImage& img, int min_alpha = 0) {
  // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. An image
  // without ink therefore returns an empty rectangle, which the tests use as "nothing painted".
  QRect out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y).alpha() > min_alpha) out |= QRect(x, y, 1, 1);
  return out;
}

// Bounds of the pixels near `colour` (opaque enough).
QRect ink_of(const QImage& img, const QColor& colour) {
  QRect out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      // The alpha limit leaves out the faint frame and soft edges, and the tolerance of 8 per
      // channel absorbs rounding from scaling and blending.
      if (c.alpha() > 200 && std::abs(c.red() - colour.red()) < 8 &&
          std::abs(c.green() - colour.green()) < 8 && std::abs(c.blue() - colour.blue()) < 8)
        out |= QRect(x, y, 1, 1);
    }
  return out;
}

// A cabinet with neither path nor size, so by default it gets the plan symbol at the default size.
// Keys in `more` are added or replace the ones here.
Value entry(const Value& more = Value::object()) {
  Value fi = {{"name", "柜"}, {"kind", "cabinet"}, {"color", "#C8A070"}, {"accent", "#604020"}};
  for (const auto& [k, v] : more.items()) fi[k] = v;
  return fi;
}

// Box (x0, y0, x1, y1) of a symbol of `pw` x `pd` pixels centred 1 px below the tile's centre.
void expect_symbol_box(const QImage& img, double pw, double pd) {
  // An alpha limit of 100 skips the tile's faint frame, which would otherwise stretch the box to
  // the whole tile.
  const QRect r = ink(img, 100);
  ASSERT_FALSE(r.isEmpty());
  // The centre is (42, 29). A symbol of 56 x 42 px then spans x 14 to 70 and y 8 to 50. QRect's
  // right() and bottom() are the last pixels inside, so 1 is added before comparing with the outer
  // edge.
  const double cx = TW / 2.0, cy = TH / 2.0 + 1;
  EXPECT_NEAR(r.left(), cx - pw / 2, 1.0);
  EXPECT_NEAR(r.right() + 1, cx + pw / 2, 1.0);
  EXPECT_NEAR(r.top(), cy - pd / 2, 1.0);
  EXPECT_NEAR(r.bottom() + 1, cy + pd / 2, 1.0);
}

// The user thumbnail folder and the built-in library inside a temporary folder.
class ThumbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    // Kept apart from the value because qgetenv returns an empty array both for an unset variable
    // and for an empty one, and TearDown has to tell them apart.
    had_local_ = qEnvironmentVariableIsSet("LOCALAPPDATA");
    old_local_ = qgetenv("LOCALAPPDATA");
    qputenv("LOCALAPPDATA", (tmp_.path() + QStringLiteral("/local")).toUtf8());
    // Without an assets folder of its own the program root would fall back to
    // the checkout's, and the test would write into it.
    ASSERT_TRUE(QDir().mkpath(tmp_.path() + QStringLiteral("/assets")));
    // The order counts: LOCALAPPDATA is changed before the environment is read, and init_paths
    // runs before the two folders are asked for, so that they come out inside the temporary
    // folder.
    orvu::appinfo::Environment env = orvu::appinfo::process_environment();
    env.program_root = tmp_.path().toStdString();
    orvu::appinfo::init_paths(env);
    user_ = QString::fromStdString(D::USER_THUMB_DIR());
    builtin_ = QString::fromStdString(D::BUILTIN_MODEL_DIR()) + QStringLiteral("/thumbs");
    // Stops the test before anything is created or written if either folder still points outside
    // the temporary one.
    ASSERT_TRUE(builtin_.startsWith(tmp_.path())) << builtin_.toStdString();
    ASSERT_TRUE(user_.startsWith(tmp_.path())) << user_.toStdString();
    ASSERT_TRUE(QDir().mkpath(user_));
    ASSERT_TRUE(QDir().mkpath(builtin_));
  }
  void TearDown() override {
    if (had_local_)
      qputenv("LOCALAPPDATA", old_local_);
    else
      qunsetenv("LOCALAPPDATA");
    // Drops the paths into the temporary folder, which is deleted together with the fixture right
    // after this.
    orvu::appinfo::_forget_paths();
  }

  // An ASSERT in a helper leaves only the helper; the test goes on but is marked as failed.
  static void png(const QString& path, int w, int h, const QColor& colour) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(path, "PNG"));
  }

  QTemporaryDir tmp_;
  bool had_local_ = false;
  QByteArray old_local_;
  QString user_, builtin_;
};

// Far from the entry's own colours #C8A070 and #604020, so ink_of can tell a thumbnail from the
// plan symbol.
const QColor RED(220, 20, 20), BLUE(20, 20, 220);

}  // namespace

TEST_F(ThumbTest, ThumbnailNamedAfterTheModelFileIsFittedAndFramed) {
  png(user_ + "/sofa_01.png", 160, 160, RED);
  const QImage img = tile(entry({{"path", "/any/folder/sofa_01.glb"}, {"kind", "model"}}));
  // With 2 px kept free on each side, 80 x 52 px remain. The square image shrinks to 52 x 52 and
  // is centred at x = (84 - 52) / 2 = 16, y = 2. The entry's folder plays no part: only the name
  // sofa_01 leads to the picture.
  EXPECT_EQ(ink_of(img, RED), QRect(16, 2, 52, 52));
  // The faint frame runs along the tile's edge; inside it, beside the image, the tile stays clear.
  for (const QPoint p : {QPoint(0, 0), QPoint(42, 0), QPoint(42, 55), QPoint(0, 28), QPoint(83, 28)}) {
    EXPECT_GT(img.pixelColor(p).alpha(), 0) << p.x() << "," << p.y();
    EXPECT_LT(img.pixelColor(p).alpha(), 60) << p.x() << "," << p.y();
  }
  EXPECT_EQ(img.pixelColor(8, 28).alpha(), 0);
  EXPECT_EQ(img.pixelColor(75, 28).alpha(), 0);

  // A wide image is fitted by its width.
  png(user_ + "/wide.png", 400, 100, RED);
  // 400 x 100 scaled by 80 / 400 = 0.2 gives 80 x 20, centred at y = (56 - 20) / 2 = 18.
  EXPECT_EQ(ink_of(tile(entry({{"path", "wide.obj"}})), RED), QRect(2, 18, 80, 20));
}

TEST_F(ThumbTest, UserThumbnailFirstThenTheLibrarys) {
  // The library's picture is tried alone first, to prove that it is found at all. Then a user
  // picture of the same name is added, and the next tile has to show it, so an earlier result may
  // not be kept.
  png(builtin_ + "/chair.png", 40, 40, BLUE);
  EXPECT_FALSE(ink_of(tile(entry({{"path", "models/chair.glb"}, {"builtin", true}})), BLUE).isEmpty());
  png(user_ + "/chair.png", 40, 40, RED);
  const QImage img = tile(entry({{"path", "models/chair.glb"}, {"builtin", true}}));
  EXPECT_FALSE(ink_of(img, RED).isEmpty());
  EXPECT_TRUE(ink_of(img, BLUE).isEmpty());
}

TEST_F(ThumbTest, WithoutAUsableThumbnailThePlanSymbolShows) {
  const QColor main("#C8A070");
  // A PNG named after the key does not count for an entry without a path.
  png(user_ + "/cabinet.png", 40, 40, RED);
  // A file that is no image, and a folder where the image should be.
  QFile bad(user_ + "/broken.png");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not an image");
  bad.close();
  ASSERT_TRUE(QDir().mkpath(user_ + "/folder.png"));

  // Besides entries without a path, these have an empty or non-text path or one whose picture is
  // absent, unreadable or a folder. Each has to fall back to the symbol in the entry's own colour
  // at the default 56 x 42 px.
  for (const Value& fi :
       {entry(), entry({{"path", ""}}), entry({{"path", "x/broken.glb"}}), entry({{"path", "x/missing.glb"}}),
        entry({{"path", "x/folder.glb"}}), entry({{"path", 42}}), entry({{"path", "../../etc/passwd"}})}) {
    SCOPED_TRACE(fi.dump());
    const QImage img = tile(fi);
    EXPECT_TRUE(ink_of(img, RED).isEmpty());
    EXPECT_FALSE(ink_of(img, main).isEmpty());
    expect_symbol_box(img, 56, 42);
  }
}

TEST(Thumbs, SymbolTakesTheEntrysSizeOrTheDefault) {
  // The symbol is limited to 76 px in width, 4 px less than the tile on each side. At 0.07 px/mm
  // 2000 mm would need 140 px, so the scale drops to 76 / 2000 = 0.038 and the depth becomes 900 *
  // 0.038 = 34.2 px. Numbers written as text count the same.
  expect_symbol_box(tile(entry({{"w", 2000}, {"d", 900}})), 76, 34.2);
  expect_symbol_box(tile(entry({{"w", "2000"}, {"d", 900.0}})), 76, 34.2);

  // Neither value can be caught by a plain "not zero" test, and either would spoil the scale
  // worked out from it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Missing, none, 0 and every bad size take 800 x 600 mm: 56 x 42 px at 0.07 px/mm.
  for (const Value& bad : {Value(), Value(0), Value(0.0), Value(nan), Value(inf), Value(-inf), Value(-1200),
                           Value("wide"), Value(true), Value::array({1200}), Value::object()}) {
    SCOPED_TRACE(bad.dump());
    expect_symbol_box(tile(entry({{"w", bad}, {"d", bad}})), 56, 42);
  }
}

TEST(Thumbs, OddEntriesAndTilesNeverThrow) {
  for (const Value& fi :
       {Value(), Value(3), Value("sofa"), Value::array(), Value::object(),
        entry({{"w", 1e300}, {"d", 1e-300}}), entry({{"kind", 7}, {"color", 1}, {"accent", nullptr}}),
        entry({{"kind", "model"}, {"plan", "no_such_symbol"}}),
        entry({{"kind", "model"}, {"plan", Value::array()}})}) {
    // The small sizes leave little or no room once margins are taken off, so the painters meet
    // zero or negative areas. Among the entries, 1e300 by 1e-300 makes the ratio of the sides
    // overflow to infinity.
    for (const QSize s : {QSize(TW, TH), QSize(8, 14), QSize(3, 3), QSize(1, 1)}) {
      SCOPED_TRACE(fi.dump() + " " + std::to_string(s.width()));
      EXPECT_NO_THROW(tile(fi, s.width(), s.height()));
    }
  }
  // The painter's transform is restored after the symbol.
  QImage img(TW, TH, QImage::Format_ARGB32);
  // Declared after the image, so the painter is destroyed first; a QPainter must not outlive what
  // it paints on.
  QPainter p(&img);
  W::_draw_model_legend(p, entry(), TW, TH);
  EXPECT_TRUE(p.transform().isIdentity());
}

TEST(Thumbs, CatalogueEntriesOfEveryKindPaintSomething) {
  std::vector<std::pair<std::string, Value>> entries;
  for (const auto& [key, row] : D::STRUCTPARTS().items()) entries.emplace_back(key, row);
  for (const auto& [key, row] : D::BUILDPARTS().items()) entries.emplace_back(key, row);
  // lamp_items hands out pointers to its records, so the record is copied into the list.
  for (const auto& [key, rec] : D::lamp_items()) entries.emplace_back(key, *rec);
  entries.emplace_back("model_sofa", entry({{"kind", "model"}, {"plan", "sofa_01"}, {"w", 2100}, {"d", 900}}));
  // Keeps the loop from passing on empty tables.
  ASSERT_GT(entries.size(), 20u);
  for (const auto& [key, fi] : entries) {
    SCOPED_TRACE(key);
    const QImage img = tile(fi);
    // The limit of 60 lies above the frame's alpha, so a tile with nothing but its frame counts as
    // empty.
    const QRect r = ink(img, 60);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(QRect(0, 0, TW, TH).contains(r));
  }
}

TEST(Thumbs, PlaceModelArmsThePlacementWithTheImportedPathOnly) {
  struct Win : W::ToolHost {
    // The canvas is built on the project, which works because members are initialised in
    // declaration order and project stands before cv.
    Win() : cv(project) {}
    QWidget& host_widget() override { return cv; }
    C::Canvas& canvas() override { return cv; }
    void _set_tool(std::string_view) override {}
    void _set_poly_shape(int) override {}
    M::Project project;
    C::Canvas cv;
  } win;

  const struct {
    Value fi;
    const char* model;
  } cases[] = {
      {entry({{"kind", "model"}, {"builtin", true}, {"path", "/lib/models/sofa_01.glb"}}), ""},
      {entry({{"kind", "model"}, {"path", "/home/u/chair.obj"}}), "/home/u/chair.obj"},
      {entry({{"kind", "model"}, {"builtin", false}, {"path", "/home/u/chair.obj"}}), "/home/u/chair.obj"},
      {entry({{"kind", "model"}, {"path", nullptr}}), ""},
      {entry({{"path", 12}}), ""},
      {entry(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fi.dump());
    // Starts each case in wall mode with a part pending, so the checks below show that
    // _place_model replaces both and that nothing carries over from the case before.
    win.cv.set_mode(C::WALL);
    win.cv.place_part_mode("pillar_sq");
    W::_place_model(win, "lib_sofa", c.fi);
    EXPECT_EQ(win.cv.pending_furn, std::optional<std::string>("lib_sofa"));
    // Only a text path of an entry that is not built in is handed on. For a library model the key
    // in pending_furn has to do, and a null, numeric or missing path gives an empty string, not an
    // error.
    EXPECT_EQ(win.cv.pending_model, c.model);
    EXPECT_FALSE(win.cv.pending_part.has_value());
    EXPECT_EQ(win.cv.mode, C::SELECT);
  }
}

namespace {

QImage chip(const Value& st, int w, int h, int pad) {
  return W::_mk_pix(w, h, [&](QPainter& p, int pw, int ph) { W::_style_chip(p, st, pw, ph, pad); }).toImage();
}

}  // namespace

TEST(StyleChip, FourBandsEdgeToEdgeInsetByPad) {
  const Value st = {{"preview", {"#F5F5F4", "#C8A070", "#2F3540", "#E9603B"}}};
  const struct {
    // The band height is 40 - 2 * pad but at least 1: pad 6 gives 28, while pad 20 gives 0 and pad
    // 30 gives -20, both raised to 1. The top stays at pad in every row.
    int pad, top, height;
  } rows[] = {{6, 6, 28}, {2, 2, 36}, {20, 20, 1}, {30, 30, 1}, {0, 0, 40}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.pad);
    const QImage img = chip(st, 120, 40, r.pad);
    // Four bands share 120 px, 30 px each; the box over all ink then shows that they reach both
    // side edges.
    for (int i = 0; i < 4; ++i) {
      const QColor want(QString::fromStdString(st["preview"][i].get<std::string>()));
      EXPECT_EQ(ink_of(img, want), QRect(30 * i, r.top, 30, r.height)) << i;
    }
    EXPECT_EQ(ink(img), QRect(0, r.top, 120, r.height));
  }
  // x = 60 is the first column of the third band, so neither the second band nor a blended seam
  // may cover it.
  EXPECT_EQ(chip(st, 120, 40, 6).pixelColor(60, 20), QColor("#2F3540"));
}

TEST(StyleChip, EveryCatalogueStyleShowsItsPreviewAndOddRecordsStayClear) {
  for (const auto& [key, st] : D::STYLES().items()) {
    SCOPED_TRACE(key);
    ASSERT_EQ(st["preview"].size(), 4u);
    const QImage img = chip(st, 120, 40, 2);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(img.pixelColor(30 * i + 15, 20),
                QColor(QString::fromStdString(st["preview"][i].get<std::string>())));
  }
  // No record, no preview, an empty list, and a text where the list should be: each leaves the
  // chip fully transparent.
  for (const Value& st :
       {Value(), Value::object(), Value{{"preview", Value::array()}}, Value{{"preview", "#FFFFFF"}}}) {
    SCOPED_TRACE(st.dump());
    EXPECT_TRUE(ink(chip(st, 120, 40, 6)).isEmpty());
  }
  // A colour that is not one leaves its band clear; the others are drawn.
  const QImage img = chip(Value{{"preview", {"#FF0000", 7, "nonsense", "#0000FF"}}}, 120, 40, 6);
  // Bands keep their places when others are skipped: the fourth still starts at 3 * 30 = 90. The
  // overall box spans the full width only because both outer bands are painted; the pixel at x =
  // 45 shows the gap in the second.
  EXPECT_EQ(ink_of(img, QColor(255, 0, 0)), QRect(0, 6, 30, 28));
  EXPECT_EQ(ink_of(img, QColor(0, 0, 255)), QRect(90, 6, 30, 28));
  EXPECT_EQ(ink(img), QRect(0, 6, 120, 28));
  EXPECT_EQ(img.pixelColor(45, 20).alpha(), 0);
}
