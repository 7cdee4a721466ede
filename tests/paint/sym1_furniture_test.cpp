// Furniture symbols of the first set: the worked values of each painter as
// outline ink (or its absence) at given local coordinates, and every painter
// of the set handing the painter state back, degenerate boxes included.

#include "models/records.h"
#include "render/painter_consts.h"
#include "render/symbol_tables.h"
#include "render/symbols.h"
#include "sym1_helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace R = orvu::render;
namespace M = orvu::models;
using orvu::Value;
using namespace sym_test;

namespace {

// Coordinates are plan millimetres from the box's middle, x to the right and y downward as in Qt.
// A false `line` only says that no pixel near the spot has the outline colour; a fill of another
// colour there does not matter.
struct Spot {
  double x, y;
  bool line;  // an outline passes here (or, false, none does)
};

// Filled by position, so a case that leaves out `r` gets 1. The same `w` and `d` give the painter
// its box and set the drawing scale, so spots have to be worked out again when a size changes.
struct Case {
  const char* name;
  double w, d;
  Value opt;
  std::vector<Spot> spots;
  int r = 1;  // pixels searched around each spot (dashed lines need more)
};

// An unknown name throws with that name as the message, so a misspelt or unregistered symbol fails
// its test readably instead of dereferencing null.
const R::SymbolPainter& painter(const char* name) {
  const R::SymbolPainter* s = R::symbol_painter(name);
  if (!s) throw std::logic_error(name);
  return *s;
}

// The painter bound to the options, drawn so that its box spans 400 pixels.
QImage draw(const Case& k, const Canvas& c) {
  // Binding takes the options alone, so these cases draw without a furniture item.
  const R::BoundPainter fn = R::_bind(painter(k.name), k.opt);
  return c.paint([&](QPainter& p) {
    // Corners and size are passed separately and have to agree. Red and blue just fill the two
    // colour arguments: the spots look for `_SIL_LINE`.
    fn(p, -k.w / 2, -k.d / 2, k.w / 2, k.d / 2, k.w, k.d, QColor(200, 30, 30), QColor(30, 30, 200));
  });
}

// Each case is drawn once and all its spots are searched in that one image. The expectations do
// not abort, so one run reports every wrong spot along with its options.
void check(const std::vector<Case>& cases) {
  for (const Case& k : cases) {
    // The longer side takes 400 of the 560 pixels, which leaves 80 on each side for parts that
    // pass the box. A 1000 mm box gives 0.4 px per mm, so a spot at x = -555 falls in column 58.
    // Keep spots inside the image: `has` skips pixels beyond it, and a spot expected to be empty
    // would then pass without testing anything.
    const Canvas c{560, 560, 400.0 / std::max(k.w, k.d)};
    const QImage img = draw(k, c);
    for (const Spot& s : k.spots)
      EXPECT_EQ(c.has(img, s.x, s.y, R::_SIL_LINE, k.r), s.line)
          << k.name << " " << k.opt.dump() << " at (" << s.x << ", " << s.y << ")";
  }
}

// An empty object, so cases using it pin what a painter draws when no option is given.
const Value none = Value::object();

}  // namespace

// Paired cases isolate one option. On the 1500 mm bed the line at x = 27.9 belongs to the second
// pillow, since it goes with one pillow, while the line at -409.2 goes only with zero. The last
// case turns the frame on and the throw off, and checks a line gained at (-705, -930) and one lost
// at y = 440.
TEST(SymFurniture, Beds) {
  check({
      {"_plan_bed_single", 1000, 2000, none,
       {{0, -910, true}, {-504, 600, true}, {0, 170, true}, {0, 300, false}, {-445, -940, true},
        {-153.7, -940, false}}},
      {"_plan_bed_double", 1800, 2000, none,
       {{29.7, -940, true}, {0, -940, false}, {54, -700, true}, {20, -700, false}, {0, 90, true}}},
      {"_plan_bed", 1500, 2000, none,
       {{27.9, -600, true}, {10, -600, false}, {0, 180, true}, {0, 440, true}, {-705, -930, false}}},
      {"_plan_bed", 1500, 2000, {{"pillows", 1}}, {{-409.2, -600, true}, {27.9, -600, false}}},
      {"_plan_bed", 1500, 2000, {{"pillows", 0}}, {{-409.2, -600, false}, {27.9, -600, false}}},
      {"_plan_bed", 1500, 2000, {{"frame", true}, {"throw", false}}, {{-705, -930, true}, {0, 440, false}}},
  });
}

