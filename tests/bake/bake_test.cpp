// The library bake: files, index and thumbnails of baked rows, the GLB layout
// they get, the all-or-nothing replacement, and the loader reading the result.

#include "bake/bake.h"

#include "base/files.h"
#include "base/json_text.h"
#include "base/num.h"
#include "core/data/library_fixture.h"
#include "appinfo/appinfo.h"
#include "data/categories.h"
#include "data/floors.h"
#include "data/lamps.h"
#include "furgen/kernel.h"
#include "furgen/vanity.h"
#include "furmat/maps.h"
#include "guard/guard.h"
#include "mesh/mesh.h"
#include "support/seal_keys.h"

#include <QDirIterator>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace orvu::bake {
namespace {

namespace D = orvu::data;
namespace M = orvu::mesh;

// Rows that no generator module has: a float depth, one glass and one LED group.
const F::GenModelSpec& test_row() {
  static const F::GenModelSpec row{
      .key = "gen_test_box",
      .name = "测试盒",
      .cat = "柜类",
      .w = Value(400),
      .d = Value(180.0),
      .h = Value(300),
      .fit = "stretch",
      .build = [](double w, double l, double h) {
        return F::Groups{
            F::group({200, 100, 50}, F::box(-w / 2, -l / 2, 0, w / 2, l / 2, h), F::MAT()["wood_dark"]),
            F::group({206, 216, 220}, F::box(-w / 2, -l / 2, h, w / 2, l / 2, h + 10), F::MAT()["glass"]),
            F::group({110, 200, 220}, {}, F::MAT()["led"]),  // no faces: leaves no primitive
            F::group({110, 200, 220}, F::box(0, 0, 0, 10, 10, 10), F::MAT()["led"])};
      }};
  return row;
}

// A test row under `key` whose generator is `gen`; sizes as given.
F::GenModelSpec row_with(const char* key, F::Generator gen, Value w = Value(100)) {
  return F::GenModelSpec{.key = key,
                         .name = "测试",
                         .cat = "柜类",
                         .w = std::move(w),
                         .d = Value(100),
                         .h = Value(100),
                         .build = std::move(gen)};
}

// furgen's build, with test rows beside the catalogue under the keys given
// (the test row under its own key).
RowBuilder builder(std::map<std::string, const F::GenModelSpec*> extra = {}) {
  extra.emplace(test_row().key, &test_row());
  return [extra](std::string_view key) -> F::BuildResult {
    const auto it = extra.find(std::string(key));
    if (it == extra.end()) return F::build(key);
    const F::GenModelSpec& r = *it->second;
    return {r.build(num::float_or(r.w, 0), num::float_or(r.d, 0), num::float_or(r.h, 0)), r};
  };
}

const std::vector<std::string> kRows{"gen_bed_single", "gen_test_box", "gen_curtain_panel",
                                     "gen_shower_corner"};

// Every file under `dir`, relative path to bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
  std::map<std::string, std::string> out;
  QDirIterator it(QString::fromStdString(dir), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    out[QDir(QString::fromStdString(dir)).relativeFilePath(f).toStdString()] = files::read_file(f);
  }
  return out;
}

bool has_staging(const std::string& dir) {
  return !QDir(QString::fromStdString(dir)).entryList({".bake-*"}, QDir::AllEntries | QDir::Hidden).isEmpty();
}

struct Glb {
  Value doc;
  std::string bin;
};

std::uint32_t u32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The two chunks of a GLB file, after checking the header and chunk lengths.
Glb parse_glb(const std::string& path) {
  const std::string b = files::read_file(QString::fromStdString(path));
  EXPECT_EQ(b.substr(0, 4), "glTF");
  EXPECT_EQ(u32(b, 4), 2u);
  EXPECT_EQ(u32(b, 8), b.size());
  const std::uint32_t j = u32(b, 12);
  EXPECT_EQ(j % 4, 0u);
  EXPECT_EQ(u32(b, 16), 0x4E4F534Au);
  const std::uint32_t n = u32(b, 20 + j);
  EXPECT_EQ(n % 4, 0u);
  EXPECT_EQ(u32(b, 24 + j), 0x004E4942u);
  EXPECT_EQ(28 + j + n, b.size());
  return {json::parse(b.substr(20, j)), b.substr(28 + j, n)};
}

