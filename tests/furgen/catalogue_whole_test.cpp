// The catalogue made whole: all its rows with the category and field counts,
// the build entry's bound rows, refusal of duplicate keys and numbers, every
// model key the application names, and the generator constants by value.

#include "catalogue_table.h"
#include "contract.h"
#include "data/categories.h"
#include "data/lamps.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"
#include "furgen/catalogue.h"
#include "furgen/rows.h"
#include "furgen/dining_colours.h"
#include "furgen/fences.h"
#include "furgen/fittings.h"
#include "furgen/gates.h"
#include "furgen/kitchen.h"
#include "furgen/lamps.h"
#include "furgen/openings.h"
#include "furgen/plants.h"
#include "furgen/roads.h"
#include "furgen/services.h"
#include "furgen/tv_bath.h"
#include "furgen/vanity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace orvu::furgen {
namespace {

using test::same_groups;

// The space goes in front of an item only once some text has been gathered, so "1:gen_a" and
// "2:gen_b" give "1:gen_a 2:gen_b" and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

// The table's keys that the catalogue lacks.
std::vector<std::string> missing_rows() {
  std::vector<std::string> out;
  // Looks in one direction only: a catalogue row that the table lacks is not reported here, but
  // fails the table lookup in RowsInCatalogueOrder. Entries read number, colon, key, so a failure
  // message points straight at the row.
  for (const test::Row& r : test::catalogue_table())
    if (!FURNITURE().contains(r.key)) out.push_back(std::to_string(r.no) + ":" + r.key);
  return out;
}

TEST(FurgenCatalogueWhole, RefusesDuplicateKeysAndNumbers) {
  // The rows in this test are never built, so a generator that returns no groups is enough.
  const auto gen = [](double w, double l, double h) { return Groups{}; };
  // Category, size and generator stay the same from row to row, leaving the number and the key as
  // what the cases vary.
  const auto row = [&](int no, const char* key) {
    return gen_row(no, key, key, "床", 1, 1, 1, std::nullopt, gen, std::nullopt);
  };
  try {
    Catalogue c({row(1, "gen_a"), row(2, "gen_a")});
    // Reached only when the constructor returns, so a missing exception is reported as a failure
    // instead of passing silently.
    ADD_FAILURE() << "a duplicate key was taken";
  } catch (const std::invalid_argument& e) {
    // The type of the exception is not enough: its text must name the repeated key.
    EXPECT_NE(std::string(e.what()).find("gen_a"), std::string::npos) << e.what();
  }
  try {
    // The keys differ here, so the shared number 5 is the clash under test.
    Catalogue c({row(5, "gen_b"), row(5, "gen_c")});
    ADD_FAILURE() << "a duplicate number was taken";
  } catch (const std::invalid_argument& e) {
    // The text has to contain the key of the second row, the one that repeats the number; naming
    // gen_b alone would fail.
    EXPECT_NE(std::string(e.what()).find("gen_c"), std::string::npos) << e.what();
  }
  // A valid pair given in reverse order shows that the checks do not reject unsorted input and
  // that the rows are still sorted by number.
  const Catalogue ok({row(2, "gen_b"), row(1, "gen_a")});
  ASSERT_EQ(ok.size(), 2u);
  EXPECT_EQ(ok.rows()[0].key, "gen_a");
  // Compares addresses, so `at` must return the element held in `rows()` after sorting, here at
  // index 1, and not a copy.
  EXPECT_EQ(&ok.at("gen_b"), &ok.rows()[1]);
}

// The complete catalogue: 257 rows numbered 1 to 257, the 24 categories in
// order of their first row, the fitting rules and the plan kinds.
TEST(FurgenCatalogueWhole, CompleteCatalogue) {
  // Runs before the size assertion so that absent rows are listed by number and key; the assertion
  // would otherwise end the test with nothing but a count.
  EXPECT_EQ(missing_rows(), std::vector<std::string>{}) << "rows missing: " << joined(missing_rows());
  ASSERT_EQ(FURNITURE().size(), 257u);
  // Index i must hold number i + 1, which forbids gaps as well as repeats. A row inserted in the
  // middle therefore shifts the numbers of the rows after it, and the table has to follow.
  for (std::size_t i = 0; i < FURNITURE().size(); ++i) EXPECT_EQ(FURNITURE().rows()[i].no, int(i) + 1);

  // A vector of pairs keeps the categories in the order they first appear, which is part of what
  // is compared; a map would sort them by name.
  std::vector<std::pair<std::string, int>> cats;
  std::map<std::string, int> fits;
  std::set<std::string> kinds;
  int plans = 0;
  for (const GenModelSpec& r : FURNITURE()) {
    // A category enters with a count of zero on its first row, and the loop below then raises it
    // to one, so first and later rows are counted by the same step.
    if (cats.empty() ||
        std::none_of(cats.begin(), cats.end(), [&](const auto& c) { return c.first == r.cat; }))
      cats.emplace_back(r.cat, 0);
    // One entry at most can match, because a category is added only when no entry has its name.
    for (auto& c : cats)
      if (c.first == r.cat) ++c.second;
    // Rows without a fitting rule are left out of the map, so its counts need not add up to the
    // catalogue size: 4 curve and 67 stretch make 71, leaving 186 rows with none.
    if (r.fit) ++fits[*r.fit];
    // The comma joins both steps into one statement under the `if`, so the count and the set
    // change only for rows that have a plan.
    if (r.plan) ++plans, kinds.insert(*r.plan);
  }
  // The counts add up to 257, the asserted catalogue size. Moving a row to another category
  // changes two of them, and can also change the order if it was the first row of its category.
  const std::vector<std::pair<std::string, int>> want_cats{
      {"床", 3},       {"卫浴", 21}, {"窗帘", 3},    {"地毯", 5},      {"柜类", 18}, {"桌子", 21},
      {"软装", 17},    {"椅子", 4},  {"电视墙", 11}, {"电器", 21},     {"厨房", 25}, {"沙发", 5},
      {"开关插座", 9}, {"安防", 6},  {"门", 5},      {"窗", 7},        {"门洞", 5},  {"栏杆", 4},
      {"围墙", 8},     {"大门", 6},  {"道路", 10},   {"庭院绿植", 15}, {"灯具", 13}, {"水暖电", 15}};
  EXPECT_EQ(cats, want_cats);
  EXPECT_EQ(fits, (std::map<std::string, int>{{"curve", 4}, {"stretch", 67}}));
  // 205 rows have a plan but only 156 kinds are distinct, so some kinds are shared between rows;
  // the other 52 rows have no plan.
  EXPECT_EQ(plans, 205);
  EXPECT_EQ(kinds.size(), 156u);
}

// Some generators take style arguments besides the size. The row has to supply these itself,
// because `build` is given nothing but a key.
TEST(FurgenCatalogueWhole, BuildPassesTheRowsSizeAndBoundStyle) {
  const BuildResult open = build("gen_opening_rect");
  // The arguments are the row's width, depth and height in that order. Swapping depth and height
  // would still compile, as they are plain doubles.
  EXPECT_TRUE(same_groups(open.groups, opening_square(900.0, 180.0, 2200.0)));
  EXPECT_TRUE(same_groups(build("gen_pipe_drain_e45").groups, pipe_elbow45(200, 140, 75, "drain")));
  // Leaves out the style, so the supply row must give the same groups as the generator's default.
  EXPECT_TRUE(same_groups(build("gen_pipe_supply_e45").groups, pipe_elbow45(200, 140, 32)));
  // Same size, other style: the groups must differ. This shows that the style reaches the geometry
  // and that the comparison above can tell the two apart.
  EXPECT_FALSE(same_groups(build("gen_pipe_supply_e45").groups, pipe_elbow45(200, 140, 32, "drain")));
  // This row and the next share the size 3600 by 1800 by 850, so only the bound palette separates
  // them.
  EXPECT_TRUE(same_groups(build("gen_counter_l_wood").groups, kit_counter(3600, 1800, 850, "l", "wood")));
  EXPECT_TRUE(same_groups(build("gen_counter_l").groups, kit_counter(3600, 1800, 850, "l", "white")));
  // `build` does not strip the "lib_" prefix; a caller holding a prefixed key has to remove it
  // first.
  EXPECT_THROW(build("lib_gen_sofa_corner"), std::out_of_range);
}

// The kitchen and services rows run their generators at the row's size.
TEST(FurgenCatalogueWhole, KitchenAndServicesRowsBuildTheirGenerators) {
  using Gen = std::function<Groups(double, double, double)>;
  // The returned function outlives this call, so the shape and palette pointers are captured by
  // value; capturing the parameters by reference would leave them dangling. The pointers
  // themselves refer to string literals, which last for the whole run.
  const auto counter = [](const char* s, const char* p) -> Gen {
    return [=](double w, double l, double h) { return kit_counter(w, l, h, s, p); };
  };
  // Works like `counter`, with the last argument of the wall cabinet generator fixed to true for
  // the nine rows that use it.
  const auto wallcab = [](const char* s, const char* p) -> Gen {
    return [=](double w, double l, double h) { return kit_wallcab(w, l, h, s, p, true); };
  };
  // Pairs a key with the call its row should make. The pipe generators that take a style are
  // wrapped in lambdas, because default arguments are not part of a function's type and a `Gen`
  // passes three doubles only. Generators that need no style are listed directly. A key without a
  // palette suffix expects "white".
  const std::vector<std::pair<const char*, Gen>> want{
      {"gen_counter_straight", counter("straight", "white")},
      {"gen_counter_straight_wood", counter("straight", "wood")},
      {"gen_counter_straight_dark", counter("straight", "dark")},
      {"gen_counter_l", counter("l", "white")},
      {"gen_counter_l_wood", counter("l", "wood")},
      {"gen_counter_l_dark", counter("l", "dark")},
      {"gen_counter_u", counter("u", "white")},
      {"gen_counter_u_wood", counter("u", "wood")},
      {"gen_counter_u_dark", counter("u", "dark")},
      {"gen_wallcab_straight", wallcab("straight", "white")},
      {"gen_wallcab_straight_wood", wallcab("straight", "wood")},
      {"gen_wallcab_straight_dark", wallcab("straight", "dark")},
      {"gen_wallcab_l", wallcab("l", "white")},
      {"gen_wallcab_l_wood", wallcab("l", "wood")},
      {"gen_wallcab_l_dark", wallcab("l", "dark")},
      {"gen_wallcab_u", wallcab("u", "white")},
      {"gen_wallcab_u_wood", wallcab("u", "wood")},
      {"gen_wallcab_u_dark", wallcab("u", "dark")},
      {"gen_dist_board_surface", dist_board_surface},
      {"gen_dist_board_flush", dist_board_flush},
      {"gen_pipe_supply", [](double w, double l, double h) { return pipe_straight(w, l, h, "supply"); }},
      {"gen_pipe_supply_e90", [](double w, double l, double h) { return pipe_elbow90(w, l, h, "supply"); }},
      {"gen_pipe_supply_e45", [](double w, double l, double h) { return pipe_elbow45(w, l, h, "supply"); }},
      {"gen_pipe_tee", [](double w, double l, double h) { return pipe_tee(w, l, h, "supply"); }},
      {"gen_pipe_drain", pipe_drain_straight},
      {"gen_pipe_drain_e90", pipe_drain_elbow90},
      {"gen_pipe_drain_e45", [](double w, double l, double h) { return pipe_elbow45(w, l, h, "drain"); }},
      {"gen_pipe_trap", pipe_trap},
      {"gen_pipe_clip", pipe_clip},
      {"gen_gas_pipe", gas_straight},
      {"gen_gas_elbow", gas_elbow90},
      {"gen_gas_valve", gas_valve},
      {"gen_gas_clip", gas_clip},
  };
  for (const auto& [key, gen] : want) {
    SCOPED_TRACE(key);
    // Asserted, because the lookups below need the row: `build` throws for an unknown key, which
    // would end the test with a less direct message.
    ASSERT_TRUE(FURNITURE().contains(key));
    // Must stay a reference: the address is compared with `b.spec` below, and a copy of the row
    // would have a different one.
    const GenModelSpec& row = FURNITURE().at(key);
    const BuildResult b = build(key);
    EXPECT_EQ(&b.spec, &row);
    EXPECT_TRUE(test::meets_contract(b.groups));
    // The depth goes in as the second argument, which the generators call `l`. Sizes may be stored
    // as integers or floats, so they are converted to double before the call.
    EXPECT_TRUE(same_groups(b.groups, gen(row.w.get<double>(), row.d.get<double>(), row.h.get<double>())));
  }
}

// Model keys the application forms from parts: the kitchen runs (no palette
// or "white" gives the plain key) and the wall switches by gangs.
std::vector<std::string> composed_keys() {
  // The loops add 24 kitchen keys, of which 18 are distinct, because an empty palette and "white"
  // give the same one. For example "counter", "l" and "wood" give lib_gen_counter_l_wood, while
  // "white" gives lib_gen_counter_l. The caller puts the result into a set, so the repeats do no
  // harm.
  std::vector<std::string> out;
  for (const char* base : {"counter", "wallcab"})
    for (const char* shape : {"straight", "l", "u"})
      for (const std::string palette : {"", "white", "wood", "dark"})
        out.push_back(std::string("lib_gen_") + base + "_" + shape +
                      (palette.empty() || palette == "white" ? "" : "_" + palette));
  // Adds lib_gen_switch_1 to lib_gen_switch_3. Keys formed at run time cannot be found as whole
  // literals by the source scan, so a new gang count has to be added here by hand.
  for (int gangs = 1; gangs <= 3; ++gangs) out.push_back("lib_gen_switch_" + std::to_string(gangs));
  return out;
}

// Every whole "lib_gen_" or "gen_" key literal in the application's sources.
std::set<std::string> keys_in_sources() {
  std::set<std::string> out;
  // The last character before the closing quote must be a letter or digit. A fragment such as
  // "lib_gen_switch_", which is completed at run time, is therefore skipped instead of being taken
  // for a key.
  const std::regex lit("\"(lib_)?gen_[a-z0-9_]*[a-z0-9]\"");
  // The directory comes from a macro set at build time. If it does not exist, the iterator throws
  // and the test fails instead of scanning nothing.
  for (const auto& e : std::filesystem::recursive_directory_iterator(ORVU_APP_SOURCE_DIR)) {
    const auto ext = e.path().extension();
    // Only .cpp and .h files are read, so a key named in another kind of file goes unnoticed.
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    // The text needs a name of its own: the regex iterator keeps positions inside the string, and
    // a temporary would be gone before the first match is read.
    const std::string text = ss.str();
    // A match includes both quotes, so the first and last characters are cut: the 7 characters of
    // "gen_a" with its quotes become 5. The search is plain text, so a quoted key inside a comment
    // counts too.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), lit); it != std::sregex_iterator(); ++it)
      out.insert(it->str().substr(1, it->str().size() - 2));
  }
  return out;
}

// Walks a JSON value depth first and adds to `out`, so several tables can be gathered into one
// set. Numbers, booleans and nulls are passed over. Unlike the source scan, this takes a string by
// its prefix alone, whatever follows it.
void collect_keys(const Value& v, std::set<std::string>& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s.starts_with("lib_gen_") || s.starts_with("gen_")) out.insert(s);
  } else if (v.is_object()) {
    for (const auto& [k, x] : v.items()) {
      // The member's name is tested here because the recursive call sees only its value; a table
      // may hold model keys in either place.
      if (k.starts_with("lib_gen_") || k.starts_with("gen_")) out.insert(k);
      collect_keys(x, out);
    }
  } else if (v.is_array()) {
    for (const auto& x : v) collect_keys(x, out);
  }
}

