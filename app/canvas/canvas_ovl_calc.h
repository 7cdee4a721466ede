#pragma once
// The numbers the overlay painters draw from, kept apart from the painting:
// alignment guide segments, angle-hint arcs and texts, upright label angles,
// derived highlight fills, door leaves, opening dimension spans, gate spans.

#include "geom/vec.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
struct Wall;
}  // namespace orvu::models

namespace orvu::canvas::ovlc {

struct Seg {
  geom::Point a, b;
  friend bool operator==(const Seg&, const Seg&) = default;
};

// Whole millimetres, halves to even ("%.0f"); empty for a value that is not finite.
QString int_text(double x);

// Thickness of new walls: the project's def_wall_thick when above 1.0, else WALL_T.
double new_wall_t(const models::Project& project);
// The face points of a wall drawn along p0 -> p1 of thickness t, so that the
// body is centred on the drawn line; unchanged for points under 1e-6 mm apart.
std::pair<geom::Point, geom::Point> axis_face_pts(const geom::Point& p0, const geom::Point& p1, double t);
// Signed distance of p from the chord p0 -> p1, positive towards (-dy, dx); 0 for a chord under 1 mm.
double bulge_of(const geom::Point& p0, const geom::Point& p1, const geom::Point& p);

// Guides square to each wall through its ends that the cursor lines up with
// (closer than thr along the wall), each reaching one thickness past the end
// and past the cursor's foot; walls in list order, p1 before p2.
std::vector<Seg> alignment_guides(const std::vector<std::shared_ptr<models::Wall>>& walls, const geom::Point& ghost,
                                  double thr);

// The angle hint of a new wall a -> b: reference angle (0 or 180), signed
// span in degrees, drawArc's start and span in 1/16 degree, radius (mm) and text.
struct AngleHint {
  double ref = 0.0, span = 0.0;
  int start16 = 0, span16 = 0;
  double r = 0.0;
  QString text;
};
// None for a horizontal or vertical wall (or points that are not finite).
std::optional<AngleHint> angle_hint(const geom::Point& a, const geom::Point& b);

// The angle in degrees that turns a label along (ux, uy) so it reads left to right.
double upright_deg(double ux, double uy);

// A highlight fill made from its outline colour: a third of the way to white.
QColor derived_fill(const QColor& col);

// One door leaf: hinge, closed direction (radians), swing sign, length.
struct Leaf {
  geom::Point hinge;
  double a0 = 0.0, sign = 1.0, len = 0.0;
};
// The leaves of a door of `width` at s on a wall of length L whose start
// direction has angle a_wall, opening to the side `sign`; a and b are the
// opening's ends. Sliding doors have none.
std::vector<Leaf> door_leaves(double s, double width, double L, const geom::Point& a, const geom::Point& b,
                              double a_wall, double sign, const std::string& variant, bool parent_child);

// Stretches dimensioned along a wall of length L for an opening s .. s + width.
std::vector<std::pair<double, double>> opening_dim_spans(double s, double width, double L);

// A gate span on a wall of length L: at most L - 60 but not below the least
// span, and never longer than the wall itself.
double gate_span_on(double span_now, double L);
// The gate centre along the wall for the projection parameter t (0..1) of the pointer.
double gate_centre_s(double L, double t, double span);

// "w × d" of a dragged rectangle, each side whole.
QString rect_label(double dx, double dy);

}  // namespace orvu::canvas::ovlc