TEST(SymFurniture, ToiletsAndVessels) {
  check({
      {"_plan_toilet", 400, 700, none,
       {{0, -240, true}, {178, -290, true}, {188, -260.4, true}, {0, 340.2, true}, {0, 347, false},
        {-118, -168, true}}},
      {"_plan_toilet_plain", 400, 700, none, {{0, 329, true}, {0, 287, true}, {0, -280, false}}},
      {"_plan_bathtub", 1700, 750, none, {{816, 0, true}, {680, 0, true}, {0, 273.75, true}}},
      {"_plan_bathtub", 1700, 750, {{"oval", false}}, {{-731, 0, true}, {816, 0, false}, {0, 273.75, true}}},
      {"_plan_basin", 600, 450, none, {{0, 229.5, true}, {0, 180, true}}},
      {"_plan_basin", 600, 450, {{"round_bowl", false}}, {{-288, 0, true}, {-228, 0, true}, {0, 229.5, false}}},
      {"_plan_shower", 1200, 800, none, {{576, 0, true}, {480, 0, true}, {28, 0, true}}},
      {"_plan_shower", 1200, 800, {{"round_pan", false}}, {{-528, 0, true}, {576, 0, false}, {28, 0, true}}},
  });
}

// Doors share the width equally: three on 1200 mm are 400 each, so the divisions fall at -200 and
// 200 and the middle stays empty. Towel lines are 24 mm apart at this depth, from -8 on; a fourth
// bar adds 64, and a count of 0 still leaves the lines at -8 and 16.
TEST(SymFurniture, VanitiesAndTowelRails) {
  check({
      {"_plan_vanity_mirror", 1000, 500, none,
       {{0, 100, true}, {-300, -240, true}, {-400, -100, true}}},
      {"_plan_vanity_mirror", 1000, 500, {{"mirror", false}}, {{-300, -240, false}, {0, 100, true}}},
      {"_plan_vanity", 800, 500, {{"doors", 1}, {"basin", false}, {"drawers", 2}},
       {{50, -121.25, true}, {50, 116.25, true}, {50, -60, false}, {0, 0, true}}},
      {"_plan_vanity", 1200, 550, {{"doors", 3}}, {{-200, 100, true}, {200, 100, true}, {0, 100, false}}},
      {"_plan_towel", 600, 100, none, {{0, -8, true}, {0, 16, true}, {0, 40, true}, {0, 64, false}}},
      {"_plan_towel", 600, 100, {{"bars", 4}}, {{0, 64, true}}},
      {"_plan_towel", 600, 100, {{"bars", 0}}, {{0, -8, true}, {0, 16, true}, {0, 40, false}}},
  });
}

// Sofa seams come from the width between the arms: with arms ending at ±798, three seats share
// 1596 mm at 532 each, putting a seam at -798 + 532 = -266. With `arm` 0.09 on 1600 mm the arm
// takes 144, hence the line at -656. A round back bulges 27 mm past the edge at -450. The round
// table top follows the shorter side: 0.48 of 700 is 336.
TEST(SymFurniture, SeatingAndTables) {
  check({
      {"_plan_sofa", 2100, 900, none,
       {{-266, 0, true}, {798, 0, true}, {0, -252, true}, {0, -340, false}, {0, -477, false}}},
      {"_plan_sofa", 2100, 900, {{"round_back", true}}, {{0, -477, true}}},
      {"_plan_sofa", 1600, 850, {{"seats", 2}, {"back", 0.2}, {"arm", 0.09}},
       {{0, 0, true}, {-266, 0, false}, {-656, 0, true}}},
      {"_plan_chair", 600, 600, none, {{0, -156, true}, {0, 258, true}, {-252, 0, true}}},
      {"_plan_chair", 800, 800, {{"arms", true}}, {{328, 0, true}, {-288, 0, true}, {-336, 0, false}}},
      {"_plan_chair", 700, 900, {{"arms", true}, {"rocker", true}}, {{-385, 0, true}, {385, 0, true}}},
      {"_plan_chair", 600, 400, {{"stool", true}}, {{-204, 0, true}}},
      {"_plan_chair", 450, 450, {{"round_seat", true}, {"arms", true}}, {{0, 212.04, true}, {0, -156, false}}},
      {"_plan_table", 1200, 600, none, {{-480, 0, true}, {-396, -220, true}}},
      {"_plan_table", 1200, 600, {{"legs", 0}}, {{-480, 0, true}, {-396, -220, false}}},
      {"_plan_table", 900, 700, {{"round_top", true}}, {{336, 0, true}, {302.4, 0, true}, {-480, 0, false}}},
  });
}

