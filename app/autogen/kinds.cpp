/*
 * Finds the word by falling through the sources in order and returning at the first that answers,
 * so the size guess runs only when type and name say nothing usable. 客餐厅 turns into 客厅 from either
 * source.
 */
#include "autogen/kinds.h"
#include "autogen/limits.h"

#include "data/rooms_kinds.h"
#include "geom/room_guess.h"
#include "models/model_base.h"
#include "models/name_kind.h"
#include "models/room.h"

#include <algorithm>

namespace orvu::autogen {

namespace M = orvu::models;

bool is_template_kind(std::string_view kind) {
  return std::find(TEMPLATE_KINDS.begin(), TEMPLATE_KINDS.end(), kind) != TEMPLATE_KINDS.end();
}

std::string kind_of(const M::Room& room) {
  const std::string rt = M::strip_text(room.room_type);
  if (data::is_solid_room(room)) return rt.empty() ? "地基" : rt;
  if (rt == "客餐厅") return "客厅";
  if (rt == "餐厅" || rt == "客厅" || is_template_kind(rt)) return rt;
  if (const std::string k = M::name_kind(Value(room.name)); !k.empty()) return k == "客餐厅" ? "客厅" : k;
  std::string g;
  try {
    g = geom::guess_room_type(room.area, room.interior);
  } catch (...) {
    g = "其他";
  }
  // A nook too small to live in is furnished as nothing in particular, not as a living room.
  if (room.area < _LIVING_MIN_AREA && (g == "客厅" || !is_template_kind(g))) return "其他";
  // Smaller rooms have left by now, so a guess with no template can safely read as 客厅.
  return is_template_kind(g) ? g : "客厅";
}

}  // namespace orvu::autogen
