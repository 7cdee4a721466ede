/*
 * Answers questions about doors, windows and wall openings from the rows of BUILDPARTS, looked up
 * by part key. The window test and the variant both go by the row's kind, and opening_default
 * relies on that window test to choose between the part's own size and the default table. In
 * buildpart and buildpart_opening_kind an unknown key falls back to a door. Only part_model_key
 * needs the model library, so it loads it first.
 */
#include "data/openings.h"

#include "base/text_form.h"
#include "data/lookup_fields.h"
#include "data/lookup_models.h"
#include "data/model_library.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"

namespace orvu::data {

namespace {

std::string kind_of(std::string_view part_key) {
  return text_form(get(detail::row_of(BUILDPARTS(), part_key), "kind"));
}

bool in_list(const Texts& list, std::string_view key) {
  for (const auto& k : list)
    if (k == key) return true;
  return false;
}

constexpr std::string_view VARIANTS[] = {"door_dbl", "door_slide", "window_slide", "window_louver",
                                         "opening_arch"};

}  // namespace

const Value& buildpart(std::string_view key) {
  const Value& rec = detail::row_of(BUILDPARTS(), key);
  return rec.is_null() ? BUILDPARTS().at(DOOR_PARTS().at(0)) : rec;
}

Listing buildparts_by_cat(std::string_view cat) {
  Listing out;
  for (auto it = BUILDPARTS().begin(); it != BUILDPARTS().end(); ++it)
    if (text_form(get(it.value(), "cat")) == cat) out.emplace_back(it.key(), borrow(it.value()));
  return out;
}

bool part_is_window(std::string_view part_key) { return kind_of(part_key).starts_with("window"); }

std::string part_model_key(std::string_view part_key) {
  load_builtin_models();
  const Value* rec = &detail::row_of(BUILDPARTS(), part_key);
  // A key may name a structural part instead, so STRUCTPARTS is tried when BUILDPARTS has no row;
  // a key in both tables uses its BUILDPARTS row.
  if (rec->is_null()) rec = &detail::row_of(STRUCTPARTS(), part_key);
  const Value& model = get(*rec, "model");
  if (truthy(model)) return text_form(model);
  return detail::model_known(part_key) ? std::string(part_key) : std::string();
}

std::string part_variant(std::string_view part_key) {
  const std::string kind = kind_of(part_key);
  for (auto v : VARIANTS)
    if (kind == v) return kind;
  return std::string();
}

bool part_is_glass(std::string_view part_key) { return part_key == DOOR_PART_GLASS; }

bool part_is_parent_child(std::string_view part_key) { return part_key == DOOR_PART_PARENT; }

std::string buildpart_opening_kind(std::string_view part_key) {
  const Value kind = get(detail::row_of(BUILDPARTS(), part_key), "kind", Value("door"));
  const Value& mapped = get(_BUILDPART_TO_OPENING(), text_form(kind));
  return mapped.is_string() ? mapped.get<std::string>() : std::string("door");
}

Value opening_default(std::string_view part_kind, std::string_view variant, std::string_view part) {
  if (part_is_window(part) || in_list(OPENING_PARTS(), part)) {
    // at() throws for a missing row, so each key in OPENING_PARTS must also be in BUILDPARTS. The
    // row's d becomes the height.
    const Value& rec = BUILDPARTS().at(std::string(part));
    return Value{{"width", rec.at("w")},
                 {"height", rec.at("d")},
                 {"bottom", detail::truthy_float_strict(get(rec, "bottom"))}};
  }
  // An old file's window or opening may carry neither part nor variant: its
  // plain kind names the size then, not the plain door's.
  std::string_view by = variant;
  // A given variant wins: part_kind "window" with variant "door_slide" looks up door_slide, and
  // "window" counts only when the variant is empty.
  if (by.empty() && OPENING_DEFAULTS().contains(part_kind)) by = part_kind;
  const Value& row = get(OPENING_DEFAULTS(), by);
  if (row.is_object()) return row;
  return Value{{"width", 900}, {"height", 2100}, {"bottom", 0}};
}

}  // namespace orvu::data
