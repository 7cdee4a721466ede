// Furniture materials: surface parameters, the tile painter's passes and
// draws, the normal and metal-roughness pixels, and the texture-map cache on a
// temporary cache folder.

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/files.h"
#include "furmat/furmat.h"
#include "furmat/maps.h"
#include "furmat/normal_maps.h"
#include "furmat/tile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace F = orvu::furmat;
using orvu::Value;

namespace {

// Counts its draws; every draw is 0.5.
class Counting final : public F::Rnd {
 public:
  // The number of draws matters because a seeded generator is one sequence: a single extra draw
  // shifts the values of all later marks in a tile.
  double random() override {
    ++n;
    return 0.5;
  }
  long n = 0;
};

// Hands out the given draws in turn.
class Script final : public F::Rnd {
 public:
  explicit Script(std::vector<double> v) : v_(std::move(v)) {}
  // at() throws when a painter asks for more draws than were scripted; leftover draws go
  // unnoticed.
  double random() override { return v_.at(i_++); }

 private:
  std::vector<double> v_;
  std::size_t i_ = 0;
};

// Builds a grey image row by row with lines of exactly SIZE bytes. The cast keeps the low eight
// bits, so g must return 0 to 255.
F::GrayBytes gray_of(const std::function<int(int, int)>& g) {
  F::GrayBytes out(std::size_t(F::SIZE) * F::SIZE);
  for (int y = 0; y < F::SIZE; ++y)
    for (int x = 0; x < F::SIZE; ++x) out[std::size_t(y * F::SIZE + x)] = std::uint8_t(g(x, y));
  return out;
}

QColor px(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

}  // namespace

TEST(FurMat, ParamsFromTheRow) {
  EXPECT_EQ(F::params("steel"), (Value{{"roughness", 0.22}, {"metalness", 1.0}}));
  EXPECT_EQ(F::params("no such"), (Value{{"roughness", 0.76}, {"metalness", 0.0}}));
  EXPECT_EQ(F::params(""), F::params("matte"));
  EXPECT_EQ(F::row_key("oak"), "oak");
  // An unknown key becomes "matte" before it is used further, so text such as "../x" does not end
  // up in a cache file name.
  EXPECT_EQ(F::row_key("../x"), "matte");
}

TEST(FurTile, InksPassesAndDraws) {
  // Opacity is cut, not rounded: 0.05 * 255 = 12.75 gives 12, and 0.1 * 255 = 25.5 gives 25.
  EXPECT_EQ(F::_dark(0.05).alpha(), 12);
  EXPECT_EQ(F::_light(0.035).alpha(), 8);
  EXPECT_EQ(F::_dark(0.1), QColor(38, 30, 24, 25));
  EXPECT_EQ(F::_light(0.0).alpha(), 0);

  Counting rnd;
  // A painter that draws nothing leaves the bare background, which shows the default base colour
  // and the image format.
  const QImage plain = F::_tile([](QPainter&, F::Rnd&) {}, rnd);
  EXPECT_EQ(plain.format(), QImage::Format_RGB32);
  EXPECT_EQ(plain.size(), QSize(F::SIZE, F::SIZE));
  EXPECT_EQ(plain, [] {
    QImage i(F::SIZE, F::SIZE, QImage::Format_RGB32);
    i.fill(QColor(244, 241, 236));
    return i;
  }());
  EXPECT_EQ(px(F::_tile([](QPainter&, F::Rnd&) {}, rnd, "#000000"), 7, 9), QColor(0, 0, 0));

  // Marks past an edge land just inside the opposite edge.
  const QImage band = F::_tile(
      [](QPainter& p, F::Rnd&) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0));
        p.drawRect(250, 0, 12, F::SIZE);
        p.drawRect(-4, -4, 8, 8);
      },
      rnd);
  // The bar covers columns 250 to 261. Those from 256 on wrap to 0 to 5, so 249 and 6 are the
  // first clean columns on either side.
  for (const int x : {250, 255, 0, 5}) EXPECT_EQ(px(band, x, 100), QColor(0, 0, 0)) << x;
  for (const int x : {249, 6}) EXPECT_EQ(px(band, x, 100), QColor(244, 241, 236)) << x;
  // The 8 x 8 square around the origin has to show in all four corners: columns and rows 0 to 3
  // and 252 to 255.
  for (const auto& [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}, {3, 252}})
    EXPECT_EQ(px(band, x, y), QColor(0, 0, 0)) << x << "," << y;
  EXPECT_EQ(px(band, 100, 4), QColor(244, 241, 236));

  // Draws per painter call; a tile makes nine times as many.
  struct Case {
    const char* pat;
    long draws;
  };
  const Case cases[] = {{"wood", 767},     {"fabric", 2400}, {"velvet", 1978}, {"carpet", 11000},
                        {"leather", 1098}, {"metal", 2454},  {"marble", 99},   {"glass", 42},
                        {"smooth", 66},    {"rattan", 0},    {"leaf", 650}};
  // The sizes must agree, so a pattern added to the table fails here until its draw count is
  // listed above.
  ASSERT_EQ(F::_PAT().size(), std::size(cases));
  for (const Case& c : cases) {
    QImage img(F::SIZE, F::SIZE, QImage::Format_RGB32);
    QPainter p(&img);
    Counting one;
    // Runs the painter once, directly on an image that is not filled first; the draws are counted
    // here and the pixels are not looked at.
    F::_PAT().at(c.pat)(p, one);
    p.end();
    EXPECT_EQ(one.n, c.draws) << c.pat;
    Counting all;
    F::_tile(F::_PAT().at(c.pat), all);
    EXPECT_EQ(all.n, 9 * c.draws) << c.pat;
  }
  // Every material's pattern is in the table.
  for (const auto& [key, row] : F::MATS().items())
    EXPECT_TRUE(F::_PAT().contains(row["pat"].get<std::string>()));
}

