/*
 * Holds the roof catalogue as constant tables and answers lookups on them. Each table is a
 * function-local static built on its first call, so tables may use one another without a set call
 * order: the coverings read their minimum slopes from ROOF_STD, and ROOF_ORDER takes its keys from
 * ROOFS. Style rows are sparse; roof_style lays one over a copy of ROOF_DEF to give a full
 * parameter record, and roof_name reads from that record. roofs_by_cat hands out pointers into the
 * static rows instead of copies. Unknown keys yield placeholder or default data, not errors.
 */
#include "data/roofs.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/table_build.h"

#include <cmath>

namespace orvu::data {

using build::list;
using build::row;

namespace {

using Extra = std::initializer_list<std::pair<std::string, Value>>;

// Builds one sparse style row: the seven fields that each style sets, then the extras. A ROOF_DEF
// field left out here keeps its default when roof_style merges the row, so extras need to name
// only what differs.
Value style(const char* name, const char* cat, const char* kind, double pitch, int eave, int t,
            const char* mat, Extra extra) {
  Value r = row({{"name", name},
                 {"cat", cat},
                 {"kind", kind},
                 {"pitch", pitch},
                 {"eave", eave},
                 {"t", t},
                 {"mat", mat}});
  // Extras are assigned last, so one that repeats a common field such as "eave" would replace its
  // value and not add a second entry.
  for (const auto& [k, v] : extra) r[k] = v;
  return r;
}

// Works in two passes, first the rows and then their notes. The order of the assignments matters,
// because ROOF_ORDER and roofs_by_cat list the styles in it.
Value make_roofs() {
  Value r = Value::object();
  r["roof_flat_eave"] = style("平顶·挑檐", "现代屋顶", "flat", 3.0, 700, 140, "waterproof", {{"line", true}});
  // Eave 0 and gable false are both set here; roof_flat_eave names no gable, so it ends up with
  // the true from ROOF_DEF.
  r["roof_flat_para"] =
      style("平顶·女儿墙", "现代屋顶", "flat", 3.0, 0, 140, "waterproof", {{"gable", false}, {"line", true}});
  r["roof_shed"] =
      style("单坡（一面排水）", "现代屋顶", "shed", 18.0, 500, 120, "tile_metal", {{"ridge_dir", "auto"}});
  // 26.565 degrees has a tangent of 0.5, one up for two along, the same slope as ROOF_PITCH_DEF;
  // roof_pitch_text shows it as 1:2.
  r["roof_gable"] =
      style("双坡·悬山", "现代屋顶", "gable", 26.565, 600, 120, "tile_asph", {{"ridge_dir", "auto"}});
  r["roof_hip"] = style("四坡·庑殿", "现代屋顶", "hip", 26.565, 600, 120, "tile_clay", {});
  r["roof_pyramid"] = style("四角攒尖（亭顶）", "现代屋顶", "hip", 35.0, 800, 120, "tile_asph", {});
  // The explicit eave_end of 0.0 replaces the null in ROOF_DEF, so the gable ends do not project
  // although the eave is 600.
  r["roof_cn_gable"] = style("中式·硬山青瓦", "中式屋顶", "gable", 30.0, 600, 130, "tile_cn",
                             {{"eave_end", 0.0}, {"profile", 1.0}});
  r["roof_cn_hip"] = style("中式·庑殿青瓦", "中式屋顶", "hip", 30.0, 700, 130, "tile_cn", {{"profile", 1.0}});
  r["roof_cn_xieshan"] = style("中式·歇山（九脊顶）", "中式屋顶", "half_hip", 30.0, 700, 130, "tile_cn",
                               {{"profile", 1.0}, {"s_len", 5.0}});
  r["roof_cn_flare"] = style("中式·飞檐歇山", "中式屋顶", "half_hip", 30.0, 900, 130, "tile_cn",
                             {{"profile", 1.35}, {"flare", 520}, {"flare_len", 1800}, {"s_len", 5.0}});
  r["roof_cn_pavilion"] = style("中式·攒尖亭顶", "中式屋顶", "hip", 35.0, 900, 130, "tile_cn",
                                {{"profile", 1.3}, {"flare", 420}, {"flare_len", 1400}});
  r["roof_cn_ting"] = style("中式·重檐（下檐四坡）", "中式屋顶", "hip", 26.0, 1100, 130, "tile_cn",
                            {{"profile", 1.2}, {"flare", 380}, {"flare_len", 1600}});
  r["roof_cn_glazed_hip"] = style("中式·琉璃庑殿", "中式屋顶", "hip", 30.0, 800, 130, "tile_glazed",
                                  {{"profile", 1.25}, {"flare", 460}, {"flare_len", 1700}});
  r["roof_cn_glazed_pavilion"] = style("中式·琉璃攒尖亭顶", "中式屋顶", "hip", 35.0, 900, 130, "tile_glazed",
                                       {{"profile", 1.3}, {"flare", 460}, {"flare_len", 1500}});
  r["roof_eu_gable"] = style("欧式·陡坡双坡", "欧式屋顶", "gable", 45.0, 500, 130, "tile_clay",
                             {{"ridge_dir", "auto"}, {"line", true}});
  // The pair is the horizontal distance to the break and the slope factor of the upper part.
  // ROOF_DEF has null here, so a reader must check for null before taking the two numbers.
  r["roof_eu_mansard"] = style("欧式·孟莎顶", "欧式屋顶", "mansard", 65.0, 400, 140, "tile_clay",
                               {{"line", true}, {"mansard", list({1500.0, 0.42})}});
  r["roof_eu_hip"] = style("欧式·陡坡四坡", "欧式屋顶", "hip", 40.0, 500, 130, "tile_clay", {{"line", true}});
  r["roof_eu_tower"] =
      style("欧式·塔尖顶", "欧式屋顶", "hip", 62.0, 300, 130, "tile_metal", {{"line", true}});
  r["roof_eu_dormer"] = style("欧式·带老虎窗双坡", "欧式屋顶", "gable", 45.0, 500, 130, "tile_clay",
                              {{"line", true}, {"dormer", 2}});
  r["roof_jp_deep"] = style("日式·大出檐缓坡", "日式屋顶", "gable", 22.0, 1100, 130, "tile_cn",
                            {{"profile", 1.2}, {"flare", 180}, {"flare_len", 1200}});
  r["roof_jp_hip"] = style("日式·四坡入母屋", "日式屋顶", "half_hip", 24.0, 1000, 130, "tile_cn",
                           {{"profile", 1.15}, {"flare", 200}, {"flare_len", 1300}, {"s_len", 4.0}});

  const std::pair<const char*, const char*> notes[] = {
      {"roof_flat_eave",
       "平屋面（结构找坡 3%≈1.7°，这里按 3° 出坡）+ 四周挑檐 700：造价最低、可上人（做露台要另加面层与栏杆）"},
      {"roof_flat_para",
       "平屋面 + 女儿墙（外墙砌高 500~900 挡水、藏雨水斗与太阳能）；屋面四周不出挑，檐口就是外墙外边线"},
      {"roof_shed",
       "单坡：一面排水、另一侧墙砌到屋面（山墙由程序补面）；跨度大时坡长方向要设檩条（已按中距自动排）"},
      {"roof_gable", "人字双坡（悬山：两端山墙也出挑）；脊线自动沿户型长向，可在参数里转 90° 或改成沿短向"},
      {"roof_hip", "四面排水（庑殿式）：戗脊由檐口四角自动生成，L 形/U 形户型的谷线（天沟）也自动算出来"},
      {"roof_pyramid",
       "方形/圆形轮廓上四坡自然收成**一个宝顶点**（攒尖）：适合屋顶平台小亭、门厅、楼梯间顶部"},
      {"roof_cn_gable",
       "硬山：两端山墙**不出挑**（山墙砌到屋面），青瓦、直坡；檩条按中式做法加密（1.0~1.2m），椽条 350"},
      {"roof_cn_hip", "庑殿（四阿顶）：四面坡 + 四条戗脊，等级最高的中式屋面做法"},
      {"roof_cn_xieshan",
       "歇山：下檐四坡 + 上部双坡，两端**山花**竖直切面（程序按陡坡面生成）；正脊 + 四条戗脊 + 两条垂脊 = 九脊"},
      {"roof_cn_flare",
       "飞檐翘角 + **举折**（屋面凹曲，profile>1）：檐口转角处自动抬起 520，曲面靠细分三角形出；这是中式屋面最讲究的一档"},
      {"roof_cn_pavilion", "方形攒尖 + 翘角（亭子/鼓楼顶）：四坡自然收于宝顶，可在屋脊统计里读到脊长≈0"},
      {"roof_cn_ting",
       "只出**下檐**一圈重檐屋面（上檐是第二层/小屋顶的事）：把屋顶做在第二层、下檐做在本层，两层叠起来才是完整的重檐"},
      {"roof_cn_glazed_hip",
       "金黄**琉璃**庑殿（四阿顶）：筒瓦勾头滴水 + 举折 + 翘角，等级最高的琉璃屋面（仿宫殿/庙宇）"},
      {"roof_cn_glazed_pavilion",
       "金黄琉璃**攒尖亭顶**：四坡收于宝顶 + 勾头滴水 + 翘角——就是照片里那种金黄琉璃亭子的顶"},
      {"roof_eu_gable",
       "欧式陡坡（40°~55°）+ 檐口线脚 + 陶瓦：立面显高、阁楼可用；两端山墙出挑成悬山（檐口线脚沿山墙一圈）"},
      {"roof_eu_mansard",
       "孟莎（复折）顶：下段**很陡**（近 60°~70°，好开老虎窗）+ 上段放平（`mansard=(折点水平距离, 上段坡度系数)`）—— 法式/欧式洋房最常见"},
      {"roof_eu_hip", "陡坡四坡 + 线脚：四面排水、四角戗脊，转角多体量的别墅常见"},
      {"roof_eu_tower", "尖塔（62° 陡坡四坡收成尖顶）：用在塔楼/楼梯间/门厅上；材质配合金属板或石板更好看"},
      {"roof_eu_dormer",
       "陡坡双坡 + 2 个**老虎窗**（正面坡上凸出的小双坡窗）：阁楼采光通风的唯一做法；数量在参数里改"},
      {"roof_jp_deep",
       "日式大出檐（1.0~1.2m）+ 缓坡 + 微举折：深檐遮阳挡雨，屋面与墙之间应另做露明椽（参数里开椽条）"},
      {"roof_jp_hip", "入母屋（= 歇山的日式做法）：下檐四坡 + 上部缓双坡，出檐很深"},
  };
  // Each key must match a row made above: operator[] adds a missing key, so a misspelt one would
  // create a row holding nothing but a note, and that row would show up in ROOF_ORDER too.
  for (const auto& [k, note] : notes) r[k]["note"] = note;
  return r;
}

// Turns a compact list of coverings into table rows. The minimum slope is not typed in but named
// by its ROOF_STD entry, so a changed threshold reaches each covering that uses it.
Value make_roof_mats() {
  // Within this function a plain `std` is the threshold table, not the namespace.
  const Value& std = ROOF_STD();
  struct Mat {
    const char *key, *name, *color, *accent;
    Value mat;
    const char* min_from;
    double weight, rib;
    Value seg;
    const char *clause, *note;
  };
  // A null mat or seg is stored in the row as a null field, so readers must expect the key to
  // exist without a value, as with seg of tile_metal and waterproof.
  const Mat mats[] = {
      {"tile_cn", "中式青瓦（块瓦）", "#5E6672", "#3E444E", "stone", "slope_block_tile", 45.0, 190.0, 300.0,
       "GB 50345-2012 4.8.9 / GB 55030-2022 4.4.3：块瓦屋面坡度不应小于 30%(16.7°)",
       "小青瓦/筒瓦属**块瓦**：规范下限 16.7°，但小青瓦搭接小，实际多按 25°~30° 做（冷摊瓦更大），坡度小于 30% 时必须加密挂瓦条并加强固定"},
      {"tile_glazed", "琉璃瓦（金黄琉璃）", "#C99A2E", "#8A6718", "stone", "slope_block_tile", 52.0, 190.0,
       300.0, "GB 50345-2012 4.8.9 / GB 55030-2022 4.4.3：块瓦（琉璃瓦）屋面坡度不应小于 30%(16.7°)",
       "琉璃瓦 = 筒瓦/板瓦带**釉面**（金黄 / 绿）：盖瓦出勾头（瓦当盘+ 凸脐）+ 滴水，脊常做琉璃脊筒 + 脊兽；属块瓦，规范下限同青瓦 16.7°。釉面反光，近观能看出高光"},
      {"tile_clay", "陶土瓦（块瓦）", "#A8552F", "#7A3A20", "stone", "slope_block_tile", 52.0, 300.0, 320.0,
       "GB 50345-2012 4.8.9 / GB 55030-2022 4.4.3：块瓦屋面坡度不应小于 30%(16.7°)",
       "西式陶瓦（西班牙瓦/罗曼瓦）：下限 16.7°，工程常做 22°~45°；坡度 >50% 时按 4.8.9 采取固定加强措施"},
      {"tile_asph", "沥青瓦", "#4A4E52", "#33363A", Value(), "slope_wave_tile", 12.0, 330.0, 330.0,
       "GB 50345-2012 4.8.13 / GB 55030-2022 4.4.3：沥青瓦屋面坡度不应小于 20%(11.3°)",
       "沥青玻纤瓦：下限 11.3°；坡度 >100%(45°) 时应增设固定；檐口处第一层瓦应加铺起始层"},
      {"tile_metal", "彩钢压型板", "#3F6E8C", "#2C4E64", "metal", "slope_metal_panel", 8.0, 400.0, Value(),
       "GB 55030-2022 4.4.3：压型金属板、金属夹芯板屋面排水坡度不应小于 5%(2.9°)",
       "压型钢板/铝镁锰板：规范下限仅 2.9°，但**自建房建议 ≥10°**（低坡必须用直立锁边咬合、且板长方向波峰搭接做密封）"},
      {"tile_resin", "合成树脂瓦（波形瓦）", "#7C4A46", "#5A3430", Value(), "slope_wave_tile", 10.0, 660.0,
       330.0, "GB 55030-2022 4.4.3：波形瓦屋面坡度不应小于 20%(11.3°)",
       "树脂瓦按**波形瓦**口径：下限 11.3°，自建房常做 25°~35°；檩条中距按瓦宽取（常用 660 瓦宽 ⇒ 檩距 ≤600）"},
      {"waterproof", "卷材/涂膜（平屋面）", "#8C8C86", "#6E6E68", Value(), "flat_slope_min", 6.0, 0.0,
       Value(), "GB 50345-2012 4.3.1：结构找坡坡度不应小于 3%，材料找坡宜为 2%",
       "平屋面（卷材/涂膜防水）：结构找坡 ≥3%、材料找坡 2%；上人屋面必须做防滑面层与临空防护栏杆（GB 50352-2019）"},
  };
  Value m = Value::object();
  // min_pct is a fraction despite its name: tile_cn names slope_block_tile and gets 0.3, which is
  // 30% or about 16.7 degrees. at() throws for a threshold name that ROOF_STD lacks, so a typing
  // error cannot pass as a null slope.
  for (const auto& x : mats)
    m[x.key] = row({{"name", x.name},
                    {"color", x.color},
                    {"accent", x.accent},
                    {"mat", x.mat},
                    {"min_pct", std.at(x.min_from)},
                    {"clause", x.clause},
                    {"weight", x.weight},
                    {"rib", x.rib},
                    {"seg", x.seg},
                    {"note", x.note}});
  return m;
}

}  // namespace

const Value& ROOF_DEF() {
  // Doubles as the list of parameters with their fallbacks. It has no name, cat or note; those
  // come from the style row, or, for name and cat, from the unknown-style branch of roof_style.
  static const Value t = row({{"kind", "hip"},         {"pitch", ROOF_PITCH_DEF},
                              {"eave", ROOF_EAVE_DEF}, {"eave_end", Value()},
                              {"t", ROOF_T_DEF},       {"mat", ROOF_MAT_DEF},
                              {"profile", 1.0},        {"flare", 0.0},
                              {"flare_len", 1200.0},   {"s_len", 5.0},
                              {"ridge_dir", "auto"},   {"gable", true},
                              {"line", false},         {"dormer", 0},
                              {"mansard", Value()},    {"parapet", 0.0},
                              {"wall_gable", false},   {"tile", true},
                              {"show_mem", false},     {"floor", -1},
                              {"structure", false},    {"auto", true},
                              {"avoid", true},         {"parts", Value::array()},
                              {"tile_grade", 1}});
  return t;
}

const Texts& ROOF_CATS() {
  // These texts must equal the cat of the style rows and the keys of ROOF_CAT_AUTO character for
  // character, since roofs_by_cat compares the whole text.
  static const Texts t = {"现代屋顶", "中式屋顶", "欧式屋顶", "日式屋顶"};
  return t;
}

const Value& ROOFS() {
  static const Value t = make_roofs();
  return t;
}

const Texts& ROOF_ORDER() {
  static const Texts t = build::keys_of(ROOFS());
  return t;
}

const Value& ROOF_STD() {
  // The slope entries are rise over run, not degrees, so a pitch in degrees has to go through its
  // tangent before it is compared: 26.565 degrees becomes 0.5 and passes the 0.3 of
  // slope_block_tile.
  static const Value t =
      row({{"flat_slope_min", 0.03},   {"flat_slope_mat", 0.02},   {"pitched_at", 0.03},
           {"slope_block_tile", 0.3},  {"slope_wave_tile", 0.2},   {"slope_metal_panel", 0.05},
           {"slope_single_ply", 0.02}, {"tile_fix_at", 0.5},       {"tile_fix2_at", 1.0},
           {"slip_at", 0.3},           {"gutter_w_min", 300.0},    {"gutter_h_min", 100.0},
           {"gutter_slope", 0.01},     {"gutter_drop_max", 200.0}, {"flashing_min", 250.0},
           {"rail_h_lo", 1050.0},      {"rail_h_hi", 1100.0},      {"rail_at", 24000.0},
           {"snow_ignore_at", 60.0},   {"snow_full_at", 30.0}});
  return t;
}

const std::vector<std::pair<std::string, std::string>>& SNOW_ZONES() {
  // The ranges are display text with their unit, not numbers to calculate with.
  static const std::vector<std::pair<std::string, std::string>> t = {
      {"华南（广东/广西/福建/海南）", "0.0~0.5 kN/㎡"},
      {"华东（江浙沪皖）", "0.35~0.65 kN/㎡"},
      {"华中（湘鄂赣豫）", "0.30~0.60 kN/㎡"},
      {"华北（京津冀晋）", "0.25~0.40 kN/㎡"},
      {"东北（辽吉黑）", "0.35~0.70 kN/㎡"},
      {"西北（陕甘宁青新）", "0.20~0.60 kN/㎡"},
      {"西南（云贵川渝）", "0.10~0.50 kN/㎡"}};
  return t;
}

const Value& ROOF_MATS() {
  static const Value t = make_roof_mats();
  return t;
}

const Value& PURLIN_DEF() {
  static const Value t = row({{"on", true}, {"b", 80.0}, {"h", 120.0}, {"pitch", 1200.0}});
  return t;
}

const Value& RAFTER_DEF() {
  static const Value t = row({{"on", true}, {"b", 50.0}, {"h", 100.0}, {"pitch", 0.0}});
  return t;
}

const Value& BATTEN_DEF() {
  static const Value t = row({{"on", true}, {"b", 30.0}, {"h", 40.0}, {"pitch", 0.0}});
  return t;
}

const Value& TRUSS_DEF() {
  // Trusses start switched off, unlike the other three framing members, and the row has a width in
  // place of b and h, so code shared with those members cannot read the same fields here.
  static const Value t = row({{"on", false}, {"pitch", 3600.0}, {"width", 120.0}});
  return t;
}

const Value& ROOF_DORMER_DEF() {
  static const Value t = row({{"w", 1200.0}, {"h", 1000.0}, {"depth", 900.0}});
  return t;
}

const Texts& ROOF_AVOID_WORDS() {
  static const Texts t = {"阳台", "露台", "天井", "院子", "院落", "院内",
                          "地基", "室外", "平台", "晒台", "飘窗"};
  return t;
}

const Value& ROOF_CAT_AUTO() {
  // Each value has to be a key of ROOFS, because roof_style answers an unknown one with an empty
  // kind. The Japanese family has only two styles, so its small volumes share roof_jp_hip with the
  // hipped ones.
  static const Value t = row({
      {"现代屋顶", row({{"gable", "roof_gable"}, {"hip", "roof_hip"}, {"small", "roof_pyramid"}})},
      {"中式屋顶", row({{"gable", "roof_cn_gable"}, {"hip", "roof_cn_hip"}, {"small", "roof_cn_pavilion"}})},
      {"欧式屋顶", row({{"gable", "roof_eu_gable"}, {"hip", "roof_eu_hip"}, {"small", "roof_eu_tower"}})},
      {"日式屋顶", row({{"gable", "roof_jp_deep"}, {"hip", "roof_jp_hip"}, {"small", "roof_jp_hip"}})},
  });
  return t;
}

// Example: roof_cn_flare raises profile from 1.0 to 1.35, flare from 0 to 520 and flare_len from
// 1200 to 1800, while ridge_dir stays "auto" from the defaults. Name, cat and note are added by
// the row.
Value roof_style(std::string_view key) {
  // This is a copy, so the caller may change the result without touching the shared defaults.
  Value out = ROOF_DEF();
  const Value* r = find_row(ROOFS(), key);
  if (r && truthy(*r)) {
    for (auto it = r->begin(); it != r->end(); ++it) out[it.key()] = it.value();
    return out;
  }
  // The default kind is "hip", so without this reset an unknown key would look like a real hipped
  // roof. The other defaults, such as pitch and eave, stay in place.
  out["kind"] = "";
  out["name"] = "未指定";
  out["cat"] = ROOF_CAT_NONE;
  return out;
}

bool is_roof(std::string_view key) { return ROOFS().contains(std::string(key)); }

Listing roofs_by_cat(std::string_view cat) {
  Listing out;
  for (const auto& k : ROOF_ORDER()) {
    // operator[] on a constant table needs an existing key; this holds because ROOF_ORDER is made
    // from the keys of ROOFS.
    const Value& r = ROOFS()[k];
    if (text_is(get(r, "cat"), cat)) out.emplace_back(k, borrow(r));
  }
  return out;
}

std::string roof_name(std::string_view key) {
  // The name is copied out because the record from roof_style is a temporary that ends with this
  // statement. An unknown key therefore gives "未指定", not an empty text.
  const Value name = get(roof_style(key), "name");
  return name.is_string() ? name.get<std::string>() : std::string();
}

const Value& roof_mat(std::string_view key) {
  const Value* r = find_row(ROOF_MATS(), key);
  // The fallback also uses operator[] on a constant table, so the ROOF_MAT_DEF row must stay in
  // make_roof_mats.
  return (r && truthy(*r)) ? *r : ROOF_MATS()[ROOF_MAT_DEF];
}

std::string roof_pitch_text(const Value& pitch) {
  // Texts convert as numbers do; none, lists and words read as the default pitch.
  std::optional<double> v = pitch.is_null() ? std::nullopt : num::to_float(pitch);
  const double p = v ? *v : ROOF_PITCH_DEF;
  // Must come before the tangent, which has no value for an infinite angle.
  if (std::isinf(p)) throw ValueError("屋面坡度不是有限的数值");
  const double t = std::tan(p * (M_PI / 180.0));  // degrees to radians by one factor
  // Catches zero and negative tangents, so the division 1.0 / t below cannot hit zero.
  if (t <= 0.000001) return "0°（平屋面）";
  std::string words;
  // Slopes within 0.02 of a customary ratio get its fixed wording. The three bands do not overlap,
  // so the order of the tests is free. 22 degrees has a tangent of 0.404 and reads as 1:2.5; 30
  // degrees has 0.577, fits no band and gives "1:1.73（5.8 分水）".
  if (std::fabs(t - 0.5) < 0.02)
    words = "1:2（五分水）";
  else if (std::fabs(t - 0.4) < 0.02)
    words = "1:2.5（四分水）";
  else if (std::fabs(t - 1.0) < 0.02)
    words = "1:1（十分水）";
  else
    words = "1:" + num::fixed(1.0 / t, 2) + "（" + num::fixed(t * 10.0, 1) + " 分水）";
  // The angle shown is the given pitch rounded to one decimal, not the ratio's exact angle: 26.565
  // gives "26.6° / 1:2（五分水）".
  return num::fixed(p, 1) + "° / " + words;
}

}  // namespace orvu::data
