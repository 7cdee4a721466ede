// Wall textures: the file cache, the pattern table and the painters' pixels.

#include "walltex/walltex.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "data/wall_finishes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace WT = orvu::walltex;
namespace D = orvu::data;
using orvu::Value;

namespace {

class WallTex : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qEnvironmentVariableIsSet("LOCALAPPDATA") ? std::optional(qgetenv("LOCALAPPDATA")) : std::nullopt;
    qputenv("LOCALAPPDATA", tmp_.path().toUtf8());
    orvu::appinfo::init_paths();
  }
  void TearDown() override {
    if (saved_) qputenv("LOCALAPPDATA", *saved_);
    else qunsetenv("LOCALAPPDATA");
    orvu::appinfo::init_paths();
  }
  static QStringList files() { return QDir(QString::fromStdString(WT::TEX_DIR())).entryList(QDir::Files); }
  QTemporaryDir tmp_;

 private:
  std::optional<QByteArray> saved_;
};

QImage painted(const WT::Painter& fn, const WT::Rgb& c) {
  QImage img = WT::_base_img(c);
  fn(img, c);
  return img;
}

QImage painted(const char* pattern, const WT::Rgb& c) { return painted(WT::draw_of(pattern), c); }

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

// The commonest colour of a block of pixels.
QRgb mode(const QImage& img, int x0, int x1, int y0, int y1) {
  std::map<QRgb, int> n;
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y) ++n[img.pixel(x, y)];
  return std::max_element(n.begin(), n.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
}

}  // namespace

TEST_F(WallTex, PaintsOnceIntoTheCacheFolder) {
  const std::string dir = WT::TEX_DIR();
  EXPECT_EQ(dir, orvu::appinfo::CACHE_DIR() + "/walltex");
  ASSERT_FALSE(QFileInfo::exists(QString::fromStdString(dir)));  // made at the first paint, parents too
  const std::string path = WT::texture_png("wp_stripe");
  EXPECT_EQ(path, dir + "/wp_stripe.png");
  QImage img(QString::fromStdString(path));
  ASSERT_EQ(img.size(), QSize(512, 512));
  EXPECT_EQ(img.pixel(50, 10), rgb(243, 235, 220));
  // A second call serves the file as it is, whatever record it brings.
  const Value other = {{"base", {1, 2, 3}}, {"pattern", "paint"}};
  EXPECT_EQ(WT::texture_png("wp_stripe", &other), path);
  EXPECT_EQ(QImage(QString::fromStdString(path)).pixel(50, 10), rgb(243, 235, 220));
  // A record of the caller paints a missing file; a pattern the table lacks leaves the flat colour.
  const Value flat = {{"base", {10, 20, 30}}, {"pattern", "nope"}};
  const QImage f(QString::fromStdString(WT::texture_png("paint_blue", &flat)));
  EXPECT_EQ(f.pixel(0, 0), rgb(10, 20, 30));
  EXPECT_EQ(f.pixel(511, 300), rgb(10, 20, 30));
  EXPECT_EQ(files(), (QStringList{"paint_blue.png", "wp_stripe.png"}));
}

TEST_F(WallTex, KeysOutsideTheCatalogueAreServedAsWhitePaint) {
  for (const std::string key : {"../x", "no_such", "", "/etc/passwd"}) {
    const Value hostile = {{"base", {0, 0, 0}}, {"pattern", "brick"}};
    EXPECT_EQ(WT::texture_png(key, &hostile), WT::TEX_DIR() + "/paint_white.png") << key;
  }
  EXPECT_EQ(files(), QStringList{"paint_white.png"});
  EXPECT_EQ(QDir(tmp_.path()).entryList(QDir::Files), QStringList{});
  const QImage img(QString::fromStdString(WT::TEX_DIR() + "/paint_white.png"));
  EXPECT_GT(qRed(img.pixel(3, 3)), 200);  // the white paint, not the black record
}

TEST_F(WallTex, AFailedWriteRaisesAndLeavesNoFile) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(orvu::appinfo::CACHE_DIR())));
  // A folder no file can be written into, even by the super-user.
  ASSERT_TRUE(QFile::link("/proc/self", QString::fromStdString(WT::TEX_DIR())));
  EXPECT_THROW(WT::texture_png("paint_white"), orvu::ValueError);
  EXPECT_FALSE(WT::wall_texture("paint_white", D::wallmat("paint_white")));
  QFile::remove(QString::fromStdString(WT::TEX_DIR()));
  // A record without a colour raises before anything is written.
  const Value bare = {{"pattern", "paint"}};
  EXPECT_THROW(WT::texture_png("paint_green", &bare), orvu::ValueError);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(WT::TEX_DIR() + "/paint_green.png")));
  EXPECT_EQ(*WT::wall_texture("paint_green", D::wallmat("paint_green")), WT::TEX_DIR() + "/paint_green.png");
}

