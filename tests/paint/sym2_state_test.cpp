// Every second-set painter, with every option set the tables bind to it, in
// ordinary, degenerate and huge boxes: the painter state comes back as it
// was, saves and restores balance, and a box that is not finite draws nothing.

#include "render/sym_furniture2.h"
#include "render/sym_prims.h"
#include "sym2_helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace sym2_test;
using sym_test::State;
using sym_test::UnbalancedWatch;

namespace {

// Each second-set painter with its defaults and every option set bound to it.
std::vector<R::BoundPainter> bindings() {
  std::vector<R::BoundPainter> out;
  const auto set = second_set();
  for (const R::SymbolPainter* s : set) out.push_back(R::_bind(*s, Value::object()));
  for (const auto& [key, fn] : R::_PLAN_SYMBOL().rows())
    for (const R::SymbolPainter* s : set)
      if (&fn.painter() == s) out.push_back(fn);
  return out;
}

}  // namespace

TEST(Sym2State, EveryPainterHandsThePainterBack) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> boxes[] = {{900, 600}, {0, 0},     {0, 500},  {500, 0},
                                             {3, 2},     {1e5, 4e4}, {60, 3000}};
  const auto all = bindings();
  ASSERT_GT(all.size(), 100u);
  QImage img = sym_test::blank(120, 120);
  QPainter p(&img);
  p.setPen(QPen(QColor(1, 2, 3), 4, Qt::DotLine));
  p.setBrush(QColor(9, 8, 7));
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(60, 60);
  p.rotate(30);
  p.scale(0.05, 0.05);
  const State before = State::of(p);
  UnbalancedWatch watch;
  for (const R::BoundPainter& fn : all)
    for (const auto& [w, d] : boxes) {
      SCOPED_TRACE(fn.painter().name + " " + fn.kw().dump() + " " + std::to_string(w) + "x" +
                   std::to_string(d));
      EXPECT_NO_THROW(call(p, fn, w, d));
      EXPECT_EQ(State::of(p), before);
    }
  EXPECT_EQ(watch.warnings(), 0);
  p.end();

  // A box that is not all finite numbers draws nothing and changes nothing.
  QImage clean = sym_test::blank(60, 60);
  QPainter q(&clean);
  q.translate(30, 30);
  const State start = State::of(q);
  for (const R::BoundPainter& fn : all)
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
      fn(q, -50, -50, 50, 50, bad, 100, Qt::red, Qt::blue);
      fn(q, -50, bad, 50, 50, 100, 100, Qt::red, Qt::blue);
      EXPECT_EQ(State::of(q), start);
    }
  q.end();
  EXPECT_EQ(clean, sym_test::blank(60, 60));
}

TEST(Sym2State, CountsThatFollowSizesAreCapped) {
  // Slat bands grow with the wall's width, door divisions with an arm's length.
  EXPECT_EQ(R::tvwall_slats(-5e8, 1e9, 0).n, R::SYM_MARKS_MAX);
  EXPECT_EQ(R::tvwall_slats(-5e299, 1e300, 0).n, R::SYM_MARKS_MAX);
  EXPECT_EQ(R::tvwall_slats(-1e300, 2e300, 1).drawn.size(), 0u);
  const auto runs = R::_kit_plan_runs(-0.5, -5e8, 0.5, 5e8, 1, 1e9, "u");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(R::kit_door_count(runs[1], 1, 0.155), R::SYM_MARKS_MAX);
  // Such an item still paints in good time.
  Canvas c{100, 100, 1e-7};
  EXPECT_GT(sym_test::ink(draw(c, "_plan_kit_counter", {{"shape", "u"}}, 1, 1e9)), 0);
  EXPECT_NO_THROW(draw(c, "_plan_tvwall", {{"kind", "slat"}}, 1e9, 280));
}
