/*
 * Tells what a part key is by fetching its record and comparing `kind` or `cat` with fixed words,
 * and gathers the category listings of the part library. Stair and rail tests read the structural
 * table alone, while pillar and beam tests go through the catalogue-wide lookup.
 */
#include "data/structure.h"

#include "base/text_form.h"
#include "data/fences.h"
#include "data/holes.h"
#include "data/lookup_models.h"
#include "data/openings.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"

namespace orvu::data {

namespace {


}  // namespace

const Value& structpart(std::string_view key) {
  const Value& rec = detail::row_of(STRUCTPARTS(), key);
  // at() throws if the table has no "pillar" row, so that row must stay.
  return rec.is_null() ? STRUCTPARTS().at("pillar") : rec;
}

Listing structparts_by_cat(std::string_view cat) {
  // The category list must not be empty, since front() is read unconditionally.
  const std::string first = STRUCTPARTS_CATS().front();
  Listing out;
  for (auto it = STRUCTPARTS().begin(); it != STRUCTPARTS().end(); ++it) {
    const Value& c = get(it.value(), "cat");
    const std::string rec_cat = c.is_null() ? first : text_form(c);
    if (rec_cat == cat) out.emplace_back(it.key(), borrow(it.value()));
  }
  return out;
}

bool is_struct(std::string_view key) { return STRUCTPARTS().contains(key); }

bool is_pillar(std::string_view key) {
  return has(PILLAR_KINDS(), text_form(get(detail::record_or_null(detail::catalogue_record(key)), "kind")));
}

bool is_beam(std::string_view key) {
  return text_form(get(detail::record_or_null(detail::catalogue_record(key)), "kind")) == "beam";
}

bool is_stair(std::string_view key) { return text_form(get(detail::row_of(STRUCTPARTS(), key), "cat")) == "楼梯"; }

bool is_stair_up(std::string_view key) { return is_stair(key) && key != "steps"; }

std::string rail_kind(std::string_view style) {
  if (style.empty()) return std::string();
  return "rail_" + std::string(style);
}

bool is_rail(std::string_view key) {
  return has(RAIL_KINDS(), text_form(get(detail::row_of(STRUCTPARTS(), key), "kind")));
}

bool has_surface(std::string_view key) {
  // This guard has to come first: structpart answers an unknown key with the pillar record, so the
  // key would be judged as a pillar.
  if (!is_struct(key)) return false;
  const std::string kind = text_form(get(structpart(key), "kind"));
  if (kind == "floor_hole" || kind == "niche") return false;
  return !is_rail(key) && !is_fence(key) && !is_hole(key);
}

Listing arch_by_cat(std::string_view cat) {
  Listing out;
  // A category known to both tables yields both sets, build parts leading.
  if (has(BUILDPARTS_CATS(), cat)) out = buildparts_by_cat(cat);
  Listing more = structparts_by_cat(cat);
  out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  return out;
}

Listing arch_models_by_cat(std::string_view cat) {
  // Swapped ahead of the membership test, because these models are fetched under GATE_CAT rather
  // than the category asked for.
  if (cat == GATE_IN_CAT) return detail::library_by_cat(GATE_CAT);
  if (has(ARCH_MODEL_CATS(), cat)) return detail::library_by_cat(std::string(cat));
  return Listing();
}

bool is_arch_model(std::string_view key) {
  return has(ARCH_MODEL_CATS(), text_form(get(detail::record_or_null(detail::model_record(key)), "cat")));
}

}  // namespace orvu::data
