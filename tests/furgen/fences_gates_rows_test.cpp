// The catalogue rows of the boundary walls and gates, and the building
// parts that name their models.

#include "base/num.h"
#include "contract.h"
#include "data/tables_structure.h"
#include "furgen/catalogue.h"
#include "furgen/fences.h"
#include "furgen/gates.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvu::furgen {
namespace {

TEST(FurgenFencesGatesRows, EveryRowBuildsItsModelInItsBox) {
  // One row's catalogue data beside the model it must produce. The box is stated separately from
  // w, d and h because copings, piers and gate leaves reach past the nominal size: the brick wall
  // is 240 deep but its plinth spans 300.
  struct Want {
    int no;
    const char *key, *name;
    int w, d, h;
    // Also serves as the mark that tells a gate from a wall, since it selects the expected
    // category and whether the row has a plan at all.
    const char* plan;  // gates only
    Generator gen;
    std::size_t groups;
    test::Box3 box;
  };
  const Want rows[] = {
      {156,
       "gen_fence_brick",
       "砖砌围墙",
       3000,
       240,
       1800,
       nullptr,
       fence_brick,
       2,
       {-1500, -150, 0, 1500, 150, 1800}},
      {157,
       "gen_fence_stone",
       "石材围墙",
       3000,
       280,
       1800,
       nullptr,
       fence_stone,
       2,
       {-1500, -174, 0, 1500, 174, 1800}},
      {158,
       "gen_fence_concrete",
       "清水混凝土围墙",
       3000,
       200,
       1800,
       nullptr,
       fence_concrete,
       2,
       {-1500, -120, 0, 1500, 120, 1800}},
      {159,
       "gen_fence_lattice",
       "镂空花砖围墙",
       3000,
       200,
       1800,
       nullptr,
       fence_lattice,
       2,
       {-1500, -124, 0, 1500, 124, 1800}},
      {160,
       "gen_fence_tile",
       "中式瓦顶围墙",
       3000,
       300,
       2100,
       nullptr,
       fence_tile,
       3,
       {-1500, -276, 0, 1500, 276, 2100}},
      {161,
       "gen_fence_wood",
       "木栅栏围墙",
       3000,
       140,
       1600,
       nullptr,
       fence_wood,
       2,
       {-1500, -90, 0, 1500, 90, 1600}},
      {162,
       "gen_fence_bamboo",
       "竹篱笆围墙",
       3000,
       140,
       1600,
       nullptr,
       fence_bamboo,
       2,
       {-1500, -80, 0, 1500, 80, 1600}},
      {163,
       "gen_fence_iron",
       "铁艺围墙",
       3000,
       160,
       1800,
       nullptr,
       fence_iron,
       2,
       {-1500, -102, 0, 1500, 102, 1800}},
      // Gates: the leaves' mid-rails or beads stand furthest out in front.
      {164,
       "gen_gate_brick_iron",
       "砖柱铁艺大门",
       3000,
       240,
       2750,
       "gate_double",
       gate_brick_iron,
       6,
       {-1540, -285.5, 0, 1540, 158, 2750}},
      {165,
       "gen_gate_stone_wood",
       "石柱实木大门",
       3200,
       280,
       2800,
       "gate_double",
       gate_stone_wood,
       5,
       {-1640, -326.8, 0, 1640, 178, 2800}},
      {166,
       "gen_gate_concrete_modern",
       "清水混凝土大门",
       3400,
       240,
       2650,
       "gate_modern",
       gate_concrete_modern,
       6,
       {-1740, -279.9, 0, 1740, 158, 2650}},
      // The eave corners reach past the piers; the studs stand in front of the beads.
      {167,
       "gen_gate_tile_roof",
       "中式瓦顶大门",
       3000,
       300,
       2950,
       "gate_double",
       gate_tile_roof,
       7,
       {-1590, -340.7 - 11.25, 0, 1590, 240, 2950}},
      {168,
       "gen_gate_stucco_arch",
       "拱券铁艺大门",
       3200,
       260,
       2850,
       "gate_arch",
       gate_stucco_arch,
       6,
       {-1640, -298.1, 0, 1640, 168, 2850}},
      {169,
       "gen_gate_carved_stone",
       "石雕门楼",
       3600,
       340,
       3100,
       "gate_arch",
       gate_carved_stone,
       6,
       {-1840, -364.6, 0, 1840, 208, 3100}},
  };
  for (const Want& x : rows) {
    SCOPED_TRACE(x.key);
    // Held by reference, not copied, because the address is compared with the build result further
    // down.
    const GenModelSpec& row = FURNITURE().at(x.key);
    EXPECT_EQ(row.no, x.no);
    EXPECT_EQ(row.name, x.name);
    EXPECT_EQ(row.cat, x.plan ? "大门" : "围墙");
    // JSON numbers compare by value, so 3000.0 would pass the equality checks below. This line
    // makes sure the sizes are stored as integers.
    EXPECT_TRUE(row.w.is_number_integer() && row.d.is_number_integer() && row.h.is_number_integer());
    EXPECT_EQ(row.w, x.w);
    EXPECT_EQ(row.d, x.d);
    EXPECT_EQ(row.h, x.h);
    EXPECT_EQ(row.fit, std::optional<std::string>("stretch"));
    EXPECT_EQ(row.plan, x.plan ? std::optional<std::string>(x.plan) : std::nullopt);
    const BuildResult built = build(x.key);
    // Comparing addresses shows that the result refers to the catalogue's own entry and not to an
    // equal copy of it.
    EXPECT_EQ(&built.spec, &row);
    EXPECT_TRUE(test::meets_contract(built.groups));
    EXPECT_EQ(built.groups.size(), x.groups);
    // The build by key must give just what the generator gives when called with the row's size,
    // which catches a row wired to the wrong generator.
    EXPECT_TRUE(test::same_groups(built.groups, x.gen(x.w, x.d, x.h)));
    test::expect_box(test::bbox(built.groups), x.box, 1e-6);
  }
  // The rows stand together in number order.
  std::vector<int> numbers;
  // Numbers are gathered in the catalogue's iteration order and left unsorted, because that order
  // is what is being tested.
  for (const GenModelSpec& row : FURNITURE())
    if (row.no >= 156 && row.no <= 169) numbers.push_back(row.no);
  // The loop below runs over the numbers it finds, so a missing last row would slip through it.
  // The count of 14 closes that gap.
  ASSERT_EQ(numbers.size(), 14u);
  // Position i must hold 156 + i, so a swapped, repeated or skipped number fails at the first
  // place where it shows.
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 156 + int(i));
}

