/*
 * Appends pillars, slab boards and floor timbers to a caller's face list, and finishes parts with
 * a pattern or an axis line. Sizes and offsets are local to the part; cx, cy and ang place it in
 * the plan, and heights count from its base. Sizes are tested before anything is appended, so a
 * number that is not finite leaves the list as it was. The pattern step rewrites faces already in
 * the list, so it has to run after the builder that made them.
 */
#include "view3d/builders_parts.h"

#include "base/num.h"
#include "data/tables_structure.h"
#include "pattern/pattern.h"
#include "view3d/scene_consts.h"
#include "view3d/scene_utils.h"
#include "view3d/shade.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace orvu::view3d {

namespace D = orvu::data;
namespace P = orvu::pattern;

namespace {

bool finite(std::initializer_list<double> vs) {
  return std::all_of(vs.begin(), vs.end(), [](double v) { return std::isfinite(v); });
}

// Constants of one kind of slab board.
struct Board {
  // gap lifts the strips off the board's top, sw and sh are their width and height, c is the total
  // length they fall short of the board, and ks places them as fractions of the shorter side.
  // Copying a Board does not copy the array behind ks, so it must not be kept past the call that
  // writes it.
  double gap, sw, sh, c;
  std::initializer_list<double> ks;
};

void slab_board(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                const MatColor& main, const MatColor& acc, const Board& b) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  _box(faces, cx, cy, ang, w, d, h, main);
  const double zt = h + b.gap;
  for (double k : b.ks) {
    // Strips follow the longer side, and a square board counts as long in x. With d = 600 the
    // fractions 0.38 and 0.62 put them at y = -72 and +72.
    if (w >= d)
      _box(faces, cx, cy, ang, std::max(b.c, w - b.c), b.sw, b.sh, acc, {0.0, (k - 0.5) * d}, zt);
    else
      _box(faces, cx, cy, ang, b.sw, std::max(b.c, d - b.c), b.sh, acc, {(k - 0.5) * w, 0.0}, zt);
  }
}

// Round-section shafts: an extruded ring from b to max(b + 1, h - b).
void shaft(std::vector<Face>& faces, double cx, double cy, double ang, const std::vector<Pt2>& ring, double b,
           double h, const MatColor& col) {
  _poly(faces, cx, cy, ang, ring, b, std::max(b + 1.0, h - b), col);
}

}  // namespace

void _mk_pillar(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  // The base and capital take 4% of the height within 50 to 110: h = 2400 gives 96, so the shaft
  // runs from 96 to 2304. When h is below 2b + 1 the shaft keeps a height of 1.
  const double b = std::min(110.0, std::max(50.0, 0.04 * h));
  _box(faces, cx, cy, ang, 1.12 * w, 1.12 * d, b, acc);
  _box(faces, cx, cy, ang, w, d, std::max(1.0, h - 2.0 * b), main, {0.0, 0.0}, b);
  _box(faces, cx, cy, ang, 1.12 * w, 1.12 * d, b, acc, {0.0, 0.0}, h - b);
}

void _mk_pillar_round(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                      double h, const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  // The smaller side sets the radius, so the round shaft stays within an oblong w by d footprint.
  const double r = std::min(w, d) / 2.0, b = std::min(100.0, std::max(45.0, 0.038 * h));
  _box(faces, cx, cy, ang, 1.08 * w, 1.08 * d, b, acc);
  _box(faces, cx, cy, ang, 1.04 * w, 1.04 * d, b, acc, {0.0, 0.0}, h - b);
  shaft(faces, cx, cy, ang, _ring(r, 32), b, h, main);
}

void _mk_pillar_oct(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                    const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  const double r = std::min(w, d) / 2.0, b = std::min(110.0, std::max(50.0, 0.04 * h));
  // Half of the 45 degree step between corners. Base, capital and shaft share this turn, which
  // keeps their sides parallel.
  const double rot = std::numbers::pi / 8.0;
  const auto base = _ring(1.12 * r, 8, rot);
  _poly(faces, cx, cy, ang, base, 0.0, b, acc);
  _poly(faces, cx, cy, ang, base, h - b, h, acc);
  shaft(faces, cx, cy, ang, _ring(r, 8, rot), b, h, main);
}

void _mk_pillar_deco(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                     const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  const double r = std::min(w, d) / 2.0, b = std::min(150.0, std::max(90.0, 0.055 * h));
  // Two steps of 0.55b and 0.45b add up to b, and the capital mirrors them from the top. For h =
  // 2400, b is 132 and the steps are 72.6 and 59.4 high.
  _box(faces, cx, cy, ang, 1.16 * w, 1.16 * d, 0.55 * b, acc);
  _box(faces, cx, cy, ang, 1.06 * w, 1.06 * d, 0.45 * b, acc, {0.0, 0.0}, 0.55 * b);
  _box(faces, cx, cy, ang, 1.06 * w, 1.06 * d, 0.45 * b, acc, {0.0, 0.0}, h - b);
  _box(faces, cx, cy, ang, 1.16 * w, 1.16 * d, 0.55 * b, acc, {0.0, 0.0}, h - 0.55 * b);
  const double z0 = b, z1 = std::max(b + 1.0, h - b);
  _poly(faces, cx, cy, ang, _ring(r, 24), z0, z1, main);
  // The band sits halfway up the shaft and is 6% wider, so it stands out from it. For h = 2400 it
  // is 60 high, from 1170 to 1230.
  const double mid = (z0 + z1) / 2.0, band = std::min(70.0, std::max(30.0, 0.025 * h));
  _poly(faces, cx, cy, ang, _ring(1.06 * r, 24), mid - band / 2.0, mid + band / 2.0, acc);
}