TEST(FurTile, FibreEndsAndStretchedSpots) {
  const QColor base(244, 241, 236);
  const auto one = [&](auto draw) {
    QImage img(F::SIZE, F::SIZE, QImage::Format_RGB32);
    img.fill(base);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    // Ends the painter while the image is still in place, so the drawing is finished before the
    // image is handed back.
    p.end();
    return img;
  };
  // t 0.3 and drift -0.9: both ends truncate to column 0 (not -1), a dark fibre 1.8 wide.
  const QImage fib = one([](QPainter& p) {
    // The draws just below 1 stand for the top end of a generator's range. The first gives x =
    // 0.3, and 0.3 - 0.9 = -0.6 cuts to column 0, where rounding down would give -1 and move the
    // fibre off the edge.
    Script rnd({0.3 / 256, 0.0, 1.0 - 1e-12, 1.0 - 1e-12, 1.1 / 4});
    F::_fiber(p, rnd, 1, 1.0);
  });
  for (const int y : {0, 128, 255}) {
    EXPECT_LT(px(fib, 0, y).red(), base.red()) << y;
    EXPECT_EQ(px(fib, 2, y), base) << y;
  }
  // r 10, stretch 1.8: the spot reaches 18 px left and right and 10 px up and down.
  const QImage spot = one([](QPainter& p) {
    // The first two draws place the centre at 100, 100. Smallest and largest radius are both 10,
    // so the third draw cannot change the size.
    Script rnd({100.0 / 256, 100.0 / 256, 0.5});
    F::_spots(p, rnd, 1, 10, 10, 1.0, true, 1.8);
  });
  // With a half width of 10 * 1.8 = 18, column 16 is inked and column 19 is not; vertically the
  // spot stays at 10, so row 11 is clean.
  EXPECT_LT(px(spot, 100 + 16, 100).red(), base.red());
  EXPECT_LT(px(spot, 100 - 16, 100).red(), base.red());
  EXPECT_EQ(px(spot, 100 + 19, 100), base);
  EXPECT_EQ(px(spot, 100, 100 + 11), base);
  EXPECT_EQ(px(spot, 100, 100 - 11), base);
  EXPECT_LT(px(spot, 100, 100 + 8).red(), base.red());
  // The red of the dark ink is 38 and that of the base 244, so 0.94 * 38 + 0.06 * 244 = about 50.
  EXPECT_NEAR(px(spot, 100, 100).red(), 50, 2);  // the pixel centre lies 0.057 r out: 94 % ink
}