// The floats of accessor `a` (tightly packed, as the writer lays them out).
std::vector<float> floats(const Glb& g, int a) {
  const Value& acc = g.doc["accessors"][a];
  const Value& view = g.doc["bufferViews"][acc["bufferView"].get<int>()];
  std::vector<float> out(view["byteLength"].get<std::size_t>() / 4);
  std::memcpy(out.data(), g.bin.data() + view["byteOffset"].get<std::size_t>(), out.size() * 4);
  return out;
}

class Bake : public LibraryTest {
 protected:
  BakeReport bake(const std::vector<std::string>& keys, RowBuilder b = builder()) {
    return bake_library({library(), keys, std::move(b)});
  }
};

TEST_F(Bake, IndexThumbnailsAndTheLoader) {
  const BakeReport r = bake(kRows);
  EXPECT_EQ(r.keys, kRows);
  EXPECT_FALSE(has_staging(library()));

  const std::string text = files::read_file(QString::fromStdString(library() + "/index.json"));
  const Value index = json::parse(text);
  std::vector<std::string> members;
  for (auto it = index.begin(); it != index.end(); ++it) members.push_back(it.key());
  EXPECT_EQ(members, (std::vector<std::string>{"_library", "gen_bed_single", "gen_test_box",
                                               "gen_curtain_panel", "gen_shower_corner"}));
  EXPECT_EQ(index["_library"], library_member());
  EXPECT_EQ(
      json::dump(index["gen_bed_single"], {.indent = -1}),
      R"({"file": "gen_bed_single.glb", "name": "简约软包单人床", "cat": "床", "w": 1000, "d": 2000, "h": 1050, "plan": "bed_single"})");
  EXPECT_EQ(
      json::dump(index["gen_test_box"], {.indent = -1}),
      R"({"file": "gen_test_box.glb", "name": "测试盒", "cat": "柜类", "w": 400, "d": 180.0, "h": 300, "fit": "stretch"})");
  EXPECT_FALSE(index["gen_curtain_panel"].contains("plan"));
  EXPECT_EQ(text, json::dump(index));  // the project-file layout

  D::load_builtin_models();
  const D::RecordPtr bed = D::model_record("lib_gen_bed_single");
  ASSERT_TRUE(bed);
  EXPECT_EQ((*bed)["w"], 1000.0);
  EXPECT_EQ((*bed)["d"], 2000.0);
  EXPECT_EQ((*bed)["h"], 1050.0);
  EXPECT_EQ((*bed)["plan"], "bed_single");
  ASSERT_TRUE(D::model_record("lib_gen_test_box"));
  EXPECT_EQ((*D::model_record("lib_gen_test_box"))["fit"], "stretch");

  for (const std::string& key : kRows) {
    SCOPED_TRACE(key);
    const std::string thumb = D::thumb_path(key);
    EXPECT_EQ(thumb, library() + "/thumbs/" + key + ".png");
    const QImage img(QString::fromStdString(thumb));
    ASSERT_EQ(img.size(), QSize(THUMB_PX, THUMB_PX));
    // The glTF reader of the baked file paints the very same picture.
    const QImage again = M::render_thumb(M::load_mesh(library() + "/" + key + ".glb").get(), THUMB_PX);
    EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), again.convertToFormat(QImage::Format_ARGB32));
    EXPECT_GT(img.pixelColor(THUMB_PX / 2, THUMB_PX / 2).alpha(), 0);  // something is drawn in the middle
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);                        // the margin stays clear
  }
}

