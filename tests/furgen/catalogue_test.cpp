// The render presets, the catalogue rows and the build entry.

#include "contract.h"
#include "furgen/bar.h"
#include "furgen/beds_bath.h"
#include "furgen/catalogue.h"
#include "furgen/shelves_desks.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvu::furgen {
namespace {

TEST(FurgenCatalogue, MaterialPresets) {
  const std::vector<std::string> keys = {"wood_dark", "wood_light", "fabric",    "leather",   "linen", "metal_brass",
                                         "metal_dark", "glass",     "ceramic",   "chrome",    "plastic", "led",
                                         "sheer",     "alu",        "brick",     "stone",     "concrete", "bamboo",
                                         "leaf",      "lamp_glow",  "lamp_glow_c", "solar"};
  ASSERT_EQ(MAT().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& [key, p] = MAT().items()[i];
    EXPECT_EQ(key, keys[i]);
    EXPECT_TRUE(p.roughness && p.metalness) << key;
    EXPECT_EQ(p.alpha.has_value(), key == "glass" || key == "sheer") << key;
    EXPECT_EQ(!p.emissive.empty(), key == "led" || key == "lamp_glow" || key == "lamp_glow_c") << key;
  }
  EXPECT_EQ(*MAT()["glass"].alpha, 0.35);
  EXPECT_EQ(MAT()["led"].emissive, (std::vector<double>{0.1, 0.3, 0.38}));
  EXPECT_EQ(*MAT()["chrome"].roughness, 0.16);
  EXPECT_EQ(*MAT()["chrome"].metalness, 0.92);
  EXPECT_EQ(&MAT()["fabric"], &MAT()["fabric"]);
  EXPECT_THROW(MAT()["velvet"], std::out_of_range);
}

TEST(FurgenCatalogue, RowsInCatalogueOrder) {
  struct Want {
    int no;
    const char* key;
    const char* name;
    const char* cat;
    int w, d, h;
    const char* fit;
    const char* plan;
  };
  const Want want[] = {
      {1, "gen_bed_single", "简约软包单人床", "床", 1000, 2000, 1050, nullptr, "bed_single"},
      {2, "gen_bed_double", "现代双人床", "床", 1800, 2000, 1100, nullptr, "bed_double"},
      {3, "gen_toilet_smart", "智能马桶", "卫浴", 400, 700, 750, nullptr, "toilet"},
      {4, "gen_curtain_panel", "布艺帘身", "窗帘", 900, 170, 2600, "stretch", nullptr},
      {5, "gen_curtain_sheer", "纱帘帘身", "窗帘", 900, 110, 2600, "stretch", nullptr},
      {6, "gen_curtain_blind", "铝百叶帘", "窗帘", 1500, 100, 1800, "stretch", nullptr},
      {7, "gen_rug_wool", "羊毛素色地毯", "地毯", 1600, 2300, 18, "stretch", "rug_wool"},
      {8, "gen_rug_shag", "长绒地毯", "地毯", 1600, 2300, 30, "stretch", "rug_shag"},
      {9, "gen_rug_tassel", "流苏边地毯", "地毯", 1600, 2300, 18, "stretch", "rug_tassel"},
      {10, "gen_rug_persian", "波斯纹样地毯", "地毯", 2000, 2900, 16, nullptr, "rug_persian"},
      {11, "gen_rug_round", "圆形拼色地毯", "地毯", 2000, 2000, 20, nullptr, "rug_round"},
      {12, "gen_bookshelf_open", "现代开放书架", "柜类", 900, 320, 1800, nullptr, "bookshelf_open"},
      {13, "gen_bookcase_glass", "玻璃门书柜", "柜类", 1000, 380, 1900, nullptr, "bookcase_glass"},
      {14, "gen_desk_drawer", "抽屉办公桌", "桌子", 1400, 600, 750, nullptr, "desk_drawer"},
      {15, "gen_desk_lshape", "L 型办公桌", "桌子", 1600, 1400, 750, nullptr, nullptr},
      {16, "gen_desk_standing", "电动升降办公桌", "桌子", 1400, 700, 750, nullptr, "desk_standing"},
      {17, "gen_wine_cabinet", "玻璃门酒柜", "柜类", 800, 450, 1800, nullptr, "wine_cabinet"},
      {18, "gen_wine_rack", "落地展示酒架", "柜类", 600, 300, 1100, nullptr, "wine_rack"},
      {19, "gen_bar_counter", "家用吧台", "桌子", 1400, 500, 1050, nullptr, "bar_counter"},
      {20, "gen_bar_cabinet", "酒格吧台柜", "桌子", 1200, 550, 1050, nullptr, "bar_cabinet"},
      {88, "gen_bed_1500", "现代双人床1.5m", "床", 1520, 2000, 1100, nullptr, "bed_double"},
  };
  const Catalogue& cat = FURNITURE();
  // The families' own tests check their rows; this table holds the first ones.
  for (const Want& x : want) {
    const GenModelSpec& row = cat.at(x.key);
    SCOPED_TRACE(x.key);
    EXPECT_EQ(row.no, x.no);
    EXPECT_EQ(row.key, x.key);
    EXPECT_EQ(row.name, x.name);
    EXPECT_EQ(row.cat, x.cat);
    EXPECT_TRUE(row.w.is_number_integer() && row.d.is_number_integer() && row.h.is_number_integer());
    EXPECT_EQ(row.w, x.w);
    EXPECT_EQ(row.d, x.d);
    EXPECT_EQ(row.h, x.h);
    EXPECT_EQ(row.fit, x.fit ? std::optional<std::string>(x.fit) : std::nullopt);
    EXPECT_EQ(row.plan, x.plan ? std::optional<std::string>(x.plan) : std::nullopt);
  }
  // Every family's rows together: one row per number and key, in number order.
  for (std::size_t k = 1; k < cat.size(); ++k) EXPECT_LT(cat.rows()[k - 1].no, cat.rows()[k].no);
  // Rows added out of order still come in catalogue order.
  const Catalogue mixed({{.no = 9, .key = "gen_b"}, {.no = 2, .key = "gen_a"}, {.no = 5, .key = "gen_c"}});
  EXPECT_EQ(mixed.rows()[0].key, "gen_a");
  EXPECT_EQ(mixed.rows()[2].key, "gen_b");
  EXPECT_EQ(&mixed.at("gen_c"), &mixed.rows()[1]);
}

TEST(FurgenCatalogue, BuildCallsTheRowsGeneratorAtItsSize) {
  const BuildResult single = build("gen_bed_single");
  EXPECT_EQ(&single.spec, &FURNITURE().at("gen_bed_single"));
  EXPECT_TRUE(test::same_groups(single.groups, single_bed(1000.0, 2000.0, 1050.0)));
  EXPECT_TRUE(test::same_groups(build("gen_bed_1500").groups, double_bed(1520.0, 2000.0, 1100.0)));
  EXPECT_TRUE(test::same_groups(build("gen_bed_double").groups, double_bed(1800.0, 2000.0, 1100.0)));
  EXPECT_TRUE(test::same_groups(build("gen_wine_rack").groups, wine_rack()));
  for (const char* bad : {"lib_gen_bed_single", "lib_gen_sofa_corner", "GEN_BED_SINGLE", ""}) {
    try {
      build(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("'" + std::string(bad) + "'"), std::string::npos) << e.what();
    }
  }
}

// Every row: the contract holds, and a second build gives equal groups.
TEST(FurgenCatalogue, EveryRowBuildsTheSameGroupsTwice) {
  for (const GenModelSpec& row : FURNITURE()) {
    SCOPED_TRACE(row.key);
    const BuildResult a = build(row.key), b = build(row.key);
    EXPECT_FALSE(a.groups.empty());
    Groups plain = a.groups;
    // Only the corner sofas carry texture maps (checked in vanity_sofa_test.cpp).
    if (row.key.starts_with("gen_sofa_corner"))
      for (mesh::MaterialGroup& g : plain) g.tex = nullptr;
    EXPECT_TRUE(test::meets_contract(plain));
    EXPECT_TRUE(test::same_groups(a.groups, b.groups));
  }
}

}  // namespace
}  // namespace orvu::furgen
