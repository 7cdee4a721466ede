// The glTF / GLB reader on small generated files.

#include "mesh/gltf.h"
#include "mesh/mesh.h"
#include "mesh_test_util.h"

#include "base/errors.h"
#include "base/json_text.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>

namespace orvu::mesh {
namespace {

using testing::ModelDir;

// A glTF document under construction with its binary data in buffer 0.
struct Doc {
  Value doc = Value::object();
  std::string bin;

  Doc() {
    doc["accessors"] = Value::array();
    doc["bufferViews"] = Value::array();
  }
  template <class T>
  int add(const std::vector<T>& vals, int ctype, const char* type, int buffer = 0, std::string* into = nullptr) {
    std::string& b = into ? *into : bin;
    while (b.size() % 4) b.push_back('\0');
    Value view = {{"buffer", buffer}, {"byteOffset", b.size()}, {"byteLength", vals.size() * sizeof(T)}};
    b.append(reinterpret_cast<const char*>(vals.data()), vals.size() * sizeof(T));
    doc["bufferViews"].push_back(view);
    const int n = std::strcmp(type, "VEC3") == 0 ? 3 : 1;
    doc["accessors"].push_back(
        {{"bufferView", doc["bufferViews"].size() - 1}, {"componentType", ctype}, {"count", vals.size() / n}, {"type", type}});
    return int(doc["accessors"].size() - 1);
  }
  int pos(const std::vector<float>& v) { return add(v, 5126, "VEC3"); }
  int idx(const std::vector<std::uint32_t>& v) { return add(v, 5125, "SCALAR"); }
  // One mesh with one primitive; returns the mesh index.
  int mesh(Value prim) {
    if (!doc.contains("meshes")) doc["meshes"] = Value::array();
    doc["meshes"].push_back({{"primitives", Value::array({prim})}});
    return int(doc["meshes"].size() - 1);
  }
  std::string text_with_data_uri() {
    Value d = doc;
    const QByteArray b64 = QByteArray::fromStdString(bin).toBase64();
    d["buffers"] = Value::array({{{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + b64.toStdString()}}});
    return json::dump(d);
  }
  std::string glb(bool with_json = true) const {
    Value d = doc;
    if (!d.contains("buffers")) d["buffers"] = Value::array({{{"byteLength", bin.size()}}});
    std::string json = json::dump(d);
    while (json.size() % 4) json.push_back(' ');
    std::string out = "glTF";
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    u32(2);
    u32(std::uint32_t(12 + (with_json ? 8 + json.size() : 0) + 8 + bin.size()));
    if (with_json) {
      u32(std::uint32_t(json.size()));
      u32(0x4E4F534A);
      out += json;
    }
    u32(std::uint32_t(bin.size()));
    u32(0x004E4942);
    out += bin;
    return out;
  }
};

const std::vector<float> kTri{0, 0, 0, 1, 0, 0, 0, 1, 0};

Mesh read(const ModelDir& d, const std::string& name, const std::string& bytes) { return _read_gltf(d.put(name, bytes)); }

TEST(GltfReader, TrianglesWithAndWithoutIndices) {
  ModelDir d;
  Doc g;
  std::vector<float> seven;
  for (int i = 0; i < 7; ++i) seven.insert(seven.end(), {float(i), 0, 0});
  const int p = g.pos(seven);
  const int i8 = g.idx({0, 1, 2, 3, 4, 5, 6, 0});
  g.mesh({{"attributes", {{"POSITION", p}}}});
  g.mesh({{"attributes", {{"POSITION", p}}}, {"indices", i8}});
  g.doc["nodes"] = Value::array({{{"mesh", 0}}, {{"mesh", 1}}});
  const Mesh m = read(d, "a.gltf", g.text_with_data_uri());
  EXPECT_EQ(m.verts.size(), 12u);  // each primitive's seventh vertex is in no triangle
  EXPECT_EQ(m.tris, (std::vector<Tri>{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}}));
  EXPECT_EQ(m.cols, std::vector<Rgb>(4, _DEFAULT_COLOR));  // no materials
}

TEST(GltfReader, PrimitiveModes) {
  ModelDir d;
  struct Case {
    Value mode;
    std::vector<Tri> tris;
  };
  const std::vector<Case> cases{
      {Value(), {{0, 1, 2}}},
      {4, {{0, 1, 2}}},
      {5, {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}}},  // strip: every other triangle turned round
      {6, {{1, 2, 0}, {2, 3, 0}, {3, 4, 0}}},  // fan around the first vertex
      {0, {}}, {1, {}}, {2, {}}, {3, {}}, {7, {}}};
  for (const Case& c : cases) {
    Doc g;
    const int p = g.pos({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 2, 1, 0});
    Value prim = {{"attributes", {{"POSITION", p}}}};
    if (!c.mode.is_null()) prim["mode"] = c.mode;
    g.mesh(prim);
    g.doc["nodes"] = Value::array({{{"mesh", 0}}});
    const Mesh m = read(d, "m.glb", g.glb());
    EXPECT_EQ(m.tris, c.tris) << c.mode.dump();
  }
}

