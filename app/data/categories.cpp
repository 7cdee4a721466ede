/*
 * Answers category questions about the model registry and gives wall-hung models their default
 * height. The listing functions walk models() on each call and pass over user models as well as
 * lamp and part categories, while user_group sorts a single record into one of four fixed groups.
 * The heights come from a separate table keyed by model key, built on first use and shared
 * read-only afterwards.
 */
#include "data/categories.h"

#include "data/lamps.h"
#include "data/model_library.h"
#include "data/table_build.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"

#include <algorithm>
#include <map>

namespace orvu::data {

namespace {

// Categories that are never listed as furniture model categories.
bool part_or_lamp_cat(std::string_view c) {
  return c == LAMP_CAT || has(BUILDPARTS_CATS(), c) || has(STRUCTPARTS_CATS(), c);
}

// A string cat is returned as it is and a missing one gives the fallback. A cat that is present
// but not a string becomes its JSON text, so the number 5 turns into "5" and get<std::string>() is
// not called on a value that would make it throw.
std::string cat_of(const Value& m, const char* fallback) {
  const Value& c = get(m, "cat");
  if (c.is_string()) return c.get<std::string>();
  return m.is_object() && m.contains("cat") ? c.dump() : fallback;
}

}  // namespace

const Value& WALL_HANG_Z() {
  static const Value t = [] {
    // Grouped by height so that models hung alike share one number. List a key in one group only:
    // the loop below assigns by key, so a second entry would silently replace the first height.
    const std::pair<double, std::vector<const char*>> groups[] = {
        {150.0, {"lib_gen_vanity_suspended"}},
        {200.0, {"lib_gen_tv_console_float"}},
        {257.0,
         {"lib_gen_socket_5", "lib_gen_socket_16a", "lib_gen_socket_usb", "lib_gen_socket_net",
          "lib_gen_socket_tv", "lib_gen_socket_phone"}},
        {750.0, {"lib_gen_tv_wall", "lib_gen_tv_wall_slim", "lib_gen_tv_wall_art"}},
        {900.0,
         {"lib_gen_shower_head_round", "lib_gen_shower_head_square", "lib_gen_shower_head_bar",
          "lib_gen_shower_head_thermo", "lib_gen_shower_head_black", "lib_gen_shower_head_concealed",
          "lib_gen_shower_set"}},
        {1000.0, {"lib_gen_art_canvas"}},
        {1025.0, {"lib_gen_art_single"}},
        {1100.0, {"lib_gen_art_triptych"}},
        {1130.0, {"lib_ornate_mirror_01"}},
        {1250.0, {"lib_gen_ac_window"}},
        {1257.0, {"lib_gen_switch_1", "lib_gen_switch_2", "lib_gen_switch_3"}},
        {1390.0, {"lib_gen_range_hood"}},
        {1400.0,
         {"lib_gen_kitchen_wall_cab", "lib_gen_wallcab_straight", "lib_gen_wallcab_straight_wood",
          "lib_gen_wallcab_straight_dark", "lib_gen_wallcab_l", "lib_gen_wallcab_l_wood",
          "lib_gen_wallcab_l_dark", "lib_gen_wallcab_u", "lib_gen_wallcab_u_wood", "lib_gen_wallcab_u_dark"}},
        {1720.0, {"lib_gen_ac_wall"}},
        {1900.0, {"lib_gen_fan_wall"}},
        {2600.0,
         {"lib_gen_cam_bullet_barrel", "lib_gen_cam_bullet_panel", "lib_gen_cam_bullet_twin",
          "lib_gen_cam_dome_turret", "lib_gen_cam_dome_fisheye", "lib_gen_cam_dome_ptz"}},
        {2700.0, {"lib_gen_ac_cassette", "lib_gen_ac_duct"}},
    };
    Value z = Value::object();
    for (const auto& [height, keys] : groups)
      for (const char* k : keys) z[k] = height;
    return z;
  }();
  return t;
}

// A key without a row yields 0.0, which means standing on the floor; "lib_gen_ac_wall" yields
// 1720.0.
double default_z(std::string_view key) {
  auto it = WALL_HANG_Z().find(std::string(key));
  return it == WALL_HANG_Z().end() ? 0.0 : it->get<double>();
}

Texts model_cats(const std::optional<Texts>& only) {
  std::map<std::string, int> counts;
  for (const auto& [k, m] : models()) {
    if (truthy(get(*m, "user"))) continue;
    const std::string c = cat_of(*m, "其他");
    if (part_or_lamp_cat(c)) continue;
    // Without a filter the paged categories are left out; with one, the filter alone decides here.
    // Lamp and part categories are already gone by this point, even if the filter names them.
    if (!only ? has(PAGED_CATS(), c) : !has(*only, c)) continue;
    ++counts[c];
  }
  // std::map orders by the UTF-8 bytes, which is code point order; the stable
  // sort then puts larger counts first and keeps that order among equals.
  std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  Texts out;
  // These two lead whatever their counts, but only when something was counted, so an empty
  // category is not listed.
  for (const char* first : {MODEL_CAT, "电视墙"})
    if (counts.count(first)) out.push_back(first);
  for (const auto& [c, n] : sorted)
    if (c != MODEL_CAT && c != "电视墙") out.push_back(c);
  return out;
}

Listing models_by_cat(std::string_view cat) {
  Listing out;
  if (part_or_lamp_cat(cat)) return out;
  for (const auto& [k, m] : models())
    if (text_is(get(*m, "cat"), cat) && !truthy(get(*m, "user"))) out.emplace_back(k, m);
  return out;
}

std::string user_group(const Value& fi) {
  const Value& cat = get(fi, "cat");
  // The truthy test comes before cat_of because a cat that is present but null would otherwise
  // become the text "null" instead of MODEL_CAT.
  const std::string c = truthy(cat) ? cat_of(fi, MODEL_CAT) : MODEL_CAT;
  if (c == LAMP_CAT) return "灯具模型";
  if (has(ARCH_MODEL_CATS(), c)) return "建筑模型";
  if (c == PLANT_CAT) return "庭院绿植";
  return "家居模型";
}

}  // namespace orvu::data
