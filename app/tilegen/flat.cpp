// The tile kinds made of flat four-point faces only.
#include "tilegen/tiles.h"

#include <algorithm>

namespace orvu::tilegen {

namespace {

void add(std::vector<TileFace>& out, std::vector<mesh::Vec3> pts, int shade) {
  for (auto& f : _f(std::move(pts), shade)) out.push_back(std::move(f));
}

}  // namespace

std::vector<TileFace> pingwa(double L, double W, double H) {
  const double h = std::max(5.0, H);
  const double yr = W / 2.0 - std::min(0.18 * W, 40.0);
  std::vector<TileFace> out;
  add(out, {{0.0, -W / 2.0, 0.0}, {L, -W / 2.0, 0.0}, {L, W / 2.0, 0.0}, {0.0, W / 2.0, 0.0}}, SH_MAIN);
  add(out, {{0.0, yr, 0.0}, {L, yr, 0.0}, {L, yr, h}, {0.0, yr, h}}, SH_LIT);
  add(out, {{0.0, yr, h}, {L, yr, h}, {L, W / 2.0, 0.0}, {0.0, W / 2.0, 0.0}}, SH_DARK);
  add(out, {{0.0, -W / 2.0, 0.0}, {0.14 * L, -W / 2.0, 0.0}, {0.14 * L, W / 2.0, 0.0}, {0.0, W / 2.0, 0.0}},
      SH_DARK);
  return out;
}

std::vector<TileFace> lqwa(double L, double W, double H) {
  const double h = std::max(2.0, H);
  const double head = 0.32 * L;
  std::vector<TileFace> out;
  add(out, {{0.0, -W / 2.0, 0.0}, {head, -W / 2.0, 0.0}, {head, W / 2.0, 0.0}, {0.0, W / 2.0, 0.0}}, SH_MAIN);
  const double gap = 0.04 * W;
  const double tw = (W - 4.0 * gap) / 3.0;
  for (int i = 0; i < 3; ++i) {
    const double y0 = -W / 2.0 + gap + i * (tw + gap);
    add(out, {{head, y0, h / 2.0}, {L, y0, h}, {L, y0 + tw, h}, {head, y0 + tw, h / 2.0}},
        i == 1 ? SH_LIT : SH_MAIN);
  }
  return out;
}

std::vector<TileFace> jsb(double L, double W, double H) {
  const double h = std::max(6.0, H);
  std::vector<TileFace> out;
  add(out, {{0.0, -W / 2.0, 0.0}, {L, -W / 2.0, 0.0}, {L, W / 2.0, 0.0}, {0.0, W / 2.0, 0.0}}, SH_MAIN);
  for (const double y : {-W / 2.0, W / 2.0}) {
    const double o = y > 0.0 ? 0.55 * h : -0.55 * h;
    add(out, {{0.0, y, 0.0}, {L, y, 0.0}, {L, y, h}, {0.0, y, h}}, SH_LIT);
    add(out, {{0.0, y, h}, {L, y, h}, {L, y + o, 0.35 * h}, {0.0, y + o, 0.35 * h}}, SH_DARK);
  }
  return out;
}

}  // namespace orvu::tilegen