// Baked roads, plants and lamp posts reach the pages that list them: the
// roads on the model page under their category, bends fitting as curves,
// plants on the plant page, posts on the lamp page under 路灯.
TEST_F(Bake, OutdoorRowsAreListedOnTheirPages) {
  std::vector<std::string> rows, roads, plants, posts;
  for (const F::GenModelSpec& row : F::FURNITURE()) {
    std::vector<std::string>* to = row.cat == "道路"                       ? &roads
                                   : row.cat == "庭院绿植"                 ? &plants
                                   : row.key.starts_with("gen_lamp_post_") ? &posts
                                                                           : nullptr;
    if (!to) continue;
    rows.push_back(row.key);
    to->push_back("lib_" + row.key);
  }
  ASSERT_EQ(roads.size(), 10u);
  ASSERT_EQ(posts.size(), 12u);
  ASSERT_GE(plants.size(), 8u);
  bake(rows);
  D::load_builtin_models();

  const D::Texts cats = D::model_cats();
  EXPECT_NE(std::find(cats.begin(), cats.end(), "道路"), cats.end());
  auto keys = [](const D::Listing& l) {
    std::vector<std::string> out;
    for (const auto& [k, rec] : l) out.push_back(k);
    return out;
  };
  EXPECT_EQ(keys(D::models_by_cat("道路")), roads);
  for (const std::string& k : roads) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(D::is_road(k));
    const bool bend = k.starts_with("lib_gen_road_curve_");
    EXPECT_EQ(D::is_road_curve(k), bend);
    EXPECT_EQ((*D::model_record(k))["fit"], bend ? "curve" : "stretch");
    EXPECT_EQ((*D::model_record(k))["plan"], bend ? "road_curve" : "road");
  }
  EXPECT_EQ(keys(D::models_by_cat("庭院绿植")), plants);
  EXPECT_EQ(keys(D::lamps_by_cat("路灯")), posts);
}

// Baked trees, wall TVs, projection, consoles and Song-style pieces reach
// their pages: trees on the plant page, the paper lamp on the lamp page under
// 吊灯, the rest on the model page by category; the floating console and
// the wall TVs take their hanging heights.
TEST_F(Bake, TvSongTreeRowsAreListedOnTheirPages) {
  std::vector<std::string> rows;
  std::map<std::string, std::vector<std::string>> by_cat;
  for (const F::GenModelSpec& row : F::FURNITURE()) {
    const int n = row.no;
    if (!((n >= 60 && n <= 63) || (n >= 188 && n <= 194) || (n >= 207 && n <= 209) ||
          (n >= 228 && n <= 233) || (n >= 249 && n <= 257)))
      continue;
    rows.push_back(row.key);
    if (row.key != "gen_song_paper_lamp") by_cat[row.cat].push_back("lib_" + row.key);
  }
  ASSERT_EQ(rows.size(), 29u);
  ASSERT_EQ(by_cat["庭院绿植"].size(), 7u);
  bake(rows);
  D::load_builtin_models();

  auto keys = [](const D::Listing& l) {
    std::vector<std::string> out;
    for (const auto& [k, rec] : l) out.push_back(k);
    return out;
  };
  for (const auto& [cat, want] : by_cat) {
    SCOPED_TRACE(cat);
    const std::vector<std::string> page = keys(D::models_by_cat(cat));
    for (const std::string& k : want) EXPECT_NE(std::find(page.begin(), page.end(), k), page.end()) << k;
  }
  const std::vector<std::string> pendants = keys(D::lamps_by_cat("吊灯"));
  EXPECT_NE(std::find(pendants.begin(), pendants.end(), "lib_gen_song_paper_lamp"), pendants.end());
  EXPECT_EQ(D::default_z("lib_gen_tv_console_float"), 200.0);
  for (const char* tv : {"lib_gen_tv_wall", "lib_gen_tv_wall_slim", "lib_gen_tv_wall_art"}) {
    EXPECT_EQ(D::default_z(tv), 750.0) << tv;
    EXPECT_EQ((*D::model_record(tv))["plan"], "tv_wall") << tv;
  }
  EXPECT_EQ((*D::model_record("lib_gen_tvwall_proj_grille"))["fit"], "stretch");
}