TEST_F(WallTex, EveryFinishGetsAnOpaquePicture) {
  std::vector<std::string> table;
  for (const auto& [k, fn] : WT::_DRAW()) table.push_back(k);
  EXPECT_EQ(table, (std::vector<std::string>{"paint", "stripe", "floral", "linen", "panel", "panel_wood", "marble",
                                             "wood_v", "tile_w", "brick", "concrete"}));
  for (const auto& [key, rec] : D::WALL_MATERIALS().items()) {
    EXPECT_TRUE(WT::draw_of(rec["pattern"].get<std::string>())) << key;
    const QImage img(QString::fromStdString(WT::texture_png(key)));
    ASSERT_EQ(img.size(), QSize(512, 512)) << key;
    for (const QPoint p : {QPoint(0, 0), QPoint(255, 300), QPoint(511, 511)}) EXPECT_EQ(qAlpha(img.pixel(p)), 255);
  }
  EXPECT_EQ(files().size(), 17);
}

// ---- painters

TEST(WallTexPaint, ShadesAndBase) {
  EXPECT_EQ(WT::_shade({250, 100, 10}, 1.05, true), QColor(255, 105, 10));
  EXPECT_EQ(WT::_shade({250, 100, 10}, 0.95, false, 60), QColor(237, 95, 9, 60));
  const QImage b = WT::_base_img({1, 2, 3});
  EXPECT_EQ(b.format(), QImage::Format_ARGB32);
  EXPECT_EQ(b.pixel(511, 0), qRgb(1, 2, 3));
}

TEST(WallTexPaint, PaintIsTheSameEveryRun) {
  const QImage a = painted("paint", {242, 239, 232}), b = painted("paint", {242, 239, 232});
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == WT::_base_img({242, 239, 232}));
}

TEST(WallTexPaint, StripeColumns) {
  const QImage img = painted("stripe", {232, 224, 210});
  const QRgb base = rgb(232, 224, 210), light = rgb(243, 235, 220), dark = rgb(218, 210, 197);
  for (const int p : {0, 128, 256, 384}) {
    EXPECT_EQ(img.pixel(p + 43, 7), base);
    EXPECT_EQ(img.pixel(p + 44, 7), light);
    EXPECT_EQ(img.pixel(p + 83, 511), light);
    EXPECT_EQ(img.pixel(p + 84, 7), base);
    for (int x = p + 88; x <= p + 95; ++x) EXPECT_EQ(img.pixel(x, 300), dark);
    EXPECT_EQ(img.pixel(p + 96, 7), base);
  }
}

TEST(WallTexPaint, FloralMotifs) {
  const WT::Rgb c{232, 222, 204};
  const QImage img = painted("floral", c);
  const QRgb base = rgb(232, 222, 204);
  EXPECT_EQ(img.pixel(0, 0), base);
  EXPECT_EQ(img.pixel(128, 128), base);  // between the rows
  EXPECT_EQ(img.pixel(64, 192), base);   // the shifted rows begin at 128
  EXPECT_NE(img.pixel(128 + 16, 192), base);
  EXPECT_NE(img.pixel(512 - 16, 192), base);  // half a motif at the right edge
  EXPECT_EQ(img.pixel(16, 192), base);        // and none at the left
  EXPECT_GT(qRed(img.pixel(64, 64)), 232);    // the highlight
  EXPECT_LT(qRed(img.pixel(64 + 14, 64)), 232);  // a petal
}

TEST(WallTexPaint, LinenThreads) {
  const QImage img = painted("linen", {217, 207, 192});
  EXPECT_EQ(img.pixel(1, 0), rgb(223, 213, 197));
  EXPECT_EQ(img.pixel(1, 6), rgb(208, 198, 184));
  EXPECT_EQ(img.pixel(1, 12), rgb(223, 213, 197));
  EXPECT_EQ(img.pixel(1, 1), rgb(217, 207, 192));
  EXPECT_EQ(img.pixel(511, 511), rgb(217, 207, 192));
  // The vertical threads blend (213, 203, 189) at alpha 90 over the base.
  const QRgb v = img.pixel(6, 1);
  EXPECT_LT(qRed(v), 217);
  EXPECT_GT(qRed(v), 213);
  const QImage hot = painted("linen", {250, 10, 10});
  EXPECT_EQ(qRed(hot.pixel(1, 0)), 255);
  EXPECT_EQ(qRed(hot.pixel(1, 6)), 240);
}

TEST(WallTexPaint, PanelsAndWoodGrain) {
  const WT::Rgb grey{169, 167, 162};
  const QImage img = painted("panel", grey);
  EXPECT_EQ(img.pixel(60, 100), rgb(177, 175, 170));
  EXPECT_EQ(img.pixel(190, 100), rgb(163, 161, 157));
  EXPECT_EQ(img.pixel(130, 100), rgb(104, 103, 100));  // the groove
  for (const int x : {124, 127, 252, 380, 511}) EXPECT_EQ(img.pixel(x, 200), rgb(169, 167, 162)) << x;
  EXPECT_EQ(painted("panel", {237, 234, 228}).pixel(60, 100), rgb(248, 245, 239));

  const WT::Rgb oak{200, 168, 130};
  const QImage plain = painted("panel", oak), wood = painted("panel_wood", oak);
  EXPECT_EQ(plain.pixel(60, 100), rgb(210, 176, 136));
  EXPECT_EQ(plain.pixel(190, 100), rgb(194, 162, 126));
  // Panel 0's first grain line crosses x = 64 near y = 434; the boards, grooves and highlights agree.
  EXPECT_LT(qRed(wood.pixel(64, 434)), 210);
  EXPECT_EQ(plain.pixel(64, 434), rgb(210, 176, 136));
  EXPECT_EQ(wood.pixel(130, 100), plain.pixel(130, 100));
  EXPECT_EQ(wood.pixel(125, 9), plain.pixel(125, 9));
}

