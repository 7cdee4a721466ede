/*
 * Lists the dining and living area models as catalogue rows, pairing each generator from dining.h
 * with its number, key, category and default sizes. The rows are returned by value to the code
 * that assembles FURNITURE, which takes them over, sorts them in by number and rejects repeated
 * numbers or keys.
 */
#include "furgen/dining.h"

#include "furgen/rows.h"

namespace orvu::furgen {

// Numbers run from 21 to 46 without a gap and continue after row 20 of the main list, so a new row
// needs a number that no other family uses. The sizes repeat the default arguments in dining.h,
// but a catalogue build always passes all three, so a change to one place does not reach the
// other.
std::vector<GenModelSpec> dining_rows() {
  const auto& row = gen_row;
  // Stands for the absent fit in each row; gen_row takes it by value, so one object can serve them
  // all.
  const std::optional<std::string> none;
  // Category words shared by the rows. gen_row copies them into strings, so these local pointers
  // need not outlive the call.
  const char *table = "桌子", *decor = "软装", *chair = "椅子";
  // The generators are passed without a wrapper because each takes exactly width, depth and
  // height. The last argument may repeat: rows 45 and 46 have different keys and generators but
  // the same plan, "dining_chair".
  return {
      row(21, "gen_dining_square", "现代实木方桌", table, 1400, 850, 760, none, dining_table_square,
          "dining_square"),
      row(22, "gen_dining_round", "现代岩板圆桌", table, 1300, 1300, 760, none, dining_table_round,
          "dining_round"),
      row(23, "gen_dining_bar", "现代长条餐桌", table, 1900, 820, 760, none, dining_table_bar, "dining_bar"),
      row(24, "gen_dining_oval", "椭圆岩板餐桌", table, 1700, 1000, 760, none, dining_table_oval,
          "dining_oval"),
      row(25, "gen_dining_marble", "轻奢大理石餐桌", table, 2000, 1000, 760, none, dining_table_marble,
          "dining_marble"),
      row(26, "gen_dining_farmhouse", "原木农舍餐桌", table, 1800, 900, 760, none, dining_table_farmhouse,
          "dining_farmhouse"),
      row(27, "gen_coffee_wood_rect", "现代实木长方茶几", table, 1200, 600, 420, none, coffee_wood_rect,
          "coffee_wood_rect"),
      row(28, "gen_coffee_round_tripod", "圆形岩板茶几", table, 900, 900, 420, none, coffee_round_tripod,
          "coffee_round_tripod"),
      row(29, "gen_coffee_nest", "北欧子母茶几", table, 900, 900, 420, none, coffee_nest, "coffee_nest"),
      row(30, "gen_coffee_glass_gold", "轻奢玻璃金属茶几", table, 1100, 600, 420, none, coffee_glass_gold,
          "coffee_glass_gold"),
      row(31, "gen_coffee_marble_round", "大理石双拼圆几", table, 1000, 1000, 420, none, coffee_marble_round,
          "coffee_marble_round"),
      row(32, "gen_coffee_oak_drawer", "原木带抽屉茶几", table, 1200, 600, 450, none, coffee_oak_drawer,
          "coffee_oak_drawer"),
      row(33, "gen_basket_rattan", "藤编果篮", decor, 360, 360, 210, none, basket_rattan, "basket_rattan"),
      row(34, "gen_basket_iron", "铁艺双层果篮", decor, 380, 380, 320, none, basket_iron, "basket_iron"),
      row(35, "gen_basket_wood_tray", "实木果盘", decor, 430, 310, 150, none, basket_wood_tray,
          "basket_wood_tray"),
      row(36, "gen_basket_glass", "玻璃高脚果盘", decor, 340, 340, 260, none, basket_glass, "basket_glass"),
      row(37, "gen_basket_ceramic", "陶瓷果盘", decor, 330, 330, 170, none, basket_ceramic, "basket_ceramic"),
      row(38, "gen_basket_bamboo", "竹编提篮", decor, 330, 290, 300, none, basket_bamboo, "basket_bamboo"),
      row(39, "gen_flower_lily", "白瓷瓶百合插花", decor, 300, 300, 540, none, flower_lily_ceramic,
          "flower_lily"),
      row(40, "gen_flower_tulip", "玻璃瓶郁金香插花", decor, 240, 240, 440, none, flower_tulip_glass,
          "flower_tulip"),
      row(41, "gen_flower_rose", "黄铜瓶玫瑰插花", decor, 250, 250, 500, none, flower_rose_brass,
          "flower_rose"),
      row(42, "gen_flower_dried", "陶罐干花插花", decor, 300, 300, 560, none, flower_dried_pot,
          "flower_dried"),
      row(43, "gen_flower_branch", "长颈瓶枝条插花", decor, 240, 240, 620, none, flower_branch_vase,
          "flower_branch"),
      row(44, "gen_flower_daisy", "矮圆瓶雏菊插花", decor, 300, 300, 330, none, flower_daisy_bowl,
          "flower_daisy"),
      row(45, "gen_dining_chair", "现代软包餐椅", chair, 460, 560, 850, none, dining_chair, "dining_chair"),
      row(46, "gen_dining_chair_wood", "实木餐椅", chair, 450, 530, 900, none, dining_chair_wood,
          "dining_chair"),
  };
}

}  // namespace orvu::furgen
