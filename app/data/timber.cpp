/*
 * Turns joist kind words into sizes and builds the timber-floor catalogue rows from them.
 * woodfloor_kind cleans up free text, woodfloor_joist looks up the section, and both the floor
 * thickness and the joist rows derive from that lookup. STRUCTPARTS takes in the rows, and
 * is_woodfloor reads them back from there.
 */
#include "data/timber.h"

#include "base/text_form.h"
#include "data/table_build.h"

#include "data/tables_structure.h"

namespace orvu::data {

namespace {

// Removes each occurrence, not just a leading one: "my_woodfloor_log" gives "my_log". The joined
// result is not searched again.
std::string drop_prefix_words(std::string s) {
  static constexpr std::string_view WORD = "woodfloor_";
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const auto hit = s.find(WORD, pos);
    if (hit == std::string::npos) break;
    out.append(s, pos, hit - pos);
    pos = hit + WORD.size();
  }
  out.append(s, pos, std::string::npos);
  return out;
}

Value part_row(const char* name, double w, double d, double h, const char* kind, const char* color,
               const char* accent) {
  return build::with(build::part_row(name, WOODFLOOR_CAT, w, d, h, kind, color, accent), {{"mat", "oak"}});
}

}  // namespace

std::string woodfloor_kind(const Value& kind) {
  const std::string text = truthy(kind) ? text_form(kind) : std::string();
  std::string s(detail::strip_blanks(text));
  // Lowering ASCII letters must come before the prefix is dropped, because that search is
  // case-sensitive: " WoodFloor_LOG " ends as "log".
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return drop_prefix_words(s) == "log" ? "log" : "sq";
}

// Matches exactly, so "LOG" gets the "sq" joist; pass free text through woodfloor_kind first.
JoistSpec woodfloor_joist(const Value& kind) {
  if (drop_prefix_words(text_form(kind)) == "log")
    return {"log", JOIST_LOG_D, JOIST_LOG_D, JOIST_SPACING_LOG};
  return {"sq", JOIST_SQ_H, JOIST_SQ_B, JOIST_SPACING_SQ};
}

// "sq" gives 150 + 18 = 168, "log" gives 140 + 18 = 158.
double woodfloor_thick(const Value& kind) { return woodfloor_joist(kind).depth + WOODFLOOR_DECK_T; }

Value _woodfloor_parts() {
  const JoistSpec sq = woodfloor_joist("woodfloor_sq");
  const JoistSpec log = woodfloor_joist("woodfloor_log");
  Value out = Value::object();
  // Length, breadth and depth become w, d and h, so this joist is 3600 by 50 by 150.
  out["wf_sq"] = part_row("方木", WOODFLOOR_LEN_DEF, sq.breadth, sq.depth, "woodfloor_sq", "#C9A97A", "#7A5A34");
  out["wf_log"] = part_row("圆木", WOODFLOOR_LEN_DEF, log.breadth, log.depth, "woodfloor_log", "#C2A276",
                           "#6E4F2E");
  out["wf_deck"] = part_row("木板", WOODFLOOR_DECK_L, WOODFLOOR_DECK_W, WOODFLOOR_DECK_T, "woodfloor_deck",
                            "#C9A97A", "#8A6A46");
  return out;
}

bool is_woodfloor(std::string_view key) {
  auto it = STRUCTPARTS().find(key);
  if (it == STRUCTPARTS().end()) return false;
  const std::string kind = text_form(get(*it, "kind"));
  return has(WOODFLOOR_PART_KINDS(), kind);
}

}  // namespace orvu::data
