#include "pattern/pattern.h"
#include "pattern/tufts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <limits>
#include <numbers>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace PAT = orvu::pattern;
namespace MS = orvu::mesh;
using orvu::Value;

namespace {

class PatternFiles : public ::testing::Test {
 protected:
  QTemporaryDir dir;

  std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

  std::string image(const char* name, QColor c, const char* fmt = "PNG") const {
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(c);
    EXPECT_TRUE(img.save(QString::fromStdString(path(name)), fmt));
    return path(name);
  }

  static void set_mtime(const std::string& p, time_t sec, long nsec) {
    const timespec ts[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), ts, 0), 0);
  }
};

}  // namespace

TEST(PatternImages, EndingsAndFilter) {
  const std::pair<Value, bool> cases[] = {
      {"a.png", true},     {"/x/B.JPG", true},  {"c.Jpeg", true},    {".webp", true},
      {"d.bmp", true},     {"e.gif", false},    {"f.png.txt", false}, {"g.png ", false},
      {"", false},         {Value(), false},    {"png", false},      {Value(12), false},
  };
  for (const auto& [p, want] : cases) EXPECT_EQ(PAT::is_image(p), want) << p.dump();
  EXPECT_EQ(PAT::DLG_FILTER(), QStringLiteral("图案图片 (*.png *.jpg *.jpeg *.bmp *.webp)"));
}

TEST_F(PatternFiles, UsableNeedsAnExistingImagePath) {
  const std::string png = image("a.png", Qt::red);
  std::ofstream(path("notes.txt")) << "x";
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  EXPECT_TRUE(PAT::usable(png));
  EXPECT_FALSE(PAT::usable(path("notes.txt")));
  EXPECT_FALSE(PAT::usable(path("missing.png")));
  EXPECT_FALSE(PAT::usable(""));
  EXPECT_FALSE(PAT::usable(Value()));
  // Any kind of entry counts; there is nothing to measure in a folder.
  EXPECT_TRUE(PAT::usable(path("folder.png")));
  EXPECT_FALSE(PAT::avg_color(path("folder.png")).has_value());
  EXPECT_EQ(PAT::stamp(path("folder.png")), 0.0);
  // A NUL would cut the name short at the system call: "<dir>/a.png\0.png" is not a.png.
  EXPECT_FALSE(PAT::usable(Value(png + std::string("\0.png", 5))));
  // A path stored on a Windows machine never resolves against the working folder.
  const QString cwd = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  std::ofstream("C:\\pic.png") << "x";
  EXPECT_FALSE(PAT::usable("C:\\pic.png"));
  EXPECT_EQ(PAT::stamp("C:\\pic.png"), 0.0);
  EXPECT_FALSE(PAT::usable("\\\\server\\share\\pic.png"));
  ASSERT_TRUE(QDir::setCurrent(cwd));
}

TEST_F(PatternFiles, PipeIsNeverWaitedOn) {
  const std::string fifo = path("pipe.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Reading a pipe without a writer would block the GUI thread for ever.
  auto done = std::async(std::launch::async, [&] {
    return std::make_pair(PAT::avg_color(fifo).has_value(), PAT::stamp(fifo));
  });
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(done.get(), std::make_pair(false, 0.0));
}

TEST_F(PatternFiles, AverageColourIsOpaqueAndRemembersTheLastImage) {
  const std::string a = image("a.png", QColor(200, 40, 10));
  EXPECT_EQ(PAT::avg_color(a), QColor(200, 40, 10));
  const std::string half = image("half.png", QColor(10, 90, 200, 120));
  const auto c = PAT::avg_color(half);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->alpha(), 255);
  EXPECT_NEAR(c->blue(), 200, 2);
  EXPECT_EQ(PAT::avg_color(image("j.jpg", QColor(0, 128, 0), "JPG"))->alpha(), 255);
  std::ofstream(path("bad.png")) << "not an image";
  EXPECT_FALSE(PAT::avg_color(path("bad.png")).has_value());

  // Rewriting A with the same modification time shows whether A is read again.
  set_mtime(a, 1700000000, 0);
  EXPECT_EQ(PAT::avg_color(a), QColor(200, 40, 10));
  image("a.png", QColor(0, 0, 255));
  set_mtime(a, 1700000000, 0);
  EXPECT_EQ(PAT::avg_color(a), QColor(200, 40, 10));  // A twice: loaded once
  EXPECT_EQ(PAT::avg_color(half)->alpha(), 255);
  EXPECT_EQ(PAT::avg_color(a), QColor(0, 0, 255));  // A, B, A: loaded again
  // A newer file (a tenth of a second is enough) is measured again.
  image("a.png", QColor(0, 255, 0));
  set_mtime(a, 1700000000, 100000000);
  EXPECT_EQ(PAT::avg_color(a), QColor(0, 255, 0));
  EXPECT_FALSE(PAT::avg_color(path("missing.png")).has_value());
}

