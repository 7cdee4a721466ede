// The catalogue as a whole: every row in number order with its name,
// category, size, fitting rule and plan kind; the category and field counts;
// the build entry's bound rows; refusal of duplicate keys; every model key the
// application names; and the generator constants by value.

#include "contract.h"
#include "data/categories.h"
#include "data/lamps.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"
#include "furgen/catalogue.h"
#include "furgen/rows.h"
#include "furgen/dining_colours.h"
#include "furgen/fences.h"
#include "furgen/fittings.h"
#include "furgen/gates.h"
#include "furgen/kitchen.h"
#include "furgen/lamps.h"
#include "furgen/openings.h"
#include "furgen/plants.h"
#include "furgen/roads.h"
#include "furgen/services.h"
#include "furgen/tv_bath.h"
#include "furgen/vanity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace orvu::furgen {
namespace {

using test::same_groups;

struct Row {
  int no;
  const char *key, *name, *cat;
  int w, d, h;  // d -1: the real-valued OPEN_FD
  const char* fit;
  const char* plan;
};

const std::vector<Row>& TABLE() {
  static const std::vector<Row> t{
      {1, "gen_bed_single", "简约软包单人床", "床", 1000, 2000, 1050, nullptr, "bed_single"},
      {2, "gen_bed_double", "现代双人床", "床", 1800, 2000, 1100, nullptr, "bed_double"},
      {3, "gen_toilet_smart", "智能马桶", "卫浴", 400, 700, 750, nullptr, "toilet"},
      {4, "gen_curtain_panel", "布艺帘身", "窗帘", 900, 170, 2600, "stretch", nullptr},
      {5, "gen_curtain_sheer", "纱帘帘身", "窗帘", 900, 110, 2600, "stretch", nullptr},
      {6, "gen_curtain_blind", "铝百叶帘", "窗帘", 1500, 100, 1800, "stretch", nullptr},
      {7, "gen_rug_wool", "羊毛素色地毯", "地毯", 1600, 2300, 18, "stretch", "rug_wool"},
      {8, "gen_rug_shag", "长绒地毯", "地毯", 1600, 2300, 30, "stretch", "rug_shag"},
      {9, "gen_rug_tassel", "流苏边地毯", "地毯", 1600, 2300, 18, "stretch", "rug_tassel"},
      {10, "gen_rug_persian", "波斯纹样地毯", "地毯", 2000, 2900, 16, nullptr, "rug_persian"},
      {11, "gen_rug_round", "圆形拼色地毯", "地毯", 2000, 2000, 20, nullptr, "rug_round"},
      {12, "gen_bookshelf_open", "现代开放书架", "柜类", 900, 320, 1800, nullptr, "bookshelf_open"},
      {13, "gen_bookcase_glass", "玻璃门书柜", "柜类", 1000, 380, 1900, nullptr, "bookcase_glass"},
      {14, "gen_desk_drawer", "抽屉办公桌", "桌子", 1400, 600, 750, nullptr, "desk_drawer"},
      {15, "gen_desk_lshape", "L 型办公桌", "桌子", 1600, 1400, 750, nullptr, nullptr},
      {16, "gen_desk_standing", "电动升降办公桌", "桌子", 1400, 700, 750, nullptr, "desk_standing"},
      {17, "gen_wine_cabinet", "玻璃门酒柜", "柜类", 800, 450, 1800, nullptr, "wine_cabinet"},
      {18, "gen_wine_rack", "落地展示酒架", "柜类", 600, 300, 1100, nullptr, "wine_rack"},
      {19, "gen_bar_counter", "家用吧台", "桌子", 1400, 500, 1050, nullptr, "bar_counter"},
      {20, "gen_bar_cabinet", "酒格吧台柜", "桌子", 1200, 550, 1050, nullptr, "bar_cabinet"},
      {21, "gen_dining_square", "现代实木方桌", "桌子", 1400, 850, 760, nullptr, "dining_square"},
      {22, "gen_dining_round", "现代岩板圆桌", "桌子", 1300, 1300, 760, nullptr, "dining_round"},
      {23, "gen_dining_bar", "现代长条餐桌", "桌子", 1900, 820, 760, nullptr, "dining_bar"},
      {24, "gen_dining_oval", "椭圆岩板餐桌", "桌子", 1700, 1000, 760, nullptr, "dining_oval"},
      {25, "gen_dining_marble", "轻奢大理石餐桌", "桌子", 2000, 1000, 760, nullptr, "dining_marble"},
      {26, "gen_dining_farmhouse", "原木农舍餐桌", "桌子", 1800, 900, 760, nullptr, "dining_farmhouse"},
      {27, "gen_coffee_wood_rect", "现代实木长方茶几", "桌子", 1200, 600, 420, nullptr, "coffee_wood_rect"},
      {28, "gen_coffee_round_tripod", "圆形岩板茶几", "桌子", 900, 900, 420, nullptr, "coffee_round_tripod"},
      {29, "gen_coffee_nest", "北欧子母茶几", "桌子", 900, 900, 420, nullptr, "coffee_nest"},
      {30, "gen_coffee_glass_gold", "轻奢玻璃金属茶几", "桌子", 1100, 600, 420, nullptr, "coffee_glass_gold"},
      {31, "gen_coffee_marble_round", "大理石双拼圆几", "桌子", 1000, 1000, 420, nullptr,
       "coffee_marble_round"},
      {32, "gen_coffee_oak_drawer", "原木带抽屉茶几", "桌子", 1200, 600, 450, nullptr, "coffee_oak_drawer"},
      {33, "gen_basket_rattan", "藤编果篮", "软装", 360, 360, 210, nullptr, "basket_rattan"},
      {34, "gen_basket_iron", "铁艺双层果篮", "软装", 380, 380, 320, nullptr, "basket_iron"},
      {35, "gen_basket_wood_tray", "实木果盘", "软装", 430, 310, 150, nullptr, "basket_wood_tray"},
      {36, "gen_basket_glass", "玻璃高脚果盘", "软装", 340, 340, 260, nullptr, "basket_glass"},
      {37, "gen_basket_ceramic", "陶瓷果盘", "软装", 330, 330, 170, nullptr, "basket_ceramic"},
      {38, "gen_basket_bamboo", "竹编提篮", "软装", 330, 290, 300, nullptr, "basket_bamboo"},
      {39, "gen_flower_lily", "白瓷瓶百合插花", "软装", 300, 300, 540, nullptr, "flower_lily"},
      {40, "gen_flower_tulip", "玻璃瓶郁金香插花", "软装", 240, 240, 440, nullptr, "flower_tulip"},
      {41, "gen_flower_rose", "黄铜瓶玫瑰插花", "软装", 250, 250, 500, nullptr, "flower_rose"},
      {42, "gen_flower_dried", "陶罐干花插花", "软装", 300, 300, 560, nullptr, "flower_dried"},
      {43, "gen_flower_branch", "长颈瓶枝条插花", "软装", 240, 240, 620, nullptr, "flower_branch"},
      {44, "gen_flower_daisy", "矮圆瓶雏菊插花", "软装", 300, 300, 330, nullptr, "flower_daisy"},
      {45, "gen_dining_chair", "现代软包餐椅", "椅子", 460, 560, 850, nullptr, "dining_chair"},
      {46, "gen_dining_chair_wood", "实木餐椅", "椅子", 450, 530, 900, nullptr, "dining_chair"},
      {47, "gen_art_single", "单幅装饰画", "软装", 700, 42, 950, nullptr, "gen_art_single"},
      {48, "gen_art_triptych", "三联装饰画", "软装", 1350, 42, 800, nullptr, "gen_art_triptych"},
      {49, "gen_art_canvas", "无框帆布画", "软装", 800, 32, 1000, nullptr, "gen_art_canvas"},
      {50, "gen_tvwall_stone", "极简岩板电视墙", "电视墙", 3000, 280, 2500, "stretch", "gen_tvwall_stone"},
      {51, "gen_tvwall_slat", "木格栅电视墙", "电视墙", 3200, 240, 2500, "stretch", "gen_tvwall_slat"},
      {52, "gen_tvwall_marble", "轻奢大理石电视墙", "电视墙", 3600, 300, 2600, "stretch",
       "gen_tvwall_marble"},
      {53, "gen_tvwall_curve", "奶油弧形电视墙", "电视墙", 2800, 320, 2400, "stretch", "gen_tvwall_curve"},
      {54, "gen_tvwall_storage", "满墙收纳电视墙", "电视墙", 3600, 380, 2500, "stretch",
       "gen_tvwall_storage"},
      {55, "gen_tvwall_arch", "微水泥拱形电视墙", "电视墙", 3000, 300, 2500, "stretch", "gen_tvwall_arch"},
      {56, "gen_tvwall_vitrine", "长虹玻璃展示电视墙", "电视墙", 3200, 340, 2500, "stretch",
       "gen_tvwall_vitrine"},
      {57, "gen_tvwall_frame", "金属框架悬浮电视墙", "电视墙", 3000, 300, 2500, "stretch",
       "gen_tvwall_frame"},
      {58, "gen_tv_console", "现代岩板电视柜", "柜类", 1800, 400, 420, nullptr, "gen_tv_console"},
      {59, "gen_tv_console_oak", "实木电视柜", "柜类", 1600, 420, 450, nullptr, "gen_tv_console"},
      {60, "gen_tv_console_float", "现代悬浮岩板电视柜", "柜类", 2000, 400, 420, nullptr, "gen_tv_console"},
      {61, "gen_tv_console_marble", "意式大理石电视柜", "柜类", 2000, 420, 450, nullptr, "gen_tv_console"},
      {62, "gen_tv_console_cream", "奶油圆弧电视柜", "柜类", 1800, 420, 430, nullptr, "gen_tv_console"},
      {63, "gen_tv_console_grille", "工业格栅电视柜", "柜类", 1800, 400, 430, nullptr, "gen_tv_console"},
      {64, "gen_mirror_cabinet", "浴室镜柜", "卫浴", 800, 150, 900, nullptr, "mirror_cabinet"},
      {65, "gen_shower_set", "淋浴花洒柱", "卫浴", 250, 250, 1100, nullptr, "shower_set"},
      {66, "gen_shower_corner", "方形转角淋浴房", "卫浴", 900, 900, 2000, nullptr, "shower_corner"},
      {67, "gen_shower_diamond", "钻石型淋浴房", "卫浴", 900, 900, 2000, nullptr, "shower_diamond"},
      {68, "gen_shower_quadrant", "扇形弧形淋浴房", "卫浴", 900, 900, 2000, nullptr, "shower_quadrant"},
      {69, "gen_shower_frameless", "无框极简淋浴房", "卫浴", 1000, 1000, 2000, nullptr, "shower_frameless"},
      {70, "gen_shower_black", "黑钛窄框淋浴房", "卫浴", 1000, 900, 2000, nullptr, "shower_black"},
      {71, "gen_shower_walkin", "一字体浴屏淋浴房", "卫浴", 1200, 900, 2000, nullptr, "shower_walkin"},
      {72, "gen_shower_head_round", "花洒·圆形顶喷", "卫浴", 280, 340, 1150, nullptr, "shower_head_round"},
      {73, "gen_shower_head_square", "花洒·方形数显", "卫浴", 340, 360, 1150, nullptr, "shower_head_square"},
      {74, "gen_shower_head_bar", "花洒·长条雨淋", "卫浴", 720, 300, 1150, nullptr, "shower_head_bar"},
      {75, "gen_shower_head_thermo", "花洒·恒温数显", "卫浴", 280, 340, 1150, nullptr, "shower_head_thermo"},
      {76, "gen_shower_head_black", "花洒·黑钛方管", "卫浴", 320, 340, 1150, nullptr, "shower_head_black"},
      {77, "gen_shower_head_concealed", "花洒·入墙暗装", "卫浴", 300, 420, 1150, nullptr,
       "shower_head_concealed"},
      {78, "gen_vanity_modern", "现代简约洗漱台", "卫浴", 1000, 500, 1850, nullptr, "vanity_mirror"},
      {79, "gen_vanity_oak", "原木自然洗漱台", "卫浴", 900, 520, 1900, nullptr, "vanity_mirror"},
      {80, "gen_vanity_marble", "轻奢大理石洗漱台", "卫浴", 1100, 500, 1880, nullptr, "vanity_mirror"},
      {81, "gen_vanity_industrial", "工业黑灰洗漱台", "卫浴", 900, 500, 1880, nullptr, "vanity_mirror"},
      {82, "gen_vanity_cream", "奶油圆弧洗漱台", "卫浴", 1000, 520, 1850, nullptr, "vanity_mirror"},
      {83, "gen_vanity_suspended", "悬浮壁挂洗漱台", "卫浴", 800, 460, 1900, nullptr, "vanity_mirror"},
      {84, "gen_ac_wall", "壁挂空调", "电器", 900, 200, 2100, nullptr, "ac_wall"},
      {85, "gen_tv_modern", "现代平板电视", "电器", 1220, 230, 760, nullptr, "tv_modern"},
      {86, "gen_kitchen_wall_cab", "厨房吊柜", "厨房", 800, 350, 2100, nullptr, "kitchen_wall_cab"},
      {87, "gen_range_hood", "抽油烟机", "厨房", 900, 500, 2100, nullptr, "range_hood"},
      {88, "gen_bed_1500", "现代双人床1.5m", "床", 1520, 2000, 1100, nullptr, "bed_double"},
      {89, "gen_nightstand", "现代床头柜", "柜类", 450, 400, 500, nullptr, "nightstand"},
      {90, "gen_wardrobe", "三门整体衣柜", "柜类", 1800, 600, 2400, nullptr, "wardrobe"},
      {91, "gen_wardrobe_slide", "移门衣柜", "柜类", 2200, 650, 2400, nullptr, "wardrobe_slide"},
      {92, "gen_vanity", "梳妆台", "桌子", 1000, 450, 1450, nullptr, "vanity"},
      {93, "gen_sofa_corner", "L型转角沙发", "沙发", 2800, 1800, 800, nullptr, "sofa_corner"},
      {94, "gen_sofa_corner_wood", "L型转角沙发·原木奶油", "沙发", 2800, 1800, 800, nullptr, "sofa_corner"},
      {95, "gen_sofa_corner_dark", "L型转角沙发·现代炭灰", "沙发", 2800, 1800, 760, nullptr, "sofa_corner"},
      {96, "gen_sofa_corner_lux", "L型转角沙发·轻奢奶白", "沙发", 2800, 1800, 820, nullptr, "sofa_corner"},
      {97, "gen_tea_table_sq", "现代方茶几", "桌子", 1200, 600, 420, nullptr, "tea_table_sq"},
      {98, "gen_sideboard", "现代餐边柜", "柜类", 1600, 400, 850, nullptr, "sideboard"},
      {99, "gen_shoe_cabinet", "玄关鞋柜", "柜类", 1000, 350, 1050, nullptr, "shoe_cabinet"},
      {100, "gen_office_chair", "现代办公椅", "椅子", 600, 600, 1150, nullptr, "office_chair"},
      {101, "gen_gas_hob", "嵌入式燃气灶台", "厨房", 800, 600, 850, nullptr, "gas_hob"},
      {102, "gen_zh_stove", "中式灶台", "厨房", 900, 600, 850, nullptr, "zh_stove"},
      {103, "gen_gas_hob_1", "台式单眼燃气灶", "厨房", 340, 450, 160, nullptr, "gas_hob_1"},
      {104, "gen_gas_hob_2", "台式双眼燃气灶", "厨房", 760, 430, 160, nullptr, "gas_hob_2"},
      {105, "gen_dishwasher", "嵌入式洗碗机", "厨房", 600, 600, 820, nullptr, "dishwasher"},
      {106, "gen_bed_bench", "床尾凳", "软装", 1200, 400, 450, nullptr, "bed_bench"},
      {107, "gen_study_desk", "儿童学习桌", "桌子", 1100, 600, 750, nullptr, "study_desk"},
      {108, "gen_clothes_rack", "落地晾衣架", "软装", 1500, 550, 1500, nullptr, "clothes_rack"},
      {109, "gen_switch_1", "单联开关", "开关插座", 86, 14, 86, nullptr, "switch_1"},
      {110, "gen_switch_2", "双联开关", "开关插座", 86, 14, 86, nullptr, "switch_2"},
      {111, "gen_switch_3", "三联开关", "开关插座", 86, 14, 86, nullptr, "switch_3"},
      {112, "gen_socket_5", "五孔插座", "开关插座", 86, 14, 86, nullptr, "socket_5"},
      {113, "gen_socket_16a", "16A三孔插座", "开关插座", 86, 14, 86, nullptr, "socket_16a"},
      {114, "gen_socket_usb", "五孔USB插座", "开关插座", 86, 14, 86, nullptr, "socket_usb"},
      {115, "gen_socket_net", "网络插座", "开关插座", 86, 14, 86, nullptr, "socket_net"},
      {116, "gen_socket_tv", "电视插座", "开关插座", 86, 14, 86, nullptr, "socket_tv"},
      {117, "gen_socket_phone", "电话插座", "开关插座", 86, 14, 86, nullptr, "socket_phone"},
      {118, "gen_fan_stand", "落地风扇", "电器", 360, 340, 1250, nullptr, "fan_stand"},
      {119, "gen_fan_tower", "塔扇", "电器", 280, 280, 1050, nullptr, "fan_tower"},
      {120, "gen_fan_desk", "台扇", "电器", 280, 260, 480, nullptr, "fan_desk"},
      {121, "gen_fan_wall", "壁扇", "电器", 420, 270, 420, nullptr, "fan_wall"},
      {122, "gen_ac_floor", "立式圆柱柜机", "电器", 420, 420, 1790, nullptr, "ac_floor"},
      {123, "gen_ac_mobile", "移动空调", "电器", 460, 400, 840, nullptr, "ac_mobile"},
      {124, "gen_ac_window", "窗式空调", "电器", 660, 470, 410, nullptr, "ac_window"},
      {125, "gen_ac_cassette", "吸顶四面出风空调", "电器", 830, 830, 250, nullptr, "ac_cassette"},
      {126, "gen_ac_duct", "风管机出风口", "电器", 900, 110, 104, nullptr, "ac_duct"},
      {127, "gen_ac_outdoor", "空调室外机", "电器", 800, 320, 580, nullptr, "ac_outdoor"},
      {128, "gen_cam_bullet_barrel", "室外枪机 · 经典筒型", "安防", 150, 320, 250, nullptr,
       "cam_bullet_barrel"},
      {129, "gen_cam_bullet_panel", "室外枪机 · 平板型", "安防", 140, 190, 180, nullptr, "cam_bullet_panel"},
      {130, "gen_cam_bullet_twin", "室外枪机 · 双目型", "安防", 200, 280, 220, nullptr, "cam_bullet_twin"},
      {131, "gen_cam_dome_turret", "室外球机 · 半球型", "安防", 120, 140, 230, nullptr, "cam_dome_turret"},
      {132, "gen_cam_dome_fisheye", "室外球机 · 鱼眼全景", "安防", 140, 160, 190, nullptr,
       "cam_dome_fisheye"},
      {133, "gen_cam_dome_ptz", "室外球机 · 云台型", "安防", 180, 260, 240, nullptr, "cam_dome_ptz"},
      {134, "gen_shoe_slim", "超薄翻斗鞋柜", "柜类", 700, 250, 950, nullptr, "shoe_slim"},
      {135, "gen_door_single", "单开门", "门", 880, 120, 2000, nullptr, "door_single"},
      {136, "gen_door_double", "双开门", "门", 1500, 120, 2000, nullptr, "door_double"},
      {137, "gen_door_parent_child", "子母门", "门", 1200, 120, 2000, nullptr, "door_parent_child"},
      {138, "gen_door_slide", "推拉门", "门", 1400, 100, 2000, nullptr, "door_slide"},
      {139, "gen_door_glass", "玻璃门", "门", 900, 100, 2000, nullptr, "door_glass"},
      {140, "gen_window_open", "平开窗", "窗", 1200, 80, 1500, nullptr, "window_open"},
      {141, "gen_window_slide", "推拉窗", "窗", 1800, 70, 1500, nullptr, "window_slide"},
      {142, "gen_window_louver", "百叶窗", "窗", 900, 70, 1500, nullptr, "window_louver"},
      {143, "gen_window_fix", "固定窗", "窗", 1500, 60, 1800, nullptr, "window_fix"},
      {144, "gen_window_floor", "落地窗", "窗", 2400, 100, 2400, nullptr, "window_floor"},
      {145, "gen_window_tilt", "上悬窗", "窗", 600, 80, 600, nullptr, "window_tilt"},
      {146, "gen_window_lattice", "花格窗", "窗", 1200, 80, 1500, nullptr, "window_lattice"},
      {147, "gen_opening_rect", "方形门洞", "门洞", 900, -1, 2200, "stretch", "opening"},
      {148, "gen_opening_arch", "拱形门洞", "门洞", 1200, -1, 2400, "stretch", "opening_arch"},
      {149, "gen_opening_round", "圆形门洞", "门洞", 1400, -1, 1400, "stretch", "opening_arch"},
      {150, "gen_opening_point", "尖拱门洞", "门洞", 1200, -1, 2400, "stretch", "opening_arch"},
      {151, "gen_opening_garden", "花园门洞", "门洞", 1400, -1, 2400, "stretch", "opening_arch"},
      {152, "gen_rail_glass", "玻璃栏杆", "栏杆", 1500, 90, 1100, "stretch", nullptr},
      {153, "gen_rail_vert", "竖杆护栏", "栏杆", 1500, 80, 1100, "stretch", nullptr},
      {154, "gen_rail_iron", "铁艺栏杆", "栏杆", 1500, 70, 1100, "stretch", nullptr},
      {155, "gen_rail_wood", "木质扶手栏杆", "栏杆", 1500, 110, 1050, "stretch", nullptr},
      {156, "gen_fence_brick", "砖砌围墙", "围墙", 3000, 240, 1800, "stretch", nullptr},
      {157, "gen_fence_stone", "石材围墙", "围墙", 3000, 280, 1800, "stretch", nullptr},
      {158, "gen_fence_concrete", "清水混凝土围墙", "围墙", 3000, 200, 1800, "stretch", nullptr},
      {159, "gen_fence_lattice", "镂空花砖围墙", "围墙", 3000, 200, 1800, "stretch", nullptr},
      {160, "gen_fence_tile", "中式瓦顶围墙", "围墙", 3000, 300, 2100, "stretch", nullptr},
      {161, "gen_fence_wood", "木栅栏围墙", "围墙", 3000, 140, 1600, "stretch", nullptr},
      {162, "gen_fence_bamboo", "竹篱笆围墙", "围墙", 3000, 140, 1600, "stretch", nullptr},
      {163, "gen_fence_iron", "铁艺围墙", "围墙", 3000, 160, 1800, "stretch", nullptr},
      {164, "gen_gate_brick_iron", "砖柱铁艺大门", "大门", 3000, 240, 2750, "stretch", "gate_double"},
      {165, "gen_gate_stone_wood", "石柱实木大门", "大门", 3200, 280, 2800, "stretch", "gate_double"},
      {166, "gen_gate_concrete_modern", "清水混凝土大门", "大门", 3400, 240, 2650, "stretch", "gate_modern"},
      {167, "gen_gate_tile_roof", "中式瓦顶大门", "大门", 3000, 300, 2950, "stretch", "gate_double"},
      {168, "gen_gate_stucco_arch", "拱券铁艺大门", "大门", 3200, 260, 2850, "stretch", "gate_arch"},
      {169, "gen_gate_carved_stone", "石雕门楼", "大门", 3600, 340, 3100, "stretch", "gate_arch"},
      {170, "gen_road_asphalt", "沥青马路", "道路", 3000, 4000, 100, "stretch", "road"},
      {171, "gen_road_cement", "水泥路", "道路", 3000, 3000, 100, "stretch", "road"},
      {172, "gen_road_sidewalk", "人行道", "道路", 3000, 1800, 100, "stretch", "road"},
      {173, "gen_road_cobble", "石板路", "道路", 3000, 1500, 100, "stretch", "road"},
      {174, "gen_road_gravel", "碎石路", "道路", 3000, 1200, 100, "stretch", "road"},
      {175, "gen_road_deck", "木栈道", "道路", 3000, 1500, 100, "stretch", "road"},
      {176, "gen_road_curve_asphalt", "弯道·沥青", "道路", 10000, 10000, 100, "curve", "road_curve"},
      {177, "gen_road_curve_cement", "弯道·水泥", "道路", 7500, 7500, 100, "curve", "road_curve"},
      {178, "gen_road_curve_sidewalk", "弯道·人行道", "道路", 4500, 4500, 100, "curve", "road_curve"},
      {179, "gen_road_curve_cobble", "弯道·石板", "道路", 3750, 3750, 100, "curve", "road_curve"},
      {180, "gen_plant_flower_mix", "混合花丛", "庭院绿植", 600, 600, 450, nullptr, nullptr},
      {181, "gen_plant_lavender", "薰衣草丛", "庭院绿植", 560, 560, 620, nullptr, nullptr},
      {182, "gen_plant_grass_plume", "观赏草", "庭院绿植", 900, 900, 1000, nullptr, nullptr},
      {183, "gen_plant_boxwood_ball", "黄杨球", "庭院绿植", 800, 800, 900, nullptr, nullptr},
      {184, "gen_plant_rose_bush", "月季丛", "庭院绿植", 900, 900, 1000, nullptr, nullptr},
      {185, "gen_plant_hydrangea", "绣球花", "庭院绿植", 800, 800, 780, nullptr, nullptr},
      {186, "gen_plant_bamboo_clump", "竹丛", "庭院绿植", 1000, 1000, 3000, nullptr, nullptr},
      {187, "gen_plant_agave", "龙舌兰", "庭院绿植", 900, 900, 750, nullptr, nullptr},
      {188, "gen_tree_maple", "红枫", "庭院绿植", 2200, 2200, 2600, nullptr, nullptr},
      {189, "gen_tree_pine_sculpt", "造型松", "庭院绿植", 2400, 2400, 3000, nullptr, nullptr},
      {190, "gen_tree_olive", "橄榄树", "庭院绿植", 2000, 2000, 2800, nullptr, nullptr},
      {191, "gen_tree_cherry", "樱花树", "庭院绿植", 3000, 3000, 3200, nullptr, nullptr},
      {192, "gen_tree_camphor", "香樟", "庭院绿植", 3400, 3400, 4200, nullptr, nullptr},
      {193, "gen_tree_crape_myrtle", "紫薇", "庭院绿植", 2200, 2200, 3000, nullptr, nullptr},
      {194, "gen_tree_podocarpus", "罗汉松", "庭院绿植", 1200, 1200, 2600, nullptr, nullptr},
      {195, "gen_lamp_post_globe", "球形庭院柱灯", "灯具", 380, 380, 2400, nullptr, nullptr},
      {196, "gen_lamp_post_globe3", "三球庭院灯", "灯具", 560, 560, 2300, nullptr, nullptr},
      {197, "gen_lamp_post_box", "方形庭院柱灯", "灯具", 360, 360, 2400, nullptr, nullptr},
      {198, "gen_lamp_post_modern", "现代简约路灯", "灯具", 320, 320, 3200, nullptr, nullptr},
      {199, "gen_lamp_post_arm", "单臂道路灯", "灯具", 1400, 360, 4200, nullptr, nullptr},
      {200, "gen_lamp_post_dual", "双臂道路灯", "灯具", 2000, 380, 4500, nullptr, nullptr},
      {201, "gen_lamp_post_chinese", "中式宫灯柱", "灯具", 440, 440, 2400, nullptr, nullptr},
      {202, "gen_lamp_post_lantern", "灯笼柱灯", "灯具", 420, 420, 2600, nullptr, nullptr},
      {203, "gen_lamp_post_ornate", "欧式铁艺路灯", "灯具", 480, 480, 3200, nullptr, nullptr},
      {204, "gen_lamp_post_bollard", "矮柱草坪灯", "灯具", 220, 220, 900, nullptr, nullptr},
      {205, "gen_lamp_post_solar", "太阳能庭院灯", "灯具", 520, 520, 1800, nullptr, nullptr},
      {206, "gen_lamp_post_mushroom", "蘑菇庭院灯", "灯具", 480, 480, 2400, nullptr, nullptr},
      {207, "gen_tv_wall", "壁挂液晶电视", "电器", 1450, 90, 840, nullptr, "tv_wall"},
      {208, "gen_tv_wall_slim", "全屏超薄壁挂电视", "电器", 1450, 60, 840, nullptr, "tv_wall"},
      {209, "gen_tv_wall_art", "画框艺术电视", "电器", 1300, 110, 820, nullptr, "tv_wall"},
      {210, "gen_counter_straight", "一字型厨房台面（白岩板）", "厨房", 3600, 600, 850, "stretch",
       "kit_counter_straight"},
      {211, "gen_counter_straight_wood", "一字型厨房台面（原木奶油）", "厨房", 3600, 600, 850, "stretch",
       "kit_counter_straight"},
      {212, "gen_counter_straight_dark", "一字型厨房台面（工业黑灰）", "厨房", 3600, 600, 850, "stretch",
       "kit_counter_straight"},
      {213, "gen_counter_l", "L 型厨房台面（白岩板）", "厨房", 3600, 1800, 850, "stretch", "kit_counter_l"},
      {214, "gen_counter_l_wood", "L 型厨房台面（原木奶油）", "厨房", 3600, 1800, 850, "stretch",
       "kit_counter_l"},
      {215, "gen_counter_l_dark", "L 型厨房台面（工业黑灰）", "厨房", 3600, 1800, 850, "stretch",
       "kit_counter_l"},
      {216, "gen_counter_u", "U 型厨房台面（白岩板）", "厨房", 3000, 1800, 850, "stretch", "kit_counter_u"},
      {217, "gen_counter_u_wood", "U 型厨房台面（原木奶油）", "厨房", 3000, 1800, 850, "stretch",
       "kit_counter_u"},
      {218, "gen_counter_u_dark", "U 型厨房台面（工业黑灰）", "厨房", 3000, 1800, 850, "stretch",
       "kit_counter_u"},
      {219, "gen_wallcab_straight", "一字型厨房吊柜（含烟机）", "厨房", 3600, 350, 2100, "stretch",
       "kit_wallcab_straight"},
      {220, "gen_wallcab_straight_wood", "一字型厨房吊柜（原木奶油）", "厨房", 3600, 350, 2100, "stretch",
       "kit_wallcab_straight"},
      {221, "gen_wallcab_straight_dark", "一字型厨房吊柜（工业黑灰）", "厨房", 3600, 350, 2100, "stretch",
       "kit_wallcab_straight"},
      {222, "gen_wallcab_l", "L 型厨房吊柜（含烟机）", "厨房", 3600, 1800, 2100, "stretch", "kit_wallcab_l"},
      {223, "gen_wallcab_l_wood", "L 型厨房吊柜（原木奶油）", "厨房", 3600, 1800, 2100, "stretch",
       "kit_wallcab_l"},
      {224, "gen_wallcab_l_dark", "L 型厨房吊柜（工业黑灰）", "厨房", 3600, 1800, 2100, "stretch",
       "kit_wallcab_l"},
      {225, "gen_wallcab_u", "U 型厨房吊柜（含烟机）", "厨房", 3000, 1800, 2100, "stretch", "kit_wallcab_u"},
      {226, "gen_wallcab_u_wood", "U 型厨房吊柜（原木奶油）", "厨房", 3000, 1800, 2100, "stretch",
       "kit_wallcab_u"},
      {227, "gen_wallcab_u_dark", "U 型厨房吊柜（工业黑灰）", "厨房", 3000, 1800, 2100, "stretch",
       "kit_wallcab_u"},
      {228, "gen_song_luohan_bed", "宋式罗汉床（坐榻）", "沙发", 2000, 900, 780, nullptr, "chinese_sofa"},
      {229, "gen_song_altar_table", "宋式翘头条案", "柜类", 1800, 420, 850, nullptr, "sideboard"},
      {230, "gen_song_incense_stand", "宋式香几", "桌子", 420, 420, 880, nullptr, "side_table_01"},
      {231, "gen_song_official_chair", "宋式官帽椅", "椅子", 580, 540, 980, nullptr, "woodenchair_01"},
      {232, "gen_song_curio_shelf", "宋式博古架", "柜类", 1200, 340, 1900, nullptr, "shelf_01"},
      {233, "gen_song_paper_lamp", "宋式纸灯", "灯具", 380, 380, 760, nullptr, "chandelier_01"},
      {234, "gen_dist_board_surface", "入户配电箱·明装", "水暖电", 400, 140, 500, nullptr, "dist_box"},
      {235, "gen_dist_board_flush", "入户配电箱·暗装", "水暖电", 400, 100, 500, nullptr, "dist_box_f"},
      {236, "gen_pipe_supply", "给水管·直管段 PPR", "水暖电", 1000, 32, 32, "stretch", "pipe_line"},
      {237, "gen_pipe_supply_e90", "给水管·90°弯头", "水暖电", 220, 220, 32, nullptr, "pipe_elbow"},
      {238, "gen_pipe_supply_e45", "给水管·45°弯头", "水暖电", 200, 140, 32, nullptr, "pipe_elbow45"},
      {239, "gen_pipe_tee", "给水管·三通", "水暖电", 260, 200, 32, nullptr, "pipe_tee"},
      {240, "gen_pipe_drain", "排水管·直管段 PVC", "水暖电", 1000, 75, 75, "stretch", "pipe_line"},
      {241, "gen_pipe_drain_e90", "排水管·90°弯头", "水暖电", 240, 240, 75, nullptr, "pipe_elbow"},
      {242, "gen_pipe_drain_e45", "排水管·45°弯头", "水暖电", 200, 140, 75, nullptr, "pipe_elbow45"},
      {243, "gen_pipe_trap", "排水·存水弯（P弯）", "水暖电", 240, 60, 180, nullptr, "pipe_trap"},
      {244, "gen_pipe_clip", "水管·管卡", "水暖电", 70, 44, 64, nullptr, "pipe_clip"},
      {245, "gen_gas_pipe", "燃气管·直管段", "水暖电", 1000, 32, 32, "stretch", "pipe_gas"},
      {246, "gen_gas_elbow", "燃气管·90°弯头", "水暖电", 220, 220, 32, nullptr, "pipe_elbow"},
      {247, "gen_gas_valve", "燃气专用球阀", "水暖电", 160, 80, 120, nullptr, "gas_valve"},
      {248, "gen_gas_clip", "燃气管·管卡", "水暖电", 70, 44, 64, nullptr, "pipe_clip"},
      {249, "gen_projector_box", "家用投影仪（白）", "电器", 240, 240, 125, nullptr, nullptr},
      {250, "gen_projector_box_dark", "家用投影仪（深灰）", "电器", 250, 250, 130, nullptr, nullptr},
      {251, "gen_projector_round", "圆柱便携投影仪", "电器", 170, 170, 185, nullptr, nullptr},
      {252, "gen_projector_ust", "超短焦激光投影", "电器", 1100, 340, 130, nullptr, nullptr},
      {253, "gen_prj_mount_ceil", "投影仪吊装支架", "电器", 280, 280, 420, nullptr, nullptr},
      {254, "gen_prj_stand_tripod", "投影仪三脚支架", "电器", 560, 560, 1250, nullptr, nullptr},
      {255, "gen_tvwall_proj_frame", "极简投影墙（哑黑幕布）", "电视墙", 3600, 260, 2500, "stretch", nullptr},
      {256, "gen_tvwall_proj_grille", "木格栅投影墙", "电视墙", 3200, 240, 2500, "stretch", nullptr},
      {257, "gen_tvwall_proj_storage", "满墙收纳投影墙", "电视墙", 3600, 380, 2500, "stretch", nullptr},
  };
  return t;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

// The table's keys that the catalogue lacks.
std::vector<std::string> missing_rows() {
  std::vector<std::string> out;
  for (const Row& r : TABLE())
    if (!FURNITURE().contains(r.key)) out.push_back(std::to_string(r.no) + ":" + r.key);
  return out;
}

TEST(FurgenCatalogueWhole, RefusesDuplicateKeysAndNumbers) {
  const auto gen = [](double w, double l, double h) { return Groups{}; };
  const auto row = [&](int no, const char* key) {
    return gen_row(no, key, key, "床", 1, 1, 1, std::nullopt, gen, std::nullopt);
  };
  try {
    Catalogue c({row(1, "gen_a"), row(2, "gen_a")});
    ADD_FAILURE() << "a duplicate key was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("gen_a"), std::string::npos) << e.what();
  }
  try {
    Catalogue c({row(5, "gen_b"), row(5, "gen_c")});
    ADD_FAILURE() << "a duplicate number was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("gen_c"), std::string::npos) << e.what();
  }
  const Catalogue ok({row(2, "gen_b"), row(1, "gen_a")});
  ASSERT_EQ(ok.size(), 2u);
  EXPECT_EQ(ok.rows()[0].key, "gen_a");
  EXPECT_EQ(&ok.at("gen_b"), &ok.rows()[1]);
}

// Every row the catalogue holds is a row of the table, field for field, in
// table order; keys follow the key pattern and names are unique.
TEST(FurgenCatalogueWhole, RowsMatchTheTable) {
  std::map<std::string, const Row*> want;
  for (const Row& r : TABLE()) want[r.key] = &r;
  const std::regex key_re("gen_[a-z0-9_]+");
  std::set<std::string> names;
  int last = 0;
  for (const GenModelSpec& row : FURNITURE()) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(std::regex_match(row.key, key_re));
    EXPECT_TRUE(names.insert(row.name).second) << "name used twice: " << row.name;
    EXPECT_GT(row.no, last);
    last = row.no;
    const auto it = want.find(row.key);
    ASSERT_NE(it, want.end()) << "row not in the table";
    const Row& x = *it->second;
    EXPECT_EQ(row.no, x.no);
    EXPECT_EQ(row.name, x.name);
    EXPECT_EQ(row.cat, x.cat);
    EXPECT_TRUE(row.w.is_number_integer() && row.h.is_number_integer());
    EXPECT_EQ(row.w, x.w);
    EXPECT_EQ(row.h, x.h);
    if (x.d < 0) {
      EXPECT_TRUE(row.d.is_number_float());
      EXPECT_EQ(row.d, OPEN_FD);
    } else {
      EXPECT_TRUE(row.d.is_number_integer());
      EXPECT_EQ(row.d, x.d);
    }
    EXPECT_EQ(row.fit, x.fit ? std::optional<std::string>(x.fit) : std::nullopt);
    EXPECT_EQ(row.plan, x.plan ? std::optional<std::string>(x.plan) : std::nullopt);
  }
}

// The complete catalogue: 257 rows numbered 1 to 257, the 24 categories in
// order of their first row, the fitting rules and the plan kinds.
TEST(FurgenCatalogueWhole, CompleteCatalogue) {
  EXPECT_EQ(missing_rows(), std::vector<std::string>{}) << "rows missing: " << joined(missing_rows());
  ASSERT_EQ(FURNITURE().size(), 257u);
  for (std::size_t i = 0; i < FURNITURE().size(); ++i) EXPECT_EQ(FURNITURE().rows()[i].no, int(i) + 1);

  std::vector<std::pair<std::string, int>> cats;
  std::map<std::string, int> fits;
  std::set<std::string> kinds;
  int plans = 0;
  for (const GenModelSpec& r : FURNITURE()) {
    if (cats.empty() ||
        std::none_of(cats.begin(), cats.end(), [&](const auto& c) { return c.first == r.cat; }))
      cats.emplace_back(r.cat, 0);
    for (auto& c : cats)
      if (c.first == r.cat) ++c.second;
    if (r.fit) ++fits[*r.fit];
    if (r.plan) ++plans, kinds.insert(*r.plan);
  }
  const std::vector<std::pair<std::string, int>> want_cats{
      {"床", 3},       {"卫浴", 21}, {"窗帘", 3},    {"地毯", 5},      {"柜类", 18}, {"桌子", 21},
      {"软装", 17},    {"椅子", 4},  {"电视墙", 11}, {"电器", 21},     {"厨房", 25}, {"沙发", 5},
      {"开关插座", 9}, {"安防", 6},  {"门", 5},      {"窗", 7},        {"门洞", 5},  {"栏杆", 4},
      {"围墙", 8},     {"大门", 6},  {"道路", 10},   {"庭院绿植", 15}, {"灯具", 13}, {"水暖电", 15}};
  EXPECT_EQ(cats, want_cats);
  EXPECT_EQ(fits, (std::map<std::string, int>{{"curve", 4}, {"stretch", 67}}));
  EXPECT_EQ(plans, 205);
  EXPECT_EQ(kinds.size(), 156u);
}

TEST(FurgenCatalogueWhole, BuildPassesTheRowsSizeAndBoundStyle) {
  const BuildResult open = build("gen_opening_rect");
  EXPECT_TRUE(same_groups(open.groups, opening_square(900.0, 180.0, 2200.0)));
  EXPECT_TRUE(same_groups(build("gen_pipe_drain_e45").groups, pipe_elbow45(200, 140, 75, "drain")));
  EXPECT_TRUE(same_groups(build("gen_pipe_supply_e45").groups, pipe_elbow45(200, 140, 32)));
  EXPECT_FALSE(same_groups(build("gen_pipe_supply_e45").groups, pipe_elbow45(200, 140, 32, "drain")));
  EXPECT_TRUE(same_groups(build("gen_counter_l_wood").groups, kit_counter(3600, 1800, 850, "l", "wood")));
  EXPECT_TRUE(same_groups(build("gen_counter_l").groups, kit_counter(3600, 1800, 850, "l", "white")));
  EXPECT_THROW(build("lib_gen_sofa_corner"), std::out_of_range);
}

// The kitchen and services rows run their generators at the row's size.
TEST(FurgenCatalogueWhole, KitchenAndServicesRowsBuildTheirGenerators) {
  using Gen = std::function<Groups(double, double, double)>;
  const auto counter = [](const char* s, const char* p) -> Gen {
    return [=](double w, double l, double h) { return kit_counter(w, l, h, s, p); };
  };
  const auto wallcab = [](const char* s, const char* p) -> Gen {
    return [=](double w, double l, double h) { return kit_wallcab(w, l, h, s, p, true); };
  };
  const std::vector<std::pair<const char*, Gen>> want{
      {"gen_counter_straight", counter("straight", "white")},
      {"gen_counter_straight_wood", counter("straight", "wood")},
      {"gen_counter_straight_dark", counter("straight", "dark")},
      {"gen_counter_l", counter("l", "white")},
      {"gen_counter_l_wood", counter("l", "wood")},
      {"gen_counter_l_dark", counter("l", "dark")},
      {"gen_counter_u", counter("u", "white")},
      {"gen_counter_u_wood", counter("u", "wood")},
      {"gen_counter_u_dark", counter("u", "dark")},
      {"gen_wallcab_straight", wallcab("straight", "white")},
      {"gen_wallcab_straight_wood", wallcab("straight", "wood")},
      {"gen_wallcab_straight_dark", wallcab("straight", "dark")},
      {"gen_wallcab_l", wallcab("l", "white")},
      {"gen_wallcab_l_wood", wallcab("l", "wood")},
      {"gen_wallcab_l_dark", wallcab("l", "dark")},
      {"gen_wallcab_u", wallcab("u", "white")},
      {"gen_wallcab_u_wood", wallcab("u", "wood")},
      {"gen_wallcab_u_dark", wallcab("u", "dark")},
      {"gen_dist_board_surface", dist_board_surface},
      {"gen_dist_board_flush", dist_board_flush},
      {"gen_pipe_supply", [](double w, double l, double h) { return pipe_straight(w, l, h, "supply"); }},
      {"gen_pipe_supply_e90", [](double w, double l, double h) { return pipe_elbow90(w, l, h, "supply"); }},
      {"gen_pipe_supply_e45", [](double w, double l, double h) { return pipe_elbow45(w, l, h, "supply"); }},
      {"gen_pipe_tee", [](double w, double l, double h) { return pipe_tee(w, l, h, "supply"); }},
      {"gen_pipe_drain", pipe_drain_straight},
      {"gen_pipe_drain_e90", pipe_drain_elbow90},
      {"gen_pipe_drain_e45", [](double w, double l, double h) { return pipe_elbow45(w, l, h, "drain"); }},
      {"gen_pipe_trap", pipe_trap},
      {"gen_pipe_clip", pipe_clip},
      {"gen_gas_pipe", gas_straight},
      {"gen_gas_elbow", gas_elbow90},
      {"gen_gas_valve", gas_valve},
      {"gen_gas_clip", gas_clip},
  };
  for (const auto& [key, gen] : want) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(FURNITURE().contains(key));
    const GenModelSpec& row = FURNITURE().at(key);
    const BuildResult b = build(key);
    EXPECT_EQ(&b.spec, &row);
    EXPECT_TRUE(test::meets_contract(b.groups));
    EXPECT_TRUE(same_groups(b.groups, gen(row.w.get<double>(), row.d.get<double>(), row.h.get<double>())));
  }
}

