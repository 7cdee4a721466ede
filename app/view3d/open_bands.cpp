// Skirting, wainscot and cornice bands of a wall, and the wall box: the one
// solid of the trims, bounded by two distances along a wall, two offsets
// across it and two heights.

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

// Skirting profiles: lower band up to `split` of the height at `t_lo` times the
// thickness, upper band from there at `t_hi` times.
struct Profile {
  const char* name;
  double split, t_lo, t_hi;
};
// A "step" skirting 100 high and 10 thick becomes a band 0 to 52 at thickness 14 and one 52 to 100
// at 8. A style not listed here gives a single flat band.
constexpr Profile PROFILES[] = {{"step", 0.52, 1.4, 0.8}, {"round", 0.7, 1.1, 0.5}};

constexpr double BAND_CHORD = 300.0;
// Far beyond any real wall length, so that a straight wall is not split the way an arc is.
constexpr double STRAIGHT_CHORD = 1e9;
constexpr double BOX_LEAST = 0.5;

}  // namespace

// Bands are {from, to, thickness, colour}, with skirting and wainscot in the first list and the
// cornice in the second. If H cuts a profile below its split, the upper band gets zero height,
// which _band_slab drops.
std::pair<Bands, Bands> Scene::_wall_bands(double H, const Value& dec) {
  Bands bottom, top;
  const double sk = decor::num_or(dec, "skirt_h", 0.0);
  if (sk > 1.0) {
    const double st = decor::num(dec, "skirt_t");
    const std::string sty = decor::text(dec, "skirt_style", "flat");
    const QColor col = decor::color(dec, "skirt_c");
    const auto pr = std::find_if(std::begin(PROFILES), std::end(PROFILES), [&](const Profile& p) { return sty == p.name; });
    if (pr != std::end(PROFILES)) {
      const double zs = std::min(sk * pr->split, H);
      bottom.push_back({0.0, zs, st * pr->t_lo, col});
      bottom.push_back({zs, std::min(sk, H), st * pr->t_hi, col});
    } else {
      bottom.push_back({0.0, std::min(sk, H), st, col});
    }
  }
  const double wq = decor::num_or(dec, "wainscot_h", 0.0);
  // The wainscot starts at the skirting's top and must rise more than 20 above it: over a skirting
  // of 80, a height of 100 gives none.
  if (wq > sk + 20.0)
    bottom.push_back({sk, std::min(wq, H), decor::num(dec, "wainscot_t"), decor::color(dec, "wainscot_c")});
  const double cq = decor::num_or(dec, "cornice_h", 0.0);
  // A cornice must leave more than 100 of wall below it.
  if (1.0 < cq && cq < H - 100.0)
    top.push_back({H - cq, H, decor::num(dec, "cornice_t"), decor::color(dec, "cornice_c")});
  return {std::move(bottom), std::move(top)};
}

void Scene::_band_slab(std::vector<Face>& faces, const M::Wall& w, double a_mm, double b_mm, double z0, double z1,
                       double t, const QColor& col, bool endcaps, const std::string& uid, double zh, int side,
                       double thick) {
  // The negated tests also reject NaN; infinities can pass them and are caught next.
  if (!(z1 - z0 >= 1.0) || !(t > 0.5) || !(b_mm - a_mm >= 2.0)) return;
  if (!std::isfinite(a_mm) || !std::isfinite(b_mm) || !std::isfinite(z0) || !std::isfinite(z1) ||
      !std::isfinite(t) || !std::isfinite(thick))
    return;
  // The slab grows away from its own wall face. For side = -1, thick = 100 and t = 15 it lies
  // between offsets -115 and -100.
  const double base = side > 0 ? 0.0 : -thick;
  const double far = base + side * t;
  const double o0 = std::min(base, far), o1 = std::max(base, far);
  const long long n = chord_count(b_mm - a_mm, w.is_arc() ? BAND_CHORD : STRAIGHT_CHORD);
  for (long long i = 0; i < n; ++i) {
    const double ca = a_mm + (b_mm - a_mm) * double(i) / double(n);
    const double cb = a_mm + (b_mm - a_mm) * double(i + 1) / double(n);
    // The back and underside are left out, and end caps go only on the outer ends, so joints
    // between chords get no inner faces.
    BoxFaces which = BOX_ROOM | BOX_TOP;
    if (endcaps && i == 0) which |= BOX_S0;
    if (endcaps && i == n - 1) which |= BOX_S1;
    _wall_box(faces, w, ca, cb, o0, o1, z0, z1, col, uid, which, zh, side);
  }
}

void Scene::_wall_box(std::vector<Face>& faces, const M::Wall& w, double s0, double s1, double o0, double o1,
                      double z0, double z1, const QColor& col, const std::string& uid, BoxFaces which, double zh,
                      int side) {
  if (!(s1 - s0 >= BOX_LEAST) || !(o1 - o0 >= BOX_LEAST) || !(z1 - z0 >= BOX_LEAST)) return;
  if (!std::isfinite(s1 - s0) || !std::isfinite(o1 - o0) || !std::isfinite(z1 - z0)) return;
  // A and B lie on the wall side, C and D on the room side; A and D are at s0, B and C at s1.
  // Suffix 0 is the bottom, 1 the top.
  const double o_wall = side > 0 ? o0 : o1, o_room = side > 0 ? o1 : o0;
  const Vec3 A0 = _wall_pt(w, s0, o_wall, z0), B0 = _wall_pt(w, s1, o_wall, z0);
  const Vec3 A1 = _wall_pt(w, s0, o_wall, z1), B1 = _wall_pt(w, s1, o_wall, z1);
  const Vec3 C0 = _wall_pt(w, s1, o_room, z0), D0 = _wall_pt(w, s0, o_room, z0);
  const Vec3 C1 = _wall_pt(w, s1, o_room, z1), D1 = _wall_pt(w, s0, o_room, z1);
  const double m = (s0 + s1) / 2.0;
  const G::Point nm = w.normal(m), d = w.dir(m);
  const Hint h = Hint::xy(nm.x * side, nm.y * side);
  auto q = [&](BoxFace name, std::vector<Vec3> pts, Hint hint) {
    if (!(which & name)) return;
    // Going to the other side mirrors the corners, which flips their winding; reversing the order
    // restores it.
    if (side < 0) std::reverse(pts.begin(), pts.end());
    Face f;
    f.pts = std::move(pts);
    f.col = col;
    f.hint = hint;
    f.wall = uid;
    f.trim = true;
    // Zero means no value was given, so the face keeps its default.
    if (zh != 0.0) f.zh = zh;
    faces.push_back(std::move(f));
  };
  q(BOX_ROOM, {D0, C0, C1, D1}, h);
  q(BOX_WALL, {B0, A0, A1, B1}, h);
  q(BOX_TOP, {A1, B1, C1, D1}, h);
  q(BOX_BOT, {D0, C0, B0, A0}, h);
  q(BOX_S0, {D0, A0, A1, D1}, Hint::xy(-d.x, -d.y));
  q(BOX_S1, {B0, C0, C1, B1}, Hint::xy(d.x, d.y));
}

}  // namespace orvu::view3d
