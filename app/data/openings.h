#pragma once
// Doors, windows and wall openings of the building-part table: records, library
// models, variants, the opening kind a part makes and the size of a new opening.

#include "base/value.h"
#include "data/floors.h"

#include <string>
#include <string_view>

namespace orvu::data {

// The record of `key`; the first door part's record for a key the table lacks.
const Value& buildpart(std::string_view key);

// The build parts of category `cat`, in table order.
Listing buildparts_by_cat(std::string_view cat);

// True when the part's kind begins with "window".
bool part_is_window(std::string_view part_key);

// The library model that draws the part: its record's `model`, else the key
// itself when the library holds it, else "". Loads the library.
std::string part_model_key(std::string_view part_key);

// The part's kind when it is one of the variants (door_dbl, door_slide,
// window_slide, window_louver, opening_arch), else "".
std::string part_variant(std::string_view part_key);

bool part_is_glass(std::string_view part_key);
bool part_is_parent_child(std::string_view part_key);

// "door", "window" or "opening": the kind of opening the part makes.
std::string buildpart_opening_kind(std::string_view part_key);

// The default size {width, height, bottom} of a new opening. Windows and
// openings take their part's own size; otherwise the size goes by variant, and
// a plain variant goes by `part_kind` so that a window or opening without a
// part still gets a window or opening size.
Value opening_default(std::string_view part_kind, std::string_view variant = "", std::string_view part = "");

}  // namespace orvu::data