TEST(FurTile, MarbleVeinPoints) {
  const auto pts = [](double ang) {
    std::vector<std::pair<int, int>> out;
    for (const QPoint& q : F::_vein(128, 128, ang)) out.emplace_back(q.x(), q.y());
    return out;
  };
  // Points lie 256 / 5 = 51.2 apart along the vein and start 204.8 before the centre: 128 - 204.8
  // = -76.8, cut towards zero to -76. The sideways wave is added to x at this angle too, so the
  // steps are uneven and y stays at 128.
  EXPECT_EQ(pts(0), (std::vector<std::pair<int, int>>{{-76, 128},
                                                      {-18, 128},
                                                      {34, 128},
                                                      {80, 128},
                                                      {124, 128},
                                                      {170, 128},
                                                      {223, 128},
                                                      {281, 128},
                                                      {339, 128}}));
  // Turned upright, the even 51.2 steps show in y (-76, -25, 25, 76 and on) and the same wave
  // shows in x, between 119 and 136. The vein overshoots the tile at both ends.
  EXPECT_EQ(pts(std::numbers::pi / 2), (std::vector<std::pair<int, int>>{{127, -76},
                                                                         {135, -25},
                                                                         {136, 25},
                                                                         {131, 76},
                                                                         {124, 128},
                                                                         {119, 179},
                                                                         {121, 230},
                                                                         {128, 281},
                                                                         {135, 332}}));
}

TEST(FurTile, RattanIsTheSameForEverySeed) {
  // Two far-apart seeds may not change a pixel, which holds because the rattan painter takes no
  // draws, as the count of 0 in the table above says.
  F::TileRandom a(7), b(99997);
  const QImage t = F::_tile(F::_p_rattan, a);
  EXPECT_EQ(t, F::_tile(F::_p_rattan, b));
  const QColor base(244, 241, 236);
  EXPECT_EQ(px(t, 10, 6), base);
  EXPECT_EQ(px(t, 10, 13), base);
  EXPECT_LT(px(t, 10, 2).red(), base.red());          // dark strand
  EXPECT_GT(px(t, 10, 9).blue(), base.blue());        // light strand
  EXPECT_LT(px(t, 65, 6).red(), base.red());          // dark bar
  // Bar and strand are both see-through, so their crossing must come out darker than the strand
  // alone.
  EXPECT_LT(px(t, 65, 2).red(), px(t, 10, 2).red());  // the bar darkens the strand it crosses
  EXPECT_EQ(px(t, 67, 6), base);
}

