#pragma once
// What the plan painter needs of the property panels: the tuft scatter of the
// outdoor floor patterns and the fence bay length of a fence wall. Least
// versions until those panels are built (panels_least.cpp).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::models {
struct Wall;
}

namespace orvu::render {

struct Tuft {
  double x = 0.0, y = 0.0;  // root, mm
  double rot = 0.0;         // main direction, radians (up the sheet)
  double sc = 0.0;          // size, mm
  int tone = 0;             // 0, 1 or 2
};

// One tuft per cell of a square grid aligned to the plan origin (260 mm for
// "grass" and any other kind, 150 mm for "gravel", at least 7 px), rows from
// the top, at most 6000; empty when x1 <= x0 or y1 <= y0. Deterministic.
std::vector<Tuft> yard_tufts(std::string_view kind, double x0, double y0, double x1, double y1, double k);

// Fence bay length of a fence wall: its own fence_seg held to
// FENCE_SEG_MIN..FENCE_SEG_MAX when above 0, else the bay of the fence part
// (`key`, or the wall's fence).
double seg_len_for(const models::Wall& wall, const std::optional<std::string>& key = std::nullopt);

}  // namespace orvu::render
