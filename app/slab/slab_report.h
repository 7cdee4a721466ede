#pragma once
// The slab take-off: for every storey above the first, the slab under its
// floor as area, concrete and soffit formwork, and for a precast slab the
// boards per size, the cast infill strips and the grouted seams.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
}

namespace orvu::slab {

// One room laid in boards: name (or key), size text, count, plan area and
// infill area rounded to 0.1 m².
using DetailRow = std::tuple<std::string, std::string, std::int64_t, double, double>;

struct FloorStats {
  int index = 0;
  std::string name;
  std::string kind;  // "cast" or "precast"
  int rooms = 0;
  double area_m2 = 0.0;
  double concrete_m3 = 0.0;
  double form_m2 = 0.0;
  std::vector<std::pair<std::string, std::int64_t>> specs;  // "600×3300" -> boards, as first met
  double fill_area_m2 = 0.0;
  double gap_len_m = 0.0;
  double odd_area_m2 = 0.0;
  std::vector<DetailRow> detail;
};

// The take-off of storey `index` with the given settings or the project's;
// none for the first storey, a storey that does not exist, or one without
// indoor rooms. A board width or gap of 0 counts as not given.
std::optional<FloorStats> floor_stats(models::Project& project, int index,
                                      const std::optional<std::string>& kind = std::nullopt,
                                      std::optional<double> board_w = std::nullopt,
                                      std::optional<double> gap = std::nullopt);

// The report text over all storeys, lines joined by "\n".
std::string report(models::Project& project, const std::optional<std::string>& kind = std::nullopt,
                   std::optional<double> board_w = std::nullopt, std::optional<double> gap = std::nullopt);

}  // namespace orvu::slab
