/*
 * Lists the catalogue rows for wall art, TV walls, TV consoles and bathroom fittings, each pairing
 * a key, a display name and three sizes with the generator that builds the model. Generators that
 * already take (w, l, h) are passed by name, while the enclosures and shower heads go through two
 * small adapters that fix their text arguments in advance. Nothing is built here: a shape is made
 * when a row's generator is called with its sizes. The keys of the TV-wall rows must stay equal to
 * those of TVWALL_BACK_T, since tvwall_back_t finds a thickness by exact match only.
 */
#include "furgen/tv_bath.h"

#include "furgen/rows.h"

namespace orvu::furgen {

namespace {
// The lambda keeps the two pointers, not the text, so callers must pass strings that outlive the
// generator; the literals below do. The frame has to be chosen together with the kind, because
// shower_enclosure does not derive one from the other.
Generator enclosure(const char* kind, const char* frame = "chrome") {
  return [kind, frame](double w, double l, double h) { return shower_enclosure(w, l, h, kind, frame); };
}

// Holds only the pointer, as enclosure does, so the same lifetime rule applies to kind.
Generator head(const char* kind) {
  return [kind](double w, double l, double h) { return shower_head(w, l, h, kind); };
}
}  // namespace

std::vector<GenModelSpec> tv_bath_rows() {
  const auto& row = gen_row;
  // Only the TV-wall rows pass stretch; the others pass the empty optional.
  const std::optional<std::string> none, stretch = "stretch";
  // The category texts are shared by the rows, so changing one here moves its whole set of rows
  // together.
  const char *soft = "软装", *wall = "电视墙", *cab = "柜类", *bath = "卫浴";
  return {
      row(47, "gen_art_single", "单幅装饰画", soft, 700, 42, 950, none, art_single, "gen_art_single"),
      row(48, "gen_art_triptych", "三联装饰画", soft, 1350, 42, 800, none, art_triptych, "gen_art_triptych"),
      row(49, "gen_art_canvas", "无框帆布画", soft, 800, 32, 1000, none, art_canvas, "gen_art_canvas"),
      row(50, "gen_tvwall_stone", "极简岩板电视墙", wall, 3000, 280, 2500, stretch, tvwall_stone,
          "gen_tvwall_stone"),
      row(51, "gen_tvwall_slat", "木格栅电视墙", wall, 3200, 240, 2500, stretch, tvwall_wood_slat,
          "gen_tvwall_slat"),
      row(52, "gen_tvwall_marble", "轻奢大理石电视墙", wall, 3600, 300, 2600, stretch, tvwall_luxury_marble,
          "gen_tvwall_marble"),
      row(53, "gen_tvwall_curve", "奶油弧形电视墙", wall, 2800, 320, 2400, stretch, tvwall_curve_cream,
          "gen_tvwall_curve"),
      row(54, "gen_tvwall_storage", "满墙收纳电视墙", wall, 3600, 380, 2500, stretch, tvwall_wall_storage,
          "gen_tvwall_storage"),
      row(55, "gen_tvwall_arch", "微水泥拱形电视墙", wall, 3000, 300, 2500, stretch, tvwall_microcement_arch,
          "gen_tvwall_arch"),
      row(56, "gen_tvwall_vitrine", "长虹玻璃展示电视墙", wall, 3200, 340, 2500, stretch,
          tvwall_glass_vitrine, "gen_tvwall_vitrine"),
      row(57, "gen_tvwall_frame", "金属框架悬浮电视墙", wall, 3000, 300, 2500, stretch, tvwall_metal_frame,
          "gen_tvwall_frame"),
      row(58, "gen_tv_console", "现代岩板电视柜", cab, 1800, 400, 420, none, tv_console_fixed,
          "gen_tv_console"),
      row(59, "gen_tv_console_oak", "实木电视柜", cab, 1600, 420, 450, none, tv_console_oak,
          "gen_tv_console"),
      row(64, "gen_mirror_cabinet", "浴室镜柜", bath, 800, 150, 900, none, mirror_cabinet, "mirror_cabinet"),
      row(65, "gen_shower_set", "淋浴花洒柱", bath, 250, 250, 1100, none, shower_set, "shower_set"),
      row(66, "gen_shower_corner", "方形转角淋浴房", bath, 900, 900, 2000, none, enclosure("corner"),
          "shower_corner"),
      row(67, "gen_shower_diamond", "钻石型淋浴房", bath, 900, 900, 2000, none, enclosure("diamond"),
          "shower_diamond"),
      row(68, "gen_shower_quadrant", "扇形弧形淋浴房", bath, 900, 900, 2000, none, enclosure("quadrant"),
          "shower_quadrant"),
      row(69, "gen_shower_frameless", "无框极简淋浴房", bath, 1000, 1000, 2000, none,
          enclosure("frameless", "none"), "shower_frameless"),
      row(70, "gen_shower_black", "黑钛窄框淋浴房", bath, 1000, 900, 2000, none, enclosure("black", "black"),
          "shower_black"),
      row(71, "gen_shower_walkin", "一字体浴屏淋浴房", bath, 1200, 900, 2000, none, enclosure("walkin"),
          "shower_walkin"),
      row(72, "gen_shower_head_round", "花洒·圆形顶喷", bath, 280, 340, 1150, none, head("round"),
          "shower_head_round"),
      row(73, "gen_shower_head_square", "花洒·方形数显", bath, 340, 360, 1150, none, head("square"),
          "shower_head_square"),
      row(74, "gen_shower_head_bar", "花洒·长条雨淋", bath, 720, 300, 1150, none, head("bar"),
          "shower_head_bar"),
      row(75, "gen_shower_head_thermo", "花洒·恒温数显", bath, 280, 340, 1150, none, head("thermo"),
          "shower_head_thermo"),
      row(76, "gen_shower_head_black", "花洒·黑钛方管", bath, 320, 340, 1150, none, head("black"),
          "shower_head_black"),
      row(77, "gen_shower_head_concealed", "花洒·入墙暗装", bath, 300, 420, 1150, none, head("concealed"),
          "shower_head_concealed"),
  };
}

}  // namespace orvu::furgen