TEST(GltfReader, NodeTransforms) {
  ModelDir d;
  struct Case {
    Value nodes;
    Vec3 want;  // where the mesh's (1, 0, 0) lands
  };
  const std::vector<Case> cases{
      {Value::array({{{"mesh", 0}, {"translation", {1, 2, 3}}}}), {2, 2, 3}},
      {Value::array({{{"scale", {2, 2, 2}}, {"children", {1}}}, {{"mesh", 0}, {"translation", {1, 2, 3}}}}), {4, 4, 6}},
      {Value::array({{{"mesh", 0}, {"rotation", {0, 0, 0.7071068, 0.7071068}}}}), {0, 1, 0}},
      {Value::array({{{"mesh", 0},
                      {"translation", {9, 9, 9}},
                      {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1}}}}),
       {6, 0, 0}},
  };
  for (const Case& c : cases) {
    Doc g;
    g.mesh({{"attributes", {{"POSITION", g.pos(kTri)}}}});
    g.doc["nodes"] = c.nodes;
    const Mesh m = read(d, "t.glb", g.glb());
    ASSERT_EQ(m.tris.size(), 1u) << c.nodes.dump();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.verts[1][k], c.want[k], 1e-6) << c.nodes.dump();
  }
  EXPECT_THROW(_node_matrix({{"rotation", {0, 0, 1}}}), ValueError);
  EXPECT_THROW(_node_matrix({{"matrix", {1, 0, 0}}}), ValueError);
  EXPECT_THROW(_node_matrix({{"translation", {1, 2}}}), ValueError);
}

TEST(GltfReader, SceneChoiceAndRoots) {
  ModelDir d;
  auto count = [&](const Value& patch) {
    Doc g;
    g.mesh({{"attributes", {{"POSITION", g.pos(kTri)}}}});
    g.doc["nodes"] = Value::array({{{"children", {1}}, {"translation", {5, 0, 0}}}, {{"mesh", 0}}, {{"mesh", 0}}});
    g.doc.update(patch);
    const Mesh m = read(d, "s.glb", g.glb());
    return m.tris.size();
  };
  // No scenes: only nodes that are nobody's child are roots, so node 1 is placed once.
  EXPECT_EQ(count(Value::object()), 2u);
  EXPECT_EQ(count({{"scenes", {{{"nodes", {2}}}}}}), 1u);
  EXPECT_EQ(count({{"scene", 5}, {"scenes", {{{"nodes", {2}}}, {{"nodes", {0, 2}}}}}}), 1u);  // scene 5: the first
  EXPECT_EQ(count({{"scene", 1}, {"scenes", {{{"nodes", {2}}}, {{"nodes", {0, 2}}}}}}), 2u);
  EXPECT_EQ(count({{"scenes", {{{"nodes", Value::array()}}}}}), 2u);  // empty scene: every root

  // A node listed twice as a child is still placed along each path.
  Doc g;
  g.mesh({{"attributes", {{"POSITION", g.pos(kTri)}}}});
  g.doc["nodes"] = Value::array({{{"children", {1, 1}}}, {{"mesh", 0}}});
  EXPECT_EQ(read(d, "twice.glb", g.glb()).tris.size(), 2u);
}