// Gathers names from three places, the source literals, the data tables and the composed keys,
// into one set, then looks each up in the catalogue apart from the exempt ones.
TEST(FurgenCatalogueWhole, EveryKeyTheApplicationNamesHasARow) {
  std::set<std::string> named = keys_in_sources();
  // Without this bound a scan that found few or no literals would leave little to check, and the
  // test could pass without covering the sources.
  EXPECT_GT(named.size(), 200u);  // the scan found the sources
  // Listing addresses avoids copying whole tables into the initializer list.
  for (const Value* t :
       {&data::BUILDPARTS(), &data::STRUCTPARTS(), &data::WALL_HANG_Z(), &data::LAMP_MODEL_META()})
    collect_keys(*t, named);
  for (const std::string& k : composed_keys()) named.insert(k);
  // The fit-out's desk anchors name a plain desk beside the catalogued ones;
  // an anchor list only looks for what stands in the room, so a key without
  // a row just never matches.
  const std::set<std::string> anchor_only{"lib_gen_desk"};
  std::vector<std::string> missing;
  for (const std::string& k : named) {
    // Compared before the prefix is removed, so only the exact spelling lib_gen_desk is exempt; a
    // plain gen_desk would still need a row.
    if (anchor_only.count(k)) continue;
    // Catalogue keys have no "lib_" prefix, so its four characters are dropped: lib_gen_counter_l
    // is looked up as gen_counter_l, and gen_counter_l stays as it is.
    const std::string key = k.starts_with("lib_") ? k.substr(4) : k;
    // Keeps the spelling that was found, prefix included, so it can be searched for in the sources
    // or tables as reported.
    if (!FURNITURE().contains(key)) missing.push_back(k);
  }
  EXPECT_EQ(missing, std::vector<std::string>{}) << "named keys without a row: " << joined(missing);
}

