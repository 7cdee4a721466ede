#pragma once
// What a TV hung in a TV wall needs of the TV-wall models: the screen that
// fills a wall's TV opening and the depths of the niche behind it. Plain
// numbers, kept here so the editor and the fit-out read them without the
// model generators.

#include <optional>
#include <string_view>
#include <tuple>

namespace orvu::autogen {

inline constexpr double TV_W = 1450.0;
inline constexpr double TV_H = 840.0;
inline constexpr double TV_BOTTOM = 750.0;
inline constexpr double TV_PAD = 45.0;
inline constexpr double TV_NICHE_Y = 8.0;
inline constexpr double TV_MOUNT_GAP = 5.0;

// Back-board thickness of a TV-wall model by generator key ("gen_tvwall_…").
std::optional<double> tvwall_back_t(std::string_view gen_key);

// (screen width, screen height, screen bottom height) of the TV filling the
// opening of a TV wall of width w and height h; none stands for the default size.
std::tuple<double, double, double> tv_frame_size(std::optional<double> w = std::nullopt,
                                                 std::optional<double> h = std::nullopt);

}  // namespace orvu::autogen