TEST(GltfReader, FallbackPassAndMaterials) {
  ModelDir d;
  Doc g;
  const int p = g.pos(kTri);
  g.mesh({{"attributes", {{"POSITION", p}}}, {"material", 0}});
  g.mesh({{"attributes", {{"POSITION", p}}}, {"material", 1}});
  g.mesh({{"attributes", {{"POSITION", p}}}, {"material", 7}});
  g.doc["materials"] = Value::array({{{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.1, 1, 0.2}}}}},
                                     {{"pbrMetallicRoughness", {{"baseColorFactor", {"x", 0, 0}}}}}});
  // No node places a mesh: each mesh once, unplaced.
  const Mesh m = read(d, "f.glb", g.glb());
  EXPECT_EQ(m.tris.size(), 3u);
  EXPECT_EQ(m.cols, (std::vector<Rgb>{{186, 90, 255}, _DEFAULT_COLOR, _DEFAULT_COLOR}));
}

TEST(GltfReader, FaultsInOneMeshAreSteppedOver) {
  ModelDir d;
  Doc g;
  const int p = g.pos(kTri);
  const int scalar = g.add(std::vector<float>{0, 1, 2}, 5126, "SCALAR");
  g.mesh({{"attributes", {{"POSITION", scalar}}}});                         // one-component positions
  g.mesh({{"attributes", {{"POSITION", p}}}, {"indices", p}});              // tuple indices
  g.mesh({{"attributes", {{"POSITION", 99}}}});                             // no such accessor: adds nothing
  g.mesh({{"attributes", {{"POSITION", p}}}});
  g.doc["nodes"] = Value::array({{{"mesh", 0}}, {{"mesh", 1}}, {{"mesh", 2}}, {{"mesh", 3}}, {{"mesh", 42}}, {{"mesh", "x"}}});
  EXPECT_EQ(read(d, "k.glb", g.glb()).tris.size(), 1u);
  // The same faults fail the load when only the fallback pass reaches them.
  g.doc.erase("nodes");
  EXPECT_THROW(read(d, "k2.glb", g.glb()), ValueError);
}

TEST(GltfReader, BuffersAndUris) {
  ModelDir d;
  // Two buffers: each view reads its own.
  Doc g;
  std::string second;
  const int p0 = g.pos({9, 9, 9, 9, 9, 9, 9, 9, 9});
  const int p1 = g.add(kTri, 5126, "VEC3", 1, &second);
  g.mesh({{"attributes", {{"POSITION", p1}}}});
  g.doc["nodes"] = Value::array({{{"mesh", 0}}});
  d.put("model/part one.bin", second);
  d.put("model/Main.BIN", g.bin);
  d.put("outside.bin", second);
  g.doc["buffers"] = Value::array({{{"byteLength", g.bin.size()}, {"uri", "main.bin"}},
                                   {{"byteLength", second.size()}, {"uri", "part%20one.bin"}}});
  const Mesh m = read(d, "model/two.gltf", json::dump(g.doc));
  ASSERT_EQ(m.tris.size(), 1u);
  EXPECT_EQ(m.verts[1], (Vec3{1, 0, 0}));
  (void)p0;

  // A buffer that climbs out of the model's folder is refused like a missing one.
  g.doc["buffers"][1]["uri"] = "..%2Foutside.bin";
  EXPECT_THROW(load_mesh(d.put("model/out.gltf", json::dump(g.doc))), ValueError);  // no triangles
  g.doc["buffers"][1]["uri"] = "../outside.bin";
  EXPECT_EQ(read(d, "model/out2.gltf", json::dump(g.doc)).tris.size(), 0u);

  // A GLB whose first buffer names a missing file falls back to its BIN chunk.
  Doc h;
  h.mesh({{"attributes", {{"POSITION", h.pos(kTri)}}}});
  h.doc["nodes"] = Value::array({{{"mesh", 0}}});
  h.doc["buffers"] = Value::array({{{"byteLength", h.bin.size()}, {"uri", "gone.bin"}}});
  EXPECT_EQ(read(d, "fb.glb", h.glb()).tris.size(), 1u);
  // The same document as text with a data URI needs no other file.
  h.doc.erase("buffers");
  EXPECT_EQ(read(d, "data.gltf", h.text_with_data_uri()).tris.size(), 1u);
  Value bad_uri = json::parse(h.text_with_data_uri());
  bad_uri["buffers"][0]["uri"] = "data:nocomma";
  EXPECT_THROW(read(d, "nocomma.gltf", json::dump(bad_uri)), ValueError);
}

