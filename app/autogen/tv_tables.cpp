/*
 * Looks up back-board thickness by exact generator key, and derives the TV screen from a wall's
 * size by fitting an opening first and then taking the padding off it.
 */
#include "autogen/tv_tables.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvu::autogen {

std::optional<double> tvwall_back_t(std::string_view gen_key) {
  static constexpr std::array<std::pair<std::string_view, double>, 8> T = {{
      {"gen_tvwall_stone", 60.0},
      {"gen_tvwall_slat", 50.0},
      {"gen_tvwall_marble", 70.0},
      {"gen_tvwall_curve", 80.0},
      {"gen_tvwall_storage", 40.0},
      {"gen_tvwall_arch", 70.0},
      {"gen_tvwall_vitrine", 50.0},
      {"gen_tvwall_frame", 60.0},
  }};
  for (const auto& [k, v] : T)
    if (k == gen_key) return v;
  return std::nullopt;
}

std::tuple<double, double, double> tv_frame_size(std::optional<double> w, std::optional<double> h) {
  const double W = w.value_or(TV_W + 2 * TV_PAD), H = h.value_or(TV_BOTTOM + TV_H + 2 * TV_PAD);
  // Half the opening's width, so a narrow wall keeps at least 4% free on each side: W = 1000 caps
  // it at 460.
  const double hw = std::min(TV_W / 2 + TV_PAD, 0.46 * W);
  const double z0 = std::max(120.0, std::min(TV_BOTTOM - TV_PAD, 0.3 * H));
  double z1 = std::min(TV_BOTTOM + TV_H + TV_PAD, H - 60.0);
  // An opening too low for the TV may grow up to 40 below the wall's top instead of 60.
  if (z1 - z0 < TV_H) z1 = std::min(H - 40.0, z0 + TV_H);
  return {2 * hw - 2 * TV_PAD, z1 - z0 - 2 * TV_PAD, z0 + TV_PAD};
}

}  // namespace orvu::autogen