// Model keys the application forms from parts: the kitchen runs (no palette
// or "white" gives the plain key) and the wall switches by gangs.
std::vector<std::string> composed_keys() {
  std::vector<std::string> out;
  for (const char* base : {"counter", "wallcab"})
    for (const char* shape : {"straight", "l", "u"})
      for (const std::string palette : {"", "white", "wood", "dark"})
        out.push_back(std::string("lib_gen_") + base + "_" + shape +
                      (palette.empty() || palette == "white" ? "" : "_" + palette));
  for (int gangs = 1; gangs <= 3; ++gangs) out.push_back("lib_gen_switch_" + std::to_string(gangs));
  return out;
}

// Every whole "lib_gen_" or "gen_" key literal in the application's sources.
std::set<std::string> keys_in_sources() {
  std::set<std::string> out;
  const std::regex lit("\"(lib_)?gen_[a-z0-9_]*[a-z0-9]\"");
  for (const auto& e : std::filesystem::recursive_directory_iterator(ORVU_APP_SOURCE_DIR)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), lit); it != std::sregex_iterator(); ++it)
      out.insert(it->str().substr(1, it->str().size() - 2));
  }
  return out;
}

void collect_keys(const Value& v, std::set<std::string>& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s.starts_with("lib_gen_") || s.starts_with("gen_")) out.insert(s);
  } else if (v.is_object()) {
    for (const auto& [k, x] : v.items()) {
      if (k.starts_with("lib_gen_") || k.starts_with("gen_")) out.insert(k);
      collect_keys(x, out);
    }
  } else if (v.is_array()) {
    for (const auto& x : v) collect_keys(x, out);
  }
}

