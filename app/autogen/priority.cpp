/*
 * Ranks placement specs so that the lowest numbers come first. prio_specs asks furn_prio for each
 * spec's rank; that takes a base rank from the key and lowers it to the best rank among the
 * anchors which _spec_anchor_keys reads from the spec's "near", "opp" and "mode" values.
 */
#include "autogen/priority.h"

#include "autogen/dining.h"
#include "autogen/groups.h"
#include "autogen/heights.h"
#include "base/text_form.h"

#include <algorithm>

namespace orvu::autogen {

namespace {

// The pieces of `text` cut at ",", trimmed of blanks, empty ones dropped.
void add_tokens(std::vector<std::string>& out, std::string_view text) {
  for (std::size_t at = 0; at <= text.size();) {
    // Without a further comma the piece runs to the end of the text, and `at` then passes size()
    // and ends the loop; "a, ,b" gives "a" and "b".
    const auto comma = std::min(text.find(',', at), text.size());
    std::string_view piece = text.substr(at, comma - at);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
    if (!piece.empty()) out.emplace_back(piece);
    at = comma + 1;
  }
}

}  // namespace

int furn_prio(const std::string& key, const Value* step, const std::vector<Value>* room) {
  const std::string cat = _meta_of(key).first;
  int p = 3;
  if (is_counter_kit(key) || is_wallcab_kit(key) || in_keys(_TVWALL_KEYS, key) || is_dining_table(key) ||
      key.find("wardrobe") != std::string::npos || in_keys(_PRIO1_CATS, cat))
    p = 1;
  else if (in_keys(_PRIO2_CATS, cat))
    p = 2;
  // The inner call gets no spec, so anchors of anchors are not followed and two specs naming each
  // other cannot recurse forever. A rank 3 item near a rank 1 piece becomes min(3, 1) = 1.
  if (step && room && truthy(*step) && !room->empty())
    for (const std::string& k : _spec_anchor_keys(*step, *room))
      if (k != key) p = std::min(p, furn_prio(k));
  return p;
}

std::vector<std::string> _spec_anchor_keys(const Value& sp, const std::vector<Value>& room) {
  std::vector<std::string> tokens;
  for (const char* f : {"near", "opp"})
    if (const Value& v = get(sp, f); v.is_string()) add_tokens(tokens, v.get_ref<const std::string&>());
  const std::string mode = text_form(get(sp, "mode"));
  for (const char* prefix : {"attach:", "above:", "around:", "on:"})
    if (mode.starts_with(prefix)) {
      add_tokens(tokens, std::string_view(mode).substr(mode.find(':') + 1));
      break;
    }
  std::vector<std::string> out;
  for (const std::string& t : tokens) {
    // A "#" token stands for a category and resolves to the first matching spec only; one without
    // a match adds nothing.
    if (t.starts_with("#")) {
      const std::string cat = t.substr(1);
      for (const Value& o : room) {
        const std::string k = text_of(get(o, "key"));
        if (_meta_of(k).first == cat || (cat == "餐桌" && is_dining_table(k))) {
          out.push_back(k);
          break;
        }
      }
    } else if (std::any_of(room.begin(), room.end(), [&](const Value& o) { return text_of(get(o, "key")) == t; })) {
      out.push_back(t);
    }
  }
  return out;
}

std::vector<Value> prio_specs(const std::vector<Value>& specs) {
  if (specs.empty()) return {};
  const std::vector<Value> room = specs;
  std::vector<std::pair<int, const Value*>> ranked;
  for (const Value& sp : specs) ranked.emplace_back(furn_prio(text_of(get(sp, "key")), &sp, &room), &sp);
  // Stable, so specs ranked 3, 1, 3, 1 come out as second, fourth, first, third.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Value> out;
  out.reserve(ranked.size());
  for (const auto& [p, sp] : ranked) out.push_back(*sp);
  return out;
}

}  // namespace orvu::autogen