// Three doors on 1800 mm divide at -900 + 600 = -300 and at 300, so the middle has no line, unlike
// the two-door front. The line at 0.46 of the depth towards the back, -230 for a depth of 500, is
// missing from the low cabinet, where it would be at -184.
TEST(SymFurniture, Cabinets) {
  check({
      {"_plan_cabinet", 1000, 500, none, {{0, 0, true}, {-300, -230, true}, {-300, 0, false}}},
      {"_plan_cabinet", 1800, 600, {{"doors", 3}}, {{-300, 0, true}, {300, 0, true}, {0, 0, false}}},
      {"_plan_cabinet", 1000, 350, {{"doors", 2}, {"drawers", 1}},
       {{50, 59.5, true}, {-300, -56, true}, {-300, 59.5, false}}},
      {"_plan_cabinet", 900, 500, {{"drawers", 3}},
       {{-300, 30, true}, {-300, 140, true}, {50, -25, true}, {0, 100, true}, {-300, -80, true}}},
      {"_plan_cabinet", 800, 400, {{"doors", 2}, {"glass", true}}, {{-312, -100, true}, {88, -100, true}}},
      {"_plan_cabinet", 1000, 300, {{"open_shelf", true}, {"shelves", 5}, {"doors", 2}, {"drawers", 3}},
       {{-300, -90, true}, {-300, 90, true}, {0, 100, true}, {-300, 0, false}}},
      // Drawers without doors start where a door zone would, so both show.
      {"_plan_cabinet", 500, 400, {{"doors", 0}, {"drawers", 2}},
       {{-200, 8, true}, {40, -88, true}, {40, 104, true}}},
      {"_plan_cabinet", 800, 400, {{"doors", 0}, {"low", true}}, {{0, 0, false}, {-300, -184, false}}},
  });
}

TEST(SymFurniture, DiningTablesAndChair) {
  check({
      {"_plan_dining_square", 1400, 850, none, {{-653.8, 0, true}, {-600, -334.9, true}, {0, 0, false}}, 3},
      {"_plan_dining_round", 1300, 1300, none, {{622.7, 0, true}, {0, -468, true}, {0, 221, true}}},
      {"_plan_dining_round", 1300, 800, none, {{0, -468, true}, {0, 383.2, true}, {0, -420, false}}},
      {"_plan_dining_bar", 1900, 820, none, {{-697.3, 200, true}, {-300, -65.6, true}, {-300, 0, true}}, 3},
      {"_plan_dining_oval", 1700, 1000, none, {{601.8, 434.4, true}, {0, 396, true}, {0, 0, false}}, 3},
      {"_plan_dining_marble", 2000, 1000, none, {{-650, 0, true}, {-260, 0, true}, {-520, 420, true}}},
      {"_plan_dining_farmhouse", 1800, 900, none,
       {{-810, 0, true}, {837, 465.165, true}, {0, 100, true}, {300, 363.6, true}}, 3},
      {"_plan_dining_chair", 460, 560, none, {{0, 246.4, true}, {0, -145.6, true}, {0, 0, false}}},
      {"_plan_dining_chair", 460, 560, {{"back", 0.5}}, {{0, 0, true}, {0, 16.8, true}, {0, 246.4, true}}},
      // A backrest of 0.91 or more leaves no room for a cushion: none is drawn.
      {"_plan_dining_chair", 460, 560, {{"back", 0.95}}, {{0, 246.4, false}, {0, 252, true}}},
  });
}

// The spots at y = -225 and y = -120 tell the rectangular coffee tables apart: the default has the
// first, `drawer` the second, `plain` neither. The `nest` and `double` kinds also have lines
// outside their box, at x = -555 and y = 326.
TEST(SymFurniture, CoffeeTablesBasketsAndFlowers) {
  check({
      {"_plan_coffee", 1000, 600, {{"kind", "tripod"}}, {{0, 240, true}, {-337.75, -117, true}, {-480, -250, false}}},
      {"_plan_coffee", 1000, 600, {{"kind", "double"}}, {{150, -140, true}, {200, 326, true}}},
      {"_plan_coffee", 1000, 1000, {{"kind", "nest"}}, {{-555, 0, true}, {205, 470, true}}},
      {"_plan_coffee", 1200, 600, {{"kind", "glass"}}, {{-558, 0, true}, {-495, 0, true}}},
      {"_plan_coffee", 1000, 600, none, {{0, -225, true}, {0, -120, false}}, 3},
      {"_plan_coffee", 1000, 600, {{"kind", "drawer"}}, {{0, -120, true}, {0, -225, false}}, 3},
      {"_plan_coffee", 1000, 600, {{"kind", "plain"}}, {{0, -120, false}, {0, -225, false}, {0, -246, true}}, 3},
      {"_plan_fruit_basket", 400, 300, none, {{82, 61.5, true}, {172, 0, true}, {-28, -24, true}}},
      {"_plan_fruit_basket", 400, 300, {{"kind", "iron"}}, {{140, 0, true}, {104, 0, true}, {0, -114, true}, {82, 61.5, false}}},
      {"_plan_fruit_basket", 400, 300, {{"kind", "tray"}}, {{-174, 0, true}, {0, -129, false}}},
      {"_plan_flower", 400, 600, {{"kind", "rose"}}, {{156, 0, true}, {0, -112.32, true}, {0, 40, true}}},
      {"_plan_flower", 400, 600, {{"kind", "branch"}}, {{32.8, 90.2, true}, {0, 40, false}, {160, 0, true}}},
  });
}

