#pragma once
// Plan points and vectors (millimetres, x right, y down the screen) and the
// primitives on them: distances, unit vectors, turns and nearest points of segments.

#include <vector>

namespace orvu::geom {

struct Point {
  double x = 0.0, y = 0.0;

  friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
  friend Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(const Point& a, double k) { return {a.x * k, a.y * k}; }
  friend Point operator*(double k, const Point& a) { return {a.x * k, a.y * k}; }
};

// A closed sequence of points; edge i runs from point i to point (i + 1) mod n.
using Ring = std::vector<Point>;

// Nearest point of a segment: clamped parameter t in [0, 1] and the distance to it.
struct SegT {
  double t = 0.0;
  double distance = 0.0;
};

double dist(const Point& a, const Point& b);
double seg_len(const Point& a, const Point& b);
// Unit vector; (0, 0) for a length below 1e-9.
Point norm(const Point& v);
double dot(const Point& a, const Point& b);
// Exact quarter turn (-v.y, v.x): the right-hand normal as seen on the y-down plan.
Point perp(const Point& v);
// Degrees to radians, the one conversion every turn of the toolkit uses.
double radians(double deg);
// Turn by `deg` degrees, +x towards +y.
Point rotate(const Point& v, double deg);
// a + (b - a) * t, not clamped.
Point line_point_from_t(const Point& a, const Point& b, double t);
SegT point_seg_t(const Point& p, const Point& a, const Point& b);
double dist_point_seg(const Point& p, const Point& a, const Point& b);
Point project_point_seg(const Point& p, const Point& a, const Point& b);

}  // namespace orvu::geom
