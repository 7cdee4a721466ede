// Binding of the second-set painters: defaults for options not bound, the
// lamp key set, options that do not convert, and the dispatch's fallback to
// the model outline when a symbol fails.

#include "render/sym_furniture2.h"
#include "render/symbols.h"
#include "sym2_helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace sym2_test;
using sym_test::State;
using sym_test::UnbalancedWatch;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A model record drawn by the dispatch with `symbols`, 600 x 400 mm at 0.5 px/mm.
QImage dispatch(const std::string& plan, const R::KeyTable<R::BoundPainter>& symbols) {
  const Value fi{{"kind", "model"}, {"plan", plan}, {"color", "#D03020"}, {"accent", "#2040C0"}};
  Canvas c{400, 300, 0.5};
  return c.paint([&](QPainter& p) { R::_top_detail(p, fi, 600, 400, nullptr, symbols); });
}

}  // namespace

TEST(Sym2Binding, LampKeysAreTheModelRowsOfTheFourLampPainters) {
  const std::set<std::string> lamp_painters = {"_plan_lamp_round", "_plan_chandelier", "_plan_lamp_floor",
                                               "_plan_lantern"};
  std::set<std::string> by_rule;
  for (const auto& [key, row] : R::_MODEL_PLAN().rows())
    if (lamp_painters.contains(row.painter->name)) by_rule.insert(key);
  EXPECT_EQ(by_rule, R::_PLAN_LAMP_TAGS());
  EXPECT_EQ(by_rule.size(), 7u);
  EXPECT_TRUE(R::_PLAN_SYMBOL().contains("rug_round"));
  EXPECT_FALSE(R::_PLAN_LAMP_TAGS().contains("rug_round"));
}

TEST(Sym2Binding, EmptyOptionSetDrawsTheDefaultsAndBindingsStayApart) {
  Canvas c{200, 200, 0.2};
  for (const R::SymbolPainter* s : second_set()) {
    SCOPED_TRACE(s->name);
    EXPECT_EQ(draw(c, s->name, Value::object(), 700, 500), draw(c, s->name, s->defaults, 700, 500));
  }
  // Two bindings of one painter draw with their own options.
  const R::BoundPainter two = R::_sym(painter("_plan_lamp_round"), {{"rings", 2}});
  const R::BoundPainter four = R::_sym(painter("_plan_lamp_round"), {{"rings", 4}});
  const QImage a = c.paint([&](QPainter& p) { call(p, two, 800, 800); });
  const QImage b = c.paint([&](QPainter& p) { call(p, four, 800, 800); });
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c.paint([&](QPainter& p) { call(p, two, 800, 800); }));
}

TEST(Sym2Binding, CountsThatAreNotWholeAreTruncated) {
  Canvas c{300, 300, 0.25};
  struct Case {
    const char* painter;
    Value whole, part;
  };
  const Case cases[] = {
      {"_plan_elec", {{"kind", "switch"}, {"n", 2}}, {{"kind", "switch"}, {"n", 2.7}}},
      {"_plan_elec", {{"kind", "switch"}, {"n", 1}}, {{"kind", "switch"}, {"n", -0.5}}},
      {"_plan_tv_console", {{"drawers", 2}}, {{"drawers", 2.9}}},
      {"_plan_art", {{"panels", 3}}, {{"panels", 3.5}}},
      {"_plan_tvwall", {{"kind", "slat"}, {"slats", 12}}, {{"kind", "slat"}, {"slats", 12.7}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.painter) + " " + k.part.dump());
    EXPECT_EQ(draw(c, k.painter, k.part, 1000, 600), draw(c, k.painter, k.whole, 1000, 600));
  }
  // Gangs: truncated, then held to 1..3.
  const std::pair<Value, std::int64_t> gangs[] = {{0, 1}, {-4, 1}, {2.7, 2}, {5, 3}, {true, 1}, {3.99, 3}};
  for (const auto& [n, want] : gangs) EXPECT_EQ(R::elec_gangs(Value{{"n", n}}), want) << n.dump();
  EXPECT_THROW(R::elec_gangs(Value{{"n", NaN}}), std::invalid_argument);
  EXPECT_THROW(R::elec_gangs(Value{{"n", "2"}}), std::invalid_argument);
}

TEST(Sym2Binding, SymbolsThatFailDrawNothingAndTheDispatchShowsTheOutline) {
  struct Case {
    const char* painter;
    Value kw;
  };
  const Case cases[] = {
      {"_plan_lamp_round", {{"bogus", 1}}},                // not an option of the painter
      {"_plan_pillows", {{"n", 0}}},                       // no slot width
      {"_plan_screen", {{"panels", 0}}},                   // no leaf width
      {"_plan_screen", {{"panels", -2}}},                  // no first point
      {"_plan_elec", {{"kind", "switch"}, {"n", "two"}}},  // count that does not convert
      {"_plan_elec", {{"kind", "switch"}, {"n", NaN}}},    //
      {"_plan_sofa_corner", {{"back_t", "thick"}}},        // size that does not convert
      {"_plan_bench", {{"seats", 2.5}}},                   // more than two seats, not whole
      {"_plan_rug_round", {{"rings", "0.5"}}},             // not a list of factors
      {"_plan_chandelier", {{"arms", 4.5}}},               // arm count not whole
  };
  R::KeyTable<R::BoundPainter> none;
  const QImage outline = dispatch("k", none);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.painter) + " " + k.kw.dump());
    const R::BoundPainter fn = R::_bind(painter(k.painter), k.kw);
    QImage img = sym_test::blank(50, 50);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 3));
    p.setBrush(Qt::blue);
    p.translate(25, 25);
    const State before = State::of(p);
    UnbalancedWatch watch;
    EXPECT_THROW(call(p, fn, 40, 40), std::invalid_argument);
    EXPECT_EQ(State::of(p), before);
    EXPECT_EQ(watch.warnings(), 0);
    p.end();
    EXPECT_EQ(img, sym_test::blank(50, 50));  // nothing drawn before the failure

    R::KeyTable<R::BoundPainter> symbols;
    symbols.put("k", fn);
    EXPECT_EQ(dispatch("k", symbols), outline);
  }
  // The same painters with sound options draw their symbols.
  R::KeyTable<R::BoundPainter> good;
  good.put("k", R::_bind(painter("_plan_pillows"), {{"n", 2}}));
  EXPECT_NE(dispatch("k", good), outline);
}