void _mk_slab_pc(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                 const MatColor& main, const MatColor& acc) {
  slab_board(faces, cx, cy, ang, w, d, h, main, acc, {0.5, 14.0, 1.0, 60.0, {0.38, 0.62}});
}

void _mk_slab_wood(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                   const MatColor& main, const MatColor& acc) {
  slab_board(faces, cx, cy, ang, w, d, h, main, acc, {0.4, 8.0, 0.8, 40.0, {0.3, 0.5, 0.7}});
}

void _mk_woodfloor_sq(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                      double h, const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  const double body = std::max(4.0, w - 8.0);
  // A joist longer than SCENE_PIECES_MAX deck widths (only from a damaged file) gets longer pieces.
  const double q = std::ceil(body / double(D::WOODFLOOR_DECK_W));
  // The limit is tested while q is still a double, because converting a value too large for long
  // long is undefined. At least one piece is made.
  const long long n = q > 1.0 ? (q < double(SCENE_PIECES_MAX) ? (long long)q : SCENE_PIECES_MAX) : 1;
  const double seg = body / double(n);
  for (long long i = 0; i < n; ++i)
    _box(faces, cx, cy, ang, seg, d, h, main, {-body / 2.0 + seg * (double(i) + 0.5), 0.0});
  // The caps fill the 4 mm left free at each end: with w = 1008 the body ends at 500 and a cap
  // covers 500 to 504.
  for (double s : {-1.0, 1.0}) _box(faces, cx, cy, ang, 4.0, d, h, acc, {s * (w - 4.0) / 2.0, 0.0});
}

void _mk_woodfloor_log(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                       double h, const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  const double r = std::max(10.0, std::min(d, h) / 2.0), zc = h / 2.0;
  std::vector<Pt2> ring;
  // The ring is raised by half the height, so the log's axis lies at h / 2 above the base.
  for (const auto& [u, v] : _ring(r, 12)) ring.push_back({u, zc + v});
  const double body = std::max(4.0, w - 8.0);
  _prism_x(faces, cx, cy, ang, -body / 2.0, body / 2.0, ring, main, {}, double(D::WOODFLOOR_DECK_W));
  for (double s : {-1.0, 1.0}) {
    const double e0 = s < 0.0 ? -w / 2.0 : w / 2.0 - 4.0;
    _prism_x(faces, cx, cy, ang, e0, e0 + 4.0, ring, acc);
  }
}

void _mk_woodfloor_deck(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                        double h, const MatColor& main, const MatColor& acc) {
  _mk_slab_wood(faces, cx, cy, ang, w, d, h, main, acc);
}

void _furn_surface(std::vector<Face>& faces, std::size_t n0, const Value& at, const QColor& ref) {
  const Value& tex = get(at, "tex");
  const Value path = tex.is_string() ? tex : Value(std::string());
  if (!P::usable(path)) return;
  double tile = num::float_or(get(at, "tex_tile"), 0.0);
  if (!std::isfinite(tile)) tile = 0.0;
  const std::optional<QColor> avg = P::avg_color(path);
  auto lum = [](const QColor& c) { return _lum({double(c.red()), double(c.green()), double(c.blue())}); };
  const double mref = lum(ref);
  // Starts at n0, the list size before the item was built, so earlier faces keep their look. Each
  // face gets its own spec because the image coordinates come from its own points. Without an
  // average colour the image is still laid on and the colour stays.
  for (std::size_t k = n0; k < faces.size(); ++k) {
    Face& f = faces[k];
    f.tex = std::make_shared<const orvu::mesh::TextureSpec>(P::tex_of(path, _face_uv(f.pts, tile)));
    if (avg) f.col = _tint_lum(*avg, lum(f.col), mref);
  }
}

void _beam_axis(std::vector<Face>& faces, double cx, double cy, double ang, double w, double h,
                const MatColor& acc) {
  if (!finite({cx, cy, ang, w, h})) return;
  const double L = w + 2.0 * BEAM_AXIS_OUT;
  _box(faces, cx, cy, ang, L, BEAM_AXIS_MM, BEAM_AXIS_MM, acc, {0.0, 0.0}, h / 2.0 - BEAM_AXIS_MM / 2.0);
  // The strip reaches from 5.5 below the beam's top to 0.5 above it, so it shows without sharing a
  // plane with the top face.
  _box(faces, cx, cy, ang, L, BEAM_AXIS_MM, 6.0, acc, {0.0, 0.0}, h - 5.5);
}

}  // namespace orvu::view3d
