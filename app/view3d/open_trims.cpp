// The trims of one wall opening: linings on the reveals, a casing on each
// face of the wall and, for a window, the sill and the curtain.

#include "models/records.h"
#include "view3d/open_decor.h"
#include "view3d/scene_state.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;

namespace {

// Least clear width and height, in mm, an opening must have after clamping; below it no lining,
// casing, sill or curtain is made.
constexpr double TRIM_LEAST = 120.0;

}  // namespace

void Scene::_add_opening_trim(std::vector<Face>& faces, const M::Wall& w, const M::Opening& op, double a_mm,
                              double b_mm, double top, const std::string& kind, double H, double bot,
                              const Rooms* rooms, double zoff) {
  // A NaN H would pass the min below unnoticed and reach the boxes, so one bad number drops the
  // whole trim.
  for (double v : {a_mm, b_mm, top, H, bot, zoff})
    if (!std::isfinite(v)) return;
  const Value dec = _decor(&w, &op);
  const double t = w.thick;
  const double L = w.length();
  // Clamped to the wall: with L 3000, a span of 2950..3400 becomes 2950..3000, and its 50 mm then
  // fails the least-size test.
  const double a = std::min(std::max(a_mm, 0.0), L);
  const double b = std::min(std::max(b_mm, a + 1.0), L);
  const double z0 = kind == "door" ? zoff : bot;
  const double z1 = std::min(top, H);
  if (!(b - a >= TRIM_LEAST) || !(z1 - z0 >= TRIM_LEAST)) return;
  // At most a third of the width, so the side linings cannot meet: a 120 mm opening with a 50 mm
  // lining gets 40 and keeps 40 clear.
  const double lt = std::min(decor::num(dec, "lining_t"), (b - a) / 3.0);
  const QColor cc = decor::color(dec, "casing_c");

  if (decor::flag(dec, "casing")) {
    _wall_box(faces, w, a, a + lt, -t, 0.0, z0, z1, cc, w.uid, BOX_S1, H);
    _wall_box(faces, w, b - lt, b, -t, 0.0, z0, z1, cc, w.uid, BOX_S0, H);
    _wall_box(faces, w, a + lt, b - lt, -t, 0.0, z1 - lt, z1, cc, w.uid, BOX_BOT, H);
    const double cw = decor::num(dec, "casing_w"), ct = decor::num(dec, "casing_t");
    for (int sd : {1, -1}) {
      // The casing grows away from the wall on both faces: with t 200 and ct 15 it spans 0..15 or
      // -215..-200.
      const double o0 = sd > 0 ? 0.0 : -t - ct, o1 = sd > 0 ? ct : -t;
      _wall_box(faces, w, a - cw, a + lt, o0, o1, z0, z1, cc, w.uid, BOX_ROOM | BOX_S0, H, sd);
      _wall_box(faces, w, b - lt, b + cw, o0, o1, z0, z1, cc, w.uid, BOX_ROOM | BOX_S1, H, sd);
      _wall_box(faces, w, a - cw, b + cw, o0, o1, z1, z1 + cw, cc, w.uid, BOX_ROOM | BOX_TOP, H, sd);
    }
  }
  if (kind != "window") return;

  const Rooms own = rooms ? Rooms() : _storey().rooms();
  const int sd = _room_side_at(w, (a + b) / 2.0, rooms ? *rooms : own, 1);
  if (decor::flag(dec, "sill")) {
    auto O = [&](double dist) { return sd > 0 ? dist : -t - dist; };
    const double st = decor::num(dec, "sill_t"), so = decor::num(dec, "sill_out"), sov = decor::num(dec, "sill_over");
    // The sill crosses the full wall depth and juts out on the room side. With t 200 and so 50
    // that is -200..50 for side 1 and -250..0 for side -1, hence the min and max.
    const double oa = O(-t), ob = O(so);
    _wall_box(faces, w, a - sov, b + sov, std::min(oa, ob), std::max(oa, ob), std::max(0.0, z0 - st), z0,
              decor::color(dec, "sill_c"), w.uid, BOX_TOP | BOX_ROOM | BOX_BOT | BOX_S0 | BOX_S1, H, sd);
  }
  if (decor::flag(dec, "curtain")) _add_curtain(faces, w, a, b, H, dec, sd, z0, z1);
}

}  // namespace orvu::view3d
