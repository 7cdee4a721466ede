#pragma once
// Furniture plan symbols: the symbol dispatch, the top-view painters that the
// symbol tables bind, and fence marks.

#include "base/value.h"
#include "render/symbol_tables.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPen;

namespace orvu::models {
struct FurnitureItem;
struct Wall;
}  // namespace orvu::models

namespace orvu::render {

// Fence marks along the wall-like segment `seg`: bays of `seg_len` mm in `main` and `acc`.
void _fence_marks(QPainter& painter, const models::Wall& seg, const QColor& main, const QColor& acc,
                  const std::string& kind, std::optional<double> seg_len = std::nullopt);

// One placed item: its drop shadow, then its symbol, at its centre turned by
// its `rot`. An item whose place, size or turn is no finite number is left
// out; nothing raised while painting it leaves this call (it is reported on
// the error stream) and the painter state is given back.
void _paint_furniture(QPainter& painter, const models::FurnitureItem& f);

// The symbol of catalogue record `fi` in the w x d box about the painter's
// origin, chosen by the record's kind, category and plan key. A model's plan
// key is looked up in `plan_symbols` (the module's table unless given).
void _top_detail(QPainter& painter, const Value& fi, double w, double d,
                 const models::FurnitureItem* item = nullptr,
                 const KeyTable<BoundPainter>& plan_symbols = _PLAN_SYMBOL());

// A catalogue lamp's whole symbol: wall plate and shade, panel, or round
// fitting (blades, glow disc, centre dot by kind). Leaves pen and brush set.
void _top_lamp_spec(QPainter& p, const Value& fi, double w, double d, const QColor& main, const QColor& acc);
// The translucent glow disc over a lamp model's picture; saves and restores.
void _lamp_glow_mark(QPainter& p, const Value& fi, double w, double d);

// `path` filled in `fill`, then stroked with `pen` (the brush left as it is).
void _fill_stroke(QPainter& p, const QPainterPath& path, const QColor& fill, const QPen& pen);
// Corners of the regular octagon about (cx, cy) with circumradius r, from 22.5°, clockwise on screen.
std::vector<QPointF> _oct_pts(double cx, double cy, double r);
// The closed ring sector between radii r_in and r_out from a0 to a1 degrees
// (growing clockwise on screen), seg straight pieces per arc (at least 1).
QPainterPath _arc_band_path(double cx, double cy, double r_in, double r_out, double a0, double a1, int seg = 14);
// Steps of a straight flight d mm deep: one per whole 120 mm of the inset run, at least 6, at most SYM_MARKS_MAX.
std::int64_t _stair_steps(double d);
// The shape an L or U stair fills in its w x d box about the origin; none for
// every other kind, whose body is the dispatch's rounded box. The dispatch
// lays no box under these stairs and casts their shadow from this shape.
std::optional<QPainterPath> _shaped_body(std::string_view kind, double w, double d);
// Bands of a louvre window d mm deep: one per whole 30 mm, at least 3, at most SYM_MARKS_MAX.
std::int64_t _louver_bands(double d);

// Building parts (drawn by kind).
PlanSymbolPainter _top_door, _top_door_dbl, _top_door_slide;
PlanSymbolPainter _top_window, _top_window_slide, _top_window_louver;
PlanSymbolPainter _top_opening, _top_opening_arch, _top_model;
PlanSymbolPainter _top_pillar, _top_pillar_round, _top_pillar_oct, _top_pillar_deco, _top_beam;
PlanSymbolPainter _top_stair, _top_stair_l, _top_stair_u, _top_stair_spiral, _top_stair_curve, _top_steps;
PlanSymbolPainter _top_smoke_duct, _top_floor_hole, _top_pipe_cover, _top_bay_seat, _top_niche;
PlanSymbolPainter _top_rail_glass, _top_rail_vert, _top_rail_iron, _top_rail_wood;
PlanSymbolPainter _top_fence;        // option `fence`: the fence part key
PlanSymbolPainter _top_ground_hole;  // option `kind`; takes the item

// Furniture symbols, first set.
PlanSymbolPainter _plan_bed_single, _plan_bed_double, _plan_toilet, _plan_toilet_plain;
PlanSymbolPainter _plan_gate_double, _plan_gate_modern, _plan_gate_arch;
PlanSymbolPainter _plan_road, _plan_road_curve;  // take the item
PlanSymbolPainter _plan_sofa, _plan_chair, _plan_table;
PlanSymbolPainter _plan_dining_square, _plan_dining_round, _plan_dining_bar, _plan_dining_oval,
    _plan_dining_marble, _plan_dining_farmhouse, _plan_dining_chair;
PlanSymbolPainter _plan_coffee, _plan_fruit_basket, _plan_flower, _plan_cabinet, _plan_bed;
PlanSymbolPainter _plan_bathtub, _plan_basin, _plan_shower, _plan_vanity, _plan_vanity_mirror, _plan_towel;
PlanSymbolPainter _plan_fridge, _plan_micro, _plan_kettle, _plan_washer, _plan_sink, _plan_stove, _plan_counter;

// Furniture symbols, second set.
PlanSymbolPainter _plan_lamp_round, _plan_chandelier, _plan_lamp_floor, _plan_lantern;
PlanSymbolPainter _plan_plant, _plan_vase, _plan_rug_rect, _plan_rug_round;
PlanSymbolPainter _plan_pillows, _plan_basket, _plan_mirror, _plan_screen;
PlanSymbolPainter _plan_wallpanel, _plan_fireplace, _plan_tv, _plan_tvwall, _plan_tv_console, _plan_art;
PlanSymbolPainter _plan_elec, _plan_fan, _plan_ac, _plan_cam, _plan_sofa_corner, _plan_pole, _plan_shower_corner;
PlanSymbolPainter _plan_gas_hob, _plan_dishwasher, _plan_bench, _plan_study_desk, _plan_clothes_rack;
PlanSymbolPainter _plan_tv_wall, _plan_kit_counter, _plan_kit_wallcab, _plan_dist_box, _plan_pipe;

// Slab boards and timber-floor pieces (slab_symbols.cpp).
PlanSymbolPainter _top_slab_pc, _top_slab_wood, _top_woodfloor, _top_woodfloor_log, _top_woodfloor_deck;

}  // namespace orvu::render