TEST_F(Bake, OnePrimitivePerGroupWithTrianglesAndItsMaterial) {
  bake(kRows);
  for (const std::string& key : kRows) {
    SCOPED_TRACE(key);
    const F::Groups groups = builder()(key).groups;
    const Glb g = parse_glb(library() + "/" + key + ".glb");
    const Value& prims = g.doc["meshes"][0]["primitives"];
    std::size_t p = 0;
    for (const M::MaterialGroup& grp : groups) {
      std::size_t points = 0, corners = 0;
      for (const auto& f : grp.faces) {
        points += f.size();
        if (f.size() >= 3) corners += 3 * (f.size() - 2);
      }
      if (corners == 0) continue;
      ASSERT_LT(p, prims.size());
      const Value& prim = prims[p++];
      EXPECT_EQ(g.doc["accessors"][prim["attributes"]["POSITION"].get<int>()]["count"], points);
      EXPECT_EQ(g.doc["accessors"][prim["indices"].get<int>()]["count"], corners);
      const Value& mat = g.doc["materials"][prim["material"].get<int>()];
      EXPECT_EQ(mat["pbrMetallicRoughness"]["roughnessFactor"], grp.preset->roughness.value_or(0.85));
      EXPECT_EQ(mat.contains("alphaMode"), grp.preset->alpha.has_value());
    }
    EXPECT_EQ(p, prims.size());
  }

  // The test row: wood box, glass lid, LED cube (its empty twin left out).
  const Glb g = parse_glb(library() + "/gen_test_box.glb");
  const Value& prims = g.doc["meshes"][0]["primitives"];
  ASSERT_EQ(prims.size(), 3u);
  const Value& glass = g.doc["materials"][1];
  EXPECT_EQ(glass["alphaMode"], "BLEND");
  EXPECT_EQ(glass["pbrMetallicRoughness"]["baseColorFactor"][3], 0.35);
  EXPECT_EQ(g.doc["materials"][2]["emissiveFactor"], Value::parse("[0.1, 0.3, 0.38]"));
  EXPECT_FALSE(g.doc["materials"][0].contains("emissiveFactor"));
  // The box's top (z = h in the scene) faces up: +y in the file.
  const std::vector<float> pos = floats(g, prims[0]["attributes"]["POSITION"].get<int>());
  const std::vector<float> nrm = floats(g, prims[0]["attributes"]["NORMAL"].get<int>());
  int tops = 0;
  for (std::size_t v = 0; v + 2 < pos.size(); v += 3) {
    if (pos[v + 1] != 0.3f) continue;
    bool on_top = true;  // a vertex of the top face, not of a side reaching up to it
    for (std::size_t k = v - v % 12; k < v - v % 12 + 12; k += 3) on_top = on_top && pos[k + 1] == 0.3f;
    if (!on_top) continue;
    ++tops;
    EXPECT_EQ((std::vector<float>{nrm[v], nrm[v + 1], nrm[v + 2]}), (std::vector<float>{0, 1, 0}));
  }
  EXPECT_EQ(tops, 4);
}

// The tool seals what it baked: the loader's check accepts the library, a
// second bake and seal writes the same bytes, and a changed model is found.
TEST_F(Bake, SealedBakeLoadsAndAChangedModelIsFlagged) {
  namespace G = orvu::guard;
  const seal_keys::Trusted seal;
  const std::vector<std::string> rows{"gen_test_box", "gen_bed_single"};
  bake(rows);
  G::sign_library(library(), seal.key);
  const auto first = snapshot(library());
  bake(rows);
  G::sign_library(library(), seal.key);
  EXPECT_EQ(snapshot(library()), first);

  D::set_library_check(&G::check_library);
  D::load_builtin_models();
  EXPECT_TRUE(D::model_record("lib_gen_test_box"));
  EXPECT_TRUE(G::status().quick_ok);
  EXPECT_TRUE(G::verify_files(library(), G::read_manifest(library())).bad.isEmpty());

  write("assets/models/gen_test_box.glb", "changed");
  const G::FileCheck r = G::verify_files(library(), G::read_manifest(library()));
  EXPECT_EQ(r.bad, QStringList{"gen_test_box.glb"});
  EXPECT_TRUE(r.gone.isEmpty());
}

