/*
 * Generates the board rows and reads board parts back as specs. Generation walks the precast width
 * and length grid, then the timber list, and gives each row a key built from its whole-number
 * sizes. The lookups go through STRUCTPARTS and accept a row by its `kind`, never by the shape of
 * its key.
 */
#include "data/slab_boards.h"

#include "data/table_build.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/tables_structure.h"

#include <cstdint>

namespace orvu::data {

namespace {

std::int64_t whole(double x) { return num::to_int(Value(x)).value_or(0); }

std::string whole_text(double x) { return std::to_string(whole(x)); }

bool is_board_kind(const std::string& kind) {
  return has(SLAB_PART_KINDS(), kind);
}


Value board_row(const std::string& name, double len, double width, double thick, const char* kind,
                const char* color, const char* accent, const char* mat) {
  return build::with(build::part_row(name, SLAB_CAT, len, width, thick, kind, color, accent), {{"mat", mat}});
}

}  // namespace

// Length is passed first but printed second: "slab_wood" with 2440, 1220 and 18 reads
// "1220×2440×18".
std::string slab_spec_label(std::string_view kind, double board_l, double board_w, double thick) {
  if (kind == "slab_wood") return whole_text(board_w) + "×" + whole_text(board_l) + "×" + whole_text(thick);
  return whole_text(board_w) + "×" + whole_text(board_l);
}

Value _slab_parts() {
  Value out = Value::object();
  for (const double bw : SLAB_BOARD_W_STD()) {
    // The 1e-6 keeps the longest board when repeated adding lands a hair above the maximum.
    for (double len = SLAB_BOARD_L_MIN; len <= SLAB_BOARD_L_MAX + 1e-6; len += SLAB_BOARD_L_STEP) {
      const std::string key = "slab_pc_" + whole_text(bw) + "_" + whole_text(len);
      out[key] = board_row(slab_spec_label("slab_pc", len, bw), len, bw, SLAB_PC_H, "slab_pc", "#C9C6BF",
                           "#615E58", "stone");
    }
  }
  for (const auto& spec : SLAB_WOOD_SPECS()) {
    const auto [len, width, thick] = spec;
    // Timber keys carry the thickness because it comes from each spec, while precast boards share
    // SLAB_PC_H.
    const std::string key = "slab_wood_" + whole_text(width) + "_" + whole_text(len) + "_" + whole_text(thick);
    out[key] = board_row(slab_spec_label("slab_wood", len, width, thick), len, width, thick, "slab_wood",
                         "#C9A97A", "#7A5A34", "oak");
  }
  return out;
}

bool is_slab_board(std::string_view key) {
  return is_board_kind(text_form(get(detail::row_of(STRUCTPARTS(), key), "kind")));
}

std::optional<SlabBoardSpec> slab_board_spec(std::string_view key) {
  const Value& rec = detail::row_of(STRUCTPARTS(), key);
  const std::string kind = text_form(get(rec, "kind"));
  // Checked before the strict number reads, so the sizes of other parts are never converted.
  if (!is_board_kind(kind)) return std::nullopt;
  return SlabBoardSpec{kind, detail::to_float_strict(get(rec, "w")), detail::to_float_strict(get(rec, "d")),
                       detail::truthy_float_strict(get(rec, "h"))};
}

}  // namespace orvu::data