// Every library model that a structural part names is a row of the same name and size.
TEST(FurgenFencesGatesRows, EveryStructuralPartModelHasARow) {
  // Counts the parts that reach the checks. Without it the test would pass with nothing compared
  // if the model names changed and every part were skipped.
  int named = 0;
  for (const auto& [key, part] : data::STRUCTPARTS().items()) {
    if (!part.contains("model")) continue;
    const std::string lib = part["model"].get<std::string>();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Models with other names are left out.
    if (lib.rfind("lib_gen_", 0) != 0) continue;
    ++named;
    SCOPED_TRACE(lib);
    // Dropping the four characters of "lib_" turns a name such as lib_gen_fence_brick into the
    // catalogue key gen_fence_brick. The ASSERT comes first because the lookup after it needs the
    // key to exist.
    ASSERT_TRUE(FURNITURE().contains(lib.substr(4)));
    const GenModelSpec& row = FURNITURE().at(lib.substr(4));
    EXPECT_EQ(row.name, part["name"].get<std::string>());
    EXPECT_EQ(row.cat, part["cat"].get<std::string>());
    EXPECT_TRUE(num::equal(row.w, part["w"]) && num::equal(row.d, part["d"]) && num::equal(row.h, part["h"]));
  }
  // The total is exact, so adding or removing a structural part with a library model means
  // changing this number too.
  EXPECT_EQ(named, 12);  // four balustrades, eight boundary walls
}

}  // namespace
}  // namespace orvu::furgen