TEST(WallTexPaint, MarbleIgnoresTheBase) {
  // The veins and clouds are the same whatever colour the painter is given.
  QImage a = WT::_base_img({239, 237, 232}), b = a;
  WT::_marble(a, {239, 237, 232});
  WT::_marble(b, {0, 0, 0});
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == WT::_base_img({239, 237, 232}));
  // The first vein starts at (165.8, 77.2) in grey 176 at alpha 60.
  EXPECT_LT(qRed(a.pixel(165, 77)), 232);
}

TEST(WallTexPaint, WoodBoardsAndSeams) {
  const QImage img = painted("wood_v", {110, 80, 51});
  EXPECT_EQ(mode(img, 0, 85, 0, 512), rgb(104, 76, 48));
  EXPECT_EQ(mode(img, 86, 170, 0, 512), rgb(110, 80, 51));
  EXPECT_EQ(mode(img, 171, 255, 0, 512), rgb(115, 84, 53));
  EXPECT_EQ(mode(img, 256, 340, 0, 512), rgb(104, 76, 48));
  EXPECT_EQ(mode(img, 85, 86, 0, 512), rgb(60, 44, 28));  // the seam at the board's left edge
  EXPECT_EQ(mode(img, 510, 511, 0, 512), rgb(60, 44, 28));
  // Seed 5: the first two grain lines of board 0 start at x = 52 and 67.
  EXPECT_LT(qRed(img.pixel(52, 1)), 104);
  EXPECT_LT(qRed(img.pixel(67, 1)), 104);
  const QImage hot = painted("wood_v", {250, 10, 10});
  EXPECT_EQ(qRed(mode(hot, 171, 255, 0, 512)), 255);
  EXPECT_EQ(qRed(mode(hot, 0, 85, 0, 512)), 237);
}

TEST(WallTexPaint, TilesAndGrout) {
  const QImage img = painted("tile_w", {232, 233, 231});
  EXPECT_EQ(img.pixel(100, 100), rgb(232, 233, 231));
  EXPECT_EQ(img.pixel(300, 100), rgb(238, 239, 237));
  EXPECT_EQ(img.pixel(100, 300), rgb(238, 239, 237));
  EXPECT_EQ(img.pixel(300, 300), rgb(232, 233, 231));
  EXPECT_EQ(img.pixel(256, 100), rgb(174, 174, 173));
  EXPECT_EQ(img.pixel(1, 100), rgb(174, 174, 173));  // half a grout line at each edge
  EXPECT_EQ(img.pixel(510, 100), rgb(174, 174, 173));
  EXPECT_EQ(img.pixel(258, 100), rgb(232, 233, 231));  // the gap keeps the base
  EXPECT_EQ(img.pixel(259, 100), rgb(238, 239, 237));
}

TEST(WallTexPaint, BrickCourses) {
  const QImage img = painted("brick", {230, 224, 213});
  const QRgb k0 = rgb(220, 215, 204), k1 = rgb(227, 221, 210), k2 = rgb(234, 228, 217), mortar = rgb(190, 183, 172);
  EXPECT_EQ(img.pixel(85, 32), k0);
  EXPECT_EQ(img.pixel(255, 32), k1);
  EXPECT_EQ(img.pixel(425, 32), k2);
  EXPECT_EQ(img.pixel(40, 96), k0);   // the odd course's first brick starts at -85
  EXPECT_EQ(img.pixel(150, 96), k1);
  EXPECT_EQ(img.pixel(100, 160), k2);  // row 2 starts at index 2
  EXPECT_EQ(img.pixel(100, 64), mortar);
  EXPECT_EQ(img.pixel(170, 30), mortar);
  EXPECT_EQ(img.pixel(85, 100), mortar);
  EXPECT_EQ(painted("brick", {10, 20, 30}).pixel(100, 64), mortar);  // the mortar never follows the base
}

TEST(WallTexPaint, ConcreteSpeckles) {
  const QImage img = painted("concrete", {178, 176, 171});
  int lo = 255, hi = 0;
  bool changed = false;
  for (int y = 0; y < 512; y += 2)
    for (int x = 0; x < 512; x += 2) {
      const QRgb p = img.pixel(x, y);
      lo = std::min(lo, qRed(p));
      hi = std::max(hi, qRed(p));
      changed |= p != qRgb(178, 176, 171);
    }
  EXPECT_TRUE(changed);
  EXPECT_GE(lo, 167);
  EXPECT_LE(hi, 188);
}
