// A slatted blind in front of a window: head box, slats that draw up and
// tilt, bottom rail.

#include "models/records.h"
#include "view3d/open_decor.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;

namespace {

constexpr double BLIND_OVERLAP = 25.0;
constexpr double BLIND_LEAST = 80.0;       // width, and the lowest end of the travel
constexpr double BLIND_TOP_GAP = 60.0;     // below the wall top
constexpr double BLIND_LEAST_TRAVEL = 120.0;
constexpr double HEAD_H = 46.0;
constexpr double STACK_LEAST = 60.0;
constexpr double SLAT_PITCH = 52.0;
constexpr double SLAT_TILT_MAX = 78.0;
constexpr double SLAT_RISE = 62.0;
constexpr double RAIL_H = 26.0;
constexpr double RAIL_LOWEST = 60.0;
constexpr double SLAT_CHORD = 300.0;

double pct(const Value& dec, std::string_view key) {
  return std::clamp(decor::num_or(dec, key, 0.0), 0.0, 100.0);
}

}  // namespace

// Draws the head box first, then the slats from the bottom up, then the rail, appending each to
// faces. Nothing is drawn when a number is not finite or the window leaves too little width or
// travel.
void Scene::_add_blind(std::vector<Face>& faces, const M::Wall& w, double a_mm, double b_mm, double H,
                       const Value& dec, int sd, double bot, double top) {
  for (double v : {a_mm, b_mm, H, bot, top})
    if (!std::isfinite(v)) return;
  const double t = w.thick;
  // Turns a distance from the wall surface into an offset along the normal. On the negative side
  // it starts from the far face: with a thickness of 200, a distance of 14 becomes 14 or -214.
  auto O = [&](double dist) { return sd > 0 ? dist : -t - dist; };
  const QColor col = decor::color(dec, "curtain_c");
  const double L = w.length();
  const double s0 = std::max(0.0, a_mm - BLIND_OVERLAP), s1 = std::min(L, b_mm + BLIND_OVERLAP);
  // A top or bot of zero or less counts as not given, so the travel then ends at its wall limits.
  const double z_hi = top > 0.0 ? std::min(H - BLIND_TOP_GAP, top) : H - BLIND_TOP_GAP;
  const double z_lo = bot > 0.0 ? std::max(BLIND_LEAST, bot) : BLIND_LEAST;
  // Written as negated comparisons so that a NaN also ends the call.
  if (!(s1 - s0 >= BLIND_LEAST) || !(z_hi - z_lo >= BLIND_LEAST_TRAVEL)) return;

  const BoxFaces shell = BOX_ROOM | BOX_TOP | BOX_BOT | BOX_S0 | BOX_S1;
  const double ra = O(14.0), rb = O(76.0);
  _wall_box(faces, w, s0, s1, std::min(ra, rb), std::max(ra, rb), z_hi, z_hi + HEAD_H, col, w.uid, shell, H, sd);

  const double rp = pct(dec, "curtain_raise") / 100.0;
  // Raising lifts the lower end only: with a travel from 80 to 2080, a raise of 50 percent puts it
  // at 1080.
  const double z_bot = z_lo + (z_hi - z_lo) * rp;
  const double span = z_hi - z_bot;
  // A blind drawn up almost fully shows just its head box.
  if (span < STACK_LEAST) return;
  // A straight wall needs one piece per slat; an arc is split so the slats follow its curve.
  const long long nseg = chord_count(s1 - s0, w.is_arc() ? SLAT_CHORD : 1e9);
  // Slats times chords stay within the scene's piece cap.
  const long long n = std::min(piece_count(span / SLAT_PITCH, 2), std::max(1LL, SCENE_PIECES_MAX / nseg));
  // The pitch is stretched so whole slats fill the span: 1000 gives 19 slats at about 52.6, not
  // 52.
  const double pitch = span / double(n);
  const double dz = SLAT_RISE * std::sin(G::radians(SLAT_TILT_MAX * pct(dec, "curtain_open") / 100.0));
  const G::Point hm = w.normal((s0 + s1) / 2.0);
  const Hint hint = Hint::xy(hm.x * sd, hm.y * sd);
  const QColor light = col.lighter(108);
  for (long long i = 0; i < n; ++i) {
    const double zi = z_bot + pitch * double(i);
    for (long long j = 0; j < nseg; ++j) {
      const double sa = s0 + (s1 - s0) * double(j) / double(nseg);
      const double sb = s0 + (s1 - s0) * double(j + 1) / double(nseg);
      Face f;
      f.pts = {_wall_pt(w, sa, O(18.0), zi), _wall_pt(w, sb, O(18.0), zi), _wall_pt(w, sb, O(72.0), zi + dz),
               _wall_pt(w, sa, O(72.0), zi + dz)};
      f.col = i % 2 == 0 ? light : col;
      f.hint = hint;
      f.wall = w.uid;
      f.trim = true;
      f.zh = H;
      faces.push_back(std::move(f));
    }
  }
  // z_bot is at least 80 and the rail's underside at least 60, so the rail keeps some height even
  // with the blind fully down.
  const double ba = O(16.0), bb = O(74.0);
  _wall_box(faces, w, s0, s1, std::min(ba, bb), std::max(ba, bb), std::max(RAIL_LOWEST, z_bot - RAIL_H), z_bot, col,
            w.uid, shell, H, sd);
}

}  // namespace orvu::view3d