TEST_F(PatternFiles, StampIsTheModificationTimeToATenth) {
  EXPECT_EQ(PAT::stamp(path("missing.png")), 0.0);
  EXPECT_EQ(PAT::stamp(""), 0.0);
  EXPECT_EQ(PAT::stamp(Value()), 0.0);
  const std::string a = image("a.png", Qt::red);
  set_mtime(a, 1700000000, 250000000);
  EXPECT_EQ(PAT::stamp(a), 1700000000.2);  // an exact half goes to the even tenth
  set_mtime(a, 1700000000, 260000000);
  EXPECT_EQ(PAT::stamp(a), 1700000000.3);
  // The scene worker reads stamps too.
  EXPECT_EQ(std::async(std::launch::async, [&] { return PAT::stamp(a); }).get(), 1700000000.3);
}

TEST(PatternTextures, BasisAndRecord) {
  const MS::TexBasis b = PAT::basis({0, 0, 0}, {1, 0, 0}, {0, 0, -1}, 0, 500);
  EXPECT_EQ(b, (MS::TexBasis{{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, 0.001, 500.0}));
  EXPECT_EQ(PAT::basis({1, 2, 3}, {0, 1, 0}, {0, 0, -1}, -40, 0.0005).su, 0.001);
  EXPECT_EQ(PAT::basis({1, 2, 3}, {0, 1, 0}, {0, 0, -1}, std::nan(""), 1).su, 0.001);

  const MS::TextureSpec plain = PAT::tex_of("/p/a.JPG");
  EXPECT_EQ(plain, (MS::TextureSpec{"/p/a.JPG", 1.0, false, std::nullopt}));
  EXPECT_EQ(PAT::tex_of("/p/a.png", std::nullopt, 0.6, true), (MS::TextureSpec{"/p/a.png", 0.6, true, std::nullopt}));
  EXPECT_EQ(PAT::tex_of("/p/a.png", b).basis, b);
  EXPECT_EQ(PAT::tex_of(Value()).png, "");
  // A tile from a project file that is no length takes the default.
  for (double bad : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(PAT::tex_of("a.png", std::nullopt, bad).tile, 1.0) << bad;
}

TEST(YardTuftScatter, HashValues) {
  const std::tuple<std::int64_t, std::int64_t, std::int64_t> cases[] = {
      {0, 0, 0},          {1, 0, 1670125222},  {0, 1, 32858992},     {-1, 0, 640823993},
      {0, -1, 590864403}, {1, 1, 1700714545},  {-1, -1, 1700714545},
  };
  for (const auto& [x, y, h] : cases) EXPECT_EQ(PAT::_hash2(x, y), h) << x << "," << y;
  // Indices far beyond 32 bits keep to the low 31 bits of the products.
  const std::int64_t far = PAT::_hash2(std::numeric_limits<std::int64_t>::min(), 123456789012345);
  EXPECT_TRUE(far >= 0 && far <= 2147483647);
}

TEST(YardTuftScatter, WorkedBoxes) {
  const auto g = PAT::yard_tufts("grass", 0, 0, 500, 300, 1.0);
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].x, 0.0);
  EXPECT_EQ(g[0].y, 0.0);
  EXPECT_DOUBLE_EQ(g[0].angle, -std::numbers::pi / 2 - 0.75);
  EXPECT_DOUBLE_EQ(g[0].length, 57.2);
  EXPECT_EQ(g[0].variant, 0);
  EXPECT_NEAR(g[1].x, 466.392, 5e-4);
  EXPECT_NEAR(g[1].y, 23.371, 5e-4);
  EXPECT_NEAR(g[1].angle, -2.0749, 5e-5);
  EXPECT_NEAR(g[1].length, 63.524, 5e-4);
  EXPECT_EQ(g[1].variant, 2);
  // Cells (0, 0), (1, 0), (0, 1), (1, 1): each tuft lies in its own cell.
  const int cells[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(int(std::floor(g[i].x / 260)), cells[i][0]);
    EXPECT_EQ(int(std::floor(g[i].y / 260)), cells[i][1]);
  }
  // An unknown kind is grass.
  const auto other = PAT::yard_tufts("sand", 0, 0, 500, 300, 1.0);
  ASSERT_EQ(other.size(), g.size());
  for (std::size_t i = 0; i < g.size(); ++i) EXPECT_EQ(other[i].x, g[i].x);

  // The 3D scene's scale widens both kinds to 350 mm cells around the origin.
  const auto v = PAT::yard_tufts("gravel", -100, -100, 100, 100, 0.02);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0].x, -126.289, 5e-4);
  EXPECT_NEAR(v[0].y, -263.483, 5e-4);
  const int vcells[4][2] = {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(int(std::floor(v[i].x / 350)), vcells[i][0]);
    EXPECT_EQ(int(std::floor(v[i].y / 350)), vcells[i][1]);
  }
  for (const auto& t : v) {
    EXPECT_GE(t.angle, -std::numbers::pi / 2 - 0.75);
    EXPECT_LE(t.angle, -std::numbers::pi / 2 + 0.75 - 1.5 / 61 + 1e-12);
  }
}

