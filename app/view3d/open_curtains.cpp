// A window's curtain: box or rod, valance, then the library's panel and
// sheer models, or folded cloth and a translucent sheer drawn here.

#include "base/num.h"
#include "models/records.h"
#include "pattern/pattern.h"
#include "view3d/open_decor.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::view3d {

namespace M = orvu::models;

namespace {

constexpr double BOX_DEPTH = 150.0;
// Keeps the top of the box just below H, so the two do not lie in the same plane.
constexpr double BOX_CEIL_GAP = 0.4;
constexpr int SHEER_ALPHA = 120;
constexpr double VALANCE_LEAST_SPAN = 120.0;
constexpr double VALANCE_PLEAT = 110.0;

Face trim_face(std::vector<Vec3> pts, const QColor& col, const CurtainGeom& g, const M::Wall& w) {
  Face f;
  f.pts = std::move(pts);
  f.col = col;
  f.hint = Hint::xy(g.hint.x, g.hint.y);
  f.wall = w.uid;
  f.trim = true;
  f.zh = g.H;
  return f;
}

}  // namespace

// Hands blinds over to _add_blind; otherwise it draws the box or rod, then the valance, then the
// curtain itself. The valance comes before the early return for library models, so it appears with
// either kind of curtain.
void Scene::_add_curtain(std::vector<Face>& faces, const M::Wall& w, double a_mm, double b_mm, double H,
                         const Value& dec, int sd, double bot, double top) {
  if (decor::text(dec, "curtain_type", "cloth") == "blind") {
    _add_blind(faces, w, a_mm, b_mm, H, dec, sd, bot, top);
    return;
  }
  const std::optional<CurtainGeom> og = curtain_geom(w, a_mm, b_mm, H, dec, sd, bot, top);
  if (!og) return;
  const CurtainGeom& g = *og;
  // g.O reverses the order of two distances on the negative side of the wall, so the pair is
  // sorted before it goes to _wall_box.
  auto span = [&](double a, double b) { return std::pair{std::min(g.O(a), g.O(b)), std::max(g.O(a), g.O(b))}; };

  const BoxFaces shell = BOX_ROOM | BOX_BOT | BOX_S0 | BOX_S1 | BOX_TOP;
  if (g.hang == "box") {
    const auto [o0, o1] = span(0.0, BOX_DEPTH);
    _wall_box(faces, w, g.s0, g.s1, o0, o1, g.z_top, H - BOX_CEIL_GAP, g.col, w.uid, shell, H, sd);
  } else {
    const QColor rc = decor::color(dec, "casing_c");
    // The rod hangs a little under halfway out: an out of 200 puts it from 90 to 116 off the wall.
    const double r = 0.45 * g.out;
    const auto [o0, o1] = span(r, r + 26.0);
    _wall_box(faces, w, g.s0 - 70.0, g.s1 + 70.0, o0, o1, H - 62.0, H - 36.0, rc, w.uid, shell, H, sd);
    const auto [k0, k1] = span(r - 14.0, r + 40.0);
    // The end pieces are thicker than the rod and reach 8 over its ends, since the rod stops 70
    // beyond the span and they begin at 62, so no gap shows.
    _wall_box(faces, w, g.s0 - 118.0, g.s0 - 62.0, k0, k1, H - 70.0, H - 28.0, rc, w.uid, shell, H, sd);
    _wall_box(faces, w, g.s1 + 62.0, g.s1 + 118.0, k0, k1, H - 70.0, H - 28.0, rc, w.uid, shell, H, sd);
  }
  _add_valance(faces, w, g, dec);
  if (_curtain_models(faces, w, g, dec)) return;

  for (double sa : {g.s0, g.s1 - g.pw}) {
    const auto tex = _curtain_tex(w, g, dec, sa);
    QColor pc = g.col;
    // The pattern's average colour becomes the base for the light and dark folds; the curtain
    // colour serves when no average can be had.
    if (tex) pc = orvu::pattern::avg_color(Value(tex->png)).value_or(g.col);
    // The fold width is adjusted to fill the panel exactly: a width of 1000 and a fold of 160 give
    // 6 folds of about 166.7. There are at least two.
    const long long n = piece_count(num::round_to(g.pw / g.fold, 0), 2);
    const double fw = g.pw / double(n);
    const QColor light = pc.lighter(107), dark = pc.darker(108);
    for (long long i = 0; i < n; ++i) {
      const double a = sa + fw * double(i), b = a + fw;
      const bool even = i % 2 == 0;
      // Even folds run from the outer offset to the inner one and odd folds back again, so
      // neighbours share an edge and the cloth forms a closed zigzag.
      const double oa = even ? g.o_out : g.o_in, ob = even ? g.o_in : g.o_out;
      Face f = trim_face({_wall_pt(w, a, oa, g.z_bot), _wall_pt(w, b, ob, g.z_bot), _wall_pt(w, b, ob, g.z_top),
                          _wall_pt(w, a, oa, g.z_top)},
                         even ? light : dark, g, w);
      f.tex = tex;
      faces.push_back(std::move(f));
    }
  }
  QColor sc = decor::color(dec, "sheer_c");
  sc.setAlpha(SHEER_ALPHA);
  // The sheer is a box only 2 thick of which just the room side is drawn, so its translucent
  // colour is not laid over itself.
  const auto [h0, h1] = span(0.16 * g.out, 0.16 * g.out + 2.0);
  for (double sa : {g.s0, g.s1 - g.pw})
    _wall_box(faces, w, sa, sa + g.pw, h0, h1, g.z_bot, g.z_top, sc, w.uid, BOX_ROOM, H, sd);
}

