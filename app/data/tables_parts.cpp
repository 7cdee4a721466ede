/*
 * Holds the room trim defaults and the catalogue of doors, windows and plain openings, with the
 * maps that tie a part to an opening. Row makers fix the fields for each category, make_buildparts
 * fills the catalogue, and the accessors build each table on first call. A part's `kind` links the
 * tables: _BUILDPART_TO_OPENING has a row for each kind the catalogue uses, so a new kind needs
 * one there too.
 */
#include "data/tables_parts.h"

#include "data/table_build.h"

namespace orvu::data {

using build::row;

namespace {

// Field order counts, since DECOR_KEYS is taken from it. Measures are written as 100.0 rather than
// 100 so that they are stored as doubles, unlike the int sizes of the build parts.
Value make_decor_defaults() {
  return row({
      {"enabled", true},
      {"skirt_h", 100.0},
      {"skirt_t", 14.0},
      {"skirt_c", "#DDDBD6"},
      {"skirt_style", "flat"},
      {"wainscot_h", 0.0},
      {"wainscot_t", 10.0},
      {"wainscot_c", "#E7E3DB"},
      {"cornice_h", 0.0},
      {"cornice_t", 10.0},
      {"cornice_c", "#E7E5E0"},
      {"casing", true},
      {"casing_w", 70.0},
      {"casing_t", 18.0},
      {"casing_c", "#D6CFC2"},
      {"lining_t", 22.0},
      {"sill", true},
      {"sill_t", 30.0},
      {"sill_out", 45.0},
      {"sill_over", 60.0},
      {"sill_c", "#CBC3B4"},
      {"curtain", true},
      {"curtain_box", true},
      {"curtain_c", "#C6BFB2"},
      {"sheer_c", "#FFFFFF"},
      {"curtain_side", 300.0},
      {"curtain_fold", 150.0},
      {"curtain_out", 110.0},
      {"curtain_drop", 0.0},
      {"curtain_open", 0.0},
      {"curtain_hang", "box"},
      {"curtain_len", "floor"},
      {"curtain_type", "cloth"},
      {"curtain_raise", 0.0},
      {"curtain_model", true},
      {"curtain_model_main", ""},
      {"curtain_model_sheer", ""},
      {"curtain_tex", ""},
      {"curtain_tex_tile", 0.0},
      {"curtain_valance", false},
      {"curtain_valance_style", "flat"},
      {"curtain_valance_h", 180.0},
      {"curtain_valance_c", ""},
  });
}

// `d` holds the height of these wall parts: 880 by 2000 for the single door. There is no `bottom`
// or `model` field, so code that also reads windows must allow for that.
Value door(const char* name, const char* kind, int w, int d, const char* color, const char* accent) {
  return row({{"name", name},
              {"cat", "门"},
              {"kind", kind},
              {"w", w},
              {"d", d},
              {"color", color},
              {"accent", accent}});
}

// `bottom` is the height of the lower edge, so "window_open" with 900 and a `d` of 1500 ends at
// 2400.
Value window(const char* name, const char* kind, int w, int d, int bottom, const char* model,
             const char* color, const char* accent) {
  return row({{"name", name},
              {"cat", "窗"},
              {"kind", kind},
              {"w", w},
              {"d", d},
              {"bottom", bottom},
              {"model", model},
              {"color", color},
              {"accent", accent}});
}

Value opening(const char* name, const char* kind, int w, int d, const char* model) {
  return row({{"name", name},
              {"cat", "门洞"},
              {"kind", kind},
              {"w", w},
              {"d", d},
              {"model", model},
              {"color", "#FFFFFF"},
              {"accent", "#5A5A5A"}});
}

// Parts can share a kind but not a size: "window_floor" is a "window_slide" of 2400 by 2400 with
// bottom 0, while that kind's default is 1800 by 1500 at 900. The exact size has to come from the
// part's own row.
Value make_buildparts() {
  Value b = Value::object();
  b["lib_gen_door_single"] = door("单开门", "door", 880, 2000, "#E9D8B5", "#7A6240");
  b["lib_gen_door_double"] = door("双开门", "door_dbl", 1500, 2000, "#E2D2B0", "#7A6240");
  b["lib_gen_door_parent_child"] = door("子母门", "door_dbl", 1200, 2000, "#DDD0B3", "#7A6240");
  b["lib_gen_door_slide"] = door("推拉门", "door_slide", 1400, 2000, "#D8C9A6", "#6B5837");
  b["lib_gen_door_glass"] = door("玻璃门", "door_slide", 900, 2000, "#D4E4EC", "#5C7E96");
  b["window_open"] = window("平开窗", "window", 1200, 1500, 900, "lib_gen_window_open", "#CFE0EE", "#5C7E96");
  b["window_slide"] =
      window("推拉窗", "window_slide", 1800, 1500, 900, "lib_gen_window_slide", "#C5D8E8", "#5C7E96");
  b["window_louver"] =
      window("百叶窗", "window_louver", 900, 1500, 900, "lib_gen_window_louver", "#B8C9D7", "#4F6F84");
  b["window_fix"] = window("固定窗", "window", 1500, 1800, 600, "lib_gen_window_fix", "#D3E3EF", "#5C7E96");
  b["window_floor"] =
      window("落地窗", "window_slide", 2400, 2400, 0, "lib_gen_window_floor", "#C9DCEB", "#4F6F84");
  b["window_tilt"] = window("上悬窗", "window", 600, 600, 1500, "lib_gen_window_tilt", "#D8E6F0", "#5C7E96");
  b["window_lattice"] =
      window("花格窗", "window", 1200, 1500, 900, "lib_gen_window_lattice", "#E3D6BC", "#7A6240");
  b["opening_rect"] = opening("方形门洞", "opening", 900, 2200, "lib_gen_opening_rect");
  b["opening_arch"] = opening("拱形门洞", "opening_arch", 1200, 2400, "lib_gen_opening_arch");
  b["opening_round"] = opening("圆形门洞", "opening_arch", 1400, 1400, "lib_gen_opening_round");
  b["opening_point"] = opening("尖拱门洞", "opening_arch", 1200, 2400, "lib_gen_opening_point");
  b["opening_garden"] = opening("花园门洞", "opening_arch", 1400, 2400, "lib_gen_opening_garden");
  return b;
}

Value size(int width, int height, int bottom) {
  return row({{"width", width}, {"height", height}, {"bottom", bottom}});
}

}  // namespace

const Value& DECOR_DEFAULTS() {
  static const Value t = make_decor_defaults();
  return t;
}

const Texts& DECOR_KEYS() {
  // Taken from the defaults, so a field added there shows up here without a second edit.
  static const Texts t = build::keys_of(DECOR_DEFAULTS());
  return t;
}

const Value& _DECOR_OFF() {
  // Laid over a decor record, these zero heights and false switches take the trim away while
  // colours, styles and thicknesses keep their values. `enabled` is not among them.
  static const Value t = row({{"skirt_h", 0.0},
                              {"wainscot_h", 0.0},
                              {"cornice_h", 0.0},
                              {"casing", false},
                              {"sill", false},
                              {"curtain", false},
                              {"curtain_valance", false}});
  return t;
}

const Texts& BUILDPARTS_CATS() {
  static const Texts t = {"门", "窗", "门洞"};
  return t;
}

const Value& BUILDPARTS() {
  static const Value t = make_buildparts();
  return t;
}

const Texts& DOOR_PARTS() {
  static const Texts t = {DOOR_PART_SINGLE, DOOR_PART_DOUBLE, DOOR_PART_PARENT, DOOR_PART_SLIDE,
                          DOOR_PART_GLASS};
  return t;
}

const Texts& OPENING_PARTS() {
  // These must be keys of the opening rows in make_buildparts; a new opening has to be added in
  // both.
  static const Texts t = {"opening_rect", "opening_arch", "opening_round", "opening_point", "opening_garden"};
  return t;
}

const Value& _BUILDPART_TO_OPENING() {
  // Both kinds and door part keys lead to an opening class. Window and opening parts need their
  // `kind` for the lookup: "window_open" has no row, whereas "window_slide" is found either way
  // because it is a part key and a kind at once.
  static const Value t = row({{"door", "door"},
                              {"door_dbl", "door"},
                              {"door_slide", "door"},
                              {"window", "window"},
                              {"window_slide", "window"},
                              {"window_louver", "window"},
                              {"opening", "opening"},
                              {"opening_arch", "opening"},
                              {DOOR_PART_SINGLE, "door"},
                              {DOOR_PART_DOUBLE, "door"},
                              {DOOR_PART_PARENT, "door"},
                              {DOOR_PART_SLIDE, "door"},
                              {DOOR_PART_GLASS, "door"}});
  return t;
}

const Value& OPENING_DEFAULTS() {
  // Keyed by kind, and separate from the catalogue sizes: "door_dbl" gives 1800 by 2100, but the
  // double door part is 1500 by 2000.
  static const Value t = row({{"", size(900, 2100, 0)},
                              {"door_dbl", size(1800, 2100, 0)},
                              {"door_slide", size(1800, 2100, 0)},
                              {"window", size(1200, 1500, 900)},
                              {"window_slide", size(1800, 1500, 900)},
                              {"window_louver", size(900, 1500, 900)},
                              {"opening", size(900, 2200, 0)},
                              {"opening_arch", size(1200, 2400, 0)}});
  return t;
}

}  // namespace orvu::data