TEST(YardTuftScatter, CapAndBounds) {
  // 100 m square: 385 x 385 cells, only the first 6000 (top rows) come back.
  const auto big = PAT::yard_tufts("grass", 0, 0, 100000, 100000, 1.0);
  ASSERT_EQ(big.size(), 6000u);
  EXPECT_LT(big.back().y, 16 * 260.0);
  EXPECT_EQ(int(std::floor(big[385].y / 260)), 1);  // the second row starts after 385 columns
  // A grown box keeps the tufts of the cells both cover.
  const auto small = PAT::yard_tufts("grass", 0, 0, 1000, 1000, 1.0);
  const auto grown = PAT::yard_tufts("grass", 0, 0, 1000, 2000, 1.0);
  ASSERT_GE(grown.size(), small.size());
  for (std::size_t i = 0; i < small.size(); ++i) EXPECT_EQ(small[i].x, grown[i].x);
  EXPECT_EQ(small.size(), PAT::yard_tufts("grass", 0, 0, 1000, 1000, 1.0).size());

  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  EXPECT_TRUE(PAT::yard_tufts("grass", 5, 0, 5, 100, 1.0).empty());
  EXPECT_TRUE(PAT::yard_tufts("grass", 0, 100, 100, 50, 1.0).empty());
  EXPECT_TRUE(PAT::yard_tufts("grass", nan, 0, 100, 100, 1.0).empty());
  // Huge but finite coordinates from a file: no pile of tufts on one place.
  EXPECT_TRUE(PAT::yard_tufts("grass", 1e300, 1e300, 2e300, 2e300, 1.0).empty());
  EXPECT_TRUE(PAT::yard_tufts("grass", -inf, 0, 100, 100, 1.0).empty());
  // An endless far edge still stops at the cap.
  EXPECT_EQ(PAT::yard_tufts("grass", 0, 0, inf, 100, 1.0).size(), 6000u);
  // No scale, or none at all: the spacing widens instead of failing.
  EXPECT_EQ(PAT::yard_tufts("grass", 0, 0, 100, 100, 0.0).size(), 1u);
  EXPECT_EQ(PAT::yard_tufts("grass", 0, 0, 520, 520, nan).size(), 9u);
}
