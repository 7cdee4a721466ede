#pragma once
// The lamp geometry kernel and shape primitives: every lamp face is made by
// `_poly`, through `_rev`, `_ann`, `_bx` or `_rod`, in the lamp's local frame
// (origin on the lamp's plan centre at its bottom, local x along w, local y
// along d, z up). Heights stay local; `build` lifts them afterwards.
//
// Sources: kernel.cpp.

#include "base/value.h"
#include "view3d/face.h"

#include <QColor>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::lamp3d {

using Vec3 = orvu::view3d::Vec3;
using Faces = std::vector<orvu::view3d::Face>;
using Pt2 = std::pair<double, double>;
using Profile = std::vector<Pt2>;  // (radius, z) from first ring to last

double _len(const Vec3& a);
// Newell's normal over all points (the last pairs with the first), unit length;
// none when the summed vector is shorter than 1e-9.
std::optional<Vec3> _face_normal(const std::vector<Vec3>& pts);
// The colour string at `key` ("#C9C3B8" when missing or empty); dark > 0
// scales red, green and blue by (1 - dark), truncated, fully opaque.
QColor _col(const Value& sp, std::string_view key, double dark = 0.0);
// Appends one face (layer 2, `emis` only when nonzero) unless fewer than three
// points; reversed when its normal points away from `want`.
void _poly(Faces& faces, std::vector<Vec3> pts, const QColor& col,
           const std::optional<Vec3>& want = std::nullopt, double emis = 0.0);
// Local (lx, ly) to plan.
Pt2 _pt(double ox, double oy, double ca, double sa, double lx, double ly);
// (r cos, r sin) of `deg` degrees, in the local plan.
Pt2 _polar(double r, double deg);

// Surface of revolution about the vertical axis through (ox, oy).
void _rev(Faces& faces, double ox, double oy, double ca, double sa, const Profile& prof, const QColor& col,
          int segs = 24, bool bot = false, bool top = false, double emis = 0.0);
// Flat ring r0..r1 at height z, or a disc of r1 when r0 <= 1.
void _ann(Faces& faces, double ox, double oy, double ca, double sa, double z, double r0, double r1,
          const QColor& col, const Vec3& want = {0.0, 0.0, -1.0}, double emis = 0.0, int segs = 32);
struct BoxOpts {
  Pt2 lc{0.0, 0.0};  // box centre in the local frame
  double z = 0.0;    // underside
  bool bot = false;
  bool top = true;
  double emis = 0.0;
};
// Upright box w x d x h: four sides, then the top and/or the underside.
void _bx(Faces& faces, double ox, double oy, double ca, double sa, double w, double d, double h,
         const QColor& col, const BoxOpts& o = {});
// Bar of section 2s x 2s2 (s2 absent: s) from p0 to p1, capped at p1 only.
void _rod(Faces& faces, const Vec3& p0, const Vec3& p1, double s, const QColor& col,
          std::optional<double> s2 = std::nullopt, double emis = 0.0);

}  // namespace orvu::lamp3d
