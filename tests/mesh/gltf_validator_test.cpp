// Written GLB files checked by the Khronos glTF validator (tests/gltf/validate.js,
// installed by `npm ci --prefix tests/gltf`). Skips, with the reason, when Node.js
// or the validator module is missing. Warnings are printed, not failed.

#include "mesh/glb_writer.h"
#include "mesh_test_util.h"

#include "support/gltf_validator.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace orvu::mesh {
namespace {

using testing::ModelDir;

// Each test builds material groups, has them written to a GLB file in dir_ and hands the path to
// an external Node.js process that judges it. SetUp must find Node.js first, because node_ is used
// for every later validator run. expect_valid covers files made from groups; expect_valid_file
// takes a file that is already written. gtest builds a new fixture for each test, so the lookup
// and version check are repeated each time.
class GltfValidator : public ::testing::Test {
 protected:
  void SetUp() override {
    node_ = gltf_check::find_node();
    // GTEST_SKIP returns from SetUp, so the version run below is not reached and gtest leaves out
    // the test body.
    if (const QString why = gltf_check::missing(node_); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const gltf_check::NodeRun v = gltf_check::run_node(node_, {"--version"});
    // This fatal check keeps the test body from running, while a version mismatch on the next line
    // only records a failure and the body still runs. The version is compared as an exact string,
    // so moving to another validator release means changing it here.
    ASSERT_EQ(v.exit, 0) << v.out.toStdString();
    EXPECT_EQ(v.out, "2.0.0-dev.3.10");
  }

  // Writes the groups and expects the validator to find no error in the file.
  void expect_valid(const std::string& name, const std::vector<MaterialGroup>& groups) {
    const std::string path = dir_.path(name);
    // ASSERT_TRUE returns from this helper only, so a failed write never reaches the validator,
    // but the calling test carries on.
    ASSERT_TRUE(write_glb(path, groups)) << name;
    expect_valid_file(path);
  }

  void expect_valid_file(const std::string& path) {
    const gltf_check::NodeRun r = gltf_check::validate(node_, QString::fromStdString(path));
    // The exit code alone decides the result; the output text serves as the failure message.
    EXPECT_EQ(r.exit, 0) << path << ":\n" << r.out.toStdString();
    // A passing file stays silent only when its output equals this summary exactly, so even a
    // single hint gets printed.
    if (r.exit == 0 && r.out != u"errors 0 warnings 0 infos 0 hints 0") std::cout << "[validator] " << path << ": " << r.out.toStdString() << "\n";
  }

  // Qt picks the file format from the suffix of the name. ARGB32 keeps the alpha of the fill
  // colour, which the translucent PNG depends on. A failed save is checked with EXPECT_TRUE
  // because the ASSERT macros cannot be used in a function that returns a value.
  std::string image(const std::string& name, int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    const std::string p = dir_.path(name);
    EXPECT_TRUE(img.save(QString::fromStdString(p)));
    return p;
  }

  QString node_;
  ModelDir dir_;
};

// Corners run counter-clockwise seen from above when w and h are positive: rect(100, 100, 800,
// 800, 1200) goes (100, 100), (900, 100), (900, 900), (100, 900) at z 1200.
std::vector<Vec3> rect(double x, double y, double w, double h, double z = 0) {
  return {{x, y, z}, {x + w, y, z}, {x + w, y + h, z}, {x, y + h, z}};
}

// A box of six faces, outward in scene axes.
std::vector<std::vector<Vec3>> box(double x, double y, double z, double s) {
  // Capitals are the far sides. The corner order sets each normal: the bottom ring steps along y
  // and then x, which gives -z, and the top ring steps along x and then y, which gives +z.
  // Reordering corners can turn a face inward.
  const double X = x + s, Y = y + s, Z = z + s;
  return {{{x, y, z}, {x, Y, z}, {X, Y, z}, {X, y, z}}, {{x, y, Z}, {X, y, Z}, {X, Y, Z}, {x, Y, Z}},
          {{x, y, z}, {X, y, z}, {X, y, Z}, {x, y, Z}}, {{x, Y, z}, {x, Y, Z}, {X, Y, Z}, {X, Y, z}},
          {{x, y, z}, {x, y, Z}, {x, Y, Z}, {x, Y, z}}, {{X, y, z}, {X, Y, z}, {X, Y, Z}, {X, y, Z}}};
}

// A concave star standing in the x-z plane, as a wall would.
std::vector<Vec3> star(int points, double r_out, double r_in) {
  std::vector<Vec3> out;
  for (int i = 0; i < 2 * points; ++i) {
    // Even corners are tips and odd ones notches, pi / points apart. star(12, 900, 300) gives 24
    // corners 15 degrees apart, reaching from z 600 to 2400 at y 500.
    const double a = M_PI * i / points, r = i % 2 ? r_in : r_out;
    out.push_back({r * std::cos(a), 500, 1500 + r * std::sin(a)});
  }
  return out;
}

TEST_F(GltfValidator, PlainColoursPresetsAndAwkwardPolygons) {
  // The groups take the presets by address, so both must live until the file is written. One holds
  // values outside 0 to 1 (1.7 and -0.2), the other leaves two optional values empty.
  static const MatPreset glass{0.35, 0.1, 0.5, {1.7, -0.2, 0.5}};
  static const MatPreset lamp{std::nullopt, 0.3, std::nullopt, {1.0, 0.9, 0.6}};
  std::vector<MaterialGroup> groups{
      {{200, 180, 160}, box(0, 0, 0, 1000), {}, nullptr},
      {{10, 20, 30, 128}, {rect(0, 0, 3000, 2000, 2800)}, {}, nullptr},
      {{120, 200, 255}, {rect(100, 100, 800, 800, 1200)}, {}, &glass},
      {{255, 255, 255}, box(2000, 0, 2400, 300), {}, &lamp},
      {{90, 60, 30}, {}, {}, nullptr},  // no faces: leaves no trace
      // Concave, collinear, doubled and self-crossing rings; a line and a point
      // add vertices that no index names.
      {{60, 60, 60},
       {star(12, 900, 300),
        {{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {1000, 1000, 0}, {1000, 2000, 0}, {0, 2000, 0}},
        {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}},
        {{1000, 0, 0}, {3000, 1000, 0}, {3000, 1000, 0}, {3000, 3000, 0}, {3000, 3000, 0}, {1000, 0, 0}},
        {{0, 0, 0}, {2000, 2000, 0}, {2000, 0, 0}, {0, 2000, 0}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {10, 10, 10}},
        {{5, 5, 5}}},
       {},
       nullptr},
  };
  expect_valid("plain.glb", groups);
}

TEST_F(GltfValidator, TexturedGroups) {
  const std::string wood = image("wood.png", 64, 64, QColor(150, 110, 70));
  const std::string odd = image("odd.png", 3, 5, QColor(255, 0, 0, 128));  // odd sizes, translucent
  const std::string mr = image("mr.png", 32, 32, QColor(0, 200, 0));
  const std::string nm = image("nm.png", 32, 32, QColor(128, 128, 255));
  // The file exists but holds plain text, so it is the decoding that fails and not the lookup.
  const std::string junk = dir_.put("junk.png", "not an image");
  auto spec = [](std::string png, std::string mr, std::string normal, bool neutral) {
    auto t = std::make_shared<TextureSpec>();
    t->png = std::move(png), t->mr = std::move(mr), t->normal = std::move(normal), t->neutral = neutral, t->tile = 0.6, t->ns = 0.8;
    return std::shared_ptr<const TextureSpec>(t);
  };
  const std::vector<MaterialGroup> groups{
      {{200, 200, 200}, box(0, 0, 0, 1000), spec(wood, "", "", false), nullptr},
      {{40, 90, 200, 200}, {rect(0, 0, 2000, 2000)}, spec(odd, "", "", true), nullptr},
      {{10, 10, 10}, {}, spec(wood, "", "", false), nullptr},
      {{90, 90, 90}, box(1500, 0, 0, 500), spec(junk, mr, nm, false), nullptr},  // colour image fails to load
      {{90, 90, 90}, box(3000, 0, 0, 500), spec(wood, mr, nm, false), nullptr},
  };
  expect_valid("textured.glb", groups);
}

TEST_F(GltfValidator, TextureBasis) {
  const std::string tiles = image("tiles.png", 16, 16, QColor(230, 230, 220));
  auto t = std::make_shared<TextureSpec>();
  t->png = tiles;
  // {0.6, 0.8, 0} is the unit direction of the first wall's bottom edge, which runs 5000 long from
  // (0, 0) to (3000, 4000).
  t->basis = TexBasis{{100, 200, 0}, {0.6, 0.8, 0}, {0, 0, 1}, 300, 250};
  // A copy of the spec, not a second pointer to it, so that the new basis below leaves the wall's
  // one unchanged.
  auto floor = std::make_shared<TextureSpec>(*t);
  floor->basis = TexBasis{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.001, 1e6};  // extreme but allowed repeats
  const std::vector<MaterialGroup> groups{
      {{255, 255, 255}, {{{0, 0, 0}, {3000, 4000, 0}, {3000, 4000, 2800}, {0, 0, 2800}}}, t, nullptr},
      {{255, 255, 255}, {rect(0, 0, 5000, 4000)}, floor, nullptr},
  };
  expect_valid("basis.glb", groups);
}

TEST_F(GltfValidator, EmptyScene) {
  const std::string path = dir_.path("empty.glb");
  write_empty_glb(path);
  expect_valid_file(path);
}

TEST_F(GltfValidator, ManyColours) {
  std::vector<MaterialGroup> groups;
  for (int c = 0; c < 300; ++c) {
    // Every third colour gets its own alpha: c = 3 gives 252 and c = 255 gives 0, fully
    // transparent. Past 255 the channels wrap, so c = 256 repeats the colour of c = 0.
    const double a = c % 3 == 0 ? 255 - c % 256 : 255;
    groups.push_back({{double(c % 256), double((c * 7) % 256), double(255 - c % 256), a}, box(c * 1200.0, 0, 0, 1000), {}, nullptr});
  }
  expect_valid("colours.glb", groups);
}

}  // namespace
}  // namespace orvu::mesh
