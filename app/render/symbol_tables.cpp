// The plan symbol tables and the binding of painters to option sets.

#include "render/symbol_tables.h"

#include "data/tables_structure.h"
#include "render/symbols.h"

#include <stdexcept>

namespace orvu::render {

// Binds declared painters to option sets and files them under symbol keys. A BoundPainter lays its
// given options over the painter's defaults once, then passes the merged set to the drawing
// function when called. The builders find painters by name and keep pointers into the vector of
// symbol_painters(), which must therefore stay in place. _MODEL_PLAN holds unmerged options;
// _PLAN_SYMBOL binds those rows after its own, and _PLAN_LAMP_TAGS is derived from them, as _TOP
// takes in _FENCE_TOP. Tables are built on first use and depend on each other in one direction
// only.
BoundPainter::BoundPainter(const SymbolPainter& painter, Value kw)
    : painter_(&painter), kw_(std::move(kw)), opt_(painter.defaults), want_item_(painter.takes_item) {
  // Null or any other non-object value counts as no options, so the painter runs on its defaults
  // and the loop below sees only named values.
  if (!kw_.is_object()) kw_ = Value::object();
  for (const auto& [name, value] : kw_.items()) {
    // The defaults decide which names are allowed. A stray name does not throw here; the first one
    // is remembered for the call, and the remaining options are still merged.
    if (!opt_.contains(name)) {
      if (unknown_.empty()) unknown_ = name;
      continue;
    }
    // Replaces the whole value without checking its type. {"border": 0.035} for _plan_rug_rect
    // changes border and leaves wave, medal and fringe false.
    opt_[name] = value;
  }
}

// Does no merging of its own, so one bound painter can be called for many items. The box corners,
// w and d are passed on as given, and the caller has to keep them consistent.
void BoundPainter::operator()(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,
                              const QColor& main, const QColor& acc, const models::FurnitureItem* item) const {
  // A misspelled option in a table therefore shows up when that symbol is first drawn, not when
  // the table is built.
  if (!unknown_.empty())
    throw std::invalid_argument(painter_->name + " takes no option \"" + unknown_ + "\"");
  // Passes the merged options, not the raw ones. The item is withheld from painters that did not
  // declare it, even if the caller supplied one.
  painter_->fn(p, x0, y0, x1, y1, w, d, main, acc, opt_, want_item_ ? item : nullptr);
}

// The result keeps a pointer to fn, so fn must outlive it; passing a temporary SymbolPainter would
// leave that pointer dangling.
BoundPainter _bind(const SymbolPainter& fn, Value kw) { return BoundPainter(fn, std::move(kw)); }

// Gives the same result as _bind and differs in name only.
BoundPainter _sym(const SymbolPainter& fn, Value named) { return _bind(fn, std::move(named)); }

namespace {

// For names written in this file, where a miss is a programming error. The exception leaves the
// table unbuilt, and as a static whose set-up threw is tried again, the next call fails the same
// way.
const SymbolPainter& painter(std::string_view name) {
  const SymbolPainter* s = symbol_painter(name);
  if (!s) throw std::logic_error("no symbol painter " + std::string(name));
  return *s;
}

// Rows of one painter: (key, options) in table order.
struct Row {
  const char* key;
  // Lets a row be written as a bare key, such as {"door_single"}, which then runs on the painter's
  // defaults.
  Value opt = Value::object();
};

// Stores the painter pointer with the row's own options, unmerged and unchecked. Defaults come in
// only when build_plan_symbol binds the row.
void model_rows(KeyTable<ModelPlanRow>& t, std::string_view name, std::initializer_list<Row> rows) {
  // One lookup serves the whole group, and a wrong painter name fails here before any of its rows
  // is added.
  const SymbolPainter& fn = painter(name);
  for (const Row& r : rows) t.put(r.key, ModelPlanRow{&fn, r.opt});
}

// Unlike model_rows, binds at once, so the table holds painters ready to call.
void symbol_rows(KeyTable<BoundPainter>& t, std::string_view name, std::initializer_list<Row> rows) {
  const SymbolPainter& fn = painter(name);
  for (const Row& r : rows) t.put(r.key, _sym(fn, r.opt));
}

// Shorthand for rows whose single option is kind. Rows that need a second option spell out the
// whole object.
Value kind(const char* k) { return Value{{"kind", k}}; }

// Rows are grouped by painter, and each lists only what differs from the defaults or is worth
// stating. To find what a symbol really draws with, read its row together with the painter's
// declaration.
KeyTable<ModelPlanRow> build_model_plan() {
  KeyTable<ModelPlanRow> t;
  model_rows(t, "_top_door", {{"door_single"}, {"door_glass"}});
  model_rows(t, "_top_door_dbl", {{"door_double"}, {"door_parent_child"}});
  model_rows(t, "_top_door_slide", {{"door_slide"}});
  model_rows(t, "_plan_gate_double", {{"gate_double"}});
  model_rows(t, "_plan_gate_modern", {{"gate_modern"}});
  model_rows(t, "_plan_gate_arch", {{"gate_arch"}});
  model_rows(t, "_plan_road", {{"road"}});
  model_rows(t, "_plan_road_curve", {{"road_curve"}});
  model_rows(t, "_top_window", {{"window_open"}, {"window_fix"}, {"window_tilt"}, {"window_lattice"}});
  model_rows(t, "_top_window_slide", {{"window_slide"}, {"window_floor"}});
  model_rows(t, "_top_window_louver", {{"window_louver"}});
  // Sockets leave n at its default of 1, while the switches count 1 to 3. socket_5, socket_16a and
  // socket_usb end up with equal options, as do socket_net and socket_phone.
  model_rows(t, "_plan_elec",
             {{"switch_1", {{"kind", "switch"}, {"n", 1}}},
              {"switch_2", {{"kind", "switch"}, {"n", 2}}},
              {"switch_3", {{"kind", "switch"}, {"n", 3}}},
              {"socket_5", kind("sock")},
              {"socket_16a", kind("sock")},
              {"socket_usb", kind("sock")},
              {"socket_net", kind("net")},
              {"socket_tv", kind("tv")},
              {"socket_phone", kind("net")}});
  model_rows(t, "_plan_fan",
             {{"fan_stand", kind("stand")},
              {"fan_tower", kind("tower")},
              {"fan_desk", kind("desk")},
              {"fan_wall", kind("wall")}});
  model_rows(t, "_plan_ac",
             {{"ac_floor", kind("floor")},
              {"ac_mobile", kind("mobile")},
              {"ac_window", kind("window")},
              {"ac_cassette", kind("cassette")},
              {"ac_duct", kind("duct")},
              {"ac_outdoor", kind("outdoor")}});
  model_rows(t, "_plan_cam",
             {{"cam_bullet_barrel", kind("bullet")},
              {"cam_bullet_panel", kind("panel")},
              {"cam_bullet_twin", kind("twin")},
              {"cam_dome_turret", kind("turret")},
              {"cam_dome_fisheye", kind("fisheye")},
              {"cam_dome_ptz", kind("ptz")}});
  // The default is two doors and no drawers, so a row that wants no doors has to say so:
  // nightstand sets doors to 0, whereas shoe_slim sets only drawers and ends with 2 doors and 3
  // drawers.
  model_rows(t, "_plan_cabinet",
             {{"shoe_slim", {{"drawers", 3}}},
              {"mirror_cabinet", {{"doors", 2}, {"glass", true}}},
              {"kitchen_wall_cab", {{"doors", 2}}},
              {"range_hood", {{"doors", 0}, {"low", true}}},
              {"nightstand", {{"doors", 0}, {"drawers", 2}}},
              {"wardrobe", {{"doors", 3}}},
              {"wardrobe_slide", {{"doors", 2}, {"glass", true}}},
              {"sideboard", {{"doors", 4}}},
              {"shoe_cabinet", {{"doors", 2}, {"drawers", 1}}},
              {"classicconsole_01", {{"doors", 2}}},
              {"classicnightstand_01", {{"doors", 1}, {"drawers", 1}}},
              {"gothiccabinet_01", {{"doors", 2}}},
              {"gothiccommode_01", {{"drawers", 3}}},
              {"chinese_cabinet", {{"doors", 2}}},
              {"chinese_commode", {{"drawers", 3}}},
              {"drawer_cabinet", {{"drawers", 4}}},
              {"painted_wooden_cabinet", {{"doors", 2}}},
              {"painted_wooden_cabinet_02", {{"doors", 2}}},
              {"vintage_wooden_drawer_01", {{"drawers", 3}}},
              {"vintage_cabinet_01", {{"doors", 2}, {"glass", true}}},
              {"shelf_01", {{"open_shelf", true}, {"shelves", 4}, {"doors", 1}}},
              {"steel_frame_shelves_01", {{"open_shelf", true}, {"shelves", 4}, {"doors", 3}}},
              {"steel_frame_shelves_02", {{"open_shelf", true}, {"shelves", 4}, {"doors", 2}}},
              {"wooden_bookshelf_worn", {{"open_shelf", true}, {"shelves", 4}, {"doors", 3}}},
              {"wooden_display_shelves_01", {{"open_shelf", true}, {"shelves", 4}, {"doors", 1}}},
              {"bookshelf_open", {{"open_shelf", true}, {"shelves", 5}, {"doors", 2}}},
              {"bookcase_glass", {{"doors", 2}, {"glass", true}}},
              {"wine_cabinet", {{"doors", 2}, {"glass", true}}},
              {"wine_rack", {{"open_shelf", true}, {"shelves", 5}, {"doors", 1}}},
              {"tacdgj4cgw", {{"open_shelf", true}, {"shelves", 5}, {"doors", 4}}}});
  model_rows(t, "_plan_vanity_mirror", {{"vanity_mirror"}});
  // The defaults are spray on and a round head. shower_set, gen_shower_head_round and
  // gen_shower_head_thermo thus merge to the same options, and gen_shower_head_square has spray on
  // without naming it.
  model_rows(t, "_plan_pole",
             {{"shower_set", {{"spray", true}}},
              {"gen_shower_head_round", {{"head", "round"}}},
              {"gen_shower_head_square", {{"head", "square"}}},
              {"gen_shower_head_bar", {{"head", "bar"}}},
              {"gen_shower_head_thermo", {{"head", "round"}}},
              {"gen_shower_head_black", {{"head", "square"}, {"spray", true}}},
              {"gen_shower_head_concealed", {{"head", "concealed"}}}});
  // The flags go along with kind and do not replace it: gen_shower_frameless and gen_shower_black
  // are both of kind "corner" with one flag each.
  model_rows(t, "_plan_shower_corner",
             {{"gen_shower_corner", kind("corner")},
              {"gen_shower_diamond", kind("diamond")},
              {"gen_shower_quadrant", {{"kind", "quadrant"}, {"glass_arc", true}}},
              {"gen_shower_frameless", {{"kind", "corner"}, {"frameless", true}}},
              {"gen_shower_black", {{"kind", "corner"}, {"dark", true}}},
              {"gen_shower_walkin", kind("walkin")}});
  // ac_wall and tv_modern are drawn by this painter as a single panel, not by _plan_ac or
  // _plan_tv.
  model_rows(t, "_plan_art",
             {{"ac_wall", {{"panels", 1}}},
              {"tv_modern", {{"panels", 1}}},
              {"gen_art_single"},
              {"gen_art_triptych", {{"panels", 3}}},
              {"gen_art_canvas", {{"canvas", true}}}});
  // The key vanity belongs to the table painter here, not to _plan_vanity. No row sets legs, so
  // each keeps the default of 4.
  model_rows(t, "_plan_table",
             {{"vanity", {{"apron", 0.12}}},
              {"tea_table_sq", {{"apron", 0.14}}},
              {"coffeetable_01"},
              {"ai_teatable", {{"round_top", true}}},
              {"chinese_tea_table"},
              {"metal_office_desk"},
              {"round_wooden_table_01", {{"round_top", true}}},
              {"side_table_01"},
              {"small_wooden_table_01"},
              {"desk_drawer", {{"apron", 0.12}}},
              {"desk_standing"}});
  // Only office_chair changes back, from 0.24 to 0.26; the other rows just switch flags on.
  model_rows(t, "_plan_chair",
             {{"office_chair", {{"arms", true}, {"back", 0.26}}},
              {"armchair_01", {{"arms", true}}},
              {"greenchair_01", {{"arms", true}}},
              {"ottoman_01", {{"stool", true}}},
              {"rockingchair_01", {{"arms", true}, {"rocker", true}}},
              {"woodenchair_01"},
              {"ai_armchair", {{"arms", true}}},
              {"bar_chair_round_01", {{"round_seat", true}}},
              {"chinese_stool", {{"round_seat", true}}},
              {"dining_chair_02"},
              {"mid_century_lounge_chair", {{"arms", true}}},
              {"modern_arm_chair_01", {{"arms", true}}},
              {"painted_wooden_chair_01"}});
  model_rows(t, "_plan_sofa_corner", {{"sofa_corner"}});
  // gas_hob and gas_hob_2 come out the same, because two burners is the default.
  model_rows(t, "_plan_gas_hob",
             {{"gas_hob"}, {"zh_stove", {{"splash", true}}}, {"gas_hob_1", {{"burners", 1}}},
              {"gas_hob_2", {{"burners", 2}}}});
  model_rows(t, "_plan_dishwasher", {{"dishwasher"}});
  model_rows(t, "_plan_bench", {{"bed_bench", {{"seats", 2}}}});
  model_rows(t, "_plan_study_desk", {{"study_desk"}});
  model_rows(t, "_plan_clothes_rack", {{"clothes_rack"}});
  model_rows(t, "_plan_towel", {{"8r9fxwl11r", {{"bars", 3}}}});
  model_rows(t, "_plan_toilet_plain", {{"wau50ygfvt"}});
  model_rows(t, "_plan_shower", {{"eleytagzua", {{"round_pan", true}}}});
  // The second row leaves out drawers and so gets 0, against 2 in the first.
  model_rows(t, "_plan_vanity",
             {{"gfhqaesmwf", {{"doors", 1}, {"basin", false}, {"drawers", 2}}},
              {"nipcxu6kvc", {{"doors", 1}, {"basin", true}}}});
  model_rows(t, "_plan_basin", {{"iuz9jxhde1", {{"round_bowl", true}}}, {"w5zdgnsuiq", {{"round_bowl", false}}}});
  model_rows(t, "_plan_bathtub", {{"kvfrynen4f", {{"oval", false}}}, {"wrozcx3k48", {{"oval", true}}}});
  model_rows(t, "_plan_fridge", {{"8sjrm8fnhh"}});
  model_rows(t, "_plan_washer", {{"c7hzyph3d6"}, {"ufxsknsl8w", {{"dryer", false}}}});
  model_rows(t, "_plan_stove",
             {{"ewediuf1hq", {{"burners", 4}, {"oven", true}}},
              {"electric_stove", {{"burners", 4}, {"oven", true}}},
              {"x23qpxqpjp", {{"burners", 2}}}});
  model_rows(t, "_plan_sink", {{"nngtcp9qk2", {{"bowls", 1}}}, {"vzcfqj3c7q", {{"bowls", 2}}}});
  model_rows(t, "_plan_micro", {{"vintage_microwave"}});
  model_rows(t, "_plan_kettle", {{"vintage_electric_kettle"}});
  model_rows(t, "_plan_counter",
             {{"w00v8sbhyd"}, {"coffeecart_01", {{"cart", true}}}, {"twyolyyhpw"}, {"bar_counter"}, {"bar_cabinet"}});
  // arms stays true throughout. vintage_day_bed is the one row that changes arm, to 0.09 from
  // 0.12.
  model_rows(t, "_plan_sofa",
             {{"sofa_01", {{"seats", 3}}},
              {"sofa_02", {{"seats", 2}}},
              {"sofa_03", {{"seats", 3}}},
              {"ai_sofa3", {{"seats", 3}}},
              {"chinese_sofa", {{"seats", 3}, {"back", 0.22}}},
              {"painted_wooden_sofa", {{"seats", 3}}},
              {"vintage_day_bed", {{"seats", 2}, {"back", 0.2}, {"arm", 0.09}}}});
  model_rows(t, "_plan_bed",
             {{"gothicbed_01", {{"pillows", 2}, {"head", "tall"}, {"frame", true}}},
              {"ai_bed", {{"pillows", 2}}},
              {"old_bed_frame", {{"pillows", 1}, {"frame", true}, {"throw", false}}}});
  // Choosing this painter also puts a key into _PLAN_LAMP_TAGS, so industrial_pipe_lamp counts as
  // a lamp there.
  model_rows(t, "_plan_chandelier",
             {{"chandelier_01", {{"arms", 6}}},
              {"chandelier_02", {{"arms", 5}}},
              {"chandelier_03", {{"arms", 8}, {"two_ring", true}}},
              {"industrial_pipe_lamp", {{"arms", 3}}}});
  model_rows(t, "_plan_lantern", {{"lantern_01"}});
  model_rows(t, "_plan_lamp_floor", {{"ai_floorlamp"}});
  model_rows(t, "_plan_lamp_round", {{"modern_ceiling_lamp_01", {{"rings", 2}}}});
  model_rows(t, "_plan_vase", {{"ceramic_pot", {{"round_body", true}}}, {"ceramic_vase_01", {{"round_body", true}}}});
  model_rows(t, "_plan_plant", {{"potted_plant_01"}, {"potted_plant_02", {{"big", true}}}});
  model_rows(t, "_plan_pillows", {{"throw_pillows_01", {{"n", 3}}}});
  model_rows(t, "_plan_basket", {{"wicker_basket_02"}});
  model_rows(t, "_plan_mirror", {{"ornate_mirror_01", {{"arch", true}}}});
  model_rows(t, "_plan_tv_console", {{"gen_tv_console", {{"drawers", 2}}}});
  model_rows(t, "_plan_tv_wall", {{"tv_wall"}});
  model_rows(t, "_plan_kit_counter",
             {{"kit_counter_straight", {{"shape", "straight"}}},
              {"kit_counter_l", {{"shape", "l"}}},
              {"kit_counter_u", {{"shape", "u"}}}});
  model_rows(t, "_plan_kit_wallcab",
             {{"kit_wallcab_straight", {{"shape", "straight"}}},
              {"kit_wallcab_l", {{"shape", "l"}}},
              {"kit_wallcab_u", {{"shape", "u"}}}});
  // gen_tvwall_slat sets only kind, so slats stays 0 and the painter is given no count.
  // gen_tvwall_curve sets both the kind and the separate curve flag.
  model_rows(t, "_plan_tvwall",
             {{"gen_tvwall_stone", kind("stone")},
              {"gen_tvwall_slat", kind("slat")},
              {"gen_tvwall_marble", kind("marble")},
              {"gen_tvwall_curve", {{"kind", "curve"}, {"curve", true}}},
              {"gen_tvwall_storage", kind("storage")},
              {"gen_tvwall_arch", kind("arch")},
              {"gen_tvwall_vitrine", kind("vitrine")},
              {"gen_tvwall_frame", kind("frame")}});
  model_rows(t, "_plan_wallpanel", {{"pcmulgoc2c", {{"cols", 3}}}});
  model_rows(t, "_plan_screen", {{"chinese_screen_panels", {{"panels", 3}}}});
  model_rows(t, "_plan_fireplace", {{"scandinavian_masonry_heater"}});
  model_rows(t, "_plan_tv", {{"television_02"}});
  // Added once the distribution box and pipe painters exist.
  model_rows(t, "_plan_dist_box", {{"dist_box"}, {"dist_box_f", {{"flush", true}}}});
  // Both gas_valve and pipe_gas come here, told apart by kind alone.
  model_rows(t, "_plan_pipe",
             {{"pipe_line", kind("line")},
              {"pipe_elbow", kind("elbow")},
              {"pipe_elbow45", kind("elbow45")},
              {"pipe_tee", kind("tee")},
              {"pipe_trap", kind("trap")},
              {"pipe_clip", kind("clip")},
              {"pipe_gas", kind("gas")},
              {"gas_valve", kind("valve")}});
  return t;
}

// Adds the direct rows first, then binds every row of _MODEL_PLAN, which is built on the way if it
// does not exist yet. As the rows stand, no key appears in both sets.
KeyTable<BoundPainter> build_plan_symbol() {
  KeyTable<BoundPainter> t;
  symbol_rows(t, "_plan_bed_single", {{"bed_single"}});
  symbol_rows(t, "_plan_bed_double", {{"bed_double"}});
  symbol_rows(t, "_plan_toilet", {{"toilet"}});
  symbol_rows(t, "_plan_rug_round", {{"rug_round"}});
  // rug_shag names only wave, so its border is the default 0.04.
  symbol_rows(t, "_plan_rug_rect",
              {{"rug_wool", {{"border", 0.035}}},
               {"rug_shag", {{"wave", true}}},
               {"rug_tassel", {{"border", 0.03}, {"fringe", true}}},
               {"rug_persian", {{"border", 0.07}, {"medal", true}}}});
  symbol_rows(t, "_plan_dining_square", {{"dining_square"}});
  symbol_rows(t, "_plan_dining_round", {{"dining_round"}});
  symbol_rows(t, "_plan_dining_bar", {{"dining_bar"}});
  symbol_rows(t, "_plan_dining_oval", {{"dining_oval"}});
  symbol_rows(t, "_plan_dining_marble", {{"dining_marble"}});
  symbol_rows(t, "_plan_dining_farmhouse", {{"dining_farmhouse"}});
  symbol_rows(t, "_plan_dining_chair", {{"dining_chair"}});
  // The kind need not echo the key: coffee_marble_round asks for "double".
  symbol_rows(t, "_plan_coffee",
              {{"coffee_wood_rect", kind("rect")},
               {"coffee_round_tripod", kind("tripod")},
               {"coffee_nest", kind("nest")},
               {"coffee_glass_gold", kind("glass")},
               {"coffee_marble_round", kind("double")},
               {"coffee_oak_drawer", kind("drawer")}});
  symbol_rows(t, "_plan_fruit_basket",
              {{"basket_rattan", kind("rattan")},
               {"basket_iron", kind("iron")},
               {"basket_wood_tray", kind("tray")},
               {"basket_glass", kind("glass")},
               {"basket_ceramic", kind("ceramic")},
               {"basket_bamboo", kind("bamboo")}});
  symbol_rows(t, "_plan_flower",
              {{"flower_lily", kind("lily")},
               {"flower_tulip", kind("tulip")},
               {"flower_rose", kind("rose")},
               {"flower_dried", kind("dried")},
               {"flower_branch", kind("branch")},
               {"flower_daisy", kind("daisy")}});
  // These six carry the same options as the gen_ rows of the model table, so a change to one set
  // usually belongs in the other.
  symbol_rows(t, "_plan_shower_corner",
              {{"shower_corner", kind("corner")},
               {"shower_diamond", kind("diamond")},
               {"shower_quadrant", {{"kind", "quadrant"}, {"glass_arc", true}}},
               {"shower_frameless", {{"kind", "corner"}, {"frameless", true}}},
               {"shower_black", {{"kind", "corner"}, {"dark", true}}},
               {"shower_walkin", kind("walkin")}});
  // shower_head_black does not name spray, yet it matches gen_shower_head_black after merging,
  // since spray defaults to true.
  symbol_rows(t, "_plan_pole",
              {{"shower_head_round", {{"head", "round"}}},
               {"shower_head_square", {{"head", "square"}}},
               {"shower_head_bar", {{"head", "bar"}}},
               {"shower_head_thermo", {{"head", "round"}}},
               {"shower_head_black", {{"head", "square"}}},
               {"shower_head_concealed", {{"head", "concealed"}}}});
  // Every model row after the direct rows; a model row wins a shared key.
  for (const auto& [key, row] : _MODEL_PLAN().rows()) t.put(key, _bind(*row.painter, row.opt));
  return t;
}

}  // namespace

// Returns unbound rows, so a caller that wants to draw from them has to bind them first, as
// build_plan_symbol does.
const KeyTable<ModelPlanRow>& _MODEL_PLAN() {
  static const KeyTable<ModelPlanRow> t = build_model_plan();
  return t;
}

// The first call may also build _MODEL_PLAN and the painter list. The reference stays valid until
// the program ends.
const KeyTable<BoundPainter>& _PLAN_SYMBOL() {
  static const KeyTable<BoundPainter> t = build_plan_symbol();
  return t;
}

// Collects the model keys drawn by one of four lamp painters, so a new model row under such a
// painter joins the set without an edit here. Keys added directly in build_plan_symbol are not
// looked at.
const std::set<std::string>& _PLAN_LAMP_TAGS() {
  static const std::set<std::string> tags = [] {
    // These addresses come from the same list as the row pointers, which is why the comparison
    // below can test identity instead of names.
    const SymbolPainter* lamps[] = {&painter("_plan_lamp_round"), &painter("_plan_lamp_floor"),
                                    &painter("_plan_chandelier"), &painter("_plan_lantern")};
    std::set<std::string> out;
    for (const auto& [key, row] : _MODEL_PLAN().rows())
      for (const SymbolPainter* l : lamps)
        if (row.painter == l) out.insert(key);
    return out;
  }();
  return tags;
}

// Binds the one fence painter once per fence part.
const KeyTable<BoundPainter>& _FENCE_TOP() {
  static const KeyTable<BoundPainter> t = [] {
    KeyTable<BoundPainter> out;
    const SymbolPainter& fence = painter("_top_fence");
    // The key is used twice, as the table key and as the fence option, which is how the shared
    // painter learns which part it is drawing.
    for (const std::string& key : data::FENCE_PARTS()) out.put(key, _bind(fence, Value{{"fence", key}}));
    return out;
  }();
  return t;
}

// Gathers plain parts, fence parts and slabs in one table of bound painters, all but the fences on
// defaults alone.
const KeyTable<BoundPainter>& _TOP() {
  static const KeyTable<BoundPainter> t = [] {
    KeyTable<BoundPainter> out;
    // Written as pairs of key and painter name because a key cannot always be turned into a name:
    // in the slab list below, woodfloor_sq goes to _top_woodfloor.
    const std::pair<const char*, const char*> plain[] = {
        {"door", "_top_door"},
        {"door_dbl", "_top_door_dbl"},
        {"door_slide", "_top_door_slide"},
        {"window", "_top_window"},
        {"window_slide", "_top_window_slide"},
        {"window_louver", "_top_window_louver"},
        {"opening", "_top_opening"},
        {"opening_arch", "_top_opening_arch"},
        {"model", "_top_model"},
        {"pillar", "_top_pillar"},
        {"beam", "_top_beam"},
        {"pillar_round", "_top_pillar_round"},
        {"pillar_oct", "_top_pillar_oct"},
        {"pillar_deco", "_top_pillar_deco"},
        {"stair", "_top_stair"},
        {"stair_l", "_top_stair_l"},
        {"stair_u", "_top_stair_u"},
        {"stair_spiral", "_top_stair_spiral"},
        {"stair_curve", "_top_stair_curve"},
        {"steps", "_top_steps"},
        {"smoke_duct", "_top_smoke_duct"},
        {"floor_hole", "_top_floor_hole"},
        {"pipe_cover", "_top_pipe_cover"},
        {"bay_seat", "_top_bay_seat"},
        {"niche", "_top_niche"},
        {"rail_glass", "_top_rail_glass"},
        {"rail_vert", "_top_rail_vert"},
        {"rail_iron", "_top_rail_iron"},
        {"rail_wood", "_top_rail_wood"},
    };
    for (const auto& [k, name] : plain) out.put(k, _bind(painter(name), Value::object()));
    // Copies the bound fence painters, which still point at the same declared painter. They are
    // put in between the two arrays, so joining the arrays would change the order of insertion.
    for (const auto& [k, fn] : _FENCE_TOP().rows()) out.put(k, fn);
    const std::pair<const char*, const char*> slabs[] = {
        {"slab_pc", "_top_slab_pc"},
        {"slab_wood", "_top_slab_wood"},
        {"woodfloor_sq", "_top_woodfloor"},
        {"woodfloor_log", "_top_woodfloor_log"},
        {"woodfloor_deck", "_top_woodfloor_deck"},
    };
    for (const auto& [k, name] : slabs) out.put(k, _bind(painter(name), Value::object()));
    return out;
  }();
  return t;
}

// All seven keys also occur in _TOP and must be spelled the same there. The plain pillar and beam
// are not members.
const KeySet& _TOP_SELF() {
  static const KeySet s = {"rail_glass", "rail_vert", "rail_iron", "rail_wood",
                           "pillar_round", "pillar_oct", "pillar_deco"};
  return s;
}

// These are bare strings for a membership test, and none of them is a key of _MODEL_PLAN.
const KeySet& _LAMP_RECT_KINDS() {
  static const KeySet s = {"square", "panel", "down_sq", "strip", "mirror", "track", "linear"};
  return s;
}

}  // namespace orvu::render