TEST(GltfReader, ContainerFaults) {
  ModelDir d;
  Doc g;
  g.mesh({{"attributes", {{"POSITION", g.pos(kTri)}}}});
  g.doc["nodes"] = Value::array({{{"mesh", 0}}});
  try {
    read(d, "nojson.glb", g.glb(false));
    FAIL();
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), "GLB 缺少 JSON chunk");
  }
  EXPECT_THROW(read(d, "short.glb", "glTF\2\0\0\0"), ValueError);
  EXPECT_THROW(read(d, "broken.gltf", "{\"nodes\": ["), ValueError);

  // A chunk of a third type between JSON and BIN is skipped.
  std::string glb = g.glb();
  const std::uint32_t json_len = *reinterpret_cast<const std::uint32_t*>(glb.data() + 12);
  std::string extra("\x04\0\0\0XTRA1234", 12);
  glb.insert(20 + json_len, extra);
  EXPECT_EQ(read(d, "third.glb", glb).tris.size(), 1u);
  // A header length shorter than the file hides the chunks that start after it.
  std::string cut = g.glb();
  const std::uint32_t len = 20 + json_len;
  std::memcpy(cut.data() + 8, &len, 4);
  EXPECT_EQ(read(d, "cut.glb", cut).tris.size(), 0u);
}

TEST(GltfReader, HostileHierarchies) {
  ModelDir d;
  // A cycle ends at the depth bound with an error.
  Doc c;
  c.mesh({{"attributes", {{"POSITION", c.pos(kTri)}}}});
  c.doc["nodes"] = Value::array({{{"children", {1}}}, {{"children", {0}}, {"mesh", 0}}});
  c.doc["scenes"] = Value::array({{{"nodes", {0}}}});
  EXPECT_THROW(read(d, "cycle.glb", c.glb()), ValueError);

  // Each node listing the next one twice: 2^40 placements from a kilobyte.
  Doc e;
  e.mesh({{"attributes", {{"POSITION", e.pos(kTri)}}}});
  Value nodes = Value::array();
  for (int i = 0; i < 40; ++i) nodes.push_back({{"children", {i + 1, i + 1}}});
  nodes.push_back({{"mesh", 0}});
  e.doc["nodes"] = nodes;
  EXPECT_THROW(read(d, "bomb.glb", e.glb()), ValueError);

  // A non-finite coordinate is a malformed number.
  Doc n;
  n.mesh({{"attributes", {{"POSITION", n.pos({0, 0, 0, 1, 0, 0, 0, std::numeric_limits<float>::infinity(), 0})}}}});
  n.doc["nodes"] = Value::array({{{"mesh", 0}}});
  EXPECT_THROW(read(d, "inf.glb", n.glb()), ValueError);

  // Indices beyond the vertices: those triangles are dropped.
  Doc o;
  o.mesh({{"attributes", {{"POSITION", o.pos(kTri)}}}, {"indices", o.idx({0, 1, 2, 0, 1, 3, 4000000000u, 1, 2})}});
  o.doc["nodes"] = Value::array({{{"mesh", 0}}});
  EXPECT_EQ(read(d, "oob.glb", o.glb()).tris, (std::vector<Tri>{{0, 1, 2}}));

  // Byte-wide matrix elements one byte apart: 16 values per byte of the file.
  // Refused as too large before they are read (6 MB would have asked for 768 MB).
  Doc w;
  const std::uint32_t count = 6'000'000;
  w.bin.assign(count + 16, '\0');
  w.doc["bufferViews"] = Value::array({{{"buffer", 0}, {"byteLength", w.bin.size()}, {"byteStride", 1}}});
  w.doc["accessors"] = Value::array({{{"bufferView", 0}, {"componentType", 5121}, {"count", count}, {"type", "MAT4"}}});
  w.mesh({{"attributes", {{"POSITION", 0}}}});
  w.doc["nodes"] = Value::array({{{"mesh", 0}}});
  try {
    read(d, "wide.glb", w.glb());
    ADD_FAILURE() << "read";
  } catch (const ValueError& e) {
    EXPECT_NE(std::string(e.what()).find("模型过大"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace orvu::mesh