// A sink with `bowls` 0 matches the default at both spots, with one bowl rather than an empty top.
// Three burners leave the place at +x, +y empty. The two stool spots fit a circle of radius 180
// about (-480, 510), well in front of the counter's edge at 300.
TEST(SymFurniture, KitchenAppliancesAndCounters) {
  check({
      {"_plan_fridge", 600, 650, none, {{0, -104, true}, {0, 78, true}, {216, 0, true}}},
      {"_plan_washer", 600, 600, none, {{204, 24, true}, {142.8, 24, true}, {0, -216, true}, {0, 216, false}}},
      {"_plan_washer", 600, 600, {{"dryer", true}}, {{0, 216, true}}},
      {"_plan_sink", 800, 500, none, {{-312, 50, true}, {25, -170, true}, {-32, 50, false}}},
      {"_plan_sink", 800, 500, {{"bowls", 2}}, {{-32, 50, true}, {32, 50, true}}},
      {"_plan_sink", 800, 500, {{"bowls", 0}}, {{-312, 50, true}, {-32, 50, false}}},
      {"_plan_stove", 600, 600, {{"burners", 4}, {"oven", true}},
       {{0, -48, true}, {-216, 100, true}, {-40.2, -24, true}, {223.8, 168, true}}},
      {"_plan_stove", 600, 600, none, {{-12, 96, true}, {0, -48, false}}},
      {"_plan_stove", 600, 600, {{"burners", 3}}, {{-40.2, 168, true}, {223.8, 168, false}}},
      {"_plan_micro", 500, 350, none, {{150, -140, true}, {-210, 0, true}, {0, 56, true}}},
      {"_plan_kettle", 220, 180, none, {{75, 10.8, true}, {-80, 10.8, true}, {0, 54, true}}},
      {"_plan_counter", 1800, 600, none, {{-300, 0, true}, {-846, 0, true}, {0, 690, false}}},
      {"_plan_counter", 1800, 600, {{"stools", 3}}, {{-480, 690, true}, {-300, 510, true}}},
      {"_plan_counter", 800, 500, {{"cart", true}}, {{-264, -210, true}}},
      {"_plan_counter", 800, 500, none, {{-264, -210, false}}},
  });
}

// Compares whole images of the sofa, so a single pixel taking its colour from either argument
// fails the test.
TEST(SymFurniture, ColoursOfTheEntryDoNotChangeTheSymbols) {
  const Case k{"_plan_sofa", 2100, 900, none, {}};
  const Canvas c{560, 560, 0.19};
  const R::BoundPainter fn = R::_bind(painter(k.name), k.opt);
  auto with = [&](QColor main, QColor acc) {
    return c.paint([&](QPainter& p) { fn(p, -1050, -450, 1050, 450, 2100, 900, main, acc); });
  };
  EXPECT_EQ(with(Qt::red, Qt::blue), with(Qt::black, Qt::yellow));
}

namespace {

// The painters of this set, and those among them that change the caller's
// pen and brush (their caller's save contains it).
const char* const FIRST_SET[] = {
    "_top_niche", "_top_rail_glass", "_top_rail_vert", "_top_rail_iron", "_top_rail_wood", "_top_fence",
    "_top_ground_hole", "_plan_bed_single", "_plan_bed_double", "_plan_toilet", "_plan_toilet_plain",
    "_plan_gate_double", "_plan_gate_modern", "_plan_gate_arch", "_plan_road", "_plan_road_curve", "_plan_sofa",
    "_plan_chair", "_plan_table", "_plan_dining_square", "_plan_dining_round", "_plan_dining_bar",
    "_plan_dining_oval", "_plan_dining_marble", "_plan_dining_farmhouse", "_plan_dining_chair", "_plan_coffee",
    "_plan_fruit_basket", "_plan_flower", "_plan_cabinet", "_plan_bed", "_plan_bathtub", "_plan_basin",
    "_plan_shower", "_plan_vanity", "_plan_vanity_mirror", "_plan_towel", "_plan_fridge", "_plan_micro",
    "_plan_kettle", "_plan_washer", "_plan_sink", "_plan_stove", "_plan_counter"};
// Painters listed here are excused from handing back pen and brush only; the transform and render
// hints are still checked for them. A painter missing from the list has to restore everything, as
// `_top_fence` and `_plan_road_curve` do.
const std::set<std::string> LEAVE_PEN = {"_top_niche",       "_top_rail_glass",   "_top_rail_vert",
                                         "_top_rail_iron",   "_top_rail_wood",    "_top_ground_hole",
                                         "_plan_gate_double", "_plan_gate_modern", "_plan_gate_arch",
                                         "_plan_road"};

}  // namespace

