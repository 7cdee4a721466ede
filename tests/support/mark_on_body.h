#pragma once
// Outcome rule for the red bands of the structure check: a wall's band lies
// on the wall's body, the strip between its stored face and the face `thick`
// away on the body side, never half over the room. Own geometry: the body
// side of a wall drawn from (x1, y1) to (x2, y2) is the direction turned a
// quarter turn clockwise in plan coordinates, (dy, -dx).

#include <cmath>
#include <string>

namespace orvu::test {

struct BandLine {
  double ax, ay, bx, by;  // the line the band is drawn about
  double half;            // half the band's width
};

// Empty when the band's middle runs along the middle of the wall's body (within
// `tol` mm) and the band is no narrower than the wall; otherwise what is wrong.
inline std::string band_off_body(double x1, double y1, double x2, double y2, double thick, const BandLine& b,
                                 double tol = 0.5) {
  const double len = std::hypot(x2 - x1, y2 - y1);
  if (len <= 0.0) return "zero-length wall";
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  const double nx = uy, ny = -ux;  // toward the body
  // Signed offset of a point from the stored line, toward the body.
  auto across = [&](double px, double py) { return (px - x1) * nx + (py - y1) * ny; };
  const double want = thick / 2.0;
  const double oa = across(b.ax, b.ay), ob = across(b.bx, b.by);
  if (std::fabs(oa - want) > tol || std::fabs(ob - want) > tol)
    return "band middle at " + std::to_string(oa) + " / " + std::to_string(ob) + " mm from the face, body middle at " +
           std::to_string(want);
  if (b.half + tol < want) return "band narrower than the wall";
  return {};
}

}  // namespace orvu::test
