// Export geometry (file frame, normals, texture coordinates, triangulation)
// and the GLB writer, read back through the system's own reader.

#include "mesh/export_geom.h"
#include "mesh/glb_writer.h"
#include "mesh/mesh.h"
#include "mesh_test_util.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/json_text.h"
#include "support/file_size_limit.h"
#include "support/flat_cover.h"
#include "support/glb_triangles.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

namespace orvu::mesh {
namespace {

using testing::ModelDir;
using Tris = std::vector<std::array<int, 3>>;

// Each expected value here is worked out by hand. Scene points are millimetres with z up; the file
// frame is metres with y up, so (x, y, z) becomes (x, z, -y) / 1000 and (1000, 2000, 3000) gives
// (1, 3, -2).
TEST(ExportGeom, FrameNormalsAndPlanarUV) {
  EXPECT_EQ(_w2g({1000, 2000, 3000}), (Vec3{1.0, 3.0, -2.0}));
  EXPECT_EQ(_w2g({0, 1000, 0}), (Vec3{0.0, 0.0, -1.0}));
  const std::vector<Vec3> sq{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  EXPECT_EQ(_face_normal(sq), (Vec3{0, 0, 1}));
  // Reversing the ring must flip the normal, so the corner order alone decides which way a face
  // looks.
  EXPECT_EQ(_face_normal({sq.rbegin(), sq.rend()}), (Vec3{0, 0, -1}));
  std::vector<Vec3> floor;
  // The unit square is scaled to millimetres first because _w2g divides by 1000. A floor wound
  // counter-clockwise seen from above must come out facing +y, which is up in the file.
  for (const Vec3& p : sq) floor.push_back(_w2g({p[0] * 1000, p[1] * 1000, 0}));
  EXPECT_EQ(_face_normal(floor), (Vec3{0, 1, 0}));
  // No corner, one corner, two corners and three on a line all leave the normal undefined. They
  // fall back to straight up, so callers get a unit vector for a degenerate face too.
  for (const std::vector<Vec3>& none : std::vector<std::vector<Vec3>>{{}, {{1, 2, 3}}, {{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}}) {
    EXPECT_EQ(_face_normal(none), (Vec3{0, 1, 0}));
  }
  // The points stay in the scene frame while the normal is given in the file frame. For a normal
  // along y the coordinates are scene x and y over the tile size: 1500 / 1000 = 1.5 and -500 /
  // 1000 = -0.5.
  EXPECT_EQ(_uv_planar({{1500, -500, 0}}, {0, 1, 0}, 1000), (std::vector<UV>{{1.5, -0.5}}));
  const std::vector<Vec3> wall{{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {0, 0, 1000}};
  std::vector<Vec3> wall_g;
  for (const Vec3& p : wall) wall_g.push_back(_w2g(p));
  EXPECT_EQ(_face_normal(wall_g), (Vec3{0, 0, 1}));
  // This normal lies along the file's z, so the wall is mapped by scene x and z, and its 1000 mm
  // sides run from 0 to 1.
  EXPECT_EQ(_uv_planar(wall, _face_normal(wall_g), 1000), (std::vector<UV>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  const Vec3 p{1, 2, 3};
  EXPECT_EQ(_uv_planar({p}, {1, 1, 0}, 1), (std::vector<UV>{{1, 2}}));  // ties go horizontal
  // A tie between x and z goes to x, which maps by scene y and z: (1, 2, 3) gives (2, 3). A normal
  // along z alone gives (1, 3), as in the last case.
  EXPECT_EQ(_uv_planar({p}, {1, 0, 1}, 1), (std::vector<UV>{{2, 3}}));
  EXPECT_EQ(_uv_planar({p}, {0, 1, 1}, 1), (std::vector<UV>{{1, 2}}));
  EXPECT_EQ(_uv_planar({p}, {0, 0, 1}, 1), (std::vector<UV>{{1, 3}}));
  // With a basis, each coordinate is the offset from the origin projected on an axis and divided
  // by that axis's tile size: 250 / 500 = 0.5 and 1000 / 500 = 2. The 999 along y is at right
  // angles to both axes and has no effect.
  TexBasis b{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 500, 500};
  EXPECT_EQ(_uv_basis({{250, 999, 1000}}, b), (std::vector<UV>{{0.5, 2.0}}));
  // The axis is used at the length it is given: doubling it doubles the coordinate, 250 * 2 / 500
  // = 1.
  b.u = {2, 0, 0};
  EXPECT_EQ(_uv_basis({{250, 999, 1000}}, b)[0][0], 1.0);
}

// The comparison is exact, including the order of the triangles and the corner each one starts
// from. A change that merely reorders an equally good triangulation therefore fails here.
TEST(TriEarclip, WorkedCases) {
  struct Case {
    std::vector<Vec3> pts;
    Tris want;
  };
  const double s = 0.1;  // the doubled triangle scaled below the band's area floor
  // From three corners up, each case yields two triangles fewer than it has corners, even when
  // points coincide or lie on one line. Rings without usable area, such as the collinear one and
  // the last, self-crossing one whose signed area cancels to zero, come out as a plain fan from
  // corner 0.
  const std::vector<Case> cases{
      {{{0, 0, 0}, {1, 0, 0}}, {}},
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 1, 2}}},
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{3, 0, 1}, {1, 2, 3}}},
      {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 2, 3}, {2, 0, 1}}},  // wound as listed: facing -z
      {{{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 2, 0}, {-1, 1, 0}}, {{4, 0, 1}, {4, 1, 2}, {2, 3, 4}}},
      // The cut 5-1 would pass through the reflex corner 3 and cover the notch.
      {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, {{0, 1, 2}, {0, 2, 3}, {5, 0, 3}, {3, 4, 5}}},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{4, 0, 1}, {4, 1, 2}, {2, 3, 4}}},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 1, 2}, {0, 2, 3}}},
      {{{0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {{3, 0, 1}, {1, 2, 3}}},
      {{{1, 0, 0}, {3, 1, 0}, {3, 1, 0}, {3, 3, 0}, {3, 3, 0}, {1, 0, 0}}, {{0, 1, 4}, {0, 4, 5}, {1, 2, 3}, {1, 3, 4}}},
      {{{s, 0, 0}, {3 * s, s, 0}, {3 * s, s, 0}, {3 * s, 3 * s, 0}, {3 * s, 3 * s, 0}, {s, 0, 0}},
       {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}}},
      {{{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, {{0, 1, 2}, {0, 2, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(_tri_earclip(c.pts), c.want) << c.pts.size();
}

TEST(TriEarclip, LShapedFloorInEveryDrawingOrder) {
  // A 6000 mm square less a 3000 mm notch: 27 m². Each of the four placements
  // of the notch, drawn from each of the six corners in both directions.
  const std::vector<std::array<double, 2>> ell{{0, 0}, {6000, 0}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}};
  // One folder serves all the orders, so each pass overwrites the same file before reading it
  // back.
  ModelDir d;
  int orders = 0;
  for (int turn = 0; turn < 4; ++turn) {
    for (int start = 0; start < 6; ++start) {
      for (const bool reverse : {false, true}) {
        std::vector<Vec3> ring;
        for (int i = 0; i < 6; ++i) {
          // Going backwards, 6 - i starts at the same corner as going forwards (i = 0 gives start
          // + 6, which wraps to start) and then steps down. The binding copies the corner, so the
          // turns below leave the outline itself unchanged.
          auto [x, y] = ell[(start + (reverse ? 6 - i : i)) % 6];
          // A quarter turn about the origin, (x, y) to (-y, x). The pair holds copies of both
          // values before the tie assigns them, so the new x does not leak into the new y.
          for (int t = 0; t < turn; ++t) std::tie(x, y) = std::pair{-y, x};
          ring.push_back({x + 10000, y - 4000, 2800});
        }
        const std::string path = d.path("ell.glb");
        ASSERT_TRUE(write_glb(path, {{{200, 200, 200}, {ring}, {}, nullptr}}));
        const orvu::testing::GlbTriangles c = orvu::testing::glb_triangles(path);
        // 6 m by 6 m less 3 m by 3 m is 27. The area is in square metres because the writer has
        // turned the millimetres into metres.
        EXPECT_NEAR(c.area, 27.0, 1e-9) << "turn " << turn << " start " << start << " reverse " << reverse;
        EXPECT_EQ(c.against, 0);
        ++orders;
      }
    }
  }
  // Four turns, six starting corners and two directions make 48, which shows that no loop was cut
  // short.
  EXPECT_EQ(orders, 48);
}

// The same L outline with its straight runs broken by extra points, and with
// repeated points, in every drawing order and on every side it can face:
// the triangles always cover exactly the outline.
TEST(TriEarclip, LWithStraightRunsAndRepeatsCoversExactly) {
  // The rings are in plain units and get scaled below. Starting the walk at every corner puts the
  // repeated points and the straight runs at the seam of the ring as well as in its middle.
  struct Shape {
    const char* what;
    std::vector<std::array<double, 2>> ring;
  };
  const std::vector<Shape> shapes{
      {"plain", {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}}},
      {"straight runs", {{0, 0}, {3, 0}, {6, 0}, {6, 3}, {4.5, 3}, {3, 3}, {3, 6}, {0, 6}, {0, 3}}},
      {"run into the notch", {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 4.5}, {3, 6}, {1.5, 6}, {0, 6}}},
      {"repeats", {{0, 0}, {0, 0}, {6, 0}, {6, 3}, {6, 3}, {3, 3}, {3, 6}, {0, 6}, {0, 6}}},
      {"runs and repeats",
       {{0, 0}, {2, 0}, {2, 0}, {6, 0}, {6, 1.8}, {6, 3}, {3, 3}, {3, 3}, {3, 4}, {3, 6}, {0, 6}, {0, 4}}},
  };
  for (const Shape& sh : shapes) {
    const std::size_t n = sh.ring.size();
    for (int turn = 0; turn < 4; ++turn)
      for (std::size_t start = 0; start < n; ++start)
        for (const bool reverse : {false, true})
          for (const int plane : {0, 1, 2}) {
            std::vector<Vec3> pts;
            for (std::size_t i = 0; i < n; ++i) {
              auto [x, y] = sh.ring[(start + (reverse ? n - i : i)) % n];
              for (int t = 0; t < turn; ++t) std::tie(x, y) = std::pair{-y, x};
              // The factor 0.3 and the offsets give coordinates that binary fractions mostly
              // cannot hold exactly, so the tests for straight runs have to cope with rounding. A
              // side of 6 becomes 1.8.
              const double a = x * 0.3 + 1.7, b = y * 0.3 - 0.9;  // metres, off the origin
              // Plane 0 holds y fixed, plane 1 holds z and plane 2 holds x, so the outline is
              // flattened along each axis in turn. Together with the two directions it faces both
              // ways along each.
              pts.push_back(plane == 0 ? Vec3{a, 2.8, b} : plane == 1 ? Vec3{a, b, 0.5} : Vec3{0.5, a, b});
            }
            // The triangulation is called directly rather than through write_glb, because the
            // writer drops triangles without area and would hide how many were made.
            const Tris tris = _tri_earclip(pts);
            const auto c = orvu::testing::flat_cover(pts, tris);
            EXPECT_TRUE(c.exact()) << sh.what << " turn " << turn << " start " << start << " reverse " << reverse
                                   << " plane " << plane << ": " << c.text();
            // Repeats and points on a straight run still count as corners: the nine points of
            // "repeats" must give seven triangles, some of them necessarily without area.
            EXPECT_EQ(tris.size(), n - 2) << sh.what;
          }
  }
}

// Reads the JSON chunk of a written file, checking the header and the text form.
Value json_of(const std::string& path) {
  QFile f(QString::fromStdString(path));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  // A GLB file starts with a 12-byte header whose last four bytes, at offset 8, give the total
  // length. The JSON chunk follows with its length at 12, its type at 16 and its text at 20.
  std::uint32_t total, jl;
  std::memcpy(&total, b.constData() + 8, 4);
  std::memcpy(&jl, b.constData() + 12, 4);
  EXPECT_EQ(total, std::uint32_t(b.size()));
  // GLB chunks start on four-byte boundaries, so the JSON length has to include its padding.
  EXPECT_EQ(jl % 4, 0u);
  const std::string text(b.constData() + 20, jl);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // fixes the key order and the spacing of the text, not just its meaning.
  EXPECT_EQ(text.rfind(R"({"asset": {"version": "2.0", "generator": "quenfold-cad"}, "scene": 0, "scenes": [{"nodes": [0]}], )", 0), 0u);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  return json::parse(text);
}

// A flat square of one square metre with its low corner at (x, 0, 0), in millimetres. It is wound
// counter-clockwise seen from above, so it faces up, and it makes two triangles.
std::vector<Vec3> square_at(double x) { return {{x, 0, 0}, {x + 1000, 0, 0}, {x + 1000, 1000, 0}, {x, 1000, 0}}; }

// Every channel value from 0 to 255 passes through the file's linear colour factors and back, and
// must return as the same byte.
TEST(WriteGlb, RoundTripKeepsEveryColour) {
  ModelDir d;
  std::vector<MaterialGroup> groups;
  for (int c = 0; c < 256; ++c) groups.push_back({{double(c), double(255 - c), double(c / 2)}, {square_at(c * 2000.0)}, {}, nullptr});
  const std::string path = d.path("all.glb");
  ASSERT_TRUE(write_glb(path, groups));
  const Mesh m = _read_gltf(path);
  ASSERT_EQ(m.tris.size(), 512u);
  for (int c = 0; c < 256; ++c) {
    // Group c owns triangles 2c and 2c + 1, since each square makes two and the groups keep their
    // order.
    EXPECT_EQ(m.cols[2 * c], (Rgb{std::uint8_t(c), std::uint8_t(255 - c), std::uint8_t(c / 2)})) << c;
  }
  // Metres, y up: the scene point (2000, 1000, 0) is (2, 0, -1).
  EXPECT_EQ(m.verts[7], (Vec3{2.0, 0.0, -1.0}));
  const Value doc = json_of(path);
  EXPECT_EQ(doc["materials"][255]["pbrMetallicRoughness"]["baseColorFactor"][0].get<double>(), 1.0);
  // Colours are stored linear by a plain power of 2.2: (128 / 255) ^ 2.2 = 0.2195. The piecewise
  // sRGB curve would give about 0.216, so the two cannot be swapped without failing here.
  EXPECT_EQ(doc["materials"][128]["pbrMetallicRoughness"]["baseColorFactor"][0].get<double>(), 0.2195197180748679);
  // The first square spans x 0 to 1 and scene y 0 to 1, and the latter turns into z -1 to 0 in the
  // file; hence the minimum of -1.
  EXPECT_EQ(doc["accessors"][0]["min"], Value::parse("[0.0, 0.0, -1.0]"));
}

TEST(WriteGlb, EmptyInputTouchesNoFile) {
  ModelDir d;
  const std::string path = d.path("none.glb");
  EXPECT_FALSE(write_glb(path, {}));
  // An empty ring and a two-point line make no triangle, so a group holding only these counts as
  // nothing to write.
  EXPECT_FALSE(write_glb(path, {{{1, 2, 3}, {{}, {{0, 0, 0}, {1, 0, 0}}}, {}, nullptr}}));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(WriteGlb, EmptySceneIsOneNodeWithoutMeshOrBuffer) {
  ModelDir d;
  const std::string path = d.path("empty.glb");
  write_empty_glb(path);
  const Value doc = json_of(path);
  EXPECT_EQ(doc["nodes"], Value::parse(R"([{"name": "scene"}])"));
  // These keys must be absent altogether, not present as empty arrays.
  for (const char* k : {"meshes", "materials", "accessors", "bufferViews", "buffers"}) EXPECT_FALSE(doc.contains(k)) << k;
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  std::uint32_t jl;
  std::memcpy(&jl, f.readAll().constData() + 12, 4);
  // The size is 12 bytes of file header, 8 of chunk header and the JSON text. A binary chunk would
  // add at least its own 8-byte header.
  EXPECT_EQ(f.size(), 20 + qint64(jl));  // no BIN chunk
}

TEST(WriteGlb, MaterialsPresetsAndSkippedGroups) {
  ModelDir d;
  // The emissive values lie outside 0 to 1 on purpose: the file must hold them clamped, 1.7 as 1
  // and -0.2 as 0.
  MatPreset glass{0.35, 0.1, 0.5, {1.7, -0.2, 0.5}};
  // An emissive list of two numbers is not a colour, and the material is then written without an
  // emissiveFactor. The unset values leave the group's own settings in force.
  MatPreset dim{std::nullopt, std::nullopt, std::nullopt, {1, 1}};
  const std::vector<MaterialGroup> groups{
      {{10, 20, 30, 254}, {square_at(0)}, {}, nullptr},
      {{10, 20, 30}, {{{0, 0, 0}}}, {}, nullptr},  // no triangle: leaves no trace
      {{10, 20, 30}, {square_at(0)}, {}, &glass},
      {{10, 20, 30, 128}, {square_at(0), {{0, 0, 0}, {1, 1, 1}}}, {}, &dim},
  };
  const std::string path = d.path("m.glb");
  ASSERT_TRUE(write_glb(path, groups));
  const Value doc = json_of(path);
  ASSERT_EQ(doc["materials"].size(), 3u);
  const Value& m0 = doc["materials"][0];
  // Alpha is stored as 254 / 255 without the power curve that the colour channels go through. Even
  // this slight transparency switches the material to blending.
  EXPECT_EQ(m0["pbrMetallicRoughness"]["baseColorFactor"][3].get<double>(), 0.996078431372549);
  EXPECT_EQ(m0["alphaMode"], "BLEND");
  EXPECT_EQ(m0["pbrMetallicRoughness"]["roughnessFactor"].get<double>(), 0.85);
  const Value& m1 = doc["materials"][1];
  // The preset's opacity takes over from the group's colour, which has no alpha of its own here.
  EXPECT_EQ(m1["pbrMetallicRoughness"]["baseColorFactor"][3].get<double>(), 0.35);
  EXPECT_EQ(m1["emissiveFactor"], Value::parse("[1.0, 0.0, 0.5]"));
  EXPECT_EQ(m1["pbrMetallicRoughness"]["metallicFactor"].get<double>(), 0.5);
  EXPECT_FALSE(doc["materials"][2].contains("emissiveFactor"));
  EXPECT_EQ(doc["meshes"][0]["primitives"][1]["material"], 1);
  // An untextured group takes three accessors, with positions first and indices second, so the
  // second written primitive has its indices at 3 + 1 = 4. The skipped group must not shift this
  // numbering.
  EXPECT_EQ(doc["meshes"][0]["primitives"][1]["indices"], 4);
  // The line inside the last group adds vertices that no index names.
  EXPECT_EQ(doc["accessors"][6]["count"], 6);
  // This six counts indices, two triangles of three corners each. The six above counts vertices,
  // four of the square and two of the line.
  EXPECT_EQ(doc["accessors"][7]["count"], 6);
  EXPECT_FALSE(doc.contains("images"));
}

TEST(WriteGlb, Textures) {
  ModelDir d;
  QImage img(3, 5, QImage::Format_RGB32);
  img.fill(Qt::red);
  const std::string png = d.path("wood.png");
  ASSERT_TRUE(img.save(QString::fromStdString(png)));
  const std::string junk = d.put("junk.png", "not an image");
  // The arguments are the colour image, the metallic-roughness image, the normal map and whether
  // the group's colour is kept. An empty path means that the texture is not used.
  auto spec = [](std::string p, std::string mr, std::string nm, bool neutral) {
    auto t = std::make_shared<TextureSpec>();
    t->png = std::move(p), t->mr = std::move(mr), t->normal = std::move(nm), t->neutral = neutral, t->tile = 0.5, t->ns = 2.0;
    return t;
  };
  auto based = spec(png, "", "", false);
  based->basis = TexBasis{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 250, 250};
  const std::vector<MaterialGroup> groups{
      {{10, 20, 30}, {square_at(0)}, spec(png, "", "", false), nullptr},
      {{10, 20, 30}, {square_at(0)}, spec(png, "", "", true), nullptr},
      {{10, 20, 30}, {{}}, spec(png, "", "", false), nullptr},  // skipped: embeds nothing
      {{10, 20, 30}, {square_at(0)}, spec(junk, png, png, false), nullptr},
      {{10, 20, 30}, {square_at(0)}, based, nullptr},
  };
  const std::string path = d.path("t.glb");
  ASSERT_TRUE(write_glb(path, groups));
  const Value doc = json_of(path);
  const Value& mats = doc["materials"];
  // Five groups less the skipped one. The group with the unreadable colour image still gets its
  // material.
  ASSERT_EQ(mats.size(), 4u);
  EXPECT_EQ(mats[0]["pbrMetallicRoughness"]["baseColorTexture"]["index"], 0);
  // The colour factor multiplies the texture in glTF, so it is white here to show the image
  // unaltered.
  EXPECT_EQ(mats[0]["pbrMetallicRoughness"]["baseColorFactor"], Value::parse("[1.0, 1.0, 1.0, 1.0]"));
  EXPECT_NE(mats[1]["pbrMetallicRoughness"]["baseColorFactor"][0].get<double>(), 1.0);  // neutral keeps the colour
  const Value& m2 = mats[2];
  // An unreadable colour image drops only its own entry; the two other textures of the group stay.
  EXPECT_FALSE(m2["pbrMetallicRoughness"].contains("baseColorTexture"));
  // Textures are numbered in order of use: 0 and 1 are the colour images of the first two groups,
  // and 2 and 3 are this group's two maps.
  EXPECT_EQ(m2["pbrMetallicRoughness"]["metallicRoughnessTexture"]["index"], 2);
  EXPECT_EQ(m2["pbrMetallicRoughness"]["roughnessFactor"].get<double>(), 1.0);
  EXPECT_EQ(m2["normalTexture"], Value::parse(R"({"index": 3, "scale": 2.0})"));
  EXPECT_EQ(doc["images"].size(), 5u);  // the same image embedded once per use
  EXPECT_EQ(doc["samplers"].size(), 1u);
  // Image data can have any length, so the writer must pad between views to keep the float data
  // after an image aligned.
  for (const Value& v : doc["bufferViews"]) EXPECT_EQ(v["byteOffset"].get<int>() % 4, 0);
  // Texture coordinates: tile 0.5 m puts two repeats on a metre; the basis puts four.
  const Mesh back = _read_gltf(path);
  EXPECT_EQ(back.tris.size(), 8u);
  // The coordinates come after the positions, the indices and the normals, at 0, 1 and 2.
  EXPECT_EQ(doc["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"], 3);
}

// The floats of one accessor as the writer lays them out (tightly packed).
std::vector<float> floats_of(const std::string& path, const Value& doc, int accessor) {
  const std::string b = files::read_file(QString::fromStdString(path));
  std::uint32_t jl = 0;
  std::memcpy(&jl, b.data() + 12, 4);
  const Value& a = doc["accessors"][accessor];
  const Value& v = doc["bufferViews"][a["bufferView"].get<int>()];
  // Numbers per element, needed to size the buffer: 20 VEC4 tangents are 80 floats.
  const int per = a["type"] == "VEC4" ? 4 : a["type"] == "VEC3" ? 3 : a["type"] == "VEC2" ? 2 : 1;
  std::vector<float> out(a["count"].get<std::size_t>() * std::size_t(per));
  // The 28 bytes are the 12-byte file header and the two 8-byte chunk headers, with the JSON text
  // lying between them. The accessor is taken to start at its view and to hold four-byte floats.
  std::memcpy(out.data(), b.data() + 28 + jl + v["byteOffset"].get<std::size_t>(), out.size() * 4);
  return out;
}

TEST(WriteGlb, NormalMappedPrimitivesCarryTangentsAlongTheTexture) {
  ModelDir d;
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(QColor(128, 128, 255));
  const std::string png = d.path("n.png");
  ASSERT_TRUE(img.save(QString::fromStdString(png)));
  // Both kinds of group get the colour image, so the normal map is all that decides whether
  // tangents are written.
  auto spec = [&](bool normal, std::optional<TexBasis> basis) {
    auto t = std::make_shared<TextureSpec>();
    t->png = png, t->normal = normal ? png : "", t->tile = 0.6, t->basis = basis;
    return std::shared_ptr<const TextureSpec>(t);
  };
  // Faces looking every way, a slanted one, and a basis whose second axis runs against the first's turn.
  const std::vector<std::vector<Vec3>> faces{
      square_at(0),
      {{0, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}, {1000, 0, 0}},
      {{0, 0, 0}, {0, 1000, 0}, {0, 1000, 1000}, {0, 0, 1000}},
      {{0, 0, 0}, {1000, 0, 500}, {1000, 1000, 500}, {0, 1000, 0}},
      {{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}},
  };
  const std::vector<MaterialGroup> groups{
      {{200, 200, 200}, faces, spec(true, std::nullopt), nullptr},
      {{200, 200, 200}, {faces[0], faces[3], faces[4]}, spec(true, TexBasis{{0, 0, 0}, {1, 0, 0}, {0, -1, 0}, 300, 300}), nullptr},
      {{200, 200, 200}, faces, spec(false, std::nullopt), nullptr},  // no normal map: no tangents
  };
  const std::string path = d.path("tan.glb");
  ASSERT_TRUE(write_glb(path, groups));
  const Value doc = json_of(path);
  const Value& prims = doc["meshes"][0]["primitives"];
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_FALSE(prims[2]["attributes"].contains("TANGENT"));
  for (int p = 0; p < 2; ++p) {
    const Value& at = prims[p]["attributes"];
    ASSERT_TRUE(at.contains("TANGENT")) << p;
    const std::vector<float> pos = floats_of(path, doc, at["POSITION"].get<int>());
    const std::vector<float> nrm = floats_of(path, doc, at["NORMAL"].get<int>());
    const std::vector<float> uv = floats_of(path, doc, at["TEXCOORD_0"].get<int>());
    const std::vector<float> tan = floats_of(path, doc, at["TANGENT"].get<int>());
    // Each face keeps its own four corners, so there are 20 vertices in the first primitive and 12
    // in the second. The loop over faces below relies on this.
    const std::size_t n = pos.size() / 3;
    ASSERT_EQ(tan.size(), 4 * n);
    for (std::size_t i = 0; i < n; ++i) {
      const float* t = &tan[4 * i];
      const float* q = &nrm[3 * i];
      EXPECT_NEAR(t[0] * t[0] + t[1] * t[1] + t[2] * t[2], 1.0, 1e-5) << p << " " << i;
      EXPECT_NEAR(t[0] * q[0] + t[1] * q[1] + t[2] * q[2], 0.0, 1e-5) << p << " " << i;
      // The fourth number tells which way the second texture axis turns. Either sign is legal at
      // this point; the loop over faces checks that it is the right one.
      EXPECT_TRUE(t[3] == 1.0f || t[3] == -1.0f) << t[3];
    }
    // Within each face of four corners: going along the tangent raises the
    // first texture coordinate, and along normal x tangent times w the second.
    for (std::size_t f = 0; f < n / 4; ++f) {
      for (std::size_t k = 1; k < 4; ++k) {
        const std::size_t a = 4 * f, b = 4 * f + k;
        const double e[3] = {pos[3 * b] - pos[3 * a], pos[3 * b + 1] - pos[3 * a + 1], pos[3 * b + 2] - pos[3 * a + 2]};
        const float* t = &tan[4 * a];
        const float* q = &nrm[3 * a];
        // The second axis rebuilt as a glTF viewer does it: the cross product of normal and
        // tangent, times the tangent's fourth number.
        const double bt[3] = {t[3] * (q[1] * t[2] - q[2] * t[1]), t[3] * (q[2] * t[0] - q[0] * t[2]),
                              t[3] * (q[0] * t[1] - q[1] * t[0])};
        const double du = uv[2 * b] - uv[2 * a], dv = uv[2 * b + 1] - uv[2 * a + 1];
        const double along_t = e[0] * t[0] + e[1] * t[1] + e[2] * t[2];
        const double along_b = e[0] * bt[0] + e[1] * bt[1] + e[2] * bt[2];
        // An edge that runs along the second axis leaves the first coordinate unchanged. The
        // product would then be about zero, so such an edge says nothing about the tangent and is
        // passed over.
        if (std::fabs(du) > 1e-6) {
          EXPECT_GT(along_t * du, 0.0) << p << " face " << f << " corner " << k;
        }
        if (std::fabs(dv) > 1e-6) {
          EXPECT_GT(along_b * dv, 0.0) << p << " face " << f << " corner " << k;
        }
      }
    }
  }
}

TEST(WriteGlb, TrianglesOfNoAreaAreLeftOut) {
  struct Case {
    const char* what;
    std::vector<Vec3> ring;
    double area;  // square metres
  };
  // The sliver is 1 m long and 1e-8 m wide, about 5e-9 square metres, which is 0 within the
  // tolerance below. The gate bar's end is 0.02 m by 1.2 m, or 0.024.
  const std::vector<Case> cases{
      {"collinear corners on every side", {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {1000, 1000, 0},
                                           {500, 1000, 0}, {0, 1000, 0}, {0, 500, 0}}, 1.0},
      {"a doubled corner", {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, 1.0},
      {"a ring on one line", {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}, 0.0},
      {"a sliver of a hundredth of a millimetre", {{0, 0, 0}, {1000, 0, 0}, {1000, 0.00001, 0}}, 0.0},
      {"a gate bar's end, collinear in height", {{0, 0, 0}, {0, 0, 600}, {0, 0, 1200}, {0, 20, 1200}, {0, 20, 0}}, 0.024},
  };
  ModelDir d;
  for (const Case& c : cases) {
    const std::string path = d.path("flat.glb");
    // A plain square beside it keeps the file from being empty.
    ASSERT_TRUE(write_glb(path, {{{200, 200, 200}, {c.ring, square_at(5000)}, {}, nullptr}})) << c.what;
    const orvu::testing::GlbTriangles t = orvu::testing::glb_triangles(path);
    EXPECT_EQ(t.flat, 0) << c.what;
    // The added 1.0 is the square beside the ring, which starts at x = 5000 and so stays clear of
    // the longest ring, ending at 3000.
    EXPECT_NEAR(t.area, c.area + 1.0, 1e-6) << c.what;
    EXPECT_EQ(t.against, 0) << c.what;
  }
}

TEST(WriteGlb, FailedWriteKeepsTheOldFile) {
  ModelDir d;
  const std::string path = d.path("keep.glb");
  std::vector<MaterialGroup> small{{{1, 2, 3}, {square_at(0)}, {}, nullptr}};
  ASSERT_TRUE(write_glb(path, small));
  // Reading inside a lambda closes the file again before the second write replaces it.
  const QByteArray before = [&] {
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  std::vector<MaterialGroup> big{{{1, 2, 3}, {}, {}, nullptr}};
  // The squares overlap, which does not matter here; only the size does. 8000 vertices at 12 bytes
  // are 96000 bytes of positions alone, far beyond the limit of 4096.
  for (int i = 0; i < 2000; ++i) big[0].faces.push_back(square_at(i));
  {
    orvu::testing::FileSizeLimit limit(4096);
    // A failed write throws, whereas the return value false is kept for input without a triangle.
    EXPECT_THROW(write_glb(path, big), ValueError);
  }
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

}  // namespace
}  // namespace orvu::mesh
