// Floor patterns of the 3D view: plank rows, tile and marble seams, rug pile
// cells (and carpet-tile seams), grass and gravel tufts, each a piece of the
// room's floor polygon cut by axis-parallel lines, in a colour of its own.

#include "pattern/tufts.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"
#include "view3d/shade.h"

#include <cmath>

namespace orvu::view3d {

namespace G = orvu::geom;

namespace {

// Cells a rug visits, output or not: a sparse room across a huge box stays cheap.
constexpr long long RUG_VISITS_MAX = 100000;

// A missing key or a value that is not a string gives the fallback, so a damaged material record
// still draws.
std::string text_or(const Value& mat, const char* key, const char* fallback) {
  const Value& v = get(mat, key);
  return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

// An unknown kind takes the first entry of _RUG_CELL, so the caller always gets a cell size and an
// amplitude.
RugCell rug_cell(const std::string& kind) {
  for (const auto& [k, c] : _RUG_CELL)
    if (k == kind) return c;
  return _RUG_CELL[0].second;
}

using Pieces = std::vector<std::pair<G::Ring, QColor>>;

// Seams `half` either side of every multiple of `step` past lo, below hi, on one axis.
void seams(Pieces& out, const G::Ring& poly, int axis, double lo, double hi, double step, double half,
           const QColor& col, std::size_t cap) {
  // The first seam lies one whole step in, so the edge at lo gets none: from 0 to 1500 with step
  // 600 the seams are centred on 600 and 1200.
  double v = lo + step;
  // k counts steps even where the band misses the polygon, which bounds the work. cap limits out
  // as a whole, counting the pieces that were in it before the call.
  for (long long k = 0; v < hi && k < SCENE_PIECES_MAX && out.size() < cap; ++k) {
    G::Ring s = _clip_band(poly, axis, v - half, v + half);
    if (s.size() >= 3) out.emplace_back(std::move(s), col);
    const double nv = v + step;
    // At very large coordinates the step is lost in rounding and v would stop moving, so the loop
    // ends here.
    if (nv == v) break;
    v = nv;
  }
}

}  // namespace

std::vector<std::pair<G::Ring, QColor>> _floor_pattern_faces(const G::Ring& poly, const Value& mat) {
  Pieces out;
  if (poly.size() < 3) return out;
  const std::string pat = text_or(mat, "pattern", "mono");
  const QColor base = _qcolor_args(get(mat, "base"));
  double x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
  for (const auto& p : poly) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // The loops below step from one bound to the other, so an infinite or NaN bound ends the work
  // with no pieces.
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return out;

  if (pat == "wood") {
    double yy = y0;
    // i advances for rows that clip to nothing too, so shades keep alternating by position. A room
    // 1500 deep gives rows of 600, 600 and 300.
    for (int i = 0; yy < y1 && i < 80; ++i) {
      G::Ring row = _clip_band(poly, 1, yy, std::min(yy + 600.0, y1));
      if (row.size() >= 3) out.emplace_back(std::move(row), i % 2 ? base.lighter(112) : base.darker(113));
      if (yy + 600.0 == yy) break;
      yy += 600.0;
    }
  } else if (pat == "tile" || pat == "marble") {
    const double step = pat == "tile" ? 600.0 : 800.0;
    const QColor col = base.darker(126);
    seams(out, poly, 0, x0, x1, step, 7.0, col, SIZE_MAX);
    // The second axis gets its own allowance on top of the n_x seams already there, so a wide room
    // does not use up the cross seams.
    const std::size_t n_x = out.size();
    seams(out, poly, 1, y0, y1, step, 7.0, col, n_x + std::size_t(SCENE_PIECES_MAX));
  } else if (pat == "rug") {
    const RugCell rc = rug_cell(text_or(mat, "rug", "cut"));
    long long visits = 0;
    double vy = y0;
    // Both loops share visits, so cells that clip to nothing count towards the limit as well.
    for (long long iy = 0; vy < y1 && out.size() < _RUG_MAX_FACES && visits < RUG_VISITS_MAX; ++iy) {
      double vx = x0;
      for (long long ix = 0; vx < x1 && out.size() < _RUG_MAX_FACES && visits < RUG_VISITS_MAX; ++ix, ++visits) {
        G::Ring cell = _clip_band(poly, 0, vx, vx + rc.w);
        if (cell.size() >= 3) cell = _clip_band(cell, 1, vy, vy + rc.d);
        if (cell.size() >= 3) {
          // The tone depends only on the cell's indices, so a rebuild of the same room repeats it.
          // Level 0 darkens, 1 keeps the base and 2 lightens: an amp of 0.1 gives factors 0.9, 1.0
          // and 1.1.
          const int lv = int((_hash2(ix, iy) >> 8) % 3);
          const double f = lv == 0 ? 1.0 - rc.amp : lv == 2 ? 1.0 + rc.amp : 1.0;
          out.emplace_back(std::move(cell), _scale_rgb(base, f));
        }
        if (vx + rc.w == vx) break;
        vx += rc.w;
      }
      if (vy + rc.d == vy) break;
      vy += rc.d;
    }
    // Seams are added after the cells and share their limit, so a rug that has already reached
    // _RUG_MAX_FACES gets none.
    if (text_or(mat, "rug", "cut") == "tile") {
      const QColor col = base.darker(116);
      seams(out, poly, 0, x0, x1, RUG_TILE_STEP, 4.0, col, _RUG_MAX_FACES);
      seams(out, poly, 1, y0, y1, RUG_TILE_STEP, 4.0, col, _RUG_MAX_FACES);
    }
  } else if (pat == "grass" || pat == "gravel") {
    const double k = pat == "grass" ? 0.9 : 0.7;
    for (const auto& t : orvu::pattern::yard_tufts(pat, x0, y0, x1, y1, 0.02)) {
      // h is half the side of the square: a grass tuft of length 100 becomes a square of 180, cut
      // where it crosses the room's edge.
      const double h = t.length * k;
      G::Ring sq = _clip_band(poly, 0, t.x - h, t.x + h);
      if (sq.size() >= 3) sq = _clip_band(sq, 1, t.y - h, t.y + h);
      if (sq.size() < 3) continue;
      const double f = t.variant == 2 ? 1.3 : t.variant == 0 ? 0.76 : 1.0;
      out.emplace_back(std::move(sq), _scale_rgb(base, f));
      if (out.size() >= 4000) break;
    }
  }
  return out;
}

}  // namespace orvu::view3d
