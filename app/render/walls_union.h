#pragma once
// Walls as one solid mass: the union fill of their outlines and the stroke of
// only those outline pieces that lie on the boundary of the joined mass.

#include "geom/polygon.h"
#include "geom/vec.h"

#include <QPainterPath>
#include <QRectF>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QColor;
class QPainter;

namespace orvu::models {
struct Wall;
}

namespace orvu::render {

using WallPtrs = std::vector<std::shared_ptr<models::Wall>>;
using Span = std::pair<double, double>;

// An outline edge is moved this far outward before it is tested against the other outlines.
inline constexpr double _OUT_EPS = 1.2;
// An open piece next to a covered one is drawn only when longer than this (mm).
inline constexpr double _OUT_MIN = 3.0;

// The polygon of the points, not closed explicitly (fills and clips close it).
QPainterPath _path_of(const geom::Ring& pts);

// How far from its own strip a wall's outline can reach (mitre tips, stretched
// ends), and how far from an end the corner solve looks for its partners: a
// few times the thickest wall, plus the face band margin.
double _outline_reach(const WallPtrs& walls);
// The wall's strip box, inclusive bounds; none when a number is not finite
// (such a wall is always kept).
std::optional<geom::Bbox> _strip_box(const models::Wall& w);
// An arc, or a straight wall along neither axis: Qt antialiases its edges
// from both of their end points.
bool _slanted(const models::Wall& w);

// The walls a picture of `area` (plan mm) needs, in wall order: `paint`, those
// whose outlines can reach it, and `solve`, those that the corner solve of
// `paint`'s ends looks at. An end's solution depends only on walls within a
// few thicknesses of it, so both lists give the pixels that all walls give.
// Without an area, every wall.
struct WallsNear {
  WallPtrs solve, paint;
};
WallsNear _walls_near(const WallPtrs& walls, const std::optional<QRectF>& area);

// The walls' outlines for a picture of `area`, solved once for both the fill
// and the stroke: the usable outlines of the solve list of _walls_near, in
// wall order, each marked when its wall is on the paint list.
struct WallMass {
  std::vector<geom::Ring> rings;
  std::vector<char> painted;
};
WallMass _wall_mass(const WallPtrs& walls, const std::optional<QRectF>& area);

// One closed subpath per wall outline, all turned the same way, WindingFill: the union.
QPainterPath _wall_union_path(const WallPtrs& walls);

// Fills the union of the walls' outlines with `colour`: the same picture as
// fillPath of _wall_union_path, painted tile by tile in device space (each tile
// clipped to its own whole-pixel rectangle and given every outline that
// reaches it), since Qt's antialiased fill of one large many-part path costs
// several times more than the same work cut into tiles.
void _fill_wall_union(QPainter& painter, const WallPtrs& walls, const QColor& colour);
// The same with the outlines solved for the painter's _stroke_area.
void _fill_wall_union(QPainter& painter, const WallMass& mass, const QColor& colour);

// Two-point subpaths of the outline pieces outside every other convex outline.
// With `area` (plan mm), only the edges of outlines that meet it: edges far
// off the page change no pixel, however many walls the storey has.
QPainterPath _wall_union_stroke(const WallPtrs& walls, const std::optional<QRectF>& area = std::nullopt);
// The same with the outlines solved for `area`.
QPainterPath _wall_union_stroke(const WallMass& mass, const std::optional<QRectF>& area);
// The painted area of `painter` in its user units, widened by `px` device
// pixels for a stroke's width and antialiasing; none when it cannot be told.
std::optional<QRectF> _stroke_area(const QPainter& painter, double px = 8.0);

// Open spans (t0, t1) of the edge a -> b whose outward normal is n_out, against
// every ring but polys[self_i].
std::vector<Span> _edge_open_spans(const geom::Point& a, const geom::Point& b, const geom::Point& n_out,
                                   const std::vector<geom::Ring>& polys, const std::vector<geom::Bbox>& boxes,
                                   std::size_t self_i);

// Parameter interval of the segment A -> B inside the convex ring; (0, 0) for a miss.
Span _seg_in_convex(double ax, double ay, double bx, double by, const geom::Ring& poly);

bool _is_convex(const geom::Ring& poly, double tol = 0.5);

}  // namespace orvu::render
