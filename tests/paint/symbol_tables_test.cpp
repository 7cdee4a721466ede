// The plan symbol tables and the binding of painters to their options.

#include "data/tables_structure.h"
#include "models/records.h"
#include "paint_helpers.h"
#include "render/symbol_tables.h"
#include "render/symbols.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace R = orvu::render;
namespace D = orvu::data;
namespace M = orvu::models;
using orvu::Value;
using namespace paint_test;

namespace {

// Throws on a missing key instead of returning null, so a removed or renamed row fails the running
// test with the key as its message. The result refers to the row inside the table, which lets
// callers compare painters by address.
const R::BoundPainter& symbol(const std::string& key) {
  const R::BoundPainter* b = R::_PLAN_SYMBOL().find(key);
  if (!b) throw std::out_of_range(key);
  return *b;
}

// Copies the keys in the order rows() yields them and keeps that order unsorted, because the row
// order tests compare the result position by position.
template <class V>
std::vector<std::string> keys(const R::KeyTable<V>& t) {
  std::vector<std::string> out;
  for (const auto& [k, v] : t.rows()) out.push_back(k);
  return out;
}

}  // namespace

TEST(SymbolTables, SizesAndFixedSets) {
  // The sizes tie in with the row order test: 247 symbols are 45 direct rows plus these 202 model
  // rows, and the 42 top rows are 29 part kinds, 8 fence parts and 5 slab and floor kinds. Adding
  // a row means changing the numbers in both tests.
  EXPECT_EQ(R::_MODEL_PLAN().size(), 202u);
  EXPECT_EQ(R::_PLAN_SYMBOL().size(), 247u);
  EXPECT_EQ(R::_FENCE_TOP().size(), 8u);
  EXPECT_EQ(R::_TOP().size(), 42u);
  EXPECT_EQ(R::_PLAN_LAMP_TAGS(),
            (std::set<std::string>{"chandelier_01", "chandelier_02", "chandelier_03", "lantern_01", "ai_floorlamp",
                                   "industrial_pipe_lamp", "modern_ceiling_lamp_01"}));
  EXPECT_EQ(R::_TOP_SELF(), (R::KeySet{"rail_glass", "rail_vert", "rail_iron", "rail_wood", "pillar_round",
                                       "pillar_oct", "pillar_deco"}));
  // The dispatch test shows the effect for two lamp kinds: "strip", listed here, fills its whole
  // box, while "round", not listed, is drawn as a disc.
  EXPECT_EQ(R::_LAMP_RECT_KINDS(),
            (R::KeySet{"square", "panel", "down_sq", "strip", "mirror", "track", "linear"}));
}

TEST(SymbolTables, RowOrder) {
  // The model table as first built, then the distribution box and pipe rows.
  const auto model = keys(R::_MODEL_PLAN());
  EXPECT_EQ(model.front(), "door_single");
  // Index 191 is the last of the 192 first-built rows, so the ten later rows start at 192. A row
  // inserted before them shifts both numbers.
  EXPECT_EQ(model[191], "television_02");
  EXPECT_EQ(std::vector<std::string>(model.begin() + 192, model.end()),
            (std::vector<std::string>{"dist_box", "dist_box_f", "pipe_line", "pipe_elbow", "pipe_elbow45", "pipe_tee",
                                      "pipe_trap", "pipe_clip", "pipe_gas", "gas_valve"}));
  // The 45 direct rows come first, then every model row in its order.
  const auto sym = keys(R::_PLAN_SYMBOL());
  EXPECT_EQ(sym.front(), "bed_single");
  EXPECT_EQ(sym[44], "shower_head_concealed");
  // Vector equality also compares lengths, so a model row that is missing, repeated or out of
  // place in the symbol table fails here.
  EXPECT_EQ(std::vector<std::string>(sym.begin() + 45, sym.end()), model);
  // Part kinds, then the fence parts in the catalogue's order, then slabs and timber floors.
  const auto top = keys(R::_TOP());
  EXPECT_EQ(top.front(), "door");
  EXPECT_EQ(top[28], "rail_wood");
  EXPECT_EQ(std::vector<std::string>(top.begin() + 29, top.begin() + 37), D::FENCE_PARTS());
  EXPECT_EQ(std::vector<std::string>(top.begin() + 37, top.end()),
            (std::vector<std::string>{"slab_pc", "slab_wood", "woodfloor_sq", "woodfloor_log", "woodfloor_deck"}));
  EXPECT_EQ(keys(R::_FENCE_TOP()), D::FENCE_PARTS());
}