// The expected values are written out as numbers, so changing a constant also means changing its
// entry here. A constant that has no entry is not covered.
TEST(FurgenConstants, ColoursAndSizesByValue) {
  // An entry holds the constant's name, its present value and the wanted one. The name is repeated
  // as a string because the loop that compares them sees only values and could not say which
  // constant failed.
  const std::vector<std::pair<const char*, std::pair<Rgb, Rgb>>> colours{
      {"C_KIT_TOP_W", {C_KIT_TOP_W, {228, 226, 222}}},
      {"C_KIT_DOOR_W", {C_KIT_DOOR_W, {243, 241, 236}}},
      {"C_KIT_TOE_W", {C_KIT_TOE_W, {56, 58, 62}}},
      {"C_KIT_TOP_WOOD", {C_KIT_TOP_WOOD, {231, 223, 206}}},
      {"C_KIT_DOOR_WOOD", {C_KIT_DOOR_WOOD, {196, 164, 118}}},
      {"C_KIT_TOE_WOOD", {C_KIT_TOE_WOOD, {104, 80, 58}}},
      {"C_KIT_TOP_DARK", {C_KIT_TOP_DARK, {48, 50, 54}}},
      {"C_KIT_DOOR_DARK", {C_KIT_DOOR_DARK, {72, 74, 78}}},
      {"C_KIT_TOE_DARK", {C_KIT_TOE_DARK, {38, 40, 43}}},
      {"C_BOARD", {C_BOARD, {238, 236, 231}}},
      {"C_WHITE", {C_WHITE, {246, 244, 239}}},
      {"C_BOARD_D", {C_BOARD_D, {176, 174, 170}}},
      {"C_CHROME", {C_CHROME, {196, 200, 204}}},
      {"C_WARN", {C_WARN, {232, 190, 40}}},
      {"C_PPR", {C_PPR, {238, 238, 233}}},
      {"C_PPR_D", {C_PPR_D, {150, 150, 146}}},
      {"C_PPR_C", {C_PPR_C, {86, 138, 178}}},
      {"C_PVC", {C_PVC, {206, 204, 198}}},
      {"C_PVC_D", {C_PVC_D, {150, 148, 143}}},
      {"C_GAS", {C_GAS, {226, 178, 46}}},
      {"C_GAS_D", {C_GAS_D, {120, 92, 24}}},
      {"C_VALVE", {C_VALVE, {196, 168, 96}}},
      {"C_WALNUT", {C_WALNUT, {107, 79, 58}}},
      {"C_OAK", {C_OAK, {198, 166, 120}}},
      {"C_BEIGE", {C_BEIGE, {206, 198, 186}}},
      {"C_MATT", {C_MATT, {238, 234, 226}}},
      {"C_BLUE_GRAY", {C_BLUE_GRAY, {176, 183, 188}}},
      {"C_LINEN", {C_LINEN, {203, 209, 212}}},
      {"C_RUNNER", {C_RUNNER, {146, 151, 156}}},
      {"C_BRASS", {C_BRASS, {176, 142, 86}}},
      {"C_DARK", {C_DARK, {72, 66, 60}}},
      {"C_CERAMIC", {C_CERAMIC, {243, 242, 238}}},
      {"C_SEAT", {C_SEAT, {230, 229, 224}}},
      {"C_PANEL", {C_PANEL, {78, 82, 86}}},
      {"C_LED", {C_LED, {110, 200, 220}}},
      {"C_CURTAIN", {C_CURTAIN, {196, 190, 180}}},
      {"C_SHEER", {C_SHEER, {237, 238, 237}}},
      {"C_BLIND", {C_BLIND, {207, 201, 191}}},
      {"C_RAIL", {C_RAIL, {178, 174, 168}}},
      {"C_GLASS", {C_GLASS, {206, 216, 220}}},
      {"C_FRAME", {C_FRAME, {58, 60, 62}}},
      {"C_STONE", {C_STONE, {224, 222, 217}}},
      {"C_MIRROR", {C_MIRROR, {222, 232, 238}}},
      {"C_SCREEN", {C_SCREEN, {26, 27, 30}}},
      {"C_AC", {C_AC, {240, 240, 238}}},
      {"C_AC_DARK", {C_AC_DARK, {150, 152, 154}}},
      {"C_BOTTLE", {C_BOTTLE, {54, 82, 60}}},
      {"C_BOTTLE_RED", {C_BOTTLE_RED, {104, 44, 50}}},
      {"C_RUG_WOOL", {C_RUG_WOOL, {203, 194, 178}}},
      {"C_RUG_WOOL_B", {C_RUG_WOOL_B, {170, 160, 144}}},
      {"C_RUG_SHAG", {C_RUG_SHAG, {236, 230, 219}}},
      {"C_RUG_RED", {C_RUG_RED, {146, 62, 54}}},
      {"C_RUG_CREAM", {C_RUG_CREAM, {226, 214, 190}}},
      {"C_RUG_NAVY", {C_RUG_NAVY, {46, 62, 92}}},
      {"C_RUG_GOLD", {C_RUG_GOLD, {198, 160, 96}}},
      {"C_RUG_GRAY", {C_RUG_GRAY, {118, 124, 130}}},
      {"C_RUG_TASSEL", {C_RUG_TASSEL, {228, 219, 202}}},
      {"C_ART_FRAME", {C_ART_FRAME, {58, 56, 54}}},
      {"C_ART_FRAME_WOOD", {C_ART_FRAME_WOOD, {176, 146, 106}}},
      {"C_ART_MAT", {C_ART_MAT, {243, 240, 233}}},
      {"C_ART_SKY", {C_ART_SKY, {172, 192, 205}}},
      {"C_ART_SEA", {C_ART_SEA, {116, 146, 158}}},
      {"C_ART_SAND", {C_ART_SAND, {214, 198, 168}}},
      {"C_ART_HILL", {C_ART_HILL, {96, 106, 108}}},
      {"C_ART_SUN", {C_ART_SUN, {222, 188, 140}}},
      {"C_ART_INK", {C_ART_INK, {54, 58, 62}}},
      {"C_ART_RED", {C_ART_RED, {176, 86, 68}}},
      {"C_ART_GOLD", {C_ART_GOLD, {198, 168, 108}}},
      {"C_STONE_DARK", {C_STONE_DARK, {74, 73, 71}}},
      {"C_LED_STRIP", {C_LED_STRIP, {150, 198, 226}}},
      {"C_FRUIT_RED", {C_FRUIT_RED, {176, 54, 44}}},
      {"C_FRUIT_ORG", {C_FRUIT_ORG, {228, 140, 52}}},
      {"C_FRUIT_YEL", {C_FRUIT_YEL, {226, 202, 96}}},
      {"C_FRUIT_GRN", {C_FRUIT_GRN, {150, 168, 74}}},
      {"C_FRUIT_PUR", {C_FRUIT_PUR, {108, 74, 122}}},
      {"C_BREAD", {C_BREAD, {208, 162, 96}}},
      {"C_RATTAN", {C_RATTAN, {186, 148, 96}}},
      {"C_STONE_W", {C_STONE_W, {232, 231, 228}}},
      {"C_TVW_CREAM", {C_TVW_CREAM, {233, 226, 214}}},
      {"C_TVW_OAK", {C_TVW_OAK, {192, 158, 112}}},
      {"C_TVW_WALNUT", {C_TVW_WALNUT, {108, 80, 58}}},
      {"C_TVW_SLAT", {C_TVW_SLAT, {156, 124, 84}}},
      {"C_TVW_STONE", {C_TVW_STONE, {232, 229, 223}}},
      {"C_TVW_MARBLE", {C_TVW_MARBLE, {226, 227, 229}}},
      {"C_TVW_TRAV", {C_TVW_TRAV, {219, 210, 193}}},
      {"C_TVW_GRAY", {C_TVW_GRAY, {146, 143, 138}}},
      {"C_TVW_BLACK", {C_TVW_BLACK, {42, 43, 45}}},
      {"C_TVW_BEZEL", {C_TVW_BEZEL, {28, 29, 31}}},
      {"C_TVW_SHELF", {C_TVW_SHELF, {54, 52, 50}}},
      {"C_TVW_LED", {C_TVW_LED, {168, 206, 230}}},
      {"C_TVW_GLASS", {C_TVW_GLASS, {198, 214, 216}}},
      {"C_SHOWER_GLASS", {C_SHOWER_GLASS, {212, 222, 226}}},
      {"C_SHOWER_FROST", {C_SHOWER_FROST, {228, 233, 235}}},
      {"C_SHOWER_TRAY", {C_SHOWER_TRAY, {247, 246, 243}}},
      {"C_SHOWER_BLACK", {C_SHOWER_BLACK, {40, 42, 44}}},
      {"C_SHOWER_DRAIN", {C_SHOWER_DRAIN, {152, 156, 160}}},
      {"C_SHOWER_HEAD_DARK", {C_SHOWER_HEAD_DARK, {34, 36, 38}}},
      {"C_VAN_CREAM", {C_VAN_CREAM, {238, 231, 218}}},
      {"C_VAN_MARBLE", {C_VAN_MARBLE, {231, 229, 224}}},
      {"C_VAN_GRAY", {C_VAN_GRAY, {82, 86, 90}}},
      {"C_VAN_GRAPHITE", {C_VAN_GRAPHITE, {52, 56, 60}}},
      {"C_VAN_DRAIN", {C_VAN_DRAIN, {120, 124, 128}}},
      {"C_STOVE_TOP", {C_STOVE_TOP, {232, 228, 220}}},
      {"C_HOB", {C_HOB, {38, 40, 44}}},
      {"C_BURNER", {C_BURNER, {76, 72, 68}}},
      {"C_ELEC_BODY", {C_ELEC_BODY, {247, 246, 243}}},
      {"C_ELEC_KEY", {C_ELEC_KEY, {236, 234, 229}}},
      {"C_ELEC_HOLE", {C_ELEC_HOLE, {46, 46, 48}}},
      {"C_ELEC_MARK", {C_ELEC_MARK, {186, 184, 179}}},
      {"C_FAN_BODY", {C_FAN_BODY, {242, 241, 237}}},
      {"C_FAN_DARK", {C_FAN_DARK, {86, 88, 92}}},
      {"C_DOOR_FRAME", {C_DOOR_FRAME, {232, 224, 214}}},
      {"C_DOOR_PANEL", {C_DOOR_PANEL, {244, 238, 228}}},
      {"C_DOOR_PANEL2", {C_DOOR_PANEL2, {235, 228, 216}}},
      {"C_LOCK_BODY", {C_LOCK_BODY, {62, 64, 68}}},
      {"C_WIN_ALU", {C_WIN_ALU, {176, 180, 184}}},
      {"C_WIN_ALU_DK", {C_WIN_ALU_DK, {104, 108, 112}}},
      {"C_WIN_WOOD", {C_WIN_WOOD, {168, 130, 86}}},
      {"C_OPEN_TRIM", {C_OPEN_TRIM, {240, 234, 224}}},
      {"C_OPEN_TRIM2", {C_OPEN_TRIM2, {221, 212, 197}}},
      {"C_OPEN_IRON", {C_OPEN_IRON, {54, 58, 62}}},
      {"C_RAIL_STEEL", {C_RAIL_STEEL, {178, 182, 188}}},
      {"C_RAIL_ALU", {C_RAIL_ALU, {156, 158, 162}}},
      {"C_RAIL_IRON", {C_RAIL_IRON, {44, 45, 48}}},
      {"C_RAIL_WOOD", {C_RAIL_WOOD, {140, 100, 64}}},
      {"C_RAIL_GLASS", {C_RAIL_GLASS, {200, 218, 224}}},
      {"C_FENCE_BRICK", {C_FENCE_BRICK, {158, 94, 72}}},
      {"C_FENCE_MORTAR", {C_FENCE_MORTAR, {206, 199, 188}}},
      {"C_FENCE_STONE", {C_FENCE_STONE, {198, 195, 188}}},
      {"C_FENCE_STONE_D", {C_FENCE_STONE_D, {146, 144, 138}}},
      {"C_FENCE_CONC", {C_FENCE_CONC, {188, 187, 182}}},
      {"C_FENCE_CONC_D", {C_FENCE_CONC_D, {148, 148, 144}}},
      {"C_FENCE_WOOD", {C_FENCE_WOOD, {152, 110, 70}}},
      {"C_FENCE_WOOD_D", {C_FENCE_WOOD_D, {108, 76, 46}}},
      {"C_FENCE_IRON", {C_FENCE_IRON, {46, 47, 50}}},
      {"C_FENCE_BAMBOO", {C_FENCE_BAMBOO, {198, 178, 114}}},
      {"C_FENCE_PLASTER", {C_FENCE_PLASTER, {238, 236, 230}}},
      {"C_FENCE_TILE", {C_FENCE_TILE, {84, 90, 94}}},
      {"C_GATE_BRICK", {C_GATE_BRICK, {166, 98, 74}}},
      {"C_GATE_CAP", {C_GATE_CAP, {208, 202, 192}}},
      {"C_GATE_STONE", {C_GATE_STONE, {202, 199, 192}}},
      {"C_GATE_CONC", {C_GATE_CONC, {196, 195, 190}}},
      {"C_GATE_PLASTER", {C_GATE_PLASTER, {238, 235, 228}}},
      {"C_GATE_WOOD", {C_GATE_WOOD, {124, 84, 52}}},
      {"C_GATE_IRON", {C_GATE_IRON, {42, 43, 47}}},
      {"C_GATE_CARVE", {C_GATE_CARVE, {236, 232, 224}}},
      {"C_GATE_CARVE_D", {C_GATE_CARVE_D, {168, 164, 156}}},
      {"C_GATE_TILE", {C_GATE_TILE, {78, 84, 88}}},
      {"C_GATE_GLASS", {C_GATE_GLASS, {186, 200, 206}}},
      {"C_ROAD_ASPHALT", {C_ROAD_ASPHALT, {84, 86, 90}}},
      {"C_ROAD_CEMENT", {C_ROAD_CEMENT, {154, 151, 142}}},
      {"C_ROAD_SIDEWALK", {C_ROAD_SIDEWALK, {189, 184, 174}}},
      {"C_ROAD_COBBLE", {C_ROAD_COBBLE, {156, 154, 148}}},
      {"C_ROAD_GRAVEL", {C_ROAD_GRAVEL, {182, 176, 164}}},
      {"C_ROAD_DECK", {C_ROAD_DECK, {168, 130, 86}}},
      {"C_ROAD_CURB", {C_ROAD_CURB, {198, 196, 190}}},
      {"C_ROAD_CURB_D", {C_ROAD_CURB_D, {162, 160, 154}}},
      {"C_ROAD_MARK", {C_ROAD_MARK, {238, 236, 228}}},
      {"C_ROAD_JOINT", {C_ROAD_JOINT, {96, 94, 90}}},
      {"C_ROAD_EDGE", {C_ROAD_EDGE, {150, 146, 138}}},
      {"C_LEAF_DEEP", {C_LEAF_DEEP, {56, 82, 56}}},
      {"C_LEAF_MID", {C_LEAF_MID, {86, 118, 66}}},
      {"C_LEAF_LIGHT", {C_LEAF_LIGHT, {128, 152, 96}}},
      {"C_LEAF_SAGE", {C_LEAF_SAGE, {126, 140, 116}}},
      {"C_PETAL_ROSE", {C_PETAL_ROSE, {198, 62, 74}}},
      {"C_PETAL_PURP", {C_PETAL_PURP, {146, 122, 176}}},
      {"C_PETAL_BLUE", {C_PETAL_BLUE, {148, 156, 202}}},
      {"C_PETAL_YEL", {C_PETAL_YEL, {226, 190, 92}}},
      {"C_PETAL_WHT", {C_PETAL_WHT, {240, 236, 226}}},
      {"C_PLUME", {C_PLUME, {214, 198, 166}}},
      {"C_BAMBOO", {C_BAMBOO, {168, 158, 96}}},
      {"C_GRASS_YEL", {C_GRASS_YEL, {170, 162, 114}}},
      {"C_BARK", {C_BARK, {94, 78, 62}}},
      {"C_POST_IRON", {C_POST_IRON, {46, 48, 52}}},
      {"C_POST_ALU", {C_POST_ALU, {188, 192, 196}}},
      {"C_POST_RED", {C_POST_RED, {150, 50, 42}}},
      {"C_POST_GLASS", {C_POST_GLASS, {252, 238, 204}}},
      {"C_POST_GLASS_C", {C_POST_GLASS_C, {236, 243, 250}}},
      {"C_SOLAR_CELL", {C_SOLAR_CELL, {26, 32, 48}}},
  };
  // Unlike the colours, these are flat triples of name, present value and wanted value. `KIT_TOP`
  // is the same 850 that the counter rows above are built with, and `OPEN_FD` the same 180 as the
  // depth of gen_opening_rect.
  const std::vector<std::tuple<const char*, double, double>> sizes{
      {"KIT_TOP", KIT_TOP, 850.0},
      {"KIT_TOP_T", KIT_TOP_T, 40.0},
      {"KIT_RUN_D", KIT_RUN_D, 600.0},
      {"KIT_TOE", KIT_TOE, 100.0},
      {"KIT_TOE_IN", KIT_TOE_IN, 60.0},
      {"KIT_WALL_BOT", KIT_WALL_BOT, 1400.0},
      {"KIT_WALL_TOP", KIT_WALL_TOP, 2100.0},
      {"KIT_WALL_D", KIT_WALL_D, 350.0},
      {"KIT_HOOD_W", KIT_HOOD_W, 900.0},
      {"KIT_SINK_D", KIT_SINK_D, 420.0},
      {"KIT_HOB_W", KIT_HOB_W, 720.0},
      {"KIT_HOB_D", KIT_HOB_D, 400.0},
      {"TV_W", TV_W, 1450.0},
      {"TV_H", TV_H, 840.0},
      {"TV_BOTTOM", TV_BOTTOM, 750.0},
      {"TV_PAD", TV_PAD, 45.0},
      {"TV_LINER_IN", TV_LINER_IN, 10.0},
      {"TV_NICHE_Y", TV_NICHE_Y, 8.0},
      {"TV_MOUNT_GAP", TV_MOUNT_GAP, 5.0},
      {"SHOWER_H", SHOWER_H, 2000.0},
      {"SHOWER_TRAY_H", SHOWER_TRAY_H, 60.0},
      {"SHOWER_GLASS_T", SHOWER_GLASS_T, 10.0},
      {"PANEL_W", PANEL_W, 86.0},
      {"PANEL_T", PANEL_T, 10.0},
      {"DOOR_H", DOOR_H, 2000.0},
      {"DOOR_T", DOOR_T, 40.0},
      {"FRAME_W", FRAME_W, 110.0},
      {"FRAME_D", FRAME_D, 28.0},
      {"WIN_FW", WIN_FW, 60.0},
      {"WIN_FD", WIN_FD, 70.0},
      {"WIN_T", WIN_T, 3.0},
      {"OPEN_FT", OPEN_FT, 120.0},
      {"OPEN_FD", OPEN_FD, 180.0},
      {"_GATE_MITRE", _GATE_MITRE, 40.0},
      {"_COP_OUT", _COP_OUT, 30.0},
      {"_GATE_TILE_H", _GATE_TILE_H, 0.065},
      {"_GATE_LEAF_OUT", _GATE_LEAF_OUT, 62.0},
      {"_CURVE_R_IN", _CURVE_R_IN, 1.5},
      {"_CURVE_SEG", _CURVE_SEG, 14.0},
  };
  // Expectations, not assertions, so one run reports all the colours that differ.
  for (const auto& [name, v] : colours) EXPECT_EQ(v.first, v.second) << name;
  // The comparison is exact, with no tolerance. A constant worked out by arithmetic could differ
  // in its last bits from the literal here and fail, though it prints the same.
  for (const auto& [name, got, want] : sizes) EXPECT_EQ(got, want) << name;
  // Tables of colours and lengths.
  EXPECT_EQ(BOOK_COLS[0], (Rgb{150, 58, 54}));
  // Only indices 0 and 6 are compared; a change to a colour between them is not noticed here.
  EXPECT_EQ(BOOK_COLS[6], (Rgb{176, 168, 150}));
  // Checks the two ends of the table, key and thickness together, which also fixes which entries
  // come first and last.
  EXPECT_EQ(TVWALL_BACK_T.front(), (std::pair<std::string_view, double>{"gen_tvwall_stone", 60.0}));
  EXPECT_EQ(TVWALL_BACK_T.back(), (std::pair<std::string_view, double>{"gen_tvwall_frame", 60.0}));
  // A palette joins colours, compared by value, with materials, held as pointers.
  const KitPalette& wood = _kit_palette("wood");
  EXPECT_EQ(wood.door, C_KIT_DOOR_WOOD);
  EXPECT_EQ(wood.top, C_KIT_TOP_WOOD);
  EXPECT_EQ(wood.pull, C_BRASS);
  EXPECT_EQ(wood.toe, C_KIT_TOE_WOOD);
  // Compares pointers, so the palette must refer to the preset inside `MAT()` itself. An equal
  // copy would fail, and the presets must not move once a palette points at them.
  EXPECT_EQ(wood.door_m, &MAT()["wood_light"]);
  EXPECT_EQ(wood.pull_m, &MAT()["metal_brass"]);
  // White differs from wood in more than its colours: the pulls are chrome instead of brass, and
  // the doors use the plastic preset instead of light wood.
  const KitPalette& white = _kit_palette("white");
  EXPECT_EQ(white.door, C_KIT_DOOR_W);
  EXPECT_EQ(white.top, C_KIT_TOP_W);
  EXPECT_EQ(white.pull, C_CHROME);
  EXPECT_EQ(white.toe, C_KIT_TOE_W);
  EXPECT_EQ(white.door_m, &MAT()["plastic"]);
  EXPECT_EQ(white.pull_m, &MAT()["chrome"]);
  // For the dark palette only the door, top and toe colours are compared; its pull colour and both
  // materials are left unchecked.
  EXPECT_EQ(_kit_palette("dark").door, C_KIT_DOOR_DARK);
  EXPECT_EQ(_kit_palette("dark").top, C_KIT_TOP_DARK);
  EXPECT_EQ(_kit_palette("dark").toe, C_KIT_TOE_DARK);
}

}  // namespace
}  // namespace orvu::furgen
