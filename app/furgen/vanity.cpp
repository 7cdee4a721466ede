/*
 * Builds the catalogue rows that tie a model's number, key, label, category and default size to
 * the function that generates it. The builders are declared in furgen/vanity.h; most are passed as
 * they are, while the corner sofa goes through a small adapter that fixes its extra arguments. No
 * geometry is made when the list is built: a row only carries the callable, to be run later with a
 * width, depth and height.
 */
#include "furgen/vanity.h"

#include "furgen/rows.h"

#include <string>

namespace orvu::furgen {

std::vector<GenModelSpec> vanity_rows() {
  const auto& row = gen_row;
  const std::optional<std::string> none;
  // Category labels are data that ends up in the rows. Naming each once keeps rows of one category
  // identical; note that the dressing table, row 92, is filed under tables and not with the
  // bathroom sets.
  const char *bath = "卫浴", *appliance = "电器", *kitchen = "厨房", *cabinet = "柜类", *table = "桌子",
             *sofa = "沙发", *decor = "软装", *chair = "椅子";
  // sofa_corner takes more than three sizes, so this returns a three-argument callable for one
  // style, with a chaise of 1000, the end arm on and the default texture maps. The style is
  // captured by value because the parameter is gone once sofa_style returns; a reference would
  // dangle.
  const auto sofa_style = [](std::string style) {
    return [style](double w, double l, double h) { return sofa_corner(w, l, h, 1000.0, true, style); };
  };
  // Numbers run from 78 to 108 without 88, so a row's position does not give its number. Sizes
  // must be stated here because default arguments are lost when a function is passed as a value.
  // They repeat the defaults in the header, except the heights of the dark and lux sofas, 760 and
  // 820.
  return {
      row(78, "gen_vanity_modern", "现代简约洗漱台", bath, 1000, 500, 1850, none, vanity_modern,
          "vanity_mirror"),
      row(79, "gen_vanity_oak", "原木自然洗漱台", bath, 900, 520, 1900, none, vanity_oak, "vanity_mirror"),
      row(80, "gen_vanity_marble", "轻奢大理石洗漱台", bath, 1100, 500, 1880, none, vanity_marble,
          "vanity_mirror"),
      row(81, "gen_vanity_industrial", "工业黑灰洗漱台", bath, 900, 500, 1880, none, vanity_industrial,
          "vanity_mirror"),
      row(82, "gen_vanity_cream", "奶油圆弧洗漱台", bath, 1000, 520, 1850, none, vanity_cream,
          "vanity_mirror"),
      row(83, "gen_vanity_suspended", "悬浮壁挂洗漱台", bath, 800, 460, 1900, none, vanity_suspended,
          "vanity_mirror"),
      row(84, "gen_ac_wall", "壁挂空调", appliance, 900, 200, 2100, none, ac_wall, "ac_wall"),
      row(85, "gen_tv_modern", "现代平板电视", appliance, 1220, 230, 760, none, tv_modern, "tv_modern"),
      row(86, "gen_kitchen_wall_cab", "厨房吊柜", kitchen, 800, 350, 2100, none, kitchen_wall_cab,
          "kitchen_wall_cab"),
      row(87, "gen_range_hood", "抽油烟机", kitchen, 900, 500, 2100, none, range_hood, "range_hood"),
      row(89, "gen_nightstand", "现代床头柜", cabinet, 450, 400, 500, none, nightstand, "nightstand"),
      row(90, "gen_wardrobe", "三门整体衣柜", cabinet, 1800, 600, 2400, none, wardrobe, "wardrobe"),
      row(91, "gen_wardrobe_slide", "移门衣柜", cabinet, 2200, 650, 2400, none, wardrobe_slide,
          "wardrobe_slide"),
      row(92, "gen_vanity", "梳妆台", table, 1000, 450, 1450, none, vanity, "vanity"),
      row(93, "gen_sofa_corner", "L型转角沙发", sofa, 2800, 1800, 800, none, sofa_style("fabric"),
          "sofa_corner"),
      row(94, "gen_sofa_corner_wood", "L型转角沙发·原木奶油", sofa, 2800, 1800, 800, none, sofa_style("wood"),
          "sofa_corner"),
      row(95, "gen_sofa_corner_dark", "L型转角沙发·现代炭灰", sofa, 2800, 1800, 760, none, sofa_style("dark"),
          "sofa_corner"),
      row(96, "gen_sofa_corner_lux", "L型转角沙发·轻奢奶白", sofa, 2800, 1800, 820, none, sofa_style("lux"),
          "sofa_corner"),
      row(97, "gen_tea_table_sq", "现代方茶几", table, 1200, 600, 420, none, tea_table_sq, "tea_table_sq"),
      row(98, "gen_sideboard", "现代餐边柜", cabinet, 1600, 400, 850, none, sideboard, "sideboard"),
      row(99, "gen_shoe_cabinet", "玄关鞋柜", cabinet, 1000, 350, 1050, none, shoe_cabinet, "shoe_cabinet"),
      row(100, "gen_office_chair", "现代办公椅", chair, 600, 600, 1150, none, office_chair, "office_chair"),
      row(101, "gen_gas_hob", "嵌入式燃气灶台", kitchen, 800, 600, 850, none, gas_hob, "gas_hob"),
      row(102, "gen_zh_stove", "中式灶台", kitchen, 900, 600, 850, none, zh_stove, "zh_stove"),
      row(103, "gen_gas_hob_1", "台式单眼燃气灶", kitchen, 340, 450, 160, none, gas_hob_single, "gas_hob_1"),
      row(104, "gen_gas_hob_2", "台式双眼燃气灶", kitchen, 760, 430, 160, none, gas_hob_double, "gas_hob_2"),
      row(105, "gen_dishwasher", "嵌入式洗碗机", kitchen, 600, 600, 820, none, dishwasher, "dishwasher"),
      row(106, "gen_bed_bench", "床尾凳", decor, 1200, 400, 450, none, bed_bench, "bed_bench"),
      row(107, "gen_study_desk", "儿童学习桌", table, 1100, 600, 750, none, study_desk, "study_desk"),
      row(108, "gen_clothes_rack", "落地晾衣架", decor, 1500, 550, 1500, none, clothes_rack, "clothes_rack"),
  };
}

}  // namespace orvu::furgen