TEST(SymbolTables, RowsBindTheirPainterWithTheirOptions) {
  // The two option sets are checked differently: kw must equal the row's options exactly, while
  // opt names only some of the merged options and may be left empty.
  struct Case {
    const char* key;
    const char* painter;
    Value kw;   // the row's own options
    Value opt;  // a few of the options the painter receives
  };
  const std::vector<Case> cases = {
      {"door_single", "_top_door", Value::object(), Value::object()},
      {"road_curve", "_plan_road_curve", Value::object(), Value::object()},
      {"switch_2", "_plan_elec", {{"kind", "switch"}, {"n", 2}}, {{"kind", "switch"}, {"n", 2}}},
      {"socket_usb", "_plan_elec", {{"kind", "sock"}}, {{"n", 1}}},
      {"range_hood", "_plan_cabinet", {{"doors", 0}, {"low", true}}, {{"drawers", 0}, {"glass", false}}},
      {"tacdgj4cgw", "_plan_cabinet", {{"open_shelf", true}, {"shelves", 5}, {"doors", 4}}, Value::object()},
      {"gen_shower_head_black", "_plan_pole", {{"head", "square"}, {"spray", true}}, Value::object()},
      {"shower_head_black", "_plan_pole", {{"head", "square"}}, {{"spray", true}}},
      {"gen_shower_quadrant", "_plan_shower_corner", {{"kind", "quadrant"}, {"glass_arc", true}}, {{"dark", false}}},
      {"ac_wall", "_plan_art", {{"panels", 1}}, {{"canvas", false}}},
      {"tv_modern", "_plan_art", {{"panels", 1}}, Value::object()},
      {"vanity", "_plan_table", {{"apron", 0.12}}, {{"legs", 4}, {"round_top", false}}},
      {"desk_drawer", "_plan_table", {{"apron", 0.12}}, Value::object()},
      {"office_chair", "_plan_chair", {{"arms", true}, {"back", 0.26}}, {{"stool", false}}},
      {"vintage_day_bed", "_plan_sofa", {{"seats", 2}, {"back", 0.2}, {"arm", 0.09}}, {{"arms", true}}},
      {"old_bed_frame", "_plan_bed", {{"pillows", 1}, {"frame", true}, {"throw", false}}, {{"head", "panel"}}},
      {"chandelier_03", "_plan_chandelier", {{"arms", 8}, {"two_ring", true}}, Value::object()},
      {"sofa_corner", "_plan_sofa_corner", Value::object(), {{"chaise_w", 1000.0}, {"band_d", 950.0}}},
      {"gen_tvwall_curve", "_plan_tvwall", {{"kind", "curve"}, {"curve", true}}, {{"glow", true}, {"slats", 0}}},
      {"dist_box_f", "_plan_dist_box", {{"flush", true}}, Value::object()},
      {"gas_valve", "_plan_pipe", {{"kind", "valve"}}, Value::object()},
      {"rug_round", "_plan_rug_round", Value::object(), {{"rings", {0.78, 0.52, 0.3, 0.13}}}},
      {"rug_tassel", "_plan_rug_rect", {{"border", 0.03}, {"fringe", true}}, {{"wave", false}}},
      {"coffee_marble_round", "_plan_coffee", {{"kind", "double"}}, Value::object()},
      {"basket_wood_tray", "_plan_fruit_basket", {{"kind", "tray"}}, Value::object()},
      {"shower_walkin", "_plan_shower_corner", {{"kind", "walkin"}}, Value::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const R::BoundPainter& b = symbol(c.key);
    EXPECT_EQ(b.painter().name, c.painter);
    EXPECT_EQ(b.kw(), c.kw);
    // A row's own option has to win over the painter's default of the same name.
    for (const auto& [name, value] : c.kw.items()) EXPECT_EQ(b.opt().at(name), value) << name;
    // Mostly shows defaults filling the gaps. The socket_usb row gives only its kind, so the n of
    // 1 expected here has to come from the painter.
    for (const auto& [name, value] : c.opt.items()) EXPECT_EQ(b.opt().at(name), value) << name;
    // What the painter receives: its declared options, no more.
    EXPECT_EQ(b.opt().size(), b.painter().defaults.size());
    // Direct rows such as bed_single have no model row and skip this check. For the others both
    // tables must point at the same painter object, not at an equal copy.
    if (const R::ModelPlanRow* row = R::_MODEL_PLAN().find(c.key)) {
      EXPECT_EQ(row->painter, &b.painter());
      EXPECT_EQ(row->opt, c.kw);
    }
  }
}

TEST(SymbolTables, RowsThatDrawAlike) {
  // Compares the merged options, not the rows' own ones, so two rows may be written differently
  // and still match: gen_shower_head_black states spray as true, while shower_head_black leaves it
  // out and gets true from the default.
  auto same = [](const char* a, const char* b) {
    SCOPED_TRACE(std::string(a) + " / " + b);
    EXPECT_EQ(&symbol(a).painter(), &symbol(b).painter());
    EXPECT_EQ(symbol(a).opt(), symbol(b).opt());
  };
  same("socket_phone", "socket_net");
  same("gen_shower_head_thermo", "shower_head_round");
  same("shower_head_thermo", "shower_head_round");
  same("gen_shower_head_black", "shower_head_black");
  same("ac_wall", "tv_modern");
  same("vanity", "desk_drawer");
  // Pins the actual values, since the pair checks above would still pass if both rows of a pair
  // changed together.
  EXPECT_EQ(symbol("shower_head_round").opt(), (Value{{"spray", true}, {"head", "round"}}));
}

TEST(SymbolTables, PartKindsAndFences) {
  const std::vector<std::pair<const char*, const char*>> kinds = {
      {"door", "_top_door"},           {"window_louver", "_top_window_louver"}, {"model", "_top_model"},
      {"beam", "_top_beam"},           {"pillar_deco", "_top_pillar_deco"},     {"stair_curve", "_top_stair_curve"},
      {"steps", "_top_steps"},         {"pipe_cover", "_top_pipe_cover"},       {"niche", "_top_niche"},
      {"rail_wood", "_top_rail_wood"}, {"slab_pc", "_top_slab_pc"},             {"woodfloor_sq", "_top_woodfloor"},
      {"woodfloor_deck", "_top_woodfloor_deck"}};
  for (const auto& [kind, painter] : kinds) {
    SCOPED_TRACE(kind);
    // An assertion rather than an expectation, because the next lines dereference the result and a
    // missing kind would be a null pointer.
    ASSERT_NE(R::_TOP().find(kind), nullptr);
    EXPECT_EQ(R::_TOP().find(kind)->painter().name, painter);
    EXPECT_EQ(R::_TOP().find(kind)->kw(), Value::object());
  }
  // All the fence parts share one painter, which can tell them apart only by the key bound as its
  // "fence" option.
  for (const std::string& key : D::FENCE_PARTS()) {
    const R::BoundPainter* fn = R::_TOP().find(key);
    ASSERT_NE(fn, nullptr) << key;
    EXPECT_EQ(fn->painter().name, "_top_fence");
    EXPECT_EQ(fn->opt(), (Value{{"fence", key}}));
    EXPECT_FALSE(fn->want_item());
  }
  // A miss is a normal answer here: the dispatch draws a cabinet as just the filled box, and a
  // model whose plan is empty as the plain model box.
  EXPECT_EQ(R::_TOP().find("cabinet"), nullptr);
  EXPECT_EQ(R::_PLAN_SYMBOL().find(""), nullptr);
  EXPECT_EQ(R::_PLAN_SYMBOL().find("Sofa_01"), nullptr);  // keys are exact
}

// Binding accepts any option name and an unknown one throws only at the call, so a misspelt option
// in a row shows up only when that row is drawn.
TEST(SymbolTables, EveryRowDrawsWithOptionsItsPainterDeclares) {
  QImage img = blank(64, 64);
  QPainter p(&img);
  // Puts the origin at the middle of the image, as the boxes below run from -20 to 20 and -10 to
  // 10. The width 40 and depth 20 passed along must agree with those corners.
  p.translate(32, 32);
  M::FurnitureItem item;
  for (const auto& [key, fn] : R::_PLAN_SYMBOL().rows()) {
    SCOPED_TRACE(key);
    EXPECT_NO_THROW(fn(p, -20, -10, 20, 10, 40, 20, Qt::white, Qt::gray, &item));
  }
  for (const auto& [kind, fn] : R::_TOP().rows()) {
    SCOPED_TRACE(kind);
    // No item is passed, so a part painter has to manage with null.
    EXPECT_NO_THROW(fn(p, -20, -10, 20, 10, 40, 20, Qt::white, Qt::gray));
  }
}

// A painter that records what it was called with.
namespace {

struct Seen {
  Value opt;
  const M::FurnitureItem* item = nullptr;
  // Tells a painter that never ran from one that ran with a null item, since item is null in both
  // cases.
  int calls = 0;
};
// Shared at namespace scope because recorder is a free function whose painter signature has no
// room for a result. Tests clear it before a call whose count or item they check.
Seen seen;

void recorder(QPainter&, double, double, double, double, double, double, const QColor&, const QColor&,
              const Value& opt, const M::FurnitureItem* item) {
  seen.opt = opt;
  seen.item = item;
  ++seen.calls;
}

}  // namespace

TEST(SymbolBinding, ItemGoesOnlyToPaintersThatTakeIt) {
  QImage img = blank(8, 8);
  QPainter p(&img);
  M::FurnitureItem item;
  // The last field says whether the painter wants the item; it is the only difference in behaviour
  // between these two.
  const R::SymbolPainter takes{"takes", recorder, Value::object(), true};
  const R::SymbolPainter plain{"plain", recorder, Value::object(), false};

  seen = {};
  R::_bind(takes, Value::object())(p, 0, 0, 1, 1, 1, 1, Qt::white, Qt::black, &item);
  EXPECT_EQ(seen.item, &item);
  seen = {};
  R::_bind(takes, Value::object())(p, 0, 0, 1, 1, 1, 1, Qt::white, Qt::black);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.item, nullptr);
  seen = {};
  R::_bind(plain, Value::object())(p, 0, 0, 1, 1, 1, 1, Qt::white, Qt::black, &item);
  EXPECT_EQ(seen.calls, 1);
  // An item was supplied in this call, so null means the binding held it back.
  EXPECT_EQ(seen.item, nullptr);

  // In the tables only the two road painters take the item.
  std::set<std::string> wanting;
  for (const auto& [key, fn] : R::_PLAN_SYMBOL().rows())
    if (fn.want_item()) wanting.insert(key);
  EXPECT_EQ(wanting, (std::set<std::string>{"road", "road_curve"}));
  for (const auto& [kind, fn] : R::_TOP().rows()) EXPECT_FALSE(fn.want_item()) << kind;
}

