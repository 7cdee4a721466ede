// The render presets, the catalogue rows and the build entry.

#include "catalogue_table.h"
#include "contract.h"
#include "furgen/bar.h"
#include "furgen/beds_bath.h"
#include "furgen/catalogue.h"
#include "furgen/openings.h"
#include "furgen/shelves_desks.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <stdexcept>

namespace orvu::furgen {
namespace {

// Keys are compared by position, so the list is also the expected order of the presets. A new
// preset needs its key at the same place here, and an alpha or emissive one also needs adding to
// the conditions in the loop.
TEST(FurgenCatalogue, MaterialPresets) {
  const std::vector<std::string> keys = {"wood_dark", "wood_light", "fabric",    "leather",   "linen", "metal_brass",
                                         "metal_dark", "glass",     "ceramic",   "chrome",    "plastic", "led",
                                         "sheer",     "alu",        "brick",     "stone",     "concrete", "bamboo",
                                         "leaf",      "lamp_glow",  "lamp_glow_c", "solar"};
  // Asserted, because the loop indexes the presets by the positions of `keys` and would run past
  // the end of a shorter table.
  ASSERT_EQ(MAT().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& [key, p] = MAT().items()[i];
    EXPECT_EQ(key, keys[i]);
    EXPECT_TRUE(p.roughness && p.metalness) << key;
    // Comparing two booleans checks both directions: glass and sheer must have an alpha, and the
    // other presets must have none.
    EXPECT_EQ(p.alpha.has_value(), key == "glass" || key == "sheer") << key;
    EXPECT_EQ(!p.emissive.empty(), key == "led" || key == "lamp_glow" || key == "lamp_glow_c") << key;
  }
  EXPECT_EQ(*MAT()["glass"].alpha, 0.35);
  EXPECT_EQ(MAT()["led"].emissive, (std::vector<double>{0.1, 0.3, 0.38}));
  EXPECT_EQ(*MAT()["chrome"].roughness, 0.16);
  EXPECT_EQ(*MAT()["chrome"].metalness, 0.92);
  // Compares addresses: two lookups must give the same object, since kitchen palettes hold
  // pointers to presets.
  EXPECT_EQ(&MAT()["fabric"], &MAT()["fabric"]);
  EXPECT_THROW(MAT()["velvet"], std::out_of_range);
}

// Every row the catalogue holds is the table's row, field for field; keys
// follow the key pattern and names are unique.
TEST(FurgenCatalogue, RowsInCatalogueOrder) {
  const Catalogue& cat = FURNITURE();
  // Holds pointers into the table, so the table's storage must outlive the loop that fills the
  // map.
  std::map<std::string, const test::Row*> want;
  for (const test::Row& r : test::catalogue_table()) want[r.key] = &r;
  const std::regex key_re("gen_[a-z0-9_]+");
  std::set<std::string> names;
  int last = 0;
  for (const GenModelSpec& row : cat) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(std::regex_match(row.key, key_re));
    EXPECT_TRUE(names.insert(row.name).second) << "name used twice: " << row.name;
    // Numbers start at 1 or more and rise strictly, which rules out repeats; a gap such as 1, 2, 5
    // would pass here.
    EXPECT_GT(row.no, last);
    last = row.no;
    const auto it = want.find(row.key);
    ASSERT_NE(it, want.end()) << "row not in the table";
    const test::Row& x = *it->second;
    EXPECT_EQ(row.no, x.no);
    EXPECT_EQ(row.name, x.name);
    EXPECT_EQ(row.cat, x.cat);
    EXPECT_TRUE(row.w.is_number_integer() && row.h.is_number_integer());
    EXPECT_EQ(row.w, x.w);
    EXPECT_EQ(row.h, x.h);
    // A negative depth in the table marks a row whose depth is `OPEN_FD`, stored as a float; other
    // depths must be stored as integers.
    if (x.d < 0) {
      EXPECT_TRUE(row.d.is_number_float());
      EXPECT_EQ(row.d, OPEN_FD);
    } else {
      EXPECT_TRUE(row.d.is_number_integer());
      EXPECT_EQ(row.d, x.d);
    }
    EXPECT_EQ(row.fit, x.fit ? std::optional<std::string>(x.fit) : std::nullopt);
    EXPECT_EQ(row.plan, x.plan ? std::optional<std::string>(x.plan) : std::nullopt);
  }
  // Rows added out of order still come in catalogue order.
  const Catalogue mixed({{.no = 9, .key = "gen_b"}, {.no = 2, .key = "gen_a"}, {.no = 5, .key = "gen_c"}});
  // Numbers 9, 2, 5 sort to 2, 5, 9, giving gen_a, gen_c, gen_b; `at` must then find gen_c at
  // index 1.
  EXPECT_EQ(mixed.rows()[0].key, "gen_a");
  EXPECT_EQ(mixed.rows()[2].key, "gen_b");
  EXPECT_EQ(&mixed.at("gen_c"), &mixed.rows()[1]);
}

TEST(FurgenCatalogue, BuildCallsTheRowsGeneratorAtItsSize) {
  const BuildResult single = build("gen_bed_single");
  EXPECT_EQ(&single.spec, &FURNITURE().at("gen_bed_single"));
  EXPECT_TRUE(test::same_groups(single.groups, single_bed(1000.0, 2000.0, 1050.0)));
  // The number in the key is not the width: gen_bed_1500 is built 1520 wide.
  EXPECT_TRUE(test::same_groups(build("gen_bed_1500").groups, double_bed(1520.0, 2000.0, 1100.0)));
  EXPECT_TRUE(test::same_groups(build("gen_bed_double").groups, double_bed(1800.0, 2000.0, 1100.0)));
  EXPECT_TRUE(test::same_groups(build("gen_wine_rack").groups, wine_rack()));
  for (const char* bad : {"lib_gen_bed_single", "lib_gen_sofa_corner", "GEN_BED_SINGLE", ""}) {
    try {
      build(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      // The message must quote the key as it was passed; for the empty key that means two adjacent
      // quotes.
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
    // A copy, so that clearing the texture maps for the contract check leaves `a.groups` whole for
    // the comparison with `b`.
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