TEST_F(Bake, SecondBakeIsIdenticalAndDropsRowsGone) {
  write("assets/models/models.sig", "sig");
  write("assets/models/chair.glb", "x");
  write("assets/models/thumbs/chair.png", "y");
  bake(kRows);
  const auto first = snapshot(library());
  bake(kRows);
  EXPECT_EQ(snapshot(library()), first);

  const BakeReport r = bake({"gen_test_box"});
  EXPECT_EQ(r.removed.size(), 6u);
  auto now = snapshot(library());
  EXPECT_EQ(now.size(), 6u);  // index, the row's two files and the three others
  for (const char* f :
       {"models.sig", "chair.glb", "thumbs/chair.png", "gen_test_box.glb", "thumbs/gen_test_box.png"})
    EXPECT_EQ(now[f], first.at(f)) << f;
  const Value index = json::parse(now["index.json"]);
  EXPECT_EQ(index.size(), 2u);
  EXPECT_TRUE(index.contains("gen_test_box"));
}

// The corner sofa's fabric and wood maps are painted afresh for each bake (a
// memo of its own, an emptied cache folder): the baked bytes, images
// embedded, are the same every time.
TEST_F(Bake, TexturedSofaBakesTheSameBytesFromAFreshCache) {
  const F::GenModelSpec sofa = row_with("gen_test_sofa", [](double w, double l, double h) {
    furmat::TextureMaps maps;
    return F::sofa_corner(w * 28, l * 18, h * 8, 1000.0, true, "fabric", std::ref(maps));
  });
  const auto once = [&] {
    QDir(QString::fromStdString(appinfo::CACHE_DIR()) + "/furmat").removeRecursively();
    bake({"gen_test_sofa"}, builder({{"gen_test_sofa", &sofa}}));
    return snapshot(library());
  };
  const auto first = once();
  EXPECT_EQ(once(), first);
  const Glb g = parse_glb(library() + "/gen_test_sofa.glb");
  EXPECT_GE(g.doc["images"].size(), 6u);  // albedo, normal and metal-roughness of fabric and wood
  EXPECT_TRUE(g.doc["materials"][0].contains("normalTexture"));
}

TEST_F(Bake, AFailingRowLeavesTheLibraryAsItWas) {
  bake({"gen_test_box"});
  const auto before = snapshot(library());
  static const F::GenModelSpec throws =
      row_with("gen_throws", [](double, double, double) -> F::Groups { throw std::runtime_error("坏了"); });
  static const F::GenModelSpec no_tris = row_with("gen_no_tris", [](double, double, double) {
    return F::Groups{F::group({1, 2, 3}, {{{0, 0, 0}, {1, 1, 1}}}, F::MAT()["wood_dark"])};
  });
  static const F::GenModelSpec bad_colour = row_with("gen_bad_colour", [](double w, double l, double h) {
    return F::Groups{{{300, 0, 0}, F::box(0, 0, 0, w, l, h), {}, &F::MAT()["wood_dark"]}};
  });
  static const F::GenModelSpec nan_point = row_with("gen_nan_point", [](double w, double l, double h) {
    return F::Groups{F::group({1, 2, 3}, F::box(0, 0, 0, w, l, std::nan("")), F::MAT()["wood_dark"])};
  });
  static const F::GenModelSpec no_preset = row_with("gen_no_preset", [](double w, double l, double h) {
    return F::Groups{{{1, 2, 3}, F::box(0, 0, 0, w, l, h), {}, nullptr}};
  });
  static const F::GenModelSpec zero = row_with("gen_zero", test_row().build, Value(0));
  static const F::GenModelSpec inf = row_with("gen_inf", test_row().build, Value(INFINITY));
  static const F::GenModelSpec upper = row_with("gen_Upper", test_row().build);
  static const F::GenModelSpec climbs = row_with("gen_../x", test_row().build);
  std::map<std::string, const F::GenModelSpec*> rows{{"gen_other", &test_row()}};  // answers with another row
  for (const F::GenModelSpec* r :
       {&throws, &no_tris, &bad_colour, &nan_point, &no_preset, &zero, &inf, &upper, &climbs})
    rows.emplace(r->key, r);
  const RowBuilder b = builder(rows);

  for (const char* key :
       {"gen_nope", "gen_throws", "gen_no_tris", "gen_bad_colour", "gen_nan_point", "gen_no_preset",
        "gen_other", "gen_zero", "gen_inf", "gen_Upper", "gen_../x", "lib_gen_bed_single", "gen_"}) {
    SCOPED_TRACE(key);
    try {
      bake({"gen_bed_single", key, "gen_test_box"}, b);
      ADD_FAILURE() << "no error";
    } catch (const BakeError& e) {
      EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot(library()), before);
    EXPECT_FALSE(has_staging(library()));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root() + "/assets/x.glb")));
  }
  EXPECT_THROW(bake({"gen_test_box", "gen_test_box"}), BakeError);
  EXPECT_EQ(snapshot(library()), before);
  // A folder where a baked file goes stops the bake before anything is replaced.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(library() + "/gen_bed_single.glb")));
  EXPECT_THROW(bake({"gen_test_box", "gen_bed_single"}), ValueError);
  EXPECT_EQ(snapshot(library()), before);
  EXPECT_FALSE(has_staging(library()));
}