TEST(SymbolBinding, OptionsOverDefaultsAndUnknownNamesFailOnlyWhenCalled) {
  QImage img = blank(8, 8);
  QPainter p(&img);
  // These defaults are also the full list of names the painter accepts, which is why "legs" is
  // refused further down.
  const R::SymbolPainter fn{"fn", recorder, Value{{"seats", 3}, {"arms", true}}, false};

  seen = {};
  R::_sym(fn)(p, 0, 0, 1, 1, 1, 1, Qt::white, Qt::black);
  EXPECT_EQ(seen.opt, (Value{{"seats", 3}, {"arms", true}}));

  // Both bindings share one painter and are made before either is called. The second must still
  // see 3 seats, so an override may not leak into the shared defaults.
  const R::BoundPainter two = R::_sym(fn, {{"seats", 2}});
  const R::BoundPainter no_arms = R::_sym(fn, {{"arms", false}});
  two(p, 0, 0, 1, 1, 1, 1, Qt::white, Qt::black);
  EXPECT_EQ(seen.opt, (Value{{"seats", 2}, {"arms", true}}));
  no_arms(p, 0, 0, 1, 1, 1, 1, Qt::white, Qt::black);
  EXPECT_EQ(seen.opt, (Value{{"seats", 3}, {"arms", false}}));

  // Three calls have been counted by now. Without this reset the zero below could not show that
  // the exception came before the painter ran.
  seen = {};
  R::BoundPainter bad = R::_bind(fn, {{"legs", 4}});  // binding never fails
  EXPECT_THROW(bad(p, 0, 0, 1, 1, 1, 1, Qt::white, Qt::black), std::invalid_argument);
  EXPECT_EQ(seen.calls, 0);
}
