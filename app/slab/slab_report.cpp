/*
 * Adds up the slab quantities of each storey above the first and writes them as a text report.
 * settings_of first fixes kind, board width and gap, then stats_of walks the indoor rooms of one
 * storey, taking areas from their outlines and board figures from lay_room. floor_stats returns
 * that result for a single storey, while report runs it over the storeys and sums the unrounded
 * figures.
 */
#include "slab/slab_report.h"

#include "base/num.h"
#include "data/rooms_kinds.h"
#include "models/project.h"
#include "models/room.h"
#include "slab/slab.h"

#include <algorithm>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::slab {

namespace {

// The settings after defaults are filled in. report resolves them once, so its heading and all its
// storeys rest on the same values.
struct Settings {
  std::string kind;
  double board_w, gap;
};

// The given setting, else the project's; 0 counts as not given.
Settings settings_of(const M::Project& project, const std::optional<std::string>& kind,
                     std::optional<double> board_w, std::optional<double> gap) {
  // Only a missing kind falls back to the project's. An empty or unknown text counts as given, and
  // clamp_kind turns it into "cast".
  return {clamp_kind(Value(kind ? *kind : project.slab_kind)),
          board_w && *board_w != 0.0 ? *board_w : project.slab_board_w, gap && *gap != 0.0 ? *gap : project.slab_gap};
}

using Counts = std::vector<std::pair<std::string, std::int64_t>>;

// Adds n to the count of `size`; a new size goes to the end.
void add_count(Counts& counts, const std::string& size, std::int64_t n) {
  auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == size; });
  if (it == counts.end()) it = counts.insert(counts.end(), {size, 0});
  it->second += n;
}

std::optional<FloorStats> stats_of(M::Project& project, int index, const Settings& s) {
  // Storeys count from 0, and index 0 is the first storey, which has no slab of this sort.
  if (index <= 0 || index >= project.floor_count()) return std::nullopt;
  std::vector<std::shared_ptr<M::Room>> rooms;
  for (const auto& r : project.rooms_for(Value(index)))
    if (r && D::is_indoor_room(*r)) rooms.push_back(r);
  if (rooms.empty()) return std::nullopt;
  FloorStats st;
  st.index = index;
  st.name = project.floor_name(index);
  st.kind = s.kind;
  st.rooms = static_cast<int>(rooms.size());
  for (const auto& r : rooms) {
    // Millimetres to metres, so that area times h is a volume: 20 m² at 120 mm gives 2.4 m³.
    const double h = project.slab_h_for(r.get()) / 1000.0;
    const geom::Ring& outline = slab_outline(*r);
    // A room without a usable outline still counts with its stored area, though lay_room's
    // built-in layout finds no boards for it.
    const double area = outline.size() >= 3 ? _poly_area(outline) / 1e6 : r->area;
    st.area_m2 += area;
    st.concrete_m3 += area * h;
    // Soffit only, hence the same figure as the area; report relies on this when it prints its
    // area total as the formwork total.
    st.form_m2 += area;
    if (s.kind != "precast") continue;
    const auto lay = lay_room(*r, s.board_w, s.gap);
    // A room that gets no layout stays in the room count, area and concrete but adds no boards,
    // joints or detail row.
    if (!lay) continue;
    // The size names the catalogue length to order, not the span, so rooms whose spans round up to
    // the same length share one entry.
    const std::string size = whole(lay->w) + "×" + whole(lay->l);
    add_count(st.specs, size, lay->count);
    st.fill_area_m2 += lay->fill_area_m2;
    st.gap_len_m += lay->gap_len_m;
    st.odd_area_m2 += lay->odd_area_m2;
    st.detail.emplace_back(r->name.empty() ? r->key : r->name, size, lay->count, num::round_to(lay->plan_area_m2, 1),
                           num::round_to(lay->fill_area_m2, 1));
  }
  return st;
}

std::int64_t board_total(const Counts& specs) {
  std::int64_t n = 0;
  for (const auto& [size, count] : specs) n += count;
  return n;
}

std::string f2(double v) { return num::fixed(v, 2); }
std::string f1(double v) { return num::fixed(v, 1); }

}  // namespace

std::optional<FloorStats> floor_stats(M::Project& project, int index, const std::optional<std::string>& kind,
                                      std::optional<double> board_w, std::optional<double> gap) {
  return stats_of(project, index, settings_of(project, kind, board_w, gap));
}

std::string report(M::Project& project, const std::optional<std::string>& kind, std::optional<double> board_w,
                   std::optional<double> gap) {
  const Settings s = settings_of(project, kind, board_w, gap);
  const bool precast = s.kind == "precast";
  std::vector<std::string> lines{fill("楼板用料统计（%s）", {kind_name(Value(s.kind))})};
  // whole throws ValueError for a width or gap that is not finite, so with such a setting a
  // precast report ends here.
  if (precast)
    lines.push_back(fill("规格：板宽 %dmm、板长按 %d 模数（%d~%d）、板缝 %dmm 灌缝",
                         {whole(s.board_w), whole(BOARD_L_STEP), whole(BOARD_L_MIN), whole(BOARD_L_MAX), whole(s.gap)}));
  double area = 0.0, concrete = 0.0, infill = 0.0, seams = 0.0;
  Counts sizes;
  int storeys = 0;
  for (int i = 1; i < project.floor_count(); ++i) {
    const auto st = stats_of(project, i, s);
    // Storeys without indoor rooms are left out of the count too, so a building whose upper
    // storeys are all like that gets the closing note instead of totals.
    if (!st) continue;
    ++storeys;
    // Sums use the unrounded figures, so a printed total can differ from the sum of the printed
    // lines: two storeys of 10.004 show as 10.00 each but total 20.01.
    area += st->area_m2;
    concrete += st->concrete_m3;
    infill += st->fill_area_m2;
    seams += st->gap_len_m;
    for (const auto& [size, count] : st->specs) add_count(sizes, size, count);
    std::string line = fill("· %s：板面积 %.2f ㎡", {st->name, f2(st->area_m2)});
    line += precast ? fill("，预制板 %d 块，补板带 %.2f ㎡，灌缝 %.1f m",
                           {std::to_string(board_total(st->specs)), f2(st->fill_area_m2), f1(st->gap_len_m)})
                    : fill("，混凝土 %.2f m³（板厚见各房间）", {f2(st->concrete_m3)});
    lines.push_back(std::move(line));
  }
  if (storeys == 0) {
    lines.push_back("（还没有二层及以上 —— 楼板只属于「本层楼面下方」那块板，首层落在地坪 / 地圈梁上）");
  } else {
    lines.push_back("—— 合计 ——");
    lines.push_back(fill("板面积 %.2f ㎡", {f2(area)}));
    if (!precast) {
      lines.push_back(fill("混凝土 %.2f m³（= 板面积 × 各房间板厚）", {f2(concrete)}));
      lines.push_back(fill("底模 %.2f ㎡（不含侧模；侧模按 周长×板厚 另计）", {f2(area)}));
    } else {
      lines.push_back(fill("预制板 %d 块", {std::to_string(board_total(sizes))}));
      // Largest count first. The stable sort keeps equal counts in the order they were first met,
      // so the same project gives the same report.
      std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
      for (const auto& [size, count] : sizes) lines.push_back(fill("    %s mm：%d 块", {size, std::to_string(count)}));
      lines.push_back(fill("现浇补板带 %.2f ㎡，板缝灌缝 %.1f m", {f2(infill), f1(seams)}));
      lines.push_back("（损耗另计：一般按 3%~5% 报料）");
    }
  }
  return join_lines(lines);
}

}  // namespace orvu::slab
