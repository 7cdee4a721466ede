#pragma once
// Lamps: the procedural lamps of the lamp table and the lamp models of the
// model library, presented as one lamp record per key.

#include "data/record.h"

#include <string>
#include <string_view>

namespace orvu::data {

inline constexpr const char* LAMP_CAT = "灯具";  // model library category of lamp models
const Texts& LAMP_CATS();                        // lamp sub-categories in display order
const Value& LAMP_SUB_MOUNT();                   // sub-category -> "ceil", "wall" or "floor"
const Value& LAMP_MOUNT_SUB();                   // mounting -> default sub-category
// key -> {name, cat, kind, mount, hang | z, lip?, blades?, w, d, h, color, accent, glow, ke, watt, cct, lum};
// 35 rows ("blades": fan blade count, 3 when absent).
const Value& LAMPS();
const Texts& LAMP_ORDER();
// Lamp metadata of library lamp models, keyed by the library key without "lib_"; 20 rows.
const Value& LAMP_MODEL_META();

// The lamp record of `key`, or null when the key is no lamp. Does not load the library.
RecordPtr lamp(std::string_view key);
bool is_lamp(std::string_view key);
// The key's lamp mounting; "floor" when the key is no lamp or has none.
std::string default_mount(std::string_view key);
// The table lamps, then the library's (not the user's) lamp models. Loads the library.
Listing lamp_items();
Listing lamps_by_cat(std::string_view cat);

// A new lamp metadata record. Throws ValueError when ke, hang or z is not a number.
Value make_lamp_meta(std::string sub, const std::string& glow = "#FFE7BE", const Value& ke = 0.55,
                     const Value& hang = Value(), const Value& z = Value(), const Value& watt = 12,
                     const Value& cct = 2700, const Value& lum = 70);

// The lamp record made from the model record `m` registered under `key`
// (cached until the key is registered again). Throws ValueError for a size,
// hang, z or ke that is not a number.
RecordPtr _lamp_from_model(const std::string& key, const Value& m);

}  // namespace orvu::data