// Builds the valance as a pleated strip hanging from z_top. It does nothing when the flag is off
// or the span is too short for pleats.
void Scene::_add_valance(std::vector<Face>& faces, const M::Wall& w, const CurtainGeom& g, const Value& dec) {
  if (!decor::flag(dec, "curtain_valance")) return;
  const double L = g.s1 - g.s0;
  if (!(L >= VALANCE_LEAST_SPAN)) return;
  double vh = std::clamp(decor::num_or(dec, "curtain_valance_h", 180.0), 60.0, 600.0);
  // Leaves at least 60 of curtain showing under the valance height on a short drop.
  vh = std::min(vh, std::max(60.0, g.z_top - g.z_bot - 60.0));
  const QColor col = decor::text(dec, "curtain_valance_c", "").empty() ? decor::color(dec, "curtain_c")
                                                                        : decor::color(dec, "curtain_valance_c");
  // Both offsets lie beyond g.out, the outermost line of the cloth, so the valance hangs in front
  // of the folds.
  const double o0 = g.O(g.out + 6.0), o1 = g.O(g.out + 42.0);
  const bool wave = decor::text(dec, "curtain_valance_style", "flat") == "wave";
  // At least 6 pleats, then stretched to fit: a span of 1200 gives 10 pleats of 120.
  const long long n = piece_count(L / VALANCE_PLEAT, 6);
  const double seg = L / double(n);
  const double z_base = wave ? g.z_top - vh * 0.72 : g.z_top - vh;
  const double amp = wave ? vh * 0.55 : 0.0;
  // One wave covers three pleats. The edge is sampled only at pleat borders, and neighbours use
  // the same function there, so their lower corners meet.
  const double wl = 3.0 * seg;
  auto zedge = [&](double s) {
    if (amp <= 0.0) return z_base;
    return z_base - amp * (1.0 - std::cos(2.0 * std::numbers::pi * (s - g.s0) / wl));
  };
  const QColor light = col.lighter(108), dark = col.darker(106);
  for (long long i = 0; i < n; ++i) {
    const double a = g.s0 + seg * double(i), b = g.s0 + seg * double(i + 1);
    const bool even = i % 2 == 0;
    const double oa = even ? o1 : o0, ob = even ? o0 : o1;
    faces.push_back(trim_face({_wall_pt(w, a, oa, zedge(a)), _wall_pt(w, b, ob, zedge(b)),
                               _wall_pt(w, b, ob, g.z_top), _wall_pt(w, a, oa, g.z_top)},
                              even ? light : dark, g, w));
  }
}

}  // namespace orvu::view3d
