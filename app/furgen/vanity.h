#pragma once
// The bathroom vanity sets, appliances, cabinets, the corner sofa and the
// hobs. The vanity sets build on the bathroom blocks of furgen/tv_bath.h;
// `range_hood` is also called by the kitchen wall-cabinet run.

#include "furgen/kernel.h"
#include "furmat/maps.h"
#include "mesh/texture_spec.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::furgen {

inline constexpr Rgb C_VAN_CREAM{238, 231, 218};
inline constexpr Rgb C_VAN_MARBLE{231, 229, 224};
inline constexpr Rgb C_HOB{38, 40, 44};
inline constexpr Rgb C_BURNER{76, 72, 68};
inline constexpr Rgb C_STOVE_TOP{232, 228, 220};

// What the kitchen wall-cabinet run passes to `range_hood` (with l = 500).
inline constexpr double KIT_HOOD_W = 900.0;
inline constexpr double KIT_WALL_TOP = 2100.0;

// ---- Vanity sets -----------------------------------------------------------
// `h` is accepted and never read: every height of these sets is fixed.

Groups vanity_modern(double w = 1000.0, double l = 500.0, double h = 1850.0);
Groups vanity_oak(double w = 900.0, double l = 520.0, double h = 1900.0);
Groups vanity_marble(double w = 1100.0, double l = 500.0, double h = 1880.0);
Groups vanity_industrial(double w = 900.0, double l = 500.0, double h = 1880.0);
Groups vanity_cream(double w = 1000.0, double l = 520.0, double h = 1850.0);
Groups vanity_suspended(double w = 800.0, double l = 460.0, double h = 1900.0);

// ---- Appliances ----------------------------------------------------------------

Groups ac_wall(double w = 900.0, double l = 200.0, double h = 2100.0);
Groups tv_modern(double w = 1220.0, double l = 230.0, double h = 760.0);
// Back at y = -l/2, top at h, four groups (body, dark, glow, metal).
Groups range_hood(double w = 900.0, double l = 500.0, double h = 2100.0);
Groups dishwasher(double w = 600.0, double l = 600.0, double h = 820.0);

// ---- Cabinets, tables, seats -----------------------------------------------------

// Left side, right side and back panel (between the sides) from zb to zt,
// then the top board (top0..top1, full depth) and the bottom board
// (bot0..bot1, from y = bot_y0 to the front), both between the sides.
void _carcass(Faces& out, double hw, double hd, double t, double zb, double zt, double top0, double top1,
              double bot0, double bot1, double bot_y0);
// Four square posts of half-size r from the floor to z1, centred at
// (sx * ox, sy * oy): sx over -1, 1 outside, sy over -1, 1 inside.
void _corner_posts(Faces& out, double ox, double oy, double r, double z1);
// (xa, xb) of the left (sx < 0) or right leaf of a pair whose outer edges lie
// at -half and half with a gap of 2 * inner on the centre line.
Pt2 _leaf_span(double sx, double half, double inner);

Groups kitchen_wall_cab(double w = 800.0, double l = 350.0, double h = 2100.0);
Groups nightstand(double w = 450.0, double l = 400.0, double h = 500.0);
Groups wardrobe(double w = 1800.0, double l = 600.0, double h = 2400.0);
Groups wardrobe_slide(double w = 2200.0, double l = 650.0, double h = 2400.0);
Groups vanity(double w = 1000.0, double l = 450.0, double h = 1450.0);  // the dressing table
Groups tea_table_sq(double w = 1200.0, double l = 600.0, double h = 420.0);
Groups sideboard(double w = 1600.0, double l = 400.0, double h = 850.0);
Groups shoe_cabinet(double w = 1000.0, double l = 350.0, double h = 1050.0);
Groups office_chair(double w = 600.0, double l = 600.0, double h = 1150.0);
Groups bed_bench(double w = 1200.0, double l = 400.0, double h = 450.0);
Groups study_desk(double w = 1100.0, double l = 600.0, double h = 750.0);
Groups clothes_rack(double w = 1500.0, double l = 550.0, double h = 1500.0);

// ---- Corner sofa ------------------------------------------------------------------

using TexRef = std::shared_ptr<const mesh::TextureSpec>;
// The texture-map record of a furniture material key.
using MapsFn = std::function<TexRef(std::string_view key)>;

// Texture-map records memoised per key (the material's own records).
using TextureMaps = furmat::TextureMaps;

// The process-wide furniture texture maps (the sofa's default source).
inline TexRef furniture_maps(std::string_view key) { return furmat::maps(key); }

// The piping cord (18 mm square) around the rectangle at height z.
Faces _piping(double x0, double y0, double x1, double y1, double z);
// rows x cols buttons over the rectangle at height z; cols run along `u`
// ("x", or y for any other value). None when rows or cols is not positive.
Faces _tuft(double x0, double y0, double x1, double y1, double z, std::string_view u = "x", int rows = 2,
            int cols = 3);

// Asks `maps` for "fabric" and then "wood" before anything else; an error of
// `maps` reaches the caller and no model is made. An unknown style is "fabric".
Groups sofa_corner(double w = 2800.0, double l = 1800.0, double h = 800.0, double chaise_w = 1000.0,
                   bool end_arm = true, std::string_view style = "fabric",
                   const MapsFn& maps = furniture_maps);

// ---- Hobs --------------------------------------------------------------------------

Groups gas_hob(double w = 800.0, double l = 600.0, double h = 850.0);
Groups zh_stove(double w = 900.0, double l = 600.0, double h = 850.0);
// A counter-top hob with one burner per x in xs (all at y = 0), tray radius r.
Groups _hob_unit(double w, double l, double h, const std::vector<double>& xs, double r);
Groups gas_hob_single(double w = 340.0, double l = 450.0, double h = 160.0);
Groups gas_hob_double(double w = 760.0, double l = 430.0, double h = 160.0);

}  // namespace orvu::furgen