TEST(FurMaps, NormalPixels) {
  // Makes a step with a 128 line at the edge, so the pixel on the edge sees lo on one side and hi
  // on the other: the steepest slope there is.
  const auto step = [](int edge, bool rows, int lo, int hi) {
    return gray_of([=](int x, int y) {
      const int v = rows ? y : x;
      return v < edge ? lo : v == edge ? 128 : hi;
    });
  };
  struct Case {
    F::GrayBytes gray;
    double strength;
    int x, y;
    QColor want;
  };
  // A flat pixel is (128, 128, 255), the direction (0, 0, 1) stored as 128 + 127 * n and cut to a
  // whole number. Brightness rising to the right lowers red, but rising down the rows raises
  // green, because image rows run downwards. A slope of one grey level already shows: 128 - 0.96
  // cuts to 127 and, the other way, 128 + 0.96 to 128.
  const Case cases[] = {
      {step(100, false, 0, 255), 0.3, 100, 7, QColor(15, 128, 186)},
      {step(100, false, 255, 0), 0.3, 100, 7, QColor(240, 128, 186)},
      {step(100, true, 0, 255), 0.3, 7, 100, QColor(128, 240, 186)},
      {step(100, false, 0, 255), 1.0, 100, 7, QColor(2, 128, 147)},
      {step(100, false, 0, 255), 0.0, 100, 7, QColor(128, 128, 255)},
      {gray_of([](int, int) { return 77; }), 5.0, 3, 3, QColor(128, 128, 255)},
      {gray_of([](int x, int) { return x == 101 ? 1 : 0; }), 0.3, 100, 0, QColor(127, 128, 254)},  // gx 4
      {gray_of([](int x, int) { return x == 101 ? 1 : 0; }), 0.3, 102, 0, QColor(128, 128, 254)},  // gx -4
  };
  for (const Case& c : cases) {
    const QImage n = F::_normal_img(c.gray, F::SIZE, c.strength);
    EXPECT_EQ(n.format(), QImage::Format_RGB32);
    EXPECT_EQ(px(n, c.x, c.y), c.want) << c.x << "," << c.y << " strength " << c.strength;
  }
  // Neighbours wrap: a bright column 0 tilts columns 1 and 255 and leaves column 0 flat.
  const QImage w = F::_normal_img(gray_of([](int x, int) { return x == 0 ? 255 : 0; }), F::SIZE, 0.3);
  // Column 0 is bright itself, but its neighbours 255 and 1 are equally dark, so the slope across
  // it is zero.
  EXPECT_EQ(px(w, 0, 50), QColor(128, 128, 255));
  EXPECT_GT(px(w, 1, 50).red(), 128);  // brightness falls to the right: tilted to +X
  EXPECT_LT(px(w, 255, 50).red(), 128);
  EXPECT_EQ(px(w, 2, 50), QColor(128, 128, 255));
  // Grey data with a longer line: the bytes past SIZE are never read.
  F::GrayBytes wide(std::size_t(F::SIZE) * 300, 9);
  // With lines of 300 bytes, 256 to 299 are padding. Column 255 must take its right neighbour from
  // column 0 of the same row, and rows must advance by 300, not by SIZE.
  for (std::size_t y = 0; y < std::size_t(F::SIZE); ++y) wide[y * 300 + 280] = 255;
  EXPECT_EQ(px(F::_normal_img(wide, 300, 1.0), 255, 3), QColor(128, 128, 255));
  // Bad sizes throw before pixels are made: 100 bytes cannot hold the image, and a line length of
  // 200 below is shorter than SIZE.
  EXPECT_THROW(F::_normal_img(F::GrayBytes(100), F::SIZE, 1.0), std::invalid_argument);
  EXPECT_THROW(F::_mr_img(F::GrayBytes(std::size_t(F::SIZE) * F::SIZE), 200, 0.5, 0.0),
               std::invalid_argument);
}

TEST(FurMaps, MetalRoughnessPixels) {
  const F::GrayBytes g = gray_of([](int x, int) { return x == 0 ? 255 : x == 1 ? 0 : 128; });
  struct Case {
    double rough, metal;
    int x;
    QColor want;
  };
  // Green is roughness * (0.86 + 0.3 * (1 - g / 255)) * 255, so dark spots are rougher: at 0.42
  // white gives 92, black 124 and 128 gives 108. At 0.9 black would reach 1.044 and is held at
  // 255. Blue is the metalness held to 0 to 1, and red stays 255.
  for (const Case& c : {Case{0.42, 0.0, 0, QColor(255, 92, 0)}, Case{0.42, 0.0, 1, QColor(255, 124, 0)},
                        Case{0.42, 0.0, 2, QColor(255, 108, 0)}, Case{0.9, 0.5, 1, QColor(255, 255, 127)},
                        Case{0.42, 1.7, 0, QColor(255, 92, 255)}, Case{0.42, -0.2, 0, QColor(255, 92, 0)}}) {
    EXPECT_EQ(px(F::_mr_img(g, F::SIZE, c.rough, c.metal), c.x, 9), c.want) << c.rough << " " << c.metal;
  }
  // The grey form is Qt's Grayscale8 conversion, whole lines.
  QImage img(F::SIZE, F::SIZE, QImage::Format_RGB32);
  img.fill(QColor(10, 200, 30));
  // Returns the bytes together with their line length, which the map builders need to step from
  // row to row.
  const auto [gray, bpl] = F::_gray(img);
  const QImage q = img.convertToFormat(QImage::Format_Grayscale8);
  EXPECT_EQ(bpl, q.bytesPerLine());
  ASSERT_EQ(gray.size(), std::size_t(q.sizeInBytes()));
  EXPECT_EQ(gray[5], q.constBits()[5]);
}

