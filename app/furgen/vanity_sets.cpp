// The six bathroom vanity sets: cabinet, counter top, basin, tap and mirror
// in one model. Four stand on the shared cabinet block, two build their own
// carcass; all take the counter, basin, tap and mirror from the bathroom
// blocks. Every height is fixed, so `h` is never read.

#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"
#include "furgen/vanity.h"

namespace orvu::furgen {

namespace {

constexpr double ZT = 850.0;  // cabinet top

// What the four sets on the shared cabinet differ in, up to the tap.
struct CabSet {
  Rgb body_col;
  const char* body_mat;
  Rgb front_col;
  const char* front_mat;
  Rgb pull_col;
  const char* pull_mat;
  int drawers;  // 0: two doors
  // Counter top: under-mount slab with the basin cut-out, or one solid box.
  bool under;
  double side, back, front, thick;
  Rgb top_col;
  const char* basin;
  Rgb tap_col;
  const char* tap_mat;
};

// Counter top, basin (ceramic, drain) and tap, as groups 4 to 7 of every set;
// the basin and the tap stand on the counter surface zs.
void counter_groups(Groups& out, double w, double l, Faces top, const Rgb& top_col, double zs,
                    std::string_view kind, const Rgb& tap_col, const char* tap_mat) {
  const auto& M = MAT();
  auto [cer, dark] = _vanity_basin(w, l, zs, kind, C_CERAMIC, M["ceramic"], C_VAN_DRAIN, M["metal_dark"]);
  Faces faucet = _vanity_faucet(l, zs, tap_col, M[tap_mat]);
  out.push_back(group(top_col, std::move(top), M["ceramic"]));
  out.push_back(group(C_CERAMIC, std::move(cer), M["ceramic"]));
  out.push_back(group(C_VAN_DRAIN, std::move(dark), M["metal_dark"]));
  out.push_back(group(tap_col, std::move(faucet), M[tap_mat]));
}

// Groups 1 to 7 of a set on the shared cabinet: body, front, pulls, counter
// top, basin, drain, tap.
Groups cab_set(double w, double l, const CabSet& s) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0;
  auto [body, front, metal] = _vanity_cab(w, l, ZT, s.body_col, M[s.body_mat], s.front_col, M[s.front_mat],
                                          s.pull_col, M[s.pull_mat], 2, s.drawers);
  Faces top = s.under ? _vanity_top_under(w, l, ZT, s.thick, s.side, s.back, s.front)
                      : box(-hw - s.side, -hd - s.back, ZT, hw + s.side, hd + s.front, ZT + s.thick);
  Groups out;
  out.push_back(group(s.body_col, std::move(body), M[s.body_mat]));
  out.push_back(group(s.front_col, std::move(front), M[s.front_mat]));
  out.push_back(group(s.pull_col, std::move(metal), M[s.pull_mat]));
  counter_groups(out, w, l, std::move(top), s.top_col, ZT + s.thick, s.basin, s.tap_col, s.tap_mat);
  return out;
}

}  // namespace

Groups vanity_modern(double w, double l, double /*h*/) {
  const auto& M = MAT();
  Groups out = cab_set(w, l,
                       {C_WHITE, "plastic", C_WHITE, "plastic", C_CHROME, "chrome", 0, true, 10.0, 6.0, 12.0,
                        38.0, C_STONE, "under", C_CHROME, "chrome"});
  auto [m, f, g] = _mirror_round(w, l, 950.0, 1780.0, C_MIRROR, M["glass"], std::nullopt, nullptr, true);
  out.push_back(group(C_MIRROR, std::move(m), M["glass"]));
  out.push_back(group(C_LED, std::move(g), M["led"]));
  return _finish(out);
}

Groups vanity_oak(double w, double l, double /*h*/) {
  const auto& M = MAT();
  Groups out = cab_set(w, l,
                       {C_OAK, "wood_light", C_OAK, "wood_light", C_BRASS, "metal_brass", 3, false, 10.0, 6.0,
                        12.0, 38.0, C_STONE, "over", C_CHROME, "chrome"});
  auto [mb, mm, mmetal, mglow] = _mirror_cabinet(w, l, 960.0, 1840.0, C_OAK, M["wood_light"], C_MIRROR,
                                                 M["glass"], C_BRASS, M["metal_brass"], C_LED, M["led"]);
  out.push_back(group(C_OAK, std::move(mb), M["wood_light"]));
  out.push_back(group(C_MIRROR, std::move(mm), M["glass"]));
  out.push_back(group(C_BRASS, std::move(mmetal), M["metal_brass"]));
  out.push_back(group(C_LED, std::move(mglow), M["led"]));
  return _finish(out);
}

