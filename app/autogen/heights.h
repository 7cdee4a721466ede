#pragma once
// Height rules of the plan-view tests: light items need no passage beside
// them, vertically separated items do not collide, and people walk under
// items hung high and under wall cabinets. Heights come from the catalogue,
// never from a footprint's own size.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace orvu::autogen {

struct Rect;

inline constexpr double PASS_H = 600.0;  // lower than this is light
inline constexpr std::array<std::string_view, 9> PASS_LIGHT_CAT = {"椅子", "桌子", "地毯", "软装", "开关插座",
                                                                  "窗帘", "灯具", "造型", "卫浴"};
inline constexpr double WALK_UNDER_Z = 1700.0;

// (catalogue category, catalogue height in mm) of a key; ("", 0.0) when the
// lookups fail. Remembered per key until the model registry changes.
std::pair<std::string, double> _meta_of(const std::string& key);
bool _pass_light(const std::string& key);
// (bottom, top) of a footprint above the floor.
std::pair<double, double> _zspan(const Rect& r);
// True when one lies above the other (1 mm of overlap allowed).
bool _v_sep(const Rect& a, const Rect& b);
bool _walk_under(const Rect& r);

}  // namespace orvu::autogen
