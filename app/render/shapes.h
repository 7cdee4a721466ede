#pragma once
// Closed outlines that the plan symbol painters fill and stroke, in whatever
// units the caller draws in (as a rule the millimetres of an item's box).

#include <QPainterPath>

namespace orvu::render {

// A rectangle with corner (x, y) and size w x h whose corners are circular
// arcs of radius r, limited to half the shorter side (and never negative).
QPainterPath _rr(double x, double y, double w, double h, double r = 8.0);

// The circle of radius r about (cx, cy).
QPainterPath _circ(double cx, double cy, double r);

// The axis-parallel ellipse about (cx, cy) with half-axes rx and ry.
QPainterPath _ell(double cx, double cy, double rx, double ry);

}  // namespace orvu::render