Groups vanity_marble(double w, double l, double /*h*/) {
  const auto& M = MAT();
  Groups out = cab_set(w, l,
                       {C_WALNUT, "wood_dark", C_WALNUT, "wood_dark", C_BRASS, "metal_brass", 0, false, 12.0,
                        8.0, 14.0, 42.0, C_VAN_MARBLE, "over", C_BRASS, "metal_brass"});
  auto [m, f, g] = _mirror_round(w, l, 970.0, 1800.0, C_MIRROR, M["glass"], C_BRASS, &M["metal_brass"], true);
  out.push_back(group(C_BRASS, std::move(f), M["metal_brass"]));
  out.push_back(group(C_MIRROR, std::move(m), M["glass"]));
  out.push_back(group(C_LED, std::move(g), M["led"]));
  return _finish(out);
}

Groups vanity_industrial(double w, double l, double /*h*/) {
  const auto& M = MAT();
  Groups out = cab_set(w, l,
                       {C_VAN_GRAY, "metal_dark", C_VAN_GRAPHITE, "metal_dark", C_CHROME, "chrome", 0, false,
                        10.0, 6.0, 12.0, 40.0, C_STONE, "square", C_CHROME, "chrome"});
  auto [m, f, g] = _mirror_rect(w, l, 960.0, 1820.0, C_MIRROR, M["glass"], C_FRAME, &M["metal_dark"]);
  out.push_back(group(C_FRAME, std::move(f), M["metal_dark"]));
  out.push_back(group(C_MIRROR, std::move(m), M["glass"]));
  return _finish(out);
}

Groups vanity_cream(double w, double l, double /*h*/) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, dy0 = hd - 26.0, dy1 = hd, half = (w - 40.0) / 2.0 - 3.0;
  Faces body, front, metal;
  extend(body, rbox(-hw, -hd, 0.0, hw, hd - 20.0, 70.0, 34.0, 4));
  extend(body, rbox(-hw, -hd, 70.0, hw, hd, ZT, 42.0, 4));
  for (const double sx : {-1.0, 1.0}) {
    const auto [xa, xb] = _leaf_span(sx, half, 3.0);
    extend(front, rbox(xa, dy0, 90.0, xb, dy1, 836.0, 26.0, 4));
    extend(metal, cyl_x(xa + 40.0, xb - 40.0, dy1 - 5.0, 700.0, 7.0, 12));
  }
  Groups out;
  out.push_back(group(C_VAN_CREAM, std::move(body), M["plastic"]));
  out.push_back(group(C_VAN_CREAM, std::move(front), M["plastic"]));
  out.push_back(group(C_CHROME, std::move(metal), M["chrome"]));
  counter_groups(out, w, l, _vanity_top_under(w, l, ZT, 38.0, 8.0, 4.0, 10.0), C_STONE, 888.0, "under",
                 C_CHROME, "chrome");
  // A mirror slab set in a glowing panel that shares its front and back planes.
  const double yc = -l / 2.0 + 24.0, mw = 0.82 * (w / 2.0), mh0 = 960.0, mh1 = 1780.0;
  out.push_back(
      group(C_LED, box(-mw - 18.0, yc - 12.0, mh0 - 8.0, mw + 18.0, yc + 12.0, mh1 + 8.0), M["led"]));
  out.push_back(group(C_MIRROR, rbox(-mw, yc - 12.0, mh0, mw, yc + 12.0, mh1, 60.0, 4), M["glass"]));
  return _finish(out);
}

Groups vanity_suspended(double w, double l, double /*h*/) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = 20.0, hang = 150.0;
  const double dy0 = hd - t - 6.0, dy1 = hd, half = (w - 40.0) / 2.0 - 3.0;
  Faces body, front, metal;
  extend(body, box(-hw, -hd, hang, -hw + t, hd, ZT));
  extend(body, box(hw - t, -hd, hang, hw, hd, ZT));
  extend(body, box(-hw + t, -hd, hang, hw - t, -hd + t, ZT));
  extend(body, box(-hw + t, -hd + t, hang, hw - t, hd, hang + t));
  for (const double sx : {-1.0, 1.0}) {
    const auto [xa, xb] = _leaf_span(sx, half, 3.0);
    extend(front, box(xa, dy0, 176.0, xb, dy1, 836.0));
    extend(metal, cyl_y(dy1 - 5.0, dy1 + 3.0, sx * 30.0, 500.0, 8.0, 12));
  }
  Groups out;
  out.push_back(group(C_WHITE, std::move(body), M["plastic"]));
  out.push_back(group(C_WHITE, std::move(front), M["plastic"]));
  out.push_back(group(C_CHROME, std::move(metal), M["chrome"]));
  counter_groups(out, w, l, _vanity_top_under(w, l, ZT, 36.0, 8.0, 4.0, 8.0), C_STONE, 886.0, "under",
                 C_CHROME, "chrome");
  auto [m, f, g] = _mirror_rect(w, l, 1000.0, 1840.0, C_MIRROR, M["glass"], std::nullopt, nullptr, true);
  out.push_back(group(C_MIRROR, std::move(m), M["glass"]));
  out.push_back(group(C_LED, std::move(g), M["led"]));
  return _finish(out);
}

}  // namespace orvu::furgen
