#pragma once
// Placement specs: the request to place one catalogue model in a room, with
// its mode and hints from the fixed per-key rules or the model's category;
// the ordered, cut spec list of a room kind at a level, area and style.

#include "base/value.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::autogen {

// A PlacementSpec is an object Value, open to fields later stages add. _spec
// writes key, mode, near, opp, src, side, z, avoid_win, avoid_win_wall, flat
// (near, opp and z null when absent), then the fixed rule's private fields.
using PlacementSpec = Value;
using Specs = std::vector<PlacementSpec>;
// (catalogue key, requested mode).
using Pair = std::pair<std::string, std::string>;

inline constexpr std::array<std::string_view, 3> _DINING_CHAIRS = {"lib_dining_chair_02", "lib_gen_dining_chair",
                                                                   "lib_gen_dining_chair_wood"};
// Catalogue category -> mode; "wall" for a category not listed.
std::string cat_mode(std::string_view cat);
// The fixed rule of a key, or null.
const Value* mode_fix(std::string_view key);
// Number of keys with a fixed rule.
std::size_t mode_fix_size();

// A new spec of `key`: the fixed rule's mode, else the request ("auto" or ""
// is none), else the category's; dining chairs asked into a corner go around
// the table.
PlacementSpec _spec(const std::string& key, std::string_view mode = "auto");

// Room kind -> level -> the template's (key, requested mode) list; null when none.
const std::vector<Pair>* template_of(std::string_view kind, std::string_view level);

// The ordered spec list of a room: template, dining extras, substitutions,
// style extras, decor behind its hosts, key variants, corner sofa, placement
// reasoning, priority order, the level's item limit and the density cut.
// `style` absent: none chosen; an unknown level reads as "standard".
Specs specs_for(std::string_view kind, std::string_view level, double area,
                const std::optional<std::string>& style = std::nullopt, bool has_dining = false);

// Every "on:" pair moved right behind its host (the first pair keyed by one
// of its targets, or a dining table for a first target "#餐桌"); the others keep their order.
std::vector<Pair> _hoist_decor(const std::vector<Pair>& items);
// Floor footprint of a key in mm²: 0 for hung items and rugs, a counter kit's run.
double _foot(const std::string& key);
// Specs dropped from the end (those with no footprint stepped over, the first
// kept) until their footprints fit the kind's share of the area (m²); 0 or
// absent: unchanged.
Specs _density_trim(std::string_view kind, std::optional<double> area, const Specs& specs);

// Placement reasoning on a room's specs, changed in place: each spec's record
// (role and height band) as `_info`, a mode by role for category defaults, the
// link to its partner item (bed, sofa, dining table) and the flat mark.
void refine(Specs& specs);

}  // namespace orvu::autogen