TEST(FurgenCatalogueWhole, EveryKeyTheApplicationNamesHasARow) {
  std::set<std::string> named = keys_in_sources();
  EXPECT_GT(named.size(), 200u);  // the scan found the sources
  for (const Value* t :
       {&data::BUILDPARTS(), &data::STRUCTPARTS(), &data::WALL_HANG_Z(), &data::LAMP_MODEL_META()})
    collect_keys(*t, named);
  for (const std::string& k : composed_keys()) named.insert(k);
  std::vector<std::string> missing;
  for (const std::string& k : named) {
    const std::string key = k.starts_with("lib_") ? k.substr(4) : k;
    if (!FURNITURE().contains(key)) missing.push_back(k);
  }
  EXPECT_EQ(missing, std::vector<std::string>{}) << "named keys without a row: " << joined(missing);
}

TEST(FurgenConstants, ColoursAndSizesByValue) {
  const std::vector<std::pair<const char*, std::pair<Rgb, Rgb>>> colours{
      {"C_KIT_TOP_W", {C_KIT_TOP_W, {228, 226, 222}}},
      {"C_KIT_DOOR_W", {C_KIT_DOOR_W, {243, 241, 236}}},
      {"C_KIT_TOE_W", {C_KIT_TOE_W, {56, 58, 62}}},
      {"C_KIT_TOP_WOOD", {C_KIT_TOP_WOOD, {231, 223, 206}}},
      {"C_KIT_DOOR_WOOD", {C_KIT_DOOR_WOOD, {196, 164, 118}}},
      {"C_KIT_TOE_WOOD", {C_KIT_TOE_WOOD, {104, 80, 58}}},
      {"C_KIT_TOP_DARK", {C_KIT_TOP_DARK, {48, 50, 54}}},
      {"C_KIT_DOOR_DARK", {C_KIT_DOOR_DARK, {72, 74, 78}}},
      {"C_KIT_TOE_DARK", {C_KIT_TOE_DARK, {38, 40, 43}}},
      {"C_BOARD", {C_BOARD, {238, 236, 231}}},
      {"C_WHITE", {C_WHITE, {246, 244, 239}}},
      {"C_BOARD_D", {C_BOARD_D, {176, 174, 170}}},
      {"C_CHROME", {C_CHROME, {196, 200, 204}}},
      {"C_WARN", {C_WARN, {232, 190, 40}}},
      {"C_PPR", {C_PPR, {238, 238, 233}}},
      {"C_PPR_D", {C_PPR_D, {150, 150, 146}}},
      {"C_PPR_C", {C_PPR_C, {86, 138, 178}}},
      {"C_PVC", {C_PVC, {206, 204, 198}}},
      {"C_PVC_D", {C_PVC_D, {150, 148, 143}}},
      {"C_GAS", {C_GAS, {226, 178, 46}}},
      {"C_GAS_D", {C_GAS_D, {120, 92, 24}}},
      {"C_VALVE", {C_VALVE, {196, 168, 96}}},
      {"C_WALNUT", {C_WALNUT, {107, 79, 58}}},
      {"C_OAK", {C_OAK, {198, 166, 120}}},
      {"C_BEIGE", {C_BEIGE, {206, 198, 186}}},
      {"C_MATT", {C_MATT, {238, 234, 226}}},
      {"C_BLUE_GRAY", {C_BLUE_GRAY, {176, 183, 188}}},
      {"C_LINEN", {C_LINEN, {203, 209, 212}}},
      {"C_RUNNER", {C_RUNNER, {146, 151, 156}}},
      {"C_BRASS", {C_BRASS, {176, 142, 86}}},
      {"C_DARK", {C_DARK, {72, 66, 60}}},
      {"C_CERAMIC", {C_CERAMIC, {243, 242, 238}}},
      {"C_SEAT", {C_SEAT, {230, 229, 224}}},
      {"C_PANEL", {C_PANEL, {78, 82, 86}}},
      {"C_LED", {C_LED, {110, 200, 220}}},
      {"C_CURTAIN", {C_CURTAIN, {196, 190, 180}}},
      {"C_SHEER", {C_SHEER, {237, 238, 237}}},
      {"C_BLIND", {C_BLIND, {207, 201, 191}}},
      {"C_RAIL", {C_RAIL, {178, 174, 168}}},
      {"C_GLASS", {C_GLASS, {206, 216, 220}}},
      {"C_FRAME", {C_FRAME, {58, 60, 62}}},
      {"C_STONE", {C_STONE, {224, 222, 217}}},
      {"C_MIRROR", {C_MIRROR, {222, 232, 238}}},
      {"C_SCREEN", {C_SCREEN, {26, 27, 30}}},
      {"C_AC", {C_AC, {240, 240, 238}}},
      {"C_AC_DARK", {C_AC_DARK, {150, 152, 154}}},
      {"C_BOTTLE", {C_BOTTLE, {54, 82, 60}}},
      {"C_BOTTLE_RED", {C_BOTTLE_RED, {104, 44, 50}}},
      {"C_RUG_WOOL", {C_RUG_WOOL, {203, 194, 178}}},
      {"C_RUG_WOOL_B", {C_RUG_WOOL_B, {170, 160, 144}}},
      {"C_RUG_SHAG", {C_RUG_SHAG, {236, 230, 219}}},
      {"C_RUG_RED", {C_RUG_RED, {146, 62, 54}}},
      {"C_RUG_CREAM", {C_RUG_CREAM, {226, 214, 190}}},
      {"C_RUG_NAVY", {C_RUG_NAVY, {46, 62, 92}}},
      {"C_RUG_GOLD", {C_RUG_GOLD, {198, 160, 96}}},
      {"C_RUG_GRAY", {C_RUG_GRAY, {118, 124, 130}}},
      {"C_RUG_TASSEL", {C_RUG_TASSEL, {228, 219, 202}}},
      {"C_ART_FRAME", {C_ART_FRAME, {58, 56, 54}}},
      {"C_ART_FRAME_WOOD", {C_ART_FRAME_WOOD, {176, 146, 106}}},
      {"C_ART_MAT", {C_ART_MAT, {243, 240, 233}}},
      {"C_ART_SKY", {C_ART_SKY, {172, 192, 205}}},
      {"C_ART_SEA", {C_ART_SEA, {116, 146, 158}}},
      {"C_ART_SAND", {C_ART_SAND, {214, 198, 168}}},
      {"C_ART_HILL", {C_ART_HILL, {96, 106, 108}}},
      {"C_ART_SUN", {C_ART_SUN, {222, 188, 140}}},
      {"C_ART_INK", {C_ART_INK, {54, 58, 62}}},
      {"C_ART_RED", {C_ART_RED, {176, 86, 68}}},
      {"C_ART_GOLD", {C_ART_GOLD, {198, 168, 108}}},
      {"C_STONE_DARK", {C_STONE_DARK, {74, 73, 71}}},
      {"C_LED_STRIP", {C_LED_STRIP, {150, 198, 226}}},
      {"C_FRUIT_RED", {C_FRUIT_RED, {176, 54, 44}}},
      {"C_FRUIT_ORG", {C_FRUIT_ORG, {228, 140, 52}}},
      {"C_FRUIT_YEL", {C_FRUIT_YEL, {226, 202, 96}}},
      {"C_FRUIT_GRN", {C_FRUIT_GRN, {150, 168, 74}}},
      {"C_FRUIT_PUR", {C_FRUIT_PUR, {108, 74, 122}}},
      {"C_BREAD", {C_BREAD, {208, 162, 96}}},
      {"C_RATTAN", {C_RATTAN, {186, 148, 96}}},
      {"C_STONE_W", {C_STONE_W, {232, 231, 228}}},
      {"C_TVW_CREAM", {C_TVW_CREAM, {233, 226, 214}}},
      {"C_TVW_OAK", {C_TVW_OAK, {192, 158, 112}}},
      {"C_TVW_WALNUT", {C_TVW_WALNUT, {108, 80, 58}}},
      {"C_TVW_SLAT", {C_TVW_SLAT, {156, 124, 84}}},
      {"C_TVW_STONE", {C_TVW_STONE, {232, 229, 223}}},
      {"C_TVW_MARBLE", {C_TVW_MARBLE, {226, 227, 229}}},
      {"C_TVW_TRAV", {C_TVW_TRAV, {219, 210, 193}}},
      {"C_TVW_GRAY", {C_TVW_GRAY, {146, 143, 138}}},
      {"C_TVW_BLACK", {C_TVW_BLACK, {42, 43, 45}}},
      {"C_TVW_BEZEL", {C_TVW_BEZEL, {28, 29, 31}}},
      {"C_TVW_SHELF", {C_TVW_SHELF, {54, 52, 50}}},
      {"C_TVW_LED", {C_TVW_LED, {168, 206, 230}}},
      {"C_TVW_GLASS", {C_TVW_GLASS, {198, 214, 216}}},
      {"C_SHOWER_GLASS", {C_SHOWER_GLASS, {212, 222, 226}}},
      {"C_SHOWER_FROST", {C_SHOWER_FROST, {228, 233, 235}}},
      {"C_SHOWER_TRAY", {C_SHOWER_TRAY, {247, 246, 243}}},
      {"C_SHOWER_BLACK", {C_SHOWER_BLACK, {40, 42, 44}}},
      {"C_SHOWER_DRAIN", {C_SHOWER_DRAIN, {152, 156, 160}}},
      {"C_SHOWER_HEAD_DARK", {C_SHOWER_HEAD_DARK, {34, 36, 38}}},
      {"C_VAN_CREAM", {C_VAN_CREAM, {238, 231, 218}}},
      {"C_VAN_MARBLE", {C_VAN_MARBLE, {231, 229, 224}}},
      {"C_VAN_GRAY", {C_VAN_GRAY, {82, 86, 90}}},
      {"C_VAN_GRAPHITE", {C_VAN_GRAPHITE, {52, 56, 60}}},
      {"C_VAN_DRAIN", {C_VAN_DRAIN, {120, 124, 128}}},
      {"C_STOVE_TOP", {C_STOVE_TOP, {232, 228, 220}}},
      {"C_HOB", {C_HOB, {38, 40, 44}}},
      {"C_BURNER", {C_BURNER, {76, 72, 68}}},
      {"C_ELEC_BODY", {C_ELEC_BODY, {247, 246, 243}}},
      {"C_ELEC_KEY", {C_ELEC_KEY, {236, 234, 229}}},
      {"C_ELEC_HOLE", {C_ELEC_HOLE, {46, 46, 48}}},
      {"C_ELEC_MARK", {C_ELEC_MARK, {186, 184, 179}}},
      {"C_FAN_BODY", {C_FAN_BODY, {242, 241, 237}}},
      {"C_FAN_DARK", {C_FAN_DARK, {86, 88, 92}}},
      {"C_DOOR_FRAME", {C_DOOR_FRAME, {232, 224, 214}}},
      {"C_DOOR_PANEL", {C_DOOR_PANEL, {244, 238, 228}}},
      {"C_DOOR_PANEL2", {C_DOOR_PANEL2, {235, 228, 216}}},
      {"C_LOCK_BODY", {C_LOCK_BODY, {62, 64, 68}}},
      {"C_WIN_ALU", {C_WIN_ALU, {176, 180, 184}}},
      {"C_WIN_ALU_DK", {C_WIN_ALU_DK, {104, 108, 112}}},
      {"C_WIN_WOOD", {C_WIN_WOOD, {168, 130, 86}}},
      {"C_OPEN_TRIM", {C_OPEN_TRIM, {240, 234, 224}}},
      {"C_OPEN_TRIM2", {C_OPEN_TRIM2, {221, 212, 197}}},
      {"C_OPEN_IRON", {C_OPEN_IRON, {54, 58, 62}}},
      {"C_RAIL_STEEL", {C_RAIL_STEEL, {178, 182, 188}}},
      {"C_RAIL_ALU", {C_RAIL_ALU, {156, 158, 162}}},
      {"C_RAIL_IRON", {C_RAIL_IRON, {44, 45, 48}}},
      {"C_RAIL_WOOD", {C_RAIL_WOOD, {140, 100, 64}}},
      {"C_RAIL_GLASS", {C_RAIL_GLASS, {200, 218, 224}}},
      {"C_FENCE_BRICK", {C_FENCE_BRICK, {158, 94, 72}}},
      {"C_FENCE_MORTAR", {C_FENCE_MORTAR, {206, 199, 188}}},
      {"C_FENCE_STONE", {C_FENCE_STONE, {198, 195, 188}}},
      {"C_FENCE_STONE_D", {C_FENCE_STONE_D, {146, 144, 138}}},
      {"C_FENCE_CONC", {C_FENCE_CONC, {188, 187, 182}}},
      {"C_FENCE_CONC_D", {C_FENCE_CONC_D, {148, 148, 144}}},
      {"C_FENCE_WOOD", {C_FENCE_WOOD, {152, 110, 70}}},
      {"C_FENCE_WOOD_D", {C_FENCE_WOOD_D, {108, 76, 46}}},
      {"C_FENCE_IRON", {C_FENCE_IRON, {46, 47, 50}}},
      {"C_FENCE_BAMBOO", {C_FENCE_BAMBOO, {198, 178, 114}}},
      {"C_FENCE_PLASTER", {C_FENCE_PLASTER, {238, 236, 230}}},
      {"C_FENCE_TILE", {C_FENCE_TILE, {84, 90, 94}}},
      {"C_GATE_BRICK", {C_GATE_BRICK, {166, 98, 74}}},
      {"C_GATE_CAP", {C_GATE_CAP, {208, 202, 192}}},
      {"C_GATE_STONE", {C_GATE_STONE, {202, 199, 192}}},
      {"C_GATE_CONC", {C_GATE_CONC, {196, 195, 190}}},
      {"C_GATE_PLASTER", {C_GATE_PLASTER, {238, 235, 228}}},
      {"C_GATE_WOOD", {C_GATE_WOOD, {124, 84, 52}}},
      {"C_GATE_IRON", {C_GATE_IRON, {42, 43, 47}}},
      {"C_GATE_CARVE", {C_GATE_CARVE, {236, 232, 224}}},
      {"C_GATE_CARVE_D", {C_GATE_CARVE_D, {168, 164, 156}}},
      {"C_GATE_TILE", {C_GATE_TILE, {78, 84, 88}}},
      {"C_GATE_GLASS", {C_GATE_GLASS, {186, 200, 206}}},
      {"C_ROAD_ASPHALT", {C_ROAD_ASPHALT, {84, 86, 90}}},
      {"C_ROAD_CEMENT", {C_ROAD_CEMENT, {154, 151, 142}}},
      {"C_ROAD_SIDEWALK", {C_ROAD_SIDEWALK, {189, 184, 174}}},
      {"C_ROAD_COBBLE", {C_ROAD_COBBLE, {156, 154, 148}}},
      {"C_ROAD_GRAVEL", {C_ROAD_GRAVEL, {182, 176, 164}}},
      {"C_ROAD_DECK", {C_ROAD_DECK, {168, 130, 86}}},
      {"C_ROAD_CURB", {C_ROAD_CURB, {198, 196, 190}}},
      {"C_ROAD_CURB_D", {C_ROAD_CURB_D, {162, 160, 154}}},
      {"C_ROAD_MARK", {C_ROAD_MARK, {238, 236, 228}}},
      {"C_ROAD_JOINT", {C_ROAD_JOINT, {96, 94, 90}}},
      {"C_ROAD_EDGE", {C_ROAD_EDGE, {150, 146, 138}}},
      {"C_LEAF_DEEP", {C_LEAF_DEEP, {56, 82, 56}}},
      {"C_LEAF_MID", {C_LEAF_MID, {86, 118, 66}}},
      {"C_LEAF_LIGHT", {C_LEAF_LIGHT, {128, 152, 96}}},
      {"C_LEAF_SAGE", {C_LEAF_SAGE, {126, 140, 116}}},
      {"C_PETAL_ROSE", {C_PETAL_ROSE, {198, 62, 74}}},
      {"C_PETAL_PURP", {C_PETAL_PURP, {146, 122, 176}}},
      {"C_PETAL_BLUE", {C_PETAL_BLUE, {148, 156, 202}}},
      {"C_PETAL_YEL", {C_PETAL_YEL, {226, 190, 92}}},
      {"C_PETAL_WHT", {C_PETAL_WHT, {240, 236, 226}}},
      {"C_PLUME", {C_PLUME, {214, 198, 166}}},
      {"C_BAMBOO", {C_BAMBOO, {168, 158, 96}}},
      {"C_GRASS_YEL", {C_GRASS_YEL, {170, 162, 114}}},
      {"C_BARK", {C_BARK, {94, 78, 62}}},
      {"C_POST_IRON", {C_POST_IRON, {46, 48, 52}}},
      {"C_POST_ALU", {C_POST_ALU, {188, 192, 196}}},
      {"C_POST_RED", {C_POST_RED, {150, 50, 42}}},
      {"C_POST_GLASS", {C_POST_GLASS, {252, 238, 204}}},
      {"C_POST_GLASS_C", {C_POST_GLASS_C, {236, 243, 250}}},
      {"C_SOLAR_CELL", {C_SOLAR_CELL, {26, 32, 48}}},
  };
  const std::vector<std::tuple<const char*, double, double>> sizes{
      {"KIT_TOP", KIT_TOP, 850.0},
      {"KIT_TOP_T", KIT_TOP_T, 40.0},
      {"KIT_RUN_D", KIT_RUN_D, 600.0},
      {"KIT_TOE", KIT_TOE, 100.0},
      {"KIT_TOE_IN", KIT_TOE_IN, 60.0},
      {"KIT_WALL_BOT", KIT_WALL_BOT, 1400.0},
      {"KIT_WALL_TOP", KIT_WALL_TOP, 2100.0},
      {"KIT_WALL_D", KIT_WALL_D, 350.0},
      {"KIT_HOOD_W", KIT_HOOD_W, 900.0},
      {"KIT_SINK_D", KIT_SINK_D, 420.0},
      {"KIT_HOB_W", KIT_HOB_W, 720.0},
      {"KIT_HOB_D", KIT_HOB_D, 400.0},
      {"TV_W", TV_W, 1450.0},
      {"TV_H", TV_H, 840.0},
      {"TV_BOTTOM", TV_BOTTOM, 750.0},
      {"TV_PAD", TV_PAD, 45.0},
      {"TV_LINER_IN", TV_LINER_IN, 10.0},
      {"TV_NICHE_Y", TV_NICHE_Y, 8.0},
      {"TV_MOUNT_GAP", TV_MOUNT_GAP, 5.0},
      {"SHOWER_H", SHOWER_H, 2000.0},
      {"SHOWER_TRAY_H", SHOWER_TRAY_H, 60.0},
      {"SHOWER_GLASS_T", SHOWER_GLASS_T, 10.0},
      {"PANEL_W", PANEL_W, 86.0},
      {"PANEL_T", PANEL_T, 10.0},
      {"DOOR_H", DOOR_H, 2000.0},
      {"DOOR_T", DOOR_T, 40.0},
      {"FRAME_W", FRAME_W, 110.0},
      {"FRAME_D", FRAME_D, 28.0},
      {"WIN_FW", WIN_FW, 60.0},
      {"WIN_FD", WIN_FD, 70.0},
      {"WIN_T", WIN_T, 3.0},
      {"OPEN_FT", OPEN_FT, 120.0},
      {"OPEN_FD", OPEN_FD, 180.0},
      {"_GATE_MITRE", _GATE_MITRE, 40.0},
      {"_COP_OUT", _COP_OUT, 30.0},
      {"_GATE_TILE_H", _GATE_TILE_H, 0.065},
      {"_GATE_LEAF_OUT", _GATE_LEAF_OUT, 62.0},
      {"_CURVE_R_IN", _CURVE_R_IN, 1.5},
      {"_CURVE_SEG", _CURVE_SEG, 14.0},
  };
  for (const auto& [name, v] : colours) EXPECT_EQ(v.first, v.second) << name;
  for (const auto& [name, got, want] : sizes) EXPECT_EQ(got, want) << name;
  // Tables of colours and lengths.
  EXPECT_EQ(BOOK_COLS[0], (Rgb{150, 58, 54}));
  EXPECT_EQ(BOOK_COLS[6], (Rgb{176, 168, 150}));
  EXPECT_EQ(TVWALL_BACK_T.front(), (std::pair<std::string_view, double>{"gen_tvwall_stone", 60.0}));
  EXPECT_EQ(TVWALL_BACK_T.back(), (std::pair<std::string_view, double>{"gen_tvwall_frame", 60.0}));
  const KitPalette& wood = _kit_palette("wood");
  EXPECT_EQ(wood.door, C_KIT_DOOR_WOOD);
  EXPECT_EQ(wood.top, C_KIT_TOP_WOOD);
  EXPECT_EQ(wood.pull, C_BRASS);
  EXPECT_EQ(wood.toe, C_KIT_TOE_WOOD);
  EXPECT_EQ(wood.door_m, &MAT()["wood_light"]);
  EXPECT_EQ(wood.pull_m, &MAT()["metal_brass"]);
  const KitPalette& white = _kit_palette("white");
  EXPECT_EQ(white.door, C_KIT_DOOR_W);
  EXPECT_EQ(white.top, C_KIT_TOP_W);
  EXPECT_EQ(white.pull, C_CHROME);
  EXPECT_EQ(white.toe, C_KIT_TOE_W);
  EXPECT_EQ(white.door_m, &MAT()["plastic"]);
  EXPECT_EQ(white.pull_m, &MAT()["chrome"]);
  EXPECT_EQ(_kit_palette("dark").door, C_KIT_DOOR_DARK);
  EXPECT_EQ(_kit_palette("dark").top, C_KIT_TOP_DARK);
  EXPECT_EQ(_kit_palette("dark").toe, C_KIT_TOE_DARK);
}

}  // namespace
}  // namespace orvu::furgen
