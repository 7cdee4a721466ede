#pragma once
// Doors, windows and openings on the plan: the cut through the wall, the
// symbol of each kind, door leaves with their swing arcs, the decor on the
// room side, and the free door and window parts drawn as symbols.
//
// Every painter here works in plan millimetres (y down) through the caller's
// transform, with cosmetic pens. The opening painters leave their last pen
// and brush set; the door leaf and paint_free_parts restore the painter.

#include "base/value.h"
#include "geom/vec.h"
#include "render/overlays.h"

#include <QColor>
#include <QPointF>

#include <optional>
#include <string_view>
#include <vector>

class QPainter;

namespace orvu::models {
class Project;
struct Opening;
struct Wall;
}  // namespace orvu::models

namespace orvu::render {

// Depth of a free part's symbol across the part (mm).
inline constexpr double FREE_FRAME_T = 120.0;
inline const QColor FREE_COL_DOOR{90, 80, 70};
inline const QColor FREE_COL_WIN{90, 140, 175};
inline const QColor FREE_COL_OPEN{60, 60, 60, 200};

inline QPointF _qp(const geom::Point& p) { return {p.x, p.y}; }

// Sample and segment counts that come from project numbers are held to this.
inline constexpr int OPENING_SEG_MAX = 4096;

// Where one opening sits in its wall. `s0` is the near edge held to the wall
// (L - W when the opening is wider than the wall); A, B and M lie on the
// reference line at s0, s0 + W and the middle; `o` (= -n) points across the
// body, and Ac, Bc, Mc are A, B, M moved onto the centre line.
struct OpeningFrame {
  double L = 0.0, W = 0.0, t = 0.0;
  double s0 = 0.0, smid = 0.0;
  geom::Point d, n, o;
  geom::Point A, B, M, Ac, Bc, Mc;
  double probe_d = 0.0;
};

// The frame of `op` in the straight wall `w` (an arc wall's door uses the
// chord); absent when the wall is shorter than 1 mm or any number that the
// opening is drawn from is not finite, and then nothing of it is drawn.
std::optional<OpeningFrame> _opening_frame(const models::Wall& w, const models::Opening& op);

// +1 or -1: the side of the wall, normal side first, whose probe point at
// `mid` + n * side * probe_d lies in a room; absent when neither does.
std::optional<int> _room_side(const Rooms& rooms, const geom::Point& mid, const geom::Point& n,
                              double probe_d);

// The colour of a cut: the floor of the first room found beside the opening
// (its `mat`, else the style's default floor) when `floors`, else the page.
QColor _cut_colour(const Rooms& rooms, const geom::Point& mid, const geom::Point& n, double probe_d,
                   const Value& st, bool floors);

// Fills the wall over the opening's span with the floor colour (or the page
// colour), then draws its symbol and its decor. Windows and openings of arc
// walls go to _paint_opening_arc.
void _paint_opening(QPainter& painter, models::Project& project, const Rooms& rooms, const models::Wall& w,
                    const models::Opening& op, const Value& st, bool floors = true);

// Segments of an arc opening spanning `span` mm: one per 120 mm, at least 2,
// at most OPENING_SEG_MAX.
int _arc_segments(double span);

// A window or opening of an arc wall: a curved cut and window lines along the arc; no decor.
void _paint_opening_arc(QPainter& painter, const models::Wall& w, const models::Opening& op, const Value& st,
                        const Rooms& rooms, bool floors = true);

// Points whose bounding box holds every leaf and swing arc of a hinged door
// as _paint_opening draws it (none for other openings and sliding doors).
std::vector<geom::Point> door_swing_reach(const models::Wall& w, const models::Opening& op, const Rooms& rooms);

// Arc segments of a door swing of `deg` degrees (already held to 0..180):
// one per 9 degrees, half-even, at least 2.
int _door_leaf_steps(double deg);

// One door leaf standing open by `open_deg` (held to 0..180) from the closed
// direction `a0` (radians, +x towards +y), turned by `sweep_sign`, with the
// swing arc of its free end. Restores the painter. Draws nothing for numbers
// that are not finite (a NaN angle included).
void _draw_door_leaf(QPainter& painter, const geom::Point& hinge, double a0, double sweep_sign, double rad,
                     double open_deg = 90.0);

// A decor number of the resolved settings `dec`: the key's catalogue default
// when the value does not convert to a finite number.
double _decor_num(const Value& dec, std::string_view key);

// The decor of one opening (casing; sill, curtain box and curtains for a
// window) on the room-side face, from the quantities of its frame.
void _paint_opening_decor(QPainter& painter, models::Project& project, const Rooms& rooms,
                          const models::Wall& w, const models::Opening& op, const OpeningFrame& f);

// The plan symbol of the build part `part_key`, `w` wide, in the part's own
// frame (origin at its centre, x along its width, door leaves towards -y).
// Leaves the symbol's pen and no brush set.
void draw_part_symbol(QPainter& painter, std::string_view part_key, double w);

// Every free part of the current storey whose uid `skip` lacks, moved and
// turned into place. The painter is the same afterwards.
void paint_free_parts(QPainter& painter, models::Project& project, const UidSet* skip = nullptr);

}  // namespace orvu::render