TEST(BakeRules, KeysThatMayNameFiles) {
  for (const char* ok : {"gen_bed", "gen_a1_b2", "gen__"}) EXPECT_TRUE(bakeable_key(ok)) << ok;
  for (const char* bad : {"", "gen_", "gen", "bed_gen", "gen_A", "gen_a.b", "gen_a/b", "gen_a b", "gen_ä"})
    EXPECT_FALSE(bakeable_key(bad)) << bad;
}

// Baked kitchen runs and services reach the model page under their
// categories, stretching to fit; a wall-cabinet run is placed at the wall
// cabinets' underside, a counter on the floor.
TEST_F(Bake, KitchenAndServicesRowsAreListedOnTheirPages) {
  std::vector<std::string> rows, kitchen, services;
  for (const F::GenModelSpec& row : F::FURNITURE()) {
    const bool run = row.key.starts_with("gen_counter_") || row.key.starts_with("gen_wallcab_");
    if (!run && row.cat != "水暖电") continue;
    rows.push_back(row.key);
    (run ? kitchen : services).push_back("lib_" + row.key);
  }
  ASSERT_EQ(kitchen.size(), 18u);
  ASSERT_EQ(services.size(), 15u);
  bake(rows);
  D::load_builtin_models();

  const D::Texts cats = D::model_cats();
  for (const char* cat : {"厨房", "水暖电"}) EXPECT_NE(std::find(cats.begin(), cats.end(), cat), cats.end()) << cat;
  auto keys = [](const D::Listing& l) {
    std::vector<std::string> out;
    for (const auto& [k, rec] : l) out.push_back(k);
    return out;
  };
  EXPECT_EQ(keys(D::models_by_cat("厨房")), kitchen);
  EXPECT_EQ(keys(D::models_by_cat("水暖电")), services);
  for (const std::string& k : kitchen) {
    SCOPED_TRACE(k);
    const Value& rec = *D::model_record(k);
    EXPECT_EQ(rec["fit"], "stretch");
    const bool wall = k.starts_with("lib_gen_wallcab_");
    EXPECT_EQ(D::default_z(k), wall ? 1400.0 : 0.0);
    EXPECT_EQ(rec["h"], wall ? 2100.0 : 850.0);
  }
  EXPECT_EQ((*D::model_record("lib_gen_pipe_drain"))["fit"], "stretch");
  EXPECT_EQ((*D::model_record("lib_gen_gas_valve"))["plan"], "gas_valve");
}

}  // namespace
}  // namespace orvu::bake
