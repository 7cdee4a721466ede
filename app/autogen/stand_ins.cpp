#include "autogen/stand_ins.h"

#include "autogen/groups.h"
#include "data/furniture.h"

#include <array>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

// Library models that plans name and the fit-out never places, each with the
// models of its use, tried in order.
struct Row {
  std::string_view key;
  std::array<std::string_view, 2> models;
};

constexpr Row MORE[] = {
    {"lib_wooden_bookshelf_worn", {"lib_gen_bookshelf_open", "lib_gen_bookcase_glass"}},
    {"lib_potted_plant_01", {"lib_gen_flower_lily", "lib_gen_flower_branch"}},
    {"lib_vintage_wooden_drawer_01", {"lib_gen_sideboard", "lib_gen_nightstand"}},
    {"lib_painted_wooden_cabinet_02", {"lib_gen_wardrobe", "lib_gen_wardrobe_slide"}},
    {"lib_8sjrm8fnhh", {"lib_gen_wine_cabinet", "lib_gen_kitchen_wall_cab"}},  // fridge: a tall glass-door cabinet
    {"lib_vzcfqj3c7q", {"lib_gen_zh_stove", "lib_gen_gas_hob"}},  // the counter's own stand-ins in the socket rules
    {"lib_electric_stove", {"lib_gen_gas_hob_2", "lib_gen_gas_hob"}},
    {"lib_w5zdgnsuiq", {"lib_gen_mirror_cabinet", "lib_gen_vanity_modern"}},
    {"lib_eleytagzua", {"lib_gen_shower_quadrant", "lib_gen_shower_corner"}},
};

}  // namespace

std::string _stand_in(std::string_view key) {
  if (std::string s = _present(key); s != key) return s;
  if (D::pickable(key)) return std::string(key);
  for (const Row& r : MORE) {
    if (r.key != key) continue;
    for (const auto m : r.models)
      if (D::pickable(m)) return std::string(m);
    break;
  }
  return std::string(key);
}

void install_stand_ins() { D::set_stand_in(&_stand_in); }

}  // namespace orvu::autogen