// Two states are recorded: `outer` before the test's own save, `inner` after it with a different
// pen, brush and rotation. A painter that restores once too often falls back to `outer` and no
// longer matches `inner`; one that leaves a save open makes the test's restore stop short of
// `outer`.
TEST(SymFurniture, EveryPainterHandsThePainterStateBack) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // Zero, negative, NaN, infinite, huge and extremely thin boxes, so that early returns and size
  // limits inside the painters are held to the same promise as a normal drawing.
  const double boxes[][2] = {{1200, 800}, {0, 0}, {-300, 200}, {nan, 500}, {inf, inf}, {1e9, 1e9}, {1, 1e7}};
  M::FurnitureItem item;
  item.key = "road_asphalt";
  // Text where a painter may expect a number, so reading the item's attributes must not fail
  // either.
  item.attrs = Value{{"border", "wide"}};
  // Has to exist before the first painter runs, as it counts only while alive. Its count and the
  // previous handler are static, so two watches must not overlap.
  UnbalancedWatch watch;
  for (const char* name : FIRST_SET) {
    const R::SymbolPainter& fn = painter(name);
    Value opt = fn.defaults;
    // The hole painter chooses its shape by `kind`; the hexagon takes it off its default.
    if (opt.contains("kind") && std::string(name) == "_top_ground_hole") opt["kind"] = "hole_hexagon";
    for (const auto& [w, d] : boxes) {
      QImage img = blank(300, 300);
      QPainter p(&img);
      p.translate(150, 150);
      p.scale(0.1, 0.1);
      const State outer = State::of(p);
      p.save();
      p.setPen(QPen(Qt::green, 3));
      p.setBrush(Qt::magenta);
      p.rotate(10);
      const State inner = State::of(p);
      // Calls the raw function instead of a bound one, because this call also hands over the item.
      fn.fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, QColor(90, 90, 90), QColor(20, 60, 120), opt, &item);
      const State after = State::of(p);
      if (!LEAVE_PEN.contains(name)) {
        EXPECT_TRUE(after == inner) << name << " " << w << " x " << d;
      }
      // Checked for every painter, including those excused from the pen and brush comparison
      // above.
      EXPECT_TRUE(after.tf == inner.tf && after.hints == inner.hints) << name << " " << w << " x " << d;
      p.restore();
      EXPECT_TRUE(State::of(p) == outer) << name << " " << w << " x " << d;
      p.end();
    }
  }
  // Qt warns when a restore has no matching save, so a surplus restore shows up here even if the
  // states happened to compare equal.
  EXPECT_EQ(watch.warnings(), 0);
}

// The error has to leave the painter as an exception, and any save made before it has to be undone
// on the way out.
TEST(SymFurniture, AnOptionOfTheWrongKindFailsWithTheStateRestored) {
  const char* cases[][2] = {{"_plan_sofa", "seats"}, {"_plan_cabinet", "doors"}, {"_plan_bed", "pillows"},
                            {"_plan_chair", "back"}, {"_plan_stove", "burners"}};
  UnbalancedWatch watch;
  for (const auto& [name, option] : cases) {
    // Binding sits outside the expectation, so it must accept the wrong type; the error is due
    // only when the symbol is drawn.
    const R::BoundPainter fn = R::_bind(painter(name), Value{{option, "many"}});
    QImage img = blank(100, 100);
    QPainter p(&img);
    // No save surrounds the call here, so nothing in the test can hide a pen, transform or clip
    // left changed by the throw.
    const State before = State::of(p);
    EXPECT_THROW(fn(p, -50, -50, 50, 50, 100, 100, Qt::red, Qt::blue), std::invalid_argument) << name;
    EXPECT_TRUE(State::of(p) == before) << name;
    p.end();
  }
  EXPECT_EQ(watch.warnings(), 0);
}
