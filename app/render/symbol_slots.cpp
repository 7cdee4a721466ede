// The declared symbol painters: each painter's options with their defaults,
// and whether it takes the placed item. Bound painters look these up once.

#include "render/symbol_tables.h"
#include "render/symbols.h"

#include <algorithm>

namespace orvu::render {

namespace {

// Builds the one list of symbol painters, tying each name to its drawing function, its default
// options and a flag for the placed item. The list is made once, on the first call of
// symbol_painters(), and is read-only afterwards. symbol_painter() searches it by name and returns
// a pointer into it, which the bound painters and the model rows keep. The defaults serve both as
// fallback values and as the list of option names a painter accepts, so an option has to be
// declared here before a table row can set it.
SymbolPainter decl(const char* name, PlanSymbolFn fn, Value defaults = Value::object(), bool takes_item = false) {
  return SymbolPainter{name, fn, std::move(defaults), takes_item};
}

// Runs once, for the static in symbol_painters(). The name strings are what the symbol tables look
// up at run time, so renaming a painter means changing its string here and in those tables; the
// compiler checks the function name but not the string.
std::vector<SymbolPainter> build() {
  // An empty option set for the road painters. The item flag comes after the defaults in decl, so
  // a painter without options still has to pass something in that place to reach the flag.
  const Value none = Value::object();
  // Each entry's options are the full set its painter can read. A table row replaces single values
  // and the rest stay: old_bed_frame gives _plan_bed one pillow, a frame and no throw, and head
  // remains "panel". A row naming an option that is absent here makes the bound painter throw when
  // it is called. Only _top_ground_hole, _plan_road and _plan_road_curve ask for the placed item;
  // the others are passed null in its place.
  std::vector<SymbolPainter> out = {
      // Building parts.
      decl("_top_door", _top_door),
      decl("_top_door_dbl", _top_door_dbl),
      decl("_top_door_slide", _top_door_slide),
      decl("_top_window", _top_window),
      decl("_top_window_slide", _top_window_slide),
      decl("_top_window_louver", _top_window_louver),
      decl("_top_opening", _top_opening),
      decl("_top_opening_arch", _top_opening_arch),
      decl("_top_model", _top_model),
      decl("_top_pillar", _top_pillar),
      decl("_top_beam", _top_beam),
      decl("_top_pillar_round", _top_pillar_round),
      decl("_top_pillar_oct", _top_pillar_oct),
      decl("_top_pillar_deco", _top_pillar_deco),
      decl("_top_stair", _top_stair),
      decl("_top_stair_l", _top_stair_l),
      decl("_top_stair_u", _top_stair_u),
      decl("_top_stair_spiral", _top_stair_spiral),
      decl("_top_stair_curve", _top_stair_curve),
      decl("_top_steps", _top_steps),
      decl("_top_smoke_duct", _top_smoke_duct),
      decl("_top_floor_hole", _top_floor_hole),
      decl("_top_pipe_cover", _top_pipe_cover),
      decl("_top_bay_seat", _top_bay_seat),
      decl("_top_niche", _top_niche),
      decl("_top_rail_glass", _top_rail_glass),
      decl("_top_rail_vert", _top_rail_vert),
      decl("_top_rail_iron", _top_rail_iron),
      decl("_top_rail_wood", _top_rail_wood),
      decl("_top_fence", _top_fence, {{"fence", ""}}),
      decl("_top_ground_hole", _top_ground_hole, {{"kind", nullptr}}, true),
      decl("_top_slab_pc", _top_slab_pc),
      decl("_top_slab_wood", _top_slab_wood),
      decl("_top_woodfloor", _top_woodfloor),
      decl("_top_woodfloor_log", _top_woodfloor_log),
      decl("_top_woodfloor_deck", _top_woodfloor_deck),
      // Furniture symbols, first set.
      decl("_plan_bed_single", _plan_bed_single),
      decl("_plan_bed_double", _plan_bed_double),
      decl("_plan_toilet", _plan_toilet),
      decl("_plan_toilet_plain", _plan_toilet_plain),
      decl("_plan_gate_double", _plan_gate_double),
      decl("_plan_gate_modern", _plan_gate_modern),
      decl("_plan_gate_arch", _plan_gate_arch),
      decl("_plan_road", _plan_road, none, true),
      decl("_plan_road_curve", _plan_road_curve, none, true),
      decl("_plan_sofa", _plan_sofa,
           {{"seats", 3}, {"arms", true}, {"back", 0.25}, {"arm", 0.12}, {"round_back", false}}),
      decl("_plan_chair", _plan_chair,
           {{"arms", false}, {"back", 0.24}, {"round_seat", false}, {"rocker", false}, {"stool", false}}),
      decl("_plan_table", _plan_table, {{"round_top", false}, {"legs", 4}, {"apron", 0.1}}),
      decl("_plan_dining_square", _plan_dining_square),
      decl("_plan_dining_round", _plan_dining_round),
      decl("_plan_dining_bar", _plan_dining_bar),
      decl("_plan_dining_oval", _plan_dining_oval),
      decl("_plan_dining_marble", _plan_dining_marble),
      decl("_plan_dining_farmhouse", _plan_dining_farmhouse),
      decl("_plan_dining_chair", _plan_dining_chair, {{"back", 0.24}}),
      decl("_plan_coffee", _plan_coffee, {{"kind", "rect"}}),
      decl("_plan_fruit_basket", _plan_fruit_basket, {{"kind", "rattan"}}),
      decl("_plan_flower", _plan_flower, {{"kind", "lily"}}),
      decl("_plan_cabinet", _plan_cabinet,
           {{"doors", 2}, {"drawers", 0}, {"glass", false}, {"open_shelf", false}, {"shelves", 0}, {"low", false}}),
      decl("_plan_bed", _plan_bed, {{"pillows", 2}, {"head", "panel"}, {"throw", true}, {"frame", false}}),
      decl("_plan_bathtub", _plan_bathtub, {{"oval", true}}),
      decl("_plan_basin", _plan_basin, {{"round_bowl", true}}),
      decl("_plan_shower", _plan_shower, {{"round_pan", true}}),
      decl("_plan_vanity", _plan_vanity, {{"doors", 2}, {"basin", true}, {"drawers", 0}}),
      decl("_plan_vanity_mirror", _plan_vanity_mirror, {{"mirror", true}}),
      decl("_plan_towel", _plan_towel, {{"bars", 3}}),
      decl("_plan_fridge", _plan_fridge),
      decl("_plan_micro", _plan_micro),
      decl("_plan_kettle", _plan_kettle),
      decl("_plan_washer", _plan_washer, {{"dryer", false}}),
      decl("_plan_sink", _plan_sink, {{"bowls", 1}}),
      decl("_plan_stove", _plan_stove, {{"burners", 2}, {"oven", false}}),
      decl("_plan_counter", _plan_counter, {{"stools", 0}, {"cart", false}}),
      // Furniture symbols, second set.
      decl("_plan_lamp_round", _plan_lamp_round, {{"rings", 2}}),
      decl("_plan_chandelier", _plan_chandelier, {{"arms", 6}, {"two_ring", false}}),
      decl("_plan_lamp_floor", _plan_lamp_floor),
      decl("_plan_lantern", _plan_lantern),
      decl("_plan_plant", _plan_plant, {{"big", false}}),
      decl("_plan_vase", _plan_vase, {{"round_body", true}}),
      decl("_plan_rug_rect", _plan_rug_rect,
           {{"border", 0.04}, {"wave", false}, {"medal", false}, {"fringe", false}}),
      decl("_plan_rug_round", _plan_rug_round, {{"rings", Value::array({0.78, 0.52, 0.3, 0.13})}}),
      decl("_plan_pillows", _plan_pillows, {{"n", 3}}),
      decl("_plan_basket", _plan_basket),
      decl("_plan_mirror", _plan_mirror, {{"arch", false}}),
      decl("_plan_screen", _plan_screen, {{"panels", 3}}),
      decl("_plan_wallpanel", _plan_wallpanel, {{"cols", 3}, {"rows", 1}}),
      decl("_plan_fireplace", _plan_fireplace),
      decl("_plan_tv", _plan_tv),
      decl("_plan_tvwall", _plan_tvwall, {{"kind", "stone"}, {"slats", 0}, {"glow", true}, {"curve", false}}),
      decl("_plan_tv_console", _plan_tv_console, {{"drawers", 2}, {"open_center", true}, {"tv", true}}),
      decl("_plan_art", _plan_art, {{"panels", 1}, {"canvas", false}}),
      decl("_plan_elec", _plan_elec, {{"kind", "sock"}, {"n", 1}}),
      decl("_plan_fan", _plan_fan, {{"kind", "stand"}}),
      decl("_plan_ac", _plan_ac, {{"kind", "floor"}}),
      decl("_plan_cam", _plan_cam, {{"kind", "bullet"}}),
      decl("_plan_sofa_corner", _plan_sofa_corner, {{"chaise_w", 1000.0}, {"band_d", 950.0}, {"back_t", 280.0}}),
      decl("_plan_pole", _plan_pole, {{"spray", true}, {"head", "round"}}),
      decl("_plan_shower_corner", _plan_shower_corner,
           {{"kind", "corner"}, {"glass_arc", false}, {"frameless", false}, {"dark", false}}),
      decl("_plan_gas_hob", _plan_gas_hob, {{"burners", 2}, {"splash", false}}),
      decl("_plan_dishwasher", _plan_dishwasher),
      decl("_plan_bench", _plan_bench, {{"seats", 2}}),
      decl("_plan_study_desk", _plan_study_desk),
      decl("_plan_clothes_rack", _plan_clothes_rack),
      decl("_plan_tv_wall", _plan_tv_wall),
      decl("_plan_kit_counter", _plan_kit_counter, {{"shape", "straight"}}),
      decl("_plan_kit_wallcab", _plan_kit_wallcab, {{"shape", "straight"}}),
      decl("_plan_dist_box", _plan_dist_box, {{"flush", false}}),
      decl("_plan_pipe", _plan_pipe, {{"kind", "line"}}),
  };
  // No pointer into the vector has been handed out yet, so it may still be moved here.
  return out;
}

}  // namespace

// Hands out a reference to the single list rather than a copy. Pointers to its elements are stored
// for later drawing and are also compared to tell painters apart, so the list must not be rebuilt,
// grown or returned by value.
const std::vector<SymbolPainter>& symbol_painters() {
  // A local static is set up on the first call, and the language makes that safe across threads.
  // Tables that are themselves built on first use can therefore call this without depending on the
  // start-up order of other source files.
  static const std::vector<SymbolPainter> all = build();
  return all;
}

// Returns null for an unknown name and leaves it to the caller to decide what that means;
// painter() in the symbol tables turns it into an exception.
const SymbolPainter* symbol_painter(std::string_view name) {
  const auto& all = symbol_painters();
  // An exact, case-sensitive match found by walking the list from the front, so the first of two
  // equal names would win. The tables look names up while they are being built and keep the
  // pointer, so drawing does not repeat this search.
  auto it = std::find_if(all.begin(), all.end(), [&](const SymbolPainter& s) { return s.name == name; });
  return it == all.end() ? nullptr : &*it;
}

}  // namespace orvu::render
