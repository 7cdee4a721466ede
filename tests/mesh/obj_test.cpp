// The mesh record, colour conversions, the cached loader and the OBJ/MTL reader.

#include "mesh/mesh.h"
#include "mesh_test_util.h"

#include "base/errors.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <utime.h>

namespace orvu::mesh {
namespace {

using testing::ModelDir;

TEST(MeshColour, SrgbTable) {
  const std::vector<std::pair<double, int>> cases{{0, 0},     {0.01, 31}, {0.1, 90}, {0.18, 117}, {0.5, 186},
                                                  {0.8, 230}, {1, 255},   {-1, 0},   {2, 255}};
  for (auto [c, want] : cases) EXPECT_EQ(_srgb(c), want) << c;
  EXPECT_EQ(_srgb(std::string_view("0.5")), 186);
  EXPECT_THROW(_srgb(std::string_view("half")), ValueError);
  EXPECT_EQ(_color_from_factor({1, 1, 1, 0.5}), (Rgb{255, 255, 255}));
  EXPECT_EQ(_color_from_factor({0.5, 0.5}), _DEFAULT_COLOR);
  EXPECT_EQ(_color_from_factor({}), _DEFAULT_COLOR);
}

TEST(MeshRecord, BoundsAxesAndSize) {
  EXPECT_EQ(_bbox({}), (BBox{0, 0, 0, 0, 0, 0}));
  const Mesh m({{1, 2, 3}, {-1, 5, 0}}, {}, {});
  EXPECT_EQ(m.bbox, (BBox{-1, 2, 0, 1, 5, 3}));
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(to_zup({{1, 2, 3}}), (std::vector<Vec3>{{1, -3, 2}}));
}

const char* kQuad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n";

TEST(ObjReader, FacesCornersAndNegativeIndices) {
  ModelDir d;
  struct Case {
    const char* text;
    std::vector<Tri> tris;
  };
  const std::vector<Case> cases{
      {kQuad, {{0, 1, 2}, {0, 2, 3}}},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1/1 2//1 3/1\n", {{0, 1, 2}}},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf /5 1 2 3\n", {{0, 1, 2}}},  // a corner starting with "/" is skipped
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf -4 -3 -2\nf -1 -2 -3\n", {{0, 1, 2}, {3, 2, 1}}},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2\nf /1 2 3\nf 1 2 3\n", {{0, 1, 2}}},  // too few corners
      {"v 0 0\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n", {{0, 1, 2}}},           // short vertex line
      {"v 0 0 0\r\nv 1 0 0\rv 1 1 0\r\n\r\n# c\nvt 0 0\nf 1 2 3\n", {{0, 1, 2}}},
      // Indices outside the vertex list: the triangle is dropped, the others stay.
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 9\nf 1 2 3\nf -9 1 2\nf 99999999999 1 2\n", {{0, 1, 2}}},
  };
  for (const Case& c : cases) {
    const Mesh m = _read_obj(d.put("a.obj", c.text));
    EXPECT_EQ(m.tris, c.tris) << c.text;
    EXPECT_EQ(m.cols.size(), m.tris.size());
  }
  // A byte-order mark hides the first vertex line.
  const Mesh bom = _read_obj(d.put("b.obj", "\xEF\xBB\xBFv 0 0 0\nv 1 0 0\nv 2 0 0\nv 2 1 0\nf 1 2 3\n"));
  EXPECT_EQ(bom.verts[0], (Vec3{1, 0, 0}));
}

TEST(ObjReader, MalformedNumbersFailTheRead) {
  ModelDir d;
  for (const char* text : {"v 0 x 0\n", "v 0 nan 0\n", "v inf 0 0\n", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3 #c\n",
                           "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1.0 2 3\n"}) {
    EXPECT_THROW(_read_obj(d.put("bad.obj", text)), ValueError) << text;
  }
}

TEST(ObjReader, MaterialColours) {
  ModelDir d;
  d.put("m1.mtl", "newmtl red\nKd 1 0 0\nnewmtl grey\nKd 0.5 0.5 0.5\nnewmtl bare\nnewmtl wild\nKd 1.2 -0.1 1\nKd 1 1\n");
  d.put("m2.mtl", "Kd 0 0 1\nnewmtl red\nKd 0 1 0\n");
  const std::string obj = d.put("a.obj",
                                "v 0 0 0\nv 1 0 0\nv 1 1 0\n"
                                "usemtl red\nf 1 2 3\n"  // before any library: default
                                "mtllib m1.mtl extra.mtl\n"
                                "usemtl red\nf 1 2 3\nusemtl grey\nf 1 2 3\nusemtl bare\nf 1 2 3\n"
                                "usemtl wild\nf 1 2 3\nusemtl nothing\nf 1 2 3\n"
                                "mtllib m2.mtl\nmtllib missing.mtl\nusemtl red\nf 1 2 3\n"
                                // a library named again, in another spelling, applies again
                                "mtllib M1.MTL\nusemtl red\nf 1 2 3\n");
  const Mesh m = _read_obj(obj);
  const std::vector<Rgb> want{_DEFAULT_COLOR, {255, 0, 0}, {186, 186, 186}, _DEFAULT_COLOR,
                              {255, 0, 255},  _DEFAULT_COLOR, {0, 255, 0}, {255, 0, 0}};
  EXPECT_EQ(m.cols, want);

  d.put("bad.mtl", "newmtl x\nKd 0.5 oops 1\n");
  EXPECT_THROW(_read_obj(d.put("b.obj", "mtllib bad.mtl\n")), ValueError);
}

TEST(ObjReader, CompanionsStayInTheModelFolder) {
  ModelDir d;
  d.put("model/Mats/Wood.MTL", "newmtl w\nKd 1 0 0\n");
  d.put("outside.mtl", "newmtl w\nKd 0 1 0\n");
  const std::string tail = "v 0 0 0\nv 1 0 0\nv 1 1 0\nusemtl w\nf 1 2 3\n";
  struct Case {
    std::string lib;
    Rgb want;
  };
  const std::vector<Case> cases{
      {"mats\\wood.mtl", {255, 0, 0}},              // Windows separators and letter case
      {"C:\\Users\\x\\Wood.mtl", _DEFAULT_COLOR},   // absolute: by file name in the folder (none here)
      {"../outside.mtl", _DEFAULT_COLOR},           // climbs out: refused
      {"Mats/../../outside.mtl", _DEFAULT_COLOR},
      {"Mats/./Wood.MTL", {255, 0, 0}},
      {"Mats", _DEFAULT_COLOR},  // a folder is no library
  };
  for (const Case& c : cases) {
    const Mesh m = _read_obj(d.put("model/in.obj", "mtllib " + c.lib + "\n" + tail));
    EXPECT_EQ(m.cols.at(0), c.want) << c.lib;
  }
  d.put("model/lib.mtl", "newmtl w\nKd 0 0 1\n");
  const Mesh abs = _read_obj(d.put("model/abs.obj", "mtllib /somewhere/else/LIB.mtl\n" + tail));
  EXPECT_EQ(abs.cols.at(0), (Rgb{0, 0, 255}));
}

TEST(LoadMesh, CacheKeepsTheLastReadFile) {
  ModelDir d;
  const std::string a = d.put("a.obj", kQuad);
  const std::string b = d.put("b.OBJ", kQuad);
  const MeshPtr a1 = load_mesh(a);
  EXPECT_EQ(load_mesh(a), a1);  // unchanged file: the same record
  EXPECT_EQ(a1->path, a);
  const QString rel = QDir::current().relativeFilePath(QString::fromStdString(a));
  EXPECT_EQ(load_mesh(rel.toStdString()), a1);
  const MeshPtr b1 = load_mesh(b);  // upper-case extension reads as OBJ
  EXPECT_EQ(b1->size(), 2u);
  EXPECT_NE(load_mesh(a), a1);  // A was pushed out by B

  // A rewrite is read again, even within the clock's resolution (the size changes).
  const MeshPtr a2 = load_mesh(a);
  d.put("a.obj", std::string(kQuad) + "f 1 2 3\n");
  EXPECT_EQ(load_mesh(a)->size(), 3u);
  EXPECT_NE(load_mesh(a), a2);
}

TEST(LoadMesh, Failures) {
  ModelDir d;
  const MeshPtr kept = load_mesh(d.put("ok.obj", kQuad));
  try {
    load_mesh(d.put("x.fbx", "x"));
    FAIL();
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), "不支持的模型格式: .fbx");
  }
  try {
    load_mesh(d.put("noext", "x"));
    FAIL();
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), "不支持的模型格式: ");
  }
  try {
    load_mesh(d.put("empty.obj", "v 0 0 0\nf 1 2\n"));
    FAIL();
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), "模型中没有可用的三角面");
  }
  // A missing file is the file system's error, not a bad value; so is a folder or a pipe.
  EXPECT_THROW(load_mesh(d.path("missing.obj")), FileError);
  QDir().mkpath(QString::fromStdString(d.path("dir.obj")));
  EXPECT_THROW(load_mesh(d.path("dir.obj")), FileError);
  ASSERT_EQ(::mkfifo(d.path("pipe.obj").c_str(), 0600), 0);
  EXPECT_THROW(load_mesh(d.path("pipe.obj")), FileError);
  EXPECT_EQ(load_mesh(kept->path), kept);  // failures left the cache alone
}

TEST(LoadMesh, ThreadsShareOneCache) {
  ModelDir d;
  const std::string a = d.put("a.obj", kQuad);
  std::vector<std::thread> ts;
  std::vector<MeshPtr> got(4);
  for (int i = 0; i < 4; ++i) ts.emplace_back([&, i] { got[i] = load_mesh(a); });
  for (auto& t : ts) t.join();
  for (const MeshPtr& m : got) EXPECT_EQ(m->size(), 2u);
}

}  // namespace
}  // namespace orvu::mesh
