/*
 * Turns loosely shaped outside picks into placement specs. pick_list walks the array and
 * spec_from_pick resolves a pick to a catalogue key, letting the rule base build the spec through
 * _spec before the pick's own wishes are written over it. Those writes come in a fixed order, so
 * later fields win over what _spec or the place word set. A pick without a placeable key is
 * dropped without an error.
 */
#include "autogen/pick_list.h"

#include "autogen/limits.h"

#include "base/num.h"
#include "data/furniture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

// Place words that are wishes about where to stand, not modes: they go into `prefer` while the
// mode stays "auto". "corner" is the exception and becomes the mode itself.
constexpr std::array<std::string_view, 6> PREFER_WORDS = {"window", "door", "far_door", "near_door", "long", "corner"};

// Maps a position word to a fraction along the wall, ignoring case and outer blanks, so " Left "
// gives 0.12. Unknown words give none, which leaves `pos_t` as _spec made it.
std::optional<double> pos_word(std::string s) {
  const auto b = s.find_first_not_of(" \t\r\n\f\v");
  if (b == std::string::npos) return std::nullopt;
  s = s.substr(b, s.find_last_not_of(" \t\r\n\f\v") - b + 1);
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* w : {"center", "middle", "中", "居中"})
    if (s == w) return 0.5;
  for (const char* w : {"left", "start", "左"})
    if (s == w) return 0.12;
  for (const char* w : {"right", "end", "右"})
    if (s == w) return 0.88;
  return std::nullopt;
}

// Copies of a map pick: its `n` as a whole number (ASCII digits only for a text), 1 to 6.
int copies(const Value& item) {
  const Value& n = get(item, "n");
  long long v = 1;
  if (n.is_number() && !n.is_boolean()) {
    const double x = n.get<double>();
    // Clamped before the cast because converting a double beyond the integer's range is undefined.
    // 2.9 becomes 2, and 0 or a negative number ends up as 1 below.
    if (std::isfinite(x)) v = (long long)std::clamp(std::trunc(x), -1e6, 1e6);
  } else if (n.is_string() && !n.get<std::string>().empty()) {
    v = num::parse_int(n.get<std::string>()).value_or(1);
  }
  return int(std::clamp<long long>(v, 1, 6));
}

}  // namespace

std::optional<PlacementSpec> spec_from_pick(const Value& item) {
  if (item.is_string()) {
    const std::string key = item.get<std::string>();
    if (!D::pickable(key)) return std::nullopt;
    return _spec(key, "auto");
  }
  if (!item.is_object()) return std::nullopt;
  std::string key;
  for (const char* f : {"key", "kind", "name"})
    if (truthy(get(item, f))) {
      key = text_of(get(item, f));
      break;
    }
  if (!D::pickable(key)) return std::nullopt;
  std::string place = "auto";
  for (const char* f : {"place", "mode"})
    if (truthy(get(item, f))) {
      place = text_of(get(item, f));
      break;
    }
  PlacementSpec sp;
  // Words outside PREFER_WORDS are handed to _spec as the mode.
  if (in_keys(PREFER_WORDS, place)) {
    sp = _spec(key, place == "corner" ? "corner" : "auto");
    if (place != "corner") sp["prefer"] = place;
  } else {
    sp = _spec(key, place);
  }
  // An explicit `prefer` text replaces the one taken from the place word above.
  for (const char* f : {"near", "opp", "prefer"})
    if (const Value& v = get(item, f); v.is_string() && !v.get<std::string>().empty()) sp[f] = v;
  if (truthy(get(item, "side"))) sp["side"] = true;
  if (truthy(get(item, "corner"))) sp["mode"] = "corner";
  // A present `wall` hides `wall_id`, even when its value turns out not to be a usable index.
  const Value& eid = item.contains("wall") ? item["wall"] : get(item, "wall_id");
  if (eid.is_number_integer() && eid.get<long long>() >= 0) sp["wall"] = eid;
  const Value& pv = get(item, "pos");
  if (pv.is_string()) {
    if (const auto t = pos_word(pv.get<std::string>())) sp["pos_t"] = *t;
  } else if (pv.is_number() && !pv.is_boolean()) {
    const double x = pv.get<double>();
    // Numbers are already fractions: 1.4 is held to 1.0, and a non-finite one is ignored.
    if (std::isfinite(x)) sp["pos_t"] = std::clamp(x, 0.0, 1.0);
  }
  return sp;
}

Specs pick_list(const Value& items) {
  Specs out;
  if (!items.is_array()) return out;
  for (const auto& item : items) {
    // A text pick has no `n` and counts once.
    const int n = item.is_object() ? copies(item) : 1;
    const auto sp = spec_from_pick(item);
    if (!sp) continue;
    for (int i = 0; i < n; ++i) out.push_back(*sp);
  }
  return out;
}

}  // namespace orvu::autogen