// The cache on a folder of its own (LOCALAPPDATA steers CACHE_DIR).
class MapCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    // qgetenv gives an empty array both for an unset and for an empty variable, so whether it
    // existed is kept separately for TearDown.
    had_ = qEnvironmentVariableIsSet("LOCALAPPDATA");
    old_ = qgetenv("LOCALAPPDATA");
    // Must come before init_paths(), and dir_ must be read after it, or the tests would work on
    // the real cache folder.
    qputenv("LOCALAPPDATA", tmp_.path().toUtf8());
    orvu::appinfo::init_paths();
    dir_ = QString::fromStdString(orvu::appinfo::CACHE_DIR()) + "/furmat";
  }
  void TearDown() override {
    if (had_)
      qputenv("LOCALAPPDATA", old_);
    else
      qunsetenv("LOCALAPPDATA");
    // Drops the paths worked out from the temporary folder, which is deleted with the fixture, so
    // later tests do not inherit them.
    orvu::appinfo::_forget_paths();
  }
  QString file(const char* name) const { return dir_ + "/" + name; }
  std::string bytes(const char* name) const { return orvu::files::read_file(file(name)); }
  // Lists folders as well as files, so leftovers of either sort show up; entryList sorts by name
  // by default, which the comparison with a fixed list relies on.
  QStringList files() const { return QDir(dir_).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
  // Moves the file time forty years back, so the file counts as older than the running executable
  // without waiting.
  static void age(const QString& path) {
    std::filesystem::last_write_time(path.toStdString(), std::filesystem::file_time_type::clock::now() -
                                                             std::chrono::hours(24 * 365 * 40));
  }

  QTemporaryDir tmp_;
  bool had_ = false;
  QByteArray old_;
  QString dir_;
};

TEST_F(MapCache, PaintsOnceAndServesTheSameRecord) {
  F::TextureMaps maps;
  const F::MapsRef wood = maps("wood");
  EXPECT_EQ(wood->png, file("wood_a.png").toStdString());
  EXPECT_EQ(wood->normal, file("wood_n.png").toStdString());
  EXPECT_EQ(wood->mr, file("wood_m.png").toStdString());
  EXPECT_DOUBLE_EQ(wood->tile, 0.55);
  EXPECT_DOUBLE_EQ(wood->ns, 0.6);
  EXPECT_TRUE(wood->neutral);
  EXPECT_DOUBLE_EQ(wood->roughness, 0.42);
  EXPECT_DOUBLE_EQ(wood->metalness, 0.0);
  for (const char* f : {"wood_a.png", "wood_n.png", "wood_m.png"}) {
    const QImage img(file(f));
    EXPECT_EQ(img.size(), QSize(F::SIZE, F::SIZE)) << f;
  }
  // The maps are those of the painted tile: a metal-roughness pixel of a grey value.
  const QImage a(file("wood_a.png")), m(file("wood_m.png"));
  const int g = qGray(a.pixel(40, 40));
  // Recomputes roughness from the saved colour image with the same formula as the pixel test. The
  // margin of 1.5 covers cutting to whole numbers.
  EXPECT_NEAR(m.pixelColor(40, 40).green(), 0.42 * (0.86 + 0.3 * (1.0 - g / 255.0)) * 255, 1.5);
  EXPECT_EQ(m.pixelColor(40, 40).blue(), 0);

  // A second call is the memo: no file is looked at, even once they are gone.
  QDir(dir_).removeRecursively();
  // Equal references show that the memo answered: a repaint would have made the folder again,
  // which the next check rules out.
  EXPECT_EQ(maps("wood"), wood);
  EXPECT_FALSE(QDir(dir_).exists());
}

TEST_F(MapCache, FreshFilesAreKeptAndAStaleOneRepaintsTheSet) {
  F::TextureMaps first;
  first("oak");
  // Keeps the painted bytes, so a later repaint can be recognised by its exact content.
  const std::string a = bytes("oak_a.png"), n = bytes("oak_n.png"), m = bytes("oak_m.png");
  // Fresh: nothing is painted, whatever the files hold.
  for (const char* f : {"oak_a.png", "oak_n.png", "oak_m.png"}) orvu::files::write_file(file(f), "x");
  // Each step needs a new TextureMaps, because the earlier one would answer from its memo and not
  // look at the files.
  F::TextureMaps second;
  EXPECT_DOUBLE_EQ(second("oak")->tile, 0.62);
  EXPECT_EQ(bytes("oak_n.png"), "x");
  // One file older than the executable: all three are written again.
  age(file("oak_m.png"));
  F::TextureMaps third;
  third("oak");
  // This file was fresh and held "x"; getting its painted bytes back shows that the stale third
  // file renewed the whole set.
  EXPECT_EQ(bytes("oak_a.png"), a);
  EXPECT_EQ(bytes("oak_n.png"), n);
  EXPECT_EQ(bytes("oak_m.png"), m);
  // So does one missing.
  for (const char* f : {"oak_a.png", "oak_m.png"}) orvu::files::write_file(file(f), "x");
  // The other two files hold "x" and are fresh, so their return to the painted bytes can come only
  // from the missing one.
  QFile::remove(file("oak_n.png"));
  F::TextureMaps fourth;
  fourth("oak");
  EXPECT_EQ(bytes("oak_a.png"), a);
  EXPECT_EQ(bytes("oak_m.png"), m);
}

