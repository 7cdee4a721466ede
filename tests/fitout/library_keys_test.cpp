// Every model a room template or style asks for is placeable through the
// substitution table, or its kind is named as one the library lacks.

#include "autogen/groups.h"
#include "autogen/specs.h"
#include "autogen/whole_house.h"

#include "data/furniture.h"
#include "data/tables_floor.h"
#include "fitout_fixture.h"
#include "flat_corpus.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace D = orvu::data;
using orvu::Value;

namespace {

// Walks each listed room kind, level and style through the template and spec tables and gathers
// the keys that neither resolve to a pickable model nor belong to a kind reported as absent. The
// later tests look at results: a kitchen plan has to list the fridge as missing, and a bathroom
// has to ask for a shower that can be picked. Each test sets up the baked registry before its
// first lookup.
constexpr const char* KINDS[] = {"客厅", "餐厅", "主卧", "次卧", "儿童房", "书房", "厨房",
                                 "卫生间", "玄关", "阳台", "储物间", "衣帽间", "过道", "其他"};
constexpr const char* LEVELS[] = {"simple", "standard", "luxury"};

}  // namespace

TEST(LibraryKeys, EveryAskedKeyResolvesOrNamesItsKind) {
  orvu::test::baked_model_registry();
  // The label holds kind, level and style but not the area, so a key failing at both 6 and 30 is
  // listed once.
  std::set<std::string> bad;
  const auto check = [&](const std::string& where, const std::string& key) {
    // Pickability is judged on the substitute from _present, but the absent kind is looked up by
    // the key as asked.
    if (!D::pickable(A::_present(key)) && A::absent_kind(key).empty()) bad.insert(where + " " + key);
  };
  for (const char* kind : KINDS)
    for (const char* level : LEVELS) {
      // A kind may have no template at a level; its specs are still checked below.
      if (const auto* t = A::template_of(kind, level))
        for (const auto& [key, mode] : *t) check(std::string(kind) + "/" + level, key);
      std::vector<std::optional<std::string>> styles{std::nullopt};
      for (const std::string& s : D::STYLE_ORDER()) styles.push_back(s);
      for (const auto& style : styles)
        for (const double area : {6.0, 30.0})
          for (const Value& sp : A::specs_for(kind, level, area, style, false))
            check(std::string(kind) + "/" + level + "/" + style.value_or("-"), sp["key"].get<std::string>());
    }
  EXPECT_EQ(bad, std::set<std::string>{});
  // A kind the library has: no absent kind; one it lacks: named.
  EXPECT_EQ(A::absent_kind("lib_wau50ygfvt"), "");
  EXPECT_EQ(A::absent_kind("lib_8sjrm8fnhh"), "冰箱");
  // An unknown key also gives an empty kind, so the check above reports a mistyped key instead of
  // excusing it.
  EXPECT_EQ(A::absent_kind("lib_no_such_model"), "");
}

TEST(LibraryKeys, AKitchenNamesTheFridgeItLacksNotSpace) {
  orvu::test::baked_model_registry();
  for (const auto& f : orvu::test::corpus::hand_drawn()) {
    if (f.name != "galley") continue;
    orvu::models::Project p{"x"};
    orvu::test::corpus::build(p, f);
    for (const char* level : LEVELS) {
      const Value plan = A::plan_for(p, level);
      // Without this flag a plan that lost its kitchen would pass, as the loop would check
      // nothing.
      bool kitchen = false;
      for (const Value& rp : plan["rooms"]) {
        if (rp["type"] != "厨房") continue;
        kitchen = true;
        EXPECT_NE(std::find(rp["missing"].begin(), rp["missing"].end(), Value("冰箱")), rp["missing"].end()) << level;
        // A lack belongs in "missing" alone; a skipped key has to be of a kind the library does
        // have.
        for (const Value& k : rp["skipped"]) EXPECT_TRUE(A::absent_kind(k.get<std::string>()).empty()) << k;
      }
      EXPECT_TRUE(kitchen);
      const std::string text = A::plan_summary(plan);
      EXPECT_NE(text.find("模型库中没有：冰箱"), std::string::npos) << text;
      EXPECT_EQ(text.find("未知模型"), std::string::npos) << text;
    }
  }
}

TEST(LibraryKeys, EveryLevelsBathroomAsksForAShower) {
  orvu::test::baked_model_registry();
  for (const char* level : LEVELS) {
    const auto specs = A::specs_for("卫生间", level, 4.0);
    EXPECT_TRUE(std::any_of(specs.begin(), specs.end(), [](const Value& sp) {
      // The key is tested without _present, so the spec itself must already carry a pickable
      // model.
      return sp["mode"] == "shower" && D::pickable(sp["key"].get<std::string>());
    })) << level;
  }
}