TEST_F(MapCache, AFailedWriteRaisesAndMemoisesNothing) {
  F::TextureMaps maps;
  // An image cannot be written over a folder of the same name, which makes the last step of
  // building the set fail.
  ASSERT_TRUE(QDir().mkpath(file("fabric_m.png")));  // a folder where the image goes
  EXPECT_THROW(maps("fabric"), orvu::ValueError);
  EXPECT_THROW(maps("fabric"), orvu::ValueError);  // not memoised: tried again
  ASSERT_TRUE(QDir(file("fabric_m.png")).removeRecursively());
  // The same object succeeds once the obstacle is gone, so a failure leaves no trace in the memo.
  const F::MapsRef rec = maps("fabric");
  EXPECT_EQ(QImage(file("fabric_m.png")).size(), QSize(F::SIZE, F::SIZE));
  EXPECT_EQ(maps("fabric"), rec);

  // A cache folder that cannot be made.
  QDir(dir_).removeRecursively();
  // A plain file where the folder belongs makes creating the cache folder fail, and this must
  // raise the same error type as a failed image write.
  orvu::files::write_file(dir_, "not a folder");
  F::TextureMaps other;
  EXPECT_THROW(other("fabric"), orvu::ValueError);
}

TEST_F(MapCache, UnknownKeysGetTheMatteFiles) {
  F::TextureMaps maps;
  for (const char* key : {"no such", "../a b:c", "", "实木"}) {
    const F::MapsRef r = maps(key);
    EXPECT_EQ(r->png, file("matte_a.png").toStdString()) << key;
    EXPECT_DOUBLE_EQ(r->tile, 0.6);
    EXPECT_DOUBLE_EQ(r->ns, 0.1);
    EXPECT_DOUBLE_EQ(r->roughness, 0.76);
    EXPECT_DOUBLE_EQ(r->metalness, 0.0);
    // Although the keys share the matte files, asking again with the same key must give back the
    // same record.
    EXPECT_EQ(maps(key), r);  // memoised under its own key
  }
  // Checked before the calls below, which paint sets of their own: four odd keys together leave
  // one set of three files, and none named after a key.
  EXPECT_EQ(files(), (QStringList{"matte_a.png", "matte_m.png", "matte_n.png"}));
  EXPECT_DOUBLE_EQ(maps("paint")->ns, 0.1);
  EXPECT_DOUBLE_EQ(maps("carpet")->ns, 1.1);
  EXPECT_DOUBLE_EQ(maps("rattan")->ns, 1.2);
}

// The seed comes from the key's bytes alone: a fresh run paints the same files.
TEST_F(MapCache, SameBytesEveryRun) {
  std::string first[3];
  {
    F::TextureMaps maps;
    maps("wood");
    maps("oak");
    first[0] = bytes("wood_a.png"), first[1] = bytes("wood_n.png"), first[2] = bytes("wood_m.png");
    // Wood and oak share a painter, so different bytes can come only from the seed taken from the
    // key.
    EXPECT_NE(bytes("oak_a.png"), first[0]);  // same pattern, its own seed
  }
  // Removing the files and using a new memo forces real painting; otherwise the comparison would
  // read back the first run's files.
  QDir(dir_).removeRecursively();
  F::TextureMaps again;
  again("wood");
  EXPECT_EQ(bytes("wood_a.png"), first[0]);
  EXPECT_EQ(bytes("wood_n.png"), first[1]);
  EXPECT_EQ(bytes("wood_m.png"), first[2]);
}
